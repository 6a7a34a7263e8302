// The stock report on a small shop whose figures are worked out by hand: each filter and the
// filters together, with the totals of exactly the rows listed; filter texts bound (a "%" is
// a plain character, a stock that is no number refused); and the totals equal to the sum of
// the rows read with them while a till sells on the server.

#include "StockReport.h"
#include "ArticleCatalogue.h"
#include "StockReportTexts.h"
#include "TestOffice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

using namespace backoffice;
using shopdata::Database;
using shopdata::Decimal;

namespace {

// Runs once per engine. The fixture builds a shop whose report figures are worked out by hand,
// plus one article whose stock row is deleted so that no report may list it.
class StockReportTest : public ::testing::TestWithParam<shoptest::Engine> {
  protected:
    void SetUp() override {
        // The server run needs a server address; without one it is skipped, not failed.
        if (GetParam() == shoptest::Engine::Server && !shoptest::ServerAddress())
            GTEST_SKIP() << "no server (TAVREN_TEST_FB_SERVER)";
        // The database attaches to the office's shop database, so the office comes first; it is
        // declared before db, so it is destroyed after it.
        office = std::make_unique<officetest::TestOffice>(GetParam());
        db = std::make_unique<Database>(office->ConnectShop());
        // Groups 2 and 3 must exist before Add files articles under them; their names are what the
        // group filter is given.
        Run("INSERT INTO GROUPS (ID, GROUPNAME, GROUPNUMBER, LASTNUMBER) VALUES "
            "(2, 'Млечни', '002', '200000')");
        Run("INSERT INTO GROUPS (ID, GROUPNAME, GROUPNUMBER, LASTNUMBER) VALUES "
            "(3, 'Хлебни', '003', '300000')");
        // Stock × purchase price / × sale price, worked out by hand.
        milk = Add("M1", "Мляко", "Прясно мляко 3%", 2, "1,80", "2,50", "10"); // 18 / 25
        cheese = Add("C1", "Сирене", "Бяло сирене", 2, "8", "12,50", "3,5");   // 28 / 43.75
        // Bread is added at 1 and set to -4 below, so -4 × 0.90 = -3.6 and -4 × 1.50 = -6; the
        // whole stock is 18 + 28 − 3.6 + 0 + 6 = 48.4 and 25 + 43.75 − 6 + 0 + 16 = 78.75.
        bread = Add("B1", "Хляб", "Бял хляб", 3, "0,90", "1,50", "1");         // -3.6 / -6
        water = Add("W1", "Вода", "Минерална вода", 1, "0,40", "2,55", "1");   // 0 / 0
        roll = Add("R1", "Кифла", "Кифла с мляко", 3, "0,30", "0,80", "20");   // 6 / 16
        // Set in the stock table after Add, giving the stock filter a negative and a zero case.
        Run("UPDATE AVAIBILITYES SET COL = -4 WHERE ITEM_ID = ?", {bread});
        Run("UPDATE AVAIBILITYES SET COL = 0 WHERE ITEM_ID = ?", {water});
        // An article without a stock row is no line of the report.
        Run("DELETE FROM AVAIBILITYES WHERE ITEM_ID = ?",
            {Add("X1", "Без наличност", "Без наличност", 1, "1", "1", "1")});
    }
    // Files an article through the catalogue with the next barcode (3801 on the first call) and
    // returns its key; a refusal fails the test but r.key is still returned.
    std::int64_t Add(const std::string& number, const std::string& name,
                     const std::string& description, std::int64_t group, const std::string& buy,
                     const std::string& price, const std::string& quantity) {
        NewArticleForm f;
        f.barcode = "380" + std::to_string(++barcodes);
        f.articleNumber = number;
        f.name = name;
        f.description = description;
        f.groupId = group;
        f.taxGroup = "Б";
        f.buyPrice = buy;
        f.price = price;
        f.quantity = quantity;
        const NewArticleResult r = AddCatalogueArticle(*db, shoplogic::PeriodOpener{}, f);
        EXPECT_FALSE(r.refusal) << r.refusal->text;
        return r.key;
    }
    // Each statement commits on its own, so later connections, the till's included, see it.
    void Run(const std::string& sql, const shopdata::Params& params = {}) {
        shopdata::Transaction tx = db->Begin();
        tx.Execute(sql, params);
        tx.Commit();
    }
    // Gives the ID of each row in the rows' order, compared as a set where order is free and as a
    // vector where it is sorted.
    static std::vector<std::int64_t> Keys(const std::vector<shopdata::Row>& rows) {
        std::vector<std::int64_t> keys;
        for (const shopdata::Row& row : rows)
            keys.push_back(row["ID"].AsInt());
        return keys;
    }

    std::unique_ptr<officetest::TestOffice> office;
    std::unique_ptr<Database> db;
    int barcodes = 0;
    std::int64_t milk = 0, cheese = 0, bread = 0, water = 0, roll = 0;
};

TEST_P(StockReportTest, FiltersListTheirRowsAndTheTotalsCoverExactlyThose) {
    // Example: price "2,5" lists milk (2.50) and water (2.55), not cheese (12.50); water's zero
    // stock adds nothing, so 18 and 25. Stock "3,4" keeps 10, 3.5 and 20: 18 + 28 + 6 = 52 and 25
    // + 43.75 + 16 = 84.75.
    const struct Case {
        const char* what;
        StockFilter filter;
        std::set<std::int64_t> listed;
        const char* purchase;
        const char* sale;
    } cases[] = {
        {"no filter: the whole stock", {}, {milk, cheese, bread, water, roll}, "48.400", "78.750"},
        // The window writes "0" into an empty "Налични > от:" when its box is ticked.
        {"stock above 0", {.stock = "0"}, {milk, cheese, roll}, "52.000", "84.750"},
        {"above a negative stock",
         {.stock = "-1"},
         {milk, cheese, water, roll},
         "52.000",
         "84.750"},
        {"above -5 takes the negative stock",
         {.stock = "-5"},
         {milk, cheese, bread, water, roll},
         "48.400",
         "78.750"},
        {"a stock with a decimal comma",
         {.stock = "3,4"},
         {milk, cheese, roll},
         "52.000",
         "84.750"},
        {"price 2,5: 2.500 and 2.550, not 12.500",
         {.price = "2,5"},
         {milk, water},
         "18.000",
         "25.000"},
        {"price 1.5: not 15", {.price = "1.5"}, {bread}, "-3.600", "-6.000"},
        {"group alone", {.group = "Млечни"}, {milk, cheese}, "46.000", "68.750"},
        {"description in any case", {.description = "мЛЯко"}, {milk, roll}, "24.000", "41.000"},
        {"group and description together",
         {.group = "Хлебни", .description = "мляко"},
         {roll},
         "6.000",
         "16.000"},
        {"all four", {"Млечни", "2,", "МЛЯКО", "0"}, {milk}, "18.000", "25.000"},
        {"a % is a plain character", {.price = "%"}, {}, "0.000", "0.000"},
        {"a quote is a plain character", {.description = "' OR ''='"}, {}, "0.000", "0.000"},
    };
    for (const Case& c : cases) {
        // Names the case in any failure, since all cases share one loop.
        SCOPED_TRACE(c.what);
        const StockReportData data = ReadStockReport(*db, c.filter);
        const std::vector<std::int64_t> keys = Keys(data.rows);
        EXPECT_EQ(std::set<std::int64_t>(keys.begin(), keys.end()), c.listed);
        EXPECT_EQ(data.totals.purchase.ToString(3), c.purchase);
        EXPECT_EQ(data.totals.sale.ToString(3), c.sale);
        // Totals read alone must match those read with the rows.
        const StockTotals alone = ReadStockTotals(*db, c.filter);
        EXPECT_EQ(alone.purchase.ToString(3), c.purchase);
        EXPECT_EQ(alone.sale.ToString(3), c.sale);
    }
}

// Stock -10 keeps all five rows, sorted -4, 0, 3.5, 10, 20; Хлебни by name puts Кифла before Хляб,
// purchase 6 − 3.6 = 2.4.
TEST_P(StockReportTest, SortingByStockKeepsTheFilterAndTheTotals) {
    const StockFilter filter{.stock = "-10"};
    const StockReportData byStock = ReadStockReport(*db, filter, StockOrder::Stock);
    EXPECT_EQ(Keys(byStock.rows), (std::vector<std::int64_t>{bread, water, cheese, milk, roll}));
    const StockReportData byName = ReadStockReport(*db, {.group = "Хлебни"}, StockOrder::Name);
    EXPECT_EQ(Keys(byName.rows), (std::vector<std::int64_t>{roll, bread}));
    EXPECT_EQ(byName.totals.purchase.ToString(3), "2.400");
    EXPECT_EQ(byStock.totals.sale.ToString(3), "78.750");

    // The grid's statement: the rows and the figures it shows.
    const shopdata::GridQuery query = StockListQuery(filter);
    // The cast of StockOrder indexes the statement's ORDER BY texts.
    ASSERT_EQ(query.orders.size(), 9u);
    const shopdata::Row first =
        db->Lookups().Query(query.select + " WHERE " + query.where + " ORDER BY " +
                                query.orders[static_cast<std::size_t>(StockOrder::Stock)],
                            query.params)[0];
    EXPECT_EQ(first["ID"].AsInt(), bread);
    // SUMA1 and SUMA2 are the row's purchase and sale values.
    EXPECT_EQ(first["SUMA1"].AsDecimal().ToString(3), "-3.600");
    EXPECT_EQ(first["SUMA2"].AsDecimal().ToString(3), "-6.000");
}

TEST_P(StockReportTest, FilterTextsThatCannotBeLookedForAreRefusedBeforeAnythingIsRead) {
    // No number, two commas, quoted SQL, a number too long, a 61-character description and a
    // 13-digit price must each make both calls throw StockRefused.
    const StockFilter refused[] = {
        {.stock = "abc"},
        {.stock = "1,2,3"},
        {.stock = "0' OR '1'='1"},
        {.stock = "99999999999999999999999"},
        {.description = std::string(61, 'A')},
        {.price = "1234567890123"},
    };
    for (const StockFilter& f : refused) {
        EXPECT_THROW(StockListQuery(f), StockRefused);
        EXPECT_THROW(ReadStockTotals(*db, f), StockRefused);
    }
    // FAIL after the call makes a call that does not throw fail the test.
    try {
        StockCondition({.stock = "пет"});
        FAIL();
    } catch (const StockRefused& e) {
        EXPECT_EQ(e.Heading(), stocktext::FilterHeading);
        EXPECT_EQ(e.Text(), stocktext::StockNotANumber);
    }
    // The longest texts the fields take are looked for as they are.
    std::string sixty;
    // Each Ж takes two bytes in UTF-8, so this string is twice as long in bytes as in characters
    // and must still be accepted.
    for (int k = 0; k < StockDescriptionChars; ++k)
        sixty += "Ж";
    EXPECT_TRUE(ReadStockReport(*db, {.description = sixty}).rows.empty());
    EXPECT_TRUE(ReadStockReport(*db, {.price = "123456789012"}).rows.empty());
}

// A till sells the milk on the server while the office reads the report again and again: each
// time the totals are the sums of the very rows read with them.
TEST_P(StockReportTest, TotalsEqualTheListedRowsWhileATillSells) {
    if (GetParam() != shoptest::Engine::Server) GTEST_SKIP() << "tills share a server";
    // 1000 milk leaves 1000 − 150 = 850 after the sales.
    Run("UPDATE AVAIBILITYES SET COL = 1000 WHERE ITEM_ID = ?", {milk});
    Run("UPDATE AVAILABILITY_TEMP SET REMIND = 1000, HAVE = 1000 - COALESCE(INCOMM, 0) "
        "WHERE ARTNUM = 'M1'");
    constexpr int kSales = 150;
    std::atomic<bool> failed = false;
    std::atomic<bool> selling = true;
    // The till sells barcode 3801, the milk, on its own connection and flags any failed booking.
    std::thread till([&] {
        Database own = office->ConnectShop();
        for (int i = 0; i < kSales; ++i)
            if (!officetest::SellAtTill(own, 1, {"3801"})) failed = true;
        selling = false;
    });
    Database own = office->ConnectShop();
    std::set<std::string> seen;
    int reads = 0;
    // At least three reads run even if the till finishes first.
    while (selling.load() || reads < 3) {
        ++reads;
        const StockReportData data = ReadStockReport(own, {.stock = "0"});
        Decimal purchase(0, 3), sale(0, 3);
        for (const shopdata::Row& row : data.rows) {
            purchase = purchase + row["SUMA1"].AsDecimal();
            sale = sale + row["SUMA2"].AsDecimal();
            if (row["ID"].AsInt() == milk) seen.insert(row["COL"].AsString());
        }
        // The first mismatch is reported and ends the loop.
        if (data.totals.purchase.ToString(3) != purchase.ToString(3) ||
            data.totals.sale.ToString(3) != sale.ToString(3)) {
            ADD_FAILURE() << "read " << reads << ": totals " << data.totals.purchase.ToString(3)
                          << " / " << data.totals.sale.ToString(3) << ", rows "
                          << purchase.ToString(3) << " / " << sale.ToString(3);
            break;
        }
    }
    till.join();
    EXPECT_FALSE(failed.load());
    EXPECT_GT(seen.size(), 1u) << "the reads saw the stock change";
    // After the sales: 850 milk at 1.80 / 2.50, with the cheese and the roll.
    const StockTotals after = ReadStockTotals(own, {.stock = "0"});
    // 850 × 1.80 + 28 + 6 = 1564 and 850 × 2.50 + 43.75 + 16 = 2184.75.
    EXPECT_EQ(after.purchase.ToString(3), "1564.000");
    EXPECT_EQ(after.sale.ToString(3), "2184.750");
}

INSTANTIATE_TEST_SUITE_P(Engines, StockReportTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });

} // namespace
