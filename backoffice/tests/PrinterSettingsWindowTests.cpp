// The fiscal printer settings menu and its five windows, driven by keys on the offscreen
// platform, on the emulator behind the printer server. The computer's clock is a test clock: no
// test here changes the machine's.

#include "FiscalPrinter.h"
#include "FiscalSettingsTexts.h"
#include "ShopLink.h"
#include "SystemClock.h"
#include "TDateClock.h"
#include "TFiscPrnTuning.h"
#include "THeaderFooter.h"
#include "TInfo.h"
#include "TInvoices.h"
#include "TPCP.h"
#include "TTaxNumber.h"
#include "TestOffice.h"

#include "ConfigFiles.h"
#include "HeaderFooterFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace backoffice;
using shopuitest::ScriptedDialogs;
namespace tuning = shopdata::tuning;

namespace {

const auto Nothing = [](QDialog&) {};

class PrinterSettingsWindowTest : public ::testing::Test {
  protected:
    PrinterSettingsWindowTest() { shopui::Dialogs::Install(&dialogs); }
    ~PrinterSettingsWindowTest() override { shopui::Dialogs::Install(nullptr); }
    void SetUp() override {
        office.UsePrinter();
        ASSERT_TRUE(shop.Open(office.ShopDatabaseName(), shoptest::TestCredentials()))
            << shop.LastError();
        shop.SetLocal(true);
        printer.emplace(office.NewPrinter());
        printer->ReadTuning();
        menu.emplace(shop, *printer, info);
    }
    // The windows shown: their class, and for the information window its heading.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& s : dialogs.shown)
            out.push_back(s.window == "TInfo" ? s.text.section('\n', 0, 0).toStdString()
                                              : s.window.toStdString());
        return out;
    }
    std::string Rates() {
        return office.ShopScalar(
            "SELECT LIST(RATE_CHAR || '=' || CAST(RATE_SIZE AS INTEGER) || ':' || RATE_STATUS, "
            "' ') FROM (SELECT * FROM RATES ORDER BY ID)");
    }
    // Moves the menu to `row` with keypad 2 and presses Enter.
    static ScriptedDialogs::Answer Choose(int row) {
        return [row](QDialog& window) {
            auto* list = window.findChild<QListWidget*>("Menu");
            ASSERT_NE(list, nullptr);
            for (int guard = 0; list->currentRow() != row && guard < 5; ++guard)
                QTest::keyClick(list, Qt::Key_2, Qt::KeypadModifier);
            QTest::keyClick(list, Qt::Key_Return);
        };
    }

    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    ShopLink shop;
    std::optional<FiscalPrinter> printer;
    TInfo info;
    std::optional<TFiscPrnTuning> menu;
};

TEST_F(PrinterSettingsWindowTest, MenuKeysWrapAndEnterOpensTheRowsWindow) {
    dialogs.Then([](QDialog& window) {
        EXPECT_EQ(window.windowTitle().toStdString(), fptext::MenuCaption);
        auto* list = window.findChild<QListWidget*>("Menu");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(list->item(i)->text().toStdString(), fptext::MenuRows[i]);
        EXPECT_EQ(list->currentRow(), 0);
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int row;
        } keys[] = {
            {Qt::Key_8, Qt::KeypadModifier, 4}, // up from the first row wraps to the last
            {Qt::Key_2, Qt::KeypadModifier, 0}, // down from the last wraps to the first
            {Qt::Key_2, Qt::KeypadModifier, 1},
            {Qt::Key_2, Qt::NoModifier, 1}, // the keyboard's digit moves nothing
            {Qt::Key_8, Qt::KeypadModifier, 0},
        };
        for (const auto& k : keys) {
            QTest::keyClick(list, k.key, k.modifiers);
            EXPECT_EQ(list->currentRow(), k.row);
        }
        QTest::keyClick(list, Qt::Key_Return);
    });
    // The port window shows the port and speed in use; the printer test, the drawer test.
    dialogs.Then([this](QDialog& window) {
        EXPECT_FALSE(menu->isVisible()) << "the menu steps aside for its window";
        auto& w = dynamic_cast<TPCP&>(window);
        EXPECT_EQ(w.windowTitle().toStdString(), fptext::PcpCaption);
        EXPECT_EQ(w.Port()->count(), 8);
        EXPECT_EQ(w.Port()->currentText(), "COM4");
        EXPECT_EQ(w.Speed()->currentText(), "115200");
        EXPECT_EQ(w.DisplayText()->text().toStdString(), fptext::DisplayPreset);
        EXPECT_EQ(w.Pulse()->currentText(), "5");
        w.PrinterTest()->click();
        w.Pulse()->setCurrentText("10");
        w.DrawerTest()->click();
        w.CloseButton()->click();
    });
    dialogs.Then(Nothing); // 011
    dialogs.Then(Nothing); // ФП4
    // Back on the port's row; Esc closes the menu.
    dialogs.Then([](QDialog& window) {
        auto* list = window.findChild<QListWidget*>("Menu");
        EXPECT_EQ(list->currentRow(), 0);
        QTest::keyClick(list, Qt::Key_Escape);
    });
    menu->Ask();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"TFiscPrnTuning", "TPCP", fptext::Heading011,
                                                 fptext::HeadingFp4, "TFiscPrnTuning"}));
    EXPECT_EQ(menu->result(), QDialog::Rejected);
    EXPECT_EQ(office.ConfigLine(tuning::FileName, tuning::Drawer), "10");
    EXPECT_EQ(office.ConfigLine(tuning::FileName, tuning::FiscalPrinter), "On");
}

// The rates window opens on RATES and the printer's rates; a rate the printer cannot keep is
// refused with the group named, good rates are saved in both; a printer that does not give its
// rates keeps the window shut.
TEST_F(PrinterSettingsWindowTest, RatesWindowSavesOnlyWhatThePrinterTook) {
    dialogs.Then(Choose(1));
    dialogs.Then([](QDialog& window) {
        auto& w = dynamic_cast<TInvoices&>(window);
        const bool inUse[] = {true, true, false, true};
        const char* names[] = {"ДДС А", "ДДС Б", "ДДС В", "ДДС Г"};
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ(w.Box(g)->isChecked(), inUse[g]) << g;
            EXPECT_EQ(w.Rate(g)->isEnabled(), inUse[g]) << g;
            EXPECT_EQ(w.Name(g)->text().toStdString(), names[g]) << g;
            EXPECT_FALSE(w.Rate(g)->text().isEmpty()) << g;
        }
        w.Rate(1)->setText("7.");
        QTest::keyClick(w.Rate(1), Qt::Key_Return);
        w.Rate(1)->setText("18");
        w.Rate(3)->setText("");
        QTest::keyClick(w.Box(0), Qt::Key_Return); // Enter on a box saves too
        w.CloseButton()->click();
    });
    dialogs.Then(Nothing); // the bad rate
    dialogs.Then(Nothing); // 025
    dialogs.Then([&](QDialog& window) {
        // Back in the menu: the printer goes off, and the rates are chosen again.
        ASSERT_TRUE(office.Emulator().Control("off"));
        Choose(1)(window);
    });
    dialogs.Then(Nothing); // 014
    dialogs.Then([](QDialog& window) { window.reject(); });
    const std::string before = Rates();
    menu->Ask();
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[1], "TInvoices");
    EXPECT_EQ(shown[2], fptext::BadRateHeading);
    EXPECT_NE(dialogs.shown[2].text.toStdString().find(std::string(fptext::BadRate) + "Б"),
              std::string::npos);
    EXPECT_EQ(shown[3], fptext::Heading025);
    EXPECT_EQ(shown[4], "TFiscPrnTuning");
    EXPECT_EQ(shown[5], fptext::Heading014); // and no rates window
    EXPECT_EQ(shown[6], "TFiscPrnTuning");
    EXPECT_NE(Rates(), before);
    EXPECT_EQ(Rates(), "А=0:0 Б=18:1 В=0:0 Г=0:0"); // a rate of 0 is a group out of use
}

// The header window closes when the printer took the lines; with a receipt open it refuses them,
// the message names them and "HEAD_FOOT.fp" keeps the eight old lines.
TEST_F(PrinterSettingsWindowTest, HeaderWindowKeepsRefusedLinesInTheFile) {
    const shoplogic::HeaderFooterFile file;
    const auto type = [](std::array<const char*, 8> lines) {
        return [lines](QDialog& window) {
            auto& w = dynamic_cast<THeaderFooter&>(window);
            for (int i = 0; i < 8; ++i) {
                EXPECT_EQ(w.Line(i)->maxLength(), 40);
                w.Line(i)->setText(QString::fromUtf8(lines[static_cast<std::size_t>(i)]));
            }
            QTest::keyClick(w.Line(2), Qt::Key_Return);
        };
    };
    dialogs.Then(type({"МАГАЗИН ВИТОША", "", "", "", "", "", "ДОВИЖДАНЕ", ""}));
    EXPECT_TRUE(menu->HeaderFooter().Ask());
    const shoplogic::HeaderFooterFile::Lines saved = {"МАГАЗИН ВИТОША", "", "", "", "", "",
                                                      "ДОВИЖДАНЕ",      ""};
    EXPECT_EQ(file.Load(), saved);

    auto& client = printer->Client();
    ASSERT_TRUE(client.OpenFiscalCheck(1));
    ASSERT_TRUE(client.SellQ("Хляб", 'B', 1.45, 1, 0));
    dialogs.shown.clear();
    dialogs.Then([&](QDialog& window) {
        auto& w = dynamic_cast<THeaderFooter&>(window);
        EXPECT_EQ(w.Line(0)->text(), "МАГАЗИН ВИТОША"); // the file's lines
        type({"ДРУГ", "", "", "", "", "", "", "КРАЙ"})(window);
        EXPECT_EQ(w.result(), QDialog::Rejected); // still open
        window.reject();
    });
    dialogs.Then(Nothing);
    EXPECT_FALSE(menu->HeaderFooter().Ask());
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_NE(dialogs.shown[1].text.indexOf("HEADER Ред 1"), -1);
    EXPECT_EQ(file.Load(), saved);
    EXPECT_EQ(shopdata::ConfigFile::Load(file.Path()).LineCount(), 8u);
}

// The tax number comes from the printer and goes back to it; a number it does not take keeps
// the window open with 008.
TEST_F(PrinterSettingsWindowTest, TaxNumberWindowReadsAndWritesThePrinter) {
    ASSERT_TRUE(printer->Client().SetTaxNumber("BG111"));
    dialogs.Then(Choose(3));
    dialogs.Then([](QDialog& window) {
        auto& w = dynamic_cast<TTaxNumber&>(window);
        EXPECT_EQ(w.Number()->text(), "BG111");
        EXPECT_EQ(w.Number()->maxLength(), fptext::TaxNumberLength);
        w.Number()->setText("12,34");
        QTest::keyClick(w.Number(), Qt::Key_Return);
        EXPECT_EQ(w.result(), QDialog::Rejected);
        w.Number()->setText("BG222");
        QTest::keyClick(w.Number(), Qt::Key_Return);
    });
    dialogs.Then(Nothing); // 008
    menu->Ask();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"TFiscPrnTuning", "TTaxNumber", fptext::Heading008,
                                                 "TFiscPrnTuning"}));
    std::string number;
    ASSERT_TRUE(printer->Client().GetTaxNumber(number));
    EXPECT_EQ(number, "BG222");
}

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

void Retype(QLineEdit* field, const char* text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// The computer's fields set the test clock when they form a real date; without the privilege
// nothing changes and the typed date still goes to the printer.
TEST_F(PrinterSettingsWindowTest, DateWindowSetsTheClocks) {
    TestClock clock;
    menu->UseClock(clock);
    const struct {
        bool allow;
        const char* year;
        std::vector<std::string> sets;
        std::vector<std::string> messages;
    } cases[] = {
        {true, "2027", {"13.12.2027 10:00:00"}, {}},
        {false, "2028", {"13.12.2028 10:00:00"}, {fptext::DateTimeHeading}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        clock.allow = c.allow;
        clock.sets.clear();
        dialogs.shown.clear();
        dialogs.Then([&](QDialog& window) {
            auto& w = dynamic_cast<TDateClock&>(window);
            window.activateWindow();
            QApplication::setActiveWindow(&window);
            EXPECT_EQ(w.Computer(TDateClock::Day)->text(), "13");
            EXPECT_FALSE(w.Printer(TDateClock::Year)->text().isEmpty());
            Retype(w.Computer(TDateClock::Year), c.year);
            w.SaveButton()->click();
        });
        if (!c.allow) dialogs.Then(Nothing);
        EXPECT_TRUE(menu->DateClock().Ask());
        EXPECT_EQ(clock.sets, c.sets);
        std::vector<std::string> messages;
        for (const auto& s : dialogs.shown)
            if (s.window != "TDateClock")
                messages.push_back(s.text.section('\n', 0, 0).toStdString());
        EXPECT_EQ(messages, c.messages);
        QDateTime when;
        ASSERT_TRUE(printer->Client().GetDateTime(when));
        EXPECT_EQ(when.date().year(), std::stoi(c.year));
    }
}

} // namespace
