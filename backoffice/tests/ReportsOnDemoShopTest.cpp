// The three reports opened on the demo shop with its history of closed days, as a new user
// would try them: a date ticked, a view chosen, "Принт" into a PDF. The lists are the
// journal's and the catalogue's rows, the stock's total their sum.

#include "DemoShopWindows.h"
#include "QtDates.h"
#include "ShopLink.h"
#include "TInfo.h"
#include "TInventoryForm.h"
#include "TReprtsForm.h"
#include "TRetailsForm.h"
#include "TestOffice.h"

#include "DemoHistory.h"
#include "DemoShop.h"
#include "Grid.h"
#include "QueryModel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace backoffice;

namespace {

class ReportsOnDemoShop : public officetest::DemoShopWindows {};

} // namespace

TEST_F(ReportsOnDemoShop, EachReportOpensPrintsAndAgreesWithTheJournal) {
    ASSERT_GT(History().lines, 1000);
    const std::string lastDay = Scalar("SELECT MAX(ADATE) FROM RETAILS");
    const shopdata::Date d =
        shop.Db().Lookups().QuerySingle("SELECT MAX(ADATE) FROM RETAILS")[0].AsDate();
    const QDate last = shopui::ToQDate(d);

    TRetailsForm sales(shop, info);
    sales.SetPrintFile(Pdf("sales.pdf"));
    Open(sales, [&](TRetailsForm& w) {
        w.Model().FetchAll();
        EXPECT_EQ(w.Model().rowCount(), static_cast<int>(History().lines));
        // The last day alone, sorted by receipt, printed.
        w.Box(SalesBox::Start)->click();
        w.StartDate()->setDate(last);
        w.Model().FetchAll();
        EXPECT_EQ(std::to_string(w.Model().rowCount()),
                  Scalar("SELECT COUNT(*) FROM RETAILS WHERE ADATE = '" + lastDay + "'"));
        w.Print();
    });
    EXPECT_TRUE(officetest::PdfText(Pdf("sales.pdf")).contains("Page 2"));

    TReprtsForm turnover(shop, info);
    turnover.SetPrintFile(Pdf("turnover.pdf"));
    Open(turnover, [&](TReprtsForm& w) {
        EXPECT_EQ(w.Model(TurnoverView::Days).rowCount(), 14);
        w.ViewButton(TurnoverView::Hours)->click();
        w.Model(TurnoverView::Hours).FetchAll();
        EXPECT_GT(w.Model(TurnoverView::Hours).rowCount(), 14);
        w.ViewButton(TurnoverView::Operators)->click();
        w.Print();
    });
    EXPECT_TRUE(
        officetest::PdfText(Pdf("turnover.pdf")).contains(QString::fromUtf8("Край на справката")));

    TInventoryForm stock(shop, info);
    stock.SetPrintFile(Pdf("stock.pdf"));
    Open(stock, [&](TInventoryForm& w) {
        EXPECT_EQ(std::to_string(w.Model().rowCount()),
                  Scalar("SELECT COUNT(*) FROM AVAIBILITYES"));
        EXPECT_EQ(w.PurchaseTotal()->text().toStdString(),
                  Scalar("SELECT CAST(SUM(BUY_PRICE * COL) AS NUMERIC(18, 3)) FROM ITEMS JOIN "
                         "AVAIBILITYES ON AVAIBILITYES.ITEM_ID = ITEMS.ID"));
        w.Print();
    });
    EXPECT_TRUE(officetest::PdfText(Pdf("stock.pdf")).contains("Page 2"));
    EXPECT_EQ(dialogs.Of("TInfo").size(), 0u);
}
