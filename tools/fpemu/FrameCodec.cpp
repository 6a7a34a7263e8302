/*
 * Cuts request frames out of a byte stream and builds answer frames with the same check-character
 * sum. TFrameReader::Feed starts collecting into pending_ at a preamble and reads the second byte
 * as the length, which fixes how many bytes the frame spans. It then hands the complete frame to
 * FinishFrame, which checks the sequence range, postamble, terminator and check characters and
 * emits a Frame or BadFrame event. Bytes outside a frame gather in garbage_ and are reported as
 * one Garbage event when the next preamble arrives or Expire runs. Expire must be called
 * periodically to give up a frame whose bytes stopped arriving.
 */
#include "FrameCodec.h"

namespace fpemu {

namespace {

// LEN of a request counts 0x24 plus the data bytes; of an answer 0x20 plus the 11 bytes around
// the data plus the data bytes.
constexpr std::uint8_t kRequestLengthBase = 0x24;
// For an answer with 3 data bytes, LEN is 0x2B + 3 = 0x2E.
constexpr std::uint8_t kAnswerLengthBase = 0x20 + 11;
// A request frame is 10 bytes around its data.
constexpr std::size_t kRequestFrameOverhead = 10;
constexpr std::uint8_t kFirstSequence = 0x20;
constexpr std::uint8_t kLastSequence = 0x7F;

} // namespace

// The sum wraps at 16 bits. A sum of 0x01A3 gives the nibbles 0, 1, 0xA and 3, and so the text
// '01:3'.
std::string CheckCharacters(std::string_view bytes) {
    std::uint16_t sum = 0;
    for (char c : bytes)
        sum = static_cast<std::uint16_t>(sum + static_cast<unsigned char>(c));
    std::string text(4, '0');
    for (int i = 0; i < 4; ++i)
        text[static_cast<std::size_t>(i)] = static_cast<char>(0x30 + ((sum >> (12 - 4 * i)) & 0xF));
    return text;
}

std::string BuildAnswerFrame(std::uint8_t sequence, std::uint8_t command, std::string_view data,
                             const TStatusBytes& status) {
    std::string frame;
    frame += static_cast<char>(FrameByte::Preamble);
    frame += static_cast<char>(static_cast<std::uint8_t>(kAnswerLengthBase + data.size()));
    frame += static_cast<char>(sequence);
    frame += static_cast<char>(command);
    frame += data;
    frame += static_cast<char>(FrameByte::Separator);
    for (std::uint8_t byte : status.Bytes())
        frame += static_cast<char>(byte);
    frame += static_cast<char>(FrameByte::Postamble);
    // Check characters cover every byte after the preamble, up to and including the postamble.
    frame += CheckCharacters(std::string_view(frame).substr(1));
    frame += static_cast<char>(FrameByte::Terminator);
    return frame;
}

void TFrameReader::Feed(std::string_view bytes, TClock::time_point now,
                        std::vector<TEvent>& events) {
    for (char c : bytes) {
        lastByte_ = now;
        const auto byte = static_cast<std::uint8_t>(c);
        if (pending_.empty()) {
            if (byte != FrameByte::Preamble) {
                garbage_ += c;
                continue;
            }
            FlushGarbage(events);
            pending_ += c;
            continue;
        }
        pending_ += c;
        if (pending_.size() == 2) {
            if (byte < kRequestLengthBase) {
                // No length can be read out of it, so the rest of the frame is skipped as garbage.
                events.push_back({TKind::BadFrame, pending_, {}});
                pending_.clear();
                continue;
            }
            // expected_ counts every byte including the preamble, so LEN 0x27 means 3 data bytes
            // and a 13-byte frame.
            expected_ = kRequestFrameOverhead + (byte - kRequestLengthBase);
            continue;
        }
        // A preamble byte inside a frame is taken as data; only the byte count ends a frame.
        if (pending_.size() == expected_) FinishFrame(events);
    }
}

void TFrameReader::Expire(TClock::time_point now, std::vector<TEvent>& events) {
    // The gap runs from the last byte of any kind, since Feed stamps lastByte_ for garbage too.
    if (!pending_.empty() && now - lastByte_ >= kIncompleteFrameGap) {
        events.push_back({TKind::BadFrame, pending_, {}});
        pending_.clear();
    }
    FlushGarbage(events);
}

void TFrameReader::Clear() {
    pending_.clear();
    garbage_.clear();
    expected_ = 0;
}

void TFrameReader::FlushGarbage(std::vector<TEvent>& events) {
    if (garbage_.empty()) return;
    events.push_back({TKind::Garbage, garbage_, {}});
    garbage_.clear();
}

void TFrameReader::FinishFrame(std::vector<TEvent>& events) {
    const std::string_view frame = pending_;
    const std::size_t dataLength = frame.size() - kRequestFrameOverhead;
    const auto at = [&](std::size_t index) { return static_cast<std::uint8_t>(frame[index]); };

    // For n data bytes the layout is SEQ at 2, CMD at 3, data from 4, the postamble at 4+n, check
    // characters from 5+n to 8+n and the terminator at 9+n. The sequence must be 0x20 to 0x7F.
    const bool wellFormed =
        at(2) >= kFirstSequence && at(2) <= kLastSequence &&
        at(4 + dataLength) == FrameByte::Postamble && at(9 + dataLength) == FrameByte::Terminator &&
        frame.substr(5 + dataLength, 4) == CheckCharacters(frame.substr(1, 4 + dataLength));
    TEvent event;
    event.bytes = pending_;
    if (wellFormed) {
        event.kind = TKind::Frame;
        event.frame.sequence = at(2);
        event.frame.command = at(3);
        event.frame.data = std::string(frame.substr(4, dataLength));
    } else {
        event.kind = TKind::BadFrame;
    }
    events.push_back(std::move(event));
    pending_.clear();
}

} // namespace fpemu
