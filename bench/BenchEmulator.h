#pragma once
// The printer emulator for benchmarks: started in a folder of its own, COM1 linked there, and
// $FP7140_PORTS pointed at it. Stopped with the object.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class BenchEmulator {
  public:
    // folder: where the ports go; empty for a private temporary folder.
    explicit BenchEmulator(std::string folder = {}) : own_(folder.empty()) {
        if (own_) {
            char tmpl[] = "/tmp/fpbench-XXXXXX";
            if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
            folder = tmpl;
        }
        folder_ = folder;
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            const std::string journal = folder_ + "/journal.txt";
            execl(FPEMU_PATH, "fpemu", "--ports", folder_.c_str(), "--port", "1", "--journal",
                  journal.c_str(), nullptr);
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
    ~BenchEmulator() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        if (own_) std::filesystem::remove_all(folder_);
    }
    BenchEmulator(const BenchEmulator&) = delete;
    BenchEmulator& operator=(const BenchEmulator&) = delete;

  private:
    std::string folder_;
    bool own_;
    pid_t pid_ = -1;
};
