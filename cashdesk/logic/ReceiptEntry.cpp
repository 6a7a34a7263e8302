/*
 * Turns a scanned text or a picked article key into a change to the shared receipt: the article is
 * looked up once, then either the line already holding it is raised (or the quantity window is
 * asked for) or a new line is appended after the receipt-size, tax-group and stock checks.
 * Outcomes tell the caller which window or message to show. The quantity window's answer comes
 * back through ApplyQuantity, which checks it against fresh stock and sets it through
 * UpdateQuantity, re-reading the discount first.
 */
#include "ReceiptEntry.h"

#include "CashdeskTexts.h"

#include <algorithm>

namespace cashdesk {

using namespace shopdata;

namespace {

// One piece: the step a repeated scan adds and the quantity a new line starts with, unless stock
// is below it.
const Decimal kOne(1, 0);

// Also true for an empty string, since all_of holds over no characters; only spaces count as
// blank.
bool BlankOrEmpty(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' '; });
}

using shoplogic::ArticleLookup;

EntryOutcome Message(EntryOutcome::Kind kind, const char* caption, const char* text) {
    EntryOutcome o;
    o.kind = kind;
    o.message = Refusal{caption, text};
    return o;
}

} // namespace

// One exchange with the database for all the reading a scan needs (article, stock, discount and
// rate), in the connection's look-up transaction.
EntryOutcome ReceiptEntry::EnterText(const std::string& text) {
    // A default outcome, kind BadText, with no message.
    if (BlankOrEmpty(text) || text == "/") return {};
    return Enter(shoplogic::LookUpArticle(db_.Lookups(), text), text);
}

EntryOutcome ReceiptEntry::EnterKey(std::int64_t articleKey, const std::string& scanned) {
    return Enter(shoplogic::LookUpArticle(db_.Lookups(), articleKey, scanned), scanned);
}

EntryOutcome ReceiptEntry::Enter(const ArticleLookup& found, const std::string& scanned) {
    const std::optional<shoplogic::Article>& item = found.article;
    if (!item)
        return Message(EntryOutcome::NotFound, text::NotInCatalogueCaption, text::NotInCatalogue);
    const std::int64_t key = item->id;

    // The article is already on the receipt: that line becomes current and is raised rather than
    // duplicated.
    const int existing = receipt_.Find(key);
    if (existing >= 0) {
        receipt_.SetCurrent(existing);
        const ReceiptLine& line = *receipt_.CurrentLine();
        if (!till_.scanAddsOne) {
            EntryOutcome o;
            o.kind = EntryOutcome::AskQuantity;
            o.previous = line.quantity;
            return o;
        }
        const Decimal stock = found.stockByKey ? found.stockByKey->Abs() : Decimal(0, 3);
        const bool weighed = stock > Decimal(0, 0) && stock < kOne;
        const Decimal wanted = line.quantity + (weighed ? stock : kOne);
        if (stock < wanted)
            return Message(EntryOutcome::NotEnoughStock, text::NoStockCaption,
                           text::NotEnoughStock);
        // The discount as the catalogue has it now.
        receipt_.SetQuantity(wanted, item->preference);
        receipt_.printable = true;
        EntryOutcome o;
        o.kind = EntryOutcome::Raised;
        return o;
    }

    // A receipt holds 99 lines; the hundredth article is refused, the 99 stay.
    if (receipt_.Full())
        return Message(EntryOutcome::ReceiptFull, text::ReceiptFullCaption, text::ReceiptFull);

    // What the printer cannot register must not be sold: it would be booked and left off the
    // fiscal receipt.
    if (!TaxCodeOf(item->taxGroup))
        return Message(EntryOutcome::BadTaxGroup, text::BadTaxGroupCaption, text::BadTaxGroup);

    // With no stock row the scan ends silently, unlike zero stock, which gets a message.
    const std::optional<Decimal> stockRow = found.Stock();
    if (!stockRow) {
        EntryOutcome o;
        o.kind = EntryOutcome::NoStockRow;
        return o;
    }
    const Decimal stock = stockRow->Abs();
    if (stock.IsZero()) return Message(EntryOutcome::NoStock, text::NoStockCaption, text::NoStock);

    ReceiptLine line;
    line.name = item->name;
    line.description = item->description;
    line.price = item->price;
    line.taxGroup = item->taxGroup;
    line.groupNumber = item->groupNumber;
    line.discount = item->preference;
    line.scanned = scanned;
    line.articleKey = key;
    line.articleNumber = item->articul;
    line.rate = found.rate;
    // Stock 0.250 starts the line at 0.250; stock 7 starts it at 1.000.
    line.quantity = stock < kOne ? stock : Decimal(1000, 3);
    receipt_.Append(std::move(line));
    receipt_.printable = true;

    EntryOutcome o;
    if (till_.scanAddsOne) {
        o.kind = EntryOutcome::Added;
    } else {
        // newLine lets CancelQuantity remove the line this scan just appended.
        o.kind = EntryOutcome::AskQuantity;
        o.newLine = true;
    }
    return o;
}

Decimal ReceiptEntry::CurrentStock() {
    const ReceiptLine* line = receipt_.CurrentLine();
    if (!line) return Decimal(0, 3);
    auto stock = db_.Lookups().QueryFirst("SELECT FIRST 1 COL FROM AVAIBILITYES WHERE ITEM_ID = ?",
                                          {line->articleKey});
    // No row or a NULL COL reads as zero stock, so any quantity will then be refused.
    return stock && !(*stock)[0].IsNull() ? (*stock)[0].AsDecimal().Abs() : Decimal(0, 3);
}

QuantityOutcome ReceiptEntry::ApplyQuantity(const std::string& typed, const Decimal& previous) {
    QuantityOutcome o;
    // Unchanged: a blank field, or a receipt with no current line, leaves everything as it is.
    if (BlankOrEmpty(typed) || !receipt_.CurrentLine()) return o;
    std::optional<Decimal> quantity;
    try {
        quantity = ParseTypedNumber(typed);
        if (quantity) quantity = quantity->Rounded(3);
    } catch (const std::exception&) {
        quantity.reset(); // more digits than any quantity has
    }
    // Rounded to three decimals before the range check; the ceiling is 99999.999.
    if (!quantity || quantity->IsNegative() || quantity->IsZero() ||
        *quantity > Decimal(99999999, 3)) {
        o.kind = QuantityOutcome::BadNumber;
        o.message = Refusal{text::QuantityCaption, text::BadQuantity};
        return o;
    }
    // The typed amount adds to `previous`: previous 2, typed 3, stock 4 gives 5, which is refused.
    const Decimal wanted = *quantity + previous;
    if (CurrentStock() - wanted < Decimal(0, 0)) {
        o.kind = QuantityOutcome::NotEnoughStock;
        o.message = Refusal{text::NoStockCaption, text::NotEnoughStockOfArticle};
        return o;
    }
    UpdateQuantity(wanted);
    o.kind = QuantityOutcome::Set;
    return o;
}

void ReceiptEntry::CancelQuantity(bool newLine) {
    // Only a line appended for this window goes; a raised existing line keeps its quantity.
    if (newLine) receipt_.RemoveCurrent();
}

EntryOutcome ReceiptEntry::AskForCurrent() const {
    EntryOutcome o;
    if (receipt_.Empty()) return o;
    o.kind = EntryOutcome::AskQuantity;
    return o;
}

void ReceiptEntry::UpdateQuantity(const Decimal& quantity) {
    const ReceiptLine* line = receipt_.CurrentLine();
    if (!line) return;
    // The discount may have changed in the back office since the article was scanned.
    auto item =
        db_.Lookups().QueryFirst("SELECT PREFERENCE FROM ITEMS WHERE ID = ?", {line->articleKey});
    std::optional<Decimal> discount = line->discount;
    // A row read with NULL clears the discount; no row at all keeps the line's own.
    if (item) discount = (*item)[0].IsNull() ? std::nullopt : std::optional((*item)[0].AsDecimal());
    receipt_.SetQuantity(quantity, discount);
}

} // namespace cashdesk
