// The printer's own item database and the sale of a stored item.
#include "FiscalPrinter.h"

#include "Decimal.h"
#include "TextCoding.h"

namespace fpemu {

using namespace printer_detail;

namespace {

// Item numbers run from 1 to this value in every subcommand.
constexpr int kMaxItemNumber = 999999;
// Caps how many distinct items can be stored; reprogramming an existing number is still allowed at
// the cap.
constexpr std::size_t kMaxItems = 10000;
// The name is cut to this many bytes, not characters.
constexpr std::size_t kItemNameLength = 32;

// "P", number, tax group byte, price, quantity sold, name
std::string ItemAnswer(int number, const TItem& item) {
    // The tax group is written back as its item byte. The price has two decimals and the sold
    // quantity three; the name is sent as stored.
    std::string text = "P," + std::to_string(number) + ",";
    text += static_cast<char>(ItemByteOfTaxGroup(item.group));
    text += "," + FormatDecimal(item.price, 2) + "," + FormatDecimal(item.soldQuantity, 3) + "," +
            item.name;
    return text;
}

} // namespace

// The first byte picks the subcommand: R reads, F and N walk the items in number order, C changes
// a price, D deletes, P programs. A "P" reply means done and "F" means not found or not possible;
// read replies carry the item record.
void TFiscalPrinter::ItemDatabase(std::string_view data, TPrinterAnswer& answer) {
    if (data.empty()) return SyntaxError(answer);
    const char what = data[0];
    const std::string_view rest = data.substr(1);
    auto& items = state_.items;

    switch (what) {
    case 'R': {
        const auto number = ParseNumberIn(rest, 1, kMaxItemNumber);
        if (!number) return SyntaxError(answer);
        const auto found = items.find(*number);
        answer.data = found == items.end() ? std::string("F") : ItemAnswer(*number, found->second);
        return;
    }
    case 'F':
    case 'N': {
        if (!rest.empty()) return SyntaxError(answer);
        // The map is ordered by number, so upper_bound on the cursor gives the next item after the
        // last one returned, even if that one has since been deleted. Only F and N move the
        // cursor.
        const auto found = what == 'F' ? items.begin() : items.upper_bound(state_.itemCursor);
        if (found == items.end()) {
            answer.data = "F";
            return;
        }
        state_.itemCursor = found->first;
        answer.data = ItemAnswer(found->first, found->second);
        return;
    }
    case 'C': {
        const auto fields = Fields(rest, ',');
        const auto number =
            fields.size() == 2 ? ParseNumberIn(fields[0], 1, kMaxItemNumber) : std::nullopt;
        const auto price = fields.size() == 2 ? ParseDecimal(fields[1], 2) : std::nullopt;
        // Negative prices are a syntax error; zero is accepted.
        if (!number || !price || *price < 0) return SyntaxError(answer);
        const auto found = items.find(*number);
        if (found != items.end()) found->second.price = *price;
        answer.data = found == items.end() ? "F" : "P";
        return;
    }
    case 'D': {
        const auto number = ParseNumberIn(rest, 1, kMaxItemNumber);
        if (!number) return SyntaxError(answer);
        answer.data = items.erase(*number) == 1 ? "P" : "F";
        return;
    }
    case 'P': {
        // tax group byte, number "," price "," name
        if (rest.empty()) return SyntaxError(answer);
        const auto group = TaxGroupOfItemByte(static_cast<unsigned char>(rest[0]));
        const std::string_view fieldsText = rest.substr(1);
        const std::size_t first = fieldsText.find(',');
        const std::size_t second =
            first == std::string_view::npos ? first : fieldsText.find(',', first + 1);
        // Two commas are needed; anything after the second is the name, so the name may contain
        // commas. For example, a group byte followed by "5,1.20,Bread" gives number 5, price 1.20
        // and name "Bread".
        if (!group || second == std::string_view::npos) return SyntaxError(answer);
        const auto number = ParseNumberIn(fieldsText.substr(0, first), 1, kMaxItemNumber);
        const auto price = ParseDecimal(fieldsText.substr(first + 1, second - first - 1), 2);
        if (!number || !price || *price < 0) return SyntaxError(answer);
        // A new item at the cap is answered "F" rather than raising a status bit.
        if (!items.count(*number) && items.size() >= kMaxItems) {
            answer.data = "F";
            return;
        }
        TItem& item = items[*number];
        item.group = *group;
        item.price = *price;
        // Commas in the name become spaces so that the comma-separated item answer stays
        // parseable.
        item.name = std::string(fieldsText.substr(second + 1, kItemNameLength));
        for (char& c : item.name)
            if (c == ',') c = ' ';
        answer.data = "P";
        return;
    }
    default:
        return SyntaxError(answer);
    }
}

// Without "*" one unit (1000 thousandths) is sold. A leading "-" voids that quantity of the item.
void TFiscalPrinter::ItemSale(std::string_view data, TPrinterAnswer& answer) {
    // ["-"] item number ["*" quantity]
    TSaleLine line;
    if (!data.empty() && data[0] == '-') {
        line.isVoid = true;
        data.remove_prefix(1);
    }
    line.quantity = 1000;
    const std::size_t star = data.find('*');
    if (star != std::string_view::npos) {
        const auto quantity = ParseDecimal(data.substr(star + 1), 3);
        // The quantity only has to be above zero here.
        if (!quantity || *quantity <= 0) return SyntaxError(answer);
        line.quantity = *quantity;
        data = data.substr(0, star);
    }
    const auto number = ParseNumberIn(data, 1, kMaxItemNumber);
    if (!number) return SyntaxError(answer);
    // Syntax is checked first, then paper, then that a fiscal receipt is open and not yet in
    // payment, and finally that the item exists.
    if (!HavePaper(answer) ||
        !Allowed(state_.receipt.kind == TReceiptKind::Fiscal && !state_.receipt.paymentStarted,
                 answer))
        return;
    const auto found = state_.items.find(*number);
    if (!Allowed(found != state_.items.end(), answer)) return;
    TItem& item = found->second;
    line.text1 = PrinterTextToUtf8(item.name);
    line.group = item.group;
    line.price = item.price;
    // RegisterSale gives no result, so a rise in the line count is the only sign it accepted the
    // line. Only then does the sold quantity change, going down for a void.
    const int itemsBefore = state_.receipt.items;
    RegisterSale(line, answer);
    if (state_.receipt.items > itemsBefore)
        item.soldQuantity += line.isVoid ? -line.quantity : line.quantity;
}

} // namespace fpemu
