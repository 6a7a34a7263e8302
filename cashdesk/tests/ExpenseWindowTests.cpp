// The expense window driven by key presses: an ordinary expense out of the till, an invoice of a
// known company, the till's cash refusing, and the delivery's invoice route.

#include "ExpenseEntry.h"
#include "TAddExpense.h"
#include "TLastBonError.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace cashdesk;
using namespace windowtest;

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

class ExpenseWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        StartSelling(); // Мария Иванова at till 1 of shop 1, whose float is 50.00
        till.OpenPeriod("50.00");
        window = std::make_unique<shopui::TAddExpense>(
            [this]() -> shopdata::Database& { return session->Db(); },
            [this](const Refusal& r) { message.ShowMessage(r); });
        who = {session->Operator().number, session->Operator().name, session->Till().tillNumber,
               session->Till().shopNumber};
    }
    template <class Widget = QLineEdit> static Widget* Get(QDialog& d, const char* name) {
        auto* widget = d.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Typed key by key, as a keyboard does; QTest's own typing knows only ASCII.
    static void Type(QDialog& d, const char* field, const char* text) {
        QWidget* widget = Get<QWidget>(d, field);
        for (const QChar c : Q(text)) {
            const int code = c.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }
    static void Enter(QDialog& d, const char* field) {
        QTest::keyClick(Get<QWidget>(d, field), Qt::Key_Return);
    }
    std::string Expense() const { return till.Scalar("select EXPENSE from REPORTS"); }
    // The texts of the till's message window, in order.
    std::vector<QString> Messages() const {
        std::vector<QString> texts;
        for (const auto& shown : dialogs.Of("TLastBonError"))
            texts.push_back(shown.text);
        return texts;
    }

    TLastBonError message;
    std::unique_ptr<shopui::TAddExpense> window;
    shoplogic::PeriodOpener who;
};

} // namespace

// "РАЗХОДИ": cash out of the till, paid and locked so, the cursor in the sum. Enter saves only
// once "Запис" is enabled; the expense raises the period's EXPENSE and keeps its notes (160
// characters at most). An amount over the till's cash is refused, the window stays open and Esc
// leaves it with nothing saved.
TEST_F(ExpenseWindowTest, AnOrdinaryExpenseIsPaidOutOfTheTill) {
    dialogs.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), Q("Разход - основни параметри"));
        auto* byInvoice = Get<QCheckBox>(d, "ByInvoice");
        auto* paid = Get<QCheckBox>(d, "Paid");
        auto* save = Get<QPushButton>(d, "Save");
        EXPECT_TRUE(byInvoice->isVisible() && !byInvoice->isChecked());
        EXPECT_TRUE(paid->isChecked());
        EXPECT_FALSE(paid->isEnabled());
        EXPECT_FALSE(Get(d, "Invoice")->isEnabled());
        EXPECT_EQ(d.focusWidget(), Get(d, "Amount"));
        EXPECT_FALSE(save->isEnabled());
        Enter(d, "Amount"); // nothing to save yet
        EXPECT_TRUE(d.isVisible());

        QTest::keyClicks(Get<QPlainTextEdit>(d, "Notes"), QString(170, QChar('n')));
        EXPECT_EQ(Get<QPlainTextEdit>(d, "Notes")->toPlainText().size(), 160);
        Get<QPlainTextEdit>(d, "Notes")->setPlainText(Q("такси до склада"));
        Type(d, "Amount", "30,5");
        EXPECT_TRUE(save->isEnabled());
        Enter(d, "Notes");
    });
    EXPECT_TRUE(window->AskOrdinary(who, session->Till()));
    EXPECT_EQ(Expense(), "30.50");
    EXPECT_EQ(till.Scalar("select EXPENSE_SUM || '/' || PAYED || '/' || EXPENSE_TYPE || '/' || "
                          "OPERATORNAME || '/' || TILL || '/' || EXPENSE_NOTES from EXPENSES"),
              "30.500/1/2/Мария Иванова/1/такси до склада");

    // 50 float + 50 turnover − 30.50 leaves 69.50.
    dialogs.Then([](QDialog& d) {
        EXPECT_TRUE(Get(d, "Amount")->text().isEmpty()) << "a new expense starts empty";
        Type(d, "Amount", "69.51");
        Enter(d, "Amount");
        EXPECT_TRUE(d.isVisible());
        Type(d, "Amount", "x");
        Enter(d, "Amount");
        QTest::keyClick(Get(d, "Amount"), Qt::Key_Escape);
    });
    EXPECT_FALSE(window->AskOrdinary(who, session->Till()));
    EXPECT_EQ(Messages(), (std::vector<QString>{Q(shoplogic::expensetext::NoCash),
                                                Q(shoplogic::expensetext::AmountNotNumber)}));
    EXPECT_EQ(Expense(), "30.50");
    EXPECT_EQ(Count("EXPENSES"), "1");
}

// By invoice: ticking the box opens the invoice fields and frees "Фактурата е платена", whose
// ticking asks for the till's cash; a known Булстат fills the company, an unknown one clears it.
// Unticking closes and clears the fields and ticks "paid" again.
TEST_F(ExpenseWindowTest, AnInvoiceOfAKnownCompanyFillsItsFields) {
    std::int64_t supplier = 0;
    {
        shopdata::Database db = till.Connect();
        shopdata::Transaction tx = db.Begin();
        supplier = tx.QuerySingle("insert into CONTRAGENTS (OFICENAME, TAXNUMBER, BULSTAT, "
                                  "ADDRESS1, ADDRESS2) values ('Мандра ООД', 'BG131234567', "
                                  "'131234567', 'гр. Смолян', 'ул. Родопи 3') returning ID")[0]
                       .AsInt();
        tx.Commit();
    }
    dialogs.Then([](QDialog& d) {
        auto* byInvoice = Get<QCheckBox>(d, "ByInvoice");
        auto* paid = Get<QCheckBox>(d, "Paid");
        byInvoice->click();
        EXPECT_TRUE(Get(d, "Invoice")->isEnabled());
        EXPECT_TRUE(paid->isEnabled());

        Type(d, "Bulstat", "131234567");
        EXPECT_EQ(Get(d, "Company")->text(), Q("Мандра ООД"));
        EXPECT_EQ(Get(d, "TaxNumber")->text(), Q("BG131234567"));
        EXPECT_EQ(Get(d, "Address2")->text(), Q("ул. Родопи 3"));
        Type(d, "Bulstat", "9");
        EXPECT_TRUE(Get(d, "Company")->text().isEmpty());
        QTest::keyClick(Get(d, "Bulstat"), Qt::Key_Backspace);
        EXPECT_EQ(Get(d, "Company")->text(), Q("Мандра ООД"));

        byInvoice->click(); // closed and cleared, paid again
        EXPECT_TRUE(Get(d, "Bulstat")->text().isEmpty());
        EXPECT_FALSE(Get(d, "Bulstat")->isEnabled());
        EXPECT_TRUE(paid->isChecked() && !paid->isEnabled());

        byInvoice->click();
        Type(d, "Bulstat", "131234567");
        Type(d, "Amount", "1000");
        paid->click(); // untick: an unpaid invoice
        EXPECT_FALSE(Get<QPushButton>(d, "Save")->isEnabled()) << "no invoice number yet";
        paid->click(); // the till does not hold 1000
        EXPECT_FALSE(paid->isChecked());
        Type(d, "Invoice", "0000004711");
        Enter(d, "Invoice");
    });
    EXPECT_TRUE(window->AskOrdinary(who, session->Till()));
    EXPECT_EQ(Messages(), std::vector<QString>{Q(shoplogic::expensetext::NoCashNow)});
    EXPECT_EQ(till.Scalar("select PAYED || '/' || OFFICE_CODE || '/' || EXPENSE_DOC || '/' || "
                          "EXPENSE_SUM from EXPENSES"),
              "0/" + std::to_string(supplier) + "/0000004711/1000.000");
    EXPECT_EQ(Count("CONTRAGENTS"), "1");
    EXPECT_EQ(Expense(), "0.00") << "an unpaid invoice leaves the till's cash alone";
}

// The delivery's invoice route: by invoice (the box hidden), the delivery total to the stotinka
// and not to be changed, not paid until ticked, the cursor in the invoice number. The delivery's
// marking is booked with the expense; when it cannot be, nothing is saved.
TEST_F(ExpenseWindowTest, TheDeliveryRouteBooksItsMarkingWithTheExpense) {
    std::int64_t line = 0;
    {
        shopdata::Database db = till.Connect();
        shopdata::Transaction tx = db.Begin();
        line = shopdata::AppendThroughInsertProcedure(tx, "SUPPLY", {{"SUPPLYPTR", 0}});
        tx.Commit();
    }
    int calls = 0;
    auto marking = [&](shoplogic::PeriodBooking& booking) {
        ++calls;
        booking.Part([line](shoplogic::BookingBlock& b) {
            b.Add("UPDATE SUPPLY SET SUPPLYPTR = 1, EXPENSE_ID = :EXPENSE_ID WHERE ID = " +
                  b.Input("INTEGER", line) + ";");
        });
    };
    auto fill = [](QDialog& d) {
        EXPECT_FALSE(Get<QCheckBox>(d, "ByInvoice")->isVisible());
        EXPECT_FALSE(Get<QCheckBox>(d, "Paid")->isChecked());
        EXPECT_TRUE(Get<QCheckBox>(d, "Paid")->isEnabled());
        EXPECT_EQ(Get(d, "Amount")->text(), Q("12.35"));
        EXPECT_TRUE(Get(d, "Amount")->isReadOnly());
        EXPECT_EQ(d.focusWidget(), Get(d, "Invoice"));
        Type(d, "Invoice", "77");
        Type(d, "Bulstat", "175000009");
        Type(d, "Company", "Нов доставчик ЕООД");
        Type(d, "Address1", std::string(35, 'a').c_str());
        EXPECT_EQ(Get(d, "Address1")->text().size(), 29);
        Enter(d, "Company");
    };

    dialogs.Then(fill);
    auto refusing = [](shoplogic::PeriodBooking& booking) {
        booking.Part([](shoplogic::BookingBlock& b) { b.Refuse("1 = 1", "LINES_GONE"); });
    };
    EXPECT_FALSE(window->AskDelivery(who, session->Till(), shopdata::Decimal::FromString("12.345"),
                                     refusing));
    EXPECT_EQ(Count("EXPENSES") + "/" + Count("CONTRAGENTS"), "0/0");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].startsWith(Q("Разходът не е записан")));

    dialogs.Then(fill);
    EXPECT_TRUE(window->AskDelivery(who, session->Till(), shopdata::Decimal::FromString("12.345"),
                                    marking));
    EXPECT_EQ(calls, 1);
    const std::string expense = till.Scalar("select ID from EXPENSES");
    EXPECT_EQ(till.Scalar("select SUPPLYPTR || '/' || EXPENSE_ID from SUPPLY"), "1/" + expense);
    EXPECT_EQ(till.Scalar("select EXPENSE_TYPE || '/' || PAYED || '/' || EXPENSE_SUM from "
                          "EXPENSES"),
              "1/0/12.350");
    EXPECT_EQ(till.Scalar("select OFICENAME || '/' || ADDRESS1 from CONTRAGENTS"),
              "Нов доставчик ЕООД/" + std::string(29, 'a'));
    EXPECT_EQ(Expense(), "0.00");
}
