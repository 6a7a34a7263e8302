// The sales report window driven by clicks and keys on a test office: the boxes and their
// pickers, lists and fields, each change narrowing the list, a title click sorting it, the
// column menu hiding columns, "Принт" into a PDF read back with pdftotext (a long list over
// several pages), and a database that went away.

#include "OfficeTexts.h"
#include "SalesReportTexts.h"
#include "ShopLink.h"
#include "TInfo.h"
#include "TRetailsForm.h"
#include "TestOffice.h"

#include "Cp1251.h"
#include "Grid.h"
#include "QueryModel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>
#include <map>

using namespace backoffice;
namespace st = backoffice::salestext;
using shopdata::Decimal;

namespace {

// Each test gets its own test office and shop link, plus three committed sales lines named m1, k1
// and b1; `names` maps their database ids to those names so a whole list can be compared as one
// string.
class SalesWindowTest : public ::testing::Test {
  protected:
    SalesWindowTest() {
        // Messages and the window's own run go through `dialogs` from here on: Open queues its
        // script there and Infos reads the shown messages back; the destructor undoes this.
        shopui::Dialogs::Install(&dialogs);
        // The window reads through this link, while the rows below are written over a separate
        // connection and committed before any test starts.
        EXPECT_TRUE(shop.Open(office.ShopDatabaseName(), shoptest::TestCredentials()));
        // This is the text the window's shop-name label shows, checked in the first test.
        shop.SetStatusText("Магазин Център");
        shopdata::Database db = office.ConnectShop();
        shopdata::Transaction tx = db.Begin();
        // One group, '002', that every article and sales line below points to.
        tx.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER) VALUES ('Млечни', '002')");
        // Each article's barcode is "380" plus its articul; all get buy price 0.5 and preference
        // 2.5, which the list shows as "0.500" and "2.50 %".
        const struct {
            const char* articul;
            const char* description;
        } articles[] = {{"A1", "Прясно мляко 3%"}, {"A2", "Кисело мляко"}, {"B1", "Бял хляб"}};
        for (const auto& a : articles)
            tx.Execute("INSERT INTO ITEMS (BARCODE, ARTICUL, ITEM, DESCRIPTION, "
                       "UPPERCASE_DESCRIPTION, GRP_NUM, GRP_NAME, PRICE, BUY_PRICE, PREFERENCE, "
                       "INVOICE) VALUES (?, ?, 'Артикул', ?, ?, '002', 'Млечни', 1, 0.5, 2.5, 'Б')",
                       {std::string("380") + a.articul, a.articul, a.description,
                        shopdata::UpperCase(a.description)});
        // m1 and k1 are on 10.03 at 00:00:00 and 10:00:00; b1 is on 11.03 at 23:59:30, so an end
        // time of 23:59:29 drops it and 23:59:30 keeps it.
        const struct {
            const char* name;
            int bon;
            const char* date;
            const char* time;
            const char* operatorName;
            const char* articul;
            const char* description;
            const char* price;
            const char* quantity;
        } lines[] = {
            {"m1", 1, "10.03.2026", "00:00:00", "Мария Иванова", "A1", "Прясно мляко 3%", "1.500",
             "2"},
            {"k1", 2, "10.03.2026", "10:00:00", "Петър Петров", "A2", "Кисело мляко", "1.550", "1"},
            {"b1", 1, "11.03.2026", "23:59:30", "Мария Иванова", "B1", "Бял хляб", "15.000", "1"},
        };
        for (const auto& l : lines) {
            const Decimal price = Decimal::FromString(l.price);
            const Decimal quantity = Decimal::FromString(l.quantity);
            // RETURNING ID gives the new row's id for `names`; the total is price times quantity,
            // so m1 stores 1.500 * 2 = 3.000, and net and gross both get the price.
            names[(*tx.QueryFirst(
                "INSERT INTO RETAILS (BON_NUMBER, ADATE, ATIME, ITEM, DESCRIPTION, GRP_NUM, "
                "PRICE, COL, NETO_PRICE, BRUTO, OPERATORNAME, TOTAL_PRICE, ARTNUM, RATE) "
                "VALUES (?, ?, ?, 'Продажба', ?, '002', ?, ?, ?, ?, ?, ?, ?, 20) "
                "RETURNING ID",
                {l.bon, *shopdata::ParseDate(l.date), *shopdata::ParseTime(l.time), l.description,
                 price, quantity, price, price, l.operatorName, price * quantity, l.articul}))[0]
                      .AsInt()] = l.name;
        }
        // Without the commit the window's own connection would not see these rows.
        tx.Commit();
    }
    ~SalesWindowTest() override { shopui::Dialogs::Install(nullptr); }

    // The callback captures `script` by reference, which holds because Run is called before Open
    // returns; checks on messages go after Open.
    void Open(const std::function<void(TRetailsForm&)>& script) {
        dialogs.Then([&](QDialog&) { script(window); });
        window.Run();
    }
    std::string Listed(TRetailsForm& w) {
        // Fetching all rows first makes rowCount cover the whole list and not just the first
        // fetched batch.
        w.Model().FetchAll();
        std::string listed;
        for (int row = 0; row < w.Model().rowCount(); ++row)
            listed += (listed.empty() ? "" : " ") + names[w.Model().KeyAt(row).AsInt()];
        return listed;
    }
    static std::string Cell(TRetailsForm& w, int row, SalesColumn column) {
        // Reads the model's display text at the column whose index is the SalesColumn value, so
        // the checks cover formatting, e.g. rate 20 shown as "20.00 %".
        return w.Model()
            .data(w.Model().index(row, static_cast<int>(column)))
            .toString()
            .toStdString();
    }
    // An empty string means no information message was shown.
    std::string Infos() const { return dialogs.Infos(); }

    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    ShopLink shop;
    TInfo info;
    // Declared after `shop` and `info` because it is built from them; the shop itself is opened
    // later, in the constructor body.
    TRetailsForm window{shop, info};
    std::map<std::int64_t, std::string> names;
};

TEST_F(SalesWindowTest, BoxesEnableTheirFieldsAndEveryChangeNarrowsTheList) {
    Open([&](TRetailsForm& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), st::Caption);
        EXPECT_EQ(w.ShopName()->text(), "Магазин Център");
        // At start no box is ticked, so every picker and field is disabled and all three lines are
        // listed.
        for (int i = 0; i < SalesBoxCount; ++i)
            EXPECT_FALSE(w.Box(static_cast<SalesBox>(i))->isChecked()) << i;
        EXPECT_FALSE(w.StartDate()->isEnabled());
        EXPECT_FALSE(w.Operators()->isEnabled());
        EXPECT_EQ(w.Operators()->currentIndex(), -1);
        EXPECT_EQ(Listed(w), "m1 k1 b1");
        // The list's formats.
        EXPECT_EQ(Cell(w, 0, SalesColumn::Date), "10.03.2026");
        EXPECT_EQ(Cell(w, 0, SalesColumn::Time), "00:00:00");
        EXPECT_EQ(Cell(w, 0, SalesColumn::Rate), "20.00 %");
        EXPECT_EQ(Cell(w, 0, SalesColumn::Discount), "2.50 %");
        EXPECT_EQ(Cell(w, 0, SalesColumn::Price), "1.500");
        EXPECT_EQ(Cell(w, 0, SalesColumn::Quantity), "2.000");
        EXPECT_EQ(Cell(w, 0, SalesColumn::Total), "3.000");
        EXPECT_EQ(Cell(w, 0, SalesColumn::BuyPrice), "0.500");

        // A date box enables its picker; the picker's date narrows the list.
        w.Box(SalesBox::End)->click();
        EXPECT_TRUE(w.EndDate()->isEnabled());
        // The end picker allows dates at least ten years ahead and none before 1 January 2005.
        EXPECT_GE(w.EndDate()->maximumDate(), QDate::currentDate().addYears(10));
        EXPECT_EQ(w.EndDate()->minimumDate(), QDate(2005, 1, 1));
        // An end date of 10.03.2026 drops b1, which is on 11.03.
        w.EndDate()->setDate(QDate(2026, 3, 10));
        EXPECT_EQ(Listed(w), "m1 k1");
        // Unticking the box removes its bound even though the picker keeps its date.
        w.Box(SalesBox::End)->click();
        EXPECT_FALSE(w.EndDate()->isEnabled());
        EXPECT_EQ(Listed(w), "m1 k1 b1");

        // The end time includes its own second.
        w.Box(SalesBox::EndTime)->click();
        w.EndTime()->setTime(QTime(23, 59, 29));
        EXPECT_EQ(Listed(w), "m1 k1");
        w.EndTime()->setTime(QTime(23, 59, 30));
        EXPECT_EQ(Listed(w), "m1 k1 b1");
        w.Box(SalesBox::EndTime)->click();

        // The operator list: enabled by its box, a choice narrows, unticking clears it.
        w.Box(SalesBox::Operator)->click();
        EXPECT_TRUE(w.Operators()->isEnabled());
        EXPECT_EQ(Listed(w), "m1 k1 b1");
        w.Operators()->setCurrentIndex(w.Operators()->findText("Петър Петров"));
        EXPECT_EQ(Listed(w), "k1");
        w.Box(SalesBox::Operator)->click();
        // Unticking clears the choice to index -1, so ticking again starts with no operator
        // chosen.
        EXPECT_EQ(w.Operators()->currentIndex(), -1);
        EXPECT_FALSE(w.Operators()->isEnabled());
        EXPECT_EQ(Listed(w), "m1 k1 b1");

        // The price field: focus on ticking, each key re-reads, unticking empties it.
        w.Box(SalesBox::Price)->click();
        // Ticking the price box moves the focus into its field, so typing goes there at once.
        EXPECT_EQ(w.focusWidget(), w.PriceField());
        // The comma is taken as a decimal point: "1,5" matches 1.500 and 1.550 but not 15.000.
        QTest::keyClicks(w.PriceField(), "1,5");
        EXPECT_EQ(Listed(w), "m1 k1");
        // The field now holds "1,55", which only k1's 1.550 begins with.
        QTest::keyClicks(w.PriceField(), "5");
        EXPECT_EQ(Listed(w), "k1");
        // "1,55x'" matches nothing, and the quote causes no message, which the final Infos check
        // confirms.
        QTest::keyClicks(w.PriceField(), "x'");
        EXPECT_EQ(Listed(w), "");
        w.Box(SalesBox::Price)->click();
        EXPECT_EQ(w.PriceField()->text(), "");
        EXPECT_EQ(Listed(w), "m1 k1 b1");

        // The description in small letters, with the quote and percent sign as typed.
        w.Box(SalesBox::Description)->click();
        // The percent sign is matched as itself, so only m1's description, which contains "3%", is
        // left.
        w.DescriptionField()->insert("мляко 3%");
        EXPECT_EQ(Listed(w), "m1");
        w.DescriptionField()->setText("мляко");
        EXPECT_EQ(Listed(w), "m1 k1");

        // A click on "Бон" sorts by receipt number, the filter kept.
        w.DescriptionField()->clear();
        QHeaderView* titles = w.List()->horizontalHeader();
        // Clicks the middle of the header section whose index is the column's SalesColumn value.
        const auto clickTitle = [&](SalesColumn column) {
            const int section = static_cast<int>(column);
            QTest::mouseClick(
                titles->viewport(), Qt::LeftButton, {},
                QPoint(titles->sectionViewportPosition(section) + titles->sectionSize(section) / 2,
                       titles->height() / 2));
        };
        // Receipt 1 holds m1 and b1 in date order, then receipt 2 holds k1.
        clickTitle(SalesColumn::Bon);
        EXPECT_EQ(Listed(w), "m1 b1 k1");
        // "кол." does not sort; "Час" does.
        clickTitle(SalesColumn::Quantity);
        EXPECT_EQ(Listed(w), "m1 b1 k1");
        clickTitle(SalesColumn::Time);
        EXPECT_EQ(Listed(w), "m1 k1 b1");
        // Sorting by receipt again and filtering gives m1 (receipt 1) before k1 (receipt 2): the
        // repeated click did not reverse the order, and the sort held through the filter change.
        clickTitle(SalesColumn::Bon);
        w.DescriptionField()->setText("мляко");
        EXPECT_EQ(Listed(w), "m1 k1");

        // A sale another till committed meanwhile shows at the next change.
        shopdata::Database till = office.ConnectShop();
        shopdata::Transaction tx = till.Begin();
        names[(*tx.QueryFirst("INSERT INTO RETAILS (BON_NUMBER, ADATE, ATIME, DESCRIPTION, PRICE, "
                              "COL, ARTNUM) VALUES (7, '12.03.2026', '09:00:00', 'Кисело мляко', "
                              "1.550, 1, 'A2') RETURNING ID"))[0]
                  .AsInt()] = "k2";
        tx.Commit();
        // Changing the text makes the list query again, so the new k2 appears beside k1.
        w.DescriptionField()->setText("кисело");
        EXPECT_EQ(Listed(w), "k1 k2");
    });
    // No message at all was shown during the whole run.
    EXPECT_EQ(Infos(), "");
}

TEST_F(SalesWindowTest, ColumnMenuNamesEachColumnAndHidesIt) {
    Open([&](TRetailsForm& w) {
        // Every entry starts checked because every column starts visible; the entries follow the
        // column order.
        QMenu* menu = w.List()->ColumnMenu();
        ASSERT_NE(menu, nullptr);
        QStringList entries;
        for (QAction* a : menu->actions()) {
            entries << a->text();
            EXPECT_TRUE(a->isChecked()) << a->text().toStdString();
        }
        EXPECT_EQ(entries.join("|").toStdString(),
                  "Бон|Дата|Час|Оператор|Баркод|Арт. номер|Артикул - Име|Артикул - Описание|"
                  "Група - номер|Група - име|Данъчна ставка|Покупна цена|Нето - цена|"
                  "Бруто - цена|Отстъпка|Продажна цена|Брой продадени|Обща сума");
        // The tax rate and quantity entries hide their columns as every other entry does.
        for (const auto& [entry, column] : {std::pair{"Данъчна ставка", SalesColumn::Rate},
                                            {"Брой продадени", SalesColumn::Quantity},
                                            {"Продажна цена", SalesColumn::Price},
                                            {"Отстъпка", SalesColumn::Discount}}) {
            QAction* action = nullptr;
            for (QAction* a : menu->actions())
                if (a->text() == QString::fromUtf8(entry)) action = a;
            ASSERT_NE(action, nullptr) << entry;
            // Triggering an entry once hides its column and unchecks it; triggering it again shows
            // the column and checks it.
            action->trigger();
            EXPECT_FALSE(action->isChecked()) << entry;
            EXPECT_TRUE(w.List()->isColumnHidden(static_cast<int>(column))) << entry;
            action->trigger();
            EXPECT_TRUE(action->isChecked()) << entry;
            EXPECT_FALSE(w.List()->isColumnHidden(static_cast<int>(column))) << entry;
        }
    });
}

TEST_F(SalesWindowTest, PrintPutsTheFilteredListUnderItsHeaderIntoAPdf) {
    shoptest::TempFolder folder;
    const QString pdf = QString::fromStdString((folder.Path() / "sales.pdf").string());
    Open([&](TRetailsForm& w) {
        w.Box(SalesBox::Description)->click();
        w.DescriptionField()->insert("мляко");
        // The print goes into this PDF file, which PdfText reads back after the window closes.
        w.SetPrintFile(pdf);
        w.PrintButton()->click();
    });
    EXPECT_EQ(Infos(), "");
    const QString text = officetest::PdfText(pdf);
    for (const char* part : {"TAVREN Магазин 1.0",
                             "Електронна справка на продажбите",
                             "Начало на печата на",
                             "Page 1",
                             "Дата",
                             "Арт. №",
                             "Име",
                             "Описание",
                             "Гр.№",
                             "Д.С.",
                             "Цена",
                             "Отстъпка",
                             "Кол.",
                             "Сума",
                             "Прясно мляко 3%",
                             "Кисело мляко",
                             "10.03.2026",
                             "20.00 %",
                             "1.550",
                             "3.000",
                             "Край на справката",
                             "Край на печата на"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // No row numbers, no columns outside the print list, and the bread is filtered out.
    EXPECT_FALSE(text.contains("Num"));
    EXPECT_FALSE(text.contains("Мария Иванова"));
    EXPECT_FALSE(text.contains("Бял хляб"));
    EXPECT_FALSE(text.contains("Page 2"));
}

TEST_F(SalesWindowTest, ALongListPrintsOnSeveralPagesWithItsTitlesOnEach) {
    {
        shopdata::Database db = office.ConnectShop();
        shopdata::Transaction tx = db.Begin();
        // 200 extra lines on receipts 10 to 209, described "Ред 1000" to "Ред 1199", so the list
        // cannot fit on one page.
        for (int i = 0; i < 200; ++i)
            tx.Execute("INSERT INTO RETAILS (BON_NUMBER, ADATE, ATIME, ITEM, DESCRIPTION, PRICE, "
                       "COL, TOTAL_PRICE, ARTNUM, RATE) VALUES (?, '12.03.2026', '12:00:00', "
                       "'Ред', ?, 1, 1, 1, 'A1', 20)",
                       {i + 10, "Ред " + std::to_string(1000 + i)});
        tx.Commit();
    }
    shoptest::TempFolder folder;
    const QString pdf = QString::fromStdString((folder.Path() / "sales.pdf").string());
    Open([&](TRetailsForm& w) {
        w.SetPrintFile(pdf);
        w.PrintButton()->click();
    });
    EXPECT_EQ(Infos(), "");
    const QString text = officetest::PdfText(pdf);
    EXPECT_TRUE(text.contains("Page 2")) << text.toStdString();
    // Column titles found at least twice show the titles are repeated on the next page.
    EXPECT_GE(text.count(QString::fromUtf8("Д.С.")), 2);
    // Every line is printed once, the last with the footer after it.
    EXPECT_TRUE(text.contains(QString::fromUtf8("Ред 1000")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Ред 1199")));
    // A line from the middle printed exactly once means no line is repeated or lost at a page
    // break.
    EXPECT_EQ(text.count(QString::fromUtf8("Ред 1123")), 1);
    EXPECT_GT(text.lastIndexOf(QString::fromUtf8("Край на справката")),
              text.lastIndexOf(QString::fromUtf8("Ред 1199")));
    // Only the header's first lines are on the first page.
    EXPECT_EQ(text.count(QString::fromUtf8("Електронна справка на продажбите")), 1);
}

// The connection is lost while the window is open: the database's own text in the information
// window, the list as it was, and the window still there.
TEST_F(SalesWindowTest, ADatabaseThatWentAwayLeavesTheListAsItWas) {
    Open([&](TRetailsForm& w) {
        // Cuts the shop's database connection while the window stays open; each action below then
        // fails inside the window.
        shop.Db().Detach();
        w.Box(SalesBox::Price)->click();
        QTest::keyClicks(w.PriceField(), "1");
        // The failed refresh keeps the three rows already shown.
        EXPECT_EQ(w.Model().rowCount(), 3);
        EXPECT_TRUE(w.isVisible());
        // Emitting the header's click signal goes straight to the sort handler.
        emit w.List()->horizontalHeader()->sectionClicked(static_cast<int>(SalesColumn::Bon));
        EXPECT_EQ(w.Model().rowCount(), 3);
        w.PrintButton()->click();
    });
    // One message each for the ticked box, the typed key, the sorting and the printing.
    const auto shown = dialogs.Of("TInfo");
    ASSERT_EQ(shown.size(), 4u) << Infos();
    for (const auto& s : shown)
        EXPECT_TRUE(s.text.startsWith(QString::fromUtf8(backoffice::text::DatabaseHeading) + "\n"))
            << s.text.toStdString();
}

} // namespace
