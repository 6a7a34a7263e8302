// The expenses register on a real shop database: the filters as a table of cases against
// hand-picked expenses, the four totals worked out by hand, the paid and liability marks, the
// deletion of several expenses with the delivery lines they paid for left in place, and the
// interlocks of the filter boxes.

#include "ExpenseRegister.h"
#include "TestOffice.h"

#include "QueryModel.h"

#include <gtest/gtest.h>
#include <map>

using namespace backoffice;
using shopdata::Decimal;

namespace {

// Dates in the cases are written as day.month.year, and the parsed value is taken as it comes, so
// each text passed here has to be a valid date.
shopdata::Date D(const char* text) {
    return *shopdata::ParseDate(text);
}
// Sums are built from their text, so the hand-worked totals below compare to the stotinka.
Decimal M(const char* text) {
    return Decimal::FromString(text);
}

// On the embedded engine, and on the server of the test run when there is one.
class ExpenseRegisterTest : public ::testing::TestWithParam<shoptest::Engine> {
  protected:
    // True only when the run asks for the server engine and no server address is set. The
    // constructor runs before SetUp, so it uses this to fall back to the embedded engine and still
    // build its office; SetUp then skips the test.
    static bool NoServer() {
        return GetParam() == shoptest::Engine::Server && !shoptest::ServerAddress();
    }
    // Seeds two firms, six expenses and three days of turnover in one transaction, so each test
    // starts from the same rows.
    ExpenseRegisterTest()
        : office(NoServer() ? shoptest::Engine::Embedded : GetParam()), db(office.ConnectShop()) {
        shopdata::Transaction tx = db.Begin();
        // Inserts a firm whose tax number is "BG" followed by its Булстат, and returns the
        // generated ID.
        const auto contragent = [&](const char* name, const char* bulstat) {
            return (*tx.QueryFirst("INSERT INTO CONTRAGENTS (OFICENAME, TAXNUMBER, BULSTAT, "
                                   "ADDRESS1) VALUES (?, ?, ?, 'София') RETURNING ID",
                                   {name, std::string("BG") + bulstat, bulstat}))[0]
                .AsInt();
        };
        // The apostrophes in the name and in the Булстат let the firm filter and the stored values
        // be checked with quotes inside them.
        east = contragent("Доставчик 'Изток' ООД", "121'555");
        beta = contragent("Бета АД", "200300400");
        // Name, date, sum, invoice, contragent, type, paid.
        const struct {
            const char* name;
            const char* date;
            const char* sum;
            const char* invoice;
            // An empty optional is written as NULL, so the expense has no firm.
            std::optional<std::int64_t> office;
            // As the filter cases show, 1 is listed as a delivery and 2 as other; NULL counts as
            // other too.
            shopdata::Value type;
            // 1 is paid. Both 0 and NULL are listed as unpaid and counted as owed in the totals.
            shopdata::Value paid;
        } expenses[] = {
            {"cash", "05.01.2026", "10.00", "", {}, 2, 1},
            {"eastDelivery", "10.01.2026", "120.50", "Ф-1'2", east, 1, 1},
            {"betaUnpaid", "10.01.2026", "40.00", "F-77", beta, 2, 0},
            {"untyped", "20.01.2026", "15.25", "", {}, shopdata::Null, shopdata::Null},
            {"eastOwed", "01.02.2026", "300.00", "Ф-9", east, 1, shopdata::Null},
            {"cashDelivery", "15.02.2026", "7.75", "", {}, 1, 1},
        };
        // Each generated ID is stored under the expense's name, and its notes are "Бележка "
        // followed by that name.
        for (const auto& e : expenses)
            ids[e.name] =
                (*tx.QueryFirst("INSERT INTO EXPENSES (EXPENSE_DATE, EXPENSE_SUM, EXPENSE_DOC, "
                                "OFFICE_CODE, EXPENSE_TYPE, PAYED, EXPENSE_NOTES) VALUES (?, ?, "
                                "?, ?, ?, ?, ?) RETURNING ID",
                                {D(e.date), M(e.sum), e.invoice,
                                 e.office ? shopdata::Value(*e.office) : shopdata::Null, e.type,
                                 e.paid, std::string("Бележка ") + e.name}))[0]
                    .AsInt();
        // The turnover of three days.
        const std::pair<const char*, const char*> turnover[] = {
            {"05.01.2026", "100.00"}, {"10.01.2026", "250.50"}, {"01.02.2026", "80.00"}};
        // These reports are the income in the totals: 100.00 + 250.50 + 80.00 = 430.50 over all
        // time.
        for (const auto& [date, sum] : turnover)
            tx.Execute("INSERT INTO REPORTS (R_DATE, REPORT, EXPENSE, FINISHED) VALUES (?, ?, 0, "
                       "'FINISHED')",
                       {D(date), M(sum)});
        tx.Commit();
    }
    // Skipping here follows the embedded fallback in the constructor, so no test body runs against
    // an engine it did not ask for.
    void SetUp() override {
        if (NoServer()) GTEST_SKIP() << "no server (TAVREN_TEST_FB_SERVER)";
    }

    // The names of the listed expenses, in the list's order.
    std::string Listed(const ExpenseFilter& filter) {
        // The list carries only the ID column. The listed rows come back as the fixture's names
        // joined by spaces, in the query's order, as the expected strings show.
        shopui::QueryModel list({{"", 1, shopui::Left, "ID"}});
        list.Open(db, ExpenseListQuery(filter));
        return officetest::ListedNames(list, ids);
    }

    officetest::TestOffice office;
    shopdata::Database db;
    std::int64_t east = 0;
    std::int64_t beta = 0;
    std::map<std::string, std::int64_t> ids;
};

// Dates bound both ends inclusively. For example, "both dates" (10.01 to 31.01) keeps the two
// expenses of 10.01 and "untyped" of 20.01.
TEST_P(ExpenseRegisterTest, FiltersListTheHandPickedExpensesInDateFirmTypeOrder) {
    ExpenseFilter none;
    ExpenseFilter from10;
    from10.start = D("10.01.2026");
    ExpenseFilter to10;
    to10.end = D("10.01.2026");
    ExpenseFilter january;
    january.start = D("10.01.2026");
    january.end = D("31.01.2026");
    ExpenseFilter firm;
    firm.contragent = east;
    firm.byInvoices = true;
    ExpenseFilter invoices;
    invoices.byInvoices = true;
    ExpenseFilter noInvoice;
    noInvoice.withoutInvoices = true;
    ExpenseFilter deliveries;
    deliveries.deliveries = true;
    ExpenseFilter other;
    other.other = true;
    ExpenseFilter unpaid;
    unpaid.unpaid = true;
    ExpenseFilter paid;
    paid.paid = true;
    // Only eastOwed passes: it is a delivery, has invoice Ф-9 and PAYED is NULL. cashDelivery is
    // paid and has no invoice.
    ExpenseFilter owedDeliveries = deliveries;
    owedDeliveries.unpaid = true;
    owedDeliveries.byInvoices = true;
    // Only "cash" passes: it has no invoice, PAYED is 1 and its type is 2. "untyped" fails because
    // its PAYED is NULL.
    ExpenseFilter paidCash = noInvoice;
    paidCash.paid = true;
    paidCash.other = true;
    // The firm "Изток" has expenses on 10.01 and 01.02 only, so an end of 09.01 leaves the list
    // empty.
    ExpenseFilter nothing = firm;
    nothing.end = D("09.01.2026");

    const struct {
        const char* name;
        ExpenseFilter filter;
        const char* listed;
    } cases[] = {
        {"none", none, "cash eastDelivery betaUnpaid untyped eastOwed cashDelivery"},
        {"start", from10, "eastDelivery betaUnpaid untyped eastOwed cashDelivery"},
        {"end", to10, "cash eastDelivery betaUnpaid"},
        {"both dates", january, "eastDelivery betaUnpaid untyped"},
        {"firm with an apostrophe", firm, "eastDelivery eastOwed"},
        {"by invoices", invoices, "eastDelivery betaUnpaid eastOwed"},
        {"without invoices", noInvoice, "cash untyped cashDelivery"},
        {"deliveries", deliveries, "eastDelivery eastOwed cashDelivery"},
        {"other, untyped too", other, "cash betaUnpaid untyped"},
        {"unpaid, empty too", unpaid, "betaUnpaid untyped eastOwed"},
        {"paid", paid, "cash eastDelivery cashDelivery"},
        {"owed deliveries", owedDeliveries, "eastOwed"},
        {"paid cash", paidCash, "cash"},
        {"nothing", nothing, ""},
    };
    // The case name goes into any failure message, so a broken filter shows which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(Listed(c.filter), c.listed) << c.name;

    // The firm's name and the invoice number with their apostrophes, as they are stored.
    shopui::QueryModel list({{"", 1, shopui::Left, "ID"}});
    // Two rows come back, and they are in date order, so row 0 is eastDelivery (10.01) and row 1
    // is eastOwed (01.02).
    list.Open(db, ExpenseListQuery(firm));
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.ValueAt(0, "OFICENAME").AsString(), "Доставчик 'Изток' ООД");
    EXPECT_EQ(list.ValueAt(0, "BULSTAT").AsString(), "121'555");
    EXPECT_EQ(list.ValueAt(0, "EXPENSE_DOC").AsString(), "Ф-1'2");
    EXPECT_TRUE(IsPaid(list.ValueAt(0, "PAYED")));
    EXPECT_FALSE(IsPaid(list.ValueAt(1, "PAYED")));
    EXPECT_EQ(ExpenseNotes(db, ids["eastOwed"]), "Бележка eastOwed");
    // An ID with no expense gives no notes, not an empty string.
    EXPECT_EQ(ExpenseNotes(db, -1), std::nullopt);

    // The drop-down: by company name, with the Булстат.
    const std::vector<ContragentChoice> choices = ExpenseContragents(db);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].key, beta);
    EXPECT_EQ(choices[1].company, "Доставчик 'Изток' ООД");
    EXPECT_EQ(choices[1].bulstat, "121'555");
}

// Income 100.00 + 250.50 + 80.00; paid expenses 10.00 + 120.50 + 7.75; owed 40.00 + 15.25 +
// 300.00, of all time whatever the dates.
TEST_P(ExpenseRegisterTest, TotalsAreTheHandWorkedSumsOfThePeriod) {
    // Worked example for "only the end": income 100.00 + 250.50 = 350.50, paid expenses 10.00 +
    // 120.50 = 130.50, difference 220.00. Liabilities stay 40.00 + 15.25 + 300.00 = 355.25 in
    // every case.
    const struct {
        const char* name;
        std::optional<shopdata::Date> start, end;
        const char *income, *expenses, *difference;
    } cases[] = {
        {"all time", {}, {}, "430.50", "138.25", "292.25"},
        {"only the end: both up to it", {}, D("10.01.2026"), "350.50", "130.50", "220.00"},
        {"only the start", D("01.02.2026"), {}, "80.00", "7.75", "72.25"},
        {"both", D("10.01.2026"), D("31.01.2026"), "250.50", "120.50", "130.00"},
        {"none in the period", D("01.03.2026"), {}, "0.00", "0.00", "0.00"},
    };
    for (const auto& c : cases) {
        ExpenseFilter filter;
        filter.start = c.start;
        filter.end = c.end;
        // The other boxes do not restrict the totals.
        filter.paid = true;
        filter.contragent = beta;
        const ExpenseTotals totals = ReadExpenseTotals(db, filter);
        EXPECT_EQ(totals.income.ToString(2), c.income) << c.name;
        EXPECT_EQ(totals.expenses.ToString(2), c.expenses) << c.name;
        EXPECT_EQ(totals.difference.ToString(2), c.difference) << c.name;
        EXPECT_EQ(totals.liabilities.ToString(2), "355.25") << c.name;
    }
}

// A liability mark writes NULL into PAYED, which the COALESCE check shows as -1. The owed total
// becomes 355.25 + 120.50 = 475.75, and the paid expenses become 138.25 - 120.50 = 17.75.
TEST_P(ExpenseRegisterTest, ALiabilityMarkEmptiesPaidListsItUnpaidAndCountsItOwed) {
    const std::int64_t id = ids["eastDelivery"];
    ASSERT_TRUE(MarkExpense(db, id, false));
    EXPECT_EQ(office.ShopScalar("SELECT COALESCE(PAYED, -1) FROM EXPENSES WHERE ID = ?", {id}),
              "-1");
    ExpenseFilter unpaid;
    unpaid.unpaid = true;
    EXPECT_EQ(Listed(unpaid), "eastDelivery betaUnpaid untyped eastOwed");
    ExpenseTotals totals = ReadExpenseTotals(db, {});
    EXPECT_EQ(totals.liabilities, M("475.75"));
    EXPECT_EQ(totals.expenses, M("17.75"));

    // Marking the expense paid again writes 1, and the owed total goes back to 355.25.
    ASSERT_TRUE(MarkExpense(db, id, true));
    EXPECT_EQ(office.ShopScalar("SELECT PAYED FROM EXPENSES WHERE ID = ?", {id}), "1");
    totals = ReadExpenseTotals(db, {});
    EXPECT_EQ(totals.liabilities, M("355.25"));
    // An expense another station deleted is not marked.
    EXPECT_FALSE(MarkExpense(db, -5, true));
}

TEST_P(ExpenseRegisterTest, DeletingSeveralKeepsTheDeliveryLinesTheyPaidFor) {
    const std::int64_t paidFor = ids["eastDelivery"];
    {
        // Two delivery lines point at eastDelivery through EXPENSE_ID, so the test can check
        // whether deleting the expense touches them.
        shopdata::Transaction tx = db.Begin();
        for (const char* name : {"Мляко", "Хляб"})
            tx.Execute("INSERT INTO SUPPLY (SUPLYDATE, SUPPLYARTNUM, SUPPLYYITEM, SUPPLYCOL, "
                       "SUPPLYMONEY, SUPPLYPTR, EXPENSE_ID) VALUES ('10.01.2026', 'A-1', ?, 5, "
                       "60.25, 1, ?)",
                       {name, paidFor});
        tx.Commit();
    }
    shopui::QueryModel lines({{"", 1, shopui::Left, "SUPPLYYITEM"}});
    lines.Open(db, DeliveryLinesQuery(paidFor));
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(lines.ValueAt(1, "SUPPLYYITEM").AsString(), "Хляб");
    // An expense that paid for no delivery lines gives an empty list.
    lines.Open(db, DeliveryLinesQuery(ids["cash"]));
    EXPECT_EQ(lines.rowCount(), 0);

    // The ID -7 matches no expense, so the count returned is 2, the number actually deleted, and
    // not the 3 keys asked for.
    EXPECT_EQ(DeleteExpenses(db, {paidFor, ids["betaUnpaid"], -7}), 2u);
    EXPECT_EQ(Listed({}), "cash untyped eastOwed cashDelivery");
    // Both lines are still there after the deletion, with their EXPENSE_ID unchanged.
    EXPECT_EQ(office.ShopScalar("SELECT COUNT(*) FROM SUPPLY WHERE EXPENSE_ID = ?", {paidFor}),
              "2");
}

// The boxes after a few clicks: ticked boxes as x, unticked as -, in the order of ExpenseBox,
// then whether the firm box and "Без фактури" can be used, and the drop-down's choice.
std::string Shown(const ExpenseBoxes& b) {
    // Each box gives one character in ExpenseBox order, so a string of nine marks means nine
    // boxes.
    std::string s;
    for (bool on : b.ticked)
        s += on ? 'x' : '-';
    s += std::string(" firm:") + (b.firmEnabled ? "on" : "off");
    s += std::string(" without:") + (b.withoutInvoicesEnabled ? "on" : "off");
    return s + " chosen:" + std::to_string(b.chosen);
}

TEST(ExpenseBoxesTest, TheBoxesHoldEachOtherAsTheWindowShowsThem) {
    using B = ExpenseBox;
    // The number of firms in the drop-down. Set and Choose are given it whenever a box or a choice
    // can pick a firm.
    const int contragents = 3;
    using Step = std::function<void(ExpenseBoxes&)>;
    // Builds a step that ticks or unticks one box, so each case reads as a sequence of clicks.
    const auto tick = [](B box, bool on = true) {
        return [box, on](ExpenseBoxes& b) { b.Set(box, on, contragents); };
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        const char* shown;
    } cases[] = {
        {"nothing ticked", {}, "--------- firm:on without:on chosen:-1"},
        {"firm ticks by invoices, shows the first firm",
         {tick(B::Firm)},
         "--xx----- firm:on without:off chosen:0"},
        {"unticking the firm empties it, by invoices stays",
         {tick(B::Firm), tick(B::Firm, false)},
         "---x----- firm:on without:on chosen:-1"},
        {"unticking by invoices unticks and locks the firm",
         {tick(B::Firm), tick(B::ByInvoices, false)},
         "--------- firm:off without:on chosen:-1"},
        {"without invoices unticks by invoices and locks the firm",
         {tick(B::ByInvoices), tick(B::WithoutInvoices)},
         "----x---- firm:off without:on chosen:-1"},
        {"by invoices unticks without invoices and frees the firm",
         {tick(B::WithoutInvoices), tick(B::ByInvoices)},
         "---x----- firm:on without:on chosen:-1"},
        {"choosing a firm ticks it",
         {[](ExpenseBoxes& b) { b.Choose(2, contragents); }},
         "--xx----- firm:on without:off chosen:2"},
        {"Esc in the drop-down empties it and unticks the firm",
         {[](ExpenseBoxes& b) { b.Choose(1, contragents); },
          [](ExpenseBoxes& b) { b.EmptyFirm(); }},
         "---x----- firm:on without:on chosen:-1"},
        {"no firm is chosen while the firm is locked",
         {tick(B::WithoutInvoices), [](ExpenseBoxes& b) { b.Choose(1, contragents); }},
         "----x---- firm:off without:on chosen:-1"},
        {"deliveries and other exclude each other",
         {tick(B::Deliveries), tick(B::Other)},
         "------x-- firm:on without:on chosen:-1"},
        {"other and deliveries",
         {tick(B::Other), tick(B::Deliveries)},
         "-----x--- firm:on without:on chosen:-1"},
        {"unpaid and paid exclude each other",
         {tick(B::Unpaid), tick(B::Paid)},
         "--------x firm:on without:on chosen:-1"},
        {"dates stay with the rest",
         {tick(B::Start), tick(B::End), tick(B::Paid), tick(B::Unpaid)},
         "xx-----x- firm:on without:on chosen:-1"},
    };
    // Each case starts from fresh boxes, so the steps of one case do not carry over into the next.
    for (const auto& c : cases) {
        ExpenseBoxes boxes;
        for (const Step& step : c.steps)
            step(boxes);
        EXPECT_EQ(Shown(boxes), c.shown) << c.name;
    }

    // The filter the boxes ask for: the chosen firm's key, the dates only while ticked.
    ExpenseBoxes boxes;
    // Index 1 picks the second firm of the list given to Filter, key 22. Choosing a firm also
    // ticks "by invoices", as the cases above show.
    boxes.Choose(1, contragents);
    boxes.Set(B::End, true, contragents);
    boxes.Set(B::Unpaid, true, contragents);
    // The start date is passed but its box is unticked, so the filter gets no start. The end box
    // is ticked, so the end is kept.
    const ExpenseFilter filter = boxes.Filter(D("01.01.2026"), D("31.01.2026"),
                                              {{11, "А", "1"}, {22, "Б", "2"}, {33, "В", "3"}});
    EXPECT_EQ(filter.start, std::nullopt);
    EXPECT_EQ(filter.end, D("31.01.2026"));
    EXPECT_EQ(filter.contragent, 22);
    EXPECT_TRUE(filter.byInvoices && filter.unpaid);
    EXPECT_FALSE(filter.withoutInvoices || filter.paid || filter.deliveries || filter.other);
}

// The suite runs once per engine, and each instance is named with the engine's name.
INSTANTIATE_TEST_SUITE_P(Engines, ExpenseRegisterTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });

} // namespace
