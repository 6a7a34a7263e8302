// The expense window in the back office, driven by keys on a test office: a new expense by
// invoice registering its company once, an amount with letters refused with the window kept
// open, a failing save that leaves nothing behind, the delivery's invoice only collected, and
// the change of an expense (its fields preset, saved, refused once it was deleted).

#include "ExpenseEntry.h"
#include "ExpenseWindowTexts.h"
#include "ShopLink.h"
#include "TAddExpense.h"
#include "TInfo.h"
#include "TestOffice.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace backoffice;
using shopdata::Decimal;
namespace xt = shoplogic::expensetext;

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

class OfficeExpenseWindowTest : public ::testing::Test {
  protected:
    OfficeExpenseWindowTest()
        : window([this]() -> shopdata::Database& { return shop.Db(); },
                 [this](const shoplogic::Refusal& r) { info.ShowMessage(r.caption, r.text); }) {
        shopui::Dialogs::Install(&dialogs);
        EXPECT_TRUE(shop.Open(office.ShopDatabaseName(), shoptest::TestCredentials()));
    }
    ~OfficeExpenseWindowTest() override { shopui::Dialogs::Install(nullptr); }

    template <class Widget = QLineEdit> static Widget* Get(QDialog& d, const char* name) {
        auto* widget = d.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Typed key by key, as a keyboard does; QTest's own typing knows only ASCII.
    static void Type(QDialog& d, const char* field, const std::string& text) {
        QWidget* widget = Get<QWidget>(d, field);
        for (const QChar c : Q(text)) {
            const int code = c.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }
    static void Key(QDialog& d, const char* field, Qt::Key key) {
        QTest::keyClick(Get<QWidget>(d, field), key);
    }
    // The information window's "heading\ntext", in order.
    std::vector<QString> Messages() const {
        std::vector<QString> texts;
        for (const auto& shown : dialogs.Of("TInfo"))
            texts.push_back(shown.text);
        return texts;
    }
    std::string Scalar(const std::string& sql, const shopdata::Params& params = {}) const {
        return office.ShopScalar(sql, params);
    }
    void Execute(const std::string& sql, const shopdata::Params& params = {}) {
        shopdata::Database db = office.ConnectShop();
        shopdata::Transaction tx = db.Begin();
        tx.Execute(sql, params);
        tx.Commit();
    }

    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    ShopLink shop;
    TInfo info;
    shopui::TAddExpense window;
};

} // namespace

// A new expense: not by invoice and paid until the invoice box is ticked, dated from 2005 up to
// ten years ahead. An amount with letters is refused and the window keeps what was typed. The
// first invoice of a new Булстат registers the company, the second finds it and fills its
// fields; neither touches the turnover nor names an operator or a till.
TEST_F(OfficeExpenseWindowTest, ANewInvoiceRegistersItsCompanyOnce) {
    dialogs.Then([&](QDialog& d) {
        auto* paid = Get<QCheckBox>(d, "Paid");
        EXPECT_TRUE(paid->isChecked() && !paid->isEnabled());
        EXPECT_EQ(d.focusWidget(), Get(d, "Amount"));
        auto* date = Get<QDateEdit>(d, "Date");
        EXPECT_EQ(date->minimumDate(), QDate(2005, 1, 1));
        EXPECT_EQ(date->maximumDate(), QDate::currentDate().addYears(10));

        Get<QCheckBox>(d, "ByInvoice")->click();
        EXPECT_TRUE(paid->isEnabled());
        Type(d, "Invoice", "0000000815");
        Type(d, "Bulstat", "175000009");
        Type(d, "Company", "Нов доставчик ЕООД");
        Type(d, "Address1", "гр. Пловдив");
        Type(d, "Amount", "12a");
        Key(d, "Amount", Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Get(d, "Company")->text(), Q("Нов доставчик ЕООД"));
        Key(d, "Amount", Qt::Key_Backspace);
        Type(d, "Amount", ",40");
        Key(d, "Amount", Qt::Key_Return);
    });
    const std::optional<std::int64_t> first = window.AskOfficeNew();
    ASSERT_TRUE(first);
    EXPECT_EQ(Messages(),
              std::vector<QString>{Q(std::string(xt::Caption) + "\n" + xt::AmountNotNumber)});

    dialogs.Then([&](QDialog& d) {
        EXPECT_TRUE(Get(d, "Amount")->text().isEmpty()) << "a new expense starts empty";
        Get<QCheckBox>(d, "ByInvoice")->click();
        Type(d, "Bulstat", "175000009");
        EXPECT_EQ(Get(d, "Company")->text(), Q("Нов доставчик ЕООД"));
        EXPECT_EQ(Get(d, "Address1")->text(), Q("гр. Пловдив"));
        Type(d, "Invoice", "0000000816");
        Type(d, "Amount", "7");
        Get<QCheckBox>(d, "Paid")->click(); // not paid yet
        Key(d, "Invoice", Qt::Key_Enter);
    });
    const std::optional<std::int64_t> second = window.AskOfficeNew();
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);

    EXPECT_EQ(Scalar("select count(*) from CONTRAGENTS"), "1");
    const std::string company = Scalar("select ID from CONTRAGENTS");
    const std::string row = "select EXPENSE_DOC || '/' || EXPENSE_SUM || '/' || EXPENSE_TYPE || "
                            "'/' || PAYED || '/' || OFFICE_CODE || '/' || "
                            "coalesce(OPERATORNAME, '-') || '/' || coalesce(TILL, '-') || '/' || "
                            "coalesce(REPORT_ID, '-') from EXPENSES where ID = ?";
    EXPECT_EQ(Scalar(row, {*first}), "0000000815/12.400/2/1/" + company + "/-/-/-");
    EXPECT_EQ(Scalar(row, {*second}), "0000000816/7.000/2/0/" + company + "/-/-/-");
    EXPECT_EQ(Scalar("select count(*) from REPORTS"), "0");
}

// The shop database refuses the save: "Съобщение 0016-3" with nothing written, not even the
// company registered by the same statement, and the window stays open for another try.
TEST_F(OfficeExpenseWindowTest, AFailedSaveWritesNothingAndKeepsTheWindow) {
    Execute("CREATE EXCEPTION TEST_DISK_FULL 'disk full'");
    Execute("CREATE TRIGGER TEST_NO_EXPENSES FOR EXPENSES BEFORE INSERT AS "
            "BEGIN EXCEPTION TEST_DISK_FULL; END");
    // The shop is opened again to see the new trigger.
    shop.Close();
    ASSERT_TRUE(shop.Open(office.ShopDatabaseName(), shoptest::TestCredentials()));
    dialogs.Then([&](QDialog& d) {
        Get<QCheckBox>(d, "ByInvoice")->click();
        Type(d, "Invoice", "1");
        Type(d, "Bulstat", "175000009");
        Type(d, "Company", "Нов доставчик ЕООД");
        Type(d, "Amount", "5");
        Key(d, "Amount", Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Get(d, "Invoice")->text(), "1");
        Key(d, "Amount", Qt::Key_Escape);
    });
    EXPECT_FALSE(window.AskOfficeNew());
    EXPECT_EQ(Messages(),
              std::vector<QString>{Q(std::string(shopui::text::ExpenseNewFailedHeading) + "\n" +
                                     shopui::text::ExpenseSaveFailed)});
    EXPECT_EQ(Scalar("select count(*) from EXPENSES") + "/" +
                  Scalar("select count(*) from CONTRAGENTS"),
              "0/0");
}

// The delivery's invoice: by invoice (the box hidden), paid, the delivery's total to the stotinka
// and not to be changed, the cursor in the invoice number, notes up to 8000 characters.
// "Запис" hands the form back and writes nothing; Esc hands nothing.
TEST_F(OfficeExpenseWindowTest, TheDeliveryCostIsOnlyCollected) {
    dialogs.Then([&](QDialog& d) {
        EXPECT_FALSE(Get<QCheckBox>(d, "ByInvoice")->isVisible());
        EXPECT_TRUE(Get<QCheckBox>(d, "Paid")->isChecked());
        EXPECT_EQ(Get(d, "Amount")->text(), "123.46");
        EXPECT_TRUE(Get(d, "Amount")->isReadOnly());
        EXPECT_EQ(d.focusWidget(), Get(d, "Invoice"));
        Type(d, "Invoice", "4711");
        Key(d, "Invoice", Qt::Key_Return); // no company yet: "Запис" is not enabled
        EXPECT_TRUE(d.isVisible());
        Type(d, "Bulstat", "131234567");
        Type(d, "Company", "Мандра ООД");
        // The back office's notes hold 8000 characters, not the till's 160.
        Get<QPlainTextEdit>(d, "Notes")->setPlainText(QString(8001, QChar('n')));
        Key(d, "Company", Qt::Key_Return);
    });
    const std::optional<shoplogic::ExpenseForm> form =
        window.AskOfficeDeliveryCost(Decimal::FromString("123.456"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->amount, "123.46");
    EXPECT_TRUE(form->byInvoice && form->paid);
    EXPECT_EQ(form->notes, std::string(8000, 'n'));
    EXPECT_EQ(form->invoice + "/" + form->bulstat + "/" + form->company,
              "4711/131234567/Мандра ООД");
    EXPECT_FALSE(shoplogic::CheckExpenseForm(*form, shoplogic::ExpenseLimits::OfficeNotes));
    EXPECT_EQ(Scalar("select count(*) from EXPENSES") + "/" +
                  Scalar("select count(*) from CONTRAGENTS"),
              "0/0");

    dialogs.Then([&](QDialog& d) { Key(d, "Invoice", Qt::Key_Escape); });
    EXPECT_FALSE(window.AskOfficeDeliveryCost(Decimal::FromString("5")));
    EXPECT_TRUE(Messages().empty());
}

// A change: the fields come from the expense and its company, an old date stays as it was, the
// paid invoice becomes unpaid and its sum changes; the type stays. An expense deleted while its
// window is open is refused and the window closes.
TEST_F(OfficeExpenseWindowTest, AChangeIsPresetSavedAndRefusedOnceDeleted) {
    Execute("insert into CONTRAGENTS (OFICENAME, TAXNUMBER, BULSTAT, ADDRESS1, ADDRESS2) "
            "values ('Мандра ООД', 'BG131234567', '131234567', 'гр. Смолян', 'ул. Родопи 3')");
    Execute("insert into EXPENSES (EXPENSE_DOC, OFFICE_CODE, EXPENSE_SUM, EXPENSE_TYPE, "
            "EXPENSE_DATE, EXPENSE_TIME, PAYED, EXPENSE_NOTES) select '0042', ID, 40, 1, "
            "'2003-05-01', '10:00:00', 1, 'сирене' from CONTRAGENTS");
    const std::int64_t key = std::stoll(Scalar("select ID from EXPENSES"));
    dialogs.Then([&](QDialog& d) {
        EXPECT_TRUE(Get<QCheckBox>(d, "ByInvoice")->isChecked());
        EXPECT_EQ(Get(d, "Invoice")->text(), "0042");
        EXPECT_EQ(Get(d, "Company")->text(), Q("Мандра ООД"));
        EXPECT_EQ(Get(d, "Address2")->text(), Q("ул. Родопи 3"));
        EXPECT_EQ(Get(d, "Amount")->text(), "40.00");
        EXPECT_EQ(Get<QPlainTextEdit>(d, "Notes")->toPlainText(), Q("сирене"));
        EXPECT_EQ(Get<QDateEdit>(d, "Date")->date(), QDate(2003, 5, 1));
        auto* paid = Get<QCheckBox>(d, "Paid");
        EXPECT_TRUE(paid->isChecked() && paid->isEnabled());
        paid->click();
        Get(d, "Amount")->clear();
        Type(d, "Amount", "45,5");
        Key(d, "Amount", Qt::Key_Return);
    });
    EXPECT_TRUE(window.AskOfficeChange(key));
    EXPECT_EQ(Scalar("select EXPENSE_DOC || '/' || EXPENSE_SUM || '/' || EXPENSE_TYPE || '/' || "
                     "PAYED || '/' || EXPENSE_DATE || '/' || EXPENSE_NOTES from EXPENSES"),
              "0042/45.500/1/0/2003-05-01/сирене");
    EXPECT_EQ(Scalar("select count(*) from CONTRAGENTS"), "1");

    dialogs.Then([&](QDialog& d) {
        Execute("delete from EXPENSES where ID = ?", {key});
        Key(d, "Amount", Qt::Key_Return);
    });
    EXPECT_FALSE(window.AskOfficeChange(key));
    EXPECT_EQ(Messages(),
              std::vector<QString>{Q(std::string(xt::Caption) + "\n" + xt::ExpenseGone)});
    EXPECT_EQ(Scalar("select count(*) from EXPENSES"), "0");
}
