#pragma once

#include <array>
#include <cstdint>

// The six status bytes S0..S5 that close every answer. A condition is named by its error number,
// status byte index times ten plus the bit number, the same number the client reports.
namespace fpemu {

namespace StatusBit {
constexpr int SyntaxError = 0;
constexpr int InvalidCommand = 1;
constexpr int PrintingDeviceError = 4;
constexpr int GeneralError = 5;
constexpr int NotAllowed = 11;
constexpr int RamCleared = 12;
constexpr int PrintingRestarted = 13;
constexpr int RamCorrupted = 14;
constexpr int OutOfPaper = 20;
constexpr int FiscalReceiptOpen = 23;
constexpr int NonFiscalReceiptOpen = 25;
constexpr int FiscalMemoryWriteError = 40;
constexpr int FiscalMemoryFull = 44;
constexpr int FiscalMemoryError = 45;
constexpr int FiscalMemoryReadOnly = 50;
constexpr int DailyReportIncomplete = 52;
} // namespace StatusBit

class TStatusBytes {
  public:
    // Sets the bit and the summary bit that goes with it: S0 bit 5 for the errors of S0, S1 and
    // the paper, S4 bit 5 for the fiscal memory errors.
    void Raise(int errorNumber) {
        SetBit(errorNumber);
        switch (errorNumber) {
        case StatusBit::SyntaxError:
        case StatusBit::InvalidCommand:
        case StatusBit::PrintingDeviceError:
        case StatusBit::NotAllowed:
        case StatusBit::RamCleared:
        case StatusBit::PrintingRestarted:
        case StatusBit::RamCorrupted:
        case StatusBit::OutOfPaper:
            SetBit(StatusBit::GeneralError);
            break;
        case StatusBit::FiscalMemoryWriteError:
        case StatusBit::FiscalMemoryFull:
        case StatusBit::FiscalMemoryReadOnly:
        case StatusBit::DailyReportIncomplete:
            SetBit(StatusBit::FiscalMemoryError);
            break;
        default:
            break;
        }
    }

    bool Has(int errorNumber) const {
        return (bytes_[static_cast<std::size_t>(errorNumber / 10)] >> (errorNumber % 10)) & 1;
    }

    // True when the command was refused (the client would report an error).
    bool Refused() const {
        return Has(StatusBit::GeneralError) || Has(StatusBit::FiscalMemoryError);
    }

    const std::array<std::uint8_t, 6>& Bytes() const { return bytes_; }

  private:
    void SetBit(int errorNumber) {
        bytes_[static_cast<std::size_t>(errorNumber / 10)] |=
            static_cast<std::uint8_t>(1u << (errorNumber % 10));
    }

    std::array<std::uint8_t, 6> bytes_{};
};

} // namespace fpemu
