// The till's goods and cash operations on a catalogue of 100 000 articles:
//
//  - delivery_line/{Embedded,Server}: AddDeliveryLine of an existing article (its prices, the
//    stock move, the sheet row's money and texts, the pending SUPPLY row), one booking each.
//    delivery_floor/...: the same statements, bound and prepared once, run one by one in one
//    transaction through the client library (the catalogue row, MOVE_STOCK, the sheet row, the
//    SUPPLY insert, the turnover lock, the commit). over_floor is the booking's time over it.
//  - write_out_line/... and write_out_floor/...: WriteOutLine (the stock checked under its lock,
//    the move, the pending WRITE_OUT row) beside its statements run the same way.
//  - search/...: "Навсякъде . . . " with a three-letter key in name and description, to the rows
//    the list shows first; search_floor/... the same SELECT with the same values, its rows
//    fetched and dropped. over_floor as above.
//  - staff_consumption/...: the amount of a 20-line receipt under the delivery-price rule,
//    reading only those articles; rows_read is how many catalogue rows it read.
//  - mixed/Server: four tills booking receipts, two stations delivering (a purchase recorded
//    every fourth line) and one paying expenses, all at once through the server, on twenty
//    articles everybody moves. Counters: operations_per_s, lost_stock_updates (over the twenty
//    articles, |stock before + delivered − sold − stock after|), duplicate_sheet_rows (articles
//    with more than one sheet row) and expense_drift (the period's EXPENSE less the expenses
//    paid from the till): all three must be 0.
//
// Everything but the embedded runs needs the server, TAVREN_TEST_FB_SERVER ("127.0.0.1/3051"):
//   dir=$(mktemp -d); export TAVREN_TEST_FB_SERVER=$(shop-data/tests/firebird-server start $dir)
//   build/bin/bench_goods; shop-data/tests/firebird-server stop $dir

#include "BenchShop.h"

#include "ArticleSearch.h"
#include "DeliveryLines.h"
#include "ExpenseEntry.h"
#include "StaffConsumption.h"
#include "WriteOutLines.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <map>
#include <thread>

using namespace benchshop;
using namespace shoplogic;
namespace fs = std::filesystem;

namespace {

// Per-iteration microseconds of each finished run, keyed by its full name. Report fills it, and a
// later run reads its floor's entry to work out over_floor. Runs execute in the order main
// registers them, so each floor is measured before its booking.
std::map<std::string, double> measured; // microseconds of each run, by its name

// A period opener for the given till number. The mixed run gives each delivering or paying station
// its own number, 5 to 7.
const PeriodOpener Station(int till) {
    return PeriodOpener{1, "Касиер " + std::to_string(till), till, 1};
}

// Looks up an article's ITEMS.ID by its barcode in a transaction of its own and reads the first
// column of the first row as an integer. The article is expected to exist.
std::int64_t KeyOf(Database& db, int article) {
    Transaction tx = db.Begin();
    return tx.QueryFirst("SELECT ID FROM ITEMS WHERE BARCODE = ?", {Barcode(article)})
        ->
        operator[](0)
        .AsInt();
}

// Random existing articles, by key, the same on every run.
std::vector<std::int64_t> ArticleKeys(Database& db, int count, unsigned seed) {
    // The seed is fixed. Floor and booking runs pass the same seed (3 for deliveries, 5 for
    // write-outs), so they visit the same 512 articles in the same order.
    std::mt19937 random(seed);
    // Article numbers are drawn from 1 to Articles inclusive.
    std::uniform_int_distribution<int> article(1, Articles);
    std::vector<std::int64_t> keys;
    for (int k = 0; k < count; ++k)
        keys.push_back(KeyOf(db, article(random)));
    return keys;
}

// Every text field is derived from the key, so repeated lines for one article carry identical
// values. The three numbers are the same for every line.
DeliveryLine LineOf(std::int64_t key) {
    DeliveryLine line;
    line.articleKey = key;
    line.barcode = "b" + std::to_string(key);
    line.articleNumber = std::to_string(key);
    line.name = "Артикул " + std::to_string(key);
    line.description = "Доставен";
    line.numbers = {Decimal(120, 2), Decimal(199, 2), Decimal(2, 0)};
    return line;
}

void Report(benchmark::State& state, const std::string& name, const std::string& floorName,
            std::chrono::steady_clock::duration took) {
    // Total wall time divided by the iterations. For example, 2 s over 1 000 iterations gives 2
    // 000 µs.
    const double us = std::chrono::duration<double, std::micro>(took).count() /
                      static_cast<double>(state.iterations());
    measured[name] = us;
    // over_floor is set only when a floor name is given and that floor has already been measured.
    // If the floor was filtered out, the counter is absent. For example, 300 µs against a 200 µs
    // floor gives 1.5.
    if (!floorName.empty() && measured.count(floorName))
        state.counters["over_floor"] = us / measured[floorName];
}

// Issues the delivery's statements directly, in a fixed order, committing each booking separately.
// No round trips are reported and there is no over_floor.
void DeliveryFloor(benchmark::State& state, const std::string& db_name, const std::string& name) {
    Database db = Database::Attach(db_name, shoptest::TestCredentials());
    const std::vector<std::int64_t> keys = ArticleKeys(db, 512, 3);
    std::size_t k = 0;
    auto once = [&] {
        // k wraps modulo the 512 keys. The warm-up call takes keys[0], so timing starts at
        // keys[1], just as in DeliveryBooking.
        const DeliveryLine line = LineOf(keys[k++ % keys.size()]);
        // Dereferencing is valid because LineOf always sets articleKey.
        const std::int64_t key = *line.articleKey;
        Transaction tx = db.Begin();
        tx.Execute("UPDATE ITEMS SET PRICE = ?, BUY_PRICE = ? WHERE ID = ?",
                   {line.numbers.price, line.numbers.buyPrice, key});
        // The line's quantity is bound twice, once for each of the procedure's two quantity slots.
        tx.Execute("EXECUTE PROCEDURE MOVE_STOCK (?, ?, ?, ?, ?, ?, 'PAYED', ?, 1, ?)",
                   {key, line.barcode, line.articleNumber, line.name, line.description,
                    line.numbers.quantity, line.numbers.quantity, Today()});
        // The buying price is cast to NUMERIC(18,3) before multiplying by PAYED, and the product
        // is rounded to 2 places. A null PAYED counts as 0.
        tx.Execute("UPDATE AVAILABILITY_TEMP SET MONEY = "
                   "ROUND(CAST(? AS NUMERIC(18,3)) * COALESCE(PAYED, 0), 2), "
                   "TITLE = ?, BARCODE = ?, DESCRIPTION = ?, ADATE = ? WHERE ITEM_ID = ?",
                   {line.numbers.buyPrice, line.name, line.barcode, line.description, Today(),
                    std::to_string(key)});
        // The money column is the buying price times the quantity, and the quantity fills both
        // SUPPLYCOL and CASHIER_COUNT.
        tx.Execute("INSERT INTO SUPPLY (ITEM_ID, SUPLYDATE, SUPPLYTIME, SUPPLYYITEM, "
                   "SUPPLYDESCRIPTION, SUPPLYBARCODE, SUPPLYARTNUM, SUPPLYCOL, SUPPLYMONEY, "
                   "CASHIER_COUNT, CASHIER_PTR, SUPPLYPTR, TILL, MAGAZIN_ID) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 1, 1)",
                   {key, Today(), "12:00:00", line.name, line.description, line.barcode,
                    line.articleNumber, line.numbers.quantity,
                    line.numbers.buyPrice * line.numbers.quantity, line.numbers.quantity});
        // The row is discarded. What matters is WITH LOCK, which holds the newest REPORTS row
        // until the commit, so concurrent bookings queue on it.
        tx.QueryFirst("SELECT REPORT_ID FROM REPORTS WHERE REPORT_ID = "
                      "(SELECT MAX(REPORT_ID) FROM REPORTS) WITH LOCK");
        tx.Commit();
    };
    once(); // statements prepared
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        once();
    Report(state, name, "", std::chrono::steady_clock::now() - start);
}

void DeliveryBooking(benchmark::State& state, const std::string& db_name, const std::string& name,
                     const std::string& floorName) {
    Database db = Database::Attach(db_name, shoptest::TestCredentials());
    const std::vector<std::int64_t> keys = ArticleKeys(db, 512, 3);
    std::size_t k = 0;
    // The warm-up books keys[0] before the round-trip mark and the clock start. It is therefore
    // counted in neither.
    AddDeliveryLine(db, Station(1), LineOf(keys[k++]));
    const std::uint64_t before = db.RoundTrips();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if (AddDeliveryLine(db, Station(1), LineOf(keys[k++ % keys.size()])).refusal) {
            state.SkipWithError("the delivery line was refused");
            return;
        }
    const auto took = std::chrono::steady_clock::now() - start;
    ReportRoundTrips(state, db.RoundTrips() - before, took);
    Report(state, name, floorName, took);
}

// Mirrors WriteOutLine's statements. Each call removes one unit of an article, with the 512 keys
// taking turns.
void WriteOutFloor(benchmark::State& state, const std::string& db_name, const std::string& name) {
    Database db = Database::Attach(db_name, shoptest::TestCredentials());
    const std::vector<std::int64_t> keys = ArticleKeys(db, 512, 5);
    std::size_t k = 0;
    auto once = [&] {
        const std::int64_t key = keys[k++ % keys.size()];
        const std::string number = std::to_string(key);
        Transaction tx = db.Begin();
        // Locks the article's stock row with the lowest ID, so concurrent write-outs of one
        // article are serialised before the check.
        auto stock = tx.QueryFirst(
            "SELECT COL FROM AVAIBILITYES WHERE ID = (SELECT MIN(ID) FROM AVAIBILITYES "
            "WHERE ITEM_ID = ?) WITH LOCK",
            {key});
        // Throws when the article has no stock row or less than one unit, instead of writing out
        // stock it cannot cover.
        if (!stock || (*stock)[0].AsDecimal() < Decimal(1, 0)) throw std::runtime_error("stock");
        // Moves −1 with a count of 1. The key's decimal text is passed in both of the procedure's
        // code slots.
        tx.Execute("EXECUTE PROCEDURE MOVE_STOCK (?, ?, ?, ?, ?, ?, 'OUTGOING', ?, 0, ?)",
                   {key, number, number, "Артикул", "", Decimal(-1, 0), Decimal(1, 0), Today()});
        tx.Execute("INSERT INTO WRITE_OUT (OUTITEM, OUTDESCRIPTION, ITEM_ID, OUTDATE, OUTTIME, "
                   "OUTBARCODE, OUTARTNUM, OUTCOL, OUTPTR, TILL, MAGAZIN_ID) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 1, 1)",
                   {"Артикул", "", key, Today(), "12:00:00", number, number, Decimal(1, 0)});
        tx.QueryFirst("SELECT REPORT_ID FROM REPORTS WHERE REPORT_ID = "
                      "(SELECT MAX(REPORT_ID) FROM REPORTS) WITH LOCK");
        tx.Commit();
    };
    once();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        once();
    Report(state, name, "", std::chrono::steady_clock::now() - start);
}

void WriteOutBooking(benchmark::State& state, const std::string& db_name, const std::string& name,
                     const std::string& floorName) {
    Database db = Database::Attach(db_name, shoptest::TestCredentials());
    const std::vector<std::int64_t> keys = ArticleKeys(db, 512, 5);
    std::size_t k = 0;
    auto once = [&] {
        const std::int64_t key = keys[k++ % keys.size()];
        // The article is built from the key alone, matching the texts the floor binds.
        const OutgoingArticle article{key, "", std::to_string(key), "Артикул", ""};
        return WriteOutLine(db, Station(1), article, Decimal(1, 0));
    };
    once();
    const std::uint64_t before = db.RoundTrips();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if (once() != OutgoingResult::Booked) {
            state.SkipWithError("the write-out was refused");
            return;
        }
    const auto took = std::chrono::steady_clock::now() - start;
    ReportRoundTrips(state, db.RoundTrips() - before, took);
    Report(state, name, floorName, took);
}

// The search shared by both search runs: this key, the Anywhere mode and default search fields.
const SearchRequest kSearch{"але", MatchMode::Anywhere, SearchFields{}};

void SearchFloor(benchmark::State& state, const std::string& db_name, const std::string& name) {
    Database db = Database::Attach(db_name, shoptest::TestCredentials());
    // The Anywhere mode becomes %KEY% on the uppercased key, compared with the stored uppercase
    // name and description columns.
    const std::string pattern = "%" + UpperCase(kSearch.key) + "%";
    const char* sql =
        "SELECT FIRST ? I.ID, I.BARCODE, I.ARTICUL, I.ITEM, I.DESCRIPTION, I.PRICE, A.COL "
        "FROM ITEMS I INNER JOIN AVAIBILITYES A ON A.ITEM_ID = I.ID WHERE "
        "I.UPPERCASE_NAME LIKE CAST(? AS VARCHAR(130) CHARACTER SET WIN1251) ESCAPE '\\' OR "
        "I.UPPERCASE_DESCRIPTION LIKE CAST(? AS VARCHAR(130) CHARACTER SET WIN1251) ESCAPE '\\'";
    // FIRST takes TillSearch.limit + 1, and the one pattern is bound for both LIKE conditions.
    const Params params{static_cast<std::int64_t>(TillSearch.limit + 1), pattern, pattern};
    // The untimed first query also fills rows, so the counter is set even when the loop never
    // runs.
    std::size_t rows = db.Lookups().Query(sql, params).size();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = db.Lookups().Query(sql, params).size());
    state.counters["rows"] = static_cast<double>(rows);
    Report(state, name, "", std::chrono::steady_clock::now() - start);
}

void Search(benchmark::State& state, const std::string& db_name, const std::string& name,
            const std::string& floorName) {
    Database db = Database::Attach(db_name, shoptest::TestCredentials());
    // An untimed warm-up call, so the round-trip count covers only the timed searches.
    SearchResult result = SearchArticles(db.Lookups(), kSearch);
    const std::uint64_t before = db.RoundTrips();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        result = SearchArticles(db.Lookups(), kSearch);
    const auto took = std::chrono::steady_clock::now() - start;
    state.counters["rows"] = static_cast<double>(result.rows.size());
    ReportRoundTrips(state, db.RoundTrips() - before, took);
    Report(state, name, floorName, took);
}

// Reports round trips and rows_read, but never calls Report, so this run has no measured time and
// no over_floor.
void Consumption(benchmark::State& state, const std::string& db_name) {
    Database db = Database::Attach(db_name, shoptest::TestCredentials());
    // A single receipt of 20 picked lines, rung up once before timing and reused by every
    // iteration.
    const std::vector<Receipt> receipts = RingUpReceipts(db, {Picks(20, 11)});
    std::vector<std::string> lines = tuning::CreationLines("1", "1", "Магазин за измерване");
    // Appends a [Staff Consumption] section set to 2 and a [Scanner] section to the creation lines
    // before the settings are read.
    lines.insert(lines.end(), {"[Staff Consumption]", "2", "[Scanner]", "1"});
    lines[tuning::FiscalPrinter] = "Off";
    const TillSettings till = TillSettings::Read(ConfigFile::Create("tuning.ini", lines));
    ConsumptionAnswer answer = StaffConsumption(db, till, receipts[0]);
    const std::uint64_t before = db.RoundTrips();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        answer = StaffConsumption(db, till, receipts[0]);
    // Checked once after the loop, on the last answer only.
    if (!answer.amount) state.SkipWithError("no amount");
    {
        Transaction tx = db.Begin();
        // Read once after timing, in its own transaction, so counting the rows adds nothing to the
        // measured time.
        state.counters["rows_read"] =
            static_cast<double>(ReadConsumableArticles(tx, receipts[0]).size());
    }
    ReportRoundTrips(state, db.RoundTrips() - before, std::chrono::steady_clock::now() - start);
}

// Four tills selling, two stations delivering, one paying expenses, on the same twenty
// articles, through the server.
void Mixed(benchmark::State& state, const std::string& db_name) {
    // Each thread runs 40 rounds over the same 20 hot articles.
    constexpr int kHot = 20, kRounds = 40;
    Database db = Database::Attach(db_name, shoptest::TestCredentials());
    std::vector<std::int64_t> hot;
    std::vector<std::string> hotCodes;
    for (int i = 0; i < kHot; ++i) {
        // Articles 500, 597, …, 2343, 97 apart. Keys and barcodes are parallel vectors.
        hot.push_back(KeyOf(db, 500 + i * 97));
        hotCodes.push_back(Barcode(500 + i * 97));
    }
    // Makes sure tills 1 to 7 exist, inserting only the missing ones, so a second iteration or
    // rerun adds none.
    RunBooking(db, [&](Transaction& tx) {
        for (int t = 1; t <= 7; ++t)
            if (!tx.QueryFirst("SELECT ID FROM TILLS WHERE TILL_NUM = ? AND MAGAZIN_ID = 1", {t}))
                tx.Execute("INSERT INTO TILLS (PRIMARY_SUM, TILL_NUM, MAGAZIN_ID) "
                           "VALUES (1000000, ?, 1)",
                           {t});
    });
    // For each hot article, the total over all of its stock rows, read in one fresh transaction.
    auto stock = [&] {
        std::map<std::int64_t, Decimal> s;
        Transaction tx = db.Begin();
        for (std::int64_t key : hot)
            s[key] =
                (*tx.QueryFirst("SELECT SUM(COL) FROM AVAIBILITYES WHERE ITEM_ID = ?", {key}))[0]
                    .AsDecimal();
        return s;
    };
    // The first column of the first row, read in a transaction of its own.
    auto scalar = [&](const std::string& sql, const Params& params = {}) {
        Transaction tx = db.Begin();
        return (*tx.QueryFirst(sql, params))[0];
    };
    for (auto _ : state) {
        const auto before = stock();
        // Marks the highest existing IDs, so the checks after the round count only rows with
        // greater IDs.
        const std::int64_t retails = scalar("SELECT COALESCE(MAX(ID), 0) FROM RETAILS").AsInt();
        const std::int64_t supply = scalar("SELECT COALESCE(MAX(ID), 0) FROM SUPPLY").AsInt();
        const std::int64_t expenses = scalar("SELECT COALESCE(MAX(ID), 0) FROM EXPENSES").AsInt();
        const Decimal expenseBefore =
            scalar("SELECT COALESCE(EXPENSE, 0) FROM REPORTS WHERE REPORT_ID = "
                   "(SELECT MAX(REPORT_ID) FROM REPORTS)")
                .AsDecimal();
        // Seven threads increment this counter, which is why it is atomic.
        std::atomic<int> operations{0};
        std::vector<std::thread> stations;
        const auto start = std::chrono::steady_clock::now();
        // Each thread attaches its own Database and never touches the shared db.
        for (int t = 1; t <= 4; ++t)
            stations.emplace_back([&, t] {
                Database own = Database::Attach(db_name, shoptest::TestCredentials());
                const TillSettings till = BenchTill(t);
                const OperatorContext op = Cashier(t);
                for (int r = 0; r < kRounds; ++r) {
                    std::vector<std::string> scans;
                    for (int k = 0; k < 5; ++k)
                        scans.push_back(hotCodes[(t * 7 + r * 3 + k * 5) % kHot]);
                    const std::vector<Receipt> receipt = RingUpReceipts(own, {scans});
                    // BookReceipt's result is not checked, so every booked attempt counts as an
                    // operation.
                    BookReceipt(own, receipt[0], op, till, false);
                    ++operations;
                }
            });
        for (int t = 5; t <= 6; ++t)
            stations.emplace_back([&, t] {
                Database own = Database::Attach(db_name, shoptest::TestCredentials());
                for (int r = 0; r < kRounds; ++r) {
                    // Station 5 starts at (55 + r) % 20 = 15 and station 6 at (66 + r) % 20 = 6.
                    // The two walk the hot articles out of step.
                    DeliveryLine line = LineOf(hot[(t * 11 + r) % kHot]);
                    if (!AddDeliveryLine(own, Station(t), line).refusal) ++operations;
                    // Rounds 3, 7, …, 39, so each delivering station attempts 10 recordings.
                    if (r % 4 == 3) {
                        const PendingDelivery pending = ReadPendingDelivery(own);
                        // Another station may record the same list first: then this one is
                        // refused and nothing happens, which is right.
                        if (!RecordDelivery(own, Station(t), pending, DeliveryKind::Purchase)
                                 .refusal)
                            ++operations;
                    }
                }
            });
        // The expense station saves 40 expenses of 1.10. If none is refused, that is 44.00 in all.
        stations.emplace_back([&] {
            Database own = Database::Attach(db_name, shoptest::TestCredentials());
            for (int r = 0; r < kRounds; ++r) {
                ExpenseForm form;
                form.date = Today();
                form.amount = "1.10";
                form.notes = "измерване";
                if (!SaveTillExpense(own, form, Station(7)).refusal) ++operations;
            }
        });
        // All threads must finish before the stock and the counters are read back.
        for (std::thread& t : stations)
            t.join();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

        const auto after = stock();
        // Accumulates absolute differences at 3 decimal places.
        Decimal lost(0, 3);
        for (std::int64_t key : hot) {
            // Sales are matched through the article's ARTICUL, taken from RETAILS rows added
            // during the round.
            const Decimal sold =
                scalar("SELECT COALESCE(SUM(R.COL), 0) FROM RETAILS R WHERE R.ID > ? AND "
                       "R.ARTNUM = (SELECT ARTICUL FROM ITEMS WHERE ID = ?)",
                       {retails, key})
                    .AsDecimal();
            // Counts SUPPLY rows added during the round for this article, whether or not they have
            // been recorded yet.
            const Decimal delivered =
                scalar("SELECT COALESCE(SUM(SUPPLYCOL), 0) FROM SUPPLY WHERE ID > ? AND "
                       "ITEM_ID = ?",
                       {supply, key})
                    .AsDecimal();
            // For example, stock 10 before, 4 delivered, 3 sold and 11 after gives |10 + 4 − 3 −
            // 11| = 0.
            lost = lost + (before.at(key) + delivered - sold - after.at(key)).Abs();
        }
        // Counts duplicate sheet rows across all of AVAILABILITY_TEMP, not just the hot articles.
        const std::int64_t duplicates =
            scalar("SELECT COUNT(*) FROM (SELECT ITEM_ID FROM AVAILABILITY_TEMP "
                   "GROUP BY ITEM_ID HAVING COUNT(*) > 1)")
                .AsInt();
        // Only paid expenses with IDs above the mark are summed.
        const Decimal paid =
            scalar("SELECT COALESCE(SUM(EXPENSE_SUM), 0) FROM EXPENSES WHERE ID > ? AND PAYED = 1",
                   {expenses})
                .AsDecimal();
        const Decimal expenseAfter =
            scalar("SELECT COALESCE(EXPENSE, 0) FROM REPORTS WHERE REPORT_ID = "
                   "(SELECT MAX(REPORT_ID) FROM REPORTS)")
                .AsDecimal();
        // Successful operations divided by the wall seconds of the threaded part alone.
        state.counters["operations_per_s"] = operations / took.count();
        // The Decimal goes through its 3-place text to reach a double.
        state.counters["lost_stock_updates"] = std::stod(lost.ToString(3));
        state.counters["duplicate_sheet_rows"] = static_cast<double>(duplicates);
        state.counters["expense_drift"] =
            std::stod((expenseAfter - expenseBefore - paid).Abs().ToString(2));
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    shoptest::UsePrivateLockFolder();
    QCoreApplication app(argc, argv);
    int rc = 0;
    try {
        shoptest::TempFolder folder;
        // Grants every permission on the temporary folder to all users.
        fs::permissions(folder.Path(), fs::perms::all);
        const CatalogueShops shops = LoadCatalogueShops(folder);
        // Registers the seven single-connection runs per engine, each floor just before the
        // booking it is compared with.
        for (const auto& [engine, name] : shops.engines) {
            auto reg = [&](const std::string& what, auto run) {
                benchmark::RegisterBenchmark(("bench_goods_" + what + "/" + engine).c_str(), run)
                    ->Unit(benchmark::kMicrosecond)
                    ->UseRealTime();
            };
            // Copies made for the lambdas, so each registered run owns its engine and database
            // names.
            const std::string e = engine, n = name;
            reg("delivery_floor",
                [e, n](benchmark::State& s) { DeliveryFloor(s, n, "delivery_floor/" + e); });
            reg("delivery_line", [e, n](benchmark::State& s) {
                DeliveryBooking(s, n, "delivery_line/" + e, "delivery_floor/" + e);
            });
            reg("write_out_floor",
                [e, n](benchmark::State& s) { WriteOutFloor(s, n, "write_out_floor/" + e); });
            reg("write_out_line", [e, n](benchmark::State& s) {
                WriteOutBooking(s, n, "write_out_line/" + e, "write_out_floor/" + e);
            });
            reg("search_floor",
                [e, n](benchmark::State& s) { SearchFloor(s, n, "search_floor/" + e); });
            reg("search",
                [e, n](benchmark::State& s) { Search(s, n, "search/" + e, "search_floor/" + e); });
            reg("staff_consumption", [n](benchmark::State& s) { Consumption(s, n); });
        }
        // Registered only when a server is available, on the last engine's database, with exactly
        // 2 iterations.
        if (shops.server)
            benchmark::RegisterBenchmark(
                "bench_goods_mixed/Server",
                [name = shops.engines.back().second](benchmark::State& s) { Mixed(s, name); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(2);
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::cerr << "bench_goods: " << e.what() << "\n";
        rc = 1;
    }
    // Reached on success and after a caught exception alike. The exit code stays 1 in the failure
    // case.
    benchmark::Shutdown();
    return rc;
}
