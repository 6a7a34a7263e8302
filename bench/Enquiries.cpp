// The till's enquiries over a month of sales on the catalogue of 100 000 articles: 1 000 000
// RETAILS lines over 30 days (33 334 a day, ten-line receipts, four cashiers, each article at
// its catalogue price) and 300 000 AVAILABILITY_REPORT rows (10 000 articles a day), loaded
// once into the embedded database in one transaction by two EXECUTE BLOCKs with bound inputs,
// then copied to the server when there is one.
//
//  - sales_first_screen/{Embedded,Server}/{day,month}: what the sales page does when it opens:
//    the first page of its rows (100, through the grid model, one statement with "ROWS 1 TO
//    101") and its totals (one SUM statement), for the last day of the month or the whole
//    month. ms_per_screen is one such screen's time; rows is the rows shown.
//  - movements_first_screen/{Embedded,Server}/{day,month}: the movements enquiry's first page
//    of rows likewise.
//  - isql_ms beside each: the very same SELECTs, with the same values written into them, run by
//    isql-fb (the Firebird command-line tool) as a child process with SET STATS ON, the time
//    being the sum of the "Elapsed time" isql reports for the statements (executing them and
//    fetching and printing every row), the median of three runs; the process start and the
//    attachment are not in it. over_isql is ms_per_screen / isql_ms: what the grid model and
//    our database layer add to the engine's own work (the goal is at most 2). An embedded
//    isql is a new process with a cold page cache of its own (the file is in the system's
//    cache), and it runs after this process has detached, as the embedded engine opens a file
//    in one process at a time. Without isql-fb the isql figures are left out.
//
// With the server, TAVREN_TEST_FB_SERVER ("127.0.0.1/3051"):
//   dir=$(mktemp -d); export TAVREN_TEST_FB_SERVER=$(shop-data/tests/firebird-server start $dir)
//   build/bin/bench_enquiries; shop-data/tests/firebird-server stop $dir
// Synchronous writes are off in the bench databases, so the load shows the engine, not the disk.

#include "Enquiries.h"
#include "BenchShop.h"
#include "QueryModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using namespace benchshop;
namespace enquiry = cashdesk::enquiry;
using namespace std::chrono;

constexpr int SoldLines = 1000000;
constexpr int Days = 30;
constexpr int MovedPerDay = 10000;
const shopdata::Date FirstDay = 2026y / November / 1;
const shopdata::Date LastDay = 2026y / November / 30;

void LoadMonth(const std::string& name) {
    const auto start = steady_clock::now();
    Database db = Database::Attach(name, shoptest::TestCredentials());
    Transaction tx = db.Begin();
    // Line i: receipt i / 10, of day i * Days / lines; its article spread over the catalogue.
    tx.Execute(
        "EXECUTE BLOCK (LINES INTEGER = ?, FIRST_DAY DATE = ?, DAYS INTEGER = ?) AS "
        "DECLARE I INTEGER = 0; DECLARE K INTEGER; DECLARE ART VARCHAR(32); "
        "DECLARE NAME VARCHAR(30); DECLARE DESCR VARCHAR(62); DECLARE PRICE NUMERIC(9,3); "
        "DECLARE Q INTEGER; DECLARE OP INTEGER; "
        "BEGIN WHILE (I < LINES) DO BEGIN "
        "  K = MOD(CAST(I AS BIGINT) * 7919, 100000) + 1; "
        "  SELECT ARTICUL, ITEM, DESCRIPTION, PRICE FROM ITEMS "
        "    WHERE ARTICUL = CAST(1000000 + :K AS VARCHAR(32)) INTO ART, NAME, DESCR, PRICE; "
        "  Q = MOD(I, 3) + 1; OP = MOD(I / 10, 4) + 1; "
        "  INSERT INTO RETAILS (BON_NUMBER, ADATE, ATIME, ITEM, DESCRIPTION, GRP_NUM, PRICE, "
        "    COL, INVOICE, TOTAL_PRICE, ARTNUM, OPERATORNAME, OPERATOR_ID, TILL, MAGAZIN_ID) "
        "    VALUES (:I / 10 + 1, :FIRST_DAY + CAST(:I AS BIGINT) * :DAYS / :LINES, "
        "    '12:00:00', :NAME, :DESCR, '001', :PRICE, :Q, 'Б', :PRICE * :Q, :ART, "
        "    'Касиер ' || :OP, :OP, 1, 1); "
        "  I = I + 1; END END",
        {SoldLines, Value(FirstDay), Days});
    tx.Execute("EXECUTE BLOCK (DAYS INTEGER = ?, PER_DAY INTEGER = ?, FIRST_DAY DATE = ?) AS "
               "DECLARE D INTEGER = 0; DECLARE J INTEGER; DECLARE K INTEGER; "
               "DECLARE ART VARCHAR(32); DECLARE NAME VARCHAR(30); DECLARE DESCR VARCHAR(62); "
               "BEGIN WHILE (D < DAYS) DO BEGIN J = 0; "
               "  WHILE (J < PER_DAY) DO BEGIN "
               "    K = MOD(J * 7 + D * 313, 100000) + 1; "
               "    SELECT ARTICUL, ITEM, DESCRIPTION FROM ITEMS "
               "      WHERE ARTICUL = CAST(1000000 + :K AS VARCHAR(32)) INTO ART, NAME, DESCR; "
               "    INSERT INTO AVAILABILITY_REPORT (ADATE, ARTNUM, TITLE, DESCRIPTION, DAYNIGHT, "
               "      TAKENAME, HAVE, INCOMM, OUTCOING, BROKE, PAYED, SOLDED, PERSONAL, REMIND, "
               "      MAGAZIN_ID, TILL) VALUES (:FIRST_DAY + :D, :ART, :NAME, :DESCR, 1, '', "
               "      100, 5, 0, 0, 0, 3, 0, 102, 1, 1); "
               "    J = J + 1; END "
               "  D = D + 1; END END",
               {Days, MovedPerDay, Value(FirstDay)});
    tx.Commit();
    const duration<double> took = steady_clock::now() - start;
    std::cerr << SoldLines << " sold lines and " << Days * MovedPerDay
              << " movement rows loaded in " << took.count() << " s\n";
}

struct Shops {
    shoptest::TempFolder folder;
    std::vector<std::pair<std::string, std::string>> engines;
};

Shops& TheShops() {
    static Shops* shops = [] {
        auto* s = new Shops;
        const std::string embedded = shoptest::NewDatabase(
            shopdata::DatabaseKind::Shop, shoptest::Engine::Embedded, s->folder, "AD.GDB");
        LoadCatalogue(embedded);
        LoadMonth(embedded);
        s->engines = {{"Embedded", embedded}};
        if (const auto server = shoptest::ServerAddress()) {
            const auto file = s->folder.Path() / "SERVER.GDB";
            std::filesystem::copy_file(embedded, file);
            s->engines.push_back({"Server", *server + ":" + file.string()});
        } else {
            std::cerr << "TAVREN_TEST_FB_SERVER is not set: nothing runs through a server\n";
        }
        return s;
    }();
    return *shops;
}

enquiry::Period PeriodOf(bool month) {
    return month ? enquiry::Period{FirstDay, LastDay} : enquiry::Period{LastDay, LastDay};
}

// The statement as isql gets it: each "?" replaced by its value as a literal (dates and
// numbers only, made here).
std::string Inline(const enquiry::Statement& s) {
    std::string sql;
    std::size_t next = 0;
    for (char c : s.sql) {
        if (c != '?') {
            sql += c;
            continue;
        }
        const Value& v = s.params.at(next++);
        if (const auto* date = std::get_if<shopdata::Date>(&v.Get())) {
            char text[32];
            std::snprintf(text, sizeof text, "DATE '%04d-%02u-%02u'",
                          static_cast<int>(date->year()), static_cast<unsigned>(date->month()),
                          static_cast<unsigned>(date->day()));
            sql += text;
        } else {
            sql += v.AsString();
        }
    }
    return sql;
}

// The grid's first page as the model asks for it.
std::string FirstPage(const enquiry::Statement& s) {
    enquiry::Statement page = s;
    page.sql += " ROWS ? TO ?";
    page.params.emplace_back(1);
    page.params.emplace_back(shopui::QueryModel::DefaultPageRows + 1);
    return Inline(page);
}

std::optional<double> IsqlMs(const std::string& database, const std::vector<std::string>& sql) {
    return IsqlElapsedMs(database, sql, TheShops().folder.Path() / "enquiry.sql");
}

std::vector<shopui::QueryColumn> NoColumns() {
    return {};
}

// Runs `screen` (one first screen, returning the rows shown) on each iteration, then isql on
// the same statements.
template <class Screen>
void FirstScreen(benchmark::State& state, const std::string& database,
                 const std::vector<std::string>& isqlStatements, Screen&& screen) {
    double ms = 0;
    int rows = 0;
    {
        Database db = Database::Attach(database, shoptest::TestCredentials());
        rows = screen(db); // statements prepared, caches filled
        const auto start = steady_clock::now();
        for (auto _ : state)
            benchmark::DoNotOptimize(screen(db));
        ms = duration<double, std::milli>(steady_clock::now() - start).count() /
             static_cast<double>(state.iterations());
    }
    state.counters["ms_per_screen"] = ms;
    state.counters["rows"] = rows;
    if (const auto isql = IsqlMs(database, isqlStatements)) {
        state.counters["isql_ms"] = *isql;
        state.counters["over_isql"] = *isql > 0 ? ms / *isql : 0;
    }
}

void SalesFirstScreen(benchmark::State& state, std::size_t engine, bool month) {
    if (engine >= TheShops().engines.size()) {
        state.SkipWithError("no server (TAVREN_TEST_FB_SERVER)");
        return;
    }
    const enquiry::Period period = PeriodOf(month);
    const enquiry::Statement rows = enquiry::SalesRows(period, std::nullopt);
    const enquiry::Statement totals = enquiry::SalesTotals(period, std::nullopt);
    FirstScreen(state, TheShops().engines[engine].second, {FirstPage(rows), Inline(totals)},
                [&](Database& db) {
                    shopui::QueryModel model(NoColumns());
                    model.Run(db, rows.sql, rows.params);
                    const enquiry::Totals t =
                        enquiry::ReadSalesTotals(db.Lookups(), period, std::nullopt);
                    benchmark::DoNotOptimize(t);
                    return model.rowCount();
                });
}

void MovementsFirstScreen(benchmark::State& state, std::size_t engine, bool month) {
    if (engine >= TheShops().engines.size()) {
        state.SkipWithError("no server (TAVREN_TEST_FB_SERVER)");
        return;
    }
    const enquiry::Statement rows = enquiry::Movements(PeriodOf(month));
    FirstScreen(state, TheShops().engines[engine].second, {FirstPage(rows)}, [&](Database& db) {
        shopui::QueryModel model(NoColumns());
        model.Run(db, rows.sql, rows.params);
        return model.rowCount();
    });
}

} // namespace

int main(int argc, char** argv) {
    shoptest::UsePrivateLockFolder();
    benchmark::Initialize(&argc, argv);
    TheShops();
    const char* engines[] = {"Embedded", "Server"};
    for (std::size_t e = 0; e < 2; ++e)
        for (bool month : {false, true}) {
            const std::string suffix = std::string("/") + engines[e] + (month ? "/month" : "/day");
            benchmark::RegisterBenchmark(
                ("sales_first_screen" + suffix).c_str(),
                [e, month](benchmark::State& s) { SalesFirstScreen(s, e, month); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(month ? 3 : 20);
            benchmark::RegisterBenchmark(
                ("movements_first_screen" + suffix).c_str(),
                [e, month](benchmark::State& s) { MovementsFirstScreen(s, e, month); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(month ? 3 : 20);
        }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
