// The till's enquiries on a small shop: what each page selects for a period and a group, the
// sales totals, and who may read the sales and the turnovers.

#include "Enquiries.h"
#include "TestTill.h"

#include <gtest/gtest.h>

using namespace cashdesk;
using namespace cashdesk::enquiry;
using namespace std::chrono;
using shopdata::Value;

namespace {

// Day is the one date every sale and record falls on unless a test moves it. Plus(n) shifts it by
// whole days through sys_days, so Plus(1) is 11 March and Plus(-1) is 9 March.
const shopdata::Date Day = 2026y / March / 10;
shopdata::Date Plus(int n) {
    return shopdata::Date(sys_days(Day) + days(n));
}
// A period whose first and last day are both Day; the tests show that both ends are inclusive.
const Period TheDay{Day, Day};

// Each test gets a fresh TestTill and its own connection to it. The members are built in
// declaration order, so till must stay declared before db for db(till.Connect()) to find it built.
class EnquiryTest : public ::testing::Test {
  protected:
    EnquiryTest() : db(till.Connect()) {}

    // One sold line. Group and date have defaults, so a test names only what differs from "001"
    // sold on Day.
    struct Sold {
        std::string artnum;
        std::string price;
        std::string quantity;
        std::string operatorName;
        std::string group = "001";
        shopdata::Date date = Day;
    };
    // Each call writes one RETAILS row in its own committed transaction. IDs come from ++lines, so
    // the first line is 1. The total is price times quantity, e.g. 0.50 × 4 = 2.000 for A-9. The
    // item name is derived from the article number.
    void Sell(const Sold& s) {
        shopdata::Transaction tx = db.Begin();
        const auto price = shopdata::Decimal::FromString(s.price);
        const auto quantity = shopdata::Decimal::FromString(s.quantity);
        tx.Execute("INSERT INTO RETAILS (ID, ADATE, ARTNUM, ITEM, DESCRIPTION, GRP_NUM, PRICE, "
                   "COL, TOTAL_PRICE, INVOICE, OPERATORNAME) "
                   "VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, 'Б', ?)",
                   {++lines, Value(s.date), s.artnum, "Име " + s.artnum, s.group, Value(price),
                    Value(quantity), Value(price * quantity), s.operatorName});
        tx.Commit();
    }
    // Runs a statement's SQL with its bound parameters through the database's lookups and returns
    // every row.
    std::vector<shopdata::Row> Rows(const Statement& s) {
        return db.Lookups().Query(s.sql, s.params);
    }

    tilltest::TestTill till;
    shopdata::Database db;
    // Counter shared by all Sell calls in one test, keeping RETAILS IDs unique.
    int lines = 0;
};

// Reads a column as text, so the expectations compare the formatted values, e.g. "2.000".
std::string Text(const shopdata::Row& row, const char* column) {
    return row[column].AsString();
}

} // namespace

// Five lines fall on Day and one of 7 pieces on the next day. A-1 is grouped per operator: Мария 2
// and Петър 1 + 1 = 2. A-2 has two catalogue rows but still gives one row with the first barcode.
// A-9 is missing from the catalogue, so its barcode is empty.
TEST_F(EnquiryTest, SalesCountEachSoldLineOnce) {
    till.AddArticle({"3800001", "A-1", "Хляб"});
    // Two catalogue rows share one article number; the sold article A-9 has left the catalogue.
    till.AddArticle({"3800002", "A-2", "Мляко"});
    till.AddArticle({"3800003", "A-2", "Мляко 2"});
    Sell({"A-1", "1.00", "2", "Мария Иванова"});
    Sell({"A-1", "1.00", "1", "Петър Петров"});
    Sell({"A-1", "1.00", "1", "Петър Петров"});
    Sell({"A-2", "2.00", "3", "Мария Иванова"});
    Sell({"A-9", "0.50", "4", "Мария Иванова", "002"});
    Sell({"A-1", "1.00", "7", "Мария Иванова", "001", Plus(1)});

    const auto rows = Rows(SalesRows(TheDay, std::nullopt));
    struct Expected {
        const char* artnum;
        const char* operatorName;
        const char* quantity;
        const char* amount;
        const char* barcode;
    };
    const Expected expected[] = {
        {"A-1", "Мария Иванова", "2.000", "2.000", "3800001"},
        {"A-1", "Петър Петров", "2.000", "2.000", "3800001"},
        {"A-2", "Мария Иванова", "3.000", "6.000", "3800002"},
        {"A-9", "Мария Иванова", "4.000", "2.000", ""},
    };
    // The rows are expected ordered by article number and then by operator.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(rows[i], "ARTNUM"), expected[i].artnum);
        EXPECT_EQ(Text(rows[i], "OPERATORNAME"), expected[i].operatorName);
        EXPECT_EQ(Text(rows[i], "SUMA1"), expected[i].quantity);
        EXPECT_EQ(Text(rows[i], "SUMA"), expected[i].amount);
        EXPECT_EQ(Text(rows[i], "BARCODE"), expected[i].barcode);
    }
    shopdata::Transaction tx = db.Begin();
    // For the whole day the amount is 2 + 1 + 1 + 6 + 2 = 12.00 and the quantity is 2 + 1 + 1 + 3
    // + 4 = 11.000. The next day's 7 is left out.
    const Totals all = ReadSalesTotals(tx, TheDay, std::nullopt);
    EXPECT_EQ(all.AmountText(), "12.00");
    EXPECT_EQ(all.QuantityText(), "11.000");

    // The group the line was sold in, whether or not the article is still in the catalogue.
    const auto second = Rows(SalesRows(TheDay, "002"));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(Text(second[0], "ARTNUM"), "A-9");
    EXPECT_EQ(ReadSalesTotals(tx, TheDay, "002").AmountText(), "2.00");
    // Group 001 on Day holds 2 + 1 + 1 + 3 = 7.000, without A-9 of group 002.
    EXPECT_EQ(ReadSalesTotals(tx, TheDay, "001").QuantityText(), "7.000");

    // Both ends of the period count; a day without sales reads zero.
    EXPECT_EQ(ReadSalesTotals(tx, {Day, Plus(1)}, std::nullopt).QuantityText(), "18.000");
    // The day before Day has no sales at all.
    const Period empty{Plus(-1), Plus(-1)};
    EXPECT_TRUE(Rows(SalesRows(empty, std::nullopt)).empty());
    const Totals none = ReadSalesTotals(tx, empty, std::nullopt);
    EXPECT_EQ(none.AmountText(), "0.00");
    EXPECT_EQ(none.QuantityText(), "0.000");
}

// Only finished records ("YES") of the period are listed, so 104 ("NOT") and 105 (next day) drop
// out. REMAINDER is REPORT less EXPENSE, a null expense counting as none: 100.00, 80.00 − 15.50 =
// 64.50, 5.00 − 1.00 = 4.00. Operators 1 and 2 show the till's names.
TEST_F(EnquiryTest, TurnoversAreTheClosedRecordsWithTheirRemainder) {
    shopdata::Transaction tx = db.Begin();
    const char* insert = "INSERT INTO REPORTS (REPORT_ID, R_DATE, R_TIME, REPORT, NONFISCALREPORT, "
                         "EXPENSE, OPERATOR_ID, FINISHED, OPERATOR_NAME) "
                         "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?)";
    // Turns decimal text into a bound value.
    const auto d = [](const char* t) { return Value(shopdata::Decimal::FromString(t)); };
    tx.Execute(insert, {101, Value(Day), "09:00:00", d("100.00"), Value(), 1, "YES", ""});
    tx.Execute(insert, {102, Value(Day), "18:00:00", d("80.00"), d("15.50"), 2, "YES", ""});
    // The operator of this record is gone: the name it kept shows.
    tx.Execute(insert, {103, Value(Day), "20:00:00", d("5.00"), d("1.00"), 77, "YES", "Стар"});
    tx.Execute(insert, {104, Value(Day), "21:00:00", d("30.00"), Value(), 1, "NOT", ""});
    tx.Execute(insert, {105, Value(Plus(1)), "09:00:00", d("1.00"), Value(), 1, "YES", ""});
    tx.Commit();

    const auto rows = Rows(Turnovers(TheDay));
    const std::pair<const char*, const char*> expected[] = {
        {"100.00", "Мария Иванова"}, {"64.50", "Петър Петров"}, {"4.00", "Стар"}};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Text(rows[i], "REMAINDER"), expected[i].first) << i;
        EXPECT_EQ(Text(rows[i], "NAME"), expected[i].second) << i;
    }
}

TEST_F(EnquiryTest, StockDeliveriesExpensesAndMovementsSelectTheirRows) {
    const auto bread = till.AddArticle({"111", "A-1", "Хляб", "1.20", "Б", {}, "5"});
    till.AddArticle({"222", "A-2", "Сирене", "9.00", "Б", {}, "2", "", "002"});
    {
        shopdata::Transaction tx = db.Begin();
        const char* supply = "INSERT INTO SUPPLY (ID, ITEM_ID, SUPLYDATE, SUPPLYYITEM, "
                             "SUPPLYDESCRIPTION, SUPPLYARTNUM, SUPPLYBARCODE, SUPPLYCOL, "
                             "CASHIER_COUNT) VALUES (?, ?, ?, 'Хляб', '', 'A-1', '111', ?, ?)";
        // Two deliveries fall on Day (10 and 5 pieces, counted 9 and 5) and one two days later.
        // DeliveryDates yields one row per date, the first summing 10 + 5 = 15. DeliveryLines(Day)
        // merges the bread into one line with 15 delivered and 9 + 5 = 14 counted.
        tx.Execute(supply, {1, bread, Value(Day), 10, 9});
        tx.Execute(supply, {2, bread, Value(Day), 5, 5});
        tx.Execute(supply, {3, bread, Value(Plus(2)), 1, 1});
        tx.Execute("INSERT INTO CONTRAGENTS (ID, OFICENAME) VALUES (7, 'Доставчик ООД')");
        const char* expense = "INSERT INTO EXPENSES (ID, EXPENSE_DATE, EXPENSE_TIME, EXPENSE_SUM, "
                              "OFFICE_CODE) VALUES (?, ?, ?, 1, ?)";
        // One expense has a contragent, one has none and the third is on the next day. Only the
        // first two fall in TheDay, the one without a contragent showing an empty name.
        tx.Execute(expense, {1, Value(Day), "10:00:00", 7});
        tx.Execute(expense, {2, Value(Day), "11:00:00", Value()});
        tx.Execute(expense, {3, Value(Plus(1)), "11:00:00", 7});
        const char* movement = "INSERT INTO AVAILABILITY_REPORT (ADATE, ARTNUM, TITLE, "
                               "DESCRIPTION, DAYNIGHT, SOLDED, REMIND) VALUES (?, 'A-1', 'Хляб', "
                               "'', 1, ?, 4)";
        // Day's two movements of 2 and 3 sold merge into one row. SUMA5 is 2 + 3 = 5.000 and SUMA7
        // is 4 + 4 = 8.000 from the two REMIND values. The next day's row is excluded.
        tx.Execute(movement, {Value(Day), 2});
        tx.Execute(movement, {Value(Day), 3});
        tx.Execute(movement, {Value(Plus(1)), 3});
        tx.Commit();
    }

    // Without a group every article is listed; with "002" only the cheese.
    const auto stock = Rows(Stock(std::nullopt));
    ASSERT_EQ(stock.size(), 2u);
    EXPECT_EQ(Text(stock[0], "ARTNUM"), "A-1");
    EXPECT_EQ(Text(stock[0], "COL"), "5.000");
    const auto cheese = Rows(Stock("002"));
    ASSERT_EQ(cheese.size(), 1u);
    EXPECT_EQ(Text(cheese[0], "ITEM"), "Сирене");

    const auto dates = Rows(DeliveryDates());
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(Text(dates[0], "SUPPLYCOL"), "15.000");
    const auto lines = Rows(DeliveryLines(Day));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Text(lines[0], "SUPPLYCOL"), "15.000");
    EXPECT_EQ(Text(lines[0], "CASHIER_COUNT"), "14.000");

    // An expense without a contragent is listed too.
    const auto expenses = Rows(Expenses(TheDay));
    ASSERT_EQ(expenses.size(), 2u);
    EXPECT_EQ(Text(expenses[0], "OFICENAME"), "Доставчик ООД");
    EXPECT_EQ(Text(expenses[1], "OFICENAME"), "");

    const auto movements = Rows(Movements(TheDay));
    ASSERT_EQ(movements.size(), 1u);
    EXPECT_EQ(Text(movements[0], "SUMA5"), "5.000");
    EXPECT_EQ(Text(movements[0], "SUMA7"), "8.000");
}

// Sales need the administrator or PTR6 other than "0", turnovers PTR7 alike; only "0" refuses.
TEST(EnquiryRights, OnlyARightOfZeroRefuses) {
    // An access level, the value given to rights 6 and 7, the enquiry, and the caption expected on
    // refusal.
    struct Case {
        const char* access;
        const char* right;
        Enquiry enquiry;
        const char* caption; // nullptr: allowed
    };
    const char* six = text::NoSalesEnquiryCaption;
    const char* seven = text::NoTurnoversEnquiryCaption;
    // Access "0" passes even with the right "0". An empty right passes. Stock, deliveries,
    // expenses and movements pass even with "0".
    const Case cases[] = {
        {"0", "0", Enquiry::Sales, nullptr},      {"5", "0", Enquiry::Sales, six},
        {"5", "1", Enquiry::Sales, nullptr},      {"5", "", Enquiry::Sales, nullptr},
        {"0", "0", Enquiry::Turnovers, nullptr},  {"5", "0", Enquiry::Turnovers, seven},
        {"5", "", Enquiry::Turnovers, nullptr},   {"5", "0", Enquiry::Stock, nullptr},
        {"5", "0", Enquiry::Deliveries, nullptr}, {"5", "0", Enquiry::Expenses, nullptr},
        {"5", "0", Enquiry::Movements, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.access) + "/" + c.right + "/" + EnquiryText(c.enquiry));
        OperatorContext op;
        op.access = c.access;
        // Rights 6 and 7 get the same value, so each case exercises whichever right its enquiry
        // reads.
        op.rights[6] = op.rights[7] = c.right;
        const auto refusal = CheckEnquiry(op, c.enquiry);
        ASSERT_EQ(refusal.has_value(), c.caption != nullptr);
        if (refusal) {
            EXPECT_EQ(refusal->caption, c.caption);
            // Both refusals share this one text and differ only in the caption.
            EXPECT_EQ(refusal->text,
                      "Потребителския Ви достъп не е дефиниран за четене на тази справка!");
        }
    }
}
