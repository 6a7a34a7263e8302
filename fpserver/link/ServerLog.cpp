/*
 * Keeps one log path for the process, found on first use from the running program's own path, and
 * appends time-stamped lines to it. One mutex guards the path and keeps appends from mixing; each
 * line opens and closes the file.
 */
#include "ServerLog.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <unistd.h>

namespace fp {

namespace {

std::mutex logMutex;
std::string logPath;

std::string ProgramLogPath() {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "fpserver.log";
    std::string path(exe, static_cast<std::size_t>(n));
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    // Only a dot after the last slash counts as an extension: /opt/fp/fpserver.bin gives
    // /opt/fp/fpserver.log, while /opt/fp.d/fpserver keeps its whole name.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
    return path + ".log";
}

} // namespace

std::string LogFilePath() {
    std::lock_guard lock(logMutex);
    if (logPath.empty()) logPath = ProgramLogPath();
    return logPath;
}

void SetLogFilePath(std::string path) {
    std::lock_guard lock(logMutex);
    logPath = std::move(path);
}

void WriteLog(std::string_view text) {
    // The path is read before this function takes the lock, because LogFilePath locks the same
    // non-recursive mutex.
    std::string path = LogFilePath();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%d.%m.%Y %H:%M:%S", &local);

    std::lock_guard lock(logMutex);
    if (std::FILE* f = std::fopen(path.c_str(), "a")) {
        std::fprintf(f, "%s:%.*s\n", stamp, static_cast<int>(text.size()), text.data());
        std::fclose(f);
    }
}

} // namespace fp
