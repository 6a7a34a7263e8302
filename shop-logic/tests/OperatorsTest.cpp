// The eight operator places: what a save stores, what it refuses, clearing a place, and the
// places read by their number.

#include "Operators.h"
#include "OperatorTexts.h"
#include "ShopFixture.h"

#include "PasswordCoding.h"

#include <gtest/gtest.h>
#include <thread>

using namespace shoplogic;
using namespace shopdata;
using logictest::ShopFixture;

namespace {

std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

class OperatorsTest : public ShopFixture {
  protected:
    // ACCESS and PTR1, 3, 4, 5, 6, 7, 10, 12, 13, 14 of a place, "-" for NULL: "1 1000000000".
    std::string Stored(int place) {
        std::string sql = "SELECT coalesce(ACCESS, '-') || ' ' ";
        for (int ptr : EditedRights)
            sql += "|| coalesce(PTR" + std::to_string(ptr) + ", '-')";
        return Scalar(sql + " FROM OPERATORS WHERE ID = ?", {place});
    }
    OperatorForm Form(const std::string& name, const std::string& password,
                      OperatorLevel level = OperatorLevel::Cashier) {
        OperatorForm form;
        form.name = name;
        form.password = password;
        form.level = level;
        return form;
    }
};

} // namespace

// What a save stores, whatever the boxes showed before.
TEST_P(OperatorsTest, SaveStoresTheLevelAndTheRights) {
    struct Case {
        const char* what;
        OperatorLevel level;
        std::vector<int> ticked; // in this order, through the form
        const char* stored;
    };
    const Case cases[] = {
        {"cashier with manual deliveries only", OperatorLevel::Cashier, {3}, "1 0100000000"},
        {"administrator over empty boxes", OperatorLevel::Administrator, {}, "0 1111111111"},
        {"administrator over some boxes", OperatorLevel::Administrator, {5, 13}, "0 1111111111"},
        {"cashier with every box",
         OperatorLevel::Cashier,
         {1, 3, 4, 5, 6, 7, 10, 12, 13, 14},
         "1 1111111111"},
        // The article registration box cannot be ticked without manual deliveries.
        {"cashier with registration alone", OperatorLevel::Cashier, {4, 6}, "1 0000100000"},
    };
    for (const Case& c : cases) {
        OperatorForm form = Form("Иван Колев", "4455", c.level);
        for (int ptr : c.ticked)
            form.SetRight(ptr, true);
        ASSERT_EQ(SaveOperator(Db(), 4, form), std::nullopt) << c.what;
        EXPECT_EQ(Stored(4), c.stored) << c.what;
        EXPECT_EQ(Scalar("SELECT NAME || '/' || PASS FROM OPERATORS WHERE ID = 4"),
                  "Иван Колев/" + EncodePassword("4455"))
            << c.what;
    }
    // The form reads back as it was saved, the password decoded: also one with letters outside
    // the code table before coded characters, which a save of the form must not change.
    OperatorForm cashier = Form("Иван Колев", "аб(12");
    cashier.SetDefaultRights();
    ASSERT_EQ(SaveOperator(Db(), 6, cashier, {.shopNumber = 3, .tillNumber = 2}), std::nullopt);
    const OperatorForm read = ReadOperatorForm(Db(), 6);
    EXPECT_EQ(read.name, "Иван Колев");
    EXPECT_EQ(read.password, "аб(12");
    EXPECT_EQ(read.level, OperatorLevel::Cashier);
    EXPECT_TRUE(read.HasDefaultRights());
    EXPECT_EQ(Stored(6), "1 0101001000");
    EXPECT_EQ(Scalar("SELECT MAGAZIN_ID || '/' || TILL FROM OPERATORS WHERE ID = 6"), "3/2");
    for (const char* password : {"12ab", "аб(12", "x=y;z", "я", "Qя1?2ж"}) {
        ASSERT_EQ(SaveOperator(Db(), 6, Form("Иван", password)), std::nullopt) << password;
        EXPECT_EQ(ReadOperatorForm(Db(), 6).password, password);
    }
    // The till leaves the station as it was; the back office writes what it has, NULL for none.
    EXPECT_EQ(Scalar("SELECT MAGAZIN_ID || '/' || TILL FROM OPERATORS WHERE ID = 6"), "3/2");
    ASSERT_EQ(SaveOperator(Db(), 6, Form("Иван", "6"), {.tillNumber = 4, .station = true}),
              std::nullopt);
    EXPECT_EQ(Scalar("SELECT coalesce(MAGAZIN_ID, '-') || '/' || TILL FROM OPERATORS WHERE ID = 6"),
              "-/4");
}

// The boxes: the defaults, and the tie of registration to manual deliveries.
TEST(OperatorForm, DefaultsAndTheDeliveryTie) {
    OperatorForm form;
    form.SetDefaultRights();
    EXPECT_TRUE(form.Right(3) && form.Right(5) && form.Right(10));
    form.SetRight(4, true);
    EXPECT_TRUE(form.Right(4));
    EXPECT_FALSE(form.HasDefaultRights());
    form.SetRight(3, false);
    EXPECT_FALSE(form.Right(4)); // unticking deliveries unticks registration
    form.SetRight(4, true);
    EXPECT_FALSE(form.Right(4)); // and it cannot be ticked alone
    // A form filled in directly still never stores registration without deliveries.
    form.rights[4] = true;
    EXPECT_FALSE(form.StoredRights()[4]);
}

// A refused save writes nothing.
TEST_P(OperatorsTest, SaveRefusals) {
    ASSERT_EQ(SaveOperator(Db(), 1, Form("Мария", "1111")), std::nullopt);
    struct Case {
        const char* what;
        std::string name, password;
        const char* text;
    };
    const Case cases[] = {
        {"empty name", "", "7777", operatortext::NameOrPasswordMissing},
        {"one blank as name", " ", "7777", operatortext::NameOrPasswordMissing},
        {"empty password", "Иван", "", operatortext::NameOrPasswordMissing},
        {"one blank as password", "Иван", " ", operatortext::NameOrPasswordMissing},
        {"blanks as name", "   ", "7777", operatortext::NameOrPasswordMissing},
        {"password of place 1", "Иван", "1111", operatortext::PasswordTaken},
        {"26 letters", std::string(26, 'a'), "7777", operatortext::NameTooLong},
        {"26 Cyrillic letters", Repeat("Я", 26), "7777", operatortext::NameTooLong},
        {"password too long to code", "Иван", std::string(28, '7'), operatortext::PasswordTooLong},
        {"a letter the database lacks", "Иван ✓", "7777", operatortext::UnknownCharacter},
    };
    for (const Case& c : cases) {
        const std::optional<Refusal> refusal = SaveOperator(Db(), 3, Form(c.name, c.password));
        ASSERT_TRUE(refusal) << c.what;
        EXPECT_EQ(refusal->text, c.text) << c.what;
        EXPECT_EQ(refusal->caption, operatortext::P1Caption) << c.what;
        EXPECT_EQ(Scalar("SELECT NAME || '/' || PASS || '/' || coalesce(ACCESS, '-') FROM "
                         "OPERATORS WHERE ID = 3"),
                  "//-")
            << c.what;
    }
    // At the limits the save goes through; the place keeps its own password on a new save.
    ASSERT_EQ(SaveOperator(Db(), 3, Form(Repeat("Я", 25), std::string(27, '7'))), std::nullopt);
    EXPECT_EQ(SaveOperator(Db(), 1, Form("Мария Петрова", "1111")), std::nullopt);
}

// Two stations saving the same new password into two places at once: one of them is refused.
TEST_P(OperatorsTest, SamePasswordSavedAtOnceIsTakenOnce) {
    for (int round = 0; round < 10; ++round) {
        const std::string password = "55" + std::to_string(round);
        std::optional<Refusal> refusals[2];
        std::vector<std::thread> stations;
        for (int i = 0; i < 2; ++i)
            stations.emplace_back([&, i] {
                Database db = Connect();
                refusals[i] = SaveOperator(db, 5 + i, Form("Касиер", password));
            });
        for (std::thread& station : stations)
            station.join();
        ASSERT_NE(refusals[0].has_value(), refusals[1].has_value()) << round;
        EXPECT_EQ((refusals[0] ? refusals[0] : refusals[1])->text, operatortext::PasswordTaken);
        EXPECT_EQ(
            Scalar("SELECT count(*) FROM OPERATORS WHERE PASS = ?", {EncodePassword(password)}),
            "1");
    }
}

TEST_P(OperatorsTest, ClearEmptiesThePlace) {
    OperatorForm form = Form("Иван", "3333", OperatorLevel::Administrator);
    ASSERT_EQ(SaveOperator(Db(), 3, form), std::nullopt);
    ASSERT_EQ(SaveOperator(Db(), 4, Form("Петър", "4444")), std::nullopt);
    ClearOperator(Db(), 3);
    EXPECT_EQ(Scalar("SELECT NAME || '/' || PASS FROM OPERATORS WHERE ID = 3"), "/");
    EXPECT_EQ(Stored(3), "- ----------");
    EXPECT_EQ(Stored(4), "1 0000000000"); // the neighbour is untouched
    EXPECT_EQ(ReadOperatorPlaces(Db())[2].name, "");
    // Its password is free again.
    EXPECT_EQ(SaveOperator(Db(), 5, Form("Стоян", "3333")), std::nullopt);
}

// Place n is the row with ID n, not the n-th row of whatever order the table returns.
TEST_P(OperatorsTest, PlacesAreReadByTheirNumber) {
    {
        Transaction tx = Db().Begin();
        tx.Execute("DELETE FROM OPERATORS");
        for (int id = 8; id >= 1; --id)
            tx.Execute("INSERT INTO OPERATORS (ID, NAME, PASS) VALUES (?, ?, '')",
                       {id, "Оператор " + std::to_string(id)});
        tx.Commit();
    }
    ASSERT_EQ(Scalar("SELECT FIRST 1 ID FROM OPERATORS"), "8"); // stored out of order
    const std::vector<OperatorPlace> places = ReadOperatorPlaces(Db());
    ASSERT_EQ(places.size(), 8u);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(places[n - 1].id, n);
        EXPECT_EQ(places[n - 1].name, "Оператор " + std::to_string(n));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OperatorsTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });
