/*
 * Runs the real fpemu binary as a child process for a test. The constructor first makes a private
 * temporary folder and then starts the emulator with its ports folder below it. The COM link,
 * journal, display and control paths are all built from the port number inside that folder. Start
 * returns only after the child has printed its first stdout line. Stop sends SIGTERM, waits, and
 * falls back to SIGKILL. The destructor stops the child before it removes the folder.
 */
#include "EmulatorProcess.h"

#include "FpEmuControl.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fpemu_test {

namespace {

// Limit for each single wait in poll during Start; a child that stays silent this long makes Start
// fail.
constexpr int kStartTimeoutMs = 5000;
// Stop polls for the exit this long, in 10 ms steps (500 tries), before it sends SIGKILL.
constexpr int kStopTimeoutMs = 5000;

} // namespace

std::filesystem::path MakeTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fpemu-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the buffer itself, so the returned path is the folder it
    // created.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string FileText(const std::filesystem::path& path) {
    // Binary mode, so the journal's bytes come back without newline translation.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEmulatorProcess::TEmulatorProcess(TSettings settings)
    : settings_(std::move(settings)), folder_(MakeTestFolder()) {
    Start();
}

TEmulatorProcess::~TEmulatorProcess() {
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::filesystem::path TEmulatorProcess::Link() const {
    return Ports() / ("COM" + std::to_string(settings_.port));
}

std::filesystem::path TEmulatorProcess::Journal() const {
    return Ports() / ("COM" + std::to_string(settings_.port) + ".journal");
}

std::filesystem::path TEmulatorProcess::Display() const {
    return Ports() / ("COM" + std::to_string(settings_.port) + ".display");
}

std::filesystem::path TEmulatorProcess::ControlPath() const {
    return Ports() / ("COM" + std::to_string(settings_.port) + ".control");
}

bool TEmulatorProcess::Control(std::string_view commands) const {
    return fpemu::SendEmulatorControl(ControlPath(), commands);
}

std::string TEmulatorProcess::JournalText() const {
    return FileText(Journal());
}

void TEmulatorProcess::Start() {
    // Runs while the ports folder may not exist yet, so a test can create it or put something in
    // the way first.
    if (settings_.beforeStart) settings_.beforeStart(Ports());
    std::vector<std::string> arguments = {FPEMU_BINARY, "--ports", Ports().string(), "--port",
                                          std::to_string(settings_.port)};
    // --fast comes before the test's own arguments, which are appended after it.
    if (settings_.fast) arguments.push_back("--fast");
    arguments.insert(arguments.end(), settings_.arguments.begin(), settings_.arguments.end());

    int output[2];
    if (::pipe(output) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    // In the child, stdout goes into the pipe and both original pipe ends are closed; then the
    // environment is extended and the binary replaces the process. 127 is the exit status when
    // execv fails.
    if (pid_ == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        // putenv keeps the pointer itself; the string stays in place until execv replaces the
        // process.
        for (const std::string& variable : settings_.environment)
            ::putenv(const_cast<char*>(variable.c_str()));
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(output[1]);

    // The emulator serves once it has printed its one line.
    std::string line;
    // The parent has closed its write end, so a child that exits without a line gives end of file
    // and the loop stops.
    pollfd ready{output[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && ::poll(&ready, 1, kStartTimeoutMs) > 0) {
        char buffer[256];
        const ssize_t count = ::read(output[0], buffer, sizeof buffer);
        if (count <= 0) break;
        line.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(output[0]);
    if (const auto end = line.find('\n'); end != std::string::npos)
        readyLine_ = line.substr(0, end);
    // Without a first line, the start counts as failed.
    if (readyLine_.empty()) throw std::runtime_error("fpemu did not announce itself");
}

int TEmulatorProcess::Stop() {
    // When the child is already stopped or was never started, there is nothing to wait for.
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    for (int waited = 0; waited < kStopTimeoutMs; waited += 10) {
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            // A normal exit gives its status, e.g. 0 after fpemu's main returns; death by a signal
            // gives -1.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        ::usleep(10000);
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    // waitpid after SIGKILL reaps the child, so no zombie is left behind.
    pid_ = -1;
    return -1;
}

} // namespace fpemu_test
