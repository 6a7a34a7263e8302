// Daily reports, fiscal memory reports and the information commands.
#include "FiscalPrinter.h"

#include "Decimal.h"
#include "EmulatorConstants.h"
#include "TextCoding.h"

namespace fpemu {

using namespace printer_detail;

namespace {

// Implements the printer's report commands: daily X and Z reports, fiscal memory reports by date
// or by number, and the information commands that answer with fields read from the emulator state.
// The printing handlers share one pattern: parse the data string (bad syntax goes to SyntaxError),
// check paper and that no receipt is open, then print through journal_ and set answer.data and
// answer.busy. A clearing daily report appends a TClosure to state_.fiscalMemory and resets
// state_.day. The memory reports and several queries read those closures back. A closure's number
// is the memory size plus one when it is stored, so closure n sits at index n-1. The firmware
// variant (Kenyan, Serbian or Standard) changes several answer layouts.
constexpr std::time_t kSecondsPerDay = 24 * 60 * 60;

// Report kinds of the daily report: 0 and 1 clear the day (1 adds the operators), 2 only prints
// the day, 3 prints the operators.
bool ClearsDay(int kind) {
    return kind == 0 || kind == 1;
}

// Callers have already limited kind to 0..3, so the default branch is only reached for kind 3.
std::string ReportTitle(int kind) {
    switch (kind) {
    case 0:
        return "ДНЕВЕН ОТЧЕТ С НУЛИРАНЕ";
    case 1:
        return "ДНЕВЕН ОТЧЕТ С НУЛИРАНЕ И ОПЕРАТОРИ";
    case 2:
        return "ДНЕВЕН ОТЧЕТ БЕЗ НУЛИРАНЕ";
    default:
        return "ОТЧЕТ ПО ОПЕРАТОРИ";
    }
}

// Amounts of the last record answer have a fixed width, so that its date lands at a fixed
// position (75) whatever the amounts are.
constexpr int kRecordAmountWidth = 13;

} // namespace

// The leading run of digits is the kind and the rest may hold only N and A characters, in any
// order and repeated. For example, "1NA" gives kind 1 with flags "NA", while "12" fails because 12
// lies outside 0..3.
void TFiscalPrinter::DailyReport(std::string_view data, TPrinterAnswer& answer) {
    // kind digit, then "N" (clear the operators) and "A" (clear the items' quantities)
    std::size_t digits = 0;
    while (digits < data.size() && data[digits] >= '0' && data[digits] <= '9')
        ++digits;
    const auto kind = ParseNumberIn(data.substr(0, digits), 0, 3);
    std::string flags(data.substr(digits));
    if (!kind || flags.find_first_not_of("NA") != std::string::npos) return SyntaxError(answer);
    // The Kenyan firmware reads "N" the other way round: it keeps the operators' counters,
    // which a closing report clears otherwise.
    if (Kenyan()) flags = flags.find('N') == std::string::npos && ClearsDay(*kind) ? "N" : "";
    // After the Kenyan rewrite, flags holds at most "N", so on that firmware the A flag never
    // clears item quantities.
    PrintReport(*kind, false, flags, answer);
}

// The extended form takes only the kind digit and passes no flags, so it never clears operator
// counters or item quantities. It still prints the operator section for every kind.
void TFiscalPrinter::DailyReportExtended(std::string_view data, TPrinterAnswer& answer) {
    const auto kind = ParseNumberIn(data, 0, 3);
    if (!kind) return SyntaxError(answer);
    PrintReport(*kind, true, {}, answer);
}

void TFiscalPrinter::PrintReport(int kind, bool extended, const std::string& flags,
                                 TPrinterAnswer& answer) {
    // Paper is checked first. A report is refused while a receipt is open.
    if (!HavePaper(answer) || !Allowed(state_.receipt.kind == TReceiptKind::None, answer)) return;
    const bool clearing = ClearsDay(kind);
    // Only a clearing report needs a free fiscal memory slot. A full memory raises
    // FiscalMemoryFull before anything is printed or counted, while an X report still prints.
    if (clearing && state_.fiscalMemory.size() >= static_cast<std::size_t>(kFiscalMemoryRecords)) {
        answer.status.Raise(StatusBit::FiscalMemoryFull);
        return;
    }

    ++state_.documents;
    const TDayTotals& day = state_.day;
    // An X report also shows the number the next Z report will get: with 5 closures stored, both
    // print as № 0006.
    const int number = static_cast<int>(state_.fiscalMemory.size()) + 1;
    PrintHeader();
    journal_.PrintCentered(ReportTitle(kind));
    if (extended) journal_.PrintCentered("РАЗШИРЕН");
    journal_.PrintCentered((clearing ? "Z-ОТЧЕТ № " : "X-ОТЧЕТ № ") + ZeroPadded(number, 4));
    journal_.PrintRule();
    // Kind 3 is the operators-only report, so it skips the day totals.
    if (kind != 3) {
        PrintGroupTotals(day.groups);
        journal_.PrintColumns("ОБОРОТ", FormatDecimal(Sum(day.groups), 2));
        journal_.PrintColumns("СТОРНО", FormatDecimal(day.voids, 2));
        for (int payment = 0; payment < PaymentKinds; ++payment) {
            static const char* const captions[] = {"В БРОЙ", "КРЕДИТ", "ЧЕК", "ДЕБИТНА КАРТА"};
            journal_.PrintColumns(captions[payment], FormatDecimal(day.payments[payment], 2));
        }
        journal_.PrintColumns("СЛУЖЕБНО ВЪВЕДЕНИ", FormatDecimal(day.serviceIn, 2));
        journal_.PrintColumns("СЛУЖЕБНО ИЗВЕДЕНИ", FormatDecimal(day.serviceOut, 2));
        journal_.PrintColumns("ФИСКАЛНИ БОНОВЕ", std::to_string(day.fiscalReceipts));
        journal_.PrintColumns("ВСИЧКИ БОНОВЕ", std::to_string(day.allReceipts));
    }
    // Operators are printed from place 1 to kOperators. Places with no receipts are left out of
    // this section.
    if (kind == 1 || kind == 3 || extended) {
        for (int place = 1; place <= kOperators; ++place) {
            const TOperatorCounters& counters =
                state_.operators[static_cast<std::size_t>(place)].counters;
            if (counters.receipts == 0) continue;
            journal_.Print(std::to_string(place) + " " + OperatorName(place));
            journal_.PrintColumns("  БОНОВЕ", std::to_string(counters.receipts));
            journal_.PrintColumns("  ПРОДАЖБИ", FormatDecimal(counters.salesSum, 2));
            journal_.PrintColumns("  ОТСТЪПКИ", FormatDecimal(counters.discountSum, 2));
            journal_.PrintColumns("  НАДБАВКИ", FormatDecimal(counters.surchargeSum, 2));
            journal_.PrintColumns("  СТОРНО", FormatDecimal(counters.voidSum, 2));
        }
    }
    journal_.PrintRule();
    PrintDocumentEnd(clearing ? "ФИСКАЛЕН ОТЧЕТ" : "СЛУЖЕБЕН ОТЧЕТ");
    answer.busy = kDailyReportTime;

    const TGroupAmounts groups = day.groups;
    // Serbian answers carry the plain number and kTaxGroups groups. The other firmwares pad the
    // number to four digits and send GroupsInAnswers() groups, so number 7 reads "7," or "0007,".
    if (firmware_ == TFirmware::Serbian)
        answer.data = std::to_string(number) + "," + AmountField(Sum(groups)) +
                      GroupFields(groups, kTaxGroups);
    else
        answer.data = ZeroPadded(number, 4) + "," + AmountField(Sum(groups)) +
                      GroupFields(groups, GroupsInAnswers());

    // The closure takes the same number that was printed and answered, which keeps closure numbers
    // equal to their index plus one. The day totals are reset only after the answer has been built
    // from them.
    if (clearing) {
        TClosure closure;
        closure.number = number;
        closure.when = Now();
        closure.groups = groups;
        closure.fiscalReceipts = day.fiscalReceipts;
        state_.fiscalMemory.push_back(closure);
        state_.day = TDayTotals{};
    }
    // The flags act whatever the kind is, so "2N" prints an X report and still clears the operator
    // counters of every entry in state_.operators.
    if (flags.find('N') != std::string::npos)
        for (TOperator& op : state_.operators)
            op.counters = TOperatorCounters{};
    if (flags.find('A') != std::string::npos)
        for (auto& entry : state_.items)
            entry.second.soldQuantity = 0;
}

// The caller chooses and orders the records and has already checked paper and receipt state. The
// detailed layout prints each closure before the totals; the short one prints only the count and
// the totals. Both add up every group of every record.
void TFiscalPrinter::PrintMemoryReport(const std::vector<const TClosure*>& records, bool detailed,
                                       std::string_view range) {
    ++state_.documents;
    PrintHeader();
    journal_.PrintCentered(detailed ? "ПОДРОБЕН ОТЧЕТ НА ФИСКАЛНАТА ПАМЕТ"
                                    : "КРАТЪК ОТЧЕТ НА ФИСКАЛНАТА ПАМЕТ");
    journal_.PrintCentered(range);
    journal_.PrintRule();
    TGroupAmounts totals{};
    for (const TClosure* record : records) {
        if (detailed) {
            journal_.PrintColumns("Z № " + ZeroPadded(record->number, 4),
                                  PaperDateTime(record->when));
            PrintGroupTotals(record->groups);
            journal_.PrintColumns("ОБОРОТ", FormatDecimal(record->Total(), 2));
        }
        for (std::size_t group = 0; group < totals.size(); ++group)
            totals[group] += record->groups[group];
    }
    if (records.empty()) journal_.PrintCentered("НЯМА ЗАПИСИ");
    journal_.PrintRule();
    journal_.PrintColumns("ЗАПИСИ", std::to_string(records.size()));
    PrintGroupTotals(totals);
    journal_.PrintColumns("ОБЩО", FormatDecimal(Sum(totals), 2));
    PrintDocumentEnd("СЛУЖЕБЕН ОТЧЕТ");
}

namespace {

// "ddmmyy,ddmmyy": the closures made on those days and the days between.
std::optional<std::pair<std::time_t, std::time_t>> ParseDateRange(std::string_view data) {
    // The end of the range is exclusive: it lies one day after the parsed to date. This is why
    // equal dates select a single day. Reversed dates are rejected.
    const auto fields = Fields(data, ',');
    if (fields.size() != 2) return std::nullopt;
    const auto from = ParseShortDate(fields[0]);
    const auto to = ParseShortDate(fields[1]);
    if (!from || !to || *from > *to) return std::nullopt;
    return std::make_pair(*from, *to + kSecondsPerDay);
}

// The Kenyan firmware also takes a whole month ("mmyy") or a whole year ("yy").
std::optional<std::pair<std::time_t, std::time_t>> ParsePeriod(std::string_view data, bool kenyan) {
    // Data that is not Kenyan, or not 4 or 2 characters long, is read as a date range. The Kenyan
    // forms are split by their length.
    if (!kenyan || (data.size() != 4 && data.size() != 2)) return ParseDateRange(data);
    const bool month = data.size() == 4;
    // In the year form the month is parsed from the literal "01", so it always succeeds and is
    // only used in the month form.
    const auto first = ParseNumberIn(month ? data.substr(0, 2) : "01", 1, 12);
    const auto year = ParseNumberIn(data.substr(data.size() - 2), 0, 99);
    if (!first || !year) return std::nullopt;
    const auto start = [](int y, int m) {
        std::tm parts{};
        parts.tm_mday = 1;
        parts.tm_mon = m - 1;
        // tm_year counts years since 1900, so yy maps to 2000+yy. tm_isdst of -1 lets mktime
        // decide daylight saving for the local time.
        parts.tm_year = 100 + y;
        parts.tm_isdst = -1;
        return std::mktime(&parts);
    };
    // A year runs from January 1 of yy up to, but not including, January 1 of yy+1.
    if (!month) return std::make_pair(start(*year, 1), start(*year + 1, 1));
    // December rolls over into January of the next year, so "12yy" ends at the start of year yy+1.
    return std::make_pair(start(*year, *first),
                          *first == 12 ? start(*year + 1, 1) : start(*year, *first + 1));
}

// Both numbers must lie in 1..9999 with from not above to. The range is inclusive at both ends.
std::optional<std::pair<int, int>> ParseNumberRange(std::string_view data) {
    const auto fields = Fields(data, ',');
    if (fields.size() != 2) return std::nullopt;
    const auto from = ParseNumberIn(fields[0], 1, 9999);
    const auto to = ParseNumberIn(fields[1], 1, 9999);
    if (!from || !to || *from > *to) return std::nullopt;
    return std::make_pair(*from, *to);
}

} // namespace

// Syntax is checked before paper, so malformed data is reported as a syntax error even without
// paper. A closure is selected when its time falls in the half-open period. The raw data text is
// printed as the range line.
void TFiscalPrinter::MemoryReportByDates(std::string_view data, TPrinterAnswer& answer) {
    const auto range = ParsePeriod(data, Kenyan());
    if (!range) return SyntaxError(answer);
    if (!HavePaper(answer) || !Allowed(state_.receipt.kind == TReceiptKind::None, answer)) return;
    std::vector<const TClosure*> records;
    for (const TClosure& record : state_.fiscalMemory)
        if (record.when >= range->first && record.when < range->second) records.push_back(&record);
    PrintMemoryReport(records, true, std::string(data));
    answer.busy = kDetailedMemoryReportTime;
}

// The totals here feed only the answer; PrintMemoryReport adds up its own totals for the paper.
void TFiscalPrinter::ShortMemoryReportByDates(std::string_view data, TPrinterAnswer& answer) {
    const auto range = ParsePeriod(data, Kenyan());
    if (!range) return SyntaxError(answer);
    if (!HavePaper(answer) || !Allowed(state_.receipt.kind == TReceiptKind::None, answer)) return;
    std::vector<const TClosure*> records;
    TGroupAmounts totals{};
    for (const TClosure& record : state_.fiscalMemory) {
        if (record.when >= range->first && record.when < range->second) {
            records.push_back(&record);
            for (std::size_t group = 0; group < totals.size(); ++group)
                totals[group] += record.groups[group];
        }
    }
    PrintMemoryReport(records, false, std::string(data));
    answer.busy = kShortMemoryReportTime;
    // "P" and the sums of the period in hundredths; "F" when the period holds no closure.
    if (records.empty()) {
        answer.data = "F";
        return;
    }
    // The first field is the sum of all groups, but only groups A..D follow it. For example,
    // totals 100, 50, 0, 0 answer "P,150,100,50,0,0".
    answer.data = "P," + std::to_string(Sum(totals));
    for (int group = 0; group < 4; ++group)
        answer.data += "," + std::to_string(totals[static_cast<std::size_t>(group)]);
}

void TFiscalPrinter::MemoryReportByNumbers(std::string_view data, TPrinterAnswer& answer) {
    MemoryReportByNumbers(data, answer, true);
}

void TFiscalPrinter::ShortMemoryReportByNumbers(std::string_view data, TPrinterAnswer& answer) {
    MemoryReportByNumbers(data, answer, false);
}

// The detailed and the short report print the same closures; only the layout and the time differ.
void TFiscalPrinter::MemoryReportByNumbers(std::string_view data, TPrinterAnswer& answer,
                                           bool detailed) {
    // Numbers beyond the stored closures simply match nothing, so the report prints "НЯМА ЗАПИСИ"
    // and counts zero records.
    const auto range = ParseNumberRange(data);
    if (!range) return SyntaxError(answer);
    if (!HavePaper(answer) || !Allowed(state_.receipt.kind == TReceiptKind::None, answer)) return;
    std::vector<const TClosure*> records;
    for (const TClosure& record : state_.fiscalMemory)
        if (record.number >= range->first && record.number <= range->second)
            records.push_back(&record);
    PrintMemoryReport(records, detailed, std::string(data));
    answer.busy = detailed ? kDetailedMemoryReportTime : kShortMemoryReportTime;
}

// With an empty fiscal memory, the answer describes a default-constructed closure stamped with the
// current time.
void TFiscalPrinter::LastFiscalRecord(std::string_view, TPrinterAnswer& answer) {
    // number(4), total, A, B, C, D (13 digits each), date "ddmmyy" at position 75
    TClosure none;
    none.when = Now();
    const TClosure& record = state_.fiscalMemory.empty() ? none : state_.fiscalMemory.back();
    // No comma is added after the number here; the first character of the GroupFields output comes
    // right after it, which is the character DailyTaxes strips.
    if (Kenyan()) {
        // number, A..E in hundredths, date "ddmmyy"
        answer.data = ZeroPadded(record.number, 4) + GroupFields(record.groups, kKenyanTaxGroups) +
                      "," + ShortDate(record.when);
        return;
    }
    // The date position follows from the widths: 4 for the number, plus 1 and 13 for the total,
    // plus four times 14 for A..D, plus 1 for the final comma. That gives 4+14+56+1 = 75.
    answer.data =
        ZeroPadded(record.number, 4) + "," + ZeroPadded(record.Total(), kRecordAmountWidth);
    for (int group = 0; group < 4; ++group)
        answer.data +=
            "," + ZeroPadded(record.groups[static_cast<std::size_t>(group)], kRecordAmountWidth);
    answer.data += "," + ShortDate(record.when);
}

void TFiscalPrinter::DailyTaxes(std::string_view, TPrinterAnswer& answer) {
    // total, A..I in hundredths: the first five fields serve every firmware but the Kenyan
    // one, which sends its groups A..E alone
    const TGroupAmounts& groups = state_.day.groups;
    if (Kenyan()) {
        // substr(1) drops the first character of the GroupFields output, so the answer starts
        // directly with the first group.
        answer.data = GroupFields(groups, kKenyanTaxGroups).substr(1);
        return;
    }
    // The sum comes first, followed by every group held in TGroupAmounts.
    answer.data = std::to_string(Sum(groups));
    for (std::int64_t amount : groups)
        answer.data += "," + std::to_string(amount);
}

// The number must not exceed the stored closure count. The record is then taken at index number-1,
// which relies on closures being numbered from 1 in storage order. For totals 100, 200, 300 and
// number 3, the answer is "300,600".
void TFiscalPrinter::FiscalMemoryReview(std::string_view data, TPrinterAnswer& answer) {
    const auto number = ParseNumberIn(data, 1, 9999);
    if (!number) return SyntaxError(answer);
    if (!Allowed(*number <= static_cast<int>(state_.fiscalMemory.size()), answer)) return;
    std::int64_t cumulative = 0;
    for (const TClosure& record : state_.fiscalMemory)
        if (record.number <= *number) cumulative += record.Total();
    const TClosure& record = state_.fiscalMemory[static_cast<std::size_t>(*number - 1)];
    answer.data = std::to_string(record.Total()) + "," + std::to_string(cumulative);
}

void TFiscalPrinter::DailySums(std::string_view, TPrinterAnswer& answer) {
    // sales, voids, unpaid (credit), fiscal receipts, all receipts of the day
    const TDayTotals& day = state_.day;
    answer.data = std::to_string(day.positiveSales) + "," + std::to_string(day.voids) + "," +
                  std::to_string(day.payments[Credit]) + "," + std::to_string(day.fiscalReceipts) +
                  "," + std::to_string(day.allReceipts);
}

// Both the free count and the capacity are padded to four digits.
void TFiscalPrinter::FreeFiscalRecords(std::string_view, TPrinterAnswer& answer) {
    const int used = static_cast<int>(state_.fiscalMemory.size());
    answer.data =
        ZeroPadded(kFiscalMemoryRecords - used, 4) + "," + ZeroPadded(kFiscalMemoryRecords, 4);
}

void TFiscalPrinter::TaxRatesByPeriod(std::string_view data, TPrinterAnswer& answer) {
    // "P" A "," B "," C "," D "," ddmmyy: the rates in force (at the end of the period, when one
    // is given) and the day they were set; "F" when none was in force then.
    const TTaxRateRecord* record = &state_.Rates();
    if (!data.empty()) {
        const auto range = ParseDateRange(data);
        if (!range) return SyntaxError(answer);
        record = nullptr;
        // The last record in list order that was set before the end of the period wins. If none
        // qualifies, record stays null and the answer is "F".
        for (const TTaxRateRecord& candidate : state_.taxRates)
            if (candidate.since < range->second) record = &candidate;
    }
    if (!record) {
        answer.data = "F";
        return;
    }
    answer.data = "P";
    for (int group = 0; group < 4; ++group) {
        const int rate = record->rates[static_cast<std::size_t>(group)];
        // Kenyan answers multiply the rate by 100 and format it with two decimals. The others pad
        // it to two digits. Each rate is followed by a comma before the date.
        answer.data += (Kenyan() ? FormatDecimal(rate * 100, 2) : ZeroPadded(rate, 2)) + ",";
    }
    answer.data += ShortDate(record->since);
}

// The closure number is the next one, the same number PrintReport would give the day's Z report.
void TFiscalPrinter::ExtraDailyInfo(std::string_view, TPrinterAnswer& answer) {
    // cash, credit, debit card, cheque, number of the day's closure, last fiscal receipt
    const TDayTotals& day = state_.day;
    answer.data = std::to_string(day.payments[Cash]) + "," + std::to_string(day.payments[Credit]) +
                  "," + std::to_string(day.payments[Debit]) + "," +
                  std::to_string(day.payments[Cheque]) + "," +
                  std::to_string(state_.fiscalMemory.size() + 1) + "," +
                  std::to_string(state_.fiscalReceipts);
}

void TFiscalPrinter::LastPrintedDocument(std::string_view, TPrinterAnswer& answer) {
    // The count covers every document that increments state_.documents, including each report
    // printed in this file.
    answer.data = std::to_string(state_.documents);
}

void TFiscalPrinter::CurrentReceiptInfo(std::string_view, TPrinterAnswer& answer) {
    // can-void, tax groups; then invoice flag and invoice number, or the groups E..I on the
    // Serbian firmware
    const TReceipt& receipt = state_.receipt;
    const bool fiscal = receipt.kind == TReceiptKind::Fiscal;
    // Voiding is possible only in an open fiscal receipt whose payment has not started.
    answer.data = fiscal && !receipt.paymentStarted ? "1" : "0";
    const int groups = GroupsInAnswers();
    for (int group = 0; group < groups; ++group)
        answer.data += "," + std::to_string(receipt.groups[static_cast<std::size_t>(group)]);
    // Only the Standard firmware appends the invoice fields. The invoice number is sent as 0 when
    // the receipt is not an invoice.
    if (firmware_ == TFirmware::Standard)
        answer.data += std::string(",") + (receipt.invoice ? "1" : "0") + "," +
                       std::to_string(receipt.invoice ? receipt.invoiceNumber : 0);
}

void TFiscalPrinter::FiscalCloseStatus(std::string_view data, TPrinterAnswer& answer) {
    // open digit, items (4 digits), amount, and with "T" the amount tendered
    if (!data.empty() && data != "T") return SyntaxError(answer);
    const TReceipt& receipt = state_.receipt;
    // The open digit is 0 only when no receipt of any kind is open.
    answer.data = std::string(receipt.kind == TReceiptKind::None ? "0" : "1") + "," +
                  ZeroPadded(receipt.items, 4) + "," + std::to_string(receipt.Total());
    // The Kenyan firmware always sends the amount tendered.
    if (data == "T" || Kenyan()) answer.data += "," + std::to_string(receipt.tendered);
}

void TFiscalPrinter::Status(std::string_view data, TPrinterAnswer& answer) {
    // Empty data, "W" and "X" all get the same answer, since the data does not change it. The
    // result of HavePaper is ignored because only its status bits are wanted.
    if (data.size() > 1 || (data.size() == 1 && data != "W" && data != "X"))
        return SyntaxError(answer);
    // The status command answers even without paper, and says so.
    HavePaper(answer);
}

void TFiscalPrinter::DiagnosticInfo(std::string_view data, TPrinterAnswer& answer) {
    if (data.size() > 1 || (data.size() == 1 && data != "0" && data != "1"))
        return SyntaxError(answer);
    // The checksum request only changes the Standard firmware's version text. The Kenyan and
    // Serbian answers ignore it.
    const bool checksum = data == "1";
    if (Kenyan()) {
        // "revision date time", checksum, switches, serial number, fiscal memory number
        answer.data = "KE1.00 10Jan25 12:00,5A3C,00000000," + state_.serialNumber + "," +
                      state_.fiscalMemoryNumber;
        return;
    }
    if (firmware_ == TFirmware::Serbian) {
        answer.data = "1.00SR 10Jan25 12:00,5A3C,00000000,3," + state_.serialNumber + "," +
                      state_.fiscalMemoryNumber;
        return;
    }
    // Read by position: version (six characters when the checksum is asked for, else four),
    // 13 characters of firmware date and time, then checksum, switches, country, serial number
    // and fiscal memory number.
    answer.data = std::string(checksum ? "1.00BG" : "1.00") + "10Jan25 12:00,5A3C,00000000,0," +
                  state_.serialNumber + "," + state_.fiscalMemoryNumber;
}

void TFiscalPrinter::PrintDiagnostic(std::string_view, TPrinterAnswer& answer) {
    // Unlike the daily and memory reports, this document prints no header before its title.
    if (!HavePaper(answer) || !Allowed(state_.receipt.kind == TReceiptKind::None, answer)) return;
    ++state_.documents;
    journal_.PrintCentered("ДИАГНОСТИКА");
    journal_.PrintColumns("ФЪРМУЕР", "1.00 10Jan25 12:00");
    journal_.PrintColumns("КОНТРОЛНА СУМА", "5A3C");
    journal_.PrintColumns("СЕРИЕН №", state_.serialNumber);
    journal_.PrintColumns("ФП №", state_.fiscalMemoryNumber);
    journal_.PrintColumns("ФИСКАЛИЗИРАН", state_.fiscalized ? "ДА" : "НЕ");
    journal_.PrintColumns("ДАНЪЧНИ СТАВКИ", TaxRatesText());
    journal_.PrintColumns("СВОБОДНИ ЗАПИСИ",
                          std::to_string(kFiscalMemoryRecords - state_.fiscalMemory.size()));
    PrintDocumentEnd("СЛУЖЕБЕН БОН");
    answer.busy = kDiagnosticPrintTime;
}

// The daily form "0" skips items whose sold quantity is zero. A daily report with the A flag
// resets those quantities, except on Kenyan firmware.
void TFiscalPrinter::ItemsReport(std::string_view data, TPrinterAnswer& answer) {
    // "0": the items sold today, "1": every item
    if (data != "0" && data != "1") return SyntaxError(answer);
    if (!HavePaper(answer) || !Allowed(state_.receipt.kind == TReceiptKind::None, answer)) return;
    ++state_.documents;
    journal_.PrintCentered(data == "0" ? "ДНЕВЕН ОТЧЕТ ПО АРТИКУЛИ" : "ОТЧЕТ НА АРТИКУЛИТЕ");
    journal_.PrintRule();
    // Items are printed in the iteration order of state_.items. Quantities use three decimals and
    // prices two.
    for (const auto& [number, item] : state_.items) {
        if (data == "0" && item.soldQuantity == 0) continue;
        journal_.Print(std::to_string(number) + " " + PrinterTextToUtf8(item.name));
        journal_.PrintColumns("  " + FormatDecimal(item.soldQuantity, 3) + " x " +
                                  FormatDecimal(item.price, 2),
                              TaxGroupLabel(item.group));
    }
    journal_.PrintRule();
    PrintDocumentEnd("СЛУЖЕБЕН БОН");
    answer.busy = kListReportTime;
}

// Unlike the operator section of PrintReport, this prints every operator from 1 to kOperators,
// including those with no receipts. It resets no counters.
void TFiscalPrinter::OperatorsReport(std::string_view, TPrinterAnswer& answer) {
    if (!HavePaper(answer) || !Allowed(state_.receipt.kind == TReceiptKind::None, answer)) return;
    ++state_.documents;
    journal_.PrintCentered("ОТЧЕТ ПО ОПЕРАТОРИ");
    journal_.PrintRule();
    for (int number = 1; number <= kOperators; ++number) {
        const TOperatorCounters& c = state_.operators[static_cast<std::size_t>(number)].counters;
        journal_.Print(std::to_string(number) + " " + OperatorName(number));
        journal_.PrintColumns("  БОНОВЕ / ПРОДАЖБИ",
                              std::to_string(c.receipts) + " / " + FormatDecimal(c.salesSum, 2));
    }
    journal_.PrintRule();
    PrintDocumentEnd("СЛУЖЕБЕН БОН");
    answer.busy = kListReportTime;
}

} // namespace fpemu
