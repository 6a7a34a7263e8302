// The printer settings windows of the till on the emulator behind the printer server: tax rates,
// header and footer, tax number, date and time. The computer's clock is a test clock: no test
// here changes the machine's.

#include "HeaderFooterFile.h"
#include "PrinterSettingsTexts.h"
#include "SystemClock.h"
#include "TDateTimeForm.h"
#include "THeaderFooter.h"
#include "TLastBonError.h"
#include "TRates.h"
#include "TTaxNumForm.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace cashdesk;
using namespace windowtest;
namespace st = cashdesk::settingstext;

namespace {

const auto Nothing = [](QDialog&) {};

class PrinterSettingsWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        till.UsePrinter();
        const StartupConfig config = ReadStartupConfig();
        session.emplace(TillSettings::Load(), config.sale.Attach(), till.NewPrinter());
    }
    PrinterClient& Printer() { return session->Printer(); }

    // A one-line fiscal receipt, paid in cash; open: left open after the line.
    void Sale(bool open = false) {
        Printer().SetLine(session->Till());
        ASSERT_TRUE(Printer().OpenFiscalCheck(1));
        ASSERT_TRUE(Printer().SellQ("Хляб", 'B', 1.45, 1, 0));
        if (open) return;
        ASSERT_TRUE(Printer().Total(1.45));
        ASSERT_TRUE(Printer().CloseFiscalCheck());
    }
    std::array<int, 4> PrinterRates() {
        std::array<int, 4> rates{};
        EXPECT_TRUE(Printer().GetTaxes(rates));
        return rates;
    }
    std::string Rates() {
        return till.Scalar("SELECT LIST(RATE_CHAR || '=' || CAST(RATE_SIZE AS INTEGER) || ':' || "
                           "RATE_STATUS, ' ') FROM (SELECT * FROM RATES ORDER BY ID)");
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.Of("TLastBonError"))
            texts.push_back(shown.caption.toStdString() + " | " + shown.text.toStdString());
        return texts;
    }
    std::string Paper(std::size_t from) { return tilltest::PaperSince(till, from); }

    TLastBonError message;
};

// Types the rates (nullptr: the box unticked) and presses OK, then closes the window.
ScriptedDialogs::Answer TypeRates(std::array<const char*, 4> rates) {
    return [rates](QDialog& window) {
        auto& w = dynamic_cast<TRates&>(window);
        for (int g = 0; g < 4; ++g) {
            if (w.Box(g)->isChecked() != (rates[g] != nullptr)) w.Box(g)->click();
            ASSERT_EQ(w.Rate(g)->isEnabled(), rates[g] != nullptr);
            if (rates[g]) w.Rate(g)->setText(QString::fromUtf8(rates[g]));
        }
        QTest::keyClick(w.Rate(1), Qt::Key_Return);
        w.reject();
    };
}

} // namespace

// The rates change in the printer and in RATES together: a rate the printer cannot keep is
// refused at the window, rates after a sale are refused by the printer and RATES keeps the
// printer's, and after the daily report they are printed and stored.
TEST_F(PrinterSettingsWindowTest, RatesChangeOnlyTogetherWithThePrinter) {
    const std::array<int, 4> initial = PrinterRates();
    const std::string stored = Rates();
    ASSERT_EQ(stored, "А=0:1 Б=20:1 В=20:0 Г=9:1");

    // The window opens on the groups of RATES and the rates of the printer.
    dialogs.Then([&](QDialog& window) {
        auto& w = dynamic_cast<TRates&>(window);
        EXPECT_EQ(w.windowTitle().toStdString(), st::RatesCaption);
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        const bool inUse[] = {true, true, false, true};
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ(w.Box(g)->isChecked(), inUse[g]) << g;
            EXPECT_EQ(w.Rate(g)->isEnabled(), inUse[g]) << g;
            EXPECT_EQ(w.Rate(g)->text().toInt(), initial[static_cast<std::size_t>(g)]) << g;
        }
        w.reject();
    });
    TRates(*session, message).Ask();

    const struct {
        const char* what;
        std::array<const char*, 4> typed;
        bool saleFirst;
        bool dailyReportFirst;
        bool saved;
        const char* message; // the start of the message shown
        const char* ratesAfter;
    } cases[] = {
        {"a fraction", {"0", "7.5", nullptr, "9"}, false, false, false, st::RatesBadRate, ""},
        {"three digits", {"100", "20", nullptr, "9"}, false, false, false, st::RatesBadRate, ""},
        {"after a sale", {"0", "18", nullptr, "9"}, true, false, false, st::RatesRefused, ""},
        {"after the daily report",
         {"5", "18", nullptr, ""},
         false,
         true,
         true,
         st::RatesSaved,
         "А=5:1 Б=18:1 В=0:0 Г=0:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.saleFirst) Sale();
        if (c.dailyReportFirst) {
            int closure = 0;
            ASSERT_TRUE(Printer().DailyReport(0, closure));
        }
        const std::string ratesBefore = Rates();
        const std::array<int, 4> printerBefore = PrinterRates();
        const std::size_t paper = till.Emulator().JournalText().size();
        dialogs.shown.clear();
        dialogs.Then(TypeRates(c.typed));
        dialogs.Then(Nothing); // the message
        EXPECT_EQ(TRates(*session, message).Ask(), c.saved);
        const auto messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind(std::string(st::RatesCaption) + " | " + c.message, 0), 0u)
            << messages[0];
        if (!c.saved) {
            EXPECT_EQ(Rates(), ratesBefore);
            EXPECT_EQ(PrinterRates(), printerBefore);
            EXPECT_EQ(Paper(paper).find("НОВИ ДАНЪЧНИ СТАВКИ"), std::string::npos);
            continue;
        }
        EXPECT_EQ(Rates(), c.ratesAfter);
        EXPECT_EQ(PrinterRates(), (std::array<int, 4>{5, 18, 0, 0}));
        const std::string printed = Paper(paper);
        EXPECT_NE(printed.find("НОВИ ДАНЪЧНИ СТАВКИ"), std::string::npos) << printed;
        EXPECT_NE(printed.find("18.00%"), std::string::npos) << printed;
    }
}

// The header the printer took is on the next receipt; "HEAD_FOOT.fp" keeps eight lines in their
// places, and lines the printer refused keep their old texts and are named.
TEST_F(PrinterSettingsWindowTest, HeaderAndFooterReachThePaperAndTheFile) {
    const auto typeLines = [](std::array<const char*, 8> lines, bool stays) {
        return [lines, stays](QDialog& window) {
            auto& w = dynamic_cast<THeaderFooter&>(window);
            EXPECT_EQ(w.windowTitle().toStdString(), st::HeaderFooterCaption);
            for (int i = 0; i < 8; ++i) {
                EXPECT_EQ(w.Line(i)->maxLength(), 40);
                w.Line(i)->setText(QString::fromUtf8(lines[static_cast<std::size_t>(i)]));
            }
            QTest::keyClick(w.Line(2), Qt::Key_Return);
            EXPECT_EQ(w.isVisible(), stays);
        };
    };
    const shoplogic::HeaderFooterFile file;
    dialogs.Then(typeLines({"МАГАЗИН ПЪРВИ", "", "", "", "", "", "", ""}, false));
    EXPECT_TRUE(THeaderFooter(*session, message).Ask());
    dialogs.Then(
        typeLines({"МАГАЗИН ВТОРИ", "ул. Цар Симеон 5", "", "", "", "", "ДОВИЖДАНЕ", ""}, false));
    EXPECT_TRUE(THeaderFooter(*session, message).Ask());
    const shoplogic::HeaderFooterFile::Lines second = {
        "МАГАЗИН ВТОРИ", "ул. Цар Симеон 5", "", "", "", "", "ДОВИЖДАНЕ", ""};
    EXPECT_EQ(file.Load(), second);
    EXPECT_EQ(shopdata::ConfigFile::Load(file.Path()).LineCount(), 8u);

    // The window shows the file's lines next time.
    dialogs.Then([&](QDialog& window) {
        auto& w = dynamic_cast<THeaderFooter&>(window);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(w.Line(i)->text().toStdString(), second[static_cast<std::size_t>(i)]);
    });
    EXPECT_FALSE(THeaderFooter(*session, message).Ask());

    std::size_t paper = till.Emulator().JournalText().size();
    Sale();
    std::string printed = Paper(paper);
    EXPECT_NE(printed.find("МАГАЗИН ВТОРИ"), std::string::npos) << printed;
    EXPECT_NE(printed.find("ул. Цар Симеон 5"), std::string::npos) << printed;
    EXPECT_NE(printed.find("ДОВИЖДАНЕ"), std::string::npos) << printed;

    // With a receipt open the printer takes no line: each is named, the file keeps them all,
    // and the window stays open.
    Sale(true);
    dialogs.shown.clear();
    dialogs.Then([&](QDialog& window) {
        typeLines({"ТРЕТИ", "", "", "", "", "", "", "КРАЙ"}, true)(window);
        window.reject();
    });
    dialogs.Then(Nothing);
    EXPECT_FALSE(THeaderFooter(*session, message).Ask());
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(st::HeaderFooterRefused), std::string::npos);
    EXPECT_NE(messages[0].find("Header РЕД - 6"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("Footer РЕД - 2"), std::string::npos) << messages[0];
    EXPECT_EQ(file.Load(), second);
}

// The tax number reads back as typed; the field stops at the printer's 14 characters, and a
// number the printer does not take gives ДН with the window open.
TEST_F(PrinterSettingsWindowTest, TheTaxNumberReadsBackOrTheWindowSaysItWasNotWritten) {
    std::string before;
    ASSERT_TRUE(Printer().GetTaxNumber(before));
    dialogs.Then([&](QDialog& window) {
        auto& w = dynamic_cast<TTaxNumForm&>(window);
        EXPECT_EQ(w.windowTitle().toStdString(), st::TaxNumberCaption);
        EXPECT_EQ(w.Number()->text().toStdString(), before);
        EXPECT_EQ(w.Number()->selectedText(), w.Number()->text());
        w.Number()->clear();
        QTest::keyClicks(w.Number(), "BG1234567890123456");
        EXPECT_EQ(w.Number()->text(), "BG123456789012");
        QTest::keyClick(w.Number(), Qt::Key_Return);
    });
    EXPECT_TRUE(TTaxNumForm(*session, message).Ask());
    std::string number;
    ASSERT_TRUE(Printer().GetTaxNumber(number));
    EXPECT_EQ(number, "BG123456789012");

    // A comma is no part of a tax number for the printer.
    dialogs.shown.clear();
    dialogs.Then([&](QDialog& window) {
        auto& w = dynamic_cast<TTaxNumForm&>(window);
        w.Number()->setText("12,34");
        QTest::keyClick(w.Number(), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
    });
    dialogs.Then(Nothing);
    EXPECT_FALSE(TTaxNumForm(*session, message).Ask());
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(st::TaxNumberFailedCaption) + " | " +
                                                   st::TaxNumberFailed});
    ASSERT_TRUE(Printer().GetTaxNumber(number));
    EXPECT_EQ(number, "BG123456789012");
}

namespace {

// A clock of the test's own: it stands still and records what it is set to.
class TestClock : public shoplogic::SystemClock {
  public:
    QDateTime Now() const override { return now; }
    bool Set(const QDateTime& when, std::string& reason) override {
        sets.push_back(when.toString("dd.MM.yyyy hh:mm:ss").toStdString());
        if (!allow) {
            reason = "not allowed";
            return false;
        }
        now = when;
        return true;
    }
    QDateTime now{QDate(2026, 12, 13), QTime(10, 0, 0)};
    bool allow = true;
    std::vector<std::string> sets;
};

// Retypes a computer field and leaves it, as the cashier does with Tab.
void Retype(QLineEdit* field, const char* text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

} // namespace

// The computer's clock is set only when a finished field leaves six fields that form a real
// date and time; the printer takes the fields' date and time with OK, or ФП2 says it did not.
TEST_F(PrinterSettingsWindowTest, TheClocksAreSetOnlyFromARealDateAndTime) {
    TestClock clock;
    dialogs.Then([&](QDialog& window) {
        auto& w = dynamic_cast<TDateTimeForm&>(window);
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        const char* shown[] = {"13", "12", "2026", "10", "00", "00"};
        for (int f = 0; f < 6; ++f) {
            EXPECT_EQ(w.Computer(TDateTimeForm::Field(f))->text(), shown[f]);
            EXPECT_FALSE(w.Printer(TDateTimeForm::Field(f))->text().isEmpty());
        }
        const struct {
            TDateTimeForm::Field field;
            const char* typed;
            const char* set; // "" = the clock is not set
        } steps[] = {
            {TDateTimeForm::Year, "", ""},  // emptied
            {TDateTimeForm::Year, "2", ""}, // half typed: never year 2
            {TDateTimeForm::Year, "0", ""}, // nor year 0
            {TDateTimeForm::Year, "2027", "13.12.2027 10:00:00"},
            {TDateTimeForm::Day, "31", "31.12.2027 10:00:00"},
            {TDateTimeForm::Month, "2", ""}, // 31.02 is no date
            {TDateTimeForm::Day, "28", "28.02.2027 10:00:00"},
            {TDateTimeForm::Hour, "1x", ""},
            {TDateTimeForm::Hour, "25", ""},
            {TDateTimeForm::Minute, "30", "28.02.2027 10:30:00"},
        };
        std::vector<std::string> expected;
        for (const auto& step : steps) {
            Retype(w.Computer(step.field), step.typed);
            if (*step.set) expected.push_back(step.set);
            EXPECT_EQ(clock.sets, expected) << step.typed;
        }
        window.reject();
    });
    EXPECT_FALSE(TDateTimeForm(*session, message, clock).Ask());
    EXPECT_TRUE(Messages().empty());

    // A clock the program may not set says so once and keeps the typed fields; OK then gives
    // the printer the typed date and time.
    clock.allow = false;
    dialogs.shown.clear();
    dialogs.Then([&](QDialog& window) {
        auto& w = dynamic_cast<TDateTimeForm&>(window);
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        Retype(w.Computer(TDateTimeForm::Year), "2029");
        Retype(w.Computer(TDateTimeForm::Hour), "11");
        w.RefreshTime();
        EXPECT_EQ(w.Computer(TDateTimeForm::Year)->text(), "2029");
        EXPECT_EQ(w.Computer(TDateTimeForm::Hour)->text(), "11");
        w.OkButton()->click();
    });
    dialogs.Then(Nothing); // the clock could not be set
    EXPECT_TRUE(TDateTimeForm(*session, message, clock).Ask());
    EXPECT_EQ(clock.sets.back(), "28.02.2029 10:30:00");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("not allowed"), std::string::npos);
    QDateTime printer;
    ASSERT_TRUE(Printer().GetDateTime(printer));
    EXPECT_EQ(printer.date(), QDate(2029, 2, 28));
    EXPECT_EQ(printer.time().hour(), 11);
    EXPECT_EQ(printer.time().minute(), 30);

    // With a receipt open the printer refuses: ФП2, and the window stays.
    Sale(true);
    dialogs.shown.clear();
    dialogs.Then([&](QDialog& window) {
        auto& w = dynamic_cast<TDateTimeForm&>(window);
        QTest::keyClick(w.Computer(TDateTimeForm::Second), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
    });
    dialogs.Then(Nothing);
    EXPECT_FALSE(TDateTimeForm(*session, message, clock).Ask());
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(st::DateTimeFailedCaption) + " | " +
                                                   st::DateTimeFailed});
}
