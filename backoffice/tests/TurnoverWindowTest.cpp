// The turnover report window driven by clicks on a test office: the three views with their
// buttons' colours, the totals shown only under the day view, the date boxes (the hour view
// emptied by a changed range until its button is pressed again), "Принт" of each view into a
// PDF read back with pdftotext, and a connection that went away.

#include "ReportTexts.h"
#include "ShopLink.h"
#include "TInfo.h"
#include "TReprtsForm.h"
#include "TestOffice.h"
#include "TurnoverReportTexts.h"

#include "Grid.h"
#include "OfficeTexts.h"
#include "QueryModel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace backoffice;
namespace tt = backoffice::turnovertext;
using shopdata::Decimal;

namespace {

// A fresh fixture per test: the dialog recorder installed, the shop link opened, four sales and
// two day records committed. Members are built in declaration order, so shop and info exist before
// window is built from them, and window is destroyed first.
class TurnoverWindowTest : public ::testing::Test {
  protected:
    TurnoverWindowTest() {
        // Dialogs raised by the window go to dialogs from here until the destructor installs
        // nullptr; Infos() reads the messages gathered there.
        shopui::Dialogs::Install(&dialogs);
        EXPECT_TRUE(shop.Open(office.ShopDatabaseName(), shoptest::TestCredentials()));
        // Read back as the window's shop name in the first test.
        shop.SetStatusText("Магазин Център");
        shopdata::Database db = office.ConnectShop();
        shopdata::Transaction tx = db.Begin();
        // Worked figures: 10.03 sells 1.500 + 15.000 + 1.550 = 18.050, Петър's part 16.550; 11.03
        // sells 2.250. The day records below carry these same sums.
        const struct {
            const char* date;
            const char* time;
            const char* op;
            const char* total;
        } sales[] = {
            {"10.03.2026", "00:00:00", "Мария", "1.500"},
            {"10.03.2026", "10:00:00", "Петър", "15.000"},
            {"10.03.2026", "23:59:30", "Петър", "1.550"},
            {"11.03.2026", "02:00:00", "Мария", "2.250"},
        };
        for (const auto& s : sales)
            tx.Execute("INSERT INTO RETAILS (ADATE, ATIME, OPERATORNAME, TOTAL_PRICE) VALUES (?, "
                       "CAST(? AS TIME), ?, ?)",
                       {*shopdata::ParseDate(s.date), s.time, s.op, Decimal::FromString(s.total)});
        // The closed day: a remainder of 18.050 - 5.100 = 12.950, as the day view lists it.
        tx.Execute("INSERT INTO REPORTS (R_DATE, R_TIME, REPORT, NONFISCALREPORT, EXPENSE, "
                   "FINISHED) VALUES ('10.03.2026', '08:00', 18.05, 16.55, 5.10, 'FINISHED')");
        // The open day with no expense: its expense cell is empty (two spaces in the row text),
        // and its remainder is the whole 2.250.
        tx.Execute("INSERT INTO REPORTS (R_DATE, R_TIME, REPORT, NONFISCALREPORT, EXPENSE, "
                   "FINISHED) VALUES ('11.03.2026', '08:00', 2.25, 0, NULL, 'NOT')");
        tx.Commit();
    }
    ~TurnoverWindowTest() override { shopui::Dialogs::Install(nullptr); }

    // The script runs on the window once it is shown as a dialog, while Run waits for it to close.
    // Each script here ends with the close button.
    void Open(const std::function<void(TReprtsForm&)>& script) {
        dialogs.Then([&](QDialog&) { script(window); });
        window.Run();
    }
    // The rows of a view as the grid shows them: cells by " ", rows by "; ".
    static std::string Rows(TReprtsForm& w, TurnoverView view) {
        shopui::QueryModel& model = w.Model(view);
        // Fetch every row first, so rowCount counts the whole list and not just the first batch.
        model.FetchAll();
        std::string rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column)
                rows +=
                    (column ? " " : "") + model.index(row, column).data().toString().toStdString();
            rows += "; ";
        }
        return rows;
    }
    // Income, expenses and difference labels. With no record in range, the first two are empty,
    // giving "  0.000".
    static std::string Totals(TReprtsForm& w) {
        return w.Total(0)->text().toStdString() + " " + w.Total(1)->text().toStdString() + " " +
               w.Total(2)->text().toStdString();
    }
    // One letter per view in the order days, hours, operators: 'r' when that button's style sheet
    // mentions red, else 'w'. So "wrw" means the hour view is shown.
    static std::string Colours(TReprtsForm& w) {
        std::string s;
        for (TurnoverView v : {TurnoverView::Days, TurnoverView::Hours, TurnoverView::Operators})
            s += w.ViewButton(v)->styleSheet().contains("red") ? 'r' : 'w';
        return s;
    }
    std::string Infos() const { return dialogs.Infos(); }
    // pdftotext writes the PDF's text, laid out, to stdout ("-"). A run that does not end within
    // 30 s fails the test and gives whatever was read.
    static QString PdfText(const QString& pdf) {
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    ShopLink shop;
    TInfo info;
    TReprtsForm window{shop, info};
};

TEST_F(TurnoverWindowTest, ViewsFollowTheirButtonsAndTheDateBoxes) {
    Open([&](TReprtsForm& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), tt::Caption);
        EXPECT_EQ(w.ShopName()->text(), "Магазин Център");
        EXPECT_EQ(w.StartDate()->minimumDate(), QDate(2005, 1, 1));
        EXPECT_GE(w.EndDate()->maximumDate(), QDate::currentDate().addYears(10));
        EXPECT_EQ(Colours(w), "rww");
        EXPECT_TRUE(w.TotalsPanel()->isVisibleTo(&w));
        EXPECT_EQ(Rows(w, TurnoverView::Days),
                  "1 10.03.2026 08:00 16.550 18.050 5.100 12.950 FINISHED; "
                  "2 11.03.2026 08:00 0.000 2.250  2.250 NOT; ");
        // 18.050 + 2.250 = 20.300 income, 5.100 expenses, 20.300 - 5.100 = 15.200.
        EXPECT_EQ(Totals(w), "20.300 5.100 15.200");

        // Only "крайна дата:" up to 10.03.2026, that day included.
        w.EndDate()->setDate(QDate(2026, 3, 10));
        // The date is set before the box is ticked, so ticking applies 10.03.2026 at once.
        w.EndBox()->click();
        EXPECT_TRUE(w.EndDate()->isEnabled());
        EXPECT_EQ(Rows(w, TurnoverView::Days),
                  "1 10.03.2026 08:00 16.550 18.050 5.100 12.950 FINISHED; ");
        EXPECT_EQ(Totals(w), "18.050 5.100 12.950");

        // Each sale in one interval: 00:00:00 in the first, 10:00:00 in "08:00 - 10:00",
        // 23:59:30 in the last.
        w.ViewButton(TurnoverView::Hours)->click();
        EXPECT_EQ(Colours(w), "wrw");
        EXPECT_FALSE(w.TotalsPanel()->isVisibleTo(&w));
        EXPECT_EQ(Rows(w, TurnoverView::Hours),
                  "10.03.2026 00:00 - 02:00 1.500 Мария; 10.03.2026 08:00 - 10:00 15.000 Петър; "
                  "10.03.2026 22:00 - 00:00 1.550 Петър; ");
        // A changed range empties the hours until "По часове" is pressed again.
        w.EndBox()->click();
        EXPECT_EQ(Rows(w, TurnoverView::Hours), "");
        w.ViewButton(TurnoverView::Hours)->click();
        EXPECT_EQ(Rows(w, TurnoverView::Hours),
                  "10.03.2026 00:00 - 02:00 1.500 Мария; 10.03.2026 08:00 - 10:00 15.000 Петър; "
                  "10.03.2026 22:00 - 00:00 1.550 Петър; 11.03.2026 00:00 - 02:00 2.250 Мария; ");

        // The operator view is read again as the range changes; pressed twice, each operator
        // and day once.
        w.ViewButton(TurnoverView::Operators)->click();
        w.ViewButton(TurnoverView::Operators)->click();
        EXPECT_EQ(Colours(w), "wwr");
        EXPECT_EQ(Rows(w, TurnoverView::Operators),
                  "10.03.2026 Мария 1.500; 10.03.2026 Петър 16.550; 11.03.2026 Мария 2.250; ");
        // The start date limits the operator view as soon as its box is ticked.
        w.StartDate()->setDate(QDate(2026, 3, 11));
        w.StartBox()->click();
        EXPECT_EQ(Rows(w, TurnoverView::Operators), "11.03.2026 Мария 2.250; ");

        // No record in the range: no totals, a difference of 0.
        w.StartDate()->setDate(QDate(2027, 1, 1));
        // The start box is still ticked, so pressing the day view rereads from 01.01.2027 onwards.
        w.ViewButton(TurnoverView::Days)->click();
        EXPECT_EQ(Rows(w, TurnoverView::Days), "");
        EXPECT_EQ(Totals(w), "  0.000");
        w.CloseButton()->click();
    });
    // The close button ends the dialog as rejected.
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(Infos(), "");
}

TEST_F(TurnoverWindowTest, EachViewPrintsItsTitleColumnsAndRowsIntoAPdf) {
    shoptest::TempFolder folder;
    const struct {
        TurnoverView view;
        const char* title;
        std::vector<const char*> parts;
    } cases[] = {
        {TurnoverView::Days,
         tt::TitleDays,
         {"№", "Фиск.", "Нефиск.", "Остатък", "Затворен", "18.050", "12.950", "FINISHED"}},
        {TurnoverView::Hours,
         tt::TitleHours,
         {"Час от - до", "Оператор", "22:00 - 00:00", "1.550", "Петър"}},
        {TurnoverView::Operators, tt::TitleOperators, {"Оператор", "16.550", "Мария"}},
    };
    // Each view prints in its own window run into its own file, named by the view's number.
    for (const auto& c : cases) {
        const QString pdf = QString::fromStdString(
            (folder.Path() / ("turnover" + std::to_string(static_cast<int>(c.view)) + ".pdf"))
                .string());
        Open([&](TReprtsForm& w) {
            w.ViewButton(c.view)->click();
            w.SetPrintFile(pdf);
            w.PrintButton()->click();
            w.CloseButton()->click();
        });
        const QString text = PdfText(pdf);
        SCOPED_TRACE(c.title);
        for (const char* part : c.parts)
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n"
                                                                << text.toStdString();
        // The fixed report texts are compared without their outer spaces.
        for (const char* part : {reporttext::ProductLine, c.title, reporttext::PrintStarted,
                                 reporttext::ReportEnd, reporttext::PrintEnded})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part).trimmed())) << part << "\n"
                                                                          << text.toStdString();
        // The number column's title prints as "№" (checked for the day view), not as "Num".
        EXPECT_FALSE(text.contains("Num"));
    }
    EXPECT_EQ(Infos(), "");
}

// A list longer than a page: "Page 2" and the column titles again on it, every row printed and
// the footer after the last.
TEST_F(TurnoverWindowTest, ALongViewGoesOnOntoASecondPageWithItsTitles) {
    {
        shopdata::Database db = office.ConnectShop();
        shopdata::Transaction tx = db.Begin();
        // One sale a day for 120 days: day 0 is 01.01.2025 and day 119 is 30.04.2025, so the
        // operator view has 120 rows for Иван.
        for (int day = 0; day < 120; ++day)
            tx.Execute("INSERT INTO RETAILS (ADATE, ATIME, OPERATORNAME, TOTAL_PRICE) VALUES "
                       "(DATEADD(? DAY TO DATE '2025-01-01'), TIME '12:00:00', 'Иван', 1.250)",
                       {day});
        tx.Commit();
    }
    shoptest::TempFolder folder;
    const QString pdf = QString::fromStdString((folder.Path() / "operators.pdf").string());
    Open([&](TReprtsForm& w) {
        w.ViewButton(TurnoverView::Operators)->click();
        w.SetPrintFile(pdf);
        w.PrintButton()->click();
        w.CloseButton()->click();
    });
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Page 2")) << text.toStdString();
    // The "Оператор" column title is printed on every page, so at least twice.
    EXPECT_GE(text.count(QString::fromUtf8(tt::Operator)), 2);
    EXPECT_EQ(text.count(QString::fromUtf8("Иван")), 120);
    EXPECT_TRUE(text.contains("30.04.2025"));
    // The report end comes after the last row, 30.04.2025.
    EXPECT_GT(text.lastIndexOf(QString::fromUtf8(reporttext::ReportEnd).trimmed()),
              text.lastIndexOf("30.04.2025"));
}

// The operator view prints when the printing began on the product line, the others on the
// title's line.
TEST_F(TurnoverWindowTest, OperatorViewPrintsTheStartOnTheProductLine) {
    shoptest::TempFolder folder;
    for (const TurnoverView view : {TurnoverView::Days, TurnoverView::Operators}) {
        const QString pdf = QString::fromStdString(
            (folder.Path() / ("turnover" + std::to_string(static_cast<int>(view)) + ".pdf"))
                .string());
        Open([&](TReprtsForm& w) {
            w.ViewButton(view)->click();
            w.SetPrintFile(pdf);
            w.PrintButton()->click();
            w.CloseButton()->click();
        });
        const QString text = PdfText(pdf);
        QString productLine;
        // The last line holding the product line is the one checked.
        for (const QString& line : text.split('\n'))
            if (line.contains(QString::fromUtf8(reporttext::ProductLine))) productLine = line;
        EXPECT_EQ(productLine.contains(QString::fromUtf8(reporttext::PrintStarted).trimmed()),
                  view == TurnoverView::Operators)
            << text.toStdString();
    }
}

TEST_F(TurnoverWindowTest, AConnectionThatWentAwayIsReportedAndTheWindowStaysOpen) {
    Open([&](TReprtsForm& w) {
        // The shop's connection goes away while the window is open; the next read must fail, be
        // reported and leave the window usable.
        shop.Db().Detach();
        w.ViewButton(TurnoverView::Operators)->click();
        EXPECT_EQ(w.Model(TurnoverView::Operators).rowCount(), 0);
        w.EndBox()->click();
        EXPECT_TRUE(w.isVisible());
        w.CloseButton()->click();
    });
    // The failure is reported as the database heading, a newline, then its text.
    EXPECT_NE(Infos().find(std::string(text::DatabaseHeading) + "\n" + text::DatabaseFailed),
              std::string::npos)
        << Infos();
}

} // namespace
