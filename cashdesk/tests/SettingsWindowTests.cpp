// The settings menu at the window: the numeric pad, the rows' windows opened with the menu out
// of sight, the rights and printer messages, and on the emulator the display and drawer tests
// and a printer that does not answer.

#include "SettingsTexts.h"
#include "TLastBonError.h"
#include "TTuning.h"
#include "TuningTexts.h"
#include "WindowFixture.h"

#include "ConfigFiles.h"

#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace cashdesk;
using namespace windowtest;

namespace {

// Builds one SaleSession per test and replaces each row's window with a recorder, so no real row
// window ever opens.
class SettingsWindowTest : public WindowTest {
  protected:
    // The menu for an operator with this access level and PTR12; each row's window records
    // its row and whether the menu was out of sight meanwhile.
    void Open(const std::string& access, const std::string& ptr12,
              std::unique_ptr<shoplogic::PrinterClient> printer = nullptr) {
        // A null `printer` builds the session without a printer client.
        session.emplace(shopdata::TillSettings::Load(), till.Connect(), std::move(printer));
        session->Operator().number = 1;
        session->Operator().access = access;
        session->Operator().rights[12] = ptr12;
        // The menu keeps the session and the message window, so the operator is set, the panel
        // started and the message window made before TTuning is constructed.
        session->Panel().StartUp(session->Till(), session->Printer());
        message = std::make_unique<TLastBonError>();
        menu = std::make_unique<TTuning>(*session, *message);
        // The outer lambda fixes `row` for each hook. The inner one records the order in which
        // rows opened and fails if the menu is still visible while a row's window runs.
        auto record = [this](int row) {
            return [this, row] {
                opened.push_back(row);
                EXPECT_FALSE(menu->isVisible()) << "the menu steps aside for row " << row;
            };
        };
        menu->operators = record(0);
        menu->rates = record(1);
        menu->headerFooter = record(2);
        menu->taxNumber = record(3);
        menu->dateTime = record(4);
        menu->tillFloat = record(7);
        // Rows 5 and 6 get no hook; the display and drawer test below leaves `opened` empty after
        // choosing both. This counter is bumped each time the menu reports the printer switched
        // off.
        menu->printerSwitchedOff = [this] { ++switchedOff; };
    }

    // The windows shown, as "TTuning" or the message's caption tag ("ПД 12", "ФП4").
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& s : dialogs.shown) {
            std::string caption = s.caption.toStdString();
            const std::string mark = "Съобщение ";
            // Only message windows whose caption contains the mark become tags. For example,
            // "ТАВРЕН [ Съобщение ПД 12 ]" is cut after "Съобщение " up to the last " ]", giving
            // "ПД 12". Any other window is listed by its class name.
            if (s.window == "TLastBonError" && caption.find(mark) != std::string::npos) {
                const auto from = caption.find(mark) + mark.size();
                out.push_back(caption.substr(from, caption.rfind(" ]") - from));
            } else {
                out.push_back(s.window.toStdString());
            }
        }
        return out;
    }

    std::unique_ptr<TLastBonError> message;
    std::unique_ptr<TTuning> menu;
    std::vector<int> opened;
    int switchedOff = 0;
};

void Press(QListWidget* list, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(list, key, modifiers);
}

// Moves the menu from its row to `row` with keypad 2 and Enter.
ScriptedDialogs::Answer Choose(int row) {
    return [row](QDialog& window) {
        auto* list = window.findChild<QListWidget*>("Menu");
        ASSERT_NE(list, nullptr);
        // Keypad 2 wraps from the last row to the first, so any row is reached within eight
        // presses, and the guard stops the loop after eight. For example, going from row 4 to row
        // 1 takes five presses: 5, 6, 7, 0, 1.
        for (int guard = 0; list->currentRow() != row && guard < 8; ++guard)
            Press(list, Qt::Key_2, Qt::KeypadModifier);
        Press(list, Qt::Key_Return);
    };
}
// A message window closed with OK.
void Close(QDialog& window) {
    // Accepting the message window acts as its OK.
    window.accept();
}

std::string Line(const tilltest::TestTill& till, std::size_t line) {
    // The file is reloaded on every call so that it shows what the menu has just written.
    return shopdata::ConfigFile::Load(till.Home() / "tuning.ini").Line(line);
}

} // namespace

TEST_F(SettingsWindowTest, NumericPadWrapsAndEnterOpensTheRowWithTheMenuAsideThenBack) {
    Open("0", "0"); // printer line "Off": the operators and the float still open
    dialogs.Then([](QDialog& window) {
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(tuningtext::MenuCaption));
        auto* list = window.findChild<QListWidget*>("Menu");
        ASSERT_NE(list, nullptr);
        // The menu has eight rows, matching `tuningtext::Rows`.
        ASSERT_EQ(list->count(), 8);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(list->item(i)->text(), QString::fromUtf8(tuningtext::Rows[i]));
        EXPECT_EQ(list->currentRow(), 0);
        Press(list, Qt::Key_8, Qt::KeypadModifier);
        EXPECT_EQ(list->currentRow(), 7) << "up from the first row wraps to the last";
        Press(list, Qt::Key_2, Qt::KeypadModifier);
        EXPECT_EQ(list->currentRow(), 0) << "down from the last row wraps to the first";
        Press(list, Qt::Key_2, Qt::KeypadModifier);
        Press(list, Qt::Key_2, Qt::KeypadModifier);
        EXPECT_EQ(list->currentRow(), 2);
        // Without KeypadModifier, a 2 is a digit key and not a move.
        Press(list, Qt::Key_2); // the digit row of the keyboard moves nothing
        EXPECT_EQ(list->currentRow(), 2);
        // From row 2, three presses go to rows 1, 0 and then 7.
        Press(list, Qt::Key_8, Qt::KeypadModifier);
        Press(list, Qt::Key_8, Qt::KeypadModifier);
        Press(list, Qt::Key_8, Qt::KeypadModifier);
        EXPECT_EQ(list->currentRow(), 7);
        Press(list, Qt::Key_Return);
    });
    // Back on the float's row; OK opens the operators' window this time.
    dialogs.Then([](QDialog& window) {
        auto* list = window.findChild<QListWidget*>("Menu");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentRow(), 7);
        list->setCurrentRow(0);
        window.findChild<QPushButton*>("OK")->click();
    });
    dialogs.Then([](QDialog& window) { // Esc closes
        QTest::keyClick(window.findChild<QListWidget*>("Menu"), Qt::Key_Escape);
    });
    // Each Then answers the next window that is shown, in order. The menu appears three times:
    // once at the start and once after each of the two rows.
    menu->Ask();
    EXPECT_EQ(opened, (std::vector<int>{7, 0}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"TTuning", "TTuning", "TTuning"}))
        << "no \"ФП0\" when the operators' or the float's window opened";
    // Esc leaves the menu rejected.
    EXPECT_EQ(menu->result(), QDialog::Rejected);
}

TEST_F(SettingsWindowTest, RefusalsAndTheTillWithoutPrinterKeepTheMenuOpen) {
    // Access "5" with PTR12 "0" and no printer refuses rows 3 and 7. Each refusal shows its
    // right's message and then "ФП0", and the menu stays where it was.
    Open("5", "0");
    dialogs.Then([](QDialog& window) {
        auto* list = window.findChild<QListWidget*>("Menu");
        ASSERT_NE(list, nullptr);
        list->setCurrentRow(3);
        Press(list, Qt::Key_Return); // ПД 12, then ФП0
        // Layout is activated so that `visualItemRect` gives row 7's real position before the
        // click.
        window.layout()->activate();
        list->setCurrentRow(7);
        list->scrollToItem(list->item(7));
        // A double click is a click and then the second press.
        const QPoint row7 = list->visualItemRect(list->item(7)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row7);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row7); // ПД 15, then ФП0
        Press(list, Qt::Key_Escape);
    });
    menu->Ask();
    EXPECT_TRUE(opened.empty());
    // "TTuning" appears only once: the refusals' messages do not hide the menu, unlike the row
    // windows and device tests, after which the menu is shown again.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"TTuning", "ПД 12", "ФП0", "ПД 15", "ФП0"}));
    const auto messages = dialogs.Of("TLastBonError");
    // The fourth message is the second "ФП0", whose text was already checked in `messages[1]`.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].text, QString::fromUtf8(tuningtext::SettingsNotAllowed));
    EXPECT_EQ(messages[1].text, QString::fromUtf8(tuningtext::TillWithoutPrinter));
    EXPECT_EQ(messages[2].text, QString::fromUtf8(tuningtext::SettingsNeedAdministrator));
}

TEST_F(SettingsWindowTest, PrinterRowsOpenTheirWindowsAfterTheCheckOnTheEmulator) {
    // The printer is set up before Open, because Open reads the till settings when it builds the
    // session.
    till.UsePrinter();
    Open("5", "1", till.NewPrinter());
    // The menu comes back on the row last opened, so each Choose moves only one row down from
    // there.
    for (int row : {1, 2, 3, 4})
        dialogs.Then(Choose(row));
    menu->Ask();
    EXPECT_EQ(opened, (std::vector<int>{1, 2, 3, 4}));
    // Every check passed, so nothing switched the printer off.
    EXPECT_EQ(switchedOff, 0);
    EXPECT_TRUE(session->Panel().switchOn);
}

TEST_F(SettingsWindowTest, DisplayAndDrawerTestsOnTheEmulatorWriteTheirLines) {
    till.UsePrinter();
    Open("0", "0", till.NewPrinter());
    dialogs.Then(Choose(5));
    // Row 5 runs the display test itself: it shows "ФП4", writes "On" to the display line, and
    // then the menu returns.
    dialogs.Then(Close); // ФП4
    dialogs.Then([this](QDialog& window) {
        EXPECT_EQ(fpemu_test::FileText(till.Emulator().Display()), "Cash Server TAVREN\n\n");
        EXPECT_EQ(Line(till, shopdata::tuning::SlaveDisplay), "On");
        // After the display is unplugged, choosing row 5 again must write "Off" and clear the
        // session's flag.
        ASSERT_TRUE(till.Emulator().Control("display unplug"));
        Choose(5)(window);
    });
    dialogs.Then(Close); // ФП3
    dialogs.Then([this](QDialog& window) {
        EXPECT_EQ(Line(till, shopdata::tuning::SlaveDisplay), "Off");
        EXPECT_FALSE(session->Till().slaveDisplay);
        Choose(6)(window);
    });
    dialogs.Then(Close); // ФП5
    dialogs.Then([this](QDialog& window) {
        EXPECT_EQ(Line(till, shopdata::tuning::Drawer), "On");
        EXPECT_TRUE(session->Till().drawer);
        ASSERT_TRUE(till.Emulator().Control("drawer unplug"));
        // With the drawer unplugged, the second drawer test shows "ФП6" and writes "Off".
        Choose(6)(window);
    });
    menu->Ask();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"TTuning", "ФП4", "TTuning", "ФП3", "TTuning",
                                                 "ФП5", "TTuning", "ФП6", "TTuning"}));
    EXPECT_EQ(Line(till, shopdata::tuning::Drawer), "Off");
    EXPECT_FALSE(session->Till().drawer);
    // The device tests rewrite only their own lines; the port line keeps its value.
    EXPECT_EQ(Line(till, shopdata::tuning::PortNumber), "4") << "the other lines are kept";
    EXPECT_TRUE(opened.empty());
}

TEST_F(SettingsWindowTest, SilentPrinterGivesFp1SwitchesItOffAndStillOpensTheOperators) {
    till.UsePrinter();
    Open("0", "0", till.NewPrinter());
    ASSERT_TRUE(session->Panel().switchOn);
    // The printer is silenced after the panel has started with the switch on, so the failure comes
    // from the check the menu makes.
    ASSERT_TRUE(till.Emulator().Control("off"));
    dialogs.Then([](QDialog& window) {
        auto* list = window.findChild<QListWidget*>("Menu");
        ASSERT_NE(list, nullptr);
        list->setCurrentRow(1);
        // The rates row needs the printer, so its window stays closed, while the operators' row
        // opens after "ФП1" all the same.
        Press(list, Qt::Key_Return); // ФП1, the rates stay closed
        list->setCurrentRow(0);
        Press(list, Qt::Key_Return); // ФП1, the operators' window all the same
    });
    menu->Ask();
    EXPECT_EQ(opened, (std::vector<int>{0}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"TTuning", "ФП1", "ФП1", "TTuning"}));
    EXPECT_EQ(dialogs.Of("TLastBonError")[0].text,
              QString::fromUtf8(tuningtext::PrinterNotAnswering));
    // Both rows ran a failed check, so the switch-off hook fired at least once.
    EXPECT_GE(switchedOff, 1);
    EXPECT_FALSE(session->Panel().switchOn);
}
