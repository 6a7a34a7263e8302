// The printer's command set: the data layout of each command and the reading of its answer.

#include "FP7140.h"

#include "CommandCodes.h"
#include "PrinterText.h"
#include "ServerLog.h"
#include "ServerSettings.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace fp {

namespace {

// Boolean options go down the line as the digits "1" and "0".
std::string Flag(bool value) { return value ? "1" : "0"; }

// Password fields are cut to six bytes on the Desk model and to eight on any other.
std::size_t PasswordLength() { return PrinterModel() == PrinterDesk ? 6 : 8; }

// A percent goes down the line only when it changes something and fits the printer's field.
bool PercentSent(double percent) { return percent > -99.99 && percent < 99.99 && percent != 0; }

// Two decimals always. Rounding a percent to two significant digits would turn a 12.5 %
// discount into 13 %.
std::string PercentText(double percent) { return FormatFixed(percent, 4, 2); }

// Bounds-checked field access: a short answer throws std::out_of_range naming the index instead of
// reading past the list.
const std::string& Piece(const std::vector<std::string>& list, std::size_t index) {
    if (index >= list.size())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return list[index];
}

// Strict amount in hundredths: a field that is not a whole number leaves the operation.
double StrictAmount(const std::string& text) {
    // Fields count hundredths, so "12345" gives 123.45.
    return static_cast<double>(StrToInt(text)) / 100.0;
}

// Throws std::invalid_argument for an impossible date, such as day 31 of month 2, so a corrupt
// answer never becomes a date value; the time of day is zero.
double StrictDate(int day, int month, int year) {
    if (!IsValidDate(year, month, day)) throw std::invalid_argument("Invalid argument to date encode");
    return EncodeDateTime({year, month, day, 0, 0, 0});
}

} // namespace

TFP7140::TFP7140(int portNumber, std::uint32_t baudRate, std::uint8_t stopBits,
                 std::uint8_t parity, std::uint8_t byteSize)
    : TFrameLayer(portNumber, baudRate, stopBits, parity, byteSize) {}

std::string TFP7140::Converted(std::string_view text) const {
    return PrinterModel() == PrinterDesk ? ToPrinterCodePage(text) : std::string(text);
}

// ---- receipts ----

bool TFP7140::OpenFiscalCheck(std::int32_t operatorCode, std::string_view password, int till) {
    // Only the low byte of the operator code is sent, so operator 257 goes as "1".
    std::string data = std::to_string(operatorCode & 0xFF);
    // The Serbian firmware expects a semicolon after the operator code and commas after that;
    // operator 1 at till 2 gives "1;<password>,2".
    data += FirmwareType() == FirmwareSerbian ? ";" : ",";
    data += std::string(password) + "," + std::to_string(till);
    return ExecuteCommand(cmd::OpenFiscal, data);
}

bool TFP7140::OpenFiscalCheckEx(std::int32_t operatorCode, std::string_view password, int till,
                                std::int32_t& allReceipt, std::int32_t& fiscalReceipt) {
    // The counters are read only after the open has succeeded.
    return OpenFiscalCheck(operatorCode, password, till) &&
           ReadReceiptCounters(allReceipt, fiscalReceipt);
}

// Both counters are parsed before either output is written, so a short or bad answer leaves the
// caller's values untouched.
bool TFP7140::ReadReceiptCounters(std::int32_t& allReceipt, std::int32_t& fiscalReceipt) {
    std::vector<std::string> fields;
    SplitToni(GetFAnswer2String(), ",", &fields);
    const auto all = static_cast<std::int32_t>(StrToInt(Piece(fields, 0)));
    fiscalReceipt = static_cast<std::int32_t>(StrToInt(Piece(fields, 1)));
    allReceipt = all;
    return true;
}

bool TFP7140::OpenInvoiceCheck(std::int32_t operatorCode, std::string_view password, int till,
                               bool invoice, std::int32_t& allReceipt,
                               std::int32_t& fiscalReceipt) {
    // Operator 3 at till 1, as an invoice, gives "3,<password>,1,I".
    std::string data = std::to_string(operatorCode) + "," + std::string(password) + "," +
                       std::to_string(till) + (invoice ? ",I" : "");
    return ExecuteCommand(cmd::OpenFiscal, data) && ReadReceiptCounters(allReceipt, fiscalReceipt);
}

namespace {

// The number fields of a sale line have nine places. A number that does not fit is refused:
// cutting it would print another price than the one rung up.
bool FitsNine(const std::string& text) { return text.size() <= 9; }

} // namespace

// Lays out a sale: line1, then a newline and line2 if given, a tab, the tax letter byte, the sign
// byte, the price, then optional "*quantity" and ",percent". False means a number would exceed
// nine places, and data is then left half built.
static bool BuildSaleData(std::string& data, std::string_view line1, std::string_view line2,
                          bool cutLine1, std::uint8_t taxLetter, std::uint8_t sign, double price,
                          const double* quantity, double percent) {
    // Only SellEx passes cutLine1 as false, to send its line whole; a second line is always cut to
    // 24.
    data = cutLine1 ? Cut(line1, 24) : std::string(line1);
    if (!line2.empty()) {
        data.push_back('\n');
        data += Cut(line2, 24);
    }
    data.push_back('\t');
    data.push_back(static_cast<char>(taxLetter));
    data.push_back(static_cast<char>(sign));
    // The sign byte carries the direction, so the price goes out unsigned: -3.5 and 3.5 with a '-'
    // sign give the same text.
    const std::string priceText = FormatFixed(std::fabs(price), 15, 2);
    if (!FitsNine(priceText)) return false;
    data += priceText;
    // Only SellQ passes a quantity, written with three decimals after '*'.
    if (quantity) {
        const std::string quantityText = FormatFixed(*quantity, 15, 3);
        if (!FitsNine(quantityText)) return false;
        data += "*" + quantityText;
    }
    // A zero percent, or one outside the printer's two-digit field, is left out rather than
    // refused.
    if (PercentSent(percent)) data += "," + PercentText(percent);
    return true;
}

bool TFP7140::Sell(std::string_view line1, std::string_view line2, std::uint8_t taxLetter,
                   std::uint8_t sign, double price, double percent) {
    std::string data;
    // A false build means the price or quantity did not fit nine places; nothing is sent, and the
    // failure is reported as an invalid argument.
    if (!BuildSaleData(data, line1, line2, true, taxLetter, sign, price, nullptr, percent))
        return Refuse(ErrorInvalidArgument);
    return ExecuteCommand(cmd::Sale, data);
}

bool TFP7140::SellEx(std::string_view line, std::uint8_t taxLetter, std::uint8_t sign,
                     double price, double percent) {
    std::string data;
    if (!BuildSaleData(data, line, {}, false, taxLetter, sign, price, nullptr, percent))
        return Refuse(ErrorInvalidArgument);
    return ExecuteCommand(PrinterModel() == PrinterDesk ? cmd::SaleDisplayed : cmd::Sale, data);
}

bool TFP7140::SellQ(std::string_view line1, std::string_view line2, std::uint8_t taxLetter,
                    std::uint8_t sign, double price, double quantity, double percent) {
    std::string data;
    if (!BuildSaleData(data, line1, line2, true, taxLetter, sign, price, &quantity, percent))
        return Refuse(ErrorInvalidArgument);
    return ExecuteCommand(cmd::Sale, data);
}

bool TFP7140::SellSr(bool voidSale, std::int32_t item, double quantity) {
    // Voiding item 12 with quantity 2 gives "S-12*" followed by the quantity with three decimals.
    std::string data = "S";
    if (voidSale) data += "-";
    data += std::to_string(item);
    if (quantity > 0) data += "*" + FormatFixed(quantity, 15, 3);
    return ExecuteCommand(cmd::SaleDisplayed, data);
}

// Sends a fixed sale whose fields need no check: a price of 2 always fits nine places, so the
// build result is ignored.
bool TFP7140::ProbeSell() {
    std::string data;
    BuildSaleData(data, "\x1C", {}, true, 0x08, '+', 2, nullptr, 0);
    return ExecuteCommand(cmd::Sale, data);
}

bool TFP7140::SubTotal(bool toPrint, bool toDisplay, double percent, double& subTotal,
                       double& taxA, double& taxB, double& taxC, double& taxD) {
    // The data is the print flag and, on the Desk model, the display flag after it; printing
    // without display gives "10".
    std::string data = Flag(toPrint);
    if (PrinterModel() == PrinterDesk) data += Flag(toDisplay);
    // Unlike a sale line, any nonzero percent is sent here, with two decimals after a comma.
    if (percent != 0) data += "," + PercentText(percent);
    if (!ExecuteCommand(cmd::SubTotal, data)) return false;
    // Answer fields 1 to 5 are the subtotal and the sums of tax groups A to D.
    subTotal = AmountField(1);
    taxA = AmountField(2);
    taxB = AmountField(3);
    taxC = AmountField(4);
    taxD = AmountField(5);
    return true;
}

bool TFP7140::Total(std::string_view line1, std::string_view line2, std::uint8_t payMode,
                    std::uint8_t sign, double amount) {
    // A negative payment would go out with two minus signs ("--5.00"), a number no printer
    // reads; what a client means by it cannot be guessed, so it is refused.
    if (!(amount >= 0)) return Refuse(ErrorInvalidArgument);
    std::string data;
    // The Serbian firmware takes neither text lines nor a sign byte, only the pay mode byte before
    // the amount.
    if (FirmwareType() == FirmwareSerbian) {
        data.push_back(static_cast<char>(payMode));
    } else {
        data = std::string(line1);
        if (!line2.empty()) {
            data.push_back('\n');
            data += line2;
        }
        data.push_back('\t');
        data.push_back(static_cast<char>(payMode));
        data.push_back(static_cast<char>(sign));
    }
    data += FormatFixed(amount, 9, 2);
    return ExecuteCommand(cmd::Total, data);
}

bool TFP7140::PrintFiscalText(std::string_view text) {
    // The text is cut to 30 bytes first; it is converted on every firmware except the Serbian one.
    std::string data = Cut(text, 30);
    if (FirmwareType() != FirmwareSerbian) data = Converted(data);
    return ExecuteCommand(cmd::FiscalText, data);
}

bool TFP7140::CloseFiscalCheck() {
    return ExecuteCommand(cmd::CloseFiscal);
}

bool TFP7140::PrintClientInfo(std::string_view taxNumber, std::string_view seller,
                              std::string_view receiver, std::string_view client,
                              std::string_view bulstat, std::string_view address1,
                              std::string_view address2) {
    auto address = [this](std::string_view text) {
        // An address under 30 bytes goes whole; one of 30 bytes or more is cut to its first 20, so
        // 35 bytes become 20.
        return Converted(text.size() < 30 ? text : text.substr(0, 20));
    };
    // Five tab-separated fields, each cut to its own width before conversion, followed by the two
    // address lines joined by a newline.
    std::string data = Converted(Cut(taxNumber, 14)) + "\t" + Converted(Cut(seller, 30)) + "\t" +
                       Converted(Cut(receiver, 25)) + "\t" + Converted(Cut(client, 27)) + "\t" +
                       Converted(Cut(bulstat, 13)) + "\t" + address(address1) + "\n" +
                       address(address2);
    return ExecuteCommand(cmd::ClientInfo, data);
}

bool TFP7140::OpenNonFiscalCheck(std::int32_t& allReceipt, std::uint8_t& errorCode) {
    const bool ok = ExecuteCommand(cmd::OpenNonFiscal);
    // Written whatever the outcome, from the answer as it stands.
    allReceipt = DigitsAt(0, 4);
    // Byte 5 of the answer is handed back as the error code, whatever the outcome of the exchange.
    errorCode = answer_[5];
    return ok;
}

bool TFP7140::PrintNonFiscalText(std::string_view text) {
    // The Serbian firmware gets the text uncut and unconverted.
    if (FirmwareType() == FirmwareSerbian) return ExecuteCommand(cmd::NonFiscalText, text);
    return ExecuteCommand(cmd::NonFiscalText, Converted(Cut(text, 30)));
}

bool TFP7140::CloseNonFiscalCheck(std::int32_t& allReceipt) {
    const bool ok = ExecuteCommand(cmd::CloseNonFiscal);
    // As in OpenNonFiscalCheck, the count is taken from the answer even when the command failed.
    allReceipt = DigitsAt(0, 4);
    return ok;
}

bool TFP7140::PrintDoubleCheck(std::int32_t count) {
    return ExecuteCommand(cmd::Duplicate, std::to_string(count));
}

bool TFP7140::OpenTill(std::int32_t milliseconds) {
    return ExecuteCommand(cmd::OpenTill, std::to_string(milliseconds));
}

bool TFP7140::PaperFeed(std::int32_t lines) {
    // One byte, 0x30 plus the count: 3 lines send '3', and counts above 9 give bytes that are not
    // digits.
    const char data = static_cast<char>(0x30 + lines);
    return ExecuteCommand(cmd::PaperFeed, std::string_view(&data, 1));
}

bool TFP7140::TruncatePaper() {
    return ExecuteCommand(cmd::CutPaper);
}

// ---- header, footer, print options ----

bool TFP7140::SetHeaderAndFooter(std::int32_t line, std::string_view text) {
    // Lines 0-5 are the header, 6-7 the footer; there is no line 8.
    if (line < 0 || line > 7) return Refuse(ErrorInvalidArgument);
    // The line number becomes one digit byte, '0' to '7', placed ahead of the text cut to 40
    // bytes.
    std::string data(1, static_cast<char>(0x30 + line));
    data += Converted(Cut(text, 40));
    return ExecuteCommand(cmd::HeaderFooter, data);
}

bool TFP7140::SetHeaderAndFooterOptions(bool emptyLineAfterHeader, bool emptyLineAfterTaxNumber,
                                        bool emptyLineAfterFooter, bool lineBeforeTotalSum) {
    // An empty line after the header and after the footer, and nothing else, gives "P1010".
    return ExecuteCommand(cmd::HeaderFooter,
                          "P" + Flag(emptyLineAfterHeader) + Flag(emptyLineAfterTaxNumber) +
                              Flag(emptyLineAfterFooter) + Flag(lineBeforeTotalSum));
}

bool TFP7140::AllowHeader(bool allow) {
    // HeaderFooter sub-commands are chosen by their first letter: "H" here, "L" with two flags for
    // the logos, "A" for invoices.
    return ExecuteCommand(cmd::HeaderFooter, "H" + Flag(allow));
}

bool TFP7140::AllowLogo(bool allow1, bool allow2) {
    return ExecuteCommand(cmd::HeaderFooter, "L" + Flag(allow1) + Flag(allow2));
}

bool TFP7140::AllowInvoice_7140(bool allow) {
    return ExecuteCommand(cmd::HeaderFooter, "A" + Flag(allow));
}

bool TFP7140::SetLogoRow_7140(std::uint8_t command, std::uint8_t row, std::string_view text) {
    // A logo row is 30 bytes of dots, two hexadecimal digits each; a shorter text is a row
    // that ends blank. The printer takes exactly 63 bytes, which a two-digit row number
    // would overrun.
    constexpr std::size_t LogoRowData = 63;
    // Each byte becomes two hex digits, high nibble first.
    static const char hex[] = "0123456789ABCDEF";
    // The data is the command byte, the row in decimal, a comma and 60 hex digits, so 1 + 1 + 1 +
    // 60 = 63 for rows 0 to 9.
    std::string data(1, static_cast<char>(command));
    data += std::to_string(row) + ",";
    for (std::size_t k = 0; k < 30; ++k) {
        // Positions past the end of the text are zero and go as "00"; anything beyond 30 bytes of
        // text is ignored.
        const auto b = k < text.size() ? static_cast<unsigned char>(text[k]) : 0u;
        data.push_back(hex[b >> 4]);
        data.push_back(hex[b & 0x0F]);
    }
    // Only a row number of two or more digits makes the data longer than 63 bytes, so rows from 10
    // up are refused here.
    if (data.size() != LogoRowData) return Refuse(ErrorInvalidArgument);
    return ExecuteCommand(cmd::LogoRow, data);
}

// ---- customer display ----

bool TFP7140::ClearDisplay() {
    return ExecuteCommand(cmd::ClearDisplay);
}

bool TFP7140::DisplayText(bool upperLine, std::string_view text) {
    return ExecuteCommand(upperLine ? cmd::DisplayUpper : cmd::DisplayLower,
                          Converted(Cut(text, 20)));
}

bool TFP7140::DisplayTextEx(std::string_view text) {
    return ExecuteCommand(cmd::DisplayTextEx, Converted(Cut(text, 40)));
}

bool TFP7140::DisplayDateTime() {
    return ExecuteCommand(cmd::DisplayDateTime);
}

// ---- reports ----

bool TFP7140::DailyReportWith(std::uint8_t command, std::int32_t kind, std::int32_t& closure,
                              double& fmTotal, double& taxA, double& taxB, double& taxC,
                              double& taxD) {
    // kind is sent as a decimal number; the closure number is the first four answer digits, and
    // the sums are fields 2 to 6.
    if (!ExecuteCommand(command, std::to_string(kind))) return false;
    closure = DigitsAt(0, 4);
    fmTotal = AmountField(2);
    taxA = AmountField(3);
    taxB = AmountField(4);
    taxC = AmountField(5);
    taxD = AmountField(6);
    return true;
}

bool TFP7140::DailyReport(std::int32_t kind, std::int32_t& closure, double& fmTotal,
                          double& taxA, double& taxB, double& taxC, double& taxD) {
    return DailyReportWith(cmd::DailyReport, kind, closure, fmTotal, taxA, taxB, taxC, taxD);
}

bool TFP7140::DayliReportExp(std::int32_t kind, std::int32_t& closure, double& fmTotal,
                             double& taxA, double& taxB, double& taxC, double& taxD) {
    return DailyReportWith(cmd::DailyReportExp, kind, closure, fmTotal, taxA, taxB, taxC, taxD);
}

namespace {

// Fields first..first+count-1 (0-based) of a split answer, as written.
void WrittenFields(const std::vector<std::string>& fields, std::size_t first, double* out,
                   std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) out[k] = StrToFloat(Piece(fields, first + k));
}

void AmountFields(const std::vector<std::string>& fields, std::size_t first, double* out,
                  std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) out[k] = StrictAmount(Piece(fields, first + k));
}

} // namespace

bool TFP7140::DailyReportSr(std::int32_t kind, bool clearOperators, bool clearQuantities,
                            std::int32_t& closure, double& fmTotal, NineTaxes& taxes) {
    // kind 0 with both clears gives "0NA".
    std::string data = std::to_string(kind);
    if (clearOperators) data += "N";
    if (clearQuantities) data += "A";
    if (!ExecuteCommand(cmd::DailyReport, data)) return false;
    std::vector<std::string> fields;
    SplitToni(GetFAnswer2String(), ",", &fields);
    // Ten values: the fiscal memory total and the nine groups A to I.
    double values[10];
    // The closure number and all ten values are parsed before any output is written, so a short
    // answer leaves the outputs unchanged.
    const auto number = static_cast<std::int32_t>(StrToInt(Piece(fields, 0)));
    // These fields are read as written with StrToFloat, not as hundredths.
    WrittenFields(fields, 1, values, 10);
    closure = number;
    fmTotal = values[0];
    for (int k = 0; k < 9; ++k) taxes[k] = values[k + 1];
    return true;
}

bool TFP7140::PrintFiscalMemoryByDates(std::string_view fromDate, std::string_view toDate) {
    // Both dates are parsed from the caller's text and sent in the printer's own form, separated
    // by a comma.
    const std::string data =
        FormatDdMmYy(ParseDayDate(fromDate)) + "," + FormatDdMmYy(ParseDayDate(toDate));
    return ExecuteCommand(cmd::MemoryByDates, data);
}

bool TFP7140::PrintFiscMemByDatesShort(std::string_view fromDate, std::string_view toDate) {
    const std::string data =
        FormatDdMmYy(ParseDayDate(fromDate)) + "," + FormatDdMmYy(ParseDayDate(toDate));
    return ExecuteCommand(cmd::MemoryShortByDates, data);
}

bool TFP7140::PrintMemoryRecords(std::int32_t startRecord, std::int32_t endRecord) {
    return ExecuteCommand(cmd::MemoryRecords,
                          ZeroPadded(startRecord, 4) + "," + ZeroPadded(endRecord, 4));
}

bool TFP7140::ShortRepMemByRec(std::int32_t startRecord, std::int32_t endRecord) {
    return ExecuteCommand(cmd::MemoryShortByRecords,
                          ZeroPadded(startRecord, 4) + "," + ZeroPadded(endRecord, 4));
}

bool TFP7140::PrintDiagnostic() {
    return ExecuteCommand(cmd::PrintDiagnostic);
}
bool TFP7140::ItemsReport_Daily() {
    // The single data byte picks the report: "0" here and "1" for ItemsReport.
    return ExecuteCommand(cmd::ItemsReport, "0");
}
bool TFP7140::ItemsReport() {
    return ExecuteCommand(cmd::ItemsReport, "1");
}
bool TFP7140::PrintOperatorInfo() {
    return ExecuteCommand(cmd::OperatorsReport);
}

bool TFP7140::ClearOperatorInfo(std::int32_t operatorCode, std::string_view password) {
    // Only the password is cut, to PasswordLength bytes; the operator code is sent whole.
    return ExecuteCommand(cmd::ClearOperatorInfo,
                          std::to_string(operatorCode) + "," + Cut(password, PasswordLength()));
}

// ---- printer settings ----

bool TFP7140::SetDateTime(double dateTime) {
    const DateParts p = DecodeDateTime(dateTime);
    // Two-digit fields in the form DD-MM-YY HH:MM:SS, where year % 100 drops the century.
    const std::string data = ZeroPadded(p.day, 2) + "-" + ZeroPadded(p.month, 2) + "-" +
                             ZeroPadded(p.year % 100, 2) + " " + ZeroPadded(p.hour, 2) + ":" +
                             ZeroPadded(p.minute, 2) + ":" + ZeroPadded(p.second, 2);
    return ExecuteCommand(cmd::SetDateTime, data);
}

bool TFP7140::GetDateTime(double& dateTime) {
    if (!ExecuteCommand(cmd::GetDateTime)) return false;
    // Read back from the same layout: day at offset 0, month at 3 and year at 6, then hour, minute
    // and second at 9, 12 and 15; the year is taken as 2000 plus its two digits.
    DateParts p{2000 + DigitsAt(6, 2), DigitsAt(3, 2), DigitsAt(0, 2),
                DigitsAt(9, 2),        DigitsAt(12, 2), DigitsAt(15, 2)};
    // An impossible value throws instead of returning false, so the caller's dateTime stays
    // unchanged.
    if (!IsValidDate(p.year, p.month, p.day) || p.hour < 0 || p.hour > 23 || p.minute < 0 ||
        p.minute > 59 || p.second < 0 || p.second > 59)
        throw std::invalid_argument("Invalid argument to date encode");
    dateTime = EncodeDateTime(p);
    return true;
}

bool TFP7140::SetTaxes(std::int32_t taxA, std::int32_t taxB, std::int32_t taxC, std::int32_t taxD) {
    const std::string data = ZeroPadded(taxA, 2) + "," + ZeroPadded(taxB, 2) + "," +
                             ZeroPadded(taxC, 2) + "," + ZeroPadded(taxD, 2);
    if (!ExecuteCommand(cmd::SetTaxes, data)) return false;
    // The answer's second byte is shown to the user as its decimal value.
    ShowServerMessage(std::to_string(answer_[1]));
    return true;
}

bool TFP7140::GetTaxes(std::int32_t& taxA, std::int32_t& taxB, std::int32_t& taxC,
                       std::int32_t& taxD) {
    if (!ExecuteCommand(cmd::GetTaxes)) return false;
    // Four two-digit rates at offsets 0, 3, 6 and 9, each followed by one separator byte.
    taxA = DigitsAt(0, 2);
    taxB = DigitsAt(3, 2);
    taxC = DigitsAt(6, 2);
    taxD = DigitsAt(9, 2);
    return true;
}

bool TFP7140::SetTaxNumber(std::string_view taxNumber) {
    return ExecuteCommand(cmd::SetTaxNumber, Cut(taxNumber, 14));
}

bool TFP7140::GetTaxNumber(std::string& taxNumber) {
    if (!ExecuteCommand(cmd::GetTaxNumber)) return false;
    const std::string answer = GetFAnswer2String();
    // Appends rather than replaces: the part before the first comma, or the whole answer if there
    // is no comma.
    taxNumber += answer.substr(0, answer.find(','));
    return true;
}

bool TFP7140::SetOperatorPassword(std::int32_t operatorCode, std::string_view oldPassword,
                                  std::string_view newPassword) {
    return ExecuteCommand(cmd::SetOperatorPassword, std::to_string(operatorCode) + "," +
                                                        std::string(oldPassword) + "," +
                                                        std::string(newPassword));
}

bool TFP7140::SetOperatorName(std::int32_t operatorCode, std::string_view password,
                              std::string_view name) {
    // The name is cut to 24 bytes and converted; the password is cut but never converted.
    return ExecuteCommand(cmd::SetOperatorName, std::to_string(operatorCode) + "," +
                                                    Cut(password, PasswordLength()) + "," +
                                                    Converted(Cut(name, 24)));
}

bool TFP7140::SetServiceMoney(double amount, double& cashSum, double& serviceIn,
                              double& serviceOut) {
    // Nine places, to the cent: rounding to five significant digits would pay 12345.67 in as
    // 12346.00, and cutting a longer text would change the sum.
    const std::string text = FormatFixed(amount, 15, 2);
    if (text.size() > 9) return Refuse(ErrorInvalidArgument);
    if (!ExecuteCommand(cmd::ServiceMoney, text)) return false;
    // An answer starting with 'F' is reported through Refuse with code 11, and no output is
    // written.
    if (answer_[0] == 'F') return Refuse(11);
    // Answer fields 2 to 4 fill the three outputs in order.
    cashSum = AmountField(2);
    serviceIn = AmountField(3);
    serviceOut = AmountField(4);
    return true;
}

bool TFP7140::Fiscalize(std::string_view serial) {
    // Fiscalisation cannot be undone: a serial number that is too short is refused rather
    // than padded into another one.
    if (serial.size() < 8) return Refuse(ErrorInvalidArgument);
    // Serial numbers longer than eight bytes are cut to eight.
    return ExecuteCommand(cmd::Fiscalize, serial.substr(0, 8));
}

// ---- information ----

bool TFP7140::GetPrinterStatus(bool waitForPrinter, std::array<std::uint8_t, 6>& status) {
    if (!ExecuteCommand(cmd::Status, waitForPrinter ? "W" : "X")) return false;
    // The six status bytes are the first six answer bytes, copied raw.
    for (int k = 0; k < 6; ++k) status[k] = answer_[k];
    return true;
}

bool TFP7140::FiscalCloseStatus(bool askForAmount, std::uint8_t& flags, int& open) {
    // A status that cannot be read leaves the receipt flags clear; the second command decides.
    flags = ExecuteCommand(cmd::Status, "W") ? answer_[2] : 0;
    // With askForAmount, "T" is sent so that the answer also carries the tender in field 4.
    if (!ExecuteCommand(cmd::TransactionStatus, askForAmount ? "T" : "")) return false;
    // The first answer digit is the open state.
    open = DigitsAt(0, 1);
    // A nonzero state is refined by the receipt flags: 1 for a fiscal receipt and -1 for a
    // non-fiscal one, which wins when both bits are set; with neither bit set, the digit stays as
    // read.
    if (open != 0) {
        if (flags & ReceiptFiscalOpen) open = 1;
        if (flags & ReceiptNonFiscalOpen) open = -1;
    }
    return true;
}

bool TFP7140::CheckFiscalCloseStatus(bool askForAmount, std::int32_t& open, std::int32_t& items,
                                     double& amount, double& tender) {
    std::uint8_t flags = 0;
    int state = 0;
    if (!FiscalCloseStatus(askForAmount, flags, state)) return false;
    open = state;
    // These fields come from the transaction status answer, the last one FiscalCloseStatus
    // received: the item count at digits 2 to 5 and the amount in field 3.
    items = DigitsAt(2, 4);
    amount = AmountField(3);
    // The tender field is read only when it was asked for; otherwise tender keeps the caller's
    // value.
    if (askForAmount) tender = AmountField(4);
    return true;
}

std::string TFP7140::CheckFCloseStat() {
    std::uint8_t flags = 0;
    int state = 0;
    // A failure gives an empty string rather than an error text.
    if (!FiscalCloseStatus(true, flags, state)) return {};
    std::string text;
    // The open receipt is described only from the status flags; with neither flag set, no line is
    // added.
    if (flags & ReceiptFiscalOpen)
        text += "Fiscal check\r\n";
    else if (flags & ReceiptNonFiscalOpen)
        text += "Nonfisckal check\r\n";
    auto money = [](double value) { return FormatFixed(value, 15, 2); };
    text += "Open checks :  " + std::to_string(state) + "\r\n";
    text += "Items :  " + std::to_string(DigitsAt(2, 4)) + "\r\n";
    text += "Amount :  " + money(AmountField(3)) + "\r\n";
    // The tender is always shown, because this method always asks for it.
    text += "Tender :  " + money(AmountField(4)) + "\r\n";
    return text;
}

bool TFP7140::GetLastFiscalRecordInfo(std::int32_t& number, double& total, double& taxA,
                                      double& taxB, double& taxC, double& taxD,
                                      double& dateTime) {
    if (!ExecuteCommand(cmd::LastFiscalRecord)) return false;
    // Day, month and two-digit year sit at offsets 75, 77 and 79; the date is checked first, so a
    // bad date throws before any output changes.
    const double date = StrictDate(DigitsAt(75, 2), DigitsAt(77, 2), 2000 + DigitsAt(79, 2));
    number = DigitsAt(0, 4);
    total = AmountField(2);
    taxA = AmountField(3);
    taxB = AmountField(4);
    taxC = AmountField(5);
    taxD = AmountField(6);
    dateTime = date;
    return true;
}

std::string TFP7140::GetLastFiscalRecordInfoEx() {
    // On failure, the error text is returned in place of the raw answer.
    if (!ExecuteCommand(cmd::LastFiscalRecord)) return LastErrorMessage;
    return GetFAnswer2String();
}

bool TFP7140::GetDailyTaxes(double& total, double& taxA, double& taxB, double& taxC,
                            double& taxD) {
    if (!ExecuteCommand(cmd::DailyTaxes)) return false;
    // Fields 1 to 5 are the day's total and then groups A to D.
    total = AmountField(1);
    taxA = AmountField(2);
    taxB = AmountField(3);
    taxC = AmountField(4);
    taxD = AmountField(5);
    return true;
}

bool TFP7140::GetDailyTaxesSr(double& total, NineTaxes& taxes) {
    if (!ExecuteCommand(cmd::DailyTaxes)) return false;
    std::vector<std::string> fields;
    SplitToni(GetFAnswer2String(), ",", &fields);
    double values[10];
    // Ten fields from the start, in hundredths: the total, then groups A to I.
    AmountFields(fields, 0, values, 10);
    total = values[0];
    for (int k = 0; k < 9; ++k) taxes[k] = values[k + 1];
    return true;
}

bool TFP7140::FiscalMemoryReview(std::int32_t closure, double& dailyTotal,
                                 double& programmedTotal) {
    if (!ExecuteCommand(cmd::FiscalMemoryReview, ZeroPadded(closure, 4))) return false;
    dailyTotal = AmountField(1);
    programmedTotal = AmountField(2);
    return true;
}

bool TFP7140::GetDailySums(double& total, double& negativeTotal, double& unpaid,
                           std::int32_t& fiscalReceipts, std::int32_t& allReceipts) {
    if (!ExecuteCommand(cmd::DailySums)) return false;
    total = AmountField(1);
    negativeTotal = AmountField(2);
    unpaid = AmountField(3);
    // The receipt counts are whole numbers, read with IntegerField rather than as amounts.
    fiscalReceipts = static_cast<std::int32_t>(IntegerField(4));
    allReceipts = static_cast<std::int32_t>(IntegerField(5));
    return true;
}

bool TFP7140::GetFreeFisclalRecords(std::int32_t& freeRecords) {
    if (!ExecuteCommand(cmd::FreeRecords)) return false;
    freeRecords = DigitsAt(0, 4);
    return true;
}

bool TFP7140::GetTaxesByPeriod(double& taxA, double& taxB, double& taxC, double& taxD,
                               double& dateTime) {
    if (!ExecuteCommand(cmd::TaxRates)) return false;
    // An answer starting with 'F' gives false without writing any output.
    if (answer_[0] == 'F') return false;
    double rates[4];
    for (int k = 0; k < 4; ++k) {
        // The rates are two bytes each at offsets 1, 4, 7 and 10.
        const std::size_t at = 1 + 3 * k;
        // Two ASCII digits give their value; "DT" (not programmed) gives 236.
        const auto value = static_cast<std::uint16_t>(answer_[at] * 10 + answer_[at + 1] - 528);
        // '1' and '8' give 49 * 10 + 56 - 528 = 18; the "DT" value means the rate is not
        // programmed and becomes -1.
        rates[k] = value == 236 ? -1.0 : value;
    }
    // The date follows at offsets 13, 15 and 17 and is checked before any output is written.
    const double date = StrictDate(DigitsAt(13, 2), DigitsAt(15, 2), 2000 + DigitsAt(17, 2));
    taxA = rates[0];
    taxB = rates[1];
    taxC = rates[2];
    taxD = rates[3];
    dateTime = date;
    return true;
}

bool TFP7140::GetTaxesByPeriodEx(double fromDate, double toDate) {
    return ExecuteCommand(cmd::TaxRates, FormatDdMmYy(fromDate) + "," + FormatDdMmYy(toDate));
}

bool TFP7140::GetSumsByPeriod(double fromDate, double toDate, double& fmTotal, double& taxA,
                              double& taxB, double& taxC, double& taxD) {
    // Sends the short fiscal memory report code with a date period and reads its answer as sums.
    if (!ExecuteCommand(cmd::MemoryShortByDates,
                        FormatDdMmYy(fromDate) + "," + FormatDdMmYy(toDate)))
        return false;
    // Only an answer starting with 'P' carries sums; any other gives -1 in every output, while the
    // method still reports success.
    const bool summed = answer_[0] == 'P';
    fmTotal = summed ? AmountField(2) : -1.0;
    taxA = summed ? AmountField(3) : -1.0;
    taxB = summed ? AmountField(4) : -1.0;
    taxC = summed ? AmountField(5) : -1.0;
    taxD = summed ? AmountField(6) : -1.0;
    return true;
}

namespace {

// Reads a diagnostic answer laid out by position; throws when the answer is too short.
DiagnosticInfo ReadDiagnosticByPosition(const std::string& answer, bool calculateChecksum) {
    DiagnosticInfo info;
    std::size_t at = 0;
    // Takes a fixed number of bytes from the current position and throws std::out_of_range when
    // the answer is shorter.
    auto take = [&](std::size_t count) {
        if (at + count > answer.size()) throw std::out_of_range("Diagnostic answer too short");
        std::string piece = answer.substr(at, count);
        at += count;
        return piece;
    };
    // Takes the text up to the next comma and steps past that comma; throws when no comma is left.
    auto upToComma = [&] {
        const std::size_t comma = answer.find(',', at);
        if (comma == std::string::npos) throw std::out_of_range("Diagnostic answer too short");
        std::string piece = answer.substr(at, comma - at);
        at = comma + 1;
        return piece;
    };
    // Layout by position: firmware (6 bytes with checksum, else 4), a 13-byte date, a separator, a
    // 4-byte checksum, a separator, switches up to a comma, one country digit, a separator, the
    // serial up to a comma, and an 8-byte fiscal memory number.
    info.firmware = take(calculateChecksum ? 6 : 4);
    info.dateTime = take(13);
    take(1);
    info.checksum = take(4);
    take(1);
    info.switches = upToComma();
    // The single country character becomes its digit value, so '3' gives 3.
    info.country = take(1)[0] - '0';
    take(1);
    info.serialNumber = upToComma();
    info.fiscalMemoryNumber = take(8);
    return info;
}

DiagnosticInfo ReadDiagnosticSerbian(const std::string& answer) {
    std::vector<std::string> fields;
    TFP7140::SplitToni(answer, ",", &fields);
    std::vector<std::string> first;
    // The first comma field holds firmware, date and time separated by spaces; date and time are
    // joined back with one space.
    TFP7140::SplitToni(Piece(fields, 0), " ", &first);
    DiagnosticInfo info;
    info.firmware = Piece(first, 0);
    info.dateTime = Piece(first, 1) + " " + Piece(first, 2);
    info.checksum = Piece(fields, 1);
    info.switches = Piece(fields, 2);
    // Field 3 is not used, but its absence still throws, so the answer must carry at least six
    // fields.
    Piece(fields, 3);
    // No country field is read on this firmware; country is set to 1000.
    info.country = 1000;
    info.serialNumber = Piece(fields, 4);
    info.fiscalMemoryNumber = Piece(fields, 5);
    return info;
}

} // namespace

bool TFP7140::GetDiagnosticInfo(bool calculateChecksum, DiagnosticInfo& info) {
    // A probe at start-up: whatever goes wrong is logged, never thrown.
    bool ok = true;
    try {
        ok = ExecuteCommand(cmd::DiagnosticInfo, calculateChecksum ? "1" : "0");
        if (ok) {
            const std::string answer = GetFAnswer2String();
            // Parsing happens only after a successful exchange; a parse exception leaves info as
            // it was while ok stays true.
            info = FirmwareType() == FirmwareSerbian
                       ? ReadDiagnosticSerbian(answer)
                       : ReadDiagnosticByPosition(answer, calculateChecksum);
        }
    } catch (const std::exception& e) {
        WriteLog(std::string("Exception in \"GetDiagnosticInfo\" metod :") + e.what());
    }
    return ok;
}

bool TFP7140::GetCurrentCheckInfo(bool& canVoid, bool& invoice, double& taxA, double& taxB,
                                  double& taxC, double& taxD, std::int32_t& invoiceNumber) {
    if (!ExecuteCommand(cmd::CurrentReceiptInfo)) return false;
    // canVoid comes from the first answer byte being '1'; the tax sums are fields 2 to 5, followed
    // by the invoice flag and number in fields 6 and 7.
    canVoid = answer_[0] == '1';
    taxA = AmountField(2);
    taxB = AmountField(3);
    taxC = AmountField(4);
    taxD = AmountField(5);
    invoice = IntegerField(6) == 1;
    invoiceNumber = static_cast<std::int32_t>(IntegerField(7));
    return true;
}

bool TFP7140::GetCurrentCheckInfoSr(bool& canVoid, NineTaxes& taxes) {
    if (!ExecuteCommand(cmd::CurrentReceiptInfo)) return false;
    std::vector<std::string> fields;
    SplitToni(GetFAnswer2String(), ",", &fields);
    double values[9];
    // Field 0 is the void flag and fields 1 to 9 are the group sums in hundredths; all are parsed
    // before any output changes.
    const bool voidable = Piece(fields, 0) == "1";
    AmountFields(fields, 1, values, 9);
    canVoid = voidable;
    for (int k = 0; k < 9; ++k) taxes[k] = values[k];
    return true;
}

bool TFP7140::GetExtraDailyInfo(double& cash, double& credit, double& debit, double& cheque,
                                std::int32_t& closure, std::int32_t& receipt) {
    if (!ExecuteCommand(cmd::DailyInfo)) return false;
    std::vector<std::string> fields;
    SplitToni(GetFAnswer2String(), ",", &fields);
    double values[4];
    // Fields 0 to 3 are amounts in hundredths and fields 4 and 5 are whole numbers; nothing is
    // written until all six parse.
    AmountFields(fields, 0, values, 4);
    const auto number = static_cast<std::int32_t>(StrToInt(Piece(fields, 4)));
    const auto last = static_cast<std::int32_t>(StrToInt(Piece(fields, 5)));
    cash = values[0];
    credit = values[1];
    debit = values[2];
    cheque = values[3];
    closure = number;
    receipt = last;
    return true;
}

bool TFP7140::GetLastPrintDoc(std::int32_t& documentNumber) {
    if (!ExecuteCommand(cmd::LastPrintDoc)) return false;
    // The whole answer is read as one number.
    documentNumber = static_cast<std::int32_t>(StrToInt(GetFAnswer2String()));
    return true;
}

bool TFP7140::GetOperatorInfo(std::int8_t operatorCode, OperatorInfo& info) {
    // std::to_string writes an int8_t operator code as a number, not as a character.
    if (!ExecuteCommand(cmd::OperatorInfo, std::to_string(operatorCode))) return false;
    const std::string answer = GetFAnswer2String();
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Five counted fields, then the name, which is everything that is left.
    for (int k = 0; k < 5; ++k) {
        const std::size_t comma = answer.find(',', start);
        // The exception names the 1-based field that has no closing comma, so an answer with only
        // two commas reports 3.
        if (comma == std::string::npos) throw std::out_of_range("List index out of bounds (" + std::to_string(k + 1) + ")");
        fields.push_back(answer.substr(start, comma - start));
        start = comma + 1;
    }
    OperatorInfo read;
    read.receipts = static_cast<std::int32_t>(StrToInt(fields[0]));
    // Splits a "count;sum" field at its first semicolon, so "3;12.50" gives count 3 and the sum
    // ParseCurrency returns for "12.50"; a missing semicolon or a bad sum throws
    // std::invalid_argument.
    auto countAndSum = [](const std::string& field, std::int32_t& count, std::int64_t& sum) {
        const std::size_t semicolon = field.find(';');
        if (semicolon == std::string::npos) throw std::invalid_argument("'" + field + "' is not a count and a sum");
        count = static_cast<std::int32_t>(StrToInt(field.substr(0, semicolon)));
        const auto money = ParseCurrency(field.substr(semicolon + 1));
        if (!money) throw std::invalid_argument("'" + field.substr(semicolon + 1) + "' is not a valid currency value");
        sum = *money;
    };
    countAndSum(fields[1], read.salesNumber, read.salesSum);
    countAndSum(fields[2], read.discountNumber, read.discountSum);
    countAndSum(fields[3], read.surchargeNumber, read.surchargeSum);
    countAndSum(fields[4], read.voidNumber, read.voidSum);
    // The name is the rest of the answer after the fifth comma, so any commas inside it survive.
    read.name = FromPrinterCodePage(answer.substr(start));
    // The caller's info changes only after every field has parsed.
    info = read;
    return true;
}

// ---- item database of the Serbian firmware ----

bool TFP7140::ReadItemSr(std::int32_t item, std::string& taxGroup, std::string& singlePrice,
                         std::string& amount, std::string& name) {
    // The outputs are emptied first, so any false return leaves them empty.
    taxGroup.clear();
    singlePrice.clear();
    amount.clear();
    name.clear();
    // Item 15 sends "R15".
    if (!ExecuteCommand(cmd::ItemDatabase, "R" + std::to_string(item))) return false;
    std::vector<std::string> fields;
    SplitToni(GetFAnswer2String(), ",", &fields);
    // An answer whose first field is not "P" gives false; field 1, the item number, is skipped.
    if (fields.empty() || fields[0] != "P") return false;
    taxGroup = Piece(fields, 2);
    singlePrice = Piece(fields, 3);
    amount = Piece(fields, 4);
    name = Piece(fields, 5);
    return true;
}

bool TFP7140::ReadItemAnswer(std::string_view subCommand, std::string& item,
                             std::string& taxGroup, std::string& singlePrice,
                             std::string& amount, std::string& name) {
    item.clear();
    taxGroup.clear();
    singlePrice.clear();
    amount.clear();
    name.clear();
    if (!ExecuteCommand(cmd::ItemDatabase, subCommand)) return false;
    const std::string answer = GetFAnswer2String();
    // An empty answer or a lone "F" gives false: there is no first item, or no further one.
    if (answer.empty() || answer == "F") return false;
    std::vector<std::string> fields;
    SplitToni(answer, ",", &fields);
    // Unlike ReadItemSr, the item number in field 1 is returned, because the caller did not choose
    // it.
    item = Piece(fields, 1);
    taxGroup = Piece(fields, 2);
    singlePrice = Piece(fields, 3);
    amount = Piece(fields, 4);
    name = Piece(fields, 5);
    return true;
}

bool TFP7140::ReadFirstItemSr(std::string& item, std::string& taxGroup, std::string& singlePrice,
                              std::string& amount, std::string& name) {
    // Sub-command "F" is sent for the first item, and ReadNextItemSr sends "N" for each one after
    // it.
    return ReadItemAnswer("F", item, taxGroup, singlePrice, amount, name);
}

bool TFP7140::ReadNextItemSr(std::string& item, std::string& taxGroup, std::string& singlePrice,
                             std::string& amount, std::string& name) {
    return ReadItemAnswer("N", item, taxGroup, singlePrice, amount, name);
}

bool TFP7140::ItemCommandDone(std::string_view data) {
    // Success needs both the exchange and an answer that is exactly "P".
    return ExecuteCommand(cmd::ItemDatabase, data) && GetFAnswer2String() == "P";
}

bool TFP7140::NewItemPriceSr(std::int32_t item, double price) {
    // Item 7 at 12.5 sends "C7," followed by the price with two decimals.
    return ItemCommandDone("C" + std::to_string(item) + "," + FormatFixed(price, 15, 2));
}

bool TFP7140::DeleteItemSr(std::int32_t item) {
    return ItemCommandDone("D" + std::to_string(item));
}

bool TFP7140::WriteItemSr(std::int32_t item, std::uint8_t taxGroup, double price,
                          std::string_view name) {
    // The firmware is checked only here; NewItemPriceSr and DeleteItemSr send on any firmware.
    if (FirmwareType() != FirmwareSerbian) return Refuse(ErrorNotThisFirmware);
    static const unsigned char groupBytes[] = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4,
                                               0x80, 0xC5, 0xC6, 0xC7};
    // Groups 1 to 9 index the byte table; any other value sends 'A'.
    const char group = taxGroup >= 1 && taxGroup <= 9 ? static_cast<char>(groupBytes[taxGroup - 1]) : 'A';
    std::string data = "P";
    data.push_back(group);
    // The data is "P", the group byte, the item number, a comma, the price with two decimals, a
    // comma and the name as given, unconverted.
    data += std::to_string(item) + "," + FormatFixed(price, 15, 2) + "," + std::string(name);
    return ItemCommandDone(data);
}

bool TFP7140::SubTotalSr(bool toDisplay, double& subTotal, NineTaxes& taxes) {
    if (FirmwareType() != FirmwareSerbian) return Refuse(ErrorNotThisFirmware);
    // Only the display flag is sent, as one digit.
    if (!ExecuteCommand(cmd::SubTotal, Flag(toDisplay))) return false;
    std::vector<std::string> fields;
    SplitToni(GetFAnswer2String(), ",", &fields);
    // The first field must be "P"; the next ten are read as written: the subtotal and groups A to
    // I.
    if (fields.empty() || fields[0] != "P") return false;
    double values[10];
    WrittenFields(fields, 1, values, 10);
    subTotal = values[0];
    for (int k = 0; k < 9; ++k) taxes[k] = values[k + 1];
    return true;
}

} // namespace fp
