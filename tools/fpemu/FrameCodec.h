#pragma once

#include "StatusBytes.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The printer's side of the frame protocol: cutting request frames out of the byte stream and
// building answer frames. Kept apart from the client's frame code on purpose, so that a mistake
// made on one side shows up against the other instead of cancelling out.
namespace fpemu {

namespace FrameByte {
constexpr std::uint8_t Preamble = 0x01;
constexpr std::uint8_t Terminator = 0x03;
constexpr std::uint8_t Separator = 0x04;
constexpr std::uint8_t Postamble = 0x05;
constexpr std::uint8_t Nak = 0x15;
constexpr std::uint8_t Syn = 0x16;
} // namespace FrameByte

struct TRequestFrame {
    std::uint8_t sequence = 0;
    std::uint8_t command = 0;
    std::string data;
};

// The four check characters: the 16-bit sum of the bytes, most significant nibble first, each
// nibble + 0x30.
std::string CheckCharacters(std::string_view bytes);

// 0x01, LEN, SEQ, CMD, data, 0x04, S0..S5, 0x05, check characters, 0x03.
std::string BuildAnswerFrame(std::uint8_t sequence, std::uint8_t command, std::string_view data,
                             const TStatusBytes& status);

class TFrameReader {
  public:
    using TClock = std::chrono::steady_clock;

    enum class TKind {
        Frame,    // a well-formed request
        BadFrame, // wrong layout or check characters: answered with NAK
        Garbage,  // bytes before a preamble, skipped
    };

    struct TEvent {
        TKind kind = TKind::Garbage;
        std::string bytes; // exactly what arrived
        TRequestFrame frame;
    };

    // A frame whose bytes stop arriving for this long is given up as bad.
    static constexpr std::chrono::milliseconds kIncompleteFrameGap{500};

    void Feed(std::string_view bytes, TClock::time_point now, std::vector<TEvent>& events);

    // Gives up a frame that stalled and reports garbage that is waiting to be logged.
    void Expire(TClock::time_point now, std::vector<TEvent>& events);

    // True while part of a frame is waiting for its remaining bytes.
    bool InsideFrame() const { return !pending_.empty(); }

    void Clear();

  private:
    void FlushGarbage(std::vector<TEvent>& events);
    void FinishFrame(std::vector<TEvent>& events);

    std::string pending_;
    std::string garbage_;
    std::size_t expected_ = 0;
    TClock::time_point lastByte_{};
};

} // namespace fpemu
