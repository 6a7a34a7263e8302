// The enquiry menu and windows driven by key presses: the numeric pad in the menu and in the
// grids, the two levels of the deliveries page, which ending shows the menu again and which
// closes it, the refusal of the sales enquiry, and the header parts of each page.

#include "TCheckUpMenuWindow.h"
#include "TCheckUpWindow.h"
#include "TLastBonError.h"
#include "TSave_AVReport.h"
#include "WindowFixture.h"

#include "QueryModel.h"
#include "RegionalFormats.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace cashdesk;
using namespace windowtest;

namespace {

void Pad(QWidget* widget, Qt::Key key) {
    QTest::keyClick(widget, key, Qt::KeypadModifier);
}

class EnquiryWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        Start();
        session->Operator().access = "0";
        menu = std::make_unique<TCheckUpMenuWindow>(*session, message);
    }

    // Moves the menu to `row` with the numeric pad and presses Enter.
    static ScriptedDialogs::Answer Choose(int row) {
        return [row](QDialog& dialog) {
            auto& m = dynamic_cast<TCheckUpMenuWindow&>(dialog);
            for (int i = 0; i < row; ++i)
                Pad(m.List(), Qt::Key_2);
            QTest::keyClick(m.List(), Qt::Key_Return);
        };
    }
    // The windows shown, by class.
    std::vector<QString> Shown() const {
        std::vector<QString> windows;
        for (const auto& s : dialogs.shown)
            windows.push_back(s.window);
        return windows;
    }

    TLastBonError message;
    std::unique_ptr<TCheckUpMenuWindow> menu;
};

TEST_F(EnquiryWindowTest, MenuPadKeysWrapAtBothEnds) {
    std::vector<int> rows;
    dialogs.Then([&](QDialog&) {
        QListWidget* list = menu->List();
        rows.push_back(list->currentRow());
        Pad(list, Qt::Key_8);
        rows.push_back(list->currentRow());
        Pad(list, Qt::Key_2);
        rows.push_back(list->currentRow());
        Pad(list, Qt::Key_8);
        Pad(list, Qt::Key_8);
        rows.push_back(list->currentRow());
    });
    EXPECT_FALSE(menu->Ask());
    EXPECT_EQ(rows, (std::vector<int>{0, 5, 0, 4}));
    EXPECT_EQ(dialogs.shown.at(0).caption, "ТАВРЕН [ Меню - Справки ]");
}

TEST_F(EnquiryWindowTest, SalesAreRefusedWithoutTheRightAndTheMenuStays) {
    session->Operator().access = "5";
    session->Operator().rights[6] = "0";
    dialogs.Then([](QDialog& dialog) {
        auto& m = dynamic_cast<TCheckUpMenuWindow&>(dialog);
        QTest::keyClick(m.List(), Qt::Key_Return); // refused; the message is closed
        ASSERT_TRUE(m.isVisible());
        Pad(m.List(), Qt::Key_2);
        QTest::keyClick(m.List(), Qt::Key_Return); // stock: no right needed
    });
    dialogs.Then([](QDialog&) {}); // the refusal, closed with OK
    QString caption;
    dialogs.Then([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        dialog.findChild<QPushButton*>("Back")->click();
    });
    EXPECT_TRUE(menu->Ask());
    const auto refusals = dialogs.Of("TLastBonError");
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].caption, "ТАВРЕН [ Съобщение ПД 6 ]");
    EXPECT_EQ(refusals[0].text,
              "Потребителския Ви достъп не е дефиниран за четене на тази справка!");
    EXPECT_EQ(caption, "ТАВРЕН [ Справка Наличности ]");
}

// Esc and "Назад" on the lines of a delivery date go back to the dates; Esc on the dates closes
// the window and shows the menu again.
TEST_F(EnquiryWindowTest, DeliveriesGoBackThroughBothLevelsToTheMenu) {
    {
        shopdata::Database db = till.Connect();
        shopdata::Transaction tx = db.Begin();
        const char* supply = "INSERT INTO SUPPLY (ID, SUPLYDATE, SUPPLYYITEM, SUPPLYDESCRIPTION, "
                             "SUPPLYARTNUM, SUPPLYCOL, CASHIER_COUNT) VALUES (?, ?, ?, ?, ?, ?, ?)";
        using namespace std::chrono;
        tx.Execute(supply, {1, shopdata::Value(2026y / March / 1), "Хляб", "бял", "A-1", 10, 10});
        tx.Execute(supply, {2, shopdata::Value(2026y / March / 2), "Сирене", "краве", "A-2", 4, 3});
        tx.Execute(supply, {3, shopdata::Value(2026y / March / 2), "Хляб", "бял", "A-1", 2, 2});
        tx.Commit();
    }
    dialogs.Then(Choose(2));
    std::vector<std::string> seen;
    dialogs.Then([&](QDialog& dialog) {
        auto& w = dynamic_cast<TCheckUpWindow&>(dialog);
        const auto state = [&] {
            return (w.OnDeliveryLines() ? "lines " : "dates ") + w.Button()->text().toStdString() +
                   " " + std::to_string(w.Model().rowCount()) +
                   (w.Description()->isVisible() ? " " + w.Description()->text().toStdString()
                                                 : std::string());
        };
        seen.push_back(state());
        Pad(w.Grid(), Qt::Key_2); // the second date
        Pad(w.Grid(), Qt::Key_7); // not on this page: the cursor stays
        QTest::keyClick(w.Grid(), Qt::Key_Return);
        seen.push_back(state());
        QTest::keyClick(w.Grid(), Qt::Key_Escape);
        seen.push_back(state());
        QTest::keyClick(w.Grid(), Qt::Key_Return);
        w.Button()->click();
        seen.push_back(state());
        QTest::keyClick(w.Grid(), Qt::Key_Escape);
    });
    dialogs.Then([](QDialog&) {}); // the menu again, closed with Esc
    EXPECT_FALSE(menu->Ask());
    EXPECT_EQ(seen, (std::vector<std::string>{"dates Ok 2", "lines Назад 2  краве", "dates Ok 2",
                                              "dates Ok 2"}));
    EXPECT_EQ(Shown(),
              (std::vector<QString>{"TCheckUpMenuWindow", "TCheckUpWindow", "TCheckUpMenuWindow"}));
    EXPECT_EQ(dialogs.shown.at(1).caption, "ТАВРЕН [ Справка Доставки ]");
}

// "Назад" (and "Ok" on the delivery dates) ends the window with OK and closes the menu with it.
TEST_F(EnquiryWindowTest, BackOutsideTheDeliveryLinesClosesWindowAndMenu) {
    for (int row : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(row);
        dialogs.shown.clear();
        dialogs.Then(Choose(row));
        dialogs.Then([](QDialog& dialog) { dialog.findChild<QPushButton*>("Back")->click(); });
        EXPECT_TRUE(menu->Ask());
        EXPECT_EQ(Shown(), (std::vector<QString>{"TCheckUpMenuWindow", "TCheckUpWindow"}));
    }
    // The movements window's "Назад" is a cancel: the menu comes back.
    dialogs.shown.clear();
    dialogs.Then(Choose(5));
    dialogs.Then([](QDialog& dialog) { dialog.findChild<QPushButton*>("Back")->click(); });
    EXPECT_FALSE(menu->Ask());
    EXPECT_EQ(Shown(),
              (std::vector<QString>{"TCheckUpMenuWindow", "TSave_AVReport", "TCheckUpMenuWindow"}));
}

// "9" and "8" stop at the first row, "1", "3" and "2" at the last, which lies beyond the rows
// read when the window opened.
TEST_F(EnquiryWindowTest, GridPadKeysStopAtTheEnds) {
    constexpr int Rows = 130;
    {
        shopdata::Database db = till.Connect();
        shopdata::Transaction tx = db.Begin();
        for (int i = 0; i < Rows; ++i)
            tx.Execute("INSERT INTO AVAILABILITY_REPORT (ADATE, ARTNUM, TITLE, DESCRIPTION, "
                       "SOLDED) VALUES (CURRENT_DATE, ?, 'Хляб', ?, 1)",
                       {QString("A-%1").arg(i, 3, 10, QChar('0')).toStdString(),
                        QString("D%1").arg(i, 3, 10, QChar('0')).toStdString()});
        tx.Commit();
    }
    std::vector<int> rows;
    int readAtFirst = 0;
    dialogs.Then([](QDialog& dialog) {
        auto& m = dynamic_cast<TCheckUpMenuWindow&>(dialog);
        Pad(m.List(), Qt::Key_8); // wraps to the movements
        QTest::keyClick(m.List(), Qt::Key_Return);
    });
    dialogs.Then([&](QDialog& dialog) {
        auto& w = dynamic_cast<TSave_AVReport&>(dialog);
        EXPECT_EQ(w.windowTitle(), "ТАВРЕН [ Справка на движенията ]");
        readAtFirst = w.Model().rowCount();
        const auto press = [&](Qt::Key key) {
            Pad(w.Grid(), key);
            rows.push_back(w.Grid()->currentIndex().row());
        };
        for (Qt::Key key : {Qt::Key_9, Qt::Key_8, Qt::Key_2, Qt::Key_2, Qt::Key_9, Qt::Key_1,
                            Qt::Key_2, Qt::Key_3, Qt::Key_9, Qt::Key_3, Qt::Key_7})
            press(key);
        EXPECT_EQ(w.Model().rowCount(), Rows);
        QTest::keyClick(w.Grid(), Qt::Key_Escape);
    });
    EXPECT_FALSE(menu->Ask());
    EXPECT_LT(readAtFirst, Rows);
    EXPECT_EQ(rows, (std::vector<int>{0, 0, 1, 2, 0, 129, 129, 129, 104, 129, 0}));
}

// Each page shows its own header parts; a day without sales reads zero in the totals.
TEST_F(EnquiryWindowTest, PagesShowTheirHeaderPartsAndEmptyTotalsReadZero) {
    struct Case {
        enquiry::Enquiry page;
        const char* caption;
        bool period, group, shop;
    };
    const Case cases[] = {
        {enquiry::Enquiry::Sales, "ТАВРЕН [ Справка Продажби ]", true, true, false},
        {enquiry::Enquiry::Stock, "ТАВРЕН [ Справка Наличности ]", false, true, true},
        {enquiry::Enquiry::Deliveries, "ТАВРЕН [ Справка Доставки ]", false, false, true},
        {enquiry::Enquiry::Turnovers, "ТАВРЕН [ Справка Обороти ]", true, false, true},
        {enquiry::Enquiry::Expenses, "ТАВРЕН [ Справка Разходи ]", true, false, false},
    };
    TCheckUpWindow window(*session);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        dialogs.Then([&](QDialog&) {
            EXPECT_EQ(window.windowTitle(), c.caption);
            EXPECT_EQ(window.From()->isVisible(), c.period);
            EXPECT_EQ(window.From()->date(), QDate::currentDate());
            EXPECT_EQ(window.Group()->isVisible(), c.group);
            auto* shop = window.findChild<QLabel*>("Shop");
            EXPECT_EQ(shop->isVisible(), c.shop);
            EXPECT_TRUE(shop->text().startsWith("Магазин: "));
            EXPECT_TRUE(window.findChild<QLabel*>("Stand")->text().startsWith("Щанд: "));
            EXPECT_TRUE(window.Grid()->hasFocus() || !window.isActiveWindow());
            if (c.page == enquiry::Enquiry::Sales) {
                EXPECT_EQ(window.TotalAmount()->text(), "0.00");
                EXPECT_EQ(window.TotalQuantity()->text(), "0.000");
                EXPECT_EQ(window.Model().rowCount(), 0);
            }
            QTest::keyClick(window.Grid(), Qt::Key_Escape);
        });
        EXPECT_FALSE(window.Ask(c.page));
    }
}

// The sales page lists today's lines per operator, its description follows the cursor, and a
// change of the group or of a date runs it again with its totals.
TEST_F(EnquiryWindowTest, SalesPageFollowsTheGroupAndThePeriod) {
    {
        shopdata::Database db = till.Connect();
        shopdata::Transaction tx = db.Begin();
        tx.Execute("INSERT INTO GROUPS (ID, GROUPNAME, GROUPNUMBER) VALUES (2, 'Млечни', '002')");
        const char* sold = "INSERT INTO RETAILS (ADATE, ARTNUM, ITEM, DESCRIPTION, GRP_NUM, PRICE, "
                           "COL, TOTAL_PRICE, INVOICE, OPERATORNAME) "
                           "VALUES (?, ?, ?, ?, ?, 1, ?, ?, 'Б', ?)";
        const shopdata::Value today(shopdata::Today());
        const shopdata::Value yesterday(
            shopdata::Date(std::chrono::sys_days(shopdata::Today()) - std::chrono::days(1)));
        tx.Execute(sold, {today, "A-1", "Хляб", "бял", "001", 2, 2, "Мария Иванова"});
        tx.Execute(sold, {today, "A-1", "Хляб", "бял", "001", 1, 1, "Петър Петров"});
        tx.Execute(sold, {today, "A-2", "Сирене", "краве", "002", 3, 3, "Мария Иванова"});
        tx.Execute(sold, {yesterday, "A-2", "Сирене", "краве", "002", 5, 5, "Мария Иванова"});
        tx.Commit();
    }
    TCheckUpWindow window(*session);
    std::vector<std::string> seen;
    dialogs.Then([&](QDialog&) {
        const auto state = [&] {
            seen.push_back(std::to_string(window.Model().rowCount()) + " " +
                           window.TotalAmount()->text().toStdString() + " " +
                           window.TotalQuantity()->text().toStdString() + " [" +
                           window.Description()->text().toStdString() + "]");
        };
        state();
        Pad(window.Grid(), Qt::Key_1);
        state();
        window.Group()->setCurrentIndex(window.Group()->findText("Млечни"));
        state();
        window.From()->setDate(QDate::currentDate().addDays(-1));
        state();
        QTest::keyClick(window.Group(), Qt::Key_Delete); // all groups again
        state();
        QTest::keyClick(window.Grid(), Qt::Key_Escape);
    });
    EXPECT_FALSE(window.Ask(enquiry::Enquiry::Sales));
    EXPECT_EQ(seen, (std::vector<std::string>{"3 6.00 6.000 [ бял]", "3 6.00 6.000 [ краве]",
                                              "1 3.00 3.000 [ краве]", "1 8.00 8.000 [ краве]",
                                              "3 11.00 11.000 [ бял]"}));
}

// A database that went away is the error box; the window stays with the rows it showed.
TEST_F(EnquiryWindowTest, ADatabaseThatWentAwayIsAMessageAndTheRowsStay) {
    TCheckUpWindow window(*session);
    int before = -1, after = -1;
    bool open = false;
    dialogs.Then([&](QDialog&) {
        before = window.Model().rowCount();
        session->Db().Detach();
        window.Group()->setCurrentIndex(1);
        after = window.Model().rowCount();
        open = window.isVisible();
        QTest::keyClick(window.Grid(), Qt::Key_Escape);
    });
    EXPECT_FALSE(window.Ask(enquiry::Enquiry::Stock));
    EXPECT_EQ(before, 2); // bread and cheese
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(open);
    EXPECT_TRUE(dialogs.Any("error box"));
}

} // namespace
