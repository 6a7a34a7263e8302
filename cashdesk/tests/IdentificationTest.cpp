// Logging in at the till and taking over a running period.

#include "Identification.h"
#include "Columns.h"
#include "SaleSession.h"
#include "TestTill.h"

#include <gtest/gtest.h>

using namespace cashdesk;

class Login : public ::testing::Test {
  protected:
    ShopConnection Shop() const { return ReadStartupConfig().identification; }
    std::string Changes() const { return till.Scalar("select count(*) from OPERATOR_CHANGES"); }
    tilltest::TestTill till;
    OperatorContext op;
};

TEST_F(Login, FirstOperatorOfAPeriodStartsWithoutConfirmation) {
    EXPECT_EQ(Identify(Shop(), "0000", false, op), IdentifyResult::WrongPassword);
    EXPECT_EQ(Identify(Shop(), "", false, op), IdentifyResult::WrongPassword); // free places
    EXPECT_FALSE(op.Identified());

    ASSERT_EQ(Identify(Shop(), "2222", false, op), IdentifyResult::Started);
    EXPECT_EQ(op.number, 2);
    EXPECT_EQ(op.name, "Петър Петров");
    EXPECT_EQ(op.access, "5");
    EXPECT_EQ(op.Right(1), "1");
    EXPECT_EQ(op.Right(2), ""); // never taken at the till
    EXPECT_EQ(Changes(), "0");
}

TEST_F(Login, TwoOperatorsWithOnePasswordTheFirstIdentifies) {
    till.SetOperator({3, "Иван", "2222", "3", {}});
    ASSERT_EQ(Identify(Shop(), "2222", false, op), IdentifyResult::Started);
    EXPECT_EQ(op.number, 2);
}

TEST_F(Login, StartInTheMiddleOfAPeriodAsksForTheTakeover) {
    till.OpenPeriod("120.50");
    ASSERT_EQ(Identify(Shop(), "1111", false, op), IdentifyResult::Takeover);
    EXPECT_FALSE(op.Identified());
    EXPECT_EQ(op.pendingName, "Мария Иванова");

    // "Не": nothing is logged and nobody works at the till; the program ends.
    RefuseTakeover(op);
    EXPECT_FALSE(op.Identified());
    EXPECT_EQ(Changes(), "0");

    ASSERT_EQ(Identify(Shop(), "1111", false, op), IdentifyResult::Takeover);
    auto db = till.Connect();
    const TakeoverFigures shown = ReadTakeoverFigures(db, till.Settings());
    EXPECT_EQ(shown.turnover.ToString(2), "120.50");
    EXPECT_EQ(shown.till.ToString(2), "50.00");
    EXPECT_EQ(shown.Available().ToString(2), "170.50");
    ConfirmTakeover(db, till.Settings(), shown, op);
    EXPECT_EQ(op.number, 1);
    EXPECT_EQ(op.access, "0");
    EXPECT_EQ(till.Scalar("select OPERATORNAME || '/' || OPERATOR_ID || '/' || CASH || '/' || "
                          "char_length(ATIME) from OPERATOR_CHANGES"),
              "Мария Иванова/1/170.50/8");
}

// Names and passwords at the limits of their columns: the log of the change keeps 30 of the
// name's 35 characters, and a password whose coding no column holds is simply wrong.
TEST_F(Login, LongNamesTakeOverAndOverlongPasswordsAreWrong) {
    std::string name;
    for (int i = 0; i < 35; ++i)
        name += i % 7 == 6 ? " " : "Я";
    till.SetOperator({3, name, "3333", "3", {}});
    till.OpenPeriod("1.00");
    ASSERT_EQ(Identify(Shop(), "3333", false, op), IdentifyResult::Takeover);
    auto db = till.Connect();
    ConfirmTakeover(db, till.Settings(), ReadTakeoverFigures(db, till.Settings()), op);
    EXPECT_EQ(op.name, name);
    EXPECT_EQ(till.Scalar("select OPERATORNAME from OPERATOR_CHANGES"),
              shopdata::columns::FirstCharacters(name, 30)); // 25 letters of two bytes, 5 blanks

    for (const std::string& typed : {std::string(28, '9'), std::string(500, 'x')})
        EXPECT_EQ(Identify(Shop(), typed, true, op), IdentifyResult::WrongPassword) << typed.size();
    EXPECT_EQ(op.name, name);
}

TEST_F(Login, RefusedChangeKeepsTheWorkingOperatorAndHisRights) {
    till.SetOperator({3, "Иван", "3333", "3", {}});
    ASSERT_EQ(Identify(Shop(), "1111", false, op), IdentifyResult::Started);
    ASSERT_EQ(Identify(Shop(), "3333", true, op), IdentifyResult::Takeover);
    RefuseTakeover(op);
    EXPECT_EQ(op.name, "Мария Иванова");
    EXPECT_EQ(op.access, "0");
    EXPECT_EQ(Changes(), "0");

    // A wrong password during a change leaves everything as it was.
    EXPECT_EQ(Identify(Shop(), "9", true, op), IdentifyResult::WrongPassword);
    EXPECT_EQ(op.name, "Мария Иванова");
}
