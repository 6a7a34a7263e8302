// The article search on a real catalogue: match modes, boxes and keys that a statement built
// from the key would mishandle, the two windows' precedence and order, and the stock of one
// article as it is now.

#include "ArticleSearch.h"
#include "Cp1251.h"
#include "ShopFixture.h"

#include <map>
#include <set>

using namespace shopdata;
using namespace shoplogic;
using logictest::D;

namespace {

struct Stocked {
    const char* label;
    const char* barcode;
    const char* name;
    const char* description;
    bool stockRow = true;
};

// The catalogue every case searches. The labels are the tests' names for the articles.
const Stocked Catalogue[] = {
    {"milk", "3800000000011", "Прясно МЛЯКО", "Верея 3%"},
    {"cheese", "3800000000028", "Сирене", "от краве мляко"},
    {"tea", "4000000000019", "O'Neil чай", "100% черен"},
    {"tea1000", "4000000000026", "Чай 1000 г", ""},
    {"cream", "5000000000017", "A_B крем", ""},
    {"creamX", "5000000000024", "AXB крем", ""},
    {"path", "5000000000031", "Път 1\\2", ""},
    {"nostock", "3800000000035", "Мляко без наличност", "мляко", false},
};

class ArticleSearchTest : public logictest::ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        if (IsSkipped()) return;
        RunBooking(Db(), [&](Transaction& tx) {
            for (const Stocked& a : Catalogue) {
                const std::int64_t key = AppendThroughInsertProcedure(
                    tx, "ITEMS",
                    {{"BARCODE", a.barcode},
                     {"ARTICUL", std::string("N-") + a.label},
                     {"ITEM", a.name},
                     {"UPPERCASE_NAME", UpperCase(a.name)},
                     {"DESCRIPTION", a.description},
                     {"UPPERCASE_DESCRIPTION", UpperCase(a.description)},
                     {"PRICE", D("1.45")}});
                if (a.stockRow)
                    tx.Execute("INSERT INTO AVAIBILITYES (BARCODE, ARTNUM, COL, ITEM_ID) "
                               "VALUES (?, ?, ?, ?)",
                               {a.barcode, std::string("N-") + a.label, D("12.500"), key});
                keys[key] = a.label;
            }
        });
    }

    std::vector<std::string> Labels(const SearchResult& result) {
        std::vector<std::string> labels;
        for (const SearchRow& row : result.rows)
            labels.push_back(keys.at(row.key));
        return labels;
    }
    std::set<std::string> Found(const SearchRequest& request,
                                const SearchOptions& options = TillSearch) {
        const std::vector<std::string> labels =
            Labels(SearchArticles(Db().Lookups(), request, options));
        return {labels.begin(), labels.end()};
    }
    std::int64_t KeyOf(const std::string& label) const {
        for (const auto& [key, l] : keys)
            if (l == label) return key;
        return 0;
    }

    std::map<std::int64_t, std::string> keys;
};

constexpr SearchFields NameAndDescription{true, true, false};
constexpr SearchFields NameOnly{true, false, false};
constexpr SearchFields DescriptionOnly{false, true, false};
constexpr SearchFields BarcodeOnly{false, false, true};
constexpr SearchFields AllBoxes{true, true, true};
constexpr SearchFields NoBox{false, false, false};

} // namespace

// Modes, boxes and keys as the till's window sends them. Keys are bound: an apostrophe, "%",
// "_" and "\" are characters like others, and a key no column can hold finds nothing without an
// error of the engine.
TEST_P(ArticleSearchTest, ModesBoxesAndKeys) {
    using M = MatchMode;
    struct Case {
        std::string key;
        MatchMode mode;
        SearchFields fields;
        std::set<std::string> found;
    } cases[] = {
        // Small Cyrillic letters find the stored text whatever its case, by name and by
        // description; an article without a stock row never.
        {"мляко", M::Anywhere, NameAndDescription, {"milk", "cheese"}},
        {"мляко", M::Anywhere, NameOnly, {"milk"}},
        {"мляко", M::Anywhere, DescriptionOnly, {"cheese"}},
        {"мляко", M::EndsWith, NameAndDescription, {"milk", "cheese"}},
        {"мляко", M::StartsWith, NameAndDescription, {}},
        {"прясно", M::StartsWith, NameAndDescription, {"milk"}},
        {"Чай", M::EndsWith, NameOnly, {"tea"}},
        // Nothing to search: no rows.
        {"", M::StartsWith, NameAndDescription, {}},
        {"", M::EndsWith, NameAndDescription, {}},
        {"", M::Anywhere, NameAndDescription, {}},
        {"мляко", M::Anywhere, NoBox, {}},
        // Apostrophes neither break nor change the statement.
        {"o'n", M::Anywhere, NameAndDescription, {"tea"}},
        {"'", M::Anywhere, NameAndDescription, {"tea"}},
        {"' OR ''='", M::Anywhere, NameAndDescription, {}},
        {"x' OR 1=1 --", M::StartsWith, AllBoxes, {}},
        // Wildcards typed in the key match only themselves.
        {"100%", M::Anywhere, NameAndDescription, {"tea"}},
        {"%", M::StartsWith, NameAndDescription, {}},
        {"a_b", M::Anywhere, NameAndDescription, {"cream"}},
        {"_", M::Anywhere, NameAndDescription, {"cream"}},
        {"1\\2", M::EndsWith, NameOnly, {"path"}},
        {"\\", M::Anywhere, NameAndDescription, {"path"}},
        // Barcodes; at the till the barcode box wins over the others.
        {"380", M::StartsWith, BarcodeOnly, {"milk", "cheese"}},
        {"0019", M::EndsWith, BarcodeOnly, {"tea"}},
        {"00000000",
         M::Anywhere,
         BarcodeOnly,
         {"milk", "cheese", "tea", "tea1000", "cream", "creamX", "path"}},
        {"380", M::StartsWith, AllBoxes, {"milk", "cheese"}},
        // Keys no column holds: longer than every column, a character the code page lacks.
        {std::string(61, 'x'), M::Anywhere, AllBoxes, {}},
        {std::string(200, 'x'), M::Anywhere, NameAndDescription, {}},
        {"мляко 中", M::Anywhere, NameAndDescription, {}},
        {"мляко \xff", M::Anywhere, NameAndDescription, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key \"" + c.key + "\" mode " + std::to_string(static_cast<int>(c.mode)) +
                     " boxes " + std::to_string(c.fields.name) +
                     std::to_string(c.fields.description) + std::to_string(c.fields.barcode));
        EXPECT_EQ(Found({c.key, c.mode, c.fields}), c.found);
    }
    // The catalogue is as it was.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS"), std::to_string(std::size(Catalogue)));
}

// A key as long as the description column, longer than the name: searched in the description
// only, found there.
TEST_P(ArticleSearchTest, AKeyLongerThanTheNameIsSoughtInTheDescription) {
    std::string description;
    for (int i = 0; i < 58; ++i)
        description += "Щ";
    std::int64_t key = 0;
    RunBooking(Db(), [&](Transaction& tx) {
        key = AppendThroughInsertProcedure(tx, "ITEMS",
                                           {{"ITEM", "Дълго"},
                                            {"UPPERCASE_NAME", "ДЪЛГО"},
                                            {"DESCRIPTION", "ж" + description},
                                            {"UPPERCASE_DESCRIPTION", "Ж" + description}});
        tx.Execute("INSERT INTO AVAIBILITYES (COL, ITEM_ID) VALUES (1, ?)", {key});
    });
    const std::string typed = "щ" + description.substr(2); // 58 characters
    const SearchPlan plan = PlanSearch({typed, MatchMode::EndsWith, NameAndDescription}, {});
    EXPECT_FALSE(plan.name);
    EXPECT_TRUE(plan.description);
    const SearchResult result =
        SearchArticles(Db().Lookups(), {typed, MatchMode::EndsWith, NameAndDescription});
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0].key, key);
}

// A row carries what the list shows and what the caller is handed.
TEST_P(ArticleSearchTest, RowsCarryTheListsColumns) {
    Transaction tx = Db().Begin();
    tx.Execute("UPDATE AVAIBILITYES SET COL = NULL WHERE ITEM_ID = ?", {KeyOf("cheese")});
    tx.Commit();
    const SearchResult result =
        SearchArticles(Db().Lookups(), {"мляко", MatchMode::Anywhere, NameAndDescription});
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_FALSE(result.more);
    for (const SearchRow& row : result.rows) {
        if (row.key == KeyOf("milk")) {
            EXPECT_EQ(row.barcode, "3800000000011");
            EXPECT_EQ(row.articleNumber, "N-milk");
            EXPECT_EQ(row.name, "Прясно МЛЯКО");
            EXPECT_EQ(row.description, "Верея 3%");
            EXPECT_EQ(row.price.ToString(3), "1.450");
            EXPECT_EQ(row.stock.ToString(3), "12.500");
            const FoundArticle found = row.Found();
            EXPECT_EQ(found.key, row.key);
            EXPECT_EQ(found.barcode, row.barcode);
            EXPECT_EQ(found.articleNumber, "N-milk");
        } else {
            EXPECT_EQ(row.key, KeyOf("cheese"));
            EXPECT_EQ(row.stock.ToString(3), "0.000"); // NULL stock counts as none
        }
    }
}

// The back office: name and description win over the barcode, rows come by name, then
// description; the till keeps them as found.
TEST_P(ArticleSearchTest, BackOfficePrecedenceAndOrder) {
    EXPECT_EQ(Found({"380", MatchMode::StartsWith, AllBoxes}, BackOfficeSearch),
              std::set<std::string>{});
    EXPECT_EQ(Found({"380", MatchMode::StartsWith, BarcodeOnly}, BackOfficeSearch),
              (std::set<std::string>{"milk", "cheese"}));
    EXPECT_EQ(Found({"крем", MatchMode::Anywhere, {false, false, false}}, BackOfficeSearch),
              std::set<std::string>{});
    // "AXB" comes before "A_B" in the code page; they were entered the other way round.
    EXPECT_EQ(
        Labels(SearchArticles(Db().Lookups(), {"крем", MatchMode::EndsWith, NameAndDescription},
                              BackOfficeSearch)),
        (std::vector<std::string>{"creamX", "cream"}));
}

// A large result is cut at the limit and says so; the search reads only through the look-up
// transaction, in one statement.
TEST_P(ArticleSearchTest, LimitAndCost) {
    SearchOptions two = TillSearch;
    two.limit = 2;
    const SearchRequest byBarcode{"0", MatchMode::Anywhere, BarcodeOnly};
    SearchResult result = SearchArticles(Db().Lookups(), byBarcode, two);
    EXPECT_EQ(result.rows.size(), 2u);
    EXPECT_TRUE(result.more);
    result =
        SearchArticles(Db().Lookups(), {"мляко", MatchMode::Anywhere, NameAndDescription}, two);
    EXPECT_EQ(result.rows.size(), 2u);
    EXPECT_FALSE(result.more);

    const std::uint64_t before = Db().RoundTrips();
    SearchArticles(Db().Lookups(), byBarcode, two); // prepared already: open and fetch
    EXPECT_LE(Db().RoundTrips() - before, 2u);
    const std::uint64_t beforeNothing = Db().RoundTrips();
    SearchArticles(Db().Lookups(), {"", MatchMode::StartsWith, NameAndDescription});
    SearchArticles(Db().Lookups(), {"мляко", MatchMode::Anywhere, NoBox});
    EXPECT_EQ(Db().RoundTrips(), beforeNothing);
}

// The stock "*" shows is the stock row's as committed when it is asked, through the same
// long-lived look-up transaction; an article without a stock row has none.
TEST_P(ArticleSearchTest, StockOfAnArticleIsReadWhenAsked) {
    Transaction& lookups = Db().Lookups();
    ASSERT_TRUE(StockOf(lookups, KeyOf("milk")));
    EXPECT_EQ(StockOf(lookups, KeyOf("milk"))->ToString(3), "12.500");
    EXPECT_FALSE(StockOf(lookups, KeyOf("nostock")));
    {
        Database other = Connect();
        Transaction tx = other.Begin();
        tx.Execute("UPDATE AVAIBILITYES SET COL = COL - 2 WHERE ITEM_ID = ?", {KeyOf("milk")});
        tx.Commit();
    }
    EXPECT_EQ(StockOf(Db().Lookups(), KeyOf("milk"))->ToString(3), "10.500");
}

TEST(RingUpCode, BarcodeUnlessBlankElseArticleNumber) {
    EXPECT_EQ(RingUpCode({1, "3800000000011", "A-1"}), "3800000000011");
    EXPECT_EQ(RingUpCode({1, "  ", "A-1"}), "A-1");
    EXPECT_EQ(RingUpCode({1, "", "A-1"}), "A-1");
}

INSTANTIATE_TEST_SUITE_P(Engines, ArticleSearchTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });
