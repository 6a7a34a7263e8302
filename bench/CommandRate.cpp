// Commands per second through ExecuteCommand against the printer emulator, beside the most
// the line allows for the same frames: 50 ms of pause plus ten bits per byte at the baud
// rate. What is missing from the line limit is what our side costs.

#include "FP7140.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Emulator {
public:
    Emulator() {
        char tmpl[] = "/tmp/fpbench-XXXXXX";
        if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
        folder_ = tmpl;
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execl(FPEMU_PATH, "fpemu", "--ports", folder_.c_str(), "--port", "1", nullptr);
            _exit(127);
        }
        close(out[1]);
        // Ready once it says which port it serves.
        FILE* f = fdopen(out[0], "r");
        char line[512];
        if (!f || !fgets(line, sizeof line, f)) throw std::runtime_error("fpemu did not start");
        fclose(f);
        setenv("FP7140_PORTS", folder_.c_str(), 1);
    }
    ~Emulator() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
    pid_t pid_ = -1;
};

Emulator& SharedEmulator() {
    static Emulator emulator;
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

BENCHMARK(BM_DisplayCommand)->Arg(9600)->Arg(115200)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
