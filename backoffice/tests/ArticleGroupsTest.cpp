// The catalogue's groups and the bulk changes of selected articles on a real shop database,
// embedded and through the server of the test run: group numbers as stored or refused, the
// articles following a group's name and number in the transaction that saves the group, groups
// deleted all or none, and bulk changes written to every selected article or to none.

#include "ArticleGroups.h"
#include "BulkChange.h"
#include "GroupTexts.h"

#include "TestShop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace backoffice;
using shopdata::Decimal;
using shopdata::Value;
namespace t = backoffice::groupstext;
using Headings = std::vector<std::string>;

// Each test runs once per engine on a new shop database in its own temporary folder; `db` is this
// test's connection, and `name` lets a test attach a second connection to the same file.
class CatalogueDb : public ::testing::TestWithParam<shoptest::Engine> {
  protected:
    // True only when the Server engine is asked for but `ServerAddress()` gives nothing. The
    // constructor still needs a database, so it falls back to Embedded, and `SetUp` then skips the
    // test.
    static bool NoServer() {
        return GetParam() == shoptest::Engine::Server && !shoptest::ServerAddress();
    }
    // Members are built in declaration order: `folder` before `name`, which uses it, and `name`
    // before `db`, which attaches to it. Reordering the fields would pass an unbuilt object to
    // `NewDatabase` or `Attach`.
    CatalogueDb()
        : name(shoptest::NewDatabase(shopdata::DatabaseKind::Shop,
                                     NoServer() ? shoptest::Engine::Embedded : GetParam(), folder,
                                     "shop.gdb")),
          db(shopdata::Database::Attach(name, shoptest::TestCredentials())) {}
    // The skip happens here rather than in the constructor because `GTEST_SKIP` only works inside
    // `SetUp` or a test body.
    void SetUp() override {
        if (NoServer()) GTEST_SKIP() << "no server (TAVREN_TEST_FB_SERVER)";
    }

    // Keeps only the new group's key. The stored number and the refusals are checked through
    // `AddGroup` directly.
    std::int64_t Group(const std::string& name, const std::string& number) {
        return AddGroup(db, name, number).id;
    }
    // An article with a stock row in the group with this number and name.
    std::int64_t Article(const std::string& item, const std::string& number,
                         const std::string& group) {
        // The article and its stock row are committed together. BARCODE and ARTICUL are derived
        // from the item text ("Сок" gives "38Сок" and "AСок"), so each article in a test needs a
        // distinct item text.
        shopdata::Transaction tx = db.Begin();
        const std::int64_t id =
            tx.QuerySingle("INSERT INTO ITEMS (ITEM, UPPERCASE_NAME, BARCODE, ARTICUL, GRP_NUM, "
                           "GRP_NAME, INVOICE, PRICE, BUY_PRICE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                           "?) RETURNING ID",
                           {item, item, "38" + item, "A" + item, number, group, "Б",
                            Decimal(250, 2), Decimal(175, 2)})[0]
                .AsInt();
        // Stock column COL is 5 for every test article.
        tx.Execute("INSERT INTO AVAIBILITYES (ITEM_ID, COL) VALUES (?, 5)", {id});
        tx.Commit();
        return id;
    }
    std::string Scalar(const std::string& sql, const shopdata::Params& params = {}) {
        shopdata::Transaction tx = db.Begin();
        const auto row = tx.QueryFirst(sql, params);
        return row ? (*row)[0].AsString() : "<none>";
    }
    // Columns of an article, one text.
    std::string ArticleRow(std::int64_t id) {
        shopdata::Transaction tx = db.Begin();
        const shopdata::Row r = tx.QuerySingle(
            "SELECT ITEM, UPPERCASE_NAME, BARCODE, ARTICUL, GRP_NUM, GRP_NAME, INVOICE, PRICE, "
            "BUY_PRICE FROM ITEMS WHERE ID = ?",
            {id});
        std::string all;
        for (std::size_t k = 0; k < r.Size(); ++k)
            all += r[k].AsString() + "|";
        return all;
    }

    shoptest::TempFolder folder;
    std::string name;
    shopdata::Database db;
};

// Test names end with the engine's name from `EngineName`, so each run is labelled with its
// engine.
INSTANTIATE_TEST_SUITE_P(Engines, CatalogueDb,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });

// Each typed number: stored as three digits with its first LASTNUMBER, or refused with the
// messages in order and nothing stored. Group "001" is in every new shop.
TEST_P(CatalogueDb, NewGroupNumbersAreStoredPaddedOrRefused) {
    // `stored` and `lastNumber` are empty for refused cases. The cases share one database, so
    // their order matters: "25" is refused as taken only because "025" was stored two rows above.
    struct Case {
        std::string typed;
        std::string stored;
        std::string lastNumber;
        Headings headings;
        std::string text;
    } cases[] = {
        {"7", "007", "700001", {}, ""},
        {"025", "025", "2500001", {}, ""},
        {"999", "999", "99900001", {}, ""},
        {"1000", "", "", {t::Message28, t::Message29}, t::WrongGroupNumber},
        {"000", "", "", {t::Message29}, t::WrongGroupNumber},
        {"0a1", "", "", {t::Message29}, t::WrongGroupNumber},
        {"-1", "", "", {t::Message29}, t::WrongGroupNumber},
        {"1", "", "", {t::Message29}, t::GroupNumberTaken},
        {"25", "", "", {t::Message29}, t::GroupNumberTaken},
    };
    // The count is taken before each attempt, so a refusal can be shown to have stored nothing.
    for (const Case& c : cases) {
        const std::string before = Scalar("SELECT COUNT(*) FROM GROUPS");
        try {
            const GroupRow row = AddGroup(db, "Група " + c.typed, c.typed);
            // Reaching this line means the group was stored, which is wrong whenever headings were
            // expected. The stored LASTNUMBER is the number followed by "00001": 7 gives "700001",
            // 25 gives "2500001".
            EXPECT_TRUE(c.headings.empty()) << c.typed << " was stored";
            EXPECT_EQ(row.number, c.stored);
            EXPECT_EQ(Scalar("SELECT GROUPNUMBER FROM GROUPS WHERE ID = ?", {row.id}), c.stored);
            EXPECT_EQ(Scalar("SELECT LASTNUMBER FROM GROUPS WHERE ID = ?", {row.id}), c.lastNumber);
        } catch (const GroupRefused& refused) {
            EXPECT_EQ(refused.Headings(), c.headings) << c.typed;
            EXPECT_EQ(refused.Text(), c.text) << c.typed;
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GROUPS"), before) << c.typed;
        }
    }
    // "050" is a free, valid number, so these two calls can only be refused for the name: an empty
    // one and one of 31 characters.
    EXPECT_THROW(AddGroup(db, "", "050"), GroupRefused);
    EXPECT_THROW(AddGroup(db, std::string(31, 'x'), "050"), GroupRefused);
}

// A second station adds the same number while this one is adding it: one group.
TEST_P(CatalogueDb, TwoStationsAddingOneNumberMakeOneGroup) {
    // The other connection inserts "030" without committing, and a thread commits it after 150 ms,
    // while `AddGroup` is meeting that row. The test passes only if `AddGroup` ends in
    // `GroupNumberTaken`.
    shopdata::Database other = shopdata::Database::Attach(name, shoptest::TestCredentials());
    shopdata::Transaction theirs = other.Begin();
    theirs.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER) VALUES ('Тяхна', '030')");
    std::thread commitLater([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        theirs.Commit();
    });
    try {
        AddGroup(db, "Наша", "30");
        ADD_FAILURE() << "the number was stored twice";
    } catch (const GroupRefused& refused) {
        EXPECT_EQ(refused.Text(), t::GroupNumberTaken);
    }
    // Joined before the count and before `theirs` and `other` go out of scope, since the thread
    // uses both by reference.
    commitLater.join();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GROUPS WHERE GROUPNUMBER = '030'"), "1");
}

// Renaming group 025 renames its articles; when one of them cannot be written, neither the
// group nor any article changes.
TEST_P(CatalogueDb, RenamingAGroupRenamesItsArticlesInOneTransaction) {
    // Two articles in 025 and one in 026, so a rename of 025 must leave the 026 article alone.
    const std::int64_t group = Group("Напитки", "025");
    Group("Храни", "026");
    const std::int64_t a = Article("Сок", "025", "Напитки");
    const std::int64_t b = Article("Вода", "025", "Напитки");
    const std::int64_t c = Article("Хляб", "026", "Храни");

    // The new name contains single quotes and must come back unchanged in both tables.
    EXPECT_EQ(RenameGroup(db, group, "Безалкохолни 'Лято'"), "Безалкохолни 'Лято'");
    EXPECT_EQ(Scalar("SELECT GROUPNAME FROM GROUPS WHERE ID = ?", {group}), "Безалкохолни 'Лято'");
    for (std::int64_t id : {a, b})
        EXPECT_EQ(Scalar("SELECT GRP_NAME FROM ITEMS WHERE ID = ?", {id}), "Безалкохолни 'Лято'");
    EXPECT_EQ(Scalar("SELECT GRP_NAME FROM ITEMS WHERE ID = ?", {c}), "Храни");

    // An uncommitted update from a second connection holds article b. `RenameGroup` must fail with
    // `DatabaseError`, and the group and article a must keep the earlier name.
    shopdata::Database other = shopdata::Database::Attach(name, shoptest::TestCredentials());
    shopdata::Transaction holds = other.Begin();
    holds.Execute("UPDATE ITEMS SET PRICE = 3 WHERE ID = ?", {b});
    EXPECT_THROW(RenameGroup(db, group, "Друго"), shopdata::DatabaseError);
    // Rolled back before the checks, so that `Scalar`'s own transactions read committed data
    // without the held row in the way.
    holds.Rollback();
    EXPECT_EQ(Scalar("SELECT GROUPNAME FROM GROUPS WHERE ID = ?", {group}), "Безалкохолни 'Лято'");
    EXPECT_EQ(Scalar("SELECT GRP_NAME FROM ITEMS WHERE ID = ?", {a}), "Безалкохолни 'Лято'");
}

// A new number moves the articles of the old number, not those of another group of the same
// name; a number typed in the list gets the checks of a new group.
TEST_P(CatalogueDb, RenumberingMovesTheArticlesOfTheOldNumberOnly) {
    // Both groups share a name, so only a move by number keeps the 026 article where it is.
    const std::int64_t first = Group("Напитки", "025");
    Group("Напитки", "026");
    const std::int64_t mine = Article("Сок", "025", "Напитки");
    const std::int64_t theirs = Article("Вода", "026", "Напитки");

    // "27" is padded to "027", the same as for a new group.
    EXPECT_EQ(RenumberGroup(db, first, "27"), "027");
    EXPECT_EQ(Scalar("SELECT GRP_NUM FROM ITEMS WHERE ID = ?", {mine}), "027");
    EXPECT_EQ(Scalar("SELECT GRP_NUM FROM ITEMS WHERE ID = ?", {theirs}), "026");
    EXPECT_EQ(Scalar("SELECT GROUPNAME FROM GROUPS WHERE ID = ?", {first}), "Напитки")
        << "only the number column is written";

    // "26" is refused as taken because the second group holds it.
    struct Case {
        std::string typed;
        Headings headings;
        std::string text;
    } refused[] = {
        {"1000", {t::Message28, t::Message29}, t::WrongGroupNumber},
        {"0a1", {t::Message29}, t::WrongGroupNumber},
        {"26", {t::Message29}, t::GroupNumberTaken},
    };
    for (const Case& c : refused) {
        try {
            RenumberGroup(db, first, c.typed);
            ADD_FAILURE() << c.typed;
        } catch (const GroupRefused& r) {
            EXPECT_EQ(r.Headings(), c.headings) << c.typed;
            EXPECT_EQ(r.Text(), c.text) << c.typed;
        }
    }
    // None of the refusals changed the number.
    EXPECT_EQ(Scalar("SELECT GROUPNUMBER FROM GROUPS WHERE ID = ?", {first}), "027");
    EXPECT_EQ(RenumberGroup(db, first, "027"), "027") << "its own number is no clash";

    // The lists of the groups page: groups by number, the articles of one number.
    auto names = [&](const shopdata::GridQuery& q) {
        // Builds the page's SQL from the query's parts, ordered by its first order. It lists
        // GROUPNUMBER for the group list, which has no WHERE, and ITEM for the article list.
        std::string all;
        const std::string sql =
            q.select + (q.where.empty() ? "" : " WHERE " + q.where) + " ORDER BY " + q.orders[0];
        for (const shopdata::Row& row : db.Begin().Query(sql, q.params))
            all += row[q.where.empty() ? "GROUPNUMBER" : "ITEM"].AsString() + " ";
        return all;
    };
    // 025 is gone after the renumbering, and 001 is in every new shop.
    EXPECT_EQ(names(GroupListQuery()), "001 026 027 ");
    EXPECT_EQ(names(GroupArticlesQuery("027")), "Сок ");
    // The typed number is matched as a value, so text made of quotes finds no article.
    EXPECT_EQ(names(GroupArticlesQuery("' OR ''='")), "");
}

// Group 042 has an article. Asking to delete all three must delete none, and deleting the two
// empty ones afterwards must leave only 042.
TEST_P(CatalogueDb, GroupsAreDeletedAllOrNone) {
    const std::int64_t a = Group("Празна 1", "041");
    const std::int64_t b = Group("С артикули", "042");
    const std::int64_t c = Group("Празна 2", "043");
    Article("Сол", "042", "С артикули");
    try {
        DeleteGroups(db, {a, b, c});
        ADD_FAILURE() << "a group with articles was deleted";
    } catch (const GroupRefused& refused) {
        EXPECT_EQ(refused.Headings(), Headings{t::Message007});
        EXPECT_EQ(refused.Text(), t::GroupHasArticles);
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GROUPS WHERE GROUPNUMBER IN ('041', '042', '043')"),
              "3");
    DeleteGroups(db, {a, c});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GROUPS WHERE GROUPNUMBER IN ('041', '042', '043')"),
              "1");
}

// A name in small Cyrillic letters for three of four articles: ITEM as typed, UPPERCASE_NAME in
// capitals, nothing else changed.
TEST_P(CatalogueDb, BulkNameKeepsTheTypedNameAndItsCapitals) {
    // The fourth article is not selected; its row is read first to show that it does not change.
    std::vector<std::int64_t> ids;
    for (const char* item : {"Едно", "Две", "Три", "Четири"})
        ids.push_back(Article(item, "001", "Общи стоки"));
    const std::string untouched = ArticleRow(ids[3]);
    // Double and single quotes are kept in both ITEM and UPPERCASE_NAME.
    BulkRename(db, {ids[0], ids[1], ids[2]}, "кафе \"арабика\" 'ям'");
    for (int k = 0; k < 3; ++k) {
        const std::string item = k == 0 ? "Едно" : k == 1 ? "Две" : "Три";
        EXPECT_EQ(ArticleRow(ids[k]), "кафе \"арабика\" 'ям'|КАФЕ \"АРАБИКА\" 'ЯМ'|38" + item +
                                          "|A" + item + "|001|Общи стоки|Б|2.500|1.750|");
    }
    EXPECT_EQ(ArticleRow(ids[3]), untouched);
    // A 31-character name is refused before anything is written.
    EXPECT_THROW(BulkRename(db, {ids[0]}, std::string(31, 'x')), BulkRefused);
}

// Typed prices: stored with three decimals in every selected article, or refused with a clear
// message and nothing written.
TEST_P(CatalogueDb, BulkPricesAreStoredExactlyOrRefused) {
    // Both comma and dot are accepted as the decimal point, spaces are trimmed, and values round
    // to three decimals ("2,0005" gives "2.001"). The limit differs by column: 1000000 is accepted
    // for BUY_PRICE but too large for PRICE.
    const std::vector<std::int64_t> ids = {Article("Едно", "001", "Г"), Article("Две", "001", "Г")};
    struct Case {
        PriceColumn column;
        std::string typed;
        std::string stored; // empty: refused with `refusal`
        std::string refusal;
    } cases[] = {
        {PriceColumn::Buy, "1,5", "1.500", ""},
        {PriceColumn::Sale, "12.5", "12.500", ""},
        {PriceColumn::Sale, " 0 ", "0.000", ""},
        {PriceColumn::Sale, "2,0005", "2.001", ""},
        {PriceColumn::Sale, "999999,999", "999999.999", ""},
        {PriceColumn::Buy, "1000000", "1000000.000", ""},
        {PriceColumn::Sale, "1000000", "", t::BulkTooLarge},
        {PriceColumn::Sale, "99999999999999999999", "", t::BulkTooLarge},
        {PriceColumn::Sale, "abc", "", t::BulkNotNumber},
        {PriceColumn::Buy, "1,5,5", "", t::BulkNotNumber},
        {PriceColumn::Buy, "1e3", "", t::BulkNotNumber},
        {PriceColumn::Sale, "", "", t::BulkNotNumber},
        {PriceColumn::Sale, "'; DROP TABLE ITEMS", "", t::BulkNotNumber},
        {PriceColumn::Buy, "-1", "", t::BulkNegative},
    };
    for (const Case& c : cases) {
        const char* column = c.column == PriceColumn::Sale ? "PRICE" : "BUY_PRICE";
        const std::string sql = std::string("SELECT ") + column + " FROM ITEMS WHERE ID = ?";
        // Cases run in order, so `before` is the value the previous stored case left. A refusal
        // must leave it as it was.
        const std::string before = Scalar(sql, {ids[1]});
        try {
            BulkSetPrice(db, ids, c.column, c.typed);
            // A refused case has an empty `stored`, so reaching this line for it fails.
            EXPECT_NE(c.stored, "") << c.typed << " was stored";
            for (std::int64_t id : ids)
                EXPECT_EQ(Scalar(sql, {id}), c.stored) << c.typed;
        } catch (const BulkRefused& refused) {
            EXPECT_EQ(refused.Text(), c.refusal) << c.typed;
            EXPECT_EQ(Scalar(sql, {ids[1]}), before) << c.typed;
        }
    }
}

// Another connection holds the third of five selected articles: none changes, and the reason
// is told; once it lets go the same change goes through. Batches of keys join up past 100.
TEST_P(CatalogueDb, BulkChangeFailingAtOneArticleChangesNone) {
    // The held row is the third of five and only MINSTORE is touched. A refusal with `BulkBusy`
    // and no price of 7 anywhere shows that the first two articles were not written either.
    std::vector<std::int64_t> ids;
    for (int k = 0; k < 5; ++k)
        ids.push_back(Article("А" + std::to_string(k), "001", "Общи стоки"));
    shopdata::Database other = shopdata::Database::Attach(name, shoptest::TestCredentials());
    shopdata::Transaction holds = other.Begin();
    holds.Execute("UPDATE ITEMS SET MINSTORE = 1 WHERE ID = ?", {ids[2]});
    try {
        BulkSetPrice(db, ids, PriceColumn::Sale, "7");
        ADD_FAILURE() << "written past a held row";
    } catch (const BulkRefused& refused) {
        EXPECT_EQ(refused.Text(), t::BulkBusy);
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE PRICE = 7"), "0");
    holds.Rollback();

    // With 205 keys the change spans more than two runs of 100. A count of 205 shows that no key
    // is lost where the runs meet.
    for (int k = 5; k < 205; ++k)
        ids.push_back(Article("Б" + std::to_string(k), "001", "Общи стоки"));
    BulkSetPrice(db, ids, PriceColumn::Sale, "7");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE PRICE = 7"), "205");
}

// Moving to a group writes both GRP_NUM and GRP_NAME from that group's row, quote included, and
// the tax group writes INVOICE.
TEST_P(CatalogueDb, BulkGroupAndTaxGroupComeFromTheirRows) {
    const std::int64_t group = Group("Цигари 'Б'", "077");
    const std::vector<std::int64_t> ids = {Article("Едно", "001", "Общи стоки"),
                                           Article("Две", "001", "Общи стоки")};
    BulkMoveToGroup(db, ids, group);
    BulkSetTaxGroup(db, ids, 4); // "Г", active
    for (std::int64_t id : ids) {
        EXPECT_EQ(Scalar("SELECT GRP_NUM || '/' || GRP_NAME || '/' || INVOICE FROM ITEMS WHERE "
                         "ID = ?",
                         {id}),
                  "077/Цигари 'Б'/Г");
    }
    // Each case holds the call as a function, so two different bulk changes share one refusal
    // check.
    struct Case {
        std::function<void()> change;
        std::string refusal;
    } refused[] = {
        {[&] { BulkMoveToGroup(db, ids, 9999); }, t::BulkNoGroup},
        {[&] { BulkSetTaxGroup(db, ids, 3); }, t::BulkNoTaxGroup}, // "В" is not in use
    };
    for (const Case& c : refused) {
        try {
            c.change();
            ADD_FAILURE() << c.refusal;
        } catch (const BulkRefused& r) {
            EXPECT_EQ(r.Text(), c.refusal);
        }
    }
    // After both refusals the articles still have the group and tax group set above.
    EXPECT_EQ(Scalar("SELECT GRP_NUM || INVOICE FROM ITEMS WHERE ID = ?", {ids[0]}), "077Г");
}

} // namespace
