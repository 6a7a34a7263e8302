#pragma once
// TFrameLayer: the printer's frame protocol over one serial port. One request frame out, one
// answer frame in, four attempts; the six status bytes of the answer decide success and the
// last error. Every printer family of the server (TFP7140, TFP_KENYA) speaks through it and
// only adds its own command set on top.

#include "BaseCommPort.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

constexpr std::size_t FrameBufferSize = 32768;
// LEN is one byte holding 0x24 + n, so a request carries at most this much data.
constexpr std::size_t MaxRequestData = 0xFF - 0x24;

constexpr std::uint8_t FramePreamble = 0x01;
constexpr std::uint8_t FramePostamble = 0x05;
constexpr std::uint8_t FrameSeparator = 0x04;
constexpr std::uint8_t FrameTerminator = 0x03;
constexpr std::uint8_t FrameNak = 0x15;
constexpr std::uint8_t FrameSyn = 0x16;
constexpr std::uint8_t FirstSequence = 0x20;
constexpr std::uint8_t LastSequence = 0x7F;
constexpr int CommandAttempts = 4;
constexpr int CommandDelayMs = 50;
constexpr int StatusBytes = 6;

// Error numbers of our own, for data the printer must never see. They lie outside the
// numbers the status bytes can produce (status byte index × 10 + bit).
constexpr int ErrorDataTooLong = 90;
constexpr int ErrorInvalidArgument = 91;
constexpr int ErrorNotThisFirmware = 92;
// An answer that is not the answer to our frame: a NAK, another sequence number or command, a
// broken layout, or one that stops in the middle.
constexpr int ErrorFrameRefused = 93;
constexpr int ErrorWrongAnswer = 94;
constexpr int ErrorAnswerBrokenOff = 95;

// Text of an error number as the clients show it.
std::string ErrorText(int number);

class TFrameLayer : public TBaseCommPort {
  public:
    // Only the port number and the speed are the caller's: the printer speaks 8N1 whatever
    // was asked for.
    TFrameLayer(int portNumber, std::uint32_t baudRate, std::uint8_t stopBits = 0,
                std::uint8_t parity = 0, std::uint8_t byteSize = 8);

    std::uint8_t NextSequence();
    std::uint8_t CurrentSequence() const { return sequence_; }
    void BuildFrame(std::uint8_t command, const std::uint8_t* data, std::size_t count);
    bool ReadAnswer(std::uint8_t expectedCommand);
    bool CheckStatus();
    bool ExecuteCommand(std::uint8_t command, const std::uint8_t* data, std::size_t count);
    bool ExecuteCommand(std::uint8_t command, std::string_view data = {});
    void SetError(int number);

    // Answer readers (positions are 0-based into the answer data).
    int DigitsAt(std::size_t position, std::size_t count) const;
    double AmountField(int k) const;
    long long IntegerField(int k) const;
    std::string GetFAnswer2String() const;
    static void SplitToni(std::string_view text, std::string_view separator,
                          std::vector<std::string>* list);

    const std::uint8_t* RequestFrame() const { return request_.data(); }
    std::size_t RequestLength() const { return requestLength_; }
    const std::uint8_t* AnswerData() const { return answer_.data(); }
    std::size_t AnswerLength() const { return answerLength_; }
    std::uint64_t Status() const { return status_; }
    std::uint8_t StatusByte(int index) const {
        return static_cast<std::uint8_t>(status_ >> (8 * (5 - index)));
    }

    std::string LastErrorMessage;
    std::int32_t LastErrorCode = -1;

  protected:
    // Called with each status byte of an answer frame as it is read (index 0 is S0).
    virtual void StatusByteRead(int index, std::uint8_t value) {}
    // The k-th comma-separated field of the answer (from 1, empty fields counted).
    std::string Field(int k) const;
    // Fails without sending, keeping a local reason.
    bool Refuse(int errorNumber);
    // The diagnostic read of either command set logs what went wrong instead of throwing; when
    // the exchange itself failed (the port would not open) its text becomes the reason.
    void LogDiagnosticFailure(const std::exception& failure, bool exchanged);

    std::array<std::uint8_t, FrameBufferSize> answer_{};
    std::size_t answerLength_ = 0;

  private:
    std::uint8_t sequence_ = FirstSequence;
    std::array<std::uint8_t, FrameBufferSize> request_{};
    std::size_t requestLength_ = 0;
    std::uint64_t status_ = 0;
};

} // namespace fp
