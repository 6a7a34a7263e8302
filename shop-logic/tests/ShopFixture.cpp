/*
 * Builds a fresh shop database for each test and the helpers used on it: SetUp creates the
 * database in the fixture's temporary folder and opens the shared connection, Connect attaches
 * further connections for concurrent tests, and AddArticle and Scalar work through the shared one.
 */
#include "ShopFixture.h"

namespace logictest {

using namespace shopdata;
using namespace shoptest;

void ShopFixture::SetUp() {
    const Engine engine = GetParam();
    // Server runs are skipped rather than failed when no server is configured; db_ then stays
    // empty.
    if (engine == Engine::Server && !ServerAddress())
        GTEST_SKIP() << "No Firebird server for this run (TAVREN_TEST_FB_SERVER is not set)";
    name_ = NewDatabase(DatabaseKind::Shop, engine, folder_, "shop.fdb");
    db_.emplace(Connect());
}

Database ShopFixture::Connect() const {
    return Database::Attach(name_, TestCredentials());
}

std::int64_t ShopFixture::AddArticle(const std::string& articul, std::optional<Decimal> stock) {
    return RunBooking(Db(), [&](Transaction& tx) {
        const std::int64_t key = AppendThroughInsertProcedure(
            tx, "ITEMS",
            {{"ARTICUL", articul}, {"ITEM", "Артикул " + articul}, {"PRICE", D("1.00")}});
        if (stock)
            AppendThroughInsertProcedure(tx, "AVAIBILITYES",
                                         {{"BARCODE", "380" + articul},
                                          {"ARTNUM", articul},
                                          {"COL", *stock},
                                          {"ITEM_ID", key}});
        return key;
    });
}

std::string ShopFixture::Scalar(const std::string& sql, const Params& params) {
    Transaction tx = Db().Begin();
    auto row = tx.QueryFirst(sql, params);
    tx.Commit();
    // A query that returns no row gives an empty string, which the tests compare against "".
    return row ? (*row)[0].AsString() : std::string();
}

} // namespace logictest
