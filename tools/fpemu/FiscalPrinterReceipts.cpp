// Fiscal and non-fiscal receipts: opening, sale lines, subtotal, payment, texts, closing.
#include "FiscalPrinter.h"

#include "Decimal.h"
#include "TextCoding.h"

namespace fpemu {

using namespace printer_detail;

namespace {

// Percentages travel in hundredths of a percent; a whole 100% discount is not a sale.
constexpr std::int64_t kPercentLimit = 10000;
// In hundredths, as the price field is parsed.
constexpr std::int64_t kMaxPrice = 999999999;   // 9 999 999.99
constexpr std::int64_t kMaxQuantity = 99999999; // 99 999.999
// Void lines count toward this cap too, because RegisterSale increments items for them.
constexpr int kMaxSaleLines = 999;

// Any letter not listed makes Payment a syntax error.
std::optional<TPayment> PaymentOfLetter(char letter) {
    switch (letter) {
    case 'P':
        return Cash;
    case 'N':
        return Credit;
    case 'C':
        return Cheque;
    case 'D':
        return Debit;
    default:
        return std::nullopt;
    }
}

const char* PaymentCaption(TPayment payment) {
    switch (payment) {
    case Cash:
        return "В БРОЙ";
    case Credit:
        return "КРЕДИТ";
    case Cheque:
        return "ЧЕК";
    case Debit:
        return "ДЕБИТНА КАРТА";
    default:
        return "";
    }
}

// Text before a tab: one or two lines separated by a line feed.
std::pair<std::string, std::string> TextLines(std::string_view text) {
    const std::size_t feed = text.find('\n');
    if (feed == std::string_view::npos) return {PrinterTextToUtf8(text), {}};
    return {PrinterTextToUtf8(text.substr(0, feed)), PrinterTextToUtf8(text.substr(feed + 1))};
}

// Percents are in hundredths of a percent, so 1050 prints as "10.50%".
std::string PercentText(std::int64_t percent) {
    return FormatDecimal(percent, 2) + "%";
}

} // namespace

// For example, "1,0000,1,I" opens an invoice receipt for operator 1 with password "0000" at till
// 1. The separator after the operator may be a comma or a semicolon.
void TFiscalPrinter::OpenFiscalReceipt(std::string_view data, TPrinterAnswer& answer) {
    // operator "," (or ";") password "," till [",I"]
    const std::size_t separator = data.find_first_of(",;");
    if (separator == std::string_view::npos) return SyntaxError(answer);
    const auto rest = Fields(data.substr(separator + 1), ',');
    const auto operatorNumber = ParseNumberIn(data.substr(0, separator), 1, kOperators);
    if (!operatorNumber || rest.size() < 2 || rest.size() > 3) return SyntaxError(answer);
    const auto till = ParseNumberIn(rest[1], 0, 99999);
    const bool invoice = rest.size() == 3;
    if (!till || (invoice && rest[2] != "I")) return SyntaxError(answer);

    if (!HavePaper(answer) || !Allowed(state_.receipt.kind == TReceiptKind::None, answer) ||
        !Allowed(PasswordMatches(*operatorNumber, rest[0]), answer) ||
        !Allowed(!invoice || state_.options.invoicesAllowed, answer))
        return;

    // Counters move only after every guard has passed. Invoices have a separate counter that grows
    // only for invoice receipts.
    ++state_.documents;
    ++state_.fiscalReceipts;
    TReceipt receipt;
    receipt.kind = TReceiptKind::Fiscal;
    receipt.operatorNumber = *operatorNumber;
    receipt.till = *till;
    receipt.invoice = invoice;
    receipt.number = state_.fiscalReceipts;
    if (invoice) receipt.invoiceNumber = ++state_.invoices;
    state_.receipt = receipt;

    // Recording starts before the header so that Duplicate reprints the whole receipt.
    journal_.StartRecording();
    PrintHeader();
    journal_.PrintColumns(std::to_string(*operatorNumber) + " " + OperatorName(*operatorNumber),
                          "КАСА " + std::to_string(*till));
    if (invoice) journal_.PrintCentered("ФАКТУРА № " + ZeroPadded(receipt.invoiceNumber, 10));
    answer.data = std::to_string(state_.documents) + "," + std::to_string(state_.fiscalReceipts);
}

// rfind takes the last tab, so the text may itself contain tabs. tab + 2 > size refuses a tab with
// no tax byte after it. The tail is split at its first comma for the percent, then at "*" for the
// quantity, and the rest is the price. For example, a tax byte followed by "1.20*2,-10" gives
// price 120, quantity 2000 and percent -1000.
void TFiscalPrinter::Sale(std::string_view data, TPrinterAnswer& answer) {
    // text ["\n" text] TAB tax-letter [sign] price ["*" quantity] ["," percent]
    const std::size_t tab = data.rfind('\t');
    if (tab == std::string_view::npos || tab + 2 > data.size()) return SyntaxError(answer);
    TSaleLine line;
    std::tie(line.text1, line.text2) = TextLines(data.substr(0, tab));
    std::string_view tail = data.substr(tab + 1);
    const auto taxByte = static_cast<unsigned char>(tail[0]);
    tail.remove_prefix(1);
    if (!tail.empty() && (tail[0] == '+' || tail[0] == '-')) {
        line.isVoid = tail[0] == '-';
        tail.remove_prefix(1);
    }
    const std::size_t percentAt = tail.find(',');
    if (percentAt != std::string_view::npos) {
        // The percent must lie strictly between -100% and +100%.
        line.percent = ParseDecimal(tail.substr(percentAt + 1), 2);
        if (!line.percent || *line.percent <= -kPercentLimit || *line.percent >= kPercentLimit)
            return SyntaxError(answer);
        tail = tail.substr(0, percentAt);
    }
    line.quantity = 1000;
    const std::size_t quantityAt = tail.find('*');
    if (quantityAt != std::string_view::npos) {
        const auto quantity = ParseDecimal(tail.substr(quantityAt + 1), 3);
        if (!quantity || *quantity <= 0 || *quantity > kMaxQuantity) return SyntaxError(answer);
        line.quantity = *quantity;
        tail = tail.substr(0, quantityAt);
    }
    const auto price = ParseDecimal(tail, 2);
    // The optional sign was already consumed, so a second sign is refused. A zero price is
    // accepted.
    if (tail.empty() || tail[0] == '-' || tail[0] == '+' || !price || *price > kMaxPrice)
        return SyntaxError(answer);
    line.price = *price;

    if (!HavePaper(answer)) return;
    // The state is checked before the letter, so a sale with a letter no printer knows still
    // tells whether a receipt is open.
    if (!Allowed(state_.receipt.kind == TReceiptKind::Fiscal && !state_.receipt.paymentStarted,
                 answer))
        return;
    const auto group = TaxGroupOfSaleLetter(taxByte);
    // An unknown letter, or a Kenyan group past its five, is a syntax error, raised only after the
    // receipt-state check.
    if (!group || (Kenyan() && *group >= kKenyanTaxGroups)) return SyntaxError(answer);
    line.group = *group;
    RegisterSale(line, answer);
}

void TFiscalPrinter::SaleOrItemSale(std::string_view data, TPrinterAnswer& answer) {
    // A sale of a stored item carries no tab and starts with "S".
    if (data.find('\t') == std::string_view::npos && !data.empty() && data[0] == 'S')
        return ItemSale(data.substr(1), answer);
    Sale(data, answer);
}

// value = price × quantity / 1000, rounded. For example, price 120 and quantity 2500 give 300; a
// percent of -1000 then gives an adjustment of -30 and a line total of 270. Sales counters add the
// value before adjustment, while positiveSales and the group add the adjusted total.
void TFiscalPrinter::RegisterSale(const TSaleLine& line, TPrinterAnswer& answer) {
    TReceipt& receipt = state_.receipt;
    const auto group = static_cast<std::size_t>(line.group);
    const std::int64_t value = ScaleRounded(line.price, line.quantity, 1000);
    const std::int64_t adjustment = line.percent ? ScaleRounded(value, *line.percent, 10000) : 0;
    const std::int64_t lineTotal = value + adjustment;
    // A void takes back what was sold in its group; it can never make the group negative.
    if (!Allowed(receipt.items < kMaxSaleLines, answer) ||
        !Allowed(!line.isVoid || receipt.groups[group] >= lineTotal, answer))
        return;

    // The adjustment is counted as a discount or surcharge by its own sign, even on a void line.
    const std::int64_t sign = line.isVoid ? -1 : 1;
    receipt.groups[group] += sign * lineTotal;
    ++receipt.items;
    if (line.isVoid) {
        ++receipt.counters.voidCount;
        receipt.counters.voidSum += lineTotal;
        receipt.voids += lineTotal;
    } else {
        ++receipt.counters.salesCount;
        receipt.counters.salesSum += value;
        receipt.positiveSales += lineTotal;
    }
    if (adjustment < 0) {
        ++receipt.counters.discountCount;
        receipt.counters.discountSum -= adjustment;
    } else if (adjustment > 0) {
        ++receipt.counters.surchargeCount;
        receipt.counters.surchargeSum += adjustment;
    }

    if (line.isVoid) journal_.Print("СТОРНО");
    journal_.Print(line.text1);
    if (!line.text2.empty()) journal_.Print(line.text2);
    journal_.PrintColumns("  " + FormatDecimal(line.quantity, 3) + " x " +
                              FormatDecimal(line.price, 2),
                          FormatDecimal(sign * value, 2) + " " + TaxGroupLabel(line.group));
    if (adjustment != 0)
        journal_.PrintColumns((adjustment < 0 ? "  ОТСТЪПКА " : "  НАДБАВКА ") +
                                  PercentText(*line.percent),
                              FormatDecimal(sign * adjustment, 2));
}

// For example, "10" prints the subtotal without showing it on the display; "1" prints it, or shows
// it on the Serbian firmware; empty data does neither. An optional percent adjusts every group.
void TFiscalPrinter::Subtotal(std::string_view data, TPrinterAnswer& answer) {
    // print and display digits ["," percent]; a single digit is "print", or "display" on the
    // Serbian firmware.
    const std::size_t comma = data.find(',');
    const std::string_view digits = data.substr(0, comma);
    std::optional<std::int64_t> percent;
    if (comma != std::string_view::npos) {
        percent = ParseDecimal(data.substr(comma + 1), 2);
        if (!percent || *percent <= -kPercentLimit || *percent >= kPercentLimit)
            return SyntaxError(answer);
    }
    if (digits.size() > 2) return SyntaxError(answer);
    std::vector<bool> flags;
    for (char c : digits) {
        const auto flag = ParseFlag(c);
        if (!flag) return SyntaxError(answer);
        flags.push_back(*flag);
    }
    bool print = false;
    bool show = false;
    if (flags.size() == 2) {
        print = flags[0];
        show = flags[1];
    } else if (flags.size() == 1) {
        (firmware_ == TFirmware::Serbian ? show : print) = flags[0];
    }

    // Paper is needed only when something will be printed.
    if ((print || (percent && *percent != 0)) && !HavePaper(answer)) return;
    TReceipt& receipt = state_.receipt;
    if (!Allowed(receipt.kind == TReceiptKind::Fiscal && !receipt.paymentStarted, answer)) return;

    // Each group is adjusted and rounded on its own, and the parts are summed. For example, groups
    // 1000 and 500 with -1000 give -100 and -50, an adjustment of -150.
    if (percent && *percent != 0) {
        std::int64_t adjustment = 0;
        for (auto& amount : receipt.groups) {
            const std::int64_t part = ScaleRounded(amount, *percent, 10000);
            amount += part;
            adjustment += part;
        }
        if (adjustment < 0) {
            ++receipt.counters.discountCount;
            receipt.counters.discountSum -= adjustment;
        } else if (adjustment > 0) {
            ++receipt.counters.surchargeCount;
            receipt.counters.surchargeSum += adjustment;
        }
        journal_.PrintColumns(
            (adjustment < 0 ? "ОТСТЪПКА ВЪРХУ ПОДСУМА " : "НАДБАВКА ВЪРХУ ПОДСУМА ") +
                PercentText(*percent),
            FormatDecimal(adjustment, 2));
    }
    const std::int64_t subtotal = receipt.Total();
    if (print) journal_.PrintColumns("ПОДСУМА", FormatDecimal(subtotal, 2));
    if (show) {
        display_.ShowUpper("ПОДСУМА");
        display_.ShowLower(FormatDecimal(subtotal, 2));
    }
    // The Serbian answer starts with "P" and lists all groups; the others start with the subtotal
    // and list GroupsInAnswers groups.
    if (firmware_ == TFirmware::Serbian)
        answer.data = "P," + AmountField(subtotal) + GroupFields(receipt.groups, kTaxGroups);
    else
        answer.data = AmountField(subtotal) + GroupFields(receipt.groups, GroupsInAnswers());
}

// An absent, zero or negative amount pays exactly what is due. Only cash may pay more than is due;
// the excess becomes change.
void TFiscalPrinter::Payment(std::string_view data, TPrinterAnswer& answer) {
    // [text ["\n" text] TAB] payment-letter [sign] amount; without a tab the text is absent.
    const std::size_t tab = data.rfind('\t');
    std::string text1;
    std::string text2;
    std::string_view tail = data;
    if (tab != std::string_view::npos) {
        std::tie(text1, text2) = TextLines(data.substr(0, tab));
        tail = data.substr(tab + 1);
    }
    if (tail.empty()) return SyntaxError(answer);
    const auto payment = PaymentOfLetter(tail[0]);
    if (!payment) return SyntaxError(answer);
    tail.remove_prefix(1);
    bool negative = false;
    if (!tail.empty() && (tail[0] == '+' || tail[0] == '-')) {
        negative = tail[0] == '-';
        tail.remove_prefix(1);
    }
    std::int64_t amount = 0;
    if (!tail.empty()) {
        const auto parsed = ParseDecimal(tail, 2);
        if (!parsed) return SyntaxError(answer);
        amount = negative ? -*parsed : *parsed;
    }

    if (!HavePaper(answer)) return;
    TReceipt& receipt = state_.receipt;
    // Payment needs at least one sale line and a receipt that is not yet fully paid; partial
    // payments may follow one another.
    if (!Allowed(receipt.kind == TReceiptKind::Fiscal && receipt.items > 0 && !receipt.Paid(),
                 answer))
        return;
    const std::int64_t due = receipt.Total() - receipt.tendered;
    // No amount (or none above zero) pays exactly what is due; only cash can be given back.
    const std::int64_t paid = amount > 0 ? amount : due;
    if (!Allowed(*payment == Cash || paid <= due, answer)) return;

    // The rule, texts and total are printed only before the first payment.
    if (!receipt.paymentStarted) {
        if (state_.options.ruleBeforeTotal) journal_.PrintRule();
        if (!text1.empty()) journal_.Print(text1);
        if (!text2.empty()) journal_.Print(text2);
        journal_.PrintColumns("ОБЩА СУМА", FormatDecimal(receipt.Total(), 2));
    }
    receipt.paymentStarted = true;
    receipt.tendered += paid;
    receipt.payments[*payment] += paid;
    journal_.PrintColumns(PaymentCaption(*payment), FormatDecimal(paid, 2));
    // For example, with a total of 1000, card 400 answers "D600", and cash 1000 after that answers
    // "R400" and prints the change.
    if (receipt.Paid()) {
        receipt.change = receipt.tendered - receipt.Total();
        if (receipt.change > 0) journal_.PrintColumns("РЕСТО", FormatDecimal(receipt.change, 2));
        answer.data = "R" + std::to_string(receipt.change);
    } else {
        answer.data = "D" + std::to_string(receipt.Total() - receipt.tendered);
    }
}

// Unlike sales, text is still accepted after payment has started.
void TFiscalPrinter::FiscalText(std::string_view data, TPrinterAnswer& answer) {
    if (!HavePaper(answer) || !Allowed(state_.receipt.kind == TReceiptKind::Fiscal, answer)) return;
    journal_.Print(PrinterTextToUtf8(data));
}

// Exactly six tab-separated fields are needed. This is allowed only on an invoice receipt, and
// only once per receipt.
void TFiscalPrinter::ClientInfo(std::string_view data, TPrinterAnswer& answer) {
    // tax number TAB seller TAB receiver TAB client TAB company id TAB address ["\n" address]
    const auto fields = Fields(data, '\t');
    if (fields.size() != 6) return SyntaxError(answer);
    TReceipt& receipt = state_.receipt;
    if (!HavePaper(answer) || !Allowed(receipt.kind == TReceiptKind::Fiscal && receipt.invoice &&
                                           !receipt.clientInfoPrinted,
                                       answer))
        return;
    const auto [address1, address2] = TextLines(fields[5]);
    journal_.PrintRule();
    journal_.Print("ДДС №: " + PrinterTextToUtf8(fields[0]));
    journal_.Print("ПРОДАВАЧ: " + PrinterTextToUtf8(fields[1]));
    journal_.Print("ПОЛУЧАТЕЛ: " + PrinterTextToUtf8(fields[2]));
    journal_.Print("КУПУВАЧ: " + PrinterTextToUtf8(fields[3]));
    journal_.Print("ЕИК: " + PrinterTextToUtf8(fields[4]));
    journal_.Print("АДРЕС: " + address1);
    if (!address2.empty()) journal_.Print("       " + address2);
    receipt.clientInfoPrinted = true;
}

// A receipt with lines closes only when fully paid; a receipt with no lines and no payment closes
// as cancelled.
void TFiscalPrinter::CloseFiscalReceipt(std::string_view, TPrinterAnswer& answer) {
    TReceipt& receipt = state_.receipt;
    // A receipt without lines may be closed unpaid; it is printed as cancelled.
    const bool empty = receipt.items == 0 && !receipt.paymentStarted;
    if (!HavePaper(answer) ||
        !Allowed(receipt.kind == TReceiptKind::Fiscal && (receipt.Paid() || empty), answer))
        return;

    if (empty) journal_.PrintCentered("АНУЛИРАН");
    journal_.PrintRule();
    for (int line = 6; line < 8; ++line)
        if (!state_.headerLines[static_cast<std::size_t>(line)].empty())
            journal_.PrintCentered(state_.headerLines[static_cast<std::size_t>(line)]);
    if (state_.options.blankAfterFooter) journal_.Feed(1);
    journal_.PrintColumns(std::to_string(receipt.items) + " АРТИКУЛА",
                          "ФБ № " + ZeroPadded(receipt.number, 7));
    PrintDocumentEnd(receipt.invoice ? "ФАКТУРА - ФИСКАЛЕН БОН" : "ФИСКАЛЕН БОН");

    TDayTotals& day = state_.day;
    for (std::size_t group = 0; group < day.groups.size(); ++group)
        day.groups[group] += receipt.groups[group];
    day.positiveSales += receipt.positiveSales;
    day.voids += receipt.voids;
    for (std::size_t kind = 0; kind < day.payments.size(); ++kind)
        day.payments[kind] += receipt.payments[kind];
    // Change was counted as tendered cash, so it is taken back to leave the day's net cash.
    day.payments[Cash] -= receipt.change;
    ++day.fiscalReceipts;
    ++day.allReceipts;
    TOperatorCounters counters = receipt.counters;
    counters.receipts = 1;
    state_.operators[static_cast<std::size_t>(receipt.operatorNumber)].counters.Add(counters);
    // The recorded lines become what Duplicate reprints. The receipt is cleared last, after its
    // data has gone into the answer.
    state_.lastReceiptPaper = journal_.StopRecording();
    answer.data = std::to_string(state_.documents) + "," + std::to_string(receipt.number);
    state_.receipt = TReceipt{};
}

// The non-fiscal receipt takes the document counter, after increment, as its number. Its lines are
// not recorded, so Duplicate still reprints the last fiscal receipt.
void TFiscalPrinter::OpenNonFiscalReceipt(std::string_view, TPrinterAnswer& answer) {
    if (HavePaper(answer) && Allowed(state_.receipt.kind == TReceiptKind::None, answer)) {
        ++state_.documents;
        state_.receipt = TReceipt{};
        state_.receipt.kind = TReceiptKind::NonFiscal;
        state_.receipt.number = state_.documents;
        PrintHeader();
        journal_.PrintCentered("СЛУЖЕБЕН БОН");
    }
    // The counter is sent even when the receipt could not be opened; the Kenyan firmware adds
    // an error code field.
    answer.data = ZeroPadded(state_.documents % 10000, 4);
    // Only the last four digits are sent: document 12345 gives "2345".
    if (Kenyan()) answer.data += ",0";
}

void TFiscalPrinter::NonFiscalText(std::string_view data, TPrinterAnswer& answer) {
    if (!HavePaper(answer) || !Allowed(state_.receipt.kind == TReceiptKind::NonFiscal, answer))
        return;
    journal_.Print(PrinterTextToUtf8(data));
}

// Adds to the day's count of all receipts but not to fiscal receipts, and leaves the document
// counter as it is.
void TFiscalPrinter::CloseNonFiscalReceipt(std::string_view, TPrinterAnswer& answer) {
    if (HavePaper(answer) && Allowed(state_.receipt.kind == TReceiptKind::NonFiscal, answer)) {
        journal_.PrintRule();
        PrintDocumentEnd("СЛУЖЕБЕН БОН");
        ++state_.day.allReceipts;
        state_.receipt = TReceipt{};
    }
    answer.data = ZeroPadded(state_.documents % 10000, 4);
}

// Empty data means one copy, and 1..9 copies are accepted. No receipt may be open, and a closed
// fiscal receipt must have been recorded. Each copy starts with its own banner.
void TFiscalPrinter::Duplicate(std::string_view data, TPrinterAnswer& answer) {
    const auto copies = ParseNumberIn(data.empty() ? std::string_view("1") : data, 1, 9);
    if (!copies) return SyntaxError(answer);
    if (!HavePaper(answer) ||
        !Allowed(state_.receipt.kind == TReceiptKind::None && !state_.lastReceiptPaper.empty(),
                 answer))
        return;
    for (int copy = 0; copy < *copies; ++copy) {
        journal_.PrintCentered("*** ДУБЛИКАТ ***");
        for (const std::string& line : state_.lastReceiptPaper)
            journal_.Print(line);
    }
}

} // namespace fpemu
