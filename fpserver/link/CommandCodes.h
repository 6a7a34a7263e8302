#pragma once
// The printer's command codes, once for both command sets (TFP7140 and TFP_KENYA). Both
// firmwares give every command they share the same code; the Kenyan firmware knows fewer of
// them. The code is the CMD byte of the request frame, decimal here, hexadecimal beside it.

#include <cstdint>

namespace fp {

namespace cmd {

// ---- customer display ----
inline constexpr std::uint8_t ClearDisplay = 33;    // 0x21
inline constexpr std::uint8_t DisplayLower = 35;    // 0x23
inline constexpr std::uint8_t DisplayUpper = 47;    // 0x2F
inline constexpr std::uint8_t DisplayDateTime = 63; // 0x3F
inline constexpr std::uint8_t DisplayTextEx = 100;  // 0x64, both lines at once

// ---- receipts ----
inline constexpr std::uint8_t OpenNonFiscal = 38;  // 0x26
inline constexpr std::uint8_t CloseNonFiscal = 39; // 0x27
inline constexpr std::uint8_t NonFiscalText = 42;  // 0x2A
inline constexpr std::uint8_t OpenFiscal = 48;     // 0x30
inline constexpr std::uint8_t Sale = 49;           // 0x31
inline constexpr std::uint8_t SubTotal = 51;       // 0x33
// A sale shown on the customer display as well (a short line on the Kenyan firmware); the
// Serbian firmware sells a stored item with it.
inline constexpr std::uint8_t SaleDisplayed = 52; // 0x34
inline constexpr std::uint8_t Total = 53;         // 0x35
inline constexpr std::uint8_t FiscalText = 54;    // 0x36
inline constexpr std::uint8_t CloseFiscal = 56;   // 0x38
inline constexpr std::uint8_t ClientInfo = 57;    // 0x39
inline constexpr std::uint8_t Duplicate = 109;    // 0x6D

// ---- paper and drawer ----
inline constexpr std::uint8_t PaperFeed = 44; // 0x2C
inline constexpr std::uint8_t CutPaper = 45;  // 0x2D
inline constexpr std::uint8_t OpenTill = 106; // 0x6A

// ---- reports ----
inline constexpr std::uint8_t DailyReport = 69;          // 0x45
inline constexpr std::uint8_t PrintDiagnostic = 71;      // 0x47
inline constexpr std::uint8_t MemoryRecords = 73;        // 0x49
inline constexpr std::uint8_t MemoryShortByDates = 79;   // 0x4F
inline constexpr std::uint8_t MemoryByDates = 94;        // 0x5E
inline constexpr std::uint8_t MemoryShortByRecords = 95; // 0x5F
inline constexpr std::uint8_t ClearOperatorInfo = 104;   // 0x68
inline constexpr std::uint8_t OperatorsReport = 105;     // 0x69
inline constexpr std::uint8_t DailyReportExp = 108;      // 0x6C
inline constexpr std::uint8_t ItemsReport = 111;         // 0x6F

// ---- printer settings ----
inline constexpr std::uint8_t HeaderFooter = 43;         // 0x2B, also the print options
inline constexpr std::uint8_t SetDateTime = 61;          // 0x3D
inline constexpr std::uint8_t ServiceMoney = 70;         // 0x46
inline constexpr std::uint8_t Fiscalize = 72;            // 0x48
inline constexpr std::uint8_t SetTaxes = 96;             // 0x60
inline constexpr std::uint8_t SetTaxNumber = 98;         // 0x62
inline constexpr std::uint8_t SetOperatorPassword = 101; // 0x65
inline constexpr std::uint8_t SetOperatorName = 102;     // 0x66
inline constexpr std::uint8_t ItemDatabase = 107;        // 0x6B, the Serbian firmware's items
inline constexpr std::uint8_t LogoRow = 115;             // 0x73

// ---- information ----
// The rates in force, or those of a period given by two dates.
inline constexpr std::uint8_t TaxRates = 50;            // 0x32
inline constexpr std::uint8_t GetDateTime = 62;         // 0x3E
inline constexpr std::uint8_t LastFiscalRecord = 64;    // 0x40, the last daily closure
inline constexpr std::uint8_t DailyTaxes = 65;          // 0x41, the day's sums by tax group
inline constexpr std::uint8_t FiscalMemoryReview = 66;  // 0x42
inline constexpr std::uint8_t DailySums = 67;           // 0x43
inline constexpr std::uint8_t FreeRecords = 68;         // 0x44
inline constexpr std::uint8_t Status = 74;              // 0x4A
inline constexpr std::uint8_t TransactionStatus = 76;   // 0x4C, the open receipt's state
inline constexpr std::uint8_t DiagnosticInfo = 90;      // 0x5A
inline constexpr std::uint8_t GetTaxes = 97;            // 0x61
inline constexpr std::uint8_t GetTaxNumber = 99;        // 0x63
inline constexpr std::uint8_t CurrentReceiptInfo = 103; // 0x67
inline constexpr std::uint8_t DailyInfo = 110;          // 0x6E, the day's payments
inline constexpr std::uint8_t OperatorInfo = 112;       // 0x70
inline constexpr std::uint8_t LastPrintDoc = 113;       // 0x71

} // namespace cmd

// Receipt flags in status byte S2, as the status command reads them.
inline constexpr std::uint8_t ReceiptFiscalOpen = 0x08;
inline constexpr std::uint8_t ReceiptNonFiscalOpen = 0x20;

} // namespace fp
