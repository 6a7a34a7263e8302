// A delivery of 100 articles recorded by the back office in the catalogue of 100 000: the
// stock, today's day report row, the expiry quantity and the period sheet of each article, the
// 100 lines marked and the expense written, as one booking. Beside it, in the same run, the very
// same statements as one isql-fb script in one transaction (the Firebird command-line tool; its
// time is the sum of the elapsed times it reports for the statements):
//
//  - record_delivery/{Embedded,Server}: ms is RecordMovement's time per delivery, isql_ms the
//    script's, over_isql the ratio (the goal is at most 1.5). Staging the lines is not timed.
//
// A warm-up delivery goes first, so every timed one finds the articles' day report and expiry
// rows of today (a shop's second delivery of the day) and its statements prepared. The embedded
// engine lets one process at a time open the file, so the connection is closed before isql runs.
// With the server, TAVREN_TEST_FB_SERVER ("127.0.0.1/3051"):
//   dir=$(mktemp -d); export TAVREN_TEST_FB_SERVER=$(shop-data/tests/firebird-server start $dir)
//   build/bin/bench_office_delivery; shop-data/tests/firebird-server stop $dir

#include "BenchShop.h"
#include "GoodsMovement.h"

#include <benchmark/benchmark.h>

namespace {

using namespace benchshop;
using namespace std::chrono;
using backoffice::MovementKind;

constexpr int Lines = 100;

// Every thousandth article: a delivery spread over the whole catalogue.
std::vector<backoffice::MovementArticle> DeliveredArticles(Database& db) {
    std::vector<backoffice::MovementArticle> articles;
    for (int i = 1; i <= Lines; ++i)
        if (auto a = backoffice::FindByBarcode(db, Barcode(i * 1000 - 7))) articles.push_back(*a);
    return articles;
}

backoffice::PendingMovement Stage(Database& db,
                                  const std::vector<backoffice::MovementArticle>& articles) {
    for (const backoffice::MovementArticle& a : articles)
        if (backoffice::AddLine(db, MovementKind::Delivery, a, "2").refusal)
            throw std::runtime_error("a line was refused");
    return backoffice::ReadPendingMovement(db, MovementKind::Delivery);
}

// The recording's statements as a script: the expense, the marks, and for each article its
// stock, day report, expiry and sheet rows.
std::vector<std::string> IsqlStatements(const backoffice::PendingMovement& list) {
    std::vector<std::string> sql;
    sql.push_back("INSERT INTO EXPENSES (EXPENSE_SUM, EXPENSE_TYPE, EXPENSE_DATE, EXPENSE_TIME, "
                  "PAYED) VALUES (" +
                  list.total.ToString(2) + ", 1, CURRENT_DATE, '12:00:00', 1)");
    for (std::int64_t row : list.Rows())
        sql.push_back("UPDATE SUPPLY SET SUPPLYPTR = 1, EXPENSE_ID = 1 WHERE ID = " +
                      std::to_string(row) + " AND SUPPLYPTR <> 1 AND TILL IS NULL");
    for (const backoffice::MovementGroup& g : list.groups) {
        const std::string key = std::to_string(g.articleKey), q = g.quantity.ToString(3);
        sql.push_back("UPDATE AVAIBILITYES SET COL = COALESCE(COL, 0) + " + q +
                      " WHERE ITEM_ID = " + key);
        sql.push_back("UPDATE AVAILABILITY_REPORT SET INCOMM = COALESCE(INCOMM, 0) + " + q +
                      ", REMIND = COALESCE(REMIND, 0) + " + q + " WHERE ITEM_ID = " + key +
                      " AND ADATE = CURRENT_DATE");
        sql.push_back("UPDATE APPLICABILITY SET APPLICABILITY_COL = COALESCE(APPLICABILITY_COL, "
                      "0) + " +
                      q + " WHERE ITEM_ID = " + key +
                      " AND APPLICABILITY_DATE = DATE '1800-01-01'");
        sql.push_back("UPDATE AVAILABILITY_TEMP SET HAVE = COALESCE(HAVE, 0) + " + q +
                      ", REMIND = COALESCE(REMIND, 0) + " + q + " WHERE ITEM_ID = '" + key + "'");
    }
    return sql;
}

void RecordDelivery(benchmark::State& state, std::size_t engine) {
    const auto& engines = TheCatalogueShops().shops.engines;
    if (engine >= engines.size()) {
        state.SkipWithError("no server (TAVREN_TEST_FB_SERVER)");
        return;
    }
    const std::string& database = engines[engine].second;
    double ms = 0;
    std::vector<std::string> statements;
    {
        Database db = Database::Attach(database, shoptest::TestCredentials());
        const auto articles = DeliveredArticles(db);
        if (articles.size() != Lines) {
            state.SkipWithError("the catalogue lacks the delivered articles");
            return;
        }
        backoffice::RecordMovement(db, MovementKind::Delivery, Stage(db, articles));
        for (auto _ : state) {
            state.PauseTiming();
            const backoffice::PendingMovement list = Stage(db, articles);
            state.ResumeTiming();
            const auto start = steady_clock::now();
            const auto recorded = backoffice::RecordMovement(db, MovementKind::Delivery, list);
            ms += duration<double, std::milli>(steady_clock::now() - start).count();
            if (recorded.refusal) {
                state.SkipWithError("the delivery was refused");
                return;
            }
            statements = IsqlStatements(list);
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = ms / n;
    state.counters["lines"] = Lines;
    if (const auto isql = IsqlElapsedMs(database, statements,
                                        TheCatalogueShops().folder.Path() / "delivery.sql")) {
        state.counters["isql_ms"] = *isql;
        state.counters["over_isql"] = ms / n / *isql;
    }
}

} // namespace

int main(int argc, char** argv) {
    shoptest::UsePrivateLockFolder();
    benchmark::Initialize(&argc, argv);
    TheCatalogueShops();
    const char* engines[] = {"Embedded", "Server"};
    for (std::size_t e = 0; e < 2; ++e)
        benchmark::RegisterBenchmark((std::string("record_delivery/") + engines[e]).c_str(),
                                     [e](benchmark::State& s) { RecordDelivery(s, e); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
