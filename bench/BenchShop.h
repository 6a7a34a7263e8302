#pragma once
// The shop the cash station's benchmarks run on: a catalogue of 100 000 articles with a stock
// no bench runs out of, tills without a printer, cashiers, receipts rung up as the till does it,
// and the two runs bench_cashdesk and bench_tills share: ringing up and booking a receipt, with
// the exchanges with the server each costs and what that would come to on a slower link.

#include "ConfigFiles.h"
#include "Cp1251.h"
#include "Database.h"
#include "ReceiptClosing.h"
#include "SaleSession.h"
#include "TestShop.h"
#include "TillSettings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace benchshop {

using namespace shopdata;
using namespace cashdesk;

constexpr int Articles = 100000;
constexpr int LinesPerReceipt = 10;

inline std::string Barcode(int i) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "380%09d", i);
    int sum = 0;
    for (int k = 0; k < 12; ++k)
        sum += (digits[k] - '0') * (k % 2 ? 3 : 1);
    return std::string(digits) + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Barcodes of random articles, the same on every run and engine.
inline std::vector<std::string> Picks(int count, unsigned seed = 42) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> article(1, Articles);
    std::vector<std::string> picks;
    for (int k = 0; k < count; ++k)
        picks.push_back(Barcode(article(random)));
    return picks;
}

// How a shop's receipts pick their articles.
enum class Basket {
    Uniform, // any article as likely as any other
    // Articles 1..5 are the best-sellers (bread, milk, ...), each on about half the receipts;
    // the rest of a receipt follows Zipf's law (s = 1) over the other articles.
    Skewed,
};

// Barcodes of `count` receipts of ten different articles each, the same on every run.
inline std::vector<std::vector<std::string>> ReceiptScans(int count, unsigned seed, Basket basket) {
    constexpr int BestSellers = 5;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> anyArticle(1, Articles);
    std::bernoulli_distribution onReceipt(0.5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> zipf; // cumulative weights of articles BestSellers + 1 .. Articles
    if (basket == Basket::Skewed) {
        double sum = 0;
        for (int rank = 1; rank <= Articles - BestSellers; ++rank)
            zipf.push_back(sum += 1.0 / rank);
    }
    auto draw = [&] {
        if (basket == Basket::Uniform) return anyArticle(random);
        const double at = unit(random) * zipf.back();
        return BestSellers + 1 +
               static_cast<int>(std::lower_bound(zipf.begin(), zipf.end(), at) - zipf.begin());
    };
    std::vector<std::vector<std::string>> receipts;
    for (int r = 0; r < count; ++r) {
        std::set<int> articles;
        if (basket == Basket::Skewed)
            for (int best = 1; best <= BestSellers; ++best)
                if (onReceipt(random)) articles.insert(best);
        while (static_cast<int>(articles.size()) < LinesPerReceipt)
            articles.insert(draw());
        std::vector<std::string>& scans = receipts.emplace_back();
        for (int article : articles)
            scans.push_back(Barcode(article));
        std::shuffle(scans.begin(), scans.end(), random);
    }
    return receipts;
}

// A made-up Cyrillic word of the article's own, so that a search key of a few letters finds some
// articles, not all of them.
inline std::string Word(int i) {
    static const char* const syllables[] = {"ма", "ле", "ко", "ди", "ня", "ру", "са", "то",
                                            "бе", "ги", "зо", "пу", "ха", "че", "шо", "ял"};
    std::string word;
    for (int k = 0; k < 3; ++k, i /= 16)
        word += syllables[i % 16];
    return word;
}

// One transaction, the statements prepared once: articles with a stock no bench runs out of.
inline void LoadCatalogue(const std::string& name) {
    const auto start = std::chrono::steady_clock::now();
    Database db = Database::Attach(name, shoptest::TestCredentials());
    Transaction tx = db.Begin();
    for (int i = 1; i <= Articles; ++i) {
        const std::string barcode = Barcode(i), article = std::to_string(1000000 + i);
        const Decimal price(99 + (i % 2000) * 10, 2);
        const std::string name = "Артикул " + Word(i) + " " + article;
        const std::string description = "Описание " + Word(i * 7) + " на артикул " + article;
        const std::int64_t id =
            (*tx.QueryFirst("INSERT INTO ITEMS (BARCODE, ARTICUL, GRP_NUM, GRP_NAME, INVOICE, "
                            "ITEM, DESCRIPTION, UPPERCASE_NAME, UPPERCASE_DESCRIPTION, PRICE, "
                            "BUY_PRICE, PREFERENCE) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ID",
                            {barcode, article, "001", "Общи стоки", "Б", name, description,
                             UpperCase(name), UpperCase(description), price, price,
                             i % 17 == 0 ? Value(Decimal(1000, 2)) : Null}))[0]
                .AsInt();
        tx.Execute("INSERT INTO AVAIBILITYES (BARCODE, ARTNUM, COL, ITEM_ID) VALUES (?, ?, ?, ?)",
                   {barcode, article, Decimal(1000000, 0), id});
    }
    tx.Commit();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::cerr << "catalogue of " << Articles << " articles loaded in " << took.count() << " s\n";
}

// The catalogue's shop, loaded once: the embedded database in `folder`, and, when the run has
// a server (TAVREN_TEST_FB_SERVER), a copy of it there (this process's embedded engine and the
// server must not open the same file). Each entry is an engine's name and the database's name.
struct CatalogueShops {
    std::string embedded;
    std::filesystem::path serverFile; // the server's copy, when there is a server
    std::optional<std::string> server;
    std::vector<std::pair<std::string, std::string>> engines;
};
// A bench's shop filled by `load` (given the embedded database's name), and its server copy.
template <class Load> CatalogueShops LoadShops(const shoptest::TempFolder& folder, Load&& load) {
    CatalogueShops shops;
    shops.embedded = shoptest::NewDatabase(shopdata::DatabaseKind::Shop, shoptest::Engine::Embedded,
                                           folder, "AD.GDB");
    load(shops.embedded);
    shops.engines = {{"Embedded", shops.embedded}};
    shops.server = shoptest::ServerAddress();
    if (shops.server) {
        shops.serverFile = folder.Path() / "SERVER.GDB";
        std::filesystem::copy_file(shops.embedded, shops.serverFile);
        shops.engines.push_back({"Server", *shops.server + ":" + shops.serverFile.string()});
    } else {
        std::cerr << "TAVREN_TEST_FB_SERVER is not set: nothing runs through a server\n";
    }
    return shops;
}
inline CatalogueShops LoadCatalogueShops(const shoptest::TempFolder& folder) {
    return LoadShops(folder, [](const std::string& name) { LoadCatalogue(name); });
}

// The catalogue's shops of a bench program, loaded on first use and kept for the whole run, in a
// folder of their own.
struct CatalogueShopsOnce {
    shoptest::TempFolder folder;
    CatalogueShops shops = LoadCatalogueShops(folder);
};
inline CatalogueShopsOnce& TheCatalogueShops() {
    static CatalogueShopsOnce* shops = new CatalogueShopsOnce;
    return *shops;
}

// Times `model` and `floor` (each returning the rows it read) on one connection to the catalogue
// of engine number `engine`, one after the other in each iteration, after a round of each that
// prepares the statements and fills the caches; both must read the same rows. Counters: ms,
// floor_ms, over_floor, rows.
template <class Model, class Floor>
void CompareWithFloor(benchmark::State& state, std::size_t engine, Model&& model, Floor&& floor) {
    using namespace std::chrono;
    const auto& engines = TheCatalogueShops().shops.engines;
    if (engine >= engines.size()) {
        state.SkipWithError("no server (TAVREN_TEST_FB_SERVER)");
        return;
    }
    Database db = Database::Attach(engines[engine].second, shoptest::TestCredentials());
    const std::size_t rows = model(db);
    if (floor(db) != rows) {
        state.SkipWithError("the model and the floor read different rows");
        return;
    }
    duration<double, std::milli> modelTime{0}, floorTime{0};
    for (auto _ : state) {
        auto start = steady_clock::now();
        benchmark::DoNotOptimize(model(db));
        modelTime += steady_clock::now() - start;
        start = steady_clock::now();
        benchmark::DoNotOptimize(floor(db));
        floorTime += steady_clock::now() - start;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = modelTime.count() / n;
    state.counters["floor_ms"] = floorTime.count() / n;
    state.counters["over_floor"] = modelTime.count() / floorTime.count();
    state.counters["rows"] = static_cast<double>(rows);
}

// A statement as isql gets it: each "?" replaced by its value as a literal (texts quoted with
// their apostrophes doubled, dates and times as typed literals, numbers as they are).
inline std::string InlineParams(const std::string& sql, const shopdata::Params& params) {
    std::string out;
    std::size_t next = 0;
    for (char c : sql) {
        if (c != '?') {
            out += c;
            continue;
        }
        const Value& v = params.at(next++);
        char text[48];
        if (v.IsNull()) {
            out += "NULL";
        } else if (const auto* date = std::get_if<shopdata::Date>(&v.Get())) {
            std::snprintf(text, sizeof text, "DATE '%04d-%02u-%02u'",
                          static_cast<int>(date->year()), static_cast<unsigned>(date->month()),
                          static_cast<unsigned>(date->day()));
            out += text;
        } else if (std::holds_alternative<shopdata::TimeOfDay>(v.Get())) {
            out += "TIME '" + v.AsString() + "'";
        } else if (std::holds_alternative<std::string>(v.Get())) {
            std::string quoted = "'";
            for (char k : v.AsString())
                quoted += k == '\'' ? std::string("''") : std::string(1, k);
            out += quoted + "'";
        } else {
            out += v.AsString();
        }
    }
    return out;
}

// The floor of a bench: `sql` run by isql-fb (the Firebird command-line tool) as one script in
// one transaction, written to `script`. The median of three runs, in ms: the sum of the elapsed
// times isql reports for the statements (their execution and fetching, not the process or its
// attachment); nothing when isql-fb is not there or says no time.
inline std::optional<double> IsqlElapsedMs(const std::string& database,
                                           const std::vector<std::string>& sql,
                                           const std::filesystem::path& script) {
    static const bool present = std::system("isql-fb -z >/dev/null 2>&1 </dev/null") == 0;
    if (!present) return std::nullopt;
    {
        std::ofstream out(script);
        out << "SET NAMES UTF8;\nSET STATS ON;\n";
        for (const std::string& s : sql)
            out << s << ";\n";
        out << "COMMIT;\nQUIT;\n";
    }
    const shopdata::ConnectionParams credentials = shoptest::TestCredentials();
    const std::string command = "isql-fb -q -user " + credentials.user + " -password " +
                                credentials.password + " -i '" + script.string() + "' '" +
                                database + "' 2>&1";
    const std::regex elapsed(R"(Elapsed time\s*=\s*([0-9.]+))");
    std::vector<double> runs;
    for (int run = 0; run < 3; ++run) {
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return std::nullopt;
        std::string output;
        std::array<char, 4096> buffer;
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            output.append(buffer.data(), n);
        if (pclose(pipe) != 0) {
            std::cerr << "isql-fb failed:\n" << output.substr(0, 2000) << "\n";
            return std::nullopt;
        }
        double seconds = 0;
        int found = 0;
        for (std::sregex_iterator m(output.begin(), output.end(), elapsed), end; m != end; ++m) {
            seconds += std::stod((*m)[1].str());
            ++found;
        }
        if (found < static_cast<int>(sql.size())) return std::nullopt;
        runs.push_back(seconds * 1000);
    }
    std::sort(runs.begin(), runs.end());
    return runs[1];
}

// "tuning.ini" of a till without a printer whose second scan of an article adds one.
inline TillSettings BenchTill(int tillNumber) {
    std::vector<std::string> lines =
        tuning::CreationLines(std::to_string(tillNumber), "1", "Магазин за измерване");
    lines.insert(lines.end(), {"[Staff Consumption]", "1", "[Scanner]", "1"});
    lines[tuning::FiscalPrinter] = "Off";
    return TillSettings::Read(ConfigFile::Create("tuning.ini", lines));
}

inline OperatorContext Cashier(int number) {
    OperatorContext op;
    op.number = number;
    op.name = "Касиер " + std::to_string(number);
    op.access = "5";
    return op;
}

// Receipts rung up as the till does it, one for each list of scans.
inline std::vector<Receipt> RingUpReceipts(Database& db,
                                           const std::vector<std::vector<std::string>>& scans) {
    const TillSettings till = BenchTill(1);
    std::vector<Receipt> receipts(scans.size());
    for (std::size_t r = 0; r < scans.size(); ++r) {
        ReceiptEntry entry(db, till, receipts[r]);
        for (const std::string& barcode : scans[r])
            entry.EnterText(barcode);
    }
    return receipts;
}

// The exchanges with the server one operation made, and what the operation would take where
// each exchange costs 2 ms or 20 ms (a shop's line to a server elsewhere): the time measured
// here plus that many waits.
inline void ReportRoundTrips(benchmark::State& state, std::uint64_t roundTrips,
                             std::chrono::steady_clock::duration took) {
    const double n = static_cast<double>(state.iterations());
    const double perOp = static_cast<double>(roundTrips) / n;
    const double ms = std::chrono::duration<double, std::milli>(took).count() / n;
    state.counters["round_trips"] = perOp;
    state.counters["at_2ms_ms"] = ms + perOp * 2;
    state.counters["at_20ms_ms"] = ms + perOp * 20;
}

// Enter on a barcode until its line is on the receipt, on a till whose second scan adds one.
inline void RingUp(benchmark::State& state, const std::string& name) {
    SaleSession session(BenchTill(1), Database::Attach(name, shoptest::TestCredentials()),
                        std::make_unique<PrinterClient>());
    session.Operator() = Cashier(1);
    const std::vector<std::string> picks = Picks(4096);
    std::size_t k = 0;
    session.EnterText(picks[k++]); // statements prepared, look-ups begun
    const std::uint64_t before = session.Db().RoundTrips();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A receipt holds 99 lines; a full one is started afresh, as after closing.
        if (session.CurrentReceipt().Size() >= Receipt::MaxLines - 1)
            session.CurrentReceipt().Clear();
        const EntryOutcome o = session.EnterText(picks[k++ % picks.size()]);
        if (o.kind != EntryOutcome::Added && o.kind != EntryOutcome::Raised) {
            state.SkipWithError("the article did not reach the receipt");
            return;
        }
    }
    ReportRoundTrips(state, session.Db().RoundTrips() - before,
                     std::chrono::steady_clock::now() - start);
}

// BookReceipt of ten-line receipts, each in its one transaction. Returns the time of one
// booking in microseconds.
inline double ReceiptBooking(benchmark::State& state, const std::string& name) {
    Database db = Database::Attach(name, shoptest::TestCredentials());
    const std::vector<Receipt> receipts = RingUpReceipts(db, ReceiptScans(32, 7, Basket::Uniform));
    const TillSettings till = BenchTill(1);
    const OperatorContext op = Cashier(1);
    std::size_t k = 0;
    BookReceipt(db, receipts[k++], op, till, false); // statements prepared
    const std::uint64_t before = db.RoundTrips();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        BookReceipt(db, receipts[k++ % receipts.size()], op, till, false);
    const auto took = std::chrono::steady_clock::now() - start;
    ReportRoundTrips(state, db.RoundTrips() - before, took);
    state.SetItemsProcessed(state.iterations());
    return std::chrono::duration<double, std::micro>(took).count() /
           static_cast<double>(state.iterations());
}

} // namespace benchshop
