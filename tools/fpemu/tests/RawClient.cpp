/*
 * Builds request frames for the emulator's serial protocol, sends each one over a link opened just
 * for that exchange, and takes the answer apart byte by byte into a TReply. TRawClient keeps only
 * the link path, the baud rate and a rolling sequence counter. Exchange takes the next sequence
 * number and hands it to ExchangeWith, which builds the frame and passes it to Send. Send opens
 * the link, sets raw mode, purges it, writes, reads and closes. The free functions read fields out
 * of answer data and recode UTF-8 Cyrillic test texts.
 */
#include "RawClient.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace fpemu_test {

namespace {

// The first-byte wait also restarts after every SYN byte, while each later byte of the answer gets
// the shorter wait.
constexpr int kFirstByteTimeoutMs = 1200;
constexpr int kNextByteTimeoutMs = 500;

// Any rate not listed falls back to 115200; for example, 4800 gives B115200.
speed_t SpeedOf(int baud) {
    switch (baud) {
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    default:
        return B115200;
    }
}

// One byte or nothing within the timeout.
int ReadByte(int fd, int timeoutMs) {
    // Returns -1 on timeout, on a poll error or on a failed read, and otherwise 0..255, so -1
    // never collides with a real byte.
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0) return -1;
    unsigned char byte = 0;
    return ::read(fd, &byte, 1) == 1 ? byte : -1;
}

// Adds the bytes, keeps the low 16 bits and writes the four nibbles from the highest down, each as
// 0x30 plus the nibble; a sum of 0x1A3 gives "01:3".
std::string CheckText(std::string_view bytes) {
    unsigned sum = 0;
    for (char c : bytes)
        sum += static_cast<unsigned char>(c);
    sum &= 0xFFFF;
    std::string text;
    for (int shift = 12; shift >= 0; shift -= 4)
        text += static_cast<char>(0x30 + ((sum >> shift) & 0xF));
    return text;
}

} // namespace

// The check characters cover LEN through the 0x05 postamble, but not the 0x01 preamble; with three
// data bytes LEN is 0x27.
std::string RequestFrame(std::uint8_t sequence, std::uint8_t command, std::string_view data) {
    std::string body;
    body += static_cast<char>(0x24 + data.size());
    body += static_cast<char>(sequence);
    body += static_cast<char>(command);
    body += data;
    body += '\x05';
    return "\x01" + body + CheckText(body) + "\x03";
}

TRawClient::TRawClient(std::filesystem::path link, int baud)
    : link_(std::move(link)), baud_(baud) {}

std::uint8_t TRawClient::NextSequence() {
    const std::uint8_t current = sequence_;
    // 0x7F is still handed out once, and the call after it returns 0x20.
    sequence_ = sequence_ == 0x7F ? 0x20 : static_cast<std::uint8_t>(sequence_ + 1);
    return current;
}

TReply TRawClient::Exchange(std::uint8_t command, std::string_view data) {
    return ExchangeWith(NextSequence(), command, data);
}

TReply TRawClient::ExchangeWith(std::uint8_t sequence, std::uint8_t command,
                                std::string_view data) {
    return Send(RequestFrame(sequence, command, data));
}

TReply TRawClient::Send(std::string_view bytes) {
    const int fd = ::open(link_.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) throw std::runtime_error("cannot open " + link_.string());
    termios settings{};
    tcgetattr(fd, &settings);
    cfmakeraw(&settings);
    settings.c_cflag |= CLOCAL | CREAD;
    cfsetispeed(&settings, SpeedOf(baud_));
    cfsetospeed(&settings, SpeedOf(baud_));
    tcsetattr(fd, TCSANOW, &settings);
    // Drops any bytes already waiting in either direction, so leftovers from an earlier exchange
    // are not read as this answer.
    tcflush(fd, TCIOFLUSH);
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        ::close(fd);
        throw std::runtime_error("short write");
    }

    TReply reply;
    int byte = ReadByte(fd, kFirstByteTimeoutMs);
    while (byte == 0x16) {
        ++reply.syns;
        byte = ReadByte(fd, kFirstByteTimeoutMs);
    }
    // Silent only when no byte came at all; a timeout after some SYNs leaves silent false with
    // syns above zero.
    if (byte < 0) {
        reply.silent = reply.syns == 0;
        ::close(fd);
        return reply;
    }
    if (byte == 0x15) {
        reply.nak = true;
        ::close(fd);
        return reply;
    }
    reply.raw += static_cast<char>(byte);
    const int length = ReadByte(fd, kNextByteTimeoutMs);
    if (length >= 0) {
        reply.raw += static_cast<char>(length);
        // After LEN: SEQ, CMD, data, separator, six status bytes, postamble, 4 check chars,
        // terminator.
        const int dataLength = length - 0x2B;
        // SEQ, CMD, separator, six status bytes, postamble, four check characters and terminator
        // make 15; with three data bytes that is 18 more reads.
        const int rest = dataLength + 15;
        for (int i = 0; i < rest; ++i) {
            const int next = ReadByte(fd, kNextByteTimeoutMs);
            if (next < 0) break;
            reply.raw += static_cast<char>(next);
        }
        // The whole frame is preamble and LEN plus the rest, so dataLength + 17 bytes. A short
        // read or a LEN below 0x2B leaves complete false and every parsed field at its default.
        if (dataLength >= 0 && reply.raw.size() == static_cast<std::size_t>(dataLength + 17)) {
            const auto n = static_cast<std::size_t>(dataLength);
            const std::string& f = reply.raw;
            reply.complete = true;
            reply.sequence = static_cast<std::uint8_t>(f[2]);
            reply.command = static_cast<std::uint8_t>(f[3]);
            reply.data = f.substr(4, n);
            for (std::size_t i = 0; i < 6; ++i)
                reply.status[i] = static_cast<std::uint8_t>(f[5 + n + i]);
            // Fields are taken out before the markers are checked, so a complete but malformed
            // answer still carries its data and status.
            reply.wellFormed =
                f[0] == '\x01' && f[4 + n] == '\x04' && f[11 + n] == '\x05' && f[16 + n] == '\x03';
            // Matches the check characters against the sum of f[1] through f[11 + n], that is, LEN
            // through the postamble.
            reply.checksumOk = f.substr(12 + n, 4) == CheckText(f.substr(1, 11 + n));
        }
    }
    ::close(fd);
    return reply;
}

// Counts fields from 1, so with "a,,c" k = 2 gives "", k = 3 gives "c", and k = 4 gives "". A k of
// zero or below never matches and yields "".
std::string Field(std::string_view data, int k) {
    int index = 1;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = data.find(',', start);
        if (index == k)
            return std::string(
                data.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return {};
        start = end + 1;
        ++index;
    }
}

// Pads to at least three digits and puts a point before the last two, so "5" becomes "0.05" and
// "12345" becomes "123.45". Any character strtod does not consume gives -1.
double AmountField(std::string_view data, int k) {
    std::string text = Field(data, k);
    if (text.empty()) return -1.0;
    if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
    text.insert(text.size() - 2, ".");
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' ? value : -1.0;
}

std::string Win1251(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            continue;
        }
        // Only the two-byte Cyrillic letters А..я are used in the tests.
        const unsigned codePoint = ((lead & 0x1F) << 6) | (utf8[++i] & 0x3F);
        out += static_cast<char>(0xC0 + (codePoint - 0x410));
    }
    return out;
}

std::string PrinterCodePage(std::string_view utf8) {
    std::string out = Win1251(utf8);
    // Only the letter bytes move, so 0xC0 becomes 0x80 and 0xFF becomes 0xBF, while ASCII passes
    // unchanged.
    for (char& c : out)
        if (static_cast<unsigned char>(c) >= 0xC0)
            c = static_cast<char>(static_cast<unsigned char>(c) - 0x40);
    return out;
}

int DigitsAt(std::string_view data, std::size_t position, std::size_t count) {
    int value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value * 10 + (position + i < data.size() ? data[position + i] - '0' : -'0');
    return value;
}

} // namespace fpemu_test
