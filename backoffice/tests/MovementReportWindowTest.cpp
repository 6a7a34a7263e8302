// The goods movement report window driven by clicks and keys: on a test office with history rows
// planted by hand the page buttons, the group list's keys, the date boxes and a title click that
// sorts every page; "Принт" into a PDF and the CSV file of the page on view; a database gone
// away told in the window's message. On the demo shop with its history the pages show the
// days' deliveries, sales and scrap as the history holds them.

#include "MovementReport.h"
#include "MovementReportTexts.h"
#include "OfficeTexts.h"
#include "ShopLink.h"
#include "TImportExportForm.h"
#include "TInfo.h"
#include "TestOffice.h"

#include "DemoHistory.h"
#include "DemoShop.h"
#include "Grid.h"
#include "QueryModel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

using namespace backoffice;
namespace mt = backoffice::movementreporttext;
using Form = backoffice::TImportExportForm;

namespace {

constexpr MovementPage Pages[] = {
    MovementPage::All,   MovementPage::Broke,  MovementPage::OutGoing, MovementPage::Sold,
    MovementPage::Payed, MovementPage::Incomm, MovementPage::Personal};

shopdata::Date D(const char* text) {
    return *shopdata::ParseDate(text);
}

// The page's rows as "dd.mm.yyyy article", every row read.
std::vector<std::string> Listed(Form& w, MovementPage page) {
    shopui::QueryModel& model = w.Model(page);
    model.FetchAll();
    std::vector<std::string> rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.push_back(model.RowAt(row)["ADATE"].AsString() + " " +
                       model.RowAt(row)["ARTNUM"].AsString());
    return rows;
}

void ClickTitle(Form& w, MovementPage page, int column) {
    QHeaderView* header = w.List(page)->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + 5;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

bool Red(QPushButton* button) {
    return button->styleSheet().contains("color: red");
}

class MovementReportWindowTest : public ::testing::Test {
  protected:
    MovementReportWindowTest() {
        shopui::Dialogs::Install(&dialogs);
        EXPECT_TRUE(shop.Open(office.ShopDatabaseName(), shoptest::TestCredentials()));
        shop.SetStatusText("Магазин Център");
        shopdata::Database db = office.ConnectShop();
        shopdata::Transaction tx = db.Begin();
        tx.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER) VALUES ('Млечни', '002')");
        for (const char* number : {"M1", "C1", "B1"})
            tx.Execute("INSERT INTO ITEMS (ARTICUL, ITEM, GRP_NUM) VALUES (?, ?, ?)",
                       {number, number, number[0] == 'B' ? "001" : "002"});
        // Date, article, title, OUTCOING, BROKE, SOLDED.
        const struct {
            const char* date;
            const char* number;
            const char* title;
            int outgoing, broke, sold;
        } rows[] = {
            {"01.09.2025", "C1", "Сирене", 0, 0, 1}, {"02.09.2025", "B1", "Хляб", 0, 0, 2},
            {"03.09.2025", "C1", "Сирене", 0, 0, 3}, {"05.09.2025", "M1", "Мляко", 2, 0, 0},
            {"05.09.2025", "M1", "Мляко", 0, 1, 0},  {"06.09.2025", "M1", "Мляко", 0, 0, 4},
            {"09.09.2025", "B1", "Хляб", 0, 1, 0},   {"10.09.2025", "M1", "Мляко", 0, 0, 5},
        };
        for (const auto& r : rows)
            tx.Execute("INSERT INTO AVAILABILITY_REPORT (ADATE, ARTNUM, TITLE, DESCRIPTION, "
                       "OUTCOING, BROKE, SOLDED) VALUES (?, ?, ?, 'Описание', ?, ?, ?)",
                       {D(r.date), r.number, r.title, r.outgoing, r.broke, r.sold});
        tx.Commit();
    }
    ~MovementReportWindowTest() override { shopui::Dialogs::Install(nullptr); }

    void Open(const std::function<void(Form&)>& script) {
        dialogs.Then([&](QDialog&) { script(window); });
        window.Run();
    }
    std::string Infos() const { return dialogs.Infos(); }

    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    ShopLink shop;
    TInfo info;
    Form window{shop, info};
};

using Rows = std::vector<std::string>;

TEST_F(MovementReportWindowTest, PagesGroupAndDatesFollowClicksAndKeys) {
    Open([&](Form& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), mt::Caption);
        EXPECT_EQ(w.ShopName()->text(), "Магазин Център");
        // The dates start on the current month, unticked and disabled.
        const QDate today = QDate::currentDate();
        EXPECT_EQ(w.StartDate()->date(), QDate(today.year(), today.month(), 1));
        EXPECT_EQ(w.EndDate()->date(), today);
        EXPECT_FALSE(w.StartDate()->isEnabled() || w.EndDate()->isEnabled());
        EXPECT_EQ(w.StartDate()->minimumDate(), QDate(2005, 1, 1));
        EXPECT_FALSE(w.GroupBox()->isChecked() || w.StartBox()->isChecked() ||
                     w.EndBox()->isChecked());
        // "Всички" first: the write-out and the scrap of 05.09 on one line.
        EXPECT_EQ(w.Page(), MovementPage::All);
        EXPECT_EQ(Listed(w, MovementPage::All),
                  (Rows{"01.09.2025 C1", "02.09.2025 B1", "03.09.2025 C1", "05.09.2025 M1",
                        "06.09.2025 M1", "09.09.2025 B1", "10.09.2025 M1"}));
        EXPECT_EQ(w.Model(MovementPage::All).index(3, 6).data().toString(), "2.000");
        EXPECT_EQ(w.Model(MovementPage::All).index(3, 7).data().toString(), "1.000");
        EXPECT_EQ(w.Model(MovementPage::All).index(3, 4).data().toString(), "0.000");

        w.PageButton(MovementPage::Broke)->click();
        EXPECT_EQ(w.Page(), MovementPage::Broke);
        for (MovementPage page : Pages)
            EXPECT_EQ(Red(w.PageButton(page)), page == MovementPage::Broke);
        EXPECT_EQ(Listed(w, MovementPage::Broke), (Rows{"05.09.2025 M1", "09.09.2025 B1"}));

        // Ticking a date box enables its field and gives it the focus; both days are left out.
        w.StartBox()->click();
        EXPECT_TRUE(w.StartDate()->isEnabled());
        EXPECT_EQ(w.focusWidget(), w.StartDate());
        w.StartDate()->setDate(QDate(2025, 9, 1));
        w.EndBox()->click();
        w.EndDate()->setDate(QDate(2025, 9, 10));
        w.PageButton(MovementPage::All)->click();
        EXPECT_EQ(Listed(w, MovementPage::All),
                  (Rows{"02.09.2025 B1", "03.09.2025 C1", "05.09.2025 M1", "06.09.2025 M1",
                        "09.09.2025 B1"}));
        // Unticking gives the focus back to the box; only the end date is then in force.
        w.StartBox()->click();
        EXPECT_FALSE(w.StartDate()->isEnabled());
        EXPECT_EQ(w.focusWidget(), w.StartBox());
        EXPECT_EQ(Listed(w, MovementPage::All).front(), "01.09.2025 C1");

        // The group box stays unticked while no group is chosen.
        w.GroupBox()->click();
        EXPECT_FALSE(w.GroupBox()->isChecked());
        // Choosing a group ticks its box; Esc lets it go and the window stays.
        w.Groups()->setFocus();
        QTest::keyClick(w.Groups(), Qt::Key_Down);
        EXPECT_EQ(w.Groups()->currentText(), "Млечни");
        EXPECT_TRUE(w.GroupBox()->isChecked());
        EXPECT_EQ(Listed(w, MovementPage::All),
                  (Rows{"01.09.2025 C1", "03.09.2025 C1", "05.09.2025 M1", "06.09.2025 M1"}));
        QTest::keyClick(w.Groups(), Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Groups()->currentIndex(), -1);
        EXPECT_FALSE(w.GroupBox()->isChecked());
        EXPECT_EQ(Listed(w, MovementPage::All).size(), 6u);
        // Enter ticks the box for the group shown; unticking the box lets the group go.
        w.Groups()->setCurrentIndex(w.Groups()->findText("Млечни"));
        EXPECT_FALSE(w.GroupBox()->isChecked());
        QTest::keyClick(w.Groups(), Qt::Key_Return);
        EXPECT_TRUE(w.GroupBox()->isChecked());
        EXPECT_TRUE(w.isVisible());

        // Group and both dates together hold on every page.
        w.StartBox()->click();
        for (MovementPage page : Pages) {
            w.PageButton(page)->click();
            for (const std::string& row : Listed(w, page)) {
                EXPECT_NE(row.substr(11), "B1") << static_cast<int>(page);
                EXPECT_GT(D(row.substr(0, 10).c_str()), D("01.09.2025"));
                EXPECT_LT(D(row.substr(0, 10).c_str()), D("10.09.2025"));
            }
        }
        EXPECT_EQ(Listed(w, MovementPage::Sold), (Rows{"03.09.2025 C1", "06.09.2025 M1"}));
        EXPECT_EQ(Listed(w, MovementPage::OutGoing), (Rows{"05.09.2025 M1"}));
        w.GroupBox()->click();
        EXPECT_EQ(w.Groups()->currentIndex(), -1);
        // The pages not on view are read when shown.
        EXPECT_EQ(Listed(w, MovementPage::Broke), Rows{});
        w.PageButton(MovementPage::Broke)->click();
        EXPECT_EQ(Listed(w, MovementPage::Broke), (Rows{"05.09.2025 M1", "09.09.2025 B1"}));
    });
    EXPECT_EQ(Infos(), "");
}

TEST_F(MovementReportWindowTest, ATitleClickOnOnePageSortsEveryPage) {
    Open([&](Form& w) {
        w.PageButton(MovementPage::Sold)->click();
        ClickTitle(w, MovementPage::Sold, 1); // "Арт. №"
        EXPECT_EQ(w.Order(), MovementOrder::Articul);
        EXPECT_EQ(Listed(w, MovementPage::Sold),
                  (Rows{"02.09.2025 B1", "01.09.2025 C1", "03.09.2025 C1", "06.09.2025 M1",
                        "10.09.2025 M1"}));
        // A quantity title does not sort.
        ClickTitle(w, MovementPage::Sold, 4);
        EXPECT_EQ(w.Order(), MovementOrder::Articul);
        w.PageButton(MovementPage::All)->click();
        EXPECT_EQ(Listed(w, MovementPage::All),
                  (Rows{"02.09.2025 B1", "09.09.2025 B1", "01.09.2025 C1", "03.09.2025 C1",
                        "05.09.2025 M1", "06.09.2025 M1", "10.09.2025 M1"}));
        w.PageButton(MovementPage::Broke)->click();
        EXPECT_EQ(Listed(w, MovementPage::Broke), (Rows{"09.09.2025 B1", "05.09.2025 M1"}));
        // "Дата" on another page puts them all back in date order.
        ClickTitle(w, MovementPage::Broke, 0);
        w.PageButton(MovementPage::Sold)->click();
        EXPECT_EQ(Listed(w, MovementPage::Sold).front(), "01.09.2025 C1");
    });
}

TEST_F(MovementReportWindowTest, PrintAndCsvTakeThePageOnView) {
    shoptest::TempFolder folder;
    const auto pdf = [&](const char* name) {
        return QString::fromStdString((folder.Path() / name).string());
    };
    QString csv;
    Open([&](Form& w) {
        w.SetPrintFile(pdf("all.pdf"));
        w.PrintButton()->click();
        w.PageButton(MovementPage::Broke)->click();
        w.SetPrintFile(pdf("broke.pdf"));
        w.PrintButton()->click();
        // The list's context menu offers the CSV file of the page on view.
        ASSERT_TRUE(w.List(MovementPage::Broke)->actions().contains(w.CsvAction()));
        w.CsvAction()->trigger();
        const QStringList written =
            QDir(QString::fromStdString((office.Home() / "reports").string()))
                .entryList({"movements-*.csv"});
        ASSERT_EQ(written.size(), 1);
        csv = QString::fromStdString((office.Home() / "reports").string()) + "/" + written[0];
    });
    // "Начало на печата на" on the product line for "Всички", on the title line otherwise.
    const QString all = officetest::PdfText(pdf("all.pdf"));
    for (const char* part :
         {"TAVREN Магазин 1.0 Начало на печата на", "Page 1",
          "Електронна справка на всички движения на стоките", "Дата", "Арт. №", "Име", "Описание",
          "Дост.", "Плат", "Изпис", "Брак", "Конс", "Прод.", "05.09.2025", "Мляко", "2.000",
          "Край на справката", "Край на печата на"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(part))) << part << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains("Num"));
    const QString broke = officetest::PdfText(pdf("broke.pdf"));
    EXPECT_TRUE(broke.contains(
        QString::fromUtf8("Електронна справка на бракуваните стоки Начало на печата на")))
        << broke.toStdString();
    EXPECT_FALSE(broke.contains(QString::fromUtf8("Сирене")));
    EXPECT_FALSE(broke.contains(QString::fromUtf8("Прод.")));

    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(),
              "Дата;Арт. №;Име;Описание;Брак\r\n"
              "05.09.2025;M1;Мляко;Описание;1.000\r\n"
              "09.09.2025;B1;Хляб;Описание;1.000\r\n");
    EXPECT_EQ(Infos(),
              std::string(mt::CsvHeading) + "\n" + mt::CsvWritten + csv.toStdString() + "\n");
}

// The connection is lost while the window is open: the database's text in the window's
// message, the window still open, nothing printed.
TEST_F(MovementReportWindowTest, ADatabaseThatWentAwayIsShownAndTheWindowStays) {
    shoptest::TempFolder folder;
    const QString pdf = QString::fromStdString((folder.Path() / "movements.pdf").string());
    Open([&](Form& w) {
        shop.Db().Detach();
        w.PageButton(MovementPage::Sold)->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Model(MovementPage::Sold).rowCount(), 0);
        w.SetPrintFile(pdf);
        w.PrintButton()->click();
    });
    const auto shown = dialogs.Of("TInfo");
    ASSERT_EQ(shown.size(), 2u) << Infos();
    for (const auto& message : shown) {
        const std::string text = message.text.toStdString();
        EXPECT_EQ(text.rfind(std::string(text::DatabaseHeading) + "\n", 0), 0u) << text;
        EXPECT_GT(text.size(), std::string(text::DatabaseHeading).size() + 1) << text;
    }
    EXPECT_FALSE(QFile::exists(pdf));
}

// The demo shop with two weeks of closed days: the pages show the history's deliveries, sales
// and scrap by day, each quantity summing to the history's own.
TEST(MovementReportOnDemoShop, PagesShowTheHistoryByDay) {
    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    shopui::Dialogs::Install(&dialogs);
    shoptest::TempFolder folder;
    const std::string name = shoptest::NewDatabase(shopdata::DatabaseKind::Shop,
                                                   shoptest::Engine::Embedded, folder, "DEMO.GDB");
    {
        shopdata::Database db = shopdata::Database::Attach(name, shoptest::TestCredentials());
        demo::LoadShop(db);
        demo::HistoryParams twoWeeks;
        twoWeeks.days = 14;
        demo::LoadHistory(db, twoWeeks);
    }
    ShopLink shop;
    ASSERT_TRUE(shop.Open(name, shoptest::TestCredentials()));
    shop.SetStatusText(demo::ShopName);
    TInfo info;
    Form window(shop, info);
    const QString pdf = QString::fromStdString((folder.Path() / "sold.pdf").string());
    window.SetPrintFile(pdf);
    const auto scalar = [&](const std::string& sql) {
        return shop.Db().Lookups().QuerySingle(sql)[0].AsDecimal().ToString(3);
    };
    const auto total = [&](Form& w, MovementPage page, const char* field) {
        shopui::QueryModel& model = w.Model(page);
        model.FetchAll();
        shopdata::Decimal sum(0, 3);
        std::set<std::string> days;
        for (int row = 0; row < model.rowCount(); ++row) {
            sum = sum + model.RowAt(row)[field].AsDecimal();
            days.insert(model.RowAt(row)["ADATE"].AsString());
        }
        EXPECT_FALSE(days.empty()) << field;
        return sum.ToString(3);
    };
    dialogs.Then([&](QDialog&) {
        Form& w = window;
        for (const auto& [page, field] :
             {std::pair{MovementPage::Incomm, "INCOMM"}, std::pair{MovementPage::Sold, "SOLDED"},
              std::pair{MovementPage::Broke, "BROKE"}}) {
            w.PageButton(page)->click();
            EXPECT_EQ(total(w, page, field),
                      scalar(std::string("SELECT COALESCE(SUM(") + field +
                             "), 0) FROM AVAILABILITY_REPORT R WHERE R.TITLE <> '' AND EXISTS "
                             "(SELECT 1 FROM ITEMS I WHERE I.ARTICUL = R.ARTNUM)"))
                << field;
        }
        w.PageButton(MovementPage::All)->click();
        EXPECT_EQ(total(w, MovementPage::All, "SOLDED"), total(w, MovementPage::Sold, "SOLDED"));
        w.PageButton(MovementPage::Sold)->click();
        w.Print();
    });
    window.Run();
    const QString text = officetest::PdfText(pdf);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Електронна справка на продадените стоки")));
    EXPECT_TRUE(text.contains("Page 2"));
    EXPECT_EQ(dialogs.Of("TInfo").size(), 0u);
    shopui::Dialogs::Install(nullptr);
}

} // namespace
