// The back office's expenses register and article search, beside the same SELECTs run by isql-fb
// (the Firebird command-line tool), embedded and through the server:
//
//  - expense_register_opening/{Embedded,Server}: the register opened on a shop with 10 000
//    expenses: the list's first screen through the grid model and the four totals in their
//    snapshot. The floor: the list's SELECT for the same first screen and the totals' SELECT in
//    one isql-fb script.
//  - office_article_search/{Embedded,Server}: the back office's search for a word anywhere in
//    name or description on the catalogue of 100 000 articles. The floor: its SELECT in isql-fb.
//
// ms is the operation's time, isql_ms the floor (the statements' elapsed time as isql reports
// it, the process and its attachment not counted), over_isql the ratio (the goal is at most 2).
//
// With the server, TAVREN_TEST_FB_SERVER ("127.0.0.1/3051"):
//   dir=$(mktemp -d); export TAVREN_TEST_FB_SERVER=$(shop-data/tests/firebird-server start $dir)
//   build/bin/bench_expense_register; shop-data/tests/firebird-server stop $dir

#include "ExpenseRegister.h"
#include "ArticleSearch.h"
#include "BenchShop.h"
#include "QueryModel.h"

#include <benchmark/benchmark.h>

namespace {

using namespace benchshop;
using namespace std::chrono;

constexpr int Expenses = 10000;
constexpr int Contragents = 60;

// The expenses shop: 10 000 expenses over three years, a third of them invoices of one of 60
// firms, a fifth unpaid, and a turnover record for each day. Embedded, and a copy on the server
// when there is one.
struct ExpenseShops {
    shoptest::TempFolder folder;
    std::vector<std::pair<std::string, std::string>> engines;

    ExpenseShops() {
        const std::string embedded = shoptest::NewDatabase(
            DatabaseKind::Shop, shoptest::Engine::Embedded, folder, "EXPENSES.GDB");
        {
            Database db = Database::Attach(embedded, shoptest::TestCredentials());
            Transaction tx = db.Begin();
            std::vector<std::int64_t> firms;
            for (int c = 1; c <= Contragents; ++c)
                firms.push_back(
                    (*tx.QueryFirst("INSERT INTO CONTRAGENTS (OFICENAME, TAXNUMBER, BULSTAT, "
                                    "ADDRESS1, ADDRESS2) VALUES (?, ?, ?, 'гр. София', "
                                    "'ул. Пирин 12') RETURNING ID",
                                    {"Фирма " + Word(c) + " ООД", "BG" + std::to_string(100000 + c),
                                     std::to_string(100000 + c)}))[0]
                        .AsInt());
            const sys_days first = sys_days(year(2024) / 1 / 1);
            for (int e = 0; e < Expenses; ++e) {
                const bool invoice = e % 3 == 0;
                tx.Execute(
                    "INSERT INTO EXPENSES (EXPENSE_DATE, EXPENSE_TIME, EXPENSE_SUM, "
                    "EXPENSE_DOC, OFFICE_CODE, EXPENSE_TYPE, PAYED, OPERATORNAME, "
                    "EXPENSE_NOTES) VALUES (?, '10:15:00', ?, ?, ?, ?, ?, ?, ?)",
                    {Date(first + days(e % 1095)), Decimal(500 + (e * 37) % 90000, 2),
                     invoice ? Value(std::to_string(7000000 + e)) : Null,
                     invoice ? Value(firms[static_cast<std::size_t>(e) % firms.size()]) : Null,
                     e % 4 == 0 ? 1 : 2, e % 5 == 0 ? Value(0) : Value(1), "Касиер 1",
                     "Разход " + std::to_string(e)});
            }
            for (int d = 0; d < 1095; ++d)
                tx.Execute("INSERT INTO REPORTS (R_DATE, REPORT, EXPENSE, FINISHED) VALUES (?, "
                           "?, 0, 'FINISHED')",
                           {Date(first + days(d)), Decimal(50000 + (d * 91) % 40000, 2)});
            tx.Commit();
        }
        engines = {{"Embedded", embedded}};
        if (const auto server = shoptest::ServerAddress()) {
            const auto copy = folder.Path() / "EXPENSES-SERVER.GDB";
            std::filesystem::copy_file(embedded, copy);
            engines.push_back({"Server", *server + ":" + copy.string()});
        }
    }
};

ExpenseShops& TheExpenseShops() {
    static ExpenseShops* shops = new ExpenseShops;
    return *shops;
}

// Runs `work` on a connection of its own, once to prepare and fill the caches, then timed; then
// the floor's statements in isql-fb with this process detached. Counters: ms, isql_ms,
// over_isql, rows.
template <class Work>
void BesideIsql(benchmark::State& state, const std::string& database, Work&& work,
                const std::vector<std::string>& floorSql, const char* scriptName) {
    std::size_t rows = 0;
    duration<double, std::milli> took{0};
    {
        Database db = Database::Attach(database, shoptest::TestCredentials());
        rows = work(db);
        for (auto _ : state) {
            const auto start = steady_clock::now();
            benchmark::DoNotOptimize(work(db));
            took += steady_clock::now() - start;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = took.count() / n;
    state.counters["rows"] = static_cast<double>(rows);
    shoptest::TempFolder scripts;
    if (const auto floor = IsqlElapsedMs(database, floorSql, scripts.Path() / scriptName)) {
        state.counters["isql_ms"] = *floor;
        state.counters["over_isql"] = took.count() / n / *floor;
    }
}

void RegisterOpening(benchmark::State& state, std::size_t engine) {
    const auto& engines = TheExpenseShops().engines;
    if (engine >= engines.size()) {
        state.SkipWithError("no server (TAVREN_TEST_FB_SERVER)");
        return;
    }
    const shopdata::GridQuery list = backoffice::ExpenseListQuery();
    const std::string listSql = list.select + " ORDER BY " + list.orders[0] + " ROWS 1 TO " +
                                std::to_string(shopui::QueryModel::DefaultPageRows + 1);
    const std::string totalsSql = backoffice::ExpenseTotalsStatement({}).first;
    const std::vector<shopui::QueryColumn> columns = {
        {"", 10, shopui::Left, "EXPENSE_DATE"}, {"", 10, shopui::Right, "EXPENSE_SUM"},
        {"", 14, shopui::Left, "EXPENSE_DOC"},  {"", 14, shopui::Left, "TAXNUMBER"},
        {"", 14, shopui::Left, "BULSTAT"},      {"", 26, shopui::Left, "OFICENAME"},
        {"", 20, shopui::Left, "ADDRESS1"},     {"", 20, shopui::Left, "ADDRESS2"}};
    BesideIsql(
        state, engines[engine].second,
        [&](Database& db) {
            shopui::QueryModel model(columns);
            model.Open(db, backoffice::ExpenseListQuery());
            const backoffice::ExpenseTotals totals = backoffice::ReadExpenseTotals(db, {});
            benchmark::DoNotOptimize(totals);
            return static_cast<std::size_t>(model.rowCount());
        },
        {listSql, totalsSql}, "register.sql");
}

void OfficeSearch(benchmark::State& state, std::size_t engine) {
    const auto& engines = TheCatalogueShops().shops.engines;
    if (engine >= engines.size()) {
        state.SkipWithError("no server (TAVREN_TEST_FB_SERVER)");
        return;
    }
    const std::string key = "малеко";
    shoplogic::SearchRequest request;
    request.key = key;
    request.mode = shoplogic::MatchMode::Anywhere;
    const std::string pattern = "'%" + UpperCase(key) + "%'";
    const std::string floorSql =
        "SELECT FIRST " + std::to_string(shoplogic::BackOfficeSearch.limit + 1) +
        " I.ID, I.BARCODE, I.ARTICUL, I.ITEM, I.DESCRIPTION, I.PRICE, A.COL FROM ITEMS I INNER "
        "JOIN AVAIBILITYES A ON A.ITEM_ID = I.ID WHERE I.UPPERCASE_NAME LIKE " +
        pattern + " ESCAPE '\\' OR I.UPPERCASE_DESCRIPTION LIKE " + pattern +
        " ESCAPE '\\' ORDER BY I.ITEM ASC, I.DESCRIPTION ASC";
    BesideIsql(
        state, engines[engine].second,
        [&](Database& db) {
            return shoplogic::SearchArticles(db.Lookups(), request, shoplogic::BackOfficeSearch)
                .rows.size();
        },
        {floorSql}, "search.sql");
}

} // namespace

int main(int argc, char** argv) {
    shoptest::UsePrivateLockFolder();
    benchmark::Initialize(&argc, argv);
    TheExpenseShops();
    TheCatalogueShops();
    const char* engines[] = {"Embedded", "Server"};
    for (std::size_t e = 0; e < 2; ++e) {
        const std::string suffix = std::string("/") + engines[e];
        benchmark::RegisterBenchmark(("expense_register_opening" + suffix).c_str(),
                                     [e](benchmark::State& s) { RegisterOpening(s, e); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("office_article_search" + suffix).c_str(),
                                     [e](benchmark::State& s) { OfficeSearch(s, e); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
