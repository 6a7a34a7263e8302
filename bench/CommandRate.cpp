// Commands per second through ExecuteCommand against the printer emulator, beside the most
// the line allows for the same frames: 50 ms of pause plus ten bits per byte at the baud
// rate. What is missing from the line limit is what our side costs.

#include "BenchEmulator.h"
#include "FP7140.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

BenchEmulator& SharedEmulator() {
    static BenchEmulator emulator;
    return emulator;
}

// A display text: short frames, no printing, the most common command at the till.
void BM_DisplayCommand(benchmark::State& state) {
    SharedEmulator();
    const auto baud = static_cast<std::uint32_t>(state.range(0));
    fp::TFP7140 printer(1, baud);
    const std::string text = "TOTAL        12.50";
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (!printer.ExecuteCommand(0x64, text)) {
            state.SkipWithError(("command failed: " + printer.LastErrorMessage).c_str());
            break;
        }
        bytes = printer.RequestLength() + printer.AnswerLength() + 21; // answer framing
    }
    const double lineSeconds = 0.050 + static_cast<double>(bytes) * 10.0 / baud;
    state.counters["commands_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["line_limit_per_s"] = 1.0 / lineSeconds;
    state.counters["frame_bytes"] = static_cast<double>(bytes);
}

} // namespace

BENCHMARK(BM_DisplayCommand)
    ->Arg(9600)
    ->Arg(115200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

BENCHMARK_MAIN();
