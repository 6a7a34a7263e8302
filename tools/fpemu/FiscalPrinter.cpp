/*
 * Runs one printer command at a time against the shared state_. Execute asks HandlerOf for a
 * member-function handler, runs it, then raises the open-receipt status bits and flushes the
 * journal. Handlers check their input with the shared guards HavePaper, Allowed and SyntaxError,
 * which raise a status bit on the answer and let the handler return early. They print through
 * PrintHeader, PrintDocumentEnd and PrintGroupTotals. FactoryState builds the starting state for
 * both the constructor and Reset. The printer_detail helpers parse fields, numbers and dates for
 * the command files.
 */
#include "FiscalPrinter.h"

#include "Decimal.h"
#include "TextCoding.h"

namespace fpemu {

using namespace printer_detail;

namespace {

// The command number that HandlerOf maps to Status. Execute copies the status bytes into its data
// after the receipt bits are raised, so those bits appear in the copy.
constexpr std::uint8_t kStatusCommand = 74;

TPrinterState FactoryState(std::time_t now, TFirmware firmware) {
    TPrinterState state;
    // The Kenyan firmware has no printer code page: its names go back to the client as stored.
    for (int number = 1; number <= kOperators; ++number)
        state.operators[static_cast<std::size_t>(number)].name =
            firmware == TFirmware::Kenyan
                ? "Operator " + std::to_string(number)
                : Utf8ToPrinterCodePage("Оператор " + std::to_string(number));
    // Rates are whole percents: PrintGroupTotals multiplies them by 100 to print 20 as "20.00%".
    // The Kenyan branch sets only the first two groups; the rest keep the TTaxRateRecord defaults.
    TTaxRateRecord rates;
    rates.since = now;
    if (firmware == TFirmware::Kenyan) {
        rates.rates[0] = 16;
        rates.rates[1] = 8;
    } else {
        rates.rates[0] = 0;
        rates.rates[1] = 20;
        rates.rates[2] = 20;
        rates.rates[3] = 9;
    }
    state.taxRates.push_back(rates);
    state.headerLines[0] = "ТАВРЕН";
    state.headerLines[1] = "ЕМУЛАТОР НА ФИСКАЛЕН ПРИНТЕР";
    state.headerLines[6] = "БЛАГОДАРИМ ВИ!";
    return state;
}

} // namespace

// 3 gives Serbian and 4 gives Kenyan; every other value, including unknown ones, gives Standard.
TFirmware FirmwareOfType(int firmwareType) {
    switch (firmwareType) {
    case 3:
        return TFirmware::Serbian;
    case 4:
        return TFirmware::Kenyan;
    default:
        return TFirmware::Standard;
    }
}

// The journal and display are held by reference, so both must outlive the printer.
TFiscalPrinter::TFiscalPrinter(TPaperJournal& journal, TCustomerDisplay& display,
                               TFirmware firmware)
    : journal_(journal), display_(display), firmware_(firmware),
      state_(FactoryState(std::time(nullptr), firmware)) {}

// Recording stops first and its lines are dropped, so an interrupted receipt cannot be reprinted
// as a duplicate. paperOut_ and the plug flags are not part of state_, so they keep their values.
void TFiscalPrinter::Reset() {
    journal_.StopRecording();
    state_ = FactoryState(std::time(nullptr), firmware_);
    display_.Clear();
    journal_.PrintCentered("*** НУЛИРАНЕ НА ПАМЕТТА ***");
    journal_.Flush();
}

// The handler fills the answer's data and status; the checks after it depend on the state the
// handler left behind.
TPrinterAnswer TFiscalPrinter::Execute(std::uint8_t command, std::string_view data) {
    TPrinterAnswer answer;
    // An unknown command number changes no state and is answered only with the invalid-command
    // bit.
    if (const THandler handler = HandlerOf(command))
        (this->*handler)(data, answer);
    else
        answer.status.Raise(StatusBit::InvalidCommand);

    // A refused command goes out with no busy delay.
    if (answer.status.Refused()) answer.busy = std::chrono::milliseconds{0};
    // These bits are raised after the handler runs, so they show the state after this command. A
    // successful close therefore answers without the open bit.
    if (state_.receipt.kind == TReceiptKind::Fiscal)
        answer.status.Raise(StatusBit::FiscalReceiptOpen);
    if (state_.receipt.kind == TReceiptKind::NonFiscal)
        answer.status.Raise(StatusBit::NonFiscalReceiptOpen);
    // The status command reports the status bytes themselves as its data.
    if (command == kStatusCommand)
        answer.data.assign(answer.status.Bytes().begin(), answer.status.Bytes().end());
    // Flushed once per command, so the journal file is up to date after each answer.
    journal_.Flush();
    return answer;
}

// Only command 52 goes through SaleOrItemSale and accepts stored-item sales starting with "S";
// command 49 calls Sale directly. Any number not listed returns nullptr.
TFiscalPrinter::THandler TFiscalPrinter::HandlerOf(std::uint8_t command) {
    switch (command) {
    case 33:
        return &TFiscalPrinter::ClearDisplay;
    case 35:
        return &TFiscalPrinter::DisplayLower;
    case 38:
        return &TFiscalPrinter::OpenNonFiscalReceipt;
    case 39:
        return &TFiscalPrinter::CloseNonFiscalReceipt;
    case 42:
        return &TFiscalPrinter::NonFiscalText;
    case 43:
        return &TFiscalPrinter::HeaderFooter;
    case 44:
        return &TFiscalPrinter::PaperFeed;
    case 45:
        return &TFiscalPrinter::PaperCut;
    case 47:
        return &TFiscalPrinter::DisplayUpper;
    case 48:
        return &TFiscalPrinter::OpenFiscalReceipt;
    case 49:
        return &TFiscalPrinter::Sale;
    case 50:
        return &TFiscalPrinter::TaxRatesByPeriod;
    case 51:
        return &TFiscalPrinter::Subtotal;
    case 52:
        return &TFiscalPrinter::SaleOrItemSale;
    case 53:
        return &TFiscalPrinter::Payment;
    case 54:
        return &TFiscalPrinter::FiscalText;
    case 56:
        return &TFiscalPrinter::CloseFiscalReceipt;
    case 57:
        return &TFiscalPrinter::ClientInfo;
    case 61:
        return &TFiscalPrinter::SetDateTime;
    case 62:
        return &TFiscalPrinter::GetDateTime;
    case 63:
        return &TFiscalPrinter::DisplayDateTime;
    case 64:
        return &TFiscalPrinter::LastFiscalRecord;
    case 65:
        return &TFiscalPrinter::DailyTaxes;
    case 66:
        return &TFiscalPrinter::FiscalMemoryReview;
    case 67:
        return &TFiscalPrinter::DailySums;
    case 68:
        return &TFiscalPrinter::FreeFiscalRecords;
    case 69:
        return &TFiscalPrinter::DailyReport;
    case 70:
        return &TFiscalPrinter::ServiceMoney;
    case 71:
        return &TFiscalPrinter::PrintDiagnostic;
    case 72:
        return &TFiscalPrinter::Fiscalize;
    case 73:
        return &TFiscalPrinter::MemoryReportByNumbers;
    case 74:
        return &TFiscalPrinter::Status;
    case 76:
        return &TFiscalPrinter::FiscalCloseStatus;
    case 79:
        return &TFiscalPrinter::ShortMemoryReportByDates;
    case 90:
        return &TFiscalPrinter::DiagnosticInfo;
    case 94:
        return &TFiscalPrinter::MemoryReportByDates;
    case 95:
        return &TFiscalPrinter::ShortMemoryReportByNumbers;
    case 96:
        return &TFiscalPrinter::SetTaxRates;
    case 97:
        return &TFiscalPrinter::GetTaxRates;
    case 98:
        return &TFiscalPrinter::SetTaxNumber;
    case 99:
        return &TFiscalPrinter::GetTaxNumber;
    case 100:
        return &TFiscalPrinter::DisplayBoth;
    case 101:
        return &TFiscalPrinter::SetOperatorPassword;
    case 102:
        return &TFiscalPrinter::SetOperatorName;
    case 103:
        return &TFiscalPrinter::CurrentReceiptInfo;
    case 104:
        return &TFiscalPrinter::ClearOperator;
    case 105:
        return &TFiscalPrinter::OperatorsReport;
    case 106:
        return &TFiscalPrinter::OpenDrawer;
    case 107:
        return &TFiscalPrinter::ItemDatabase;
    case 108:
        return &TFiscalPrinter::DailyReportExtended;
    case 109:
        return &TFiscalPrinter::Duplicate;
    case 110:
        return &TFiscalPrinter::ExtraDailyInfo;
    case 111:
        return &TFiscalPrinter::ItemsReport;
    case 112:
        return &TFiscalPrinter::OperatorInfo;
    case 113:
        return &TFiscalPrinter::LastPrintedDocument;
    case 115:
        return &TFiscalPrinter::LogoRow;
    default:
        return nullptr;
    }
}

// Raises OutOfPaper and returns false while the out-of-paper fault is set from outside.
bool TFiscalPrinter::HavePaper(TPrinterAnswer& answer) {
    if (!paperOut_) return true;
    answer.status.Raise(StatusBit::OutOfPaper);
    return false;
}

// Returns the condition itself, so guards chain with || and stop at the first failure; only that
// guard's bit is raised.
bool TFiscalPrinter::Allowed(bool condition, TPrinterAnswer& answer) {
    if (!condition) answer.status.Raise(StatusBit::NotAllowed);
    return condition;
}

void TFiscalPrinter::SyntaxError(TPrinterAnswer& answer) {
    answer.status.Raise(StatusBit::SyntaxError);
}

// An operator with no stored password accepts any password. operatorNumber is used as an index and
// must already be range-checked.
bool TFiscalPrinter::PasswordMatches(int operatorNumber, std::string_view password) const {
    const TOperator& op = state_.operators[static_cast<std::size_t>(operatorNumber)];
    return op.password.empty() || op.password == password;
}

// Names are stored in the printer's coding and converted back for the journal.
std::string TFiscalPrinter::OperatorName(int operatorNumber) const {
    return PrinterTextToUtf8(state_.operators[static_cast<std::size_t>(operatorNumber)].name);
}

// For example, 12345 hundredths is sent as "12345" outside the Serbian firmware; the Serbian
// firmware formats it with FormatDecimal to two places.
std::string TFiscalPrinter::AmountField(std::int64_t hundredths) const {
    // The Serbian firmware writes its report amounts with a decimal point; the others send
    // whole hundredths.
    return firmware_ == TFirmware::Serbian ? FormatDecimal(hundredths, 2)
                                           : std::to_string(hundredths);
}

// Every amount is prefixed with a comma, so the result can be appended straight after another
// field. For example, groups {100, 250} with count 2 give ",100,250" on the standard firmware;
// count 0 gives "".
std::string TFiscalPrinter::GroupFields(const TGroupAmounts& groups, int count) const {
    std::string text;
    for (int group = 0; group < count; ++group)
        text += "," + AmountField(groups[static_cast<std::size_t>(group)]);
    return text;
}

// Serbian answers carry all kTaxGroups, Kenyan ones kKenyanTaxGroups, and the rest only the first
// four groups.
int TFiscalPrinter::GroupsInAnswers() const {
    if (firmware_ == TFirmware::Serbian) return kTaxGroups;
    return Kenyan() ? kKenyanTaxGroups : 4;
}

// Always the first four rates of the current record, zero-padded to two digits on every firmware:
// 0, 20, 20, 9 give "00,20,20,09".
std::string TFiscalPrinter::TaxRatesText() const {
    const auto& rates = state_.Rates().rates;
    return ZeroPadded(rates[0], 2) + "," + ZeroPadded(rates[1], 2) + "," + ZeroPadded(rates[2], 2) +
           "," + ZeroPadded(rates[3], 2);
}

// The emulated clock is system time shifted by state_.clockOffset, so it keeps running with real
// time.
std::time_t TFiscalPrinter::Now() const {
    return std::time(nullptr) + state_.clockOffset;
}

void TFiscalPrinter::PrintHeader() {
    if (state_.options.printHeader) {
        for (int line = 0; line < 6; ++line)
            if (!state_.headerLines[static_cast<std::size_t>(line)].empty())
                journal_.PrintCentered(state_.headerLines[static_cast<std::size_t>(line)]);
        if (state_.options.blankAfterHeader) journal_.Feed(1);
    }
    if (!state_.taxNumber.empty()) {
        journal_.PrintCentered("ДДС № " + PrinterTextToUtf8(state_.taxNumber));
        if (state_.options.blankAfterTaxNumber) journal_.Feed(1);
    }
    journal_.PrintRule();
}

// Shows the document counter padded to seven digits and the emulated time, then the caption,
// serial number and fiscal memory number.
void TFiscalPrinter::PrintDocumentEnd(std::string_view caption) {
    journal_.PrintColumns("№ " + ZeroPadded(state_.documents, 7), PaperDateTime(Now()));
    journal_.PrintCentered(caption);
    journal_.PrintColumns(state_.serialNumber, state_.fiscalMemoryNumber);
    journal_.Feed(1);
}

// Groups 0..3 are always listed, even at zero; later groups only when they hold an amount. The
// rate is multiplied by 100 so FormatDecimal prints it with two decimals.
void TFiscalPrinter::PrintGroupTotals(const TGroupAmounts& groups) {
    const auto& rates = state_.Rates().rates;
    for (int group = 0; group < kTaxGroups; ++group) {
        const auto index = static_cast<std::size_t>(group);
        if (group >= 4 && groups[index] == 0) continue;
        journal_.PrintColumns("ДДС " + TaxGroupLabel(group) + " = " +
                                  FormatDecimal(rates[index] * 100, 2) + "%",
                              FormatDecimal(groups[index], 2));
    }
}

namespace printer_detail {

// "a,,b" gives "a", "", "b"; empty text gives one empty field; a trailing separator gives a
// trailing empty field. The pieces are views into text, which must outlive them.
std::vector<std::string_view> Fields(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

namespace {

// localtime_r fills the caller's struct with local time instead of using shared static storage.
std::tm LocalTime(std::time_t when) {
    std::tm parts{};
    localtime_r(&when, &parts);
    return parts;
}

} // namespace

// Four-digit year for paper, for example "05-03-2024 14:07:09".
std::string PaperDateTime(std::time_t when) {
    const std::tm t = LocalTime(when);
    return ZeroPadded(t.tm_mday, 2) + "-" + ZeroPadded(t.tm_mon + 1, 2) + "-" +
           ZeroPadded(t.tm_year + 1900, 4) + " " + ZeroPadded(t.tm_hour, 2) + ":" +
           ZeroPadded(t.tm_min, 2) + ":" + ZeroPadded(t.tm_sec, 2);
}

// Same as PaperDateTime but with the year reduced modulo 100 to two digits.
std::string AnswerDateTime(std::time_t when) {
    const std::tm t = LocalTime(when);
    return ZeroPadded(t.tm_mday, 2) + "-" + ZeroPadded(t.tm_mon + 1, 2) + "-" +
           ZeroPadded(t.tm_year % 100, 2) + " " + ZeroPadded(t.tm_hour, 2) + ":" +
           ZeroPadded(t.tm_min, 2) + ":" + ZeroPadded(t.tm_sec, 2);
}

// Day, month and two-digit year with no separators; this is the form ParseShortDate reads back.
std::string ShortDate(std::time_t when) {
    const std::tm t = LocalTime(when);
    return ZeroPadded(t.tm_mday, 2) + ZeroPadded(t.tm_mon + 1, 2) + ZeroPadded(t.tm_year % 100, 2);
}

// Two-digit years map to 2000..2099 because tm_year counts from 1900. Time fields stay zero for
// midnight, and tm_isdst = -1 lets mktime choose daylight saving.
std::optional<std::time_t> ParseShortDate(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    const auto day = ParseNumberIn(text.substr(0, 2), 1, 31);
    const auto month = ParseNumberIn(text.substr(2, 2), 1, 12);
    const auto year = ParseNumberIn(text.substr(4, 2), 0, 99);
    if (!day || !month || !year) return std::nullopt;
    std::tm parts{};
    parts.tm_mday = *day;
    parts.tm_mon = *month - 1;
    parts.tm_year = 100 + *year;
    parts.tm_isdst = -1;
    const std::time_t when = std::mktime(&parts);
    // mktime moves 31-02 to March; such a date is refused.
    if (parts.tm_mday != *day) return std::nullopt;
    return when;
}

// Only plain digits pass, so signs and spaces are refused before ParseInteger runs. For example
// ("07", 1, 31) gives 7 and ("+7", 1, 31) gives nullopt.
std::optional<int> ParseNumberIn(std::string_view text, int lowest, int highest) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    const auto value = ParseInteger(text);
    if (!value || *value < lowest || *value > highest) return std::nullopt;
    return static_cast<int>(*value);
}

// Any character other than '0' or '1' is a syntax error for the caller.
std::optional<bool> ParseFlag(char c) {
    if (c == '0') return false;
    if (c == '1') return true;
    return std::nullopt;
}

} // namespace printer_detail

} // namespace fpemu
