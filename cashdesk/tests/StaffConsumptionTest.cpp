// Staff consumption and scrap of the receipt, against a real shop database.

#include "StaffConsumption.h"
#include "CashdeskTexts.h"
#include "SaleSession.h"
#include "TestTill.h"

#include "RegionalFormats.h"

#include <gtest/gtest.h>

using namespace cashdesk;
using shopdata::Decimal;
using shopdata::FormatFixed;
using tilltest::Article;

namespace {

// Shorthand for the shop library's decimal parser, used here for every price, quantity and
// percentage.
Decimal D(const char* text) {
    return Decimal::FromString(text);
}

class StaffConsumptionTest : public ::testing::Test {
  protected:
    // till is declared before db, so the test till and its database exist before db connects. The
    // three groups carry the consumption marks '1', '0' and '' that the rules are tested against,
    // and each article starts with 10 in stock.
    StaffConsumptionTest() : db(till.Connect()) {
        Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER, CONSUMATION) VALUES ('Храни', '001', "
                "'1')");
        Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER, CONSUMATION) VALUES ('Цигари', "
                "'002', '0')");
        Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER, CONSUMATION) VALUES ('Други', '003', "
                "'')");
        coffee = till.AddArticle({"111", "A-1", "Кафе", "3.00", "Б", {}, "10", "", "001"});
        cigarettes = till.AddArticle({"222", "A-2", "Цигари", "4.00", "Б", {}, "10", "", "002"});
        water = till.AddArticle({"333", "A-3", "Вода", "1.00", "Б", {}, "10", "", "003"});
        // Coffee's buy price 1.5 is what the buy-price rule charges for a consumable line.
        // Cigarettes and water get 2.2, which only shows where their group mark allows
        // consumption.
        Execute("UPDATE ITEMS SET BUY_PRICE = 1.5 WHERE ID = ?", {coffee});
        Execute("UPDATE ITEMS SET BUY_PRICE = 2.2 WHERE ID IN (?, ?)", {cigarettes, water});
    }
    // Each statement runs in its own committed transaction, so any later transaction, on this
    // connection or another, sees it.
    void Execute(const std::string& sql, const shopdata::Params& params = {}) {
        shopdata::Transaction tx = db.Begin();
        tx.Execute(sql, params);
        tx.Commit();
    }
    // The scanned code and the article number are both derived from the key, not read from the
    // article.
    static ReceiptLine Line(std::int64_t key, const char* price, const char* quantity) {
        ReceiptLine line;
        line.articleKey = key;
        line.name = "Артикул";
        line.scanned = std::to_string(key);
        line.articleNumber = "A-" + std::to_string(key);
        line.price = D(price);
        line.quantity = D(quantity);
        line.taxGroup = "Б";
        return line;
    }
    // Leaves at most one CONSUMATION_TYPE row: the table is cleared first, and with no type given
    // it stays empty, which is the case of no rule in the database.
    void SetRule(std::optional<int> consType, const char* percent = "0") {
        Execute("DELETE FROM CONSUMATION_TYPE");
        if (consType)
            Execute("INSERT INTO CONSUMATION_TYPE (CONS_TYPE, PERCENT_SIZE) VALUES (?, ?)",
                    {*consType, D(percent)});
    }

    tilltest::TestTill till;
    shopdata::Database db;
    std::int64_t coffee = 0, cigarettes = 0, water = 0;
};

} // namespace

// The rule and what each asks: line 16 of tuning.ini before CONSUMATION_TYPE, rule 1 without
// either; rule 2 charges consumable lines at their buy price (2 × 1.500 + 4.00 = 7), rule 3 at
// their total less the percentage to the stotinka; a group marked "" or "0" does not allow.
TEST_F(StaffConsumptionTest, EachRuleAsksItsAmount) {
    // Coffee is consumable (group '1') and cigarettes are not (group '0'), so every rule that
    // prices lines shows how both kinds are counted.
    Receipt receipt;
    receipt.Append(Line(coffee, "3.00", "2"));     // 6.00, consumable, buy 1.500
    receipt.Append(Line(cigarettes, "4.00", "1")); // 4.00, group "0"
    struct Case {
        const char* line16;
        std::optional<int> consType;
        const char* percent;
        ConsumptionRule rule;
        std::optional<const char*> amount;
    } cases[] = {
        {"", std::nullopt, "0", ConsumptionRule::SalePrices, std::nullopt},
        {"7", std::nullopt, "0", ConsumptionRule::SalePrices, std::nullopt},
        {"1", 2, "0", ConsumptionRule::SalePrices, std::nullopt},
        {"2", 3, "10", ConsumptionRule::BuyPrices, "7.00"},
        {"", 2, "0", ConsumptionRule::BuyPrices, "7.00"},
        {"", 3, "10", ConsumptionRule::Discount, "9.40"},     // 6.00 - 0.60 + 4.00
        {"3", 1, "12.5", ConsumptionRule::Discount, "9.25"},  // 6.00 - 0.75 + 4.00
        {"3", 1, "33.33", ConsumptionRule::Discount, "8.00"}, // 6.00 - 1.9998 to 4.00
        {"", 3, "0", ConsumptionRule::Discount, "10.00"},
        {"", 4, "0", ConsumptionRule::Free, std::nullopt},
        {"", 9, "0", ConsumptionRule::SalePrices, std::nullopt},
    };
    // Each case rewrites both the tuning setting and the rule table, so no case depends on the one
    // before it. The cases show the following. A setting of 1, 2 or 3 picks the rule even against
    // a different CONS_TYPE. An empty setting takes CONS_TYPE, where 4 gives Free and 9 falls back
    // to sale prices. Sale prices and Free carry no amount.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("line 16 \"") + c.line16 + "\", CONS_TYPE " +
                     (c.consType ? std::to_string(*c.consType) : "none"));
        till.SetTuningLine(16, c.line16);
        SetRule(c.consType, c.percent);
        const ConsumptionAnswer answer = StaffConsumption(db, till.Settings(), receipt);
        EXPECT_FALSE(answer.failed);
        EXPECT_EQ(answer.rule, c.rule);
        ASSERT_EQ(answer.amount.has_value(), c.amount.has_value());
        // Amounts are compared as text with two decimals. For example, 33.33 % of 6.00 is 1.9998,
        // which leaves 4.0002; that rounds to 4.00, and with 4.00 for cigarettes gives 8.00.
        if (c.amount) EXPECT_EQ(FormatFixed(*answer.amount, 2), *c.amount);
    }

    // A line of an article whose group allows nothing, or none at all, counts at its total.
    till.SetTuningLine(16, "2");
    // Water's group mark '' allows nothing, so its 3 × 1.00 counts in full. Coffee's 0.333 × 1.500
    // = 0.4995 rounds up to 0.50, giving 3.50.
    Receipt other;
    other.Append(Line(water, "1.00", "3"));
    other.Append(Line(coffee, "3.00", "0.333")); // 0.333 × 1.500 = 0.4995 to 0.50
    EXPECT_EQ(FormatFixed(*StaffConsumption(db, till.Settings(), other).amount, 2), "3.50");

    // The amount text drops trailing zeros and a bare decimal point: 7.00 becomes "7", 9.40
    // becomes "9.4" and 0.00 becomes "0".
    EXPECT_EQ(ConsumptionAmountText(D("7.00")), "7");
    EXPECT_EQ(ConsumptionAmountText(D("9.40")), "9.4");
    EXPECT_EQ(ConsumptionAmountText(D("9.25")), "9.25");
    EXPECT_EQ(ConsumptionAmountText(D("0.00")), "0");
}

// A group mark that is no number allows consumption instead of failing the statement; a
// database that cannot be read is the consumption's own failure.
TEST_F(StaffConsumptionTest, MarksThatAreNoNumberAndAFailedReading) {
    // 'да' is not a number, yet it is taken as allowing. So under the buy-price rule two
    // cigarettes cost 2 × 2.2 = 4.40 instead of their 8.00 total.
    Execute("UPDATE GROUPS SET CONSUMATION = 'да' WHERE GROUPNUMBER = '002'");
    till.SetTuningLine(16, "2");
    Receipt receipt;
    receipt.Append(Line(cigarettes, "4.00", "2"));
    ConsumptionAnswer answer = StaffConsumption(db, till.Settings(), receipt);
    EXPECT_FALSE(answer.failed);
    EXPECT_EQ(FormatFixed(*answer.amount, 2), "4.40");

    // After Detach the same call reports failed and carries no amount; it does not throw.
    db.Detach();
    answer = StaffConsumption(db, till.Settings(), receipt);
    EXPECT_TRUE(answer.failed);
    EXPECT_FALSE(answer.amount);
}

// Scrap books every line or none, and empties the receipt only when it booked.
TEST_F(StaffConsumptionTest, ScrapEmptiesTheReceiptOnlyWhenBooked) {
    // The service article has no stock row, which is what makes the first scrap refuse with
    // NoStockRow.
    const std::int64_t service = till.AddArticle({"444", "A-4", "Услуга", "2.00", "Б", {}, {}});
    SaleSession session(till.Settings(), till.Connect(), nullptr);
    session.Operator().number = 1;
    session.Operator().name = "Мария Иванова";
    Receipt& receipt = session.CurrentReceipt();
    receipt.Append(Line(coffee, "3.00", "2"));
    receipt.Append(Line(service, "2.00", "1"));
    session.status = "бон";

    // The refusal covers the whole receipt. Both lines stay, the status text is untouched, coffee
    // keeps its 10 and nothing reaches AVAILABILITY_TEMP, so even the line that has a stock row is
    // not booked.
    EXPECT_EQ(ScrapReceipt(session), shoplogic::OutgoingResult::NoStockRow);
    EXPECT_EQ(receipt.Size(), 2u);
    EXPECT_EQ(session.status, "бон");
    EXPECT_EQ(till.Stock(coffee), D("10"));
    EXPECT_EQ(till.Scalar("SELECT COUNT(*) FROM AVAILABILITY_TEMP"), "0");

    // Removing the line at index 1, the service, leaves only articles with stock rows.
    receipt.SetCurrent(1);
    receipt.RemoveCurrent();
    receipt.Append(Line(water, "1.00", "12"));
    // Booking takes 2 from coffee (10 to 8) and 12 from water (10 to -2), so scrap may drive stock
    // below zero. It records the 12 as BROKE with three decimals.
    EXPECT_EQ(ScrapReceipt(session), shoplogic::OutgoingResult::Booked);
    EXPECT_TRUE(receipt.Empty());
    EXPECT_EQ(receipt.TotalText(), "0.00");
    EXPECT_EQ(session.status, text::Ready);
    EXPECT_EQ(till.Stock(coffee), D("8"));
    EXPECT_EQ(till.Stock(water), D("-2"));
    EXPECT_EQ(till.Scalar("SELECT BROKE FROM AVAILABILITY_TEMP WHERE ITEM_ID = ?",
                          {std::to_string(water)}),
              "12.000");
}

// The scrap gate: the administrator, or PTR5 other than "0".
TEST(ScrapGate, AdministratorOrPtr5) {
    struct Case {
        const char* access;
        const char* ptr5;
        bool allowed;
    } cases[] = {{"0", "0", true}, {"5", "1", true}, {"5", "0", false}, {"2", "0", false}};
    for (const Case& c : cases) {
        OperatorContext op;
        op.access = c.access;
        op.rights[5] = c.ptr5;
        // Access "0" passes whatever PTR5 holds. Any other access needs PTR5 other than "0", as
        // the 5/1, 5/0 and 2/0 cases show. An empty optional means allowed; otherwise it carries
        // the refusal's caption and text.
        const auto refusal = CheckScrap(op);
        EXPECT_EQ(!refusal, c.allowed) << c.access << "/" << c.ptr5;
        if (refusal) {
            EXPECT_EQ(refusal->caption, "ТАВРЕН [ Съобщение ПД 5 ]");
            EXPECT_EQ(refusal->text,
                      "Потребителския Ви достъп не позволява да правите изписване-брак!");
        }
    }
}
