#pragma once

#include <chrono>

// Delays and sizes of the emulated printer, in one place.
namespace fpemu {

using namespace std::chrono_literals;

// How long the printer works before it answers; SYN bytes keep the client waiting meanwhile.
constexpr std::chrono::milliseconds kDailyReportTime = 1500ms;
constexpr std::chrono::milliseconds kDetailedMemoryReportTime = 1000ms;
constexpr std::chrono::milliseconds kShortMemoryReportTime = 700ms;
constexpr std::chrono::milliseconds kPaperCutTime = 400ms;
constexpr std::chrono::milliseconds kDiagnosticPrintTime = 800ms;
constexpr std::chrono::milliseconds kListReportTime = 600ms;

// Default spacing of SYN bytes while the printer works.
constexpr std::chrono::milliseconds kSynInterval = 60ms;

// The control file is looked for at least this often.
constexpr std::chrono::milliseconds kControlPollInterval = 25ms;

// Answers that the master side cannot take within this time are dropped.
constexpr std::chrono::milliseconds kWriteTimeout = 500ms;

// Line speed assumed until the client sets one.
constexpr int kDefaultBaud = 9600;

// Closure records the fiscal memory holds, and tax rate changes it allows.
constexpr int kFiscalMemoryRecords = 1825;
constexpr int kTaxRateRecords = 30;

// Operator places 1..16.
constexpr int kOperators = 16;

} // namespace fpemu
