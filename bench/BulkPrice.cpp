// A sale price given to 10 000 selected articles of the catalogue of 100 000 at once through the
// back office's bulk change (one transaction, the keys bound in batches), beside the very same
// change as 10 000 UPDATEs in one transaction of isql-fb (the Firebird command-line tool), a
// script piped to it and timed as a whole process, in the same run:
//
//  - bulk_sale_price/{Embedded,Server}: ms is the bulk change's time per run, isql_ms the isql
//    process's (its attachment included), over_isql the ratio (the goal is at most 1.5).
//
// The embedded engine lets one process at a time open the file, so the bulk change's connection
// is closed before isql runs. With the server, TAVREN_TEST_FB_SERVER ("127.0.0.1/3051"):
//   dir=$(mktemp -d); export TAVREN_TEST_FB_SERVER=$(shop-data/tests/firebird-server start $dir)
//   build/bin/bench_bulk_price; shop-data/tests/firebird-server stop $dir

#include "BenchShop.h"
#include "BulkChange.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

namespace {

using namespace benchshop;
using namespace std::chrono;

constexpr int Selected = 10000;

// Every tenth article: a selection spread over the whole catalogue.
std::vector<std::int64_t> Selection(Database& db) {
    std::vector<std::int64_t> ids;
    for (const Row& row : db.Lookups().Query("SELECT ID FROM ITEMS ORDER BY ID"))
        if (ids.size() < Selected && row[0].AsInt() % 10 == 0) ids.push_back(row[0].AsInt());
    return ids;
}

// The isql process running `script`, in ms; nothing when isql-fb is not there or fails.
std::optional<double> IsqlMs(const std::string& database, const std::filesystem::path& script) {
    static const bool present = std::system("isql-fb -z >/dev/null 2>&1 </dev/null") == 0;
    if (!present) return std::nullopt;
    const shopdata::ConnectionParams credentials = shoptest::TestCredentials();
    const std::string command = "isql-fb -q -user " + credentials.user + " -password " +
                                credentials.password + " '" + database + "' < '" + script.string() +
                                "' 2>&1";
    const auto start = steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    const int status = pclose(pipe);
    const double ms = duration<double, std::milli>(steady_clock::now() - start).count();
    if (status != 0 || !output.empty()) {
        std::cerr << "isql-fb failed:\n" << output.substr(0, 2000) << "\n";
        return std::nullopt;
    }
    return ms;
}

void SalePrice(benchmark::State& state, std::size_t engine) {
    const auto& engines = TheCatalogueShops().shops.engines;
    if (engine >= engines.size()) {
        state.SkipWithError("no server (TAVREN_TEST_FB_SERVER)");
        return;
    }
    const std::string& database = engines[engine].second;
    std::vector<std::int64_t> ids;
    {
        Database db = Database::Attach(database, shoptest::TestCredentials());
        ids = Selection(db);
    }
    const auto script = TheCatalogueShops().folder.Path() / "bulk-price.sql";
    double bulkMs = 0, isqlMs = 0;
    bool isql = true;
    int run = 0;
    for (auto _ : state) {
        // Another price on every run, so that every row really changes.
        const std::string price = std::to_string(10 + run++) + ",5";
        {
            Database db = Database::Attach(database, shoptest::TestCredentials());
            const auto start = steady_clock::now();
            backoffice::BulkSetPrice(db, ids, backoffice::PriceColumn::Sale, price);
            bulkMs += duration<double, std::milli>(steady_clock::now() - start).count();
        }
        {
            std::ofstream out(script);
            out << "SET NAMES UTF8;\n";
            const std::string value = std::to_string(10 + run++) + ".500";
            for (std::int64_t id : ids)
                out << "UPDATE ITEMS SET PRICE = " << value << " WHERE ID = " << id << ";\n";
            out << "COMMIT;\nQUIT;\n";
        }
        if (const auto ms = isql ? IsqlMs(database, script) : std::nullopt)
            isqlMs += *ms;
        else
            isql = false;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = bulkMs / n;
    state.counters["articles"] = static_cast<double>(ids.size());
    if (isql) {
        state.counters["isql_ms"] = isqlMs / n;
        state.counters["over_isql"] = bulkMs / isqlMs;
    }
}

} // namespace

int main(int argc, char** argv) {
    shoptest::UsePrivateLockFolder();
    benchmark::Initialize(&argc, argv);
    TheCatalogueShops();
    const char* engines[] = {"Embedded", "Server"};
    for (std::size_t e = 0; e < 2; ++e)
        benchmark::RegisterBenchmark((std::string("bulk_sale_price/") + engines[e]).c_str(),
                                     [e](benchmark::State& s) { SalePrice(s, e); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
