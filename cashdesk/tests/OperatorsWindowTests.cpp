// The operators window on a test till, driven by keys, with the printer emulator behind the
// printer server where the operator slots count.

#include "Identification.h"
#include "OperatorTexts.h"
#include "TAddOperator.h"
#include "TLastBonError.h"
#include "WindowFixture.h"

#include "PasswordCoding.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace cashdesk;
using namespace windowtest;
namespace text = shoplogic::operatortext;

namespace {

class OperatorsWindow : public WindowTest {
  protected:
    // Opens the window on the till and runs `script` in it.
    void Open(const std::function<void(TAddOperator&)>& script) {
        TLastBonError message;
        TAddOperator window(*session, message);
        dialogs.Then([&](QDialog&) { script(window); });
        window.Ask();
    }
    static void Pad(QWidget* widget, Qt::Key key) {
        QTest::keyClick(widget, key, Qt::KeypadModifier);
    }
    // Moves the list to `place` with the numeric pad and opens it for editing.
    static void EditPlace(TAddOperator& w, int place) {
        while (w.Places()->currentRow() + 1 < place)
            Pad(w.Places(), Qt::Key_2);
        QTest::keyClick(w.Places(), Qt::Key_Return);
        ASSERT_TRUE(w.Editing());
    }
    static void Retype(QLineEdit* field, const QString& text) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        // Typed as the keyboard's input method delivers it: the test library's key clicks know
        // Latin letters only.
        field->insert(text);
    }
    std::string SlotName(int slot) {
        std::string name;
        EXPECT_TRUE(till.NewPrinter("check")->GetOperatorName(slot, name)) << slot;
        return name;
    }
    std::string Messages() const {
        std::string all;
        for (const auto& shown : dialogs.Of("TLastBonError"))
            all += shown.caption.toStdString() + ": " + shown.text.toStdString() + "\n";
        return all;
    }
    std::string Row(int place) const {
        return till.Scalar("SELECT NAME || '/' || PASS || '/' || coalesce(ACCESS, '-') || '/' || "
                           "coalesce(PTR1, '-') || coalesce(PTR3, '-') || coalesce(PTR4, '-') || "
                           "coalesce(PTR5, '-') || coalesce(PTR6, '-') || coalesce(PTR7, '-') || "
                           "coalesce(PTR10, '-') || coalesce(PTR12, '-') || coalesce(PTR13, '-') "
                           "|| coalesce(PTR14, '-') FROM OPERATORS WHERE ID = ?",
                           {place});
    }
};

} // namespace

// A renamed place is on the printer's slot of its number, and its operator logs in with the new
// password and the rights saved.
TEST_F(OperatorsWindow, SavedOperatorIsOnThePrinterAndLogsIn) {
    till.UsePrinter();
    till.SetOperator({4, "Стар Оператор", "4000", "1", {}});
    Start(till.NewPrinter());
    Open([&](TAddOperator& w) {
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(text::WindowCaption));
        EditPlace(w, 4);
        EXPECT_EQ(w.Slots()->currentRow(), 3);   // place 4 is slot 4
        EXPECT_EQ(w.Password()->text(), "4000"); // decoded for display
        Retype(w.Name(), "Иван Колев");
        Retype(w.Password(), "4321");
        w.CashierLevel()->click();
        w.DefaultRights()->click(); // PTR3, PTR5, PTR10
        w.RightBox(6)->click();
        EXPECT_FALSE(w.DefaultRights()->isChecked()); // a single change leaves the defaults
        QTest::keyClick(w.Password(), Qt::Key_Return);
        EXPECT_FALSE(w.Editing());
        EXPECT_EQ(w.SlotName(4), "Иван Колев");
    });
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Row(4), "Иван Колев/" + shopdata::EncodePassword("4321") + "/1/0101101000");
    EXPECT_EQ(SlotName(4), "Иван Колев");
    EXPECT_EQ(SlotName(1), "Мария Иванова"); // every place is sent again

    OperatorContext op;
    ASSERT_EQ(Identify(ReadStartupConfig().identification, "4321", false, op),
              IdentifyResult::Started);
    EXPECT_EQ(op.number, 4);
    EXPECT_EQ(op.name, "Иван Колев");
    EXPECT_EQ(op.access, "1");
    for (int ptr : {3, 5, 6, 10})
        EXPECT_TRUE(op.Granted(ptr)) << ptr;
    for (int ptr : {1, 4, 7, 12, 13, 14})
        EXPECT_FALSE(op.Granted(ptr)) << ptr;
    EXPECT_EQ(Identify(ReadStartupConfig().identification, "4000", false, op),
              IdentifyResult::WrongPassword);
}

// Slot n gets the name of place n, however the table orders its rows; clearing place 3 empties
// its row and its slot.
TEST_F(OperatorsWindow, SlotsFollowThePlaceNumbersAndClearEmptiesOne) {
    till.UsePrinter();
    {
        shopdata::Database db = till.Connect();
        shopdata::Transaction tx = db.Begin();
        tx.Execute("DELETE FROM OPERATORS");
        for (int id = 8; id >= 1; --id)
            tx.Execute("INSERT INTO OPERATORS (ID, NAME, PASS, ACCESS) VALUES (?, ?, ?, 1)",
                       {id, "Касиер " + std::to_string(id),
                        shopdata::EncodePassword(std::to_string(id) + "00")});
        tx.Commit();
    }
    ASSERT_EQ(till.Scalar("SELECT FIRST 1 ID FROM OPERATORS"), "8"); // stored out of order
    Start(till.NewPrinter());
    Open([&](TAddOperator& w) {
        w.findChild<QPushButton*>("SendAll")->click();
        for (int slot = 1; slot <= 8; ++slot)
            EXPECT_EQ(w.SlotName(slot), "Касиер " + std::to_string(slot));
        Pad(w.Places(), Qt::Key_2);
        Pad(w.Places(), Qt::Key_2);
        Pad(w.Places(), Qt::Key_Period);
        EXPECT_EQ(w.Places()->currentRow(), 2);
    });
    EXPECT_EQ(Messages(), "");
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(SlotName(slot), slot == 3 ? "" : "Касиер " + std::to_string(slot));
    EXPECT_EQ(Row(3), "//-/----------");
    EXPECT_EQ(Row(4), "Касиер 4/" + shopdata::EncodePassword("400") + "/1/----------");
}

// Refused saves: the message window says why, nothing is written and the editing goes on.
TEST_F(OperatorsWindow, RefusedSavesWriteNothing) {
    struct Case {
        QString name, password;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {" ", "7000", text::P1Caption, text::NameOrPasswordMissing},
        {"Иван", "", text::P1Caption, text::NameOrPasswordMissing},
        {"Иван", "2222", text::P1Caption, text::PasswordTaken}, // Петър Петров's
        {"Иван", QString(28, '7'), text::P1Caption, text::PasswordTooLong},
    };
    Start();
    const std::string before = Row(2) + Row(5);
    for (const Case& c : cases) {
        dialogs.shown.clear();
        Open([&](TAddOperator& w) {
            EditPlace(w, 5);
            Retype(w.Name(), c.name);
            Retype(w.Password(), c.password);
            QTest::keyClick(w.Name(), Qt::Key_Return);
            EXPECT_TRUE(w.Editing()) << c.text;
        });
        EXPECT_EQ(Messages(), std::string(c.caption) + ": " + c.text + "\n");
        EXPECT_EQ(Row(2) + Row(5), before) << c.text;
    }
    // The name field stops at the 25 characters a receipt keeps of it; with the printer "Off" in
    // "tuning.ini" the save is not followed by any printer message.
    dialogs.shown.clear();
    Open([&](TAddOperator& w) {
        EditPlace(w, 5);
        Retype(w.Name(), QString(40, 'a'));
        EXPECT_EQ(w.Name()->text().size(), 25);
        Retype(w.Password(), "7000");
        QTest::keyClick(w.Password(), Qt::Key_Return);
        EXPECT_FALSE(w.Editing());
    });
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Row(5),
              std::string(25, 'a') + "/" + shopdata::EncodePassword("7000") + "/1/0000000000");
}

// The boxes, the levels and Esc.
TEST_F(OperatorsWindow, BoxesLevelsAndKeys) {
    Start();
    Open([&](TAddOperator& w) {
        Pad(w.Places(), Qt::Key_2);
        Pad(w.Places(), Qt::Key_2);
        Pad(w.Places(), Qt::Key_8);
        EXPECT_EQ(w.Places()->currentRow(), 1);
        EXPECT_EQ(w.Slots()->currentRow(), 1);
        EditPlace(w, 2); // Петър Петров: PTR1, PTR3, PTR10
        for (int ptr : shoplogic::EditedRights)
            EXPECT_EQ(w.RightBox(ptr)->isChecked(), ptr == 1 || ptr == 3 || ptr == 10) << ptr;
        w.RightBox(4)->click();
        EXPECT_TRUE(w.RightBox(4)->isChecked());
        w.RightBox(3)->click(); // unticking deliveries unticks registration and locks it
        EXPECT_FALSE(w.RightBox(4)->isChecked());
        EXPECT_FALSE(w.RightBox(4)->isEnabled());
        w.AdministratorLevel()->click();
        for (int ptr : shoplogic::EditedRights) {
            EXPECT_TRUE(w.RightBox(ptr)->isChecked()) << ptr;
            EXPECT_FALSE(w.RightBox(ptr)->isEnabled()) << ptr;
        }
        w.CashierLevel()->click(); // back to the boxes as they were
        EXPECT_TRUE(w.RightBox(1)->isChecked());
        EXPECT_FALSE(w.RightBox(3)->isChecked());
        QTest::keyClick(w.Name(), Qt::Key_Escape); // cancels the editing
        EXPECT_FALSE(w.Editing());
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(w.Places(), Qt::Key_Escape); // closes the window
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(Row(2), "Петър Петров/" + shopdata::EncodePassword("2222") + "/5/11----1---");
}

// A printer that does not answer: the database change stays and ФП1 says the printer has not
// got it.
TEST_F(OperatorsWindow, SilentPrinterKeepsTheSave) {
    till.UsePrinter();
    Start(till.NewPrinter());
    Open([&](TAddOperator& w) {
        ASSERT_TRUE(till.Emulator().Control("off"));
        EditPlace(w, 6);
        Retype(w.Name(), "Нов Касиер");
        Retype(w.Password(), "6000");
        QTest::keyClick(w.Password(), Qt::Key_Return);
        EXPECT_FALSE(w.Editing());
    });
    EXPECT_EQ(Messages(), std::string(text::Fp1Caption) + ": " + text::PrinterNotAnswering + "\n");
    EXPECT_EQ(Row(6), "Нов Касиер/" + shopdata::EncodePassword("6000") + "/1/0000000000");
}
