// The operators as the back office saves them, on a real shop database and the emulator: the
// level and rights stored, the shop and till numbers of "tuning.ini", the refusals, printer slot
// n holding place n's name whatever order the table keeps, and the till logging in with what the
// back office saved.

#include "OfficeOperators.h"
#include "FiscalPrinter.h"
#include "Identification.h"
#include "OperatorTexts.h"
#include "TestOffice.h"

#include "ConfigFiles.h"
#include "PasswordCoding.h"

#include <gtest/gtest.h>

using namespace backoffice;
using namespace shoplogic;
using shopdata::tuning::ShopNumber;
using shopdata::tuning::TillNumber;

namespace {

OperatorForm Form(const std::string& name, const std::string& password, OperatorLevel level,
                  std::initializer_list<int> ticked = {}) {
    OperatorForm form;
    form.name = name;
    form.password = password;
    form.level = level;
    form.rights.fill(true); // whatever the boxes showed before
    if (level == OperatorLevel::Cashier) {
        form.rights = {};
        for (int ptr : ticked)
            form.SetRight(ptr, true);
    }
    return form;
}

// Through the embedded engine and the test run's Firebird server.
class OfficeOperatorsTest : public ::testing::TestWithParam<shoptest::Engine> {
  protected:
    void SetUp() override {
        if (GetParam() == shoptest::Engine::Server && !shoptest::ServerAddress())
            GTEST_SKIP() << "No Firebird server for this run (TAVREN_TEST_FB_SERVER is not set)";
        officeHere.emplace(GetParam());
        db.emplace(office().ConnectShop());
        printer.ReadTuning();
    }
    officetest::TestOffice& office() { return *officeHere; }

    // "ACCESS PTR1 PTR3 PTR4 PTR5 PTR6 PTR7 PTR10 PTR12 PTR13 PTR14 MAGAZIN_ID TILL", "-" for NULL.
    std::string Stored(int place) {
        std::string sql = "SELECT coalesce(ACCESS, '-') || ' ' ";
        for (int ptr : EditedRights)
            sql += "|| coalesce(PTR" + std::to_string(ptr) + ", '-')";
        sql += "|| ' ' || coalesce(MAGAZIN_ID, '-') || ' ' || coalesce(TILL, '-')";
        return office().ShopScalar(sql + " FROM OPERATORS WHERE ID = ?", {place});
    }
    std::optional<Refusal> Save(int place, const OperatorForm& form) {
        printer.ReadTuning();
        return SaveOperator(*db, place, form, OperatorSaveOptionsFromTuning(printer));
    }

    std::optional<officetest::TestOffice> officeHere;
    std::optional<shopdata::Database> db;
    FiscalPrinter printer{nullptr};
};

// The printer on the emulator; the database engine does not matter here.
class OfficePrinterTest : public ::testing::Test {
  protected:
    OfficePrinterTest() : db(office.ConnectShop()) {}
    officetest::TestOffice office;
    shopdata::Database db;
};

TEST_P(OfficeOperatorsTest, SaveStoresLevelRightsShopAndTill) {
    struct Case {
        const char* what;
        OperatorForm form;
        const char* shop;
        const char* till;
        const char* stored;
    } cases[] = {
        {"cashier with manual deliveries only", Form("Иван", "3333", OperatorLevel::Cashier, {3}),
         "7", "1", "1 0100000000 7 1"},
        {"administrator", Form("Иван", "3333", OperatorLevel::Administrator), "7", "1",
         "0 1111111111 7 1"},
        {"empty numbers are NULL", Form("Иван", "3333", OperatorLevel::Cashier, {3, 4}), "", " ",
         "1 0110000000 - -"},
        {"numbers of another till", Form("Иван", "3333", OperatorLevel::Cashier, {5}), "12", "3",
         "1 0001000000 12 3"},
    };
    for (const Case& c : cases) {
        office().SetConfigLine("tuning.ini", ShopNumber, c.shop);
        office().SetConfigLine("tuning.ini", TillNumber, c.till);
        ASSERT_EQ(Save(3, c.form), std::nullopt) << c.what;
        EXPECT_EQ(Stored(3), c.stored) << c.what;
    }
    EXPECT_EQ(office().ShopScalar("SELECT NAME || '/' || PASS FROM OPERATORS WHERE ID = 3"),
              "Иван/" + shopdata::EncodePassword("3333"));
}

// Refused saves write nothing: the place keeps its row.
TEST_P(OfficeOperatorsTest, RefusalsWriteNothing) {
    const std::string before =
        Stored(2) + office().ShopScalar("SELECT NAME || PASS FROM OPERATORS WHERE ID = 2");
    struct Case {
        std::string name, password;
        const char* text;
    } cases[] = {
        {" ", "7777", operatortext::NameOrPasswordMissing},
        {"Иван", " ", operatortext::NameOrPasswordMissing},
        {std::string(26, 'a'), "7777", operatortext::NameTooLong},
        {"Иван", "1111", operatortext::PasswordTaken}, // place 1's
    };
    for (const Case& c : cases) {
        const auto refusal = Save(2, Form(c.name, c.password, OperatorLevel::Cashier, {3}));
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->text, c.text) << c.name;
        EXPECT_EQ(Stored(2) +
                      office().ShopScalar("SELECT NAME || PASS FROM OPERATORS WHERE ID = 2"),
                  before)
            << c.name;
    }
    EXPECT_EQ(Save(2, Form(std::string(25, 'a'), "7777", OperatorLevel::Cashier)), std::nullopt);
}

// The till finds the saved operator by his password and takes the saved rights.
TEST_P(OfficeOperatorsTest, TheTillLogsInWithWhatWasSaved) {
    ASSERT_EQ(Save(3, Form("Стоян Стоянов", "5й55", OperatorLevel::Cashier, {3, 4, 6})),
              std::nullopt);
    const shopdata::ShopConnection shop{
        office().ShopDatabaseName(),
        {office().ConfigLine("params.ini", 1), office().ConfigLine("params.ini", 2)}};
    cashdesk::OperatorContext op;
    ASSERT_EQ(cashdesk::Identify(shop, "5й55", false, op), cashdesk::IdentifyResult::Started);
    EXPECT_EQ(op.number, 3);
    EXPECT_EQ(op.name, "Стоян Стоянов");
    EXPECT_EQ(op.access, "1");
    for (int ptr : EditedRights)
        EXPECT_EQ(op.Granted(ptr), ptr == 3 || ptr == 4 || ptr == 6) << "PTR" << ptr;

    // Saved as administrator, he passes every check.
    ASSERT_EQ(Save(3, Form("Стоян Стоянов", "5й55", OperatorLevel::Administrator)), std::nullopt);
    cashdesk::OperatorContext admin;
    ASSERT_EQ(cashdesk::Identify(shop, "5й55", false, admin), cashdesk::IdentifyResult::Started);
    EXPECT_EQ(admin.access, "0");
}

// Slot n gets place n's name even when the table keeps its rows in another order, and clearing
// a place empties its slot only.
TEST_F(OfficePrinterTest, SlotsFollowThePlaceNumbers) {
    office.UsePrinter();
    FiscalPrinter fp(office.NewPrinter());
    fp.ReadTuning();
    // The rows stored anew from place 8 down to place 1: the table returns them backwards.
    {
        shopdata::Transaction tx = db.Begin();
        tx.Execute("DELETE FROM OPERATORS");
        for (int id = OperatorPlaces; id >= 1; --id)
            tx.Execute("INSERT INTO OPERATORS (ID, NAME) VALUES (?, ?)",
                       {id, "Място " + std::to_string(id)});
        tx.Commit();
    }
    ASSERT_EQ(office.ShopScalar("SELECT FIRST 1 ID FROM OPERATORS"), "8");
    ASSERT_TRUE(PrinterTakesOperators(fp, true));
    ASSERT_TRUE(SendAllOperatorNames(db, fp.Client()));
    auto names = ReadPrinterOperatorNames(fp.Client());
    ASSERT_TRUE(names);
    for (int slot = 1; slot <= OperatorPlaces; ++slot)
        EXPECT_EQ((*names)[slot - 1], "Място " + std::to_string(slot));

    ClearOperator(db, 3);
    ASSERT_TRUE(SendOperatorName(fp.Client(), 3, {}));
    names = ReadPrinterOperatorNames(fp.Client());
    ASSERT_TRUE(names);
    EXPECT_EQ((*names)[2], "");
    EXPECT_EQ((*names)[1], "Място 2");
    EXPECT_EQ((*names)[3], "Място 4");
    EXPECT_EQ(office.ShopScalar("SELECT NAME || '/' || PASS || '/' || coalesce(ACCESS, '-') FROM "
                                "OPERATORS WHERE ID = 3"),
              "//-");
}

// The printer is used only for the local shop, switched on, and answering.
TEST_F(OfficePrinterTest, PrinterTakesOperatorsOnlyWhenLocalOnAndAnswering) {
    office.UsePrinter();
    FiscalPrinter fp(office.NewPrinter());
    fp.ReadTuning();
    EXPECT_TRUE(PrinterTakesOperators(fp, true));
    EXPECT_FALSE(PrinterTakesOperators(fp, false));
    ASSERT_TRUE(office.Emulator().Control("off"));
    EXPECT_FALSE(PrinterTakesOperators(fp, true));
    EXPECT_TRUE(fp.LastError().empty());
    ASSERT_TRUE(office.Emulator().Control("on"));
    office.SetConfigLine("tuning.ini", shopdata::tuning::FiscalPrinter, "Off");
    fp.ReadTuning();
    EXPECT_FALSE(PrinterTakesOperators(fp, true));
}

INSTANTIATE_TEST_SUITE_P(Engines, OfficeOperatorsTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) {
                             return std::string(shoptest::EngineName(info.param));
                         });

} // namespace
