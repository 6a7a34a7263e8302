// The staff consumption page's settings: the rule written to the database every time and to
// line 16 of "tuning.ini" only for the local shop, the percentage as typed, and the groups'
// marks turned over.

#include "StaffConsumptionRule.h"
#include "TestOffice.h"

#include "ConfigFiles.h"

#include <gtest/gtest.h>

using namespace backoffice;
using shopdata::Decimal;
using shopdata::tuning::StaffConsumption;

namespace {

class StaffConsumptionRuleTest : public ::testing::Test {
  protected:
    StaffConsumptionRuleTest() : db(office.ConnectShop()), tuning(nullptr) { tuning.ReadTuning(); }
    // A shop whose consumption settings were never saved.
    void EmptyTable() {
        shopdata::Transaction tx = db.Begin();
        tx.Execute("DELETE FROM CONSUMATION_TYPE");
        tx.Commit();
    }
    std::string Row() {
        return office.ShopScalar("SELECT count(*) || ' ' || min(CONS_TYPE) || ' ' || "
                                 "min(PERCENT_SIZE) FROM CONSUMATION_TYPE");
    }

    officetest::TestOffice office;
    shopdata::Database db;
    FiscalPrinter tuning;
};

TEST(ParsePercent, TakesTheNumberAsTyped) {
    struct Case {
        const char* typed;
        std::optional<const char*> value;
    } cases[] = {
        {"5%", "5.00"}, {"5", "5.00"}, {" 12,5 % ", "12.50"}, {"0", "0.00"}, {"100", "100.00"},
        {"", {}},       {"%", {}},     {"абв", {}},           {"-5", {}},    {"100.01", {}},
        {"5.555", {}},  {"1e2", {}},
    };
    for (const Case& c : cases) {
        const auto value = ParsePercent(c.typed);
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.typed;
        if (value) EXPECT_EQ(value->ToString(2), *c.value) << c.typed;
    }
}

// Saved in local mode: the database and line 16; remote: the database only, the file as it was.
TEST_F(StaffConsumptionRuleTest, RuleGoesToTheDatabaseAlwaysAndToTuningOnlyWhenLocal) {
    EmptyTable();
    office.SetConfigLine("tuning.ini", StaffConsumption, "1");
    tuning.ReadTuning();
    StaffConsumptionRule rule;
    rule.Read(db, tuning, true);
    EXPECT_EQ(rule.Rule(), ConsumptionRule::SalePrices);
    EXPECT_FALSE(rule.GroupsOpen());

    rule.Choose(ConsumptionRule::BuyPrices);
    EXPECT_TRUE(rule.Changed());
    EXPECT_TRUE(rule.GroupsOpen());
    EXPECT_FALSE(rule.PercentOpen());
    rule.Save(db, tuning, true);
    EXPECT_FALSE(rule.Changed());
    EXPECT_EQ(Row(), "1 2 0.00"); // the row inserted into the empty table
    EXPECT_EQ(office.ConfigLine("tuning.ini", StaffConsumption), "2");

    rule.Choose(ConsumptionRule::Free);
    rule.Save(db, tuning, false);
    EXPECT_EQ(Row(), "1 4 0.00");
    EXPECT_EQ(office.ConfigLine("tuning.ini", StaffConsumption), "2");

    // Read back: the local shop shows the till's line, a remote one the database.
    rule.Read(db, tuning, true);
    EXPECT_EQ(rule.Rule(), ConsumptionRule::BuyPrices);
    rule.Read(db, tuning, false);
    EXPECT_EQ(rule.Rule(), ConsumptionRule::Free);
    EXPECT_FALSE(rule.Changed());
}

// Rule 3 with "5%": PERCENT_SIZE 5 at once; bad input writes nothing; 0 chooses rule 1.
TEST_F(StaffConsumptionRuleTest, PercentIsWrittenAtOnce) {
    EmptyTable();
    StaffConsumptionRule rule;
    rule.Read(db, tuning, true);
    rule.Choose(ConsumptionRule::Discount);
    EXPECT_TRUE(rule.PercentOpen());
    ASSERT_TRUE(rule.EnterPercent(db, "5%"));
    EXPECT_EQ(rule.Percent().ToString(2), "5.00");
    EXPECT_EQ(Row(), "1 3 5.00"); // the row inserted with the rule chosen
    EXPECT_FALSE(rule.EnterPercent(db, "пет"));
    EXPECT_EQ(Row(), "1 3 5.00");
    rule.Save(db, tuning, true);
    EXPECT_EQ(office.ConfigLine("tuning.ini", StaffConsumption), "3");

    ASSERT_TRUE(rule.EnterPercent(db, "0"));
    EXPECT_EQ(rule.Rule(), ConsumptionRule::SalePrices);
    EXPECT_TRUE(rule.Changed());
    rule.Save(db, tuning, true);
    EXPECT_EQ(Row(), "1 1 0.00");
}

TEST_F(StaffConsumptionRuleTest, DoubleClickTurnsTheGroupsMarkOver) {
    {
        shopdata::Transaction tx = db.Begin();
        tx.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER, CONSUMATION) VALUES (?, ?, ?)",
                   {"Кафе", "011", "1"});
        tx.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER, CONSUMATION) VALUES (?, ?, ?)",
                   {"Цигари", "010", shopdata::Value()});
        tx.Commit();
    }
    auto groups = ReadConsumptionGroups(db);
    std::erase_if(groups,
                  [](const ConsumptionGroup& g) { return g.name != "Кафе" && g.name != "Цигари"; });
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, "Цигари");
    EXPECT_FALSE(groups[0].allowed);
    EXPECT_TRUE(groups[1].allowed);
    EXPECT_TRUE(ToggleGroupConsumption(db, groups[0].id));
    EXPECT_FALSE(ToggleGroupConsumption(db, groups[1].id));
    EXPECT_EQ(office.ShopScalar("SELECT list(CONSUMATION, ',') FROM (SELECT CONSUMATION FROM "
                                "GROUPS WHERE GROUPNUMBER IN ('010', '011') ORDER BY GROUPNUMBER)"),
              "1,0");
}

} // namespace
