// The printer itself: customer display, cash drawer, paper, service money, status and the
// reads of its counters, sums, fiscal memory and diagnostic information.

#include "FP7140.h"

#include "CommandCodes.h"
#include "FP7140Internal.h"
#include "PrinterText.h"
#include "ServerSettings.h"

#include <stdexcept>

namespace fp {

using namespace fp7140_detail;

namespace {

// Strict amount in hundredths: a field that is not a whole number leaves the operation.
double StrictAmount(const std::string& text) {
    // The field holds hundredths as an integer, so "12345" gives 123.45. A field with a decimal
    // point or sign text is left to StrToInt to reject.
    return static_cast<double>(StrToInt(text)) / 100.0;
}

// Builds a date at midnight. It checks validity first, so a day such as 31 in a 30-day month
// throws instead of rolling into the next month.
double StrictDate(int day, int month, int year) {
    if (!IsValidDate(year, month, day))
        throw std::invalid_argument("Invalid argument to date encode");
    return EncodeDateTime({year, month, day, 0, 0, 0});
}

// Fills out[0..count-1] from fields[first..first+count-1]. The caller's array must hold count
// values. Any bad field throws before the caller copies the results anywhere.
void AmountFields(const std::vector<std::string>& fields, std::size_t first, double* out,
                  std::size_t count) {
    for (std::size_t k = 0; k < count; ++k)
        out[k] = StrictAmount(Piece(fields, first + k));
}

} // namespace

// Only forwards the serial-port settings to the frame layer; the printer object adds no state of
// its own here.
TFP7140::TFP7140(int portNumber, std::uint32_t baudRate, std::uint8_t stopBits, std::uint8_t parity,
                 std::uint8_t byteSize)
    : TFrameLayer(portNumber, baudRate, stopBits, parity, byteSize) {}

// Only the PrinterDesk model gets text recoded to the printer's code page. Other models receive
// the bytes as given.
std::string TFP7140::Converted(std::string_view text) const {
    return PrinterModel() == PrinterDesk ? ToPrinterCodePage(text) : std::string(text);
}

// ---- cash drawer, service money, paper ----

bool TFP7140::OpenTill(std::int32_t milliseconds) {
    // The duration is sent as its decimal text, so 200 becomes "200".
    return ExecuteCommand(cmd::OpenTill, std::to_string(milliseconds));
}

bool TFP7140::SetServiceMoney(double amount, double& cashSum, double& serviceIn,
                              double& serviceOut) {
    // Nine places, to the cent: rounding to five significant digits would pay 12345.67 in as
    // 12346.00, and cutting a longer text would change the sum.
    const std::string text = FormatFixed(amount, 15, 2);
    // Refusing keeps the amount whole instead of letting the command cut a longer text.
    if (text.size() > 9) return Refuse(ErrorInvalidArgument);
    if (!ExecuteCommand(cmd::ServiceMoney, text)) return false;
    // An answer beginning with 'F' counts as a refusal even though the exchange itself succeeded.
    if (answer_[0] == 'F') return Refuse(11);
    // The three sums come from fields 2 to 4 of the same answer and are written only on success.
    cashSum = AmountField(2);
    serviceIn = AmountField(3);
    serviceOut = AmountField(4);
    return true;
}

bool TFP7140::PaperFeed(std::int32_t lines) {
    // For 0 to 9 lines this is the ASCII digit of the count, so 3 sends '3'.
    const char data = static_cast<char>(0x30 + lines);
    return ExecuteCommand(cmd::PaperFeed, std::string_view(&data, 1));
}

bool TFP7140::TruncatePaper() {
    return ExecuteCommand(cmd::CutPaper);
}

// ---- customer display ----

bool TFP7140::ClearDisplay() {
    return ExecuteCommand(cmd::ClearDisplay);
}

bool TFP7140::DisplayText(bool upperLine, std::string_view text) {
    // The text is cut to the 20-character line before recoding, so the limit counts the caller's
    // characters.
    return ExecuteCommand(upperLine ? cmd::DisplayUpper : cmd::DisplayLower,
                          Converted(Cut(text, 20)));
}

bool TFP7140::DisplayTextEx(std::string_view text) {
    // Same as DisplayText, but for 40 characters in a single command.
    return ExecuteCommand(cmd::DisplayTextEx, Converted(Cut(text, 40)));
}

bool TFP7140::DisplayDateTime() {
    return ExecuteCommand(cmd::DisplayDateTime);
}

// ---- information ----

bool TFP7140::GetPrinterStatus(bool waitForPrinter, std::array<std::uint8_t, 6>& status) {
    // "W" or "X" selects whether the printer waits. On success the first six answer bytes are
    // copied as the status.
    if (!ExecuteCommand(cmd::Status, waitForPrinter ? "W" : "X")) return false;
    for (int k = 0; k < 6; ++k)
        status[k] = answer_[k];
    return true;
}

// The status is read first because the transaction-status command replaces answer_. Callers then
// read items and sums from that second answer.
bool TFP7140::FiscalCloseStatus(bool askForAmount, std::uint8_t& flags, int& open) {
    // A status that cannot be read leaves the receipt flags clear; the second command decides.
    flags = ExecuteCommand(cmd::Status, "W") ? answer_[2] : 0;
    if (!ExecuteCommand(cmd::TransactionStatus, askForAmount ? "T" : "")) return false;
    // The first digit of the transaction answer says whether a receipt is open. When it is
    // nonzero, the receipt flags refine it: 1 for fiscal and -1 for non-fiscal. The non-fiscal
    // test is second, so it wins if both flags are set.
    open = DigitsAt(0, 1);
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
    // Items, amount and tender come from the transaction answer still held in answer_ after
    // FiscalCloseStatus.
    items = DigitsAt(2, 4);
    amount = AmountField(3);
    // Without the amount request, tender is left as the caller passed it.
    if (askForAmount) tender = AmountField(4);
    return true;
}

// Returns an empty string when either command fails. It always asks for the amount, so field 4
// holds the tender.
std::string TFP7140::CheckFCloseStat() {
    std::uint8_t flags = 0;
    int state = 0;
    if (!FiscalCloseStatus(true, flags, state)) return {};
    std::string text;
    if (flags & ReceiptFiscalOpen)
        text += "Fiscal check\r\n";
    else if (flags & ReceiptNonFiscalOpen)
        text += "Nonfisckal check\r\n";
    auto money = [](double value) { return FormatFixed(value, 15, 2); };
    text += "Open checks :  " + std::to_string(state) + "\r\n";
    text += "Items :  " + std::to_string(DigitsAt(2, 4)) + "\r\n";
    text += "Amount :  " + money(AmountField(3)) + "\r\n";
    text += "Tender :  " + money(AmountField(4)) + "\r\n";
    return text;
}

bool TFP7140::GetLastFiscalRecordInfo(std::int32_t& number, double& total, double& taxA,
                                      double& taxB, double& taxC, double& taxD, double& dateTime) {
    if (!ExecuteCommand(cmd::LastFiscalRecord)) return false;
    // The date is decoded before any output is written, so an invalid date throws and leaves every
    // output unchanged. Day, month and two-digit year sit at offsets 75, 77 and 79, and the year
    // is taken as 2000 plus those digits.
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
    // On failure the error message is returned in place of the answer, so the caller receives text
    // either way.
    if (!ExecuteCommand(cmd::LastFiscalRecord)) return LastErrorMessage;
    return GetFAnswer2String();
}

bool TFP7140::GetDailyTaxes(double& total, double& taxA, double& taxB, double& taxC, double& taxD) {
    if (!ExecuteCommand(cmd::DailyTaxes)) return false;
    // Field 1 is the total and fields 2 to 5 are the four tax groups.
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
    // The answer holds ten comma fields: the total, then nine tax groups. All ten are parsed
    // before any output is set.
    SplitToni(GetFAnswer2String(), ",", &fields);
    double values[10];
    AmountFields(fields, 0, values, 10);
    total = values[0];
    for (int k = 0; k < 9; ++k)
        taxes[k] = values[k + 1];
    return true;
}

bool TFP7140::FiscalMemoryReview(std::int32_t closure, double& dailyTotal,
                                 double& programmedTotal) {
    // The closure number is zero-padded to four digits, so 37 is sent as "0037".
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
    // The receipt counts are whole-number fields and are narrowed to 32 bits.
    fiscalReceipts = static_cast<std::int32_t>(IntegerField(4));
    allReceipts = static_cast<std::int32_t>(IntegerField(5));
    return true;
}

bool TFP7140::GetFreeFisclalRecords(std::int32_t& freeRecords) {
    if (!ExecuteCommand(cmd::FreeRecords)) return false;
    // The count of free records is the first four digits of the answer.
    freeRecords = DigitsAt(0, 4);
    return true;
}

bool TFP7140::GetTaxesByPeriod(double& taxA, double& taxB, double& taxC, double& taxD,
                               double& dateTime) {
    if (!ExecuteCommand(cmd::TaxRates)) return false;
    // An 'F' answer returns false without recording an error through Refuse.
    if (answer_[0] == 'F') return false;
    double rates[4];
    for (int k = 0; k < 4; ++k) {
        // The rates start at offsets 1, 4, 7 and 10. For "25", ('2' * 10 + '5') - 528 = 500 + 53 -
        // 528 = 25.
        const std::size_t at = 1 + 3 * k;
        // Two ASCII digits give their value; "DT" (not programmed) gives 236.
        const auto value = static_cast<std::uint16_t>(answer_[at] * 10 + answer_[at + 1] - 528);
        // -1 marks a tax group with no programmed rate.
        rates[k] = value == 236 ? -1.0 : value;
    }
    // The date follows the four rates at offsets 13, 15 and 17 and is checked before any output is
    // written.
    const double date = StrictDate(DigitsAt(13, 2), DigitsAt(15, 2), 2000 + DigitsAt(17, 2));
    taxA = rates[0];
    taxB = rates[1];
    taxC = rates[2];
    taxD = rates[3];
    dateTime = date;
    return true;
}

bool TFP7140::GetTaxesByPeriodEx(double fromDate, double toDate) {
    // Only sends the period as two dd-mm-yy dates. The answer stays in answer_ and nothing is
    // returned from it.
    return ExecuteCommand(cmd::TaxRates, FormatDdMmYy(fromDate) + "," + FormatDdMmYy(toDate));
}

bool TFP7140::GetSumsByPeriod(double fromDate, double toDate, double& fmTotal, double& taxA,
                              double& taxB, double& taxC, double& taxD) {
    if (!ExecuteCommand(cmd::MemoryShortByDates,
                        FormatDdMmYy(fromDate) + "," + FormatDdMmYy(toDate)))
        return false;
    // Only a 'P' answer carries sums. Any other answer still returns true, with -1 in every
    // output.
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
    // Takes the next count characters and advances the position. A short answer throws instead of
    // yielding a truncated field.
    auto take = [&](std::size_t count) {
        if (at + count > answer.size()) throw std::out_of_range("Diagnostic answer too short");
        std::string piece = answer.substr(at, count);
        at += count;
        return piece;
    };
    // Reads a field of variable length up to the next comma and skips past that comma.
    auto upToComma = [&] {
        const std::size_t comma = answer.find(',', at);
        if (comma == std::string::npos) throw std::out_of_range("Diagnostic answer too short");
        std::string piece = answer.substr(at, comma - at);
        at = comma + 1;
        return piece;
    };
    // The firmware field is six characters when a checksum was requested and four otherwise. All
    // later offsets shift with it.
    info.firmware = take(calculateChecksum ? 6 : 4);
    info.dateTime = take(13);
    take(1);
    info.checksum = take(4);
    take(1);
    info.switches = upToComma();
    // The country is one digit, so '3' gives 3.
    info.country = take(1)[0] - '0';
    take(1);
    info.serialNumber = upToComma();
    info.fiscalMemoryNumber = take(8);
    return info;
}

DiagnosticInfo ReadDiagnosticSerbian(const std::string& answer) {
    std::vector<std::string> fields;
    // The answer is comma-separated. Its first field holds the firmware, date and time, separated
    // by spaces.
    TFP7140::SplitToni(answer, ",", &fields);
    std::vector<std::string> first;
    TFP7140::SplitToni(Piece(fields, 0), " ", &first);
    DiagnosticInfo info;
    info.firmware = Piece(first, 0);
    info.dateTime = Piece(first, 1) + " " + Piece(first, 2);
    info.checksum = Piece(fields, 1);
    info.switches = Piece(fields, 2);
    // The fourth field is read but not used.
    Piece(fields, 3);
    // The country is not read from this layout and is fixed at 1000.
    info.country = 1000;
    info.serialNumber = Piece(fields, 4);
    info.fiscalMemoryNumber = Piece(fields, 5);
    return info;
}

} // namespace

bool TFP7140::GetDiagnosticInfo(bool calculateChecksum, DiagnosticInfo& info) {
    // A probe at start-up: whatever goes wrong is logged, never thrown. It still answers false
    // with the reason, so that a caller asking for the printer's data can tell an unreachable
    // port from a printer that answered.
    bool ok = false;
    try {
        // "1" asks the printer to compute the checksum. The same flag picks the field widths for
        // the positional parse.
        ok = ExecuteCommand(cmd::DiagnosticInfo, calculateChecksum ? "1" : "0");
        if (ok) {
            const std::string answer = GetFAnswer2String();
            // info is assigned only after a complete parse, so a throw leaves the caller's info
            // untouched. ok tells the log whether the command succeeded before the failure.
            info = FirmwareType() == FirmwareSerbian
                       ? ReadDiagnosticSerbian(answer)
                       : ReadDiagnosticByPosition(answer, calculateChecksum);
        }
    } catch (const std::exception& e) {
        LogDiagnosticFailure(e, ok);
    }
    return ok;
}

bool TFP7140::GetCurrentCheckInfo(bool& canVoid, bool& invoice, double& taxA, double& taxB,
                                  double& taxC, double& taxD, std::int32_t& invoiceNumber) {
    if (!ExecuteCommand(cmd::CurrentReceiptInfo)) return false;
    // The first answer character '1' means the receipt can be voided.
    canVoid = answer_[0] == '1';
    taxA = AmountField(2);
    taxB = AmountField(3);
    taxC = AmountField(4);
    taxD = AmountField(5);
    // Field 6 equal to 1 marks an invoice, and field 7 holds its number.
    invoice = IntegerField(6) == 1;
    invoiceNumber = static_cast<std::int32_t>(IntegerField(7));
    return true;
}

bool TFP7140::GetCurrentCheckInfoSr(bool& canVoid, NineTaxes& taxes) {
    if (!ExecuteCommand(cmd::CurrentReceiptInfo)) return false;
    std::vector<std::string> fields;
    // The answer is the void flag followed by nine tax-group sums. All of them are parsed before
    // canVoid or any tax is written.
    SplitToni(GetFAnswer2String(), ",", &fields);
    double values[9];
    const bool voidable = Piece(fields, 0) == "1";
    AmountFields(fields, 1, values, 9);
    canVoid = voidable;
    for (int k = 0; k < 9; ++k)
        taxes[k] = values[k];
    return true;
}

bool TFP7140::GetExtraDailyInfo(double& cash, double& credit, double& debit, double& cheque,
                                std::int32_t& closure, std::int32_t& receipt) {
    if (!ExecuteCommand(cmd::DailyInfo)) return false;
    std::vector<std::string> fields;
    // The answer holds four payment sums, then the closure number and the receipt number. All are
    // parsed before any output is set.
    SplitToni(GetFAnswer2String(), ",", &fields);
    double values[4];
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
    // The whole answer is one integer.
    documentNumber = static_cast<std::int32_t>(StrToInt(GetFAnswer2String()));
    return true;
}

bool TFP7140::GetOperatorInfo(std::int8_t operatorCode, OperatorInfo& info) {
    if (!ExecuteCommand(cmd::OperatorInfo, std::to_string(operatorCode))) return false;
    const std::string answer = GetFAnswer2String();
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Five counted fields, then the name, which is everything that is left.
    for (int k = 0; k < 5; ++k) {
        const std::size_t comma = answer.find(',', start);
        if (comma == std::string::npos)
            throw std::out_of_range("List index out of bounds (" + std::to_string(k + 1) + ")");
        fields.push_back(answer.substr(start, comma - start));
        start = comma + 1;
    }
    OperatorInfo read;
    read.receipts = static_cast<std::int32_t>(StrToInt(fields[0]));
    // Each of fields 1 to 4 is "count;sum", such as "3;12.50". The count goes through StrToInt and
    // the sum through ParseCurrency. A missing ';' or a bad sum throws.
    auto countAndSum = [](const std::string& field, std::int32_t& count, std::int64_t& sum) {
        const std::size_t semicolon = field.find(';');
        if (semicolon == std::string::npos)
            throw std::invalid_argument("'" + field + "' is not a count and a sum");
        count = static_cast<std::int32_t>(StrToInt(field.substr(0, semicolon)));
        const auto money = ParseCurrency(field.substr(semicolon + 1));
        if (!money)
            throw std::invalid_argument("'" + field.substr(semicolon + 1) +
                                        "' is not a valid currency value");
        sum = *money;
    };
    countAndSum(fields[1], read.salesNumber, read.salesSum);
    countAndSum(fields[2], read.discountNumber, read.discountSum);
    countAndSum(fields[3], read.surchargeNumber, read.surchargeSum);
    countAndSum(fields[4], read.voidNumber, read.voidSum);
    read.name = FromPrinterCodePage(answer.substr(start));
    // info is replaced only after every field has parsed.
    info = read;
    return true;
}

} // namespace fp
