// The frame layer: one request frame out, one answer frame in, four attempts.

#include "FrameLayer.h"

#include "PrinterText.h"
#include "ServerLog.h"

#include <chrono>
#include <thread>

namespace fp {

std::string ErrorText(int number) {
    switch (number) {
    case 0:
        return "Syntax error in data";
    case 1:
        return "Invalid command!";
    case 4:
        return "Physical error in the printing device!";
    case 11:
        return "Command not allowed in this context!";
    case 12:
        return "Emergency RAM clearance!";
    case 13:
        return "Printing operation stopped and restarted!";
    case 14:
        return "RAM is corrupted!";
    case 20:
        return "The printer is out of paper!";
    case 40:
        return "Could not write to fiscal memory";
    case 44:
        return "Fiscal memory is full!";
    case 50:
        return "Fiscal memory is set in read-only mode!";
    case 52:
        return "Daily report not completed sucessfully!";
    case ErrorDataTooLong:
        return "Data too long for one printer command!";
    case ErrorInvalidArgument:
        return "Invalid data for the printer!";
    case ErrorNotThisFirmware:
        return "Not supported by this firmware!";
    case ErrorFrameRefused:
        return "The printer refused the command (NAK)!";
    case ErrorWrongAnswer:
        return "Wrong answer from the printer!";
    case ErrorAnswerBrokenOff:
        return "The printer's answer broke off!";
    default:
        return "Unknown error!";
    }
}

TFrameLayer::TFrameLayer(int portNumber, std::uint32_t baudRate, std::uint8_t stopBits,
                         std::uint8_t parity, std::uint8_t byteSize)
    : TBaseCommPort(portNumber, byteSize, parity, stopBits, baudRate) {
    // The printer speaks 8N1 only; whatever the caller asked for, the line is set that way.
    parity_ = 0;
    byteSize_ = 8;
    stopBits_ = 0;
}

std::uint8_t TFrameLayer::NextSequence() {
    std::uint8_t current = sequence_;
    sequence_ =
        sequence_ == LastSequence ? FirstSequence : static_cast<std::uint8_t>(sequence_ + 1);
    return current;
}

void TFrameLayer::BuildFrame(std::uint8_t command, const std::uint8_t* data, std::size_t count) {
    request_.fill(0);
    std::size_t i = 0;
    request_[i++] = FramePreamble;
    request_[i++] = static_cast<std::uint8_t>(0x24 + count);
    request_[i++] = NextSequence();
    request_[i++] = command;
    for (std::size_t k = 0; k < count; ++k)
        request_[i++] = data[k];
    request_[i++] = FramePostamble;
    unsigned sum = 0;
    for (std::size_t k = 1; k < i; ++k)
        sum += request_[k];
    sum &= 0xFFFF;
    for (int shift = 12; shift >= 0; shift -= 4)
        request_[i++] = static_cast<std::uint8_t>(((sum >> shift) & 0x0F) + 0x30);
    request_[i++] = FrameTerminator;
    requestLength_ = i;
}

bool TFrameLayer::ReadAnswer(std::uint8_t expectedCommand) {
    LastErrorMessage.clear();
    LastErrorCode = -1;
    answer_.fill(0);
    answerLength_ = 0;
    const std::uint8_t expectedSequence =
        sequence_ == FirstSequence ? LastSequence : static_cast<std::uint8_t>(sequence_ - 1);
    // Every way an answer can go wrong leaves its own reason: after the last attempt it is what
    // the client shows, and an empty text there would read as no error at all.
    bool started = false;
    try {
        std::uint8_t b = ReadByte();
        // The printer sends SYN while it works; each one restarts the wait. A NAK may come
        // after them as well as at once.
        while (b == FrameSyn)
            b = ReadByte();
        if (b == FrameNak) return Refuse(ErrorFrameRefused);
        // The first other byte stands for the preamble.
        started = true;
        const std::uint8_t length = static_cast<std::uint8_t>(ReadByte() - 0x20);
        if (ReadByte() != expectedSequence) return Refuse(ErrorWrongAnswer);
        if (ReadByte() != expectedCommand) return Refuse(ErrorWrongAnswer);
        if (length >= 12) {
            const std::size_t count = length - 11u;
            for (std::size_t k = 0; k < count; ++k)
                answer_[k] = ReadByte();
            answerLength_ = count;
        }
        if (ReadByte() != FrameSeparator) return Refuse(ErrorWrongAnswer);
        for (int k = 0; k < StatusBytes; ++k) {
            const std::uint8_t s = ReadByte();
            status_ = (status_ << 8) | s;
            StatusByteRead(k, s);
        }
        if (ReadByte() != FramePostamble) return Refuse(ErrorWrongAnswer);
        for (int k = 0; k < 4; ++k)
            ReadByte(); // checksum: not verified
        return ReadByte() == FrameTerminator || Refuse(ErrorWrongAnswer);
    } catch (const std::exception& e) {
        if (started) return Refuse(ErrorAnswerBrokenOff);
        LastErrorMessage = e.what();
        return false;
    }
}

bool TFrameLayer::CheckStatus() {
    auto bit = [this](int byte, int number) { return (StatusByte(byte) >> number) & 1; };
    if (bit(0, 5)) {
        static const int generalErrors[][2] = {{0, 4}, {0, 1}, {0, 0}, {1, 4},
                                               {1, 3}, {1, 2}, {1, 1}, {2, 0}};
        for (const auto& e : generalErrors)
            if (bit(e[0], e[1])) SetError(e[0] * 10 + e[1]);
    }
    if (bit(4, 5)) {
        static const int memoryErrors[][2] = {{4, 4}, {4, 0}, {5, 2}, {5, 0}};
        for (const auto& e : memoryErrors)
            if (bit(e[0], e[1])) SetError(e[0] * 10 + e[1]);
    }
    return LastErrorMessage.empty();
}

bool TFrameLayer::ExecuteCommand(std::uint8_t command, const std::uint8_t* data,
                                 std::size_t count) {
    // LEN is a single byte: longer data would go out with a wrapped length that the printer
    // reads as a different frame, so it never leaves here.
    if (count > MaxRequestData) return Refuse(ErrorDataTooLong);

    for (int attempt = 1; attempt <= CommandAttempts; ++attempt) {
        BuildFrame(command, data, count);
        std::this_thread::sleep_for(std::chrono::milliseconds(CommandDelayMs));
        Close();
        Open(); // a port that cannot be opened is not retried: the exception leaves here
        bool answered = false;
        try {
            Purge();
            WriteBuffer(request_.data(), requestLength_);
            answered = ReadAnswer(command);
        } catch (const std::exception& e) {
            // The reason of this failure, not the one the previous command left behind.
            LastErrorCode = -1;
            LastErrorMessage = e.what();
            Close();
            continue;
        }
        if (answered) {
            bool ok = CheckStatus();
            Close();
            return ok;
        }
        // Repeat the same sequence number, so the printer can tell a repeated request from
        // a new one and does not do the command twice.
        sequence_ =
            sequence_ == FirstSequence ? LastSequence : static_cast<std::uint8_t>(sequence_ - 1);
    }
    // The line goes back to the other clients and programs; the next command opens it again.
    Close();
    return false;
}

bool TFrameLayer::ExecuteCommand(std::uint8_t command, std::string_view data) {
    return ExecuteCommand(command, reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
}

void TFrameLayer::SetError(int number) {
    LastErrorCode = number;
    LastErrorMessage = ErrorText(number);
}

void TFrameLayer::LogDiagnosticFailure(const std::exception& failure, bool exchanged) {
    WriteLog(std::string("Exception in \"GetDiagnosticInfo\" metod :") + failure.what());
    if (exchanged) return; // an answer that could not be read keeps the printer's own success
    LastErrorCode = -1;
    LastErrorMessage = failure.what();
}

bool TFrameLayer::Refuse(int errorNumber) {
    SetError(errorNumber);
    return false;
}

int TFrameLayer::DigitsAt(std::size_t position, std::size_t count) const {
    int value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t at = position + k;
        const int byte = at < answer_.size() ? answer_[at] : 0;
        value = value * 10 + (byte - 0x30);
    }
    return value;
}

std::string TFrameLayer::GetFAnswer2String() const {
    std::string text;
    try {
        for (std::size_t k = 0; k < answer_.size() && answer_[k] != 0 && text.size() < 1001; ++k)
            text.push_back(static_cast<char>(answer_[k]));
        if (text.size() > 1000) WriteLog("Answer in \"GetFAnswer2String\" metod :" + text);
    } catch (const std::exception& e) {
        WriteLog(std::string("Exception in \"GetFAnswer2String\" metod :") + e.what());
    }
    return text;
}

void TFrameLayer::SplitToni(std::string_view text, std::string_view separator,
                            std::vector<std::string>* list) {
    if (!list) return;
    try {
        list->clear();
        if (separator.empty()) {
            if (!text.empty()) list->emplace_back(text);
            return;
        }
        std::size_t start = 0;
        for (;;) {
            std::size_t at = text.find(separator, start);
            std::string_view piece =
                text.substr(start, at == std::string_view::npos ? text.npos : at - start);
            if (!piece.empty()) list->emplace_back(piece);
            if (at == std::string_view::npos) break;
            start = at + separator.size();
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Exception in \"SplitToni\" metod : ") + e.what());
    }
}

std::string TFrameLayer::Field(int k) const {
    // Fields count from 1; empty fields count too. A missing field reads as empty.
    const std::string text = GetFAnswer2String();
    std::size_t start = 0;
    for (int index = 1;; ++index) {
        std::size_t at = text.find(',', start);
        if (index == k)
            return text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (at == std::string::npos) return {};
        start = at + 1;
    }
}

double TFrameLayer::AmountField(int k) const {
    // Amounts travel as whole hundredths: "12345" is 123.45, "5" is 0.05.
    if (auto hundredths = ParseInteger(Field(k))) return static_cast<double>(*hundredths) / 100.0;
    return -1.0;
}

long long TFrameLayer::IntegerField(int k) const {
    if (auto value = ParseInteger(Field(k))) return *value;
    return -1;
}

} // namespace fp
