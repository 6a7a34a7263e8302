// The end of the day at the window: the turnover views, the choice of fiscal report, the day
// closure with the daily report on the emulator and the next period, the operators' and the
// period report, and the till float.

#include "CashdeskTexts.h"
#include "TMonthFiscalClosure.h"
#include "WindowFixture.h"
#include "WindowTexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace cashdesk;
using namespace windowtest;

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

std::string Caption(const QDialog& window) {
    return window.windowTitle().toStdString();
}

// The choice of fiscal report: the list opens on its first row; the keys move it to `row`,
// Enter chooses.
ScriptedDialogs::Answer ChooseReport(std::vector<Qt::Key> keys, int row) {
    return [keys = std::move(keys), row](QDialog& window) {
        EXPECT_EQ(Caption(window), text::FiscalQuestionCaption);
        auto* list = window.findChild<QListWidget*>("Reports");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->currentRow(), 0);
        for (Qt::Key key : keys)
            QTest::keyClick(list, key, Qt::KeypadModifier);
        ASSERT_EQ(list->currentRow(), row);
        QTest::keyClick(list, Qt::Key_Return);
    };
}

ScriptedDialogs::Answer MenuItemChosen(MenuItem item) {
    return [item](QDialog& window) {
        auto* list = window.findChild<QListWidget*>("Menu");
        ASSERT_NE(list, nullptr);
        list->setCurrentRow(static_cast<int>(item));
        QTest::keyClick(list, Qt::Key_Return);
    };
}

// The values of a turnover window, by the names of their fields.
std::string Shown(QDialog& window, const char* field) {
    auto* label = window.findChild<QLabel*>(field);
    return label ? label->text().toStdString() : "(none)";
}

ScriptedDialogs::Answer PeriodDates(const char* from[3], const char* to[3]) {
    return [from, to](QDialog& window) {
        const char* fields[] = {"FromDay", "FromMonth", "FromYear", "ToDay", "ToMonth", "ToYear"};
        for (int i = 0; i < 6; ++i) {
            auto* edit = window.findChild<QLineEdit*>(fields[i]);
            ASSERT_NE(edit, nullptr) << fields[i];
            EXPECT_EQ(edit->maxLength(), 25);
            edit->setText(i < 3 ? from[i] : to[i - 3]);
        }
        window.findChild<QPushButton*>("OK")->click();
    };
}

const auto Nothing = [](QDialog&) {};

} // namespace

// A day at the till: two receipts, one of them without the printer, some money paid out, the
// views, the closure with its Z report, and the next operator's first sale in a new period.
TEST_F(WindowTest, DayClosurePrintsTheDailyReportAndTheNextLoginStartsANewPeriod) {
    till.UsePrinter();
    Start(till.NewPrinter());
    Login("1111");
    ASSERT_TRUE(w->Sale().Shown());
    Scan("3800001000012"); // 1.45
    Scan("3800001000029"); // 4.50
    Key(Qt::Key_Return);
    w->Sale().PrinterSwitch()->click(); // off: the next receipt is not registered by the printer
    Scan("3800001000012");
    Key(Qt::Key_Return);
    w->Sale().PrinterSwitch()->click();
    ASSERT_TRUE(w->Sale().PrinterSwitch()->isChecked());
    {
        auto db = till.Connect();
        auto tx = db.Begin();
        tx.Execute("update REPORTS set EXPENSE = 1.00");
        tx.Commit();
    }
    const std::string period = till.Scalar("select REPORT_ID from REPORTS");

    dialogs.Then([](QDialog& window) {
        EXPECT_EQ(Caption(window), text::ReportCaption);
        EXPECT_EQ(Shown(window, "Turnover"), "     5.95"); // what the printer registered
        EXPECT_EQ(Shown(window, "Till"), "    50.00");
        EXPECT_EQ(Shown(window, "Expenses"), "(none)");
        EXPECT_EQ(Shown(window, "Available"), "    55.95");
        Press("Exit")(window);
    });
    Key(Qt::Key_F4);
    dialogs.Then([](QDialog& window) {
        EXPECT_EQ(Caption(window), text::NonFiscalReportCaption);
        EXPECT_EQ(Shown(window, "Turnover"), "     7.40"); // every receipt
        EXPECT_EQ(Shown(window, "Expenses"), "     1.00");
        EXPECT_EQ(Shown(window, "Available"), "    56.40");
    });
    Key(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(dialogs.answers.empty());

    const std::size_t before = till.Emulator().JournalText().size();
    // Up from the first row wraps to the last, down from the last to the first.
    dialogs.Then(ChooseReport({Qt::Key_8, Qt::Key_2, Qt::Key_2}, 1));
    dialogs.Then([](QDialog& window) {
        EXPECT_EQ(Caption(window), text::DayClosureCaption);
        EXPECT_EQ(Shown(window, "Turnover"), "     5.95");
        EXPECT_EQ(Shown(window, "Available"), "    55.95");
        Press("OK")(window);
    });
    Key(Qt::Key_F8);
    ASSERT_TRUE(dialogs.answers.empty());
    EXPECT_FALSE(dialogs.Any("message box"))
        << dialogs.Of("message box").front().text.toStdString();
    EXPECT_FALSE(dialogs.Any("error box"));

    EXPECT_EQ(till.Scalar("select FINISHED from REPORTS where REPORT_ID = " + period), "FINISHED");
    EXPECT_EQ(Count("AVAILABILITY_TEMP"), "0");
    EXPECT_EQ(till.Scalar("select count(*) || '/' || sum(SOLDED) from AVAILABILITY_REPORT"),
              "2/3.000");
    const std::string paper = tilltest::PaperSince(till, before);
    EXPECT_NE(paper.find("Z-ОТЧЕТ"), std::string::npos) << paper;
    EXPECT_NE(paper.find("5.95"), std::string::npos) << paper;

    // Back to the identification: the next operator starts at once, there is nothing to take
    // over, and the sale window is his.
    EXPECT_TRUE(w->Identification().isVisible());
    EXPECT_FALSE(w->Sale().isVisible());
    EXPECT_FALSE(w->Sale().Ended());
    EXPECT_EQ(w->Sale().LampText(), Q(text::LampOn));
    Login("2222");
    ASSERT_TRUE(w->Sale().Shown());
    EXPECT_TRUE(w->Sale().isVisible());
    EXPECT_FALSE(dialogs.Any("TConfirmForm"));
    EXPECT_EQ(w->Sale().HeaderText().toStdString(), "  Оператор: Петър Петров");
    Scan("3800001000029");
    Key(Qt::Key_Return);
    EXPECT_EQ(till.Scalar("select count(*) from REPORTS where REPORT_ID > " + period +
                          " and FINISHED = 'NOT' and OPERATOR_ID = 2 and REPORT = 4.50"),
              "1");
}

// From the main menu: a closure the database refuses leaves the window up and the period as it
// was; "Отказ" then changes nothing, and the menu comes back.
TEST_F(WindowTest, RefusedOrCancelledDayClosureLeavesThePeriodOpen) {
    StartSelling();
    Scan("3800001000012");
    Key(Qt::Key_Return);
    {
        auto db = till.Connect();
        auto tx = db.Begin();
        tx.Execute("CREATE EXCEPTION TEST_REFUSED 'refused by the test'");
        tx.Commit();
        tx = db.Begin();
        tx.Execute("CREATE TRIGGER TEST_NO_ARCHIVE FOR AVAILABILITY_REPORT BEFORE INSERT AS "
                   "BEGIN EXCEPTION TEST_REFUSED; END");
        tx.Commit();
    }
    dialogs.Then(MenuItemChosen(MenuItem::FiscalClosure));
    dialogs.Then(ChooseReport({Qt::Key_2}, 1));
    dialogs.Then([this](QDialog& window) {
        Press("ReportOK")(window);
        ASSERT_EQ(dialogs.Of("error box").size(), 1u);
        EXPECT_NE(dialogs.Of("error box")[0].text.indexOf("refused by the test"), -1);
        EXPECT_TRUE(window.isVisible());
        Press("Cancel")(window);
    });
    Key(Qt::Key_Menu);
    EXPECT_EQ(dialogs.Of("TMenuForm").size(), 2u);
    EXPECT_EQ(till.Scalar("select count(*) || '/' || max(FINISHED) from REPORTS"), "1/NOT");
    EXPECT_EQ(Count("AVAILABILITY_TEMP"), "1");
    EXPECT_EQ(Count("AVAILABILITY_REPORT"), "0");
    EXPECT_TRUE(w->Sale().isVisible());
    EXPECT_FALSE(w->Identification().isVisible());
}

TEST_F(WindowTest, OperatorsReportNeedsThePrinterInTheSettings) {
    till.UsePrinter();
    till.SetTuningLine(shopdata::tuning::FiscalPrinter, "Off");
    Start(till.NewPrinter());
    Login("1111");
    const std::size_t before = till.Emulator().JournalText().size();
    dialogs.Then(ChooseReport({}, 0));
    w->Sale().MenuButton(text::MenuReports)->click();
    ASSERT_EQ(dialogs.Of("TLastBonError").size(), 1u);
    EXPECT_EQ(dialogs.Of("TLastBonError")[0].caption, Q(text::FirstMessageCaption));
    EXPECT_EQ(dialogs.Of("TLastBonError")[0].text, Q(text::OperatorsReportNoPrinter));
    EXPECT_EQ(tilltest::PaperSince(till, before), "");
}

// Refused while the printer is switched off, printed once it is on; four-digit years go to the
// printer as two, as the fields then show.
TEST_F(WindowTest, PeriodReportSendsTwoDigitYears) {
    till.UsePrinter();
    Start(till.NewPrinter());
    Login("1111");
    const std::size_t before = till.Emulator().JournalText().size();
    static const char* from[] = {"01", "01", "2026"};
    static const char* to[] = {"31", "12", "26"};
    w->Sale().PrinterSwitch()->click();
    dialogs.Then(ChooseReport({Qt::Key_8}, 2));
    dialogs.Then(PeriodDates(from, to));
    dialogs.Then(Nothing); // the refusal
    Key(Qt::Key_F8);
    ASSERT_EQ(dialogs.Of("TLastBonError").size(), 1u);
    EXPECT_EQ(dialogs.Of("TLastBonError")[0].text, Q(text::PeriodReportNoPrinter));
    EXPECT_EQ(tilltest::PaperSince(till, before), "");

    w->Sale().PrinterSwitch()->click();
    ASSERT_TRUE(w->Sale().PrinterSwitch()->isChecked());
    dialogs.Then(ChooseReport({Qt::Key_8}, 2));
    dialogs.Then(PeriodDates(from, to));
    Key(Qt::Key_F8);
    ASSERT_TRUE(dialogs.answers.empty());
    EXPECT_EQ(Find<TMonthFiscalClosure>().Field("FromYear")->text(), "26");
    EXPECT_EQ(Find<TMonthFiscalClosure>().Field("ToYear")->text(), "26");
    const std::string paper = tilltest::PaperSince(till, before);
    EXPECT_NE(paper.find("ПОДРОБЕН ОТЧЕТ НА ФИСКАЛНАТА ПАМЕТ"), std::string::npos) << paper;
    EXPECT_NE(paper.find("010126,311226"), std::string::npos) << paper;
    EXPECT_EQ(dialogs.Of("TLastBonError").size(), 1u);
    EXPECT_FALSE(dialogs.Any("message box"))
        << dialogs.Of("message box").front().text.toStdString();
}

// The manager reaches the float through the settings item of the main menu and the settings
// menu's last row; a text that is no amount is refused and the window stays with the stored
// float unchanged.
TEST_F(WindowTest, TillFloatRefusesTextAndStoresAnAmount) {
    StartSelling();
    dialogs.Then(MenuItemChosen(MenuItem::Settings));
    dialogs.Then([](QDialog& window) {
        // The settings menu: numeric-pad 8 from the first row wraps to the till float.
        auto* list = window.findChild<QListWidget*>("Menu");
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list, Qt::Key_8, Qt::KeypadModifier);
        ASSERT_EQ(list->currentRow(), 7);
        QTest::keyClick(list, Qt::Key_Return);
    });
    dialogs.Then([this](QDialog& window) {
        EXPECT_EQ(Caption(window), text::FloatCaption);
        auto* amount = window.findChild<QLineEdit*>("Amount");
        auto* ok = window.findChild<QPushButton*>("OK");
        EXPECT_EQ(amount->text(), "50.00");
        EXPECT_EQ(amount->selectedText(), "50.00");
        amount->clear();
        EXPECT_FALSE(ok->isEnabled());

        TypeAndEnter("Amount", "abc")(window);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(till.Scalar("select PRIMARY_SUM from TILLS"), "50.00");
        TypeAndEnter("Amount", "100")(window);
    });
    dialogs.Then(Nothing); // the refusal
    // Then the settings menu comes back (left with Esc), and the main menu after it.
    Key(Qt::Key_Menu);
    ASSERT_EQ(dialogs.Of("TLastBonError").size(), 1u);
    EXPECT_EQ(dialogs.Of("TLastBonError")[0].caption, Q(text::FloatCaption));
    EXPECT_EQ(dialogs.Of("TLastBonError")[0].text, Q(text::BadFloat));
    EXPECT_EQ(till.Scalar("select PRIMARY_SUM from TILLS"), "100.00");
    EXPECT_EQ(dialogs.Of("TTuning").size(), 2u);
    EXPECT_EQ(dialogs.Of("TMenuForm").size(), 2u);
}
