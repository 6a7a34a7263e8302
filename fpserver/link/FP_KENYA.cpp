// The command set of the Kenyan firmware: the data layout of each command and the strict
// reading of its answer.

#include "FP_KENYA.h"

#include "CommandCodes.h"
#include "PrinterText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

namespace fp {

namespace {

// Cut length for both description lines of SellQ and for both text lines of Total.
constexpr std::size_t SaleLineLength = 25;
// SELL_EX sends a single line, cut shorter than a SellQ line.
constexpr std::size_t ShortSaleLineLength = 20;
// Cut length for the text lines of fiscal and non-fiscal receipts.
constexpr std::size_t TextLength = 30;
// Widths that CutNumber holds price, quantity and percent to in Sell and SubTotal.
constexpr std::size_t PriceWidth = 8;
constexpr std::size_t QuantityWidth = 8;
constexpr std::size_t PercentWidth = 5;
// ADVANCE_PAPER asks for at most this many lines, whatever the caller passes.
constexpr int MostFeedLines = 99;

// Flags are sent as single characters and are often joined: SubTotal with print on and display off
// sends "10".
std::string Flag(bool value) {
    return value ? "1" : "0";
}

// SplitToni drops empty pieces, so "5,,7" gives two fields, "5" and "7". Every later field then
// moves one place forward, and Piece numbers count only the fields that are not empty.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> fields;
    TFrameLayer::SplitToni(text, ",", &fields);
    return fields;
}

// Field k (from 1) of a split answer; a missing one leaves the operation.
const std::string& Piece(const std::vector<std::string>& fields, std::size_t k) {
    // A missing field throws instead of reading as empty. The exchange has then already succeeded,
    // so the calling method leaves by exception and none of its outputs are written.
    if (k < 1 || k > fields.size())
        throw std::out_of_range("List index out of bounds (" + std::to_string(k - 1) + ")");
    return fields[k - 1];
}

std::int32_t Integer(const std::string& text) {
    // A value that does not fit 32 bits throws rather than being truncated.
    const long long value = StrToInt(text);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        throw std::invalid_argument("'" + text + "' is not a valid integer value");
    return static_cast<std::int32_t>(value);
}

std::uint8_t Byte(const std::string& text) {
    // Accepts only 0..255, as required for an error code byte.
    const long long value = StrToInt(text);
    if (value < 0 || value > 255)
        throw std::invalid_argument("'" + text + "' is not a valid byte value");
    return static_cast<std::uint8_t>(value);
}

// An amount the printer writes as a number of hundredths, possibly with decimals of its own.
double Divided(const std::string& text) {
    // The printer's own decimals are kept and divided too: "12345" gives 123.45 and "1234.5" gives
    // 12.345.
    return StrToFloat(text) / 100.0;
}

// An amount in whole hundredths: "12345" is 123.45 and "5" is 0.05.
double Hundredths(const std::string& text) {
    // The integer parse drops any fraction, unlike Divided.
    return static_cast<double>(StrToInt(text)) / 100.0;
}

// Reads count fields in a row, starting at field first (counted from 1), into out[0..count-1].
// With first 2 and count 6, fields 2 to 7 land in out[0] to out[5]. out must hold count values.
void DividedFields(const std::vector<std::string>& fields, std::size_t first, double* out,
                   std::size_t count) {
    for (std::size_t k = 0; k < count; ++k)
        out[k] = Divided(Piece(fields, first + k));
}

// A number cut to the width of its field. Cutting may only drop trailing zeros (and the
// decimal point before them): anything else would send another number than the one meant.
std::optional<std::string> CutNumber(const std::string& text, std::size_t width) {
    // A text that already fits goes out unchanged.
    if (text.size() <= width) return text;
    // Everything from the width onward must be zeros or points: with width 8, "1234567.50" leaves
    // "50", which holds a 5, so it is refused.
    if (text.find_first_not_of("0.", width) != std::string::npos) return std::nullopt;
    // The dropped tail can be all zeros and still belong to the integer part, as with
    // "1000000000.0". A text with no point at all gives npos here and is refused the same way.
    if (text.find('.') > width) return std::nullopt; // the dropped part holds integer digits
    // For example, "123456.00" with width 8 drops one trailing zero and becomes "123456.0".
    return text.substr(0, width);
}

// "ddmmyy" as the printer writes a day; the year is 2000 + yy.
double ShortDate(const std::string& text) {
    // Exactly six digits are needed. Any other length or character skips straight to the throw.
    bool digits = text.size() == 6;
    for (char c : text)
        digits = digits && c >= '0' && c <= '9';
    if (digits) {
        const int day = (text[0] - '0') * 10 + (text[1] - '0');
        const int month = (text[2] - '0') * 10 + (text[3] - '0');
        // "310124" gives day 31, month 1, year 2024.
        const int year = 2000 + (text[4] - '0') * 10 + (text[5] - '0');
        // A day that IsValidDate rejects, such as "310224", falls through to the throw as well.
        if (IsValidDate(year, month, day)) return EncodeDateTime({year, month, day, 0, 0, 0});
    }
    throw std::invalid_argument("'" + text + "' is not a valid date");
}

// A rate as written, or "DT" for a group that is not programmed (rate 0).
double Rate(const std::string& text) {
    // Any text other than "DT" goes through StrToFloat unchanged. No division by 100 is applied.
    return text == "DT" ? 0.0 : StrToFloat(text);
}

std::uint8_t TwoDigits(const std::string& text, std::size_t position) {
    // A position at or past the end gives an empty piece. A piece cut short by the end of the text
    // has fewer than two characters. Both are refused below.
    const std::string piece = position < text.size() ? text.substr(position, 2) : std::string();
    if (piece.size() != 2 || piece[0] < '0' || piece[0] > '9' || piece[1] < '0' || piece[1] > '9')
        throw std::invalid_argument("'" + piece + "' is not a valid integer value");
    return static_cast<std::uint8_t>((piece[0] - '0') * 10 + (piece[1] - '0'));
}

} // namespace

// Whatever line settings are passed, TFrameLayer sets 8 data bits, no parity and one stop bit.
TFP_KENYA::TFP_KENYA(int portNumber, std::uint32_t baudRate, std::uint8_t stopBits,
                     std::uint8_t parity, std::uint8_t byteSize)
    : TFrameLayer(portNumber, baudRate, stopBits, parity, byteSize) {}

// ReadAnswer calls this for each status byte of the answer frame, in order from index 0. s_
// therefore always holds the bytes of the latest frame that got that far.
void TFP_KENYA::StatusByteRead(int index, std::uint8_t value) {
    s_[static_cast<std::size_t>(index)] = value;
}

// ---- receipts ----

bool TFP_KENYA::OPEN_FISCALCHECK(std::int32_t operatorCode, std::string_view password,
                                 std::int32_t till, std::int32_t& allReceipt,
                                 std::int32_t& fiscalReceipt) {
    // Only the low byte of the operator code is sent: 257 goes out as "1". The data reads
    // operator, password, till, separated by commas.
    const std::string data = std::to_string(operatorCode & 0xFF) + "," + std::string(password) +
                             "," + std::to_string(till);
    if (!ExecuteCommand(cmd::OpenFiscal, data)) return false;
    const auto fields = Split(GetFAnswer2String());
    // Both numbers are parsed before either output is written. If parsing throws, both outputs
    // keep their old values.
    const std::int32_t all = Integer(Piece(fields, 1));
    fiscalReceipt = Integer(Piece(fields, 2));
    allReceipt = all;
    return true;
}

bool TFP_KENYA::PRINT_FISCALTXT(std::string_view text) {
    // Cut to TextLength before sending.
    return ExecuteCommand(cmd::FiscalText, Cut(text, TextLength));
}

bool TFP_KENYA::Sell(std::uint8_t command, std::string_view line1, std::string_view line2,
                     std::uint8_t taxCode, double price, double quantity, double percent) {
    // The five tax groups; any other letter is not sent, and the last error stays as it was.
    if (taxCode < 'A' || taxCode > 'E') return false;
    // The magnitude is formatted here, and the sign is sent on its own in front of it.
    const auto priceText = CutNumber(FormatFixed(std::fabs(price), 15, 2), PriceWidth);
    const auto quantityText = CutNumber(FormatFixed(quantity, 15, 3), QuantityWidth);
    std::optional<std::string> percentText;
    // Only a percent strictly inside -99..99 is sent. 99, -99 or anything beyond sends no percent
    // field at all.
    const bool withPercent = percent > -99 && percent < 99;
    if (withPercent) percentText = CutNumber(FormatFixed(percent, 4, 2), PercentWidth);
    // A number that cannot be cut without changing it refuses the whole sale, and nothing is sent.
    if (!priceText || !quantityText || (withPercent && !percentText))
        return Refuse(ErrorInvalidArgument);

    // Layout: line1, then a newline and line2 if line2 is not empty, then a tab, the tax letter,
    // the sign, price*quantity, and optionally a comma and the percent.
    std::string data(line1);
    if (!line2.empty()) {
        data.push_back('\n');
        data += line2;
    }
    data.push_back('\t');
    data.push_back(static_cast<char>(taxCode));
    data.push_back(price >= 0 ? '+' : '-');
    data += *priceText + "*" + *quantityText;
    if (withPercent) data += "," + *percentText;
    return ExecuteCommand(command, data);
}

bool TFP_KENYA::SellQ(std::string_view line1, std::string_view line2, std::uint8_t taxCode,
                      double price, double quantity, double percent) {
    // Both lines are cut and sent with the Sale command.
    return Sell(cmd::Sale, Cut(line1, SaleLineLength), Cut(line2, SaleLineLength), taxCode, price,
                quantity, percent);
}

bool TFP_KENYA::SELL_EX(std::string_view line, std::uint8_t taxCode, double price, double quantity,
                        double percent) {
    // Only one line is sent, with the SaleDisplayed command.
    return Sell(cmd::SaleDisplayed, Cut(line, ShortSaleLineLength), {}, taxCode, price, quantity,
                percent);
}

bool TFP_KENYA::SubTotal(bool toPrint, bool toDisplay, double percent, double& subTotal,
                         FiveTaxes& taxes) {
    // The print flag comes first, then the display flag.
    std::string data = Flag(toPrint) + Flag(toDisplay);
    // Zero sends no percent. Unlike Sell, the bounds -99 and 99 are included here.
    if (percent != 0 && percent >= -99 && percent <= 99) {
        const auto text = CutNumber(FormatFixed(percent, 4, 2), PercentWidth);
        if (!text) return Refuse(ErrorInvalidArgument);
        data += "," + *text;
    }
    if (!ExecuteCommand(cmd::SubTotal, data)) return false;
    // The answer holds the subtotal followed by the five group sums, each read with Divided.
    double values[6];
    DividedFields(Split(GetFAnswer2String()), 1, values, 6);
    subTotal = values[0];
    for (std::size_t k = 0; k < taxes.size(); ++k)
        taxes[k] = values[k + 1];
    return true;
}

bool TFP_KENYA::Total(std::string_view line1, std::string_view line2, std::uint8_t paidMode,
                      double amount, std::uint8_t& paidCode, double& paid) {
    // The sign in front of the amount is always "+": a negative amount would go out as "+-5.00",
    // which no printer reads as a payment. Zero is a payment of nothing, whose answer tells
    // what is still due.
    if (!(amount >= 0)) return Refuse(ErrorInvalidArgument);
    std::string data = Cut(line1, SaleLineLength);
    const std::string second = Cut(line2, SaleLineLength);
    if (!second.empty()) data += "\n" + second;
    data.push_back('\t');
    data.push_back(static_cast<char>(paidMode));
    data.push_back('+');
    data += FormatFixed(amount, 9, 2);
    // The answer starts with one byte, the paid code, followed by an amount.
    if (!ExecuteCommand(cmd::Total, data)) return false;
    const std::string answer = GetFAnswer2String();
    // Everything after the code byte is read as hundredths. The code itself is taken from the raw
    // buffer, which ReadAnswer zero-fills, so an empty answer gives code 0.
    const double rest = Divided(answer.size() > 1 ? answer.substr(1) : std::string());
    paidCode = answer_[0];
    paid = rest;
    return true;
}

bool TFP_KENYA::CLOSE_FISCALCHECK(std::int32_t& allReceipt, std::int32_t& fiscalReceipt) {
    if (!ExecuteCommand(cmd::CloseFiscal)) return false;
    const auto fields = Split(GetFAnswer2String());
    // As when opening: no output is written unless both numbers parse.
    const std::int32_t all = Integer(Piece(fields, 1));
    fiscalReceipt = Integer(Piece(fields, 2));
    allReceipt = all;
    return true;
}

bool TFP_KENYA::OPEN_NONFISCALCHECK(std::int32_t& allReceipt, std::uint8_t& errorCode) {
    if (!ExecuteCommand(cmd::OpenNonFiscal)) return false;
    const auto fields = Split(GetFAnswer2String());
    const std::int32_t all = Integer(Piece(fields, 1));
    // The second field must be a value from 0 to 255.
    errorCode = Byte(Piece(fields, 2));
    allReceipt = all;
    return true;
}

bool TFP_KENYA::PRINT_NONFISCALTXT(std::string_view text) {
    return ExecuteCommand(cmd::NonFiscalText, Cut(text, TextLength));
}

bool TFP_KENYA::CLOSE_NONFISCALCHECK(std::int32_t& allReceipt) {
    if (!ExecuteCommand(cmd::CloseNonFiscal)) return false;
    // The whole answer is a single number, with no fields.
    allReceipt = Integer(GetFAnswer2String());
    return true;
}

bool TFP_KENYA::PRINT_DUPLICATE(std::int32_t count) {
    return ExecuteCommand(cmd::Duplicate, std::to_string(count));
}

// ---- reports ----

bool TFP_KENYA::DAILY_REPORT(std::int32_t kind, bool clearOperatorInfo, std::int32_t& closure,
                             double& fmTotal, FiveTaxes& taxes) {
    // Nothing is sent and no error is set. The last error text stays as it was.
    if (kind < 0 || kind > 3) return false;
    // "N" keeps the operators' counters.
    if (!ExecuteCommand(cmd::DailyReport, std::to_string(kind) + (clearOperatorInfo ? "" : "N")))
        return false;
    // Field 1 is the closure number. Fields 2 to 7 are the fiscal memory total and the five group
    // sums.
    const auto fields = Split(GetFAnswer2String());
    const std::int32_t number = Integer(Piece(fields, 1));
    double values[6];
    DividedFields(fields, 2, values, 6);
    closure = number;
    fmTotal = values[0];
    for (std::size_t k = 0; k < taxes.size(); ++k)
        taxes[k] = values[k + 1];
    return true;
}

bool TFP_KENYA::PRINT_MEMREC(std::int32_t startRecord, std::int32_t endRecord, bool detailed) {
    // The record numbers go through ZeroPadded with four places, joined by a comma.
    return ExecuteCommand(detailed ? cmd::MemoryRecords : cmd::MemoryShortByRecords,
                          ZeroPadded(startRecord, 4) + "," + ZeroPadded(endRecord, 4));
}

bool TFP_KENYA::PRINT_FMBYDATES(double startDate, double endDate, bool detailed) {
    return ExecuteCommand(detailed ? cmd::MemoryByDates : cmd::MemoryShortByDates,
                          FormatDdMmYy(startDate) + "," + FormatDdMmYy(endDate));
}

bool TFP_KENYA::PRINT_MREPORT(bool monthly, bool detailed, double startDate) {
    const DateParts date = DecodeDateTime(startDate);
    // Only the last two digits of the year are used: 2024 gives 24.
    const std::string year = ZeroPadded(date.year % 100, 2);
    // This sends the same commands as PRINT_FMBYDATES. The data is month then year for a monthly
    // report, or the year alone otherwise.
    return ExecuteCommand(detailed ? cmd::MemoryByDates : cmd::MemoryShortByDates,
                          monthly ? ZeroPadded(date.month, 2) + year : year);
}

bool TFP_KENYA::OPERATORS_REPORT() {
    return ExecuteCommand(cmd::OperatorsReport);
}

bool TFP_KENYA::ITEMS_REPORT(bool all) {
    return ExecuteCommand(cmd::ItemsReport, Flag(all));
}

// ---- paper ----

bool TFP_KENYA::ADVANCE_PAPER(std::uint8_t lines, std::uint8_t option) {
    // Zero lines becomes one line. Counts above MostFeedLines are capped.
    const int count = lines == 0 ? 1 : std::min<int>(lines, MostFeedLines);
    std::string data = std::to_string(count);
    // Options outside 1..3 are simply not sent.
    if (option >= 1 && option <= 3) data += "," + std::to_string(option);
    return ExecuteCommand(cmd::PaperFeed, data);
}

bool TFP_KENYA::TRUNCATE_PAPER() {
    return ExecuteCommand(cmd::CutPaper);
}

// ---- information ----

bool TFP_KENYA::GET_DIAGNOSTICINFO(bool calculateChecksum, KenyaDiagnosticInfo& info) {
    bool ok = false;
    try {
        // ok reflects only the exchange. Parsing errors below are caught and logged, and ok is
        // returned as it stands.
        ok = ExecuteCommand(cmd::DiagnosticInfo, Flag(calculateChecksum));
        if (ok) {
            const auto fields = Split(GetFAnswer2String());
            // "revision date time" in the first field.
            std::string first = Piece(fields, 1);
            // Turning the spaces into commas lets Split separate revision, date and time. Repeated
            // spaces leave empty pieces, which Split drops. A lone " " is kept as is, so parts has
            // one entry, and the lookup of the date throws and is logged.
            if (first != " ")
                for (char& c : first)
                    if (c == ' ') c = ',';
            const auto parts = Split(first);
            KenyaDiagnosticInfo read;
            read.firmwareRevision = Piece(parts, 1);
            read.firmwareDate = Piece(parts, 2);
            read.firmwareTime = Piece(parts, 3);
            read.checksum = Piece(fields, 2);
            read.switches = Piece(fields, 3);
            read.serialNumber = Piece(fields, 4);
            read.fiscalMemory = Piece(fields, 5);
            // info is written only after every field has been read. A parsing failure leaves it
            // untouched.
            info = read;
        }
    } catch (const std::exception& e) {
        LogDiagnosticFailure(e, ok);
    }
    return ok;
}

bool TFP_KENYA::ReadRates(FourTaxes& rates, double& lastDate) {
    // "F": the printer has no rates for the period; no error text.
    if (answer_[0] == 'F') return false;
    const auto fields = Split(GetFAnswer2String());
    FourTaxes read{};
    // Split never keeps empty fields, so field 1 has at least one character to drop.
    read[0] = Rate(Piece(fields, 1).substr(1)); // behind the answer's leading letter
    for (std::size_t k = 1; k < read.size(); ++k)
        read[k] = Rate(Piece(fields, k + 1));
    // The fifth field is a ddmmyy date. An invalid one throws before either output is written.
    const double date = ShortDate(Piece(fields, 5));
    rates = read;
    lastDate = date;
    return true;
}

bool TFP_KENYA::GET_TAXRATES(FourTaxes& rates, double& lastDate) {
    // The answer is read only if the exchange succeeded.
    return ExecuteCommand(cmd::TaxRates) && ReadRates(rates, lastDate);
}

bool TFP_KENYA::GET_TAXRATES_EX(double fromDate, double toDate, FourTaxes& rates,
                                double& lastDate) {
    // Both bounds are formatted with FormatDdMmYy and joined by a comma.
    return ExecuteCommand(cmd::TaxRates, FormatDdMmYy(fromDate) + "," + FormatDdMmYy(toDate)) &&
           ReadRates(rates, lastDate);
}

bool TFP_KENYA::READ_DATETIME(KenyaClock& clock) {
    if (!ExecuteCommand(cmd::GetDateTime)) return false;
    // "dd-mm-yy hh:nn:ss"
    const std::string answer = GetFAnswer2String();
    KenyaClock read;
    // The fields are read at fixed offsets of three, which skips the separators without checking
    // them. A short answer throws from TwoDigits.
    read.day = TwoDigits(answer, 0);
    read.month = TwoDigits(answer, 3);
    read.year = TwoDigits(answer, 6);
    read.hour = TwoDigits(answer, 9);
    read.minute = TwoDigits(answer, 12);
    read.second = TwoDigits(answer, 15);
    clock = read;
    return true;
}

bool TFP_KENYA::LAST_FCLOSURE(std::int32_t& record, FiveTaxes& totals, std::string& date) {
    if (!ExecuteCommand(cmd::LastFiscalRecord)) return false;
    const auto fields = Split(GetFAnswer2String());
    const std::int32_t number = Integer(Piece(fields, 1));
    FiveTaxes read{};
    // Fields 2 to 6 are five sums. Field 7, the date, is kept as text.
    DividedFields(fields, 2, read.data(), read.size());
    date = Piece(fields, 7);
    record = number;
    totals = read;
    return true;
}

bool TFP_KENYA::DAILY_TOTALS(FiveTaxes& totals) {
    if (!ExecuteCommand(cmd::DailyTaxes)) return false;
    const auto fields = Split(GetFAnswer2String());
    FiveTaxes read{};
    for (std::size_t k = 0; k < read.size(); ++k)
        read[k] = Hundredths(Piece(fields, k + 1));
    totals = read;
    return true;
}

bool TFP_KENYA::GET_FREE_FREC(std::int32_t& logical) {
    if (!ExecuteCommand(cmd::FreeRecords)) return false;
    logical = Integer(Piece(Split(GetFAnswer2String()), 1));
    return true;
}

bool TFP_KENYA::GET_STATUS(bool waitForPrint, StatusBytesArray& status) {
    // "W" asks the printer to wait for printing; "X" does not.
    if (!ExecuteCommand(cmd::Status, waitForPrint ? "W" : "X")) return false;
    if (!waitForPrint) {
        // s_ was filled from the status bytes of this exchange's answer frame.
        status = s_;
        return true;
    }
    // Six bytes of answer data; a shorter answer leaves the rest 0 rather than reading on.
    StatusBytesArray read{};
    // At most answerLength_ bytes are copied, so a short answer cannot read stale bytes from the
    // buffer.
    for (std::size_t k = 0; k < read.size() && k < answerLength_; ++k)
        read[k] = answer_[k];
    status = read;
    return true;
}

bool TFP_KENYA::GET_TRANSACTIONSTATUS(bool currentState, KenyaTransactionStatus& status) {
    StatusBytesArray bytes{};
    // This is a first, separate exchange, used only for status byte 2 and its receipt flags. A
    // failure here stops before the transaction query is sent.
    if (!GET_STATUS(true, bytes)) return false;
    const std::uint8_t flags = bytes[2];
    if (!ExecuteCommand(cmd::TransactionStatus, currentState ? "T" : "")) return false;
    const auto fields = Split(GetFAnswer2String());
    KenyaTransactionStatus read;
    // Only the low byte of the first field decides whether a receipt is open.
    read.openReceipt = (StrToInt(Piece(fields, 1)) & 0xFF) != 0;
    if (read.openReceipt) {
        // If both flags are set, the non-fiscal type wins because it is assigned last. An open
        // receipt with neither flag keeps type 0.
        if (flags & ReceiptFiscalOpen) read.receiptType = 1;
        if (flags & ReceiptNonFiscalOpen) read.receiptType = 2;
    }
    read.sellCount = Integer(Piece(fields, 2));
    read.amount = Divided(Piece(fields, 3));
    read.tender = Divided(Piece(fields, 4));
    status = read;
    return true;
}

bool TFP_KENYA::GET_TAXES(FourTaxes& rates) {
    if (!ExecuteCommand(cmd::GetTaxes)) return false;
    const auto fields = Split(GetFAnswer2String());
    FourTaxes read{};
    for (std::size_t k = 0; k < read.size(); ++k)
        read[k] = StrToFloat(Piece(fields, k + 1));
    rates = read;
    return true;
}

bool TFP_KENYA::GET_TAXNUMBER(std::string& vatNumber, std::string& pin) {
    if (!ExecuteCommand(cmd::GetTaxNumber)) return false;
    const std::string answer = GetFAnswer2String();
    // The answer splits at its first comma only. Any further commas stay in pin.
    const std::size_t comma = answer.find(',');
    // With no comma, both outputs are cleared and false is returned, although the exchange
    // succeeded and no error is set.
    if (comma == std::string::npos) {
        vatNumber.clear();
        pin.clear();
        return false;
    }
    vatNumber = answer.substr(0, comma);
    pin = answer.substr(comma + 1);
    return true;
}

bool TFP_KENYA::GET_CRINFO(bool& canVoid, FiveTaxes& taxes) {
    // The sums are cleared before the exchange.
    taxes.fill(0);
    if (!ExecuteCommand(cmd::CurrentReceiptInfo)) return false;
    const auto fields = Split(GetFAnswer2String());
    // Only the exact text "1" counts as voidable.
    const bool voidable = Piece(fields, 1) == "1";
    FiveTaxes read{};
    DividedFields(fields, 2, read.data(), read.size());
    taxes = read;
    // Nothing to void in a receipt that holds no sums.
    canVoid =
        voidable && (read[0] != 0 || read[1] != 0 || read[2] != 0 || read[3] != 0 || read[4] != 0);
    return true;
}

bool TFP_KENYA::GET_DAILYINFOEx(double& cash, double& credit, double& debit, double& cheque,
                                std::int32_t& closure, std::int32_t& receipt) {
    if (!ExecuteCommand(cmd::DailyInfo)) return false;
    const auto fields = Split(GetFAnswer2String());
    // The four payment sums are whole hundredths. Fields 5 and 6 are the closure and receipt
    // numbers.
    double sums[4];
    for (std::size_t k = 0; k < 4; ++k)
        sums[k] = Hundredths(Piece(fields, k + 1));
    const std::int32_t number = Integer(Piece(fields, 5));
    const std::int32_t last = Integer(Piece(fields, 6));
    cash = sums[0];
    credit = sums[1];
    debit = sums[2];
    cheque = sums[3];
    closure = number;
    receipt = last;
    return true;
}

bool TFP_KENYA::GET_OPERATORINFO(std::uint8_t operatorNumber, KenyaOperatorInfo& info) {
    // The operator number is sent in decimal.
    if (!ExecuteCommand(cmd::OperatorInfo, std::to_string(operatorNumber))) return false;
    const auto fields = Split(GetFAnswer2String());
    KenyaOperatorInfo read;
    read.receipts = Integer(Piece(fields, 1));
    // Each field holds "count;sum". The count must fit 32 bits, and the sum is taken as written,
    // without division by 100.
    auto countAndSum = [&fields](std::size_t k, std::int32_t& count, double& sum) {
        const std::string& field = Piece(fields, k);
        const std::size_t semicolon = field.find(';');
        if (semicolon == std::string::npos)
            throw std::invalid_argument("'" + field + "' is not a count and a sum");
        count = Integer(field.substr(0, semicolon));
        sum = StrToFloat(field.substr(semicolon + 1));
    };
    countAndSum(2, read.salesNumber, read.salesSum);
    countAndSum(3, read.discountNumber, read.discountSum);
    countAndSum(4, read.surchargeNumber, read.surchargeSum);
    countAndSum(5, read.voidNumber, read.voidSum);
    // An operator without a name ends the answer with an empty field, which the split drops.
    read.name = fields.size() >= 6 ? fields[5] : std::string();
    info = read;
    return true;
}

} // namespace fp
