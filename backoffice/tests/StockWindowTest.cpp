// The stock report window on a test office, driven by clicks and keys: the boxes following
// their fields, the group list's keys, the totals of the rows listed, a title click that sorts
// on the same article keeping the filter and the totals, a stock that is no number refused in
// the window's message, and "Принт" into a PDF read back with pdftotext.

#include "ArticleCatalogue.h"
#include "ShopLink.h"
#include "StockReport.h"
#include "StockReportTexts.h"
#include "TInfo.h"
#include "TInventoryForm.h"
#include "TestOffice.h"

#include "Grid.h"
#include "QueryModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

using namespace backoffice;
namespace st = backoffice::stocktext;
using Form = backoffice::TInventoryForm;

namespace {

class StockWindowTest : public ::testing::Test {
  protected:
    StockWindowTest() {
        shopui::Dialogs::Install(&dialogs);
        EXPECT_TRUE(shop.Open(office.ShopDatabaseName(), shoptest::TestCredentials()));
        shop.SetStatusText("Магазин Център");
        shopdata::Database db = office.ConnectShop();
        {
            shopdata::Transaction tx = db.Begin();
            tx.Execute("INSERT INTO GROUPS (ID, GROUPNAME, GROUPNUMBER, LASTNUMBER) VALUES "
                       "(2, 'Млечни', '002', '200000')");
            tx.Commit();
        }
        const auto add = [&](const char* name, const char* description, int group, const char* buy,
                             const char* price, const char* quantity) {
            NewArticleForm f;
            f.barcode = "380" + std::to_string(ids.size() + 1);
            f.articleNumber = std::string("A") + std::to_string(ids.size() + 1);
            f.name = name;
            f.description = description;
            f.groupId = group;
            f.taxGroup = "Б";
            f.buyPrice = buy;
            f.price = price;
            f.quantity = quantity;
            ids[name] = AddCatalogueArticle(db, shoplogic::PeriodOpener{}, f).key;
        };
        add("Мляко", "Прясно мляко", 2, "1,80", "2,50", "10"); // 18 / 25
        add("Сирене", "Бяло сирене", 2, "8", "12,50", "3,5");  // 28 / 43.75
        add("Хляб", "Бял хляб", 1, "0,90", "1,50", "1");       // -3.6 / -6 at -4
        shopdata::Transaction tx = db.Begin();
        tx.Execute("UPDATE AVAIBILITYES SET COL = -4 WHERE ITEM_ID = ?", {ids["Хляб"]});
        tx.Commit();
    }
    ~StockWindowTest() override { shopui::Dialogs::Install(nullptr); }

    void Open(const std::function<void(Form&)>& script) {
        dialogs.Then([&](QDialog&) { script(window); });
        window.Run();
    }
    // The listed articles by name, in the list's order.
    std::string Listed(Form& w) { return officetest::ListedNames(w.Model(), ids); }
    static std::string Ticked(Form& w) {
        std::string s;
        for (Form::Filter f : {Form::Group, Form::Price, Form::Description, Form::Stock})
            s += w.Box(f)->isChecked() ? 'x' : '-';
        return s;
    }
    static std::string Totals(Form& w) {
        return w.PurchaseTotal()->text().toStdString() + " " + w.SaleTotal()->text().toStdString();
    }
    std::string Infos() const { return dialogs.Infos(); }
    static void ClickTitle(Form& w, int column) {
        QHeaderView* header = w.List()->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + 5;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    ShopLink shop;
    TInfo info;
    Form window{shop, info};
    std::map<std::string, std::int64_t> ids;
};

TEST_F(StockWindowTest, BoxesFollowTheirFieldsAndTheTotalsTheListedRows) {
    Open([&](Form& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), st::Caption);
        EXPECT_EQ(w.ShopName()->text(), "Магазин Център");
        EXPECT_EQ(Ticked(w), "----");
        EXPECT_EQ(Listed(w), "Мляко Сирене Хляб");
        EXPECT_EQ(Totals(w), "42.400 62.750");
        EXPECT_EQ(w.Model().index(2, Form::ColStock).data().toString(), "-4.000");
        EXPECT_EQ(w.Model().index(1, Form::ColSaleValue).data().toString(), "43.750");

        // No group chosen: its box stays unticked. Price and description boxes stay unticked
        // while their fields are empty; "Налични > от:" writes "0".
        for (Form::Filter f : {Form::Group, Form::Price, Form::Description})
            w.Box(f)->click();
        EXPECT_EQ(Ticked(w), "----");
        w.Box(Form::Stock)->click();
        EXPECT_EQ(w.Field(Form::Stock)->text(), "0");
        EXPECT_EQ(Ticked(w), "---x");
        EXPECT_EQ(Listed(w), "Мляко Сирене");
        EXPECT_EQ(Totals(w), "46.000 68.750");
        w.Box(Form::Stock)->click();
        EXPECT_EQ(w.Field(Form::Stock)->text(), "");
        EXPECT_EQ(Listed(w), "Мляко Сирене Хляб");

        // Typing ticks the box; the price "2,5" is the prices whose text starts with 2.5.
        QTest::keyClicks(w.Field(Form::Price), "2,5");
        EXPECT_EQ(Ticked(w), "-x--");
        EXPECT_EQ(Listed(w), "Мляко");
        EXPECT_EQ(Totals(w), "18.000 25.000");
        w.Box(Form::Price)->click();
        EXPECT_EQ(w.Field(Form::Price)->text(), "");

        // A group with a description: only that group's rows with the text, and their totals.
        w.Groups()->setFocus();
        QTest::keyClick(w.Groups(), Qt::Key_Down);
        QTest::keyClick(w.Groups(), Qt::Key_Down);
        EXPECT_EQ(w.Groups()->currentText(), "Млечни");
        w.Field(Form::Description)->insert("сирене");
        EXPECT_EQ(Ticked(w), "x-x-");
        EXPECT_EQ(Listed(w), "Сирене");
        EXPECT_EQ(Totals(w), "28.000 43.750");
        // Esc, Del and Backspace in the group list let the group go.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Backspace}) {
            QTest::keyClick(w.Groups(), Qt::Key_Down);
            EXPECT_TRUE(w.Box(Form::Group)->isChecked());
            QTest::keyClick(w.Groups(), key);
            EXPECT_EQ(w.Groups()->currentIndex(), -1);
            EXPECT_EQ(Ticked(w), "--x-");
        }
        EXPECT_EQ(Listed(w), "Сирене");
    });
    EXPECT_EQ(Infos(), "");
}

TEST_F(StockWindowTest, ATitleSortsOnTheSameArticleKeepingFilterAndTotals) {
    Open([&](Form& w) {
        w.Field(Form::Stock)->setText("-10");
        ASSERT_TRUE(w.List()->SetCurrentKey(ids["Сирене"]));
        ClickTitle(w, Form::ColStock);
        EXPECT_EQ(Listed(w), "Хляб Сирене Мляко");
        EXPECT_EQ(w.List()->CurrentKey().AsInt(), ids["Сирене"]);
        EXPECT_EQ(Totals(w), "42.400 62.750");
        EXPECT_EQ(w.Field(Form::Stock)->text(), "-10");
        // The value columns do not sort.
        ClickTitle(w, Form::ColSaleValue);
        EXPECT_EQ(Listed(w), "Хляб Сирене Мляко");
        // A changed filter keeps the order and the article.
        w.Field(Form::Stock)->setText("0");
        EXPECT_EQ(Listed(w), "Сирене Мляко");
        EXPECT_EQ(w.List()->CurrentKey().AsInt(), ids["Сирене"]);
        EXPECT_EQ(Totals(w), "46.000 68.750");
    });
}

TEST_F(StockWindowTest, AStockThatIsNoNumberIsRefusedInTheWindowsMessage) {
    Open([&](Form& w) {
        QTest::keyClicks(w.Field(Form::Stock), "x");
        EXPECT_EQ(Infos(), std::string(st::FilterHeading) + "\n" + st::StockNotANumber + "\n");
        // The list and the totals stay as they were.
        EXPECT_EQ(Listed(w), "Мляко Сирене Хляб");
        EXPECT_EQ(Totals(w), "42.400 62.750");
        EXPECT_EQ(w.Field(Form::Description)->maxLength(), StockDescriptionChars);
    });
}

// The connection is lost while the window is open: the database's text in the window's
// message, the list and the boxes still there, nothing printed.
TEST_F(StockWindowTest, ADatabaseThatWentAwayIsShownAndTheWindowStays) {
    shoptest::TempFolder folder;
    const QString pdf = QString::fromStdString((folder.Path() / "stock.pdf").string());
    Open([&](Form& w) {
        shop.Db().Detach();
        w.Box(Form::Stock)->click();
        EXPECT_EQ(Ticked(w), "---x");
        EXPECT_EQ(w.Model().rowCount(), 3);
        w.SetPrintFile(pdf);
        w.PrintButton()->click();
    });
    const std::string prefix = std::string(st::DatabaseHeading) + "\n" + st::ListFailed;
    const auto shown = dialogs.Of("TInfo");
    ASSERT_EQ(shown.size(), 2u) << Infos();
    for (const auto& message : shown)
        EXPECT_EQ(message.text.toStdString().rfind(prefix, 0), 0u) << Infos();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(StockWindowTest, PrintPutsTheFilteredListIntoAPdf) {
    shoptest::TempFolder folder;
    const QString pdf = QString::fromStdString((folder.Path() / "stock.pdf").string());
    Open([&](Form& w) {
        w.Field(Form::Description)->insert("СИРЕНЕ");
        ClickTitle(w, Form::ColName);
        w.SetPrintFile(pdf);
        w.PrintButton()->click();
    });
    EXPECT_EQ(Infos(), "");
    const QString text = officetest::PdfText(pdf);
    for (const char* part :
         {"TAVREN Магазин 1.0", "Електронна справка на наличностите", "Начало на печата на",
          "Page 1", "Баркод", "Артикул", "Група Име", "ДС", "Име", "Описание", "Налични",
          "Покуп. с-ст", "Прод. с-ст", "Бяло сирене", "3.500", "28.000", "43.750",
          "Край на справката", "Край на печата на"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // No row numbers, no prices, and only the filtered article.
    EXPECT_FALSE(text.contains("Num"));
    EXPECT_FALSE(text.contains("Цена1"));
    EXPECT_FALSE(text.contains("12.500"));
    EXPECT_FALSE(text.contains("Мляко"));
}

} // namespace
