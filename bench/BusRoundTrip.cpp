// What the bus adds to a printer call: a call that never reaches the printer, and a display
// call through fpserver against the emulator, beside the same display call made in-process on
// the frame layer. A printer exchange costs at least 50 ms; the bus should add well under one.

#include "BenchEmulator.h"
#include "CSFP7140.h"
#include "FP7140.h"
#include "SessionBus.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Shop {
    fptest::SessionBus bus;
    BenchEmulator emulator{bus.Ports().string()};
    std::unique_ptr<fpclient::CSFP7140> printer;
    Shop() {
        printer = std::make_unique<fpclient::CSFP7140>(bus.Connect("bench"));
        printer->Init(1, 115200, 0, 0, 8);
    }
};

Shop& TheShop() {
    static Shop shop;
    return shop;
}

void BM_BusCallWithoutPrinter(benchmark::State& state) {
    auto& printer = *TheShop().printer;
    for (auto _ : state)
        benchmark::DoNotOptimize(printer.GetLastErrorMessage());
}

void BM_BusDisplayCall(benchmark::State& state) {
    auto& printer = *TheShop().printer;
    for (auto _ : state)
        if (!printer.DisplayTextEx(QStringLiteral("ОБЩО        12.50")))
            state.SkipWithError("failed");
}

void BM_InProcessDisplayCall(benchmark::State& state) {
    TheShop();
    fp::TFP7140 printer(1, 115200);
    const std::string text = "\xCE\xC1\xD9\xCE        12.50";
    for (auto _ : state)
        if (!printer.DisplayTextEx(text)) state.SkipWithError("failed");
}

} // namespace

BENCHMARK(BM_BusCallWithoutPrinter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusDisplayCall)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_InProcessDisplayCall)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
