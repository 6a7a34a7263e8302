// The write-out window and the scrap / staff consumption chooser, driven by keys.

#include "CashdeskTexts.h"
#include "TArtOut.h"
#include "TBROKEWin.h"
#include "TLastBonError.h"
#include "WindowFixture.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace cashdesk;
using namespace windowtest;
using shopdata::Decimal;

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

class WriteOutWindowTest : public WindowTest {
  protected:
    WriteOutWindowTest() {
        // The fixture's session is rebuilt here so that each test starts with operator 1 and
        // access "0". Tests that need other rights or settings change the operator afterwards, or
        // emplace the session again.
        session.emplace(till.Settings(), till.Connect(), nullptr);
        session->Operator().number = 1;
        session->Operator().name = "Мария Иванова";
        session->Operator().access = "0";
    }
    // Finds a child widget by its object name. A missing widget is reported with that name as a
    // non-fatal failure, and the null pointer is still returned.
    template <class Widget> static Widget* Field(QDialog& window, const char* name) {
        auto* widget = window.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Clears the field, types the text, and then presses the key, which is Return unless given.
    // The window therefore reacts to the key exactly as it would for a user, not to a
    // programmatically set value.
    static void Type(QDialog& window, const char* field, const QString& text,
                     Qt::Key key = Qt::Key_Return) {
        auto* edit = Field<QLineEdit>(window, field);
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, key);
    }
    // The last message window's caption and text.
    std::string LastMessage() const {
        // Only windows shown through the TLastBonError class count. The result is the latest
        // caption and text joined by a space, or "(none)" when none was shown.
        const auto messages = dialogs.Of("TLastBonError");
        if (messages.empty()) return "(none)";
        return (messages.back().caption + " " + messages.back().text).toStdString();
    }
    std::size_t Messages() const { return dialogs.Of("TLastBonError").size(); }

    // Both windows take this as their message window, so every refusal and notice they raise ends
    // up in the dialogs log read above.
    TLastBonError message;
};

} // namespace

// Writing out an article chosen by F1 and one found by its article number, look-ups that find
// nothing (a code longer than any barcode among them), a quantity over the stock, and Enter in
// the empty barcode field records the list and closes.
TEST_F(WriteOutWindowTest, WriteOutLinesAndRecord) {
    TArtOut window(*session, message);
    QString searched;
    // The F1 search is replaced. It records the typed key and always returns the cheese article,
    // so no real search dialog opens.
    window.search = [&](const QString& key) {
        searched = key;
        return std::optional<shoplogic::FoundArticle>({cheese, "", ""});
    };
    std::string total, rows;
    // The callback drives the dialog once Ask shows it. Values read inside are stored in locals
    // and checked after Ask returns, because the widgets are gone by then.
    dialogs.Then([&](QDialog& w) {
        Field<QLineEdit>(w, "Barcode")->setText(Q("сир"));
        QTest::keyClick(Field<QLineEdit>(w, "Barcode"), Qt::Key_F1);
        EXPECT_EQ(searched, Q("сир"));
        EXPECT_EQ(Field<QLineEdit>(w, "Barcode")->text(), "3800001000029");
        EXPECT_EQ(Field<QLineEdit>(w, "ArticleNumber")->text(), "A-2");
        EXPECT_EQ(Field<QLineEdit>(w, "Name")->text(), Q("Сирене"));
        EXPECT_TRUE(Field<QPushButton>(w, "OK")->isEnabled());
        Type(w, "Quantity", "2");

        // Neither a three-digit code nor a twenty-five-character code finds an article. Each
        // failed lookup must show the message and disable OK.
        for (const char* code : {"999", "3800001000029380000100002"}) {
            Type(w, "Barcode", code);
            EXPECT_EQ(LastMessage(), "ТАВРЕН [ Съобщение 5 ] Няма артикул с такъв баркод!");
            EXPECT_FALSE(Field<QPushButton>(w, "OK")->isEnabled());
        }
        // Failed lookups must go through the message window only, never through a separate error
        // box.
        EXPECT_FALSE(dialogs.Any("error box"));

        Type(w, "ArticleNumber", "A-2");
        EXPECT_EQ(Field<QLineEdit>(w, "Barcode")->text(), "3800001000029");
        // Two units are already written out, so 19 exceeds what is left and raises the stock
        // message.
        Type(w, "Quantity", "19");
        EXPECT_EQ(LastMessage(), "ТАВРЕН [ Съобщение 4 ] Количеството, което посочвате за "
                                 "изписване надвишава наличността!");
        // The comma is the decimal separator. The recorded row is 1.500, so 2 + 1.5 gives the
        // total 3.500.
        Type(w, "Quantity", "-1,5"); // the magnitude is written out
        total = Field<QLabel>(w, "Total")->text().toStdString();
        // Both lines are for the same article. The pending view therefore shows one row, while
        // WRITE_OUT keeps two.
        rows = std::to_string(Field<QTableView>(w, "Pending")->model()->rowCount());

        QTest::keyClick(Field<QLineEdit>(w, "Barcode"), Qt::Key_Return);
    });
    EXPECT_TRUE(window.Ask());
    EXPECT_EQ(total, "3.500");
    EXPECT_EQ(rows, "1");
    // The cheese stock of 20, as the next test shows after a cancel, minus 2 and 1.5 leaves 16.5.
    EXPECT_EQ(till.Stock(cheese), Decimal::FromString("16.5"));
    EXPECT_EQ(till.Scalar("SELECT LIST(OUTCOL || '/' || OUTPTR || '/' || TILL) FROM WRITE_OUT"),
              "2.000/1/1,1.500/1/1");
    EXPECT_EQ(till.Scalar("SELECT OUTGOING || '/' || REMIND FROM AVAILABILITY_TEMP"),
              "3.500/16.500");
}

// A correction takes the article's lines back and loads their quantity for re-entry; an article
// without stock is refused with a message; the numeric pad's "." in the empty barcode field
// takes the selected article's lines back; Esc in the barcode field cancels the whole list.
TEST_F(WriteOutWindowTest, CorrectionRemovalAndEscPutTheStockBack) {
    // This article has no stock row, which is what triggers the AV1 refusal below.
    till.AddArticle({"444", "S-1", "Услуга", "2.00", "Б", std::nullopt, std::nullopt});
    TArtOut window(*session, message);
    std::string duringCorrection, quantity, afterRemoval;
    dialogs.Then([&](QDialog& w) {
        Type(w, "Barcode", "3800001000029");
        Type(w, "Quantity", "3");
        auto* list = Field<QTableView>(w, "Pending");
        ASSERT_EQ(list->model()->rowCount(), 1);
        // Activating the layout gives the table its real geometry, so that visualRect returns a
        // clickable cell.
        w.layout()->activate();
        const QRect cell = list->visualRect(list->model()->index(0, 2));
        // A double click is a click and then the second press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        quantity = Field<QLineEdit>(w, "Quantity")->text().toStdString();
        // Correcting the line puts its 3 units back, so the stock reads 20 while the quantity is
        // re-entered.
        duringCorrection = till.Stock(cheese).ToString(3);
        Type(w, "Quantity", "1");

        Type(w, "Barcode", "444"); // a service: no stock row
        Type(w, "Quantity", "1");
        EXPECT_EQ(LastMessage(), "ТАВРЕН [ Съобщение AV1 ] Артикулът не може да бъде открит в "
                                 "таблица AVAIBILITYES!");
        EXPECT_EQ(list->model()->rowCount(), 1);
        // The keypad "." is pressed with the barcode field empty. It removes the selected
        // article's lines, and the re-entered 1 unit returns to stock.
        QTest::keyClick(Field<QLineEdit>(w, "Barcode"), Qt::Key_Period, Qt::KeypadModifier);
        afterRemoval =
            std::to_string(list->model()->rowCount()) + " " + till.Stock(cheese).ToString(3);

        Type(w, "Barcode", "3800001000029");
        Type(w, "Quantity", "4");
        // Esc drops the newly added 4 units as well. The final checks then expect the stock at 20
        // and both tables empty.
        QTest::keyClick(Field<QLineEdit>(w, "Barcode"), Qt::Key_Escape);
    });
    EXPECT_FALSE(window.Ask());
    EXPECT_EQ(quantity, "3.000");
    EXPECT_EQ(duringCorrection, "20.000");
    EXPECT_EQ(afterRemoval, "0 20.000");
    EXPECT_EQ(till.Stock(cheese), Decimal::FromString("20"));
    EXPECT_EQ(till.Scalar("SELECT COUNT(*) FROM WRITE_OUT"), "0");
    EXPECT_EQ(till.Scalar("SELECT COUNT(*) FROM AVAILABILITY_TEMP"), "0");
}

// "/" with a receipt: scrap is preselected; without PTR5 it is refused, with it the receipt is
// booked off the stock and emptied.
TEST_F(WriteOutWindowTest, ScrapEmptiesTheReceipt) {
    // The operator has access level 5, but right 5 is "0". This combination produces the refusal
    // below.
    session->Operator().access = "5";
    session->Operator().rights[5] = "0";
    // The second scan raises the same line to 2 units. The receipt holds one line, and scrap later
    // takes 2 units off stock.
    ASSERT_EQ(session->EnterText("3800001000029").kind, EntryOutcome::Added);
    ASSERT_EQ(session->EnterText("3800001000029").kind, EntryOutcome::Raised);

    TBROKEWin window(*session, message);
    dialogs.Then([&](QDialog& w) {
        EXPECT_TRUE(Field<QRadioButton>(w, "Scrap")->isChecked());
        QTest::keyClick(Field<QPushButton>(w, "OK"), Qt::Key_Return);
        EXPECT_EQ(LastMessage(), "ТАВРЕН [ Съобщение ПД 5 ] Потребителския Ви достъп не позволява "
                                 "да правите изписване-брак!");
        // Cancel after the refusal leaves the receipt and the stock untouched.
        Field<QPushButton>(w, "Cancel")->click();
    });
    EXPECT_FALSE(window.Ask());
    EXPECT_EQ(session->CurrentReceipt().Size(), 1u);
    EXPECT_EQ(till.Stock(cheese), Decimal::FromString("20"));

    session->Operator().rights[5] = "1";
    dialogs.Then([&](QDialog& w) {
        // Keypad 6 and then 4 end with Scrap still selected.
        QTest::keyClick(Field<QPushButton>(w, "OK"), Qt::Key_6, Qt::KeypadModifier);
        QTest::keyClick(Field<QPushButton>(w, "OK"), Qt::Key_4, Qt::KeypadModifier);
        EXPECT_TRUE(Field<QRadioButton>(w, "Scrap")->isChecked());
        QTest::keyClick(Field<QPushButton>(w, "OK"), Qt::Key_Return);
    });
    EXPECT_TRUE(window.Ask());
    EXPECT_TRUE(session->CurrentReceipt().Empty());
    EXPECT_EQ(session->CurrentReceipt().TotalText(), "0.00");
    EXPECT_EQ(session->status, text::Ready);
    EXPECT_EQ(till.Stock(cheese), Decimal::FromString("18"));
    // The scrapped quantity is booked in AVAILABILITY_TEMP's BROKE column, not in WRITE_OUT.
    EXPECT_EQ(till.Scalar("SELECT BROKE FROM AVAILABILITY_TEMP"), "2.000");
}

// Staff consumption: rule 2 (line 16) shows what to pay and keeps the window and the receipt;
// rule 1 refuses and closes the window.
TEST_F(WriteOutWindowTest, ConsumptionShowsTheAmount) {
    {
        shopdata::Database db = till.Connect();
        shopdata::Transaction tx = db.Begin();
        // Only group 030 gets a row allowing consumption.
        tx.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER, CONSUMATION) VALUES ('Храни', "
                   "'030', '1')");
        tx.Commit();
    }
    // The "10" gives coffee a stock of 10, which the check after the first Ask still expects.
    const std::int64_t coffee =
        till.AddArticle({"111", "K-1", "Кафе", "3.00", "Б", std::nullopt, "10", "", "030"});
    // A group without a row of its own allows no consumption.
    const std::int64_t water =
        till.AddArticle({"222", "W-1", "Вода", "4.00", "Б", std::nullopt, "10", "", "099"});
    {
        shopdata::Database db = till.Connect();
        shopdata::Transaction tx = db.Begin();
        tx.Execute("UPDATE ITEMS SET BUY_PRICE = 1.5 WHERE ID = ?", {coffee});
        tx.Commit();
    }
    (void)water;
    // The tuning line is written before the session is emplaced again, so the new session reads
    // rule 2.
    till.SetTuningLine(16, "2");
    session.emplace(till.Settings(), till.Connect(), nullptr);
    ASSERT_EQ(session->EnterText("111").kind, EntryOutcome::Added);
    ASSERT_EQ(session->EnterText("111").kind, EntryOutcome::Raised);
    ASSERT_EQ(session->EnterText("222").kind, EntryOutcome::Added);

    TBROKEWin window(*session, message);
    bool stillOpen = false;
    dialogs.Then([&](QDialog& w) {
        // The Right key moves the choice from the preselected scrap to consumption.
        QTest::keyClick(Field<QPushButton>(w, "OK"), Qt::Key_Right);
        EXPECT_TRUE(Field<QRadioButton>(w, "Consumption")->isChecked());
        QTest::keyClick(Field<QPushButton>(w, "OK"), Qt::Key_Return);
        EXPECT_EQ(LastMessage(),
                  "ТАВРЕН [ Консумация-персонал ] Сумата, която трябва да внесете в касата е:7");
        // Under rule 2 the amount is only shown. The window stays visible until Cancel, and the
        // receipt keeps both lines.
        stillOpen = w.isVisible();
        Field<QPushButton>(w, "Cancel")->click();
    });
    EXPECT_FALSE(window.Ask());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(session->CurrentReceipt().Size(), 2u);
    EXPECT_EQ(till.Stock(coffee), Decimal::FromString("10"));

    till.SetTuningLine(16, "1");
    // Only the till settings are replaced, so the receipt entered above is kept for the rule 1
    // run.
    session->Till() = till.Settings();
    const std::size_t before = Messages();
    dialogs.Then([&](QDialog& w) {
        // Keypad 6 picks consumption here, as the refusal text shows.
        QTest::keyClick(Field<QPushButton>(w, "OK"), Qt::Key_6, Qt::KeypadModifier);
        QTest::keyClick(Field<QPushButton>(w, "OK"), Qt::Key_Return);
    });
    EXPECT_FALSE(window.Ask());
    // Exactly one new message window is shown. Ask returns false, so the window closed without
    // writing anything out.
    EXPECT_EQ(Messages(), before + 1);
    EXPECT_EQ(LastMessage(), "ТАВРЕН [ Съобщение Администратор ] Нямате право на консумация! "
                             "Можете да въведете артикулите като продажба и да внесете в касата "
                             "сумата която струват.");
}
