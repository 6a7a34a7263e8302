// The expenses register window driven by clicks and keys on a test office: the filter boxes with
// their interlocks and the drop-down's keys, the totals, the details of the current expense, a
// mark through the context menu's action, deleting with Shift+Del after the question, and
// "Принт" into a PDF file read back with pdftotext.

#include "ExpenseTexts.h"
#include "ShopLink.h"
#include "TExpensesForm.h"
#include "TInfo.h"
#include "TestOffice.h"

#include "Grid.h"
#include "QueryModel.h"
#include "TAddExpense.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

using namespace backoffice;
namespace et = backoffice::expensetext;
using shopdata::Decimal;

namespace {

class ExpensesWindowTest : public ::testing::Test {
  protected:
    ExpensesWindowTest() {
        shopui::Dialogs::Install(&dialogs);
        EXPECT_TRUE(shop.Open(office.ShopDatabaseName(), shoptest::TestCredentials()));
        shop.SetStatusText("Магазин Център");
        shopdata::Database db = office.ConnectShop();
        shopdata::Transaction tx = db.Begin();
        const auto contragent = [&](const char* name, const char* bulstat) {
            return (*tx.QueryFirst("INSERT INTO CONTRAGENTS (OFICENAME, BULSTAT, ADDRESS1) "
                                   "VALUES (?, ?, 'София') RETURNING ID",
                                   {name, bulstat}))[0]
                .AsInt();
        };
        const std::int64_t east = contragent("Доставчик 'Изток' ООД", "121555");
        const std::int64_t beta = contragent("Бета АД", "200300400");
        const struct {
            const char* name;
            const char* date;
            const char* sum;
            const char* invoice;
            shopdata::Value office;
            int type;
            int paid;
        } expenses[] = {
            {"cash", "05.01.2026", "10.00", "", shopdata::Null, 2, 1},
            {"eastDelivery", "10.01.2026", "120.50", "Ф-1'2", east, 1, 1},
            {"betaUnpaid", "12.01.2026", "40.00", "F-77", beta, 2, 0},
        };
        for (const auto& e : expenses)
            ids[e.name] = (*tx.QueryFirst(
                "INSERT INTO EXPENSES (EXPENSE_DATE, EXPENSE_SUM, EXPENSE_DOC, "
                "OFFICE_CODE, EXPENSE_TYPE, PAYED, OPERATORNAME, EXPENSE_NOTES) "
                "VALUES (?, ?, ?, ?, ?, ?, 'Мария Иванова', ?) RETURNING ID",
                {*shopdata::ParseDate(e.date), Decimal::FromString(e.sum), e.invoice, e.office,
                 e.type, e.paid, std::string("Бележка ") + e.name}))[0]
                              .AsInt();
        for (const char* name : {"Мляко", "Хляб"})
            tx.Execute("INSERT INTO SUPPLY (SUPLYDATE, SUPPLYARTNUM, SUPPLYYITEM, SUPPLYCOL, "
                       "SUPPLYMONEY, SUPPLYPTR, EXPENSE_ID) VALUES ('10.01.2026', 'A-1', ?, 5, "
                       "60.25, 1, ?)",
                       {name, ids["eastDelivery"]});
        tx.Execute("INSERT INTO REPORTS (R_DATE, REPORT, EXPENSE, FINISHED) VALUES "
                   "('05.01.2026', 100, 0, 'FINISHED')");
        tx.Commit();
    }
    ~ExpensesWindowTest() override { shopui::Dialogs::Install(nullptr); }

    // Opens the window and runs `script` in it.
    void Open(const std::function<void(TExpensesForm&)>& script) {
        dialogs.Then([&](QDialog&) { script(window); });
        window.Run();
    }
    // The listed expenses by name, in the list's order.
    std::string Listed(TExpensesForm& w) { return officetest::ListedNames(w.Model(), ids); }
    // The boxes as x and -, in the order of ExpenseBox.
    static std::string Ticked(TExpensesForm& w) {
        std::string s;
        for (int i = 0; i < ExpenseBoxCount; ++i)
            s += w.Box(static_cast<ExpenseBox>(i))->isChecked() ? 'x' : '-';
        return s;
    }
    static std::string Totals(TExpensesForm& w) {
        std::string s;
        for (int i = 0; i < 4; ++i)
            s += (i ? " " : "") + w.Total(i)->text().toStdString();
        return s;
    }
    std::string Infos() const { return dialogs.Infos(); }

    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    ShopLink shop;
    TInfo info;
    shopui::TAddExpense expense{
        [this]() -> shopdata::Database& { return shop.Db(); },
        [this](const shoplogic::Refusal& r) { info.ShowMessage(r.caption, r.text); }};
    TExpensesForm window{shop, info, expense};
    std::map<std::string, std::int64_t> ids;
};

TEST_F(ExpensesWindowTest, BoxesHoldEachOtherAndFilterTheListAndTotals) {
    Open([&](TExpensesForm& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), et::Caption);
        EXPECT_EQ(w.ShopName()->text(), "Магазин Център");
        EXPECT_EQ(Ticked(w), "---------");
        EXPECT_FALSE(w.StartDate()->isEnabled());
        EXPECT_EQ(Listed(w), "cash eastDelivery betaUnpaid");
        EXPECT_EQ(Totals(w), "100.00 130.50 -30.50 40.00");

        // The firm box ticks "По фактури", locks "Без фактури" and shows the first firm.
        w.Box(ExpenseBox::Firm)->click();
        EXPECT_EQ(Ticked(w), "--xx-----");
        EXPECT_FALSE(w.Box(ExpenseBox::WithoutInvoices)->isEnabled());
        EXPECT_EQ(w.Firms()->currentText(), "Бета АД  200300400");
        EXPECT_EQ(Listed(w), "betaUnpaid");
        // Down chooses the next firm, the one with an apostrophe in its name.
        w.Firms()->setFocus();
        QTest::keyClick(w.Firms(), Qt::Key_Down);
        EXPECT_EQ(Listed(w), "eastDelivery");
        EXPECT_EQ(w.Model().ValueAt(0, "OFICENAME").AsString(), "Доставчик 'Изток' ООД");
        // Esc, Del or Backspace empty the drop-down and untick the firm; the invoices stay
        // listed. Down chooses a firm again, which ticks its box.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Backspace}) {
            QTest::keyClick(w.Firms(), key);
            EXPECT_EQ(Ticked(w), "---x-----") << key;
            EXPECT_EQ(w.Firms()->currentIndex(), -1) << key;
            EXPECT_TRUE(w.Box(ExpenseBox::WithoutInvoices)->isEnabled()) << key;
            EXPECT_EQ(Listed(w), "eastDelivery betaUnpaid") << key;
            QTest::keyClick(w.Firms(), Qt::Key_Down);
            EXPECT_EQ(Ticked(w), "--xx-----") << key;
            EXPECT_EQ(Listed(w), "betaUnpaid") << key;
        }
        QTest::keyClick(w.Firms(), Qt::Key_Escape);

        // "Без фактури" unticks "По фактури" and locks the firm.
        w.Box(ExpenseBox::WithoutInvoices)->click();
        EXPECT_EQ(Ticked(w), "----x----");
        EXPECT_FALSE(w.Box(ExpenseBox::Firm)->isEnabled());
        EXPECT_FALSE(w.Firms()->isEnabled());
        EXPECT_EQ(Listed(w), "cash");
        w.Box(ExpenseBox::WithoutInvoices)->click();
        w.Box(ExpenseBox::Unpaid)->click();
        w.Box(ExpenseBox::Paid)->click();
        EXPECT_EQ(Ticked(w), "--------x");
        EXPECT_EQ(Listed(w), "cash eastDelivery");

        // Only the end date: income and paid expenses up to it.
        w.Box(ExpenseBox::Paid)->click();
        w.Box(ExpenseBox::End)->click();
        EXPECT_TRUE(w.EndDate()->isEnabled());
        w.EndDate()->setDate(QDate(2026, 1, 9));
        EXPECT_EQ(Listed(w), "cash");
        EXPECT_EQ(Totals(w), "100.00 10.00 90.00 40.00");
        // The date fields reach ten years past today.
        EXPECT_GE(w.EndDate()->maximumDate(), QDate::currentDate().addYears(10));
        w.EndDate()->setDate(QDate::currentDate());
        EXPECT_EQ(w.EndDate()->date(), QDate::currentDate());
        EXPECT_EQ(Listed(w), "cash eastDelivery betaUnpaid");
    });
    EXPECT_EQ(Infos(), "");
}

TEST_F(ExpensesWindowTest, ALiabilityMarkFromTheMenuKeepsTheExpenseCurrentAndRed) {
    Open([&](TExpensesForm& w) {
        ASSERT_TRUE(w.List()->SetCurrentKey(ids["eastDelivery"]));
        EXPECT_EQ(w.Notes()->toPlainText(), "Бележка eastDelivery");
        ASSERT_EQ(w.LinesModel().rowCount(), 2);
        EXPECT_EQ(w.LinesModel().index(1, 2).data().toString(), "Хляб");
        const QModelIndex sum = w.Model().index(1, 1);
        EXPECT_EQ(sum.data().toString(), "120.50");
        EXPECT_EQ(sum.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGreen));

        w.MarkLiabilityAction()->trigger();
        EXPECT_EQ(office.ShopScalar("SELECT COALESCE(PAYED, -1) FROM EXPENSES WHERE ID = ?",
                                    {ids["eastDelivery"]}),
                  "-1");
        EXPECT_EQ(w.List()->CurrentKey().AsInt(), ids["eastDelivery"]);
        EXPECT_EQ(w.Model().index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        EXPECT_EQ(Totals(w), "100.00 10.00 90.00 160.50");
        w.Box(ExpenseBox::Unpaid)->click();
        EXPECT_EQ(Listed(w), "eastDelivery betaUnpaid");

        w.MarkPaidAction()->trigger();
        EXPECT_EQ(Totals(w), "100.00 130.50 -30.50 40.00");
        EXPECT_EQ(Listed(w), "betaUnpaid");
        // A line with none of its own shows no delivery lines.
        EXPECT_EQ(w.Notes()->toPlainText(), "Бележка betaUnpaid");
        EXPECT_EQ(w.LinesModel().rowCount(), 0);
    });
    EXPECT_EQ(Infos(), "");
}

TEST_F(ExpensesWindowTest, ShiftDelDeletesTheSelectedAfterTheQuestion) {
    Open([&](TExpensesForm& w) {
        // One row: the question the register asks about a single expense; "Затвори" keeps it.
        ASSERT_TRUE(w.List()->SetCurrentKey(ids["cash"]));
        dialogs.Then(shopuitest::Press("Close"));
        QTest::keyClick(w.List(), Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(Listed(w), "cash eastDelivery betaUnpaid");

        // Two rows: "Да" deletes both; the delivery lines of one stay.
        w.List()->selectRow(0);
        QTest::keyClick(w.List(), Qt::Key_Down, Qt::ShiftModifier);
        ASSERT_EQ(w.List()->SelectedKeys().size(), 2u);
        dialogs.Then(shopuitest::Press("Yes"));
        QTest::keyClick(w.List(), Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(Listed(w), "betaUnpaid");
        // Del alone deletes nothing.
        QTest::keyClick(w.List(), Qt::Key_Delete);
        EXPECT_EQ(Listed(w), "betaUnpaid");
    });
    EXPECT_EQ(Infos(), std::string(et::ConfirmHeading) + "\n" + et::ConfirmDeleteOne + "\n" +
                           et::ConfirmHeading + "\n" + et::ConfirmDeleteMany + "\n");
    EXPECT_EQ(office.ShopScalar("SELECT COUNT(*) FROM SUPPLY WHERE EXPENSE_ID = ?",
                                {ids["eastDelivery"]}),
              "2");
}

// The new expense is found by the key its insert returned, not as the newest: here an older
// import holds a higher key.
TEST_F(ExpensesWindowTest, InsertAddsAnExpenseAndDoubleClickChangesItEachSelectedByItsKey) {
    {
        shopdata::Database db = office.ConnectShop();
        shopdata::Transaction tx = db.Begin();
        tx.Execute("INSERT INTO EXPENSES (ID, EXPENSE_DATE, EXPENSE_SUM, PAYED) VALUES (100000, "
                   "'31.12.2026', 1, 1)");
        tx.Commit();
    }
    const auto typeAmount = [](const char* amount) {
        return [amount](QDialog& d) {
            auto* field = d.findChild<QLineEdit*>("Amount");
            ASSERT_NE(field, nullptr);
            field->setText(amount);
            d.findChild<QPushButton*>("Save")->click();
        };
    };
    std::int64_t added = 0;
    Open([&](TExpensesForm& w) {
        dialogs.Then(typeAmount("55,20"));
        QTest::keyClick(w.List(), Qt::Key_Insert);
        added = std::stoll(office.ShopScalar("SELECT ID FROM EXPENSES WHERE EXPENSE_SUM = 55.2"));
        EXPECT_EQ(w.List()->CurrentKey().AsInt(), added);
        EXPECT_EQ(Totals(w), "100.00 186.70 -86.70 40.00");

        // The double-click on the row opens its change; the same expense stays current.
        dialogs.Then(typeAmount("99,00"));
        emit w.List()->doubleClicked(w.List()->currentIndex());
        EXPECT_EQ(w.List()->CurrentKey().AsInt(), added);
        EXPECT_EQ(w.Model().index(w.List()->currentIndex().row(), 1).data().toString(), "99.00");
    });
    EXPECT_EQ(office.ShopScalar("SELECT EXPENSE_SUM FROM EXPENSES WHERE ID = ?", {added}),
              "99.000");
    EXPECT_EQ(Infos(), "");
}

// The connection is lost while the window is open: each step says what failed in the window's
// own messages and the list stays as it was shown.
TEST_F(ExpensesWindowTest, ADatabaseThatWentAwayGetsTheRegistersMessages) {
    Open([&](TExpensesForm& w) {
        ASSERT_TRUE(w.List()->SetCurrentKey(ids["eastDelivery"]));
        shop.Db().Detach();
        w.Box(ExpenseBox::Paid)->click();
        EXPECT_EQ(w.Model().rowCount(), 3);
        w.MarkLiabilityAction()->trigger();
    });
    // The list and its totals are one read: its failure is the list's message alone.
    const std::string infos = Infos();
    for (const std::string expected : {std::string(et::Message001212) + "\n" + et::ListFailed,
                                       std::string(et::Message001412) + "\n" + et::MarkFailed})
        EXPECT_NE(infos.find(expected), std::string::npos) << expected << "\n" << infos;
    EXPECT_EQ(infos.find(et::Message001312), std::string::npos) << infos;
    EXPECT_EQ(office.ShopScalar("SELECT PAYED FROM EXPENSES WHERE ID = ?", {ids["eastDelivery"]}),
              "1");

    // Opened again without the connection: an empty list the boxes still work on.
    dialogs.shown.clear();
    dialogs.Then(shopuitest::Press("Close"));
    Open([&](TExpensesForm& w) {
        EXPECT_EQ(w.Model().rowCount(), 0);
        w.Box(ExpenseBox::Firm)->click();
        EXPECT_EQ(Ticked(w), "--xx-----");
        w.MarkPaidAction()->trigger();
        w.PrintButton()->click();
    });
    EXPECT_NE(Infos().find(et::ListFailed), std::string::npos) << Infos();
}

TEST_F(ExpensesWindowTest, PrintPutsTheFilteredListUnderItsHeaderIntoAPdf) {
    shoptest::TempFolder folder;
    const QString pdf = QString::fromStdString((folder.Path() / "expenses.pdf").string());
    Open([&](TExpensesForm& w) {
        w.Box(ExpenseBox::ByInvoices)->click();
        w.SetPrintFile(pdf);
        w.PrintButton()->click();
    });
    EXPECT_EQ(Infos(), "");
    const QString text = officetest::PdfText(pdf);
    for (const char* part :
         {"TAVREN Магазин 1.0", "Електронна справка на разходите по фактури", "Начало на печата на",
          "Оператор", "Сума в лв.", "Доставчик 'Изток' ООД", "Ф-1'2", "120.50", "Мария Иванова",
          "Бета АД", "40.00", "Край на справката", "Край на печата на"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // No row numbers, and the expense without an invoice is not in the filtered list.
    EXPECT_FALSE(text.contains("Num"));
    EXPECT_FALSE(text.contains("10.00"));
}

} // namespace
