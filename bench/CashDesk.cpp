// Speed of the cash station's logic on a shop of 100 000 articles:
//
//  - ring_up: Enter on a barcode until its line is on the receipt (SaleSession::EnterText), on a
//    till without a printer whose second scan adds one;
//  - receipt_booking: BookReceipt of a ten-line receipt in its one transaction;
//  - receipt_printing: PrintReceipt of a ten-line receipt through fpserver to the emulator on a
//    pseudo-terminal at 115200 baud, beside what the line allows for the same frames (ten bits a
//    byte), and beside that plus the frame layer's pause of 50 ms before every command;
//  - eight_tills: eight threads, each a till with its own connection to the Firebird server,
//    booking receipts of the same ten articles at once: receipts per second, and two counters
//    that must read 0: stock lost between the tills and receipt numbers given twice;
//  - day_closure: CloseDay of a period in which 10 000 different articles moved (the turnover
//    record finished, the movement sheet archived and emptied, one transaction).
//
// Server runs need TAVREN_TEST_FB_SERVER ("127.0.0.1/3051"), for example:
//   dir=$(mktemp -d); export TAVREN_TEST_FB_SERVER=$(shop-data/tests/firebird-server start $dir)
//   build/bin/bench_cashdesk; shop-data/tests/firebird-server stop $dir
// Synchronous writes are off in the bench databases, so the numbers show the engine and our
// code rather than the disk.

#include "ConfigFiles.h"
#include "Database.h"
#include "DayEnd.h"
#include "EmulatorProcess.h"
#include "ReceiptClosing.h"
#include "SaleSession.h"
#include "SessionBus.h"
#include "TestShop.h"
#include "TillSettings.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace shopdata;
using namespace cashdesk;

namespace {

constexpr int Articles = 100000;
constexpr int LinesPerReceipt = 10;
constexpr int Tills = 8;
constexpr int BaudRate = 115200;

std::string Barcode(int i) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "380%09d", i);
    int sum = 0;
    for (int k = 0; k < 12; ++k)
        sum += (digits[k] - '0') * (k % 2 ? 3 : 1);
    return std::string(digits) + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Barcodes of random articles, the same on every run and engine.
std::vector<std::string> Picks(int count, unsigned seed = 42) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> article(1, Articles);
    std::vector<std::string> picks;
    for (int k = 0; k < count; ++k)
        picks.push_back(Barcode(article(random)));
    return picks;
}

// One transaction, the statements prepared once: articles with a stock no bench runs out of.
void LoadCatalogue(const std::string& name) {
    const auto start = std::chrono::steady_clock::now();
    Database db = Database::Attach(name, shoptest::TestCredentials());
    Transaction tx = db.Begin();
    for (int i = 1; i <= Articles; ++i) {
        const std::string barcode = Barcode(i), article = std::to_string(1000000 + i);
        const Decimal price(99 + (i % 2000) * 10, 2);
        const std::int64_t id =
            (*tx.QueryFirst("INSERT INTO ITEMS (BARCODE, ARTICUL, GRP_NUM, GRP_NAME, INVOICE, "
                            "ITEM, DESCRIPTION, PRICE, BUY_PRICE, PREFERENCE) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ID",
                            {barcode, article, "001", "Общи стоки", "Б", "Артикул " + article,
                             "Описание на артикул " + article, price, price,
                             i % 17 == 0 ? Value(Decimal(1000, 2)) : Null}))[0]
                .AsInt();
        tx.Execute("INSERT INTO AVAIBILITYES (BARCODE, ARTNUM, COL, ITEM_ID) VALUES (?, ?, ?, ?)",
                   {barcode, article, Decimal(1000000, 0), id});
    }
    tx.Commit();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::cerr << "catalogue of " << Articles << " articles loaded in " << took.count() << " s\n";
}

// "tuning.ini" of a till without a printer whose second scan of an article adds one.
TillSettings BenchTill(int tillNumber) {
    std::vector<std::string> lines =
        tuning::CreationLines(std::to_string(tillNumber), "1", "Магазин за измерване");
    lines.insert(lines.end(), {"[Staff Consumption]", "1", "[Scanner]", "1"});
    lines[tuning::FiscalPrinter] = "Off";
    return TillSettings::Read(ConfigFile::Create("tuning.ini", lines));
}

OperatorContext Cashier(int number) {
    OperatorContext op;
    op.number = number;
    op.name = "Касиер " + std::to_string(number);
    op.access = "5";
    return op;
}

// Receipts rung up as the till does it.
std::vector<Receipt> RingUpReceipts(Database& db, int count, unsigned seed) {
    const TillSettings till = BenchTill(1);
    const std::vector<std::string> picks = Picks(count * LinesPerReceipt, seed);
    std::vector<Receipt> receipts(static_cast<std::size_t>(count));
    std::size_t k = 0;
    for (Receipt& receipt : receipts) {
        ReceiptEntry entry(db, till, receipt);
        while (receipt.Size() < LinesPerReceipt && k < picks.size())
            entry.EnterText(picks[k++]);
    }
    return receipts;
}

void RingUp(benchmark::State& state, const std::string& name) {
    SaleSession session(BenchTill(1), Database::Attach(name, shoptest::TestCredentials()),
                        std::make_unique<PrinterClient>());
    session.Operator() = Cashier(1);
    const std::vector<std::string> picks = Picks(4096);
    std::size_t k = 0;
    for (auto _ : state) {
        // A receipt holds 99 lines; a full one is started afresh, as after closing.
        if (session.CurrentReceipt().Size() >= Receipt::MaxLines - 1)
            session.CurrentReceipt().Clear();
        const EntryOutcome o = session.EnterText(picks[k++ % picks.size()]);
        if (o.kind != EntryOutcome::Added && o.kind != EntryOutcome::Raised) {
            state.SkipWithError("the article did not reach the receipt");
            break;
        }
    }
}

void ReceiptBooking(benchmark::State& state, const std::string& name) {
    Database db = Database::Attach(name, shoptest::TestCredentials());
    const std::vector<Receipt> receipts = RingUpReceipts(db, 32, 7);
    const TillSettings till = BenchTill(1);
    const OperatorContext op = Cashier(1);
    std::size_t k = 0;
    for (auto _ : state)
        BookReceipt(db, receipts[k++ % receipts.size()], op, till, false);
    state.SetItemsProcessed(state.iterations());
}

// The printer side of the printing bench: the emulator answering at the line's speed and
// logging its frames, and fpserver on a private bus.
struct PrinterRig {
    shoptest::TempFolder folder;
    fs::path framesLog = folder / "frames.log";
    std::unique_ptr<fpemu_test::TEmulatorProcess> emulator;
    std::unique_ptr<fptest::SessionBus> bus;
    std::vector<ReceiptLine> lines;
    Decimal total;

    PrinterRig() {
        fpemu_test::TEmulatorProcess::TSettings settings;
        settings.port = 1;
        settings.fast = false;
        settings.arguments = {"--frames-log", framesLog.string()};
        emulator = std::make_unique<fpemu_test::TEmulatorProcess>(settings);
        bus = std::make_unique<fptest::SessionBus>(emulator->Ports());
    }
};
PrinterRig* rig = nullptr;

// Bytes of the frames (request and answer, not the single control bytes) and the requests in
// the frames log from `offset` on.
struct FrameCount {
    std::size_t bytes = 0;
    std::size_t requests = 0;
};
FrameCount CountFrames(const fs::path& log, std::size_t offset) {
    std::ifstream file(log, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(offset));
    FrameCount count;
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t arrow =
            line.find(" <- ") != std::string::npos ? line.find(" <- ") : line.find(" -> ");
        if (arrow == std::string::npos) continue;
        std::istringstream bytes(line.substr(arrow + 4, line.find("  (") - arrow - 4));
        std::size_t n = 0;
        for (std::string byte; bytes >> byte;)
            ++n;
        if (n < 2) continue;
        count.bytes += n;
        if (line.compare(arrow, 4, " <- ") == 0) ++count.requests;
    }
    return count;
}

void ReceiptPrinting(benchmark::State& state) {
    PrinterClient printer(rig->bus->Connect("bench"));
    printer.SetLine(1, BaudRate);
    std::string failure;
    printer.SetErrorSink([&](const std::string& message) { failure = message; });
    const OperatorContext op = Cashier(1);
    const std::size_t before = fs::exists(rig->framesLog) ? fs::file_size(rig->framesLog) : 0;
    for (auto _ : state) {
        printer.Init();
        PrintReceipt(printer, rig->lines, rig->total, op, false, std::nullopt);
        if (!failure.empty()) {
            state.SkipWithError(("the printer refused: " + failure).c_str());
            break;
        }
    }
    const FrameCount frames = CountFrames(rig->framesLog, before);
    const double perReceipt = static_cast<double>(frames.bytes) / state.iterations();
    const double commands = static_cast<double>(frames.requests) / state.iterations();
    const double lineSeconds = perReceipt * 10.0 / BaudRate;
    state.counters["frame_bytes"] = perReceipt;
    state.counters["commands"] = commands;
    state.counters["receipts_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["line_limit_per_s"] = 1.0 / lineSeconds;
    state.counters["with_pauses_per_s"] = 1.0 / (lineSeconds + commands * 0.050);
}

// What the tills have done to the shared articles, read before and after the race.
struct Ledger {
    std::map<std::int64_t, Decimal> stock;
    std::int64_t lastReceipt = 0;
};
Ledger ReadLedger(Database& db, const Receipt& receipt) {
    Transaction tx = db.Begin();
    Ledger l;
    for (const ReceiptLine& line : receipt.Lines())
        l.stock[line.articleKey] =
            (*tx.QueryFirst("SELECT COL FROM AVAIBILITYES WHERE ITEM_ID = ?", {line.articleKey}))[0]
                .AsDecimal();
    const auto last = tx.QueryFirst("SELECT MAX(BON_NUMBER) FROM RETAILS");
    l.lastReceipt = last && !(*last)[0].IsNull() ? (*last)[0].AsInt() : 0;
    tx.Commit();
    return l;
}

Ledger raceStart;
std::atomic<std::int64_t> raceBooked{0};
std::atomic<std::int64_t> raceGaveUp{0};

void EightTills(benchmark::State& state, const std::string& name, const Receipt& receipt) {
    Database db = Database::Attach(name, shoptest::TestCredentials());
    const TillSettings till = BenchTill(state.thread_index() + 1);
    const OperatorContext op = Cashier(state.thread_index() + 1);
    // The loop starts when every thread has arrived, so the first one reads the start alone.
    if (state.thread_index() == 0) {
        raceStart = ReadLedger(db, receipt);
        raceBooked = 0;
        raceGaveUp = 0;
    }
    for (auto _ : state) {
        try {
            BookReceipt(db, receipt, op, till, false);
            ++raceBooked;
        } catch (const DatabaseError&) {
            ++raceGaveUp; // still locked out after every retry
        }
    }
    state.SetItemsProcessed(state.iterations());
    // ... and ends when every thread is done.
    if (state.thread_index() != 0) return;
    const Ledger end = ReadLedger(db, receipt);
    Decimal lost(0, 3);
    for (const ReceiptLine& line : receipt.Lines())
        lost += raceStart.stock[line.articleKey] - line.quantity * Decimal(raceBooked.load(), 0) -
                end.stock.at(line.articleKey);
    Transaction tx = db.Begin();
    const std::int64_t numbers =
        (*tx.QueryFirst("SELECT COUNT(DISTINCT BON_NUMBER) FROM RETAILS WHERE BON_NUMBER > ?",
                        {raceStart.lastReceipt}))[0]
            .AsInt();
    tx.Commit();
    state.counters["lost_updates"] = std::stod(lost.ToString());
    state.counters["duplicate_numbers"] = static_cast<double>(raceBooked.load() - numbers);
    state.counters["gave_up"] = static_cast<double>(raceGaveUp.load());
}

constexpr int MovedArticles = 10000;

// A period's movement sheet of 10 000 articles, written outside the timing.
void FillMovementSheet(Database& db) {
    Transaction tx = db.Begin();
    tx.Execute("INSERT INTO REPORTS (REPORT, NONFISCALREPORT, EXPENSE, FINISHED) "
               "VALUES (100, 100, 0, 'NOT')");
    for (int i = 1; i <= MovedArticles; ++i)
        tx.Execute("INSERT INTO AVAILABILITY_TEMP (ADATE, BARCODE, TITLE, DESCRIPTION, HAVE, "
                   "INCOMM, OUTGOING, BROKE, PAYED, SOLDED, PERSONAL, REMIND, INOMM, ARTNUM, "
                   "ITEM_ID) VALUES (CURRENT_DATE, ?, ?, ?, 50, 0, 0, 0, 0, 3, 0, 47, 0, ?, ?)",
                   {Barcode(i), "Артикул " + std::to_string(i), "Описание", std::to_string(i),
                    std::to_string(i)});
    tx.Commit();
}

void DayClosure(benchmark::State& state, const std::string& name) {
    Database db = Database::Attach(name, shoptest::TestCredentials());
    const TillSettings till = BenchTill(1);
    const OperatorContext op = Cashier(1);
    std::int64_t archived = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FillMovementSheet(db);
        state.ResumeTiming();
        archived += CloseDay(db, op, till).archived;
    }
    state.counters["rows_archived_per_closure"] =
        static_cast<double>(archived) / static_cast<double>(state.iterations());
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    shoptest::UsePrivateLockFolder();
    QCoreApplication app(argc, argv);

    int rc = 0;
    try {
        shoptest::TempFolder folder;
        fs::permissions(folder.Path(), fs::perms::all);
        const std::string embedded =
            shoptest::NewDatabase(DatabaseKind::Shop, shoptest::Engine::Embedded, folder, "AD.GDB");
        LoadCatalogue(embedded);
        std::vector<std::pair<std::string, std::string>> engines = {{"Embedded", embedded}};
        const std::optional<std::string> server = shoptest::ServerAddress();
        if (server) {
            // The server gets a copy of its own: this process's embedded engine and the server
            // must not open the same file.
            fs::copy_file(embedded, folder / "SERVER.GDB");
            engines.push_back({"Server", *server + ":" + (folder / "SERVER.GDB").string()});
        } else {
            std::cerr << "TAVREN_TEST_FB_SERVER is not set: nothing runs through a server\n";
        }

        // The printed receipt and the tills' receipt: ten articles of the catalogue.
        Receipt printed, raced;
        {
            Database db = Database::Attach(embedded, shoptest::TestCredentials());
            printed = RingUpReceipts(db, 1, 11).front();
            raced = RingUpReceipts(db, 1, 13).front();
        }

        for (const auto& [engine, name] : engines) {
            benchmark::RegisterBenchmark(("bench_cashdesk_ring_up/" + engine).c_str(),
                                         [name = name](benchmark::State& s) { RingUp(s, name); })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(
                ("bench_cashdesk_receipt_booking/" + engine).c_str(),
                [name = name](benchmark::State& s) { ReceiptBooking(s, name); })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
        }
        PrinterRig printerRig;
        printerRig.lines = printed.Lines();
        printerRig.total = printed.Total();
        rig = &printerRig;
        benchmark::RegisterBenchmark("bench_cashdesk_receipt_printing/115200", ReceiptPrinting)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        if (server)
            benchmark::RegisterBenchmark("bench_cashdesk_eight_tills/Server",
                                         [name = engines.back().second, &raced](
                                             benchmark::State& s) { EightTills(s, name, raced); })
                ->Threads(Tills)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
        // The day closure on shops of their own, so the sheet holds exactly one period.
        std::vector<std::pair<std::string, std::string>> closures = {
            {"Embedded", shoptest::NewDatabase(DatabaseKind::Shop, shoptest::Engine::Embedded,
                                               folder, "CLOSURE.GDB")}};
        if (server)
            closures.push_back(
                {"Server", shoptest::NewDatabase(DatabaseKind::Shop, shoptest::Engine::Server,
                                                 folder, "CLOSURE-SERVER.GDB")});
        for (const auto& [engine, name] : closures)
            benchmark::RegisterBenchmark(
                ("bench_cashdesk_day_closure/" + engine).c_str(),
                [name = name](benchmark::State& s) { DayClosure(s, name); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(3);
        benchmark::RunSpecifiedBenchmarks();
        rig = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "bench_cashdesk: " << e.what() << "\n";
        rc = 1;
    }
    benchmark::Shutdown();
    return rc;
}
