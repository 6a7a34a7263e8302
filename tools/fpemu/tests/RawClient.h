#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// A client of the tests' own: opens the COM link for every exchange as the real client does
// (raw 8N1, purge, one frame out, the answer read byte by byte), builds its request frames
// itself and takes the answer apart field by field, so nothing of the emulator's own frame
// code is trusted here.
namespace fpemu_test {

struct TReply {
    bool nak = false;
    bool silent = false; // no byte within the first-byte timeout
    int syns = 0;
    bool complete = false;   // as many bytes as the length promised
    bool wellFormed = false; // preamble, separator, postamble and terminator in place
    bool checksumOk = false;
    std::uint8_t sequence = 0;
    std::uint8_t command = 0;
    std::string data;
    std::array<std::uint8_t, 6> status{};
    std::string raw; // the whole answer after the SYN bytes

    // Status bit by error number (byte index * 10 + bit).
    bool Has(int errorNumber) const {
        return (status[static_cast<std::size_t>(errorNumber / 10)] >> (errorNumber % 10)) & 1;
    }
    bool Ok() const { return wellFormed && checksumOk && !Has(5) && !Has(45); }
};

// 0x01, LEN, SEQ, CMD, data, 0x05, four check characters, 0x03.
std::string RequestFrame(std::uint8_t sequence, std::uint8_t command, std::string_view data);

class TRawClient {
  public:
    explicit TRawClient(std::filesystem::path link, int baud = 115200);

    // Sends the bytes as they are and reads one answer.
    TReply Send(std::string_view bytes);
    // One command with the next sequence number (0x20..0x7F, then round again).
    TReply Exchange(std::uint8_t command, std::string_view data = {});
    // One command with the given sequence number; the counter is not moved.
    TReply ExchangeWith(std::uint8_t sequence, std::uint8_t command, std::string_view data = {});

    std::uint8_t NextSequence();

  private:
    std::filesystem::path link_;
    int baud_;
    std::uint8_t sequence_ = 0x20;
};

// The readers the client applies to answer data.
// Field k (from 1) of the comma-separated answer; empty when missing.
std::string Field(std::string_view data, int k);
// Amount field k: an integer in hundredths; -1 when missing or not a number.
double AmountField(std::string_view data, int k);
// Decimal value of count ASCII digits from position.
int DigitsAt(std::string_view data, std::size_t position, std::size_t count);

// Cyrillic test texts the way clients send them: Windows-1251, or the printer code page
// (Windows-1251 minus 0x40 for the letters).
std::string Win1251(std::string_view utf8);
std::string PrinterCodePage(std::string_view utf8);

} // namespace fpemu_test
