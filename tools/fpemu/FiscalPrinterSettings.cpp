// Settings of the printer, operators, service money, paper, drawer and customer display.
#include "FiscalPrinter.h"

#include "Decimal.h"
#include "EmulatorConstants.h"
#include "TextCoding.h"

namespace fpemu {

using namespace printer_detail;

namespace {

// Longer header text is cut to this many characters by Utf8Left after conversion from printer
// text, not refused.
constexpr std::size_t kHeaderLineLength = 40;
// A longer tax number is refused. An empty one is accepted and stored, and Fiscalize then refuses
// to run because it needs a non-empty tax number.
constexpr std::size_t kTaxNumberLength = 14;
// A new operator password must have from 1 to this many bytes.
constexpr std::size_t kPasswordLength = 8;
// Names longer than this many bytes are cut, not refused.
constexpr std::size_t kOperatorNameLength = 24;
// Fiscalize takes exactly this many bytes, padding included.
constexpr std::size_t kSerialNumberLength = 8;
// Upper bound for fed lines on both firmware variants. In the one-byte form a byte up to 0xFF
// could give up to 207 lines, so this bound is what refuses the rest.
constexpr int kMaxFeedLines = 99;
// OpenDrawer only range-checks its pulse length against this bound.
constexpr int kMaxDrawerPulse = 10000;

// Reads exactly the number of "0"/"1" flags asked for.
std::optional<std::vector<bool>> Flags(std::string_view text, std::size_t count) {
    // The length must match exactly, so 'P' needs four flags and both 'P101' and 'P10101' fail.
    // One bad character discards the whole set, which lets HeaderFooter change nothing on error.
    if (text.size() != count) return std::nullopt;
    std::vector<bool> flags;
    for (char c : text) {
        const auto flag = ParseFlag(c);
        if (!flag) return std::nullopt;
        flags.push_back(*flag);
    }
    return flags;
}

// "dd-mm-yy hh:nn:ss"
std::optional<std::time_t> ParseAnswerDateTime(std::string_view text) {
    // Checks the separators at their fixed positions. It then hands the six date digits, without
    // dashes, to ParseShortDate and range-checks hour 0–23 and minute and second 0–59. Any failed
    // part makes the whole value empty.
    if (text.size() != 17 || text[2] != '-' || text[5] != '-' || text[8] != ' ' ||
        text[11] != ':' || text[14] != ':')
        return std::nullopt;
    const auto date =
        ParseShortDate(std::string(text.substr(0, 2)) + std::string(text.substr(3, 2)) +
                       std::string(text.substr(6, 2)));
    const auto hour = ParseNumberIn(text.substr(9, 2), 0, 23);
    const auto minute = ParseNumberIn(text.substr(12, 2), 0, 59);
    const auto second = ParseNumberIn(text.substr(15, 2), 0, 59);
    if (!date || !hour || !minute || !second) return std::nullopt;
    std::tm parts{};
    // The parsed date is split into local fields so that only its time of day is replaced. A
    // tm_isdst of -1 lets mktime work out daylight saving itself instead of keeping the date's
    // flag.
    localtime_r(&*date, &parts);
    parts.tm_hour = *hour;
    parts.tm_min = *minute;
    parts.tm_sec = *second;
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

// Refuses control bytes below 0x20 and commas, since commas separate fields in answers such as the
// tax number and serial number pair. Bytes from 0x80 up pass, so non-ASCII printer text is
// allowed.
bool Printable(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == ',') return false;
    return true;
}

} // namespace

// The first byte selects the sub-command: '0' to '7' replace a header line, and 'P', 'H', 'L' and
// 'A' set option flags. Options are changed on a local copy that is written back only at the end,
// so a refused command leaves them as they were.
void TFiscalPrinter::HeaderFooter(std::string_view data, TPrinterAnswer& answer) {
    if (data.empty()) return SyntaxError(answer);
    const char what = data[0];
    const std::string_view rest = data.substr(1);
    TPrintOptions options = state_.options;
    if (what >= '0' && what <= '7') {
        // Header lines can be changed only while no receipt is open.
        if (!Allowed(state_.receipt.kind == TReceiptKind::None, answer)) return;
        state_.headerLines[static_cast<std::size_t>(what - '0')] =
            Utf8Left(PrinterTextToUtf8(rest), kHeaderLineLength);
        return;
    }
    // Each option sub-command takes a fixed count of flags. For example, 'P1010' turns on the
    // blank line after the header and the one after the footer, and turns off the other two.
    std::size_t count = 0;
    switch (what) {
    case 'P':
        count = 4;
        break;
    case 'H':
        count = 1;
        break;
    case 'L':
        count = 2;
        break;
    case 'A':
        count = 1;
        break;
    default:
        return SyntaxError(answer);
    }
    // Syntax is checked before the receipt state, so a malformed command gets a syntax error even
    // while a receipt is open.
    const auto flags = Flags(rest, count);
    if (!flags) return SyntaxError(answer);
    if (!Allowed(state_.receipt.kind == TReceiptKind::None, answer)) return;
    const std::vector<bool>& f = *flags;
    switch (what) {
    case 'P':
        options.blankAfterHeader = f[0];
        options.blankAfterTaxNumber = f[1];
        options.blankAfterFooter = f[2];
        options.ruleBeforeTotal = f[3];
        break;
    case 'H':
        options.printHeader = f[0];
        break;
    case 'L':
        options.logo1 = f[0];
        options.logo2 = f[1];
        break;
    // Only 'A' can reach here, since the first switch refused every other byte.
    default:
        options.invoicesAllowed = f[0];
        break;
    }
    state_.options = options;
}

void TFiscalPrinter::LogoRow(std::string_view data, TPrinterAnswer& answer) {
    // a sub-command byte, the row in decimal, "," and the row's bits in hexadecimal
    const std::size_t comma = data.find(',');
    // The sub-command byte itself is not read. For example, 'x12,FF00' stores 'FF00' for row 12;
    // the bits are kept as text without checking, and no receipt or paper check applies.
    if (data.size() < 2 || comma == std::string_view::npos) return SyntaxError(answer);
    // A row outside 0 to 999, or row text that is not a number, is refused.
    const auto row = ParseNumberIn(data.substr(1, comma - 1), 0, 999);
    if (!row) return SyntaxError(answer);
    state_.logoRows[*row] = std::string(data.substr(comma + 1));
}

void TFiscalPrinter::SetDateTime(std::string_view data, TPrinterAnswer& answer) {
    const auto when = ParseAnswerDateTime(data);
    if (!when) return SyntaxError(answer);
    if (!Allowed(state_.receipt.kind == TReceiptKind::None, answer)) return;
    // Only the difference between the requested time and the host clock is kept, so a time one
    // hour ahead of the host stores 3600.
    state_.clockOffset = *when - std::time(nullptr);
}

void TFiscalPrinter::GetDateTime(std::string_view, TPrinterAnswer& answer) {
    answer.data = AnswerDateTime(Now());
}

void TFiscalPrinter::SetTaxRates(std::string_view data, TPrinterAnswer& answer) {
    // "AA,BB,CC,DD" in whole percent
    const auto fields = Fields(data, ',');
    if (fields.size() != 4) return SyntaxError(answer);
    // Starts from a copy of the current record so that its other fields carry over; since is
    // overwritten below.
    TTaxRateRecord record = state_.Rates();
    for (std::size_t group = 0; group < 4; ++group) {
        // A field longer than two characters is refused before parsing, so '020' fails even though
        // its value would fit.
        const auto rate =
            fields[group].size() <= 2 ? ParseNumberIn(fields[group], 0, 99) : std::nullopt;
        if (!rate) return SyntaxError(answer);
        record.rates[group] = *rate;
    }
    // Rates are written into the fiscal memory and may change only between two days.
    if (!HavePaper(answer) ||
        !Allowed(state_.receipt.kind == TReceiptKind::None && state_.day.Empty(), answer))
        return;
    // Each rate change uses one fiscal memory record. With none left, the FiscalMemoryFull status
    // is raised and nothing is stored or printed; the paper and receipt checks come first.
    if (state_.taxRateRecordsLeft == 0) {
        answer.status.Raise(StatusBit::FiscalMemoryFull);
        return;
    }
    record.since = Now();
    // Records are appended, so earlier rates stay in the list with their own since time.
    state_.taxRates.push_back(record);
    --state_.taxRateRecordsLeft;
    journal_.PrintCentered("НОВИ ДАНЪЧНИ СТАВКИ");
    // Rates are whole percent, so multiplying by 100 gives the hundredths that FormatDecimal
    // writes with two decimals: a rate of 20 becomes 2000.
    for (int group = 0; group < 4; ++group)
        journal_.PrintColumns(
            "ДДС " + TaxGroupLabel(group),
            FormatDecimal(record.rates[static_cast<std::size_t>(group)] * 100, 2) + "%");
    journal_.Print(PaperDateTime(record.since));
    journal_.Feed(1);
    // "P" and, as a byte, how many more changes the fiscal memory takes.
    answer.data = "P";
    // For example, with 30 records left the byte is 0x1E, not the text '30'.
    answer.data += static_cast<char>(state_.taxRateRecordsLeft);
}

void TFiscalPrinter::GetTaxRates(std::string_view, TPrinterAnswer& answer) {
    if (!Kenyan()) {
        // Other firmware answers with the same text that Fiscalize prints.
        answer.data = TaxRatesText();
        return;
    }
    // The Kenyan firmware writes its rates with two decimals.
    const auto& rates = state_.Rates().rates;
    for (std::size_t group = 0; group < 4; ++group)
        answer.data += (group ? "," : "") + FormatDecimal(rates[group] * 100, 2);
}

void TFiscalPrinter::SetTaxNumber(std::string_view data, TPrinterAnswer& answer) {
    // An empty number passes both checks and clears the stored one.
    if (data.size() > kTaxNumberLength || !Printable(data)) return SyntaxError(answer);
    if (!Allowed(state_.receipt.kind == TReceiptKind::None, answer)) return;
    state_.taxNumber = std::string(data);
}

void TFiscalPrinter::GetTaxNumber(std::string_view, TPrinterAnswer& answer) {
    // Printable keeps commas out of both values, so the client can split the answer at its one
    // comma.
    answer.data = state_.taxNumber + "," + state_.serialNumber;
}

void TFiscalPrinter::SetOperatorPassword(std::string_view data, TPrinterAnswer& answer) {
    // operator "," old password "," new password
    const auto fields = Fields(data, ',');
    if (fields.size() != 3) return SyntaxError(answer);
    // Operator places run from 1 to kOperators and index operators directly.
    const auto place = ParseNumberIn(fields[0], 1, kOperators);
    // The new password is checked before the receipt state and the old password, so a bad new
    // password is a syntax error even when the old one is also wrong.
    if (!place || fields[2].empty() || fields[2].size() > kPasswordLength || !Printable(fields[2]))
        return SyntaxError(answer);
    // The old password is checked through PasswordMatches only after the receipt check, and a
    // mismatch is refused the same way an open receipt is.
    if (!Allowed(state_.receipt.kind == TReceiptKind::None, answer) ||
        !Allowed(PasswordMatches(*place, fields[1]), answer))
        return;
    state_.operators[static_cast<std::size_t>(*place)].password = std::string(fields[2]);
}

void TFiscalPrinter::SetOperatorName(std::string_view data, TPrinterAnswer& answer) {
    // operator "," password "," name; the name may be empty
    const std::size_t first = data.find(',');
    // If the first comma is missing, second stays npos, so one test covers both missing commas.
    const std::size_t second = first == std::string_view::npos ? first : data.find(',', first + 1);
    if (second == std::string_view::npos) return SyntaxError(answer);
    const auto place = ParseNumberIn(data.substr(0, first), 1, kOperators);
    if (!place) return SyntaxError(answer);
    if (!Allowed(state_.receipt.kind == TReceiptKind::None, answer) ||
        !Allowed(PasswordMatches(*place, data.substr(first + 1, second - first - 1)), answer))
        return;
    // The name goes back in comma-separated answers, so a comma in it becomes a blank.
    std::string name(data.substr(second + 1, kOperatorNameLength));
    // For example, '3,pw,A,B' sets the name of operator 3 to 'A B'.
    for (char& c : name)
        if (c == ',') c = ' ';
    state_.operators[static_cast<std::size_t>(*place)].name = name;
}

// Resets only the operator's counters; the name and password stay, and the password is checked the
// same way as for the other operator changes.
void TFiscalPrinter::ClearOperator(std::string_view data, TPrinterAnswer& answer) {
    const auto fields = Fields(data, ',');
    if (fields.size() != 2) return SyntaxError(answer);
    const auto place = ParseNumberIn(fields[0], 1, kOperators);
    if (!place) return SyntaxError(answer);
    if (!Allowed(state_.receipt.kind == TReceiptKind::None, answer) ||
        !Allowed(PasswordMatches(*place, fields[1]), answer))
        return;
    state_.operators[static_cast<std::size_t>(*place)].counters = TOperatorCounters{};
}

void TFiscalPrinter::OperatorInfo(std::string_view data, TPrinterAnswer& answer) {
    // receipts, then count ";" sum for sales, discounts, surcharges and voids, then the name
    const auto place = ParseNumberIn(data, 1, kOperators);
    if (!place) return SyntaxError(answer);
    const TOperator& op = state_.operators[static_cast<std::size_t>(*place)];
    const TOperatorCounters& c = op.counters;
    const auto pair = [](int count, std::int64_t sum) {
        return std::to_string(count) + ";" + FormatDecimal(sum, 2);
    };
    // The name comes last and SetOperatorName keeps commas out of it, so splitting at commas gives
    // exactly six fields.
    answer.data = std::to_string(c.receipts) + "," + pair(c.salesCount, c.salesSum) + "," +
                  pair(c.discountCount, c.discountSum) + "," +
                  pair(c.surchargeCount, c.surchargeSum) + "," + pair(c.voidCount, c.voidSum) +
                  "," + op.name;
}

void TFiscalPrinter::ServiceMoney(std::string_view data, TPrinterAnswer& answer) {
    // A positive amount puts cash in, a negative one takes it out, zero only asks. The answer is
    // "P" or "F" (refused), then the cash in the drawer, cash put in and cash taken out.
    const auto amount = ParseDecimal(data, 2);
    // Amounts are read with two decimals, so all sums here are in hundredths.
    if (!amount) return SyntaxError(answer);
    TDayTotals& day = state_.day;
    const auto sums = [&day] {
        // The sums are written as whole hundredths with std::to_string, not with FormatDecimal as
        // on paper.
        return "," + std::to_string(day.CashInDrawer()) + "," + std::to_string(day.serviceIn) +
               "," + std::to_string(day.serviceOut);
    };
    // A query needs neither paper nor a closed receipt.
    if (*amount == 0) {
        answer.data = "P" + sums();
        return;
    }
    if (!HavePaper(answer)) return;
    // A withdrawal larger than the cash is refused. With 5000 hundredths in the drawer, an amount
    // of -60.00 gives 6000, which exceeds the cash, so the answer starts with F and nothing
    // changes.
    if (state_.receipt.kind != TReceiptKind::None ||
        (*amount < 0 && -*amount > day.CashInDrawer())) {
        answer.data = "F" + sums();
        return;
    }
    ++state_.documents;
    // serviceOut grows by the size of the withdrawal, since subtracting a negative amount adds it.
    if (*amount > 0)
        day.serviceIn += *amount;
    else
        day.serviceOut -= *amount;
    // Totals are updated before printing, so the drawer line on paper shows the balance after this
    // operation.
    PrintHeader();
    journal_.PrintColumns(*amount > 0 ? "СЛУЖЕБНО ВЪВЕДЕНИ" : "СЛУЖЕБНО ИЗВЕДЕНИ",
                          FormatDecimal(*amount > 0 ? *amount : -*amount, 2));
    journal_.PrintColumns("В КАСАТА", FormatDecimal(day.CashInDrawer(), 2));
    PrintDocumentEnd("СЛУЖЕБЕН БОН");
    answer.data = "P" + sums();
}

void TFiscalPrinter::Fiscalize(std::string_view data, TPrinterAnswer& answer) {
    // Always eight bytes; a shorter serial number comes padded with blanks or NUL bytes.
    if (data.size() != kSerialNumberLength) return SyntaxError(answer);
    // Trailing blanks and NUL bytes are stripped, so 'AB12' followed by four blanks stores 'AB12'.
    // A value made only of padding becomes empty and is refused.
    while (!data.empty() && (data.back() == ' ' || data.back() == '\0'))
        data.remove_suffix(1);
    if (data.empty() || !Printable(data)) return SyntaxError(answer);
    // Fiscalization happens once. It needs an unfiscalized printer, no open receipt, an empty day
    // and a tax number that is already set.
    if (!HavePaper(answer) ||
        !Allowed(!state_.fiscalized && state_.receipt.kind == TReceiptKind::None &&
                     state_.day.Empty() && !state_.taxNumber.empty(),
                 answer))
        return;
    // State is set before printing so that the receipt shows the new serial number.
    state_.serialNumber = std::string(data);
    state_.fiscalized = true;
    ++state_.documents;
    PrintHeader();
    journal_.PrintCentered("ФИСКАЛИЗАЦИЯ");
    journal_.PrintColumns("СЕРИЕН №", state_.serialNumber);
    journal_.PrintColumns("ДДС №", state_.taxNumber);
    journal_.PrintColumns("ДАНЪЧНИ СТАВКИ", TaxRatesText());
    PrintDocumentEnd("ФИСКАЛЕН БОН");
}

void TFiscalPrinter::OpenDrawer(std::string_view data, TPrinterAnswer& answer) {
    // The pulse length is only range-checked. An empty argument passes, and so does 0, because the
    // optional is tested rather than its value.
    if (!data.empty() && !ParseNumberIn(data, 0, kMaxDrawerPulse)) return SyntaxError(answer);
    if (!Allowed(drawerPlugged_, answer)) return;
    // Each accepted command adds one to drawerPulses, whatever the pulse length.
    ++state_.drawerPulses;
}

void TFiscalPrinter::PaperFeed(std::string_view data, TPrinterAnswer& answer) {
    // one byte: 0x30 + lines; on the Kenyan firmware the lines in decimal and an optional
    // "," with the paper to feed (1, 2 or 3)
    int lines = 1;
    // On Kenyan firmware the lines run from 1 to 99. The paper number, if present, must be 1 to 3,
    // and it does not change the feed.
    if (Kenyan()) {
        const auto fields = Fields(data, ',');
        const auto count = ParseNumberIn(fields[0], 1, kMaxFeedLines);
        if (!count || fields.size() > 2 || (fields.size() == 2 && !ParseNumberIn(fields[1], 1, 3)))
            return SyntaxError(answer);
        if (!HavePaper(answer)) return;
        journal_.Feed(*count);
        return;
    }
    // On other firmware an empty argument feeds one line and a byte such as '5' (0x35) feeds five.
    // '0' feeds none, and a byte below 0x30 gives a negative count and is refused.
    if (data.size() > 1) return SyntaxError(answer);
    if (data.size() == 1) {
        lines = static_cast<unsigned char>(data[0]) - 0x30;
        if (lines < 0 || lines > kMaxFeedLines) return SyntaxError(answer);
    }
    if (!HavePaper(answer)) return;
    journal_.Feed(lines);
}

void TFiscalPrinter::PaperCut(std::string_view, TPrinterAnswer& answer) {
    if (!HavePaper(answer)) return;
    journal_.Cut();
    answer.busy = kPaperCutTime;
}

void TFiscalPrinter::ClearDisplay(std::string_view, TPrinterAnswer& answer) {
    // Every display command is refused while the display is unplugged, and display texts are
    // converted from printer encoding to UTF-8 first.
    if (!Allowed(displayPlugged_, answer)) return;
    display_.Clear();
}

void TFiscalPrinter::DisplayUpper(std::string_view data, TPrinterAnswer& answer) {
    if (!Allowed(displayPlugged_, answer)) return;
    display_.ShowUpper(PrinterTextToUtf8(data));
}

void TFiscalPrinter::DisplayLower(std::string_view data, TPrinterAnswer& answer) {
    if (!Allowed(displayPlugged_, answer)) return;
    display_.ShowLower(PrinterTextToUtf8(data));
}

void TFiscalPrinter::DisplayBoth(std::string_view data, TPrinterAnswer& answer) {
    if (!Allowed(displayPlugged_, answer)) return;
    display_.ShowBoth(PrinterTextToUtf8(data));
}

void TFiscalPrinter::DisplayDateTime(std::string_view, TPrinterAnswer& answer) {
    if (!Allowed(displayPlugged_, answer)) return;
    const std::string text = PaperDateTime(Now());
    // The paper date-time text is split at fixed places: characters 0 to 9 go to the upper line
    // and the rest from 11 on go to the lower, leaving out the character at 10.
    display_.ShowUpper(text.substr(0, 10));
    display_.ShowLower(text.substr(11));
}

} // namespace fpemu
