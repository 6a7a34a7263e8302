#pragma once
// The fiscal printer settings the back office makes on the printer of this computer: its tax
// rates (together with RATES), the header and footer (together with "HEAD_FOOT.fp"), the tax
// number and the date and time. Each task first checks the printer on the port and speed of
// "tuning.ini"; a port that cannot be opened or a printer that does not answer is told apart
// from a printer that refused the command, and every task clears the printer's error text when
// it is done. The windows show what these return; nothing here shows anything.

#include "HeaderFooterFile.h"
#include "TaxRates.h"

#include <QDateTime>
#include <array>
#include <optional>
#include <string>

namespace shopdata {
class Database;
}

namespace backoffice {

class FiscalPrinter;

// A message of the information window.
struct InfoMessage {
    std::string heading;
    std::string text;
    bool operator==(const InfoMessage&) const = default;
};

// Reading the rates before the tax-rates window opens.
struct PrinterRatesRead {
    enum class Outcome {
        Read,      // the printer's four rates are in `rates`
        Refused,   // the printer did not give them: the window does not open
        PortFailed // the port could not be opened: the window opens with empty fields
    };
    Outcome outcome = Outcome::Read;
    std::array<int, 4> rates{};
    std::optional<InfoMessage> message; // 014 unless read
    bool OpensWindow() const { return outcome != Outcome::Refused; }
};
PrinterRatesRead ReadPrinterRates(FiscalPrinter& printer);

// Sends the rates of `entry` to the printer and keeps them in RATES only when it took them (see
// shoplogic::SaveTaxRates): 025 when saved, 015 when the printer refused them or could not be
// reached, the group named when a rate is no whole number from 0 to 99 (nothing sent). Database
// failures leave as shopdata::DatabaseError with RATES unchanged.
struct RatesSaveResult {
    shoplogic::TaxRatesSave save;
    InfoMessage message;
};
RatesSaveResult SaveRates(FiscalPrinter& printer, shopdata::Database& db,
                          const shoplogic::TaxRatesEntry& entry);

// Sends the eight lines (header 0-5, footer 6-7) in one talk to the printer and writes the file:
// a line the printer took gets its new text, every other line keeps the text it had, so the file
// always holds eight lines in their places. Without a printer nothing is sent and the file keeps
// every line. Throws shopdata::FileError when the file cannot be read or written.
struct HeaderFooterResult {
    bool reached = false; // the printer answered the check
    std::array<bool, shoplogic::HeaderFooterFile::LineCount> accepted{};
    shoplogic::HeaderFooterFile::Lines saved; // what the file holds now
    std::optional<InfoMessage> message;       // 009, or the refused lines named
};
HeaderFooterResult
SaveHeaderFooter(FiscalPrinter& printer, const shoplogic::HeaderFooterFile::Lines& lines,
                 const shoplogic::HeaderFooterFile& file = shoplogic::HeaderFooterFile());
// "HEADER Ред 3", "FOOTER Ред 1": a line's name in messages.
std::string HeaderFooterLineName(std::size_t line);

// The tax number the printer keeps; 008 (reading) and an empty number when it cannot be read.
struct TaxNumberRead {
    std::string number;
    std::optional<InfoMessage> message;
};
TaxNumberRead ReadTaxNumber(FiscalPrinter& printer);
// Writes the tax number; 008 (writing) when the printer did not take it or cannot be reached.
std::optional<InfoMessage> WriteTaxNumber(FiscalPrinter& printer, const std::string& number);

// The printer's date and time; nothing when it cannot be read.
std::optional<QDateTime> ReadPrinterClock(FiscalPrinter& printer);
// Sets the printer's date and time: 009 without a printer, a refusal message when it did not
// take them; nothing when it did.
std::optional<InfoMessage> WritePrinterClock(FiscalPrinter& printer, const QDateTime& when);

} // namespace backoffice
