// The printer's settings as the settings windows send them, through the printer client and the
// printer server to the emulator answering at the line speed of 115200 baud: the eight header
// and footer lines, and the four tax rates. Each round is timed beside the least the serial line
// allows for the frames it causes.
//
// The figures:
//   Time           - one round (all eight lines, or the rates), real time.
//   line_limit_ms  - the least the line allows for a round: for every command the frame layer's
//                    pause of 50 ms before it sends, plus request and answer bytes x 10 bits
//                    (start, eight data bits, stop) / 115200. A request frame is its data plus
//                    10 bytes (preamble, length, sequence, command, 0x05, four BCC bytes, 0x03);
//                    an answer frame its data plus 17 (the same, the 0x04 separator and six status
//                    bytes). Every call of the printer client begins with Init, and the server's
//                    Init probes the printer with one diagnostic command ("1", answered with the
//                    firmware, date, checksum, switches, country, serial and fiscal memory
//                    numbers, measured once at start), so each setting is two commands on the line:
//                    the rates two (one of 11 bytes "AA,BB,CC,DD", answered with 2). The header
//                    and footer window sends its eight lines in one series (one Init, then eight
//                    commands of a line digit and a 40-byte line, answered without data): nine.
//   frame_bytes    - request and answer bytes of a round, probes included.
//   ratio          - Time / line_limit_ms: what the client, the bus, the server and opening and
//                    closing the port add to the line. Goal: 1.05 at most.
//   settings_only_ms - the limit of the settings' own frames without the Init probes.
//
// The rates change the fiscal memory, which keeps a limited number of changes and takes them
// only between two days, so the emulator is reset (outside the timing) before each round.

#include "CSFP7140.h"
#include "EmulatorProcess.h"
#include "PrinterClient.h"
#include "SessionBus.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int Baud = 115200;
constexpr int Port = 4;
constexpr double FramePause = 0.050;
constexpr std::size_t RequestFraming = 10;
constexpr std::size_t AnswerFraming = 17;

struct Shop {
    fpemu_test::TEmulatorProcess emulator{[] {
        fpemu_test::TEmulatorProcess::TSettings settings;
        settings.port = Port;
        settings.fast = false; // answer at the line speed
        return settings;
    }()};
    fptest::SessionBus bus{emulator.Ports()};
    std::unique_ptr<shoplogic::PrinterClient> printer;
    std::size_t probeBytes = 0; // the Init probe's request and answer frames
    Shop() {
        printer = std::make_unique<shoplogic::PrinterClient>(bus.Connect("bench"));
        printer->SetLine(Port, Baud);
        printer->Init();
        QString firmware, crc, dateTime, serial, fiscalMemory, switches;
        qint32 country = 0;
        printer->Proxy()->GetDiagnosticInfo(true, firmware, crc, country, dateTime, serial,
                                            fiscalMemory, switches);
        // firmware, date and time, " ", checksum, " ", switches, ",", country, " ", serial, ","
        // and the fiscal memory number
        const std::size_t answer =
            static_cast<std::size_t>(firmware.size() + 13 + 1 + crc.size() + 1 + switches.size() +
                                     1 + 1 + 1 + serial.size() + 1 + fiscalMemory.size());
        probeBytes = RequestFraming + 1 + AnswerFraming + answer;
    }
};

Shop& TheShop() {
    static Shop shop;
    return shop;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double LineSeconds(std::size_t commands, std::size_t bytes) {
    return static_cast<double>(commands) * FramePause +
           static_cast<double>(bytes) * 10.0 / static_cast<double>(Baud);
}

// `commands` settings of `bytes`, after `probes` Init probes (one for each command unless they
// went in one series).
void Report(benchmark::State& state, std::size_t commands, std::size_t bytes, double seconds,
            std::size_t probes = 0) {
    if (probes == 0) probes = commands;
    const double limitSeconds =
        LineSeconds(commands + probes, bytes + probes * TheShop().probeBytes);
    state.counters["settings_only_ms"] = LineSeconds(commands, bytes) * 1000.0;
    bytes += probes * TheShop().probeBytes;
    state.counters["line_limit_ms"] = limitSeconds * 1000.0;
    state.counters["frame_bytes"] = static_cast<double>(bytes);
    const double perRound =
        seconds / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ratio"] = perRound / limitSeconds;
}

void BM_HeaderAndFooter(benchmark::State& state) {
    shoplogic::PrinterClient& printer = *TheShop().printer;
    // Forty characters, each one byte in the printer's code page.
    const std::string line = "МАГАЗИН ТАВРЕН - ул. Цар Симеон 5, София";
    constexpr std::size_t Lines = 8;
    const std::size_t bytes = Lines * (RequestFraming + 1 + 40 + AnswerFraming);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // As the header and footer window sends them: one Init, then the eight lines.
        const shoplogic::PrinterClient::Series series(printer);
        for (std::size_t i = 0; i < Lines; ++i)
            if (!printer.SetHeaderAndFooter(static_cast<int>(i), line)) {
                state.SkipWithError(("refused: " + printer.LastErrorMessage()).c_str());
                return;
            }
    }
    Report(state, Lines, bytes, Seconds(std::chrono::steady_clock::now() - start), 1);
}

void BM_TaxRates(benchmark::State& state) {
    Shop& shop = TheShop();
    const std::size_t bytes = RequestFraming + 11 + AnswerFraming + 2;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool reset = shop.emulator.Control("reset");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!reset) {
            state.SkipWithError("the emulator was not reset");
            return;
        }
        if (!shop.printer->SetTaxes({0, 20, 9, 9})) {
            state.SkipWithError(("refused: " + shop.printer->LastErrorMessage()).c_str());
            return;
        }
        seconds += Seconds(std::chrono::steady_clock::now() - start);
    }
    Report(state, 1, bytes, seconds);
}

} // namespace

BENCHMARK(BM_HeaderAndFooter)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_TaxRates)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
