// Speed of the cash station's logic on a shop of 100 000 articles:
//
//  - ring_up: Enter on a barcode until its line is on the receipt (SaleSession::EnterText), on a
//    till without a printer whose second scan adds one; round_trips is the exchanges with the
//    server one scan makes, at_2ms_ms and at_20ms_ms what a scan would take on a link whose
//    every exchange costs 2 or 20 ms;
//  - receipt_booking: BookReceipt of a ten-line receipt in its one transaction, with the same
//    three counters;
//  - receipt_printing: PrintReceipt of a ten-line receipt through fpserver to the emulator on a
//    pseudo-terminal at 115200 baud, beside what the line allows for the same frames (ten bits a
//    byte), and beside that plus the frame layer's pause of 50 ms before every command;
//  - day_closure: CloseDay of a period in which 10 000 different articles moved (the turnover
//    record finished, the movement sheet archived and emptied, one transaction).
// Many tills booking at once through one server are measured by bench_tills (Tills.cpp).
//
// Server runs need TAVREN_TEST_FB_SERVER ("127.0.0.1/3051"), for example:
//   dir=$(mktemp -d); export TAVREN_TEST_FB_SERVER=$(shop-data/tests/firebird-server start $dir)
//   build/bin/bench_cashdesk; shop-data/tests/firebird-server stop $dir
// Synchronous writes are off in the bench databases, so the numbers show the engine and our
// code rather than the disk.

#include "BenchShop.h"
#include "DayEnd.h"
#include "EmulatorProcess.h"
#include "SessionBus.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;
using namespace shopdata;
using namespace cashdesk;
using namespace benchshop;

namespace {

constexpr int BaudRate = 115200;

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
        const CatalogueShops shops = LoadCatalogueShops(folder);
        const std::string& embedded = shops.embedded;
        const auto& engines = shops.engines;
        const std::optional<std::string>& server = shops.server;

        // The printed receipt: ten articles of the catalogue.
        Receipt printed;
        {
            Database db = Database::Attach(embedded, shoptest::TestCredentials());
            printed = RingUpReceipts(db, ReceiptScans(1, 11, Basket::Uniform)).front();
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
