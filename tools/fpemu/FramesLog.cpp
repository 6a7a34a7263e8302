/*
 * Appends one text line per call to a frames log. Each line holds the local time with
 * milliseconds, the direction arrow, every byte as two hexadecimal digits and an optional note in
 * parentheses. Received and Sent only choose the arrow, and Write does nothing while no file is
 * open, so callers can log without checking. Each line is flushed at once.
 */
#include "FramesLog.h"

#include "Decimal.h"

#include <chrono>
#include <ctime>

namespace fpemu {

void TFramesLog::Open(const std::filesystem::path& path) {
    // Reopening closes the previous file first, and append mode keeps lines already in the file.
    Close();
    file_.open(path, std::ios::binary | std::ios::app);
}

void TFramesLog::Close() {
    if (file_.is_open()) file_.close();
}

void TFramesLog::Received(std::string_view bytes, std::string_view note) {
    Write("<-", bytes, note);
}

void TFramesLog::Sent(std::string_view bytes, std::string_view note) {
    Write("->", bytes, note);
}

void TFramesLog::Write(std::string_view direction, std::string_view bytes, std::string_view note) {
    if (!file_.is_open()) return;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm t{};
    localtime_r(&seconds, &t);
    static const char hex[] = "0123456789ABCDEF";
    std::string line = ZeroPadded(t.tm_year + 1900, 4) + "-" + ZeroPadded(t.tm_mon + 1, 2) + "-" +
                       ZeroPadded(t.tm_mday, 2) + " " + ZeroPadded(t.tm_hour, 2) + ":" +
                       ZeroPadded(t.tm_min, 2) + ":" + ZeroPadded(t.tm_sec, 2) + "." +
                       ZeroPadded(millis, 3) + " " + std::string(direction);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        line += ' ';
        line += hex[byte >> 4];
        line += hex[byte & 0xF];
    }
    if (!note.empty()) line += "  (" + std::string(note) + ")";
    file_ << line << '\n';
    file_.flush();
}

} // namespace fpemu
