// Expenses and their contragents saved in every mode of the till and the back office, on real
// shop databases.

#include "DeliveryLines.h"
#include "ExpenseEntry.h"
#include "ShopFixture.h"

#include <functional>
#include <thread>
#include <vector>

using namespace shopdata;
using namespace shoplogic;
using logictest::D;

namespace {

const PeriodOpener kTill{4, "Мария Иванова", 3, 2};

class ExpenseTest : public logictest::ShopFixture {
  protected:
    // The till's float and an open turnover record with this REPORT and EXPENSE.
    std::int64_t Open(const char* report, const char* expense, const char* till = "100") {
        return RunBooking(Db(), [&](Transaction& tx) {
            tx.Execute("INSERT INTO TILLS (PRIMARY_SUM, TILL_NUM, MAGAZIN_ID) VALUES (?, ?, ?)",
                       {D(till), kTill.tillNumber, kTill.shopNumber});
            return AppendThroughInsertProcedure(tx, "REPORTS",
                                                {{"REPORT", D(report)},
                                                 {"NONFISCALREPORT", D(report)},
                                                 {"EXPENSE", D(expense)},
                                                 {"FINISHED", "NOT"}});
        });
    }
    static ExpenseForm Cash(const char* amount, const char* notes = "") {
        ExpenseForm form;
        form.date = Today();
        form.amount = amount;
        form.notes = notes;
        return form;
    }
    static ExpenseForm Invoice(const char* amount, const char* bulstat, bool paid = true) {
        ExpenseForm form = Cash(amount);
        form.byInvoice = true;
        form.paid = paid;
        form.invoice = "0000012345";
        form.bulstat = bulstat;
        form.taxNumber = std::string("BG") + bulstat;
        form.company = "Доставчик О'Нийл ООД";
        form.address1 = "гр. София";
        form.address2 = "ул. \"Витоша\" 1";
        return form;
    }
    std::string Expense() { return Scalar("SELECT EXPENSE FROM REPORTS"); }
    std::string Count(const char* table) {
        return Scalar(std::string("SELECT COUNT(*) FROM ") + table);
    }
    // A pending delivery line, for the delivery modes to mark.
    std::int64_t PendingLine() {
        return RunBooking(Db(), [&](Transaction& tx) {
            return AppendThroughInsertProcedure(
                tx, "SUPPLY", {{"SUPPLYCOL", D("2")}, {"SUPPLYMONEY", D("5")}, {"SUPPLYPTR", 0}});
        });
    }
};

std::string Repeat(const char* text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// What the delivery window adds to the booking: its pending line gets the new expense.
std::function<void(PeriodBooking&)> Marking(std::int64_t line) {
    return [line](PeriodBooking& booking) {
        booking.Part([line](BookingBlock& b) {
            b.Add("UPDATE SUPPLY SET SUPPLYPTR = 1, EXPENSE_ID = :EXPENSE_ID WHERE ID = " +
                  b.Input("INTEGER", line) + ";");
        });
    };
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The till

// The till's cash is float + REPORT − EXPENSE: a paid expense may take it to 0, not below, and
// the window's check agrees with the save's. A refused expense by invoice leaves nothing, not its
// new contragent either.
TEST_P(ExpenseTest, APaidExpenseNeedsTheTillsCash) {
    struct Case {
        const char* expenseBefore;
        bool accepted;
        const char* expenseAfter;
    };
    const std::int64_t period = Open("50", "0");
    TillSettings till;
    till.tillNumber = kTill.tillNumber;
    till.shopNumber = kTill.shopNumber;
    for (const Case c : {Case{"121.00", false, "121.00"}, Case{"120.00", true, "150.00"}}) {
        SCOPED_TRACE(c.expenseBefore);
        RunBooking(Db(), [&](Transaction& tx) {
            tx.Execute("UPDATE REPORTS SET EXPENSE = ?", {D(c.expenseBefore)});
        });
        EXPECT_EQ(CheckTillCash(Db(), till, D("30")).has_value(), !c.accepted);

        for (ExpenseForm form : {Cash("30", "такси"), Invoice("30", "175000001")}) {
            const SavedExpense saved = SaveTillExpense(Db(), form, kTill);
            if (!c.accepted) {
                ASSERT_TRUE(saved.refusal);
                EXPECT_EQ(saved.refusal->text, expensetext::NoCash);
                continue;
            }
            ASSERT_FALSE(saved.refusal) << saved.refusal->text;
            EXPECT_EQ(Scalar("SELECT EXPENSE_SUM || '/' || PAYED || '/' || EXPENSE_TYPE || '/' || "
                             "REPORT_ID || '/' || TILL || '/' || MAGAZIN_ID || '/' || "
                             "OPERATORNAME || '/' || EXPENSE_NOTES FROM EXPENSES WHERE ID = ?",
                             {saved.expenseKey}),
                      "30.000/1/2/" + std::to_string(period) + "/3/2/Мария Иванова/такси");
            break; // the till has no more cash for the second
        }
        EXPECT_EQ(Expense(), c.expenseAfter);
        EXPECT_EQ(Count("EXPENSES"), c.accepted ? "1" : "0");
        EXPECT_EQ(Count("CONTRAGENTS"), "0");
    }
}

// The period is opened by the booking only: the window's check reads the float without opening
// one, a refusal opens none, and the expense belongs to the period its booking opened.
TEST_P(ExpenseTest, APaidExpenseOpensThePeriodOnlyWhenItIsBooked) {
    RunBooking(Db(), [&](Transaction& tx) {
        tx.Execute("INSERT INTO TILLS (PRIMARY_SUM, TILL_NUM, MAGAZIN_ID) VALUES (40, 3, 2)");
    });
    TillSettings till;
    till.tillNumber = 3;
    till.shopNumber = 2;
    EXPECT_EQ(AvailableTillCash(Db(), till), D("40"));
    EXPECT_TRUE(CheckTillCash(Db(), till, D("40.01")));
    EXPECT_TRUE(SaveTillExpense(Db(), Cash("40.01"), kTill).refusal);
    EXPECT_EQ(Count("REPORTS"), "0");

    // The operator's name is cut to what EXPENSES holds (30), not refused.
    PeriodOpener longName = kTill;
    longName.operatorName = Repeat("Ю", 35);
    const SavedExpense saved = SaveTillExpense(Db(), Cash("40"), longName);
    ASSERT_FALSE(saved.refusal);
    EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || MAX(EXPENSE) || '/' || MAX(OPERATOR_ID) FROM "
                     "REPORTS"),
              "1/40.00/4");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM EXPENSES E JOIN REPORTS R ON R.REPORT_ID = E.REPORT_ID"),
              "1");
    EXPECT_EQ(Scalar("SELECT OPERATORNAME FROM EXPENSES"), Repeat("Ю", 30));
}

// An unknown Булстат registers one contragent with the invoice's company; the next expense with
// that Булстат finds it (blanks around do not count) and keeps its data. An unpaid invoice is
// PAYED 0 and leaves the turnover alone.
TEST_P(ExpenseTest, AnInvoiceFindsOrRegistersItsContragentByBulstat) {
    Open("50", "0");
    EXPECT_FALSE(FindContragent(Db(), "131234567"));
    const SavedExpense first = SaveTillExpense(Db(), Invoice("12.50", "131234567", false), kTill);
    ASSERT_FALSE(first.refusal) << first.refusal->text;
    ASSERT_TRUE(first.contragentKey);
    const auto found = FindContragent(Db(), " 131234567 ");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->key, *first.contragentKey);
    EXPECT_EQ(found->company, "Доставчик О'Нийл ООД");
    EXPECT_EQ(found->taxNumber, "BG131234567");
    EXPECT_EQ(found->address1 + "|" + found->address2, "гр. София|ул. \"Витоша\" 1");
    EXPECT_EQ(Expense(), "0.00");
    EXPECT_EQ(Scalar("SELECT PAYED || '/' || EXPENSE_DOC || '/' || OFFICE_CODE || '/' || "
                     "COALESCE(REPORT_ID, 'none') FROM EXPENSES"),
              "0/0000012345/" + std::to_string(*first.contragentKey) + "/none");

    ExpenseForm again = Invoice("7", " 131234567", true);
    again.company = "Друго име";
    const SavedExpense second = SaveTillExpense(Db(), again, kTill);
    ASSERT_FALSE(second.refusal);
    EXPECT_EQ(second.contragentKey, first.contragentKey);
    EXPECT_EQ(Count("CONTRAGENTS"), "1");
    EXPECT_EQ(FindContragent(Db(), "131234567")->company, "Доставчик О'Нийл ООД");
    EXPECT_EQ(Expense(), "7.00");

    // Not by invoice: no contragent and no invoice number, whatever the fields hold.
    ExpenseForm cash = Invoice("1", "131234567");
    cash.byInvoice = false;
    const SavedExpense third = SaveTillExpense(Db(), cash, kTill);
    EXPECT_FALSE(third.contragentKey);
    EXPECT_EQ(Scalar("SELECT COALESCE(OFFICE_CODE, 0) || '/' || EXPENSE_DOC FROM EXPENSES WHERE "
                     "ID = ?",
                     {third.expenseKey}),
              "0/");
}

// Bad input is refused with its own text and writes nothing; an amount is a positive number to
// the stotinka and the same in the expense and the turnover.
TEST_P(ExpenseTest, BadFormsAreRefusedAndGoodAmountsBookedExactly) {
    Open("0", "0", "2000000000000000");
    const std::string longText(21, 'x');
    struct Bad {
        std::function<void(ExpenseForm&)> change;
        const char* text;
    };
    const std::vector<Bad> bad = {
        {[](ExpenseForm& f) { f.amount = "abc"; }, expensetext::AmountNotNumber},
        {[](ExpenseForm& f) { f.amount = ""; }, expensetext::AmountNotNumber},
        {[](ExpenseForm& f) { f.amount = "1,5,0"; }, expensetext::AmountNotNumber},
        {[](ExpenseForm& f) { f.amount = "1e3"; }, expensetext::AmountNotNumber},
        {[](ExpenseForm& f) { f.amount = "1'0"; }, expensetext::AmountNotNumber},
        {[](ExpenseForm& f) { f.amount = "0"; }, expensetext::AmountNotPositive},
        {[](ExpenseForm& f) { f.amount = "0.001"; }, expensetext::AmountStotinki},
        {[](ExpenseForm& f) { f.amount = "-5"; }, expensetext::AmountNotPositive},
        {[](ExpenseForm& f) { f.amount = "12,345"; }, expensetext::AmountStotinki},
        {[](ExpenseForm& f) { f.amount = "1234567890123456"; }, expensetext::AmountTooBig},
        {[&](ExpenseForm& f) { f.invoice = longText; }, expensetext::InvoiceTooLong},
        {[&](ExpenseForm& f) { f.bulstat = longText; }, expensetext::BulstatTooLong},
        {[&](ExpenseForm& f) { f.taxNumber = longText; }, expensetext::TaxNumberTooLong},
        {[](ExpenseForm& f) { f.company = Repeat("Я", 51); }, expensetext::CompanyTooLong},
        {[](ExpenseForm& f) { f.address2 = std::string(30, 'a'); }, expensetext::AddressTooLong},
        {[](ExpenseForm& f) { f.notes = std::string(161, 'n'); }, expensetext::TillNotesTooLong},
        {[](ExpenseForm& f) { f.invoice = " "; }, expensetext::InvoiceMissing},
        {[](ExpenseForm& f) { f.company = ""; }, expensetext::InvoiceMissing},
    };
    for (const Bad& b : bad) {
        ExpenseForm form = Invoice("10", "175000002");
        b.change(form);
        SCOPED_TRACE(form.amount + " " + b.text);
        const SavedExpense saved = SaveTillExpense(Db(), form, kTill);
        ASSERT_TRUE(saved.refusal);
        EXPECT_EQ(saved.refusal->text, b.text);
    }
    EXPECT_EQ(Count("EXPENSES") + "/" + Count("CONTRAGENTS") + "/" + Expense(), "0/0/0.00");

    // At the limits everything fits its column.
    ExpenseForm full = Invoice("999999999999999.99", std::string(20, '1').c_str());
    full.company = Repeat("Я", 50);
    full.address1 = Repeat("Ж", 29);
    full.notes = Repeat("щ", 160);
    full.invoice = std::string(20, '9');
    full.taxNumber = std::string(20, '2');
    const SavedExpense fits = SaveTillExpense(Db(), full, kTill);
    EXPECT_FALSE(fits.refusal) << fits.refusal->text;
    EXPECT_EQ(Expense(), "999999999999999.99");
    EXPECT_EQ(Scalar("SELECT EXPENSE_SUM FROM EXPENSES"), "999999999999999.990");

    struct Good {
        const char* typed;
        const char* booked;
    };
    for (const Good g : {Good{" 12,5 ", "12.50"}, Good{"10.500", "10.50"}, Good{"0,01", "0.01"},
                         Good{"+7", "7.00"}}) {
        SCOPED_TRACE(g.typed);
        const std::string before = Expense();
        const SavedExpense saved = SaveTillExpense(Db(), Cash(g.typed), kTill);
        ASSERT_FALSE(saved.refusal);
        EXPECT_EQ(Scalar("SELECT CAST(EXPENSE_SUM AS NUMERIC(18,2)) FROM EXPENSES WHERE ID = ?",
                         {saved.expenseKey}),
                  g.booked);
        EXPECT_EQ(D(Expense().c_str()) - D(before.c_str()), D(g.booked));
    }
}

// The delivery's marking is booked with its expense: a delivery expense is type 1 by invoice
// and its line points at it; when the marking or the cash fails, neither is saved, nor the new
// contragent, nor the turnover.
TEST_P(ExpenseTest, TheDeliverysMarkingIsSavedWithItsExpenseOrNotAtAll) {
    Open("0", "0");
    const std::int64_t line = PendingLine();
    auto lineState = [&] {
        return Scalar("SELECT SUPPLYPTR || '/' || COALESCE(EXPENSE_ID, 0) FROM SUPPLY WHERE ID = ?",
                      {line});
    };

    auto failing = [](PeriodBooking& booking) {
        booking.Part([](BookingBlock& b) { b.Refuse("1 = 1", "LINES_GONE"); });
    };
    EXPECT_THROW(SaveTillDeliveryExpense(Db(), Invoice("10", "175000003", false), kTill, failing),
                 BookingRefused);
    const SavedExpense noCash =
        SaveTillDeliveryExpense(Db(), Invoice("100.01", "175000003", true), kTill, Marking(line));
    ASSERT_TRUE(noCash.refusal);
    EXPECT_EQ(noCash.refusal->text, expensetext::NoCash);
    EXPECT_EQ(Count("EXPENSES") + "/" + Count("CONTRAGENTS") + "/" + Expense(), "0/0/0.00");
    EXPECT_EQ(lineState(), "0/0");

    ExpenseForm form = Invoice("100", "175000003", true);
    form.byInvoice = false; // the delivery's expense is by invoice whatever the box said
    const SavedExpense saved = SaveTillDeliveryExpense(Db(), form, kTill, Marking(line));
    ASSERT_FALSE(saved.refusal);
    EXPECT_EQ(lineState(), "1/" + std::to_string(saved.expenseKey));
    EXPECT_EQ(Scalar("SELECT EXPENSE_TYPE || '/' || OFFICE_CODE FROM EXPENSES"),
              "1/" + std::to_string(*saved.contragentKey));
    EXPECT_EQ(Expense(), "100.00");
}

// The delivery window's invoice route with its own marking: the expense charges the list's total
// and exactly the rows of that list are marked with it, with the delivery's line under the
// operator's notes. A row another station recorded meanwhile refuses the whole save.
TEST_P(ExpenseTest, TheInvoiceRouteMarksExactlyTheListItCharged) {
    Open("0", "0");
    RunBooking(Db(), [&](Transaction& tx) {
        for (const char* money : {"5", "7.5"})
            AppendThroughInsertProcedure(tx, "SUPPLY",
                                         {{"ITEM_ID", money[0] == '5' ? 1 : 2},
                                          {"SUPPLYCOL", D("1")},
                                          {"SUPPLYMONEY", D(money)},
                                          {"SUPPLYPTR", 0},
                                          {"TILL", kTill.tillNumber}});
    });
    const PendingDelivery list = ReadPendingDelivery(Db());
    ASSERT_EQ(list.total, D("12.5"));
    auto save = [&] {
        ExpenseForm form = Invoice(FormatMoney(list.total).c_str(), "175000010");
        form.notes = "фактура";
        return SaveTillDeliveryExpense(Db(), form, kTill, [&](PeriodBooking& booking) {
            MarkDeliveryRecorded(booking, list);
        });
    };
    auto setSecond = [&](int ptr) {
        RunBooking(Db(), [&](Transaction& tx) {
            tx.Execute("UPDATE SUPPLY SET SUPPLYPTR = ? WHERE ITEM_ID = 2", {ptr});
        });
    };

    setSecond(1);
    try {
        save();
        FAIL() << "a list another station recorded was charged";
    } catch (const BookingRefused& refused) {
        EXPECT_EQ(refused.Reason(), kDeliveryChanged);
    }
    EXPECT_EQ(Count("EXPENSES") + "/" + Count("CONTRAGENTS") + "/" + Expense(), "0/0/0.00");
    EXPECT_EQ(Scalar("SELECT SUPPLYPTR FROM SUPPLY WHERE ITEM_ID = 1"), "0");

    setSecond(0);
    const SavedExpense saved = save();
    ASSERT_FALSE(saved.refusal);
    EXPECT_EQ(Scalar("SELECT LIST(SUPPLYPTR || '/' || EXPENSE_ID) FROM SUPPLY"),
              "1/" + std::to_string(saved.expenseKey) + ",1/" + std::to_string(saved.expenseKey));
    EXPECT_EQ(Scalar("SELECT EXPENSE_NOTES FROM EXPENSES"),
              "фактура\nДоставка на стока - " + FormatDate(Today()));
    EXPECT_EQ(Expense(), "12.50");
}

// ---------------------------------------------------------------------------------------------
// The back office

// The back office saves without operator, till or turnover, even a paid expense; its delivery
// cost marks the lines in the same statement; a change rewrites the row by its key (and drops
// the contragent with the box); a change of an expense deleted meanwhile is refused, whole.
TEST_P(ExpenseTest, TheBackOfficeSavesAndChangesWithoutTheTurnover) {
    Open("0", "0", "0");
    const SavedExpense added = SaveOfficeExpense(Db(), Invoice("250.40", "175000004"));
    ASSERT_FALSE(added.refusal) << added.refusal->text;
    EXPECT_EQ(Scalar("SELECT EXPENSE_TYPE || '/' || PAYED || '/' || COALESCE(OPERATORNAME, '-') "
                     "|| COALESCE(TILL, '-') || COALESCE(REPORT_ID, '-') FROM EXPENSES"),
              "2/1/---");
    EXPECT_EQ(Expense(), "0.00");

    const std::int64_t line = PendingLine();
    const SavedExpense cost =
        SaveOfficeDeliveryCost(Db(), Invoice("10", "175000004"), [line](BookingBlock& b) {
            b.Add("UPDATE SUPPLY SET SUPPLYPTR = 1, EXPENSE_ID = :EXPENSE_ID WHERE ID = " +
                  b.Input("INTEGER", line) + ";");
        });
    ASSERT_FALSE(cost.refusal);
    EXPECT_EQ(cost.contragentKey, added.contragentKey);
    EXPECT_EQ(Scalar("SELECT EXPENSE_ID FROM SUPPLY"), std::to_string(cost.expenseKey));
    EXPECT_EQ(Scalar("SELECT EXPENSE_TYPE FROM EXPENSES WHERE ID = ?", {cost.expenseKey}), "1");

    auto form = ReadExpenseForm(Db(), added.expenseKey);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->byInvoice && form->paid);
    EXPECT_EQ(form->amount + "/" + form->bulstat + "/" + form->company, "250.40/175000004/"
                                                                        "Доставчик О'Нийл ООД");
    form->amount = "99,9";
    form->paid = false;
    form->notes = "платено по банка";
    ASSERT_FALSE(ChangeOfficeExpense(Db(), added.expenseKey, *form).refusal);
    EXPECT_EQ(Scalar("SELECT EXPENSE_SUM || '/' || PAYED || '/' || OFFICE_CODE || '/' || "
                     "EXPENSE_NOTES FROM EXPENSES WHERE ID = ?",
                     {added.expenseKey}),
              "99.900/0/" + std::to_string(*added.contragentKey) + "/платено по банка");
    form->byInvoice = false;
    ASSERT_FALSE(ChangeOfficeExpense(Db(), added.expenseKey, *form).refusal);
    EXPECT_EQ(Scalar("SELECT COALESCE(OFFICE_CODE, 0) || '/' || EXPENSE_DOC FROM EXPENSES WHERE "
                     "ID = ?",
                     {added.expenseKey}),
              "0/");

    RunBooking(Db(), [&](Transaction& tx) {
        tx.Execute("DELETE FROM EXPENSES WHERE ID = ?", {added.expenseKey});
    });
    ExpenseForm gone = Invoice("5", "175000099");
    const SavedExpense changed = ChangeOfficeExpense(Db(), added.expenseKey, gone);
    ASSERT_TRUE(changed.refusal);
    EXPECT_EQ(changed.refusal->text, expensetext::ExpenseGone);
    EXPECT_FALSE(FindContragent(Db(), "175000099")) << "nothing of the change is left";
    EXPECT_EQ(Count("EXPENSES"), "1");
    EXPECT_EQ(Expense(), "0.00");
}

// ---------------------------------------------------------------------------------------------
// Stations at the same time

// Two tills paying expenses at once: the turnover's EXPENSE is the sum of all of them and every
// note is on its own expense; stations (a back office among them) registering the same new
// Булстат at once make one contragent and all their expenses point at it, also in a shop without
// kinds of expenses.
TEST_P(ExpenseTest, StationsPayingAndRegisteringAtOnceLoseNothing) {
    Open("0", "0", "100000");
    RunBooking(Db(), [&](Transaction& tx) {
        tx.Execute("INSERT INTO TILLS (PRIMARY_SUM, TILL_NUM, MAGAZIN_ID) VALUES (100000, 5, 2)");
    });
    constexpr int kRounds = 12;
    for (const char* prefix : {"2000000", "3000000"}) {
        SCOPED_TRACE(prefix);
        if (prefix[0] == '3')
            RunBooking(Db(), [&](Transaction& tx) { tx.Execute("DELETE FROM EXPENSE_TYPES"); });
        auto station = [&](int number) {
            Database db = Connect();
            PeriodOpener who = kTill;
            who.tillNumber = number == 2 ? 5 : kTill.tillNumber;
            for (int round = 0; round < kRounds; ++round) {
                ExpenseForm form = Invoice("20", (prefix + std::to_string(round)).c_str());
                form.notes = "каса " + std::to_string(number) + " път " + std::to_string(round);
                const SavedExpense saved =
                    number == 3 ? SaveOfficeExpense(db, form) : SaveTillExpense(db, form, who);
                ASSERT_FALSE(saved.refusal) << saved.refusal->text;
            }
        };
        std::vector<std::thread> stations;
        for (int number = 1; number <= 3; ++number)
            stations.emplace_back(station, number);
        for (std::thread& t : stations)
            t.join();

        EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || COUNT(DISTINCT BULSTAT) FROM CONTRAGENTS "
                         "WHERE BULSTAT STARTING WITH ?",
                         {std::string(prefix)}),
                  std::to_string(kRounds) + "/" + std::to_string(kRounds));
        // Each note on its own row, with its station's till; each expense on its round's
        // company.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM EXPENSES E JOIN CONTRAGENTS C ON C.ID = "
                         "E.OFFICE_CODE WHERE C.BULSTAT STARTING WITH ? AND E.EXPENSE_NOTES = "
                         "'каса ' || CASE WHEN E.TILL = 5 THEN 2 WHEN E.TILL IS NULL THEN 3 ELSE "
                         "1 END || ' път ' || SUBSTRING(C.BULSTAT FROM 8)",
                         {std::string(prefix)}),
                  std::to_string(3 * kRounds));
    }
    EXPECT_EQ(Expense(), std::to_string(2 * 2 * kRounds * 20) + ".00");
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT CAST(EXPENSE_NOTES AS VARCHAR(40))) FROM EXPENSES"),
              std::to_string(3 * kRounds));
}

INSTANTIATE_TEST_SUITE_P(Engines, ExpenseTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });
