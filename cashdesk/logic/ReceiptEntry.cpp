#include "ReceiptEntry.h"

#include "CashdeskTexts.h"
#include "Columns.h"

#include <algorithm>

namespace cashdesk {

using namespace shopdata;

namespace {

const Decimal kOne(1, 0);

bool BlankOrEmpty(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' '; });
}

using shoplogic::Article;
using shoplogic::StockRow;

const std::string kArticleColumns = Article::Columns;
const std::string kStockColumns = StockRow::Columns;

std::optional<Article> ReadArticle(Transaction& tx, const char* where, const Value& value) {
    auto row =
        tx.QueryFirst("SELECT " + kArticleColumns + " FROM ITEMS WHERE " + where + " = ?", {value});
    if (!row) return std::nullopt;
    return Article::FromRow(*row);
}

std::optional<StockRow> ReadStock(Transaction& tx, const char* where, const Value& value) {
    auto row = tx.QueryFirst(
        "SELECT " + kStockColumns + " FROM AVAIBILITYES WHERE " + where + " = ?", {value});
    if (!row) return std::nullopt;
    return StockRow::FromRow(*row);
}

// A text longer than a column can never equal a value in it; the engine would refuse the
// comparison instead of finding nothing. (Long codes do come out of some scanners.)
bool FitsColumn(const std::string& text, std::size_t characters) {
    return columns::CharacterCount(text) <= characters;
}

EntryOutcome Message(EntryOutcome::Kind kind, const char* caption, const char* text) {
    EntryOutcome o;
    o.kind = kind;
    o.message = Refusal{caption, text};
    return o;
}

} // namespace

std::optional<StockRow> ReceiptEntry::FindStock(Transaction& tx, const std::string& scanned,
                                                std::int64_t articleKey) {
    std::optional<StockRow> row;
    if (!BlankOrEmpty(scanned) && FitsColumn(scanned, 30)) row = ReadStock(tx, "BARCODE", scanned);
    if (!row) row = ReadStock(tx, "ITEM_ID", articleKey);
    return row;
}

// One short transaction for all the reading a scan needs: article, stock and discount.
EntryOutcome ReceiptEntry::EnterText(const std::string& text) {
    if (BlankOrEmpty(text) || text == "/") return {};
    Transaction tx = db_.Begin();
    std::optional<Article> item;
    if (FitsColumn(text, 20)) item = ReadArticle(tx, "BARCODE", text);
    if (!item && FitsColumn(text, 32)) item = ReadArticle(tx, "ARTICUL", text);
    EntryOutcome o = Enter(tx, item, text);
    tx.Commit();
    return o;
}

EntryOutcome ReceiptEntry::EnterKey(std::int64_t articleKey, const std::string& scanned) {
    Transaction tx = db_.Begin();
    std::optional<Article> item = ReadArticle(tx, "ID", articleKey);
    EntryOutcome o = Enter(tx, item, scanned);
    tx.Commit();
    return o;
}

EntryOutcome ReceiptEntry::Enter(Transaction& tx, const std::optional<Article>& item,
                                 const std::string& scanned) {
    if (!item)
        return Message(EntryOutcome::NotFound, text::NotInCatalogueCaption, text::NotInCatalogue);
    const std::int64_t key = item->id;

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
        const Decimal stock = CurrentStock(tx);
        const bool weighed = stock > Decimal(0, 0) && stock < kOne;
        const Decimal wanted = line.quantity + (weighed ? stock : kOne);
        if (stock < wanted)
            return Message(EntryOutcome::NotEnoughStock, text::NoStockCaption,
                           text::NotEnoughStock);
        UpdateQuantity(tx, wanted);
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

    const std::optional<StockRow> stockRow = FindStock(tx, scanned, key);
    if (!stockRow) {
        EntryOutcome o;
        o.kind = EntryOutcome::NoStockRow;
        return o;
    }
    const Decimal stock = stockRow->quantity.Abs();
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
    line.quantity = stock < kOne ? stock : Decimal(1000, 3);
    receipt_.Append(std::move(line));
    receipt_.printable = true;

    EntryOutcome o;
    if (till_.scanAddsOne) {
        o.kind = EntryOutcome::Added;
    } else {
        o.kind = EntryOutcome::AskQuantity;
        o.newLine = true;
    }
    return o;
}

Decimal ReceiptEntry::CurrentStock() {
    Transaction tx = db_.Begin();
    const Decimal stock = CurrentStock(tx);
    tx.Commit();
    return stock;
}

Decimal ReceiptEntry::CurrentStock(Transaction& tx) {
    const ReceiptLine* line = receipt_.CurrentLine();
    if (!line) return Decimal(0, 3);
    auto stock = ReadStock(tx, "ITEM_ID", line->articleKey);
    return stock ? stock->quantity.Abs() : Decimal(0, 3);
}

QuantityOutcome ReceiptEntry::ApplyQuantity(const std::string& typed, const Decimal& previous) {
    QuantityOutcome o;
    if (BlankOrEmpty(typed) || !receipt_.CurrentLine()) return o;
    std::optional<Decimal> quantity;
    try {
        quantity = ParseTypedNumber(typed);
        if (quantity) quantity = quantity->Rounded(3);
    } catch (const std::exception&) {
        quantity.reset(); // more digits than any quantity has
    }
    if (!quantity || quantity->IsNegative() || quantity->IsZero() ||
        *quantity > Decimal(99999999, 3)) {
        o.kind = QuantityOutcome::BadNumber;
        o.message = Refusal{text::QuantityCaption, text::BadQuantity};
        return o;
    }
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
    if (newLine) receipt_.RemoveCurrent();
}

EntryOutcome ReceiptEntry::AskForCurrent() const {
    EntryOutcome o;
    if (receipt_.Empty()) return o;
    o.kind = EntryOutcome::AskQuantity;
    return o;
}

void ReceiptEntry::UpdateQuantity(const Decimal& quantity) {
    Transaction tx = db_.Begin();
    UpdateQuantity(tx, quantity);
    tx.Commit();
}

void ReceiptEntry::UpdateQuantity(Transaction& tx, const Decimal& quantity) {
    const ReceiptLine* line = receipt_.CurrentLine();
    if (!line) return;
    // The discount may have changed in the back office since the article was scanned.
    auto item = tx.QueryFirst("SELECT PREFERENCE FROM ITEMS WHERE ID = ?", {line->articleKey});
    std::optional<Decimal> discount = line->discount;
    if (item) discount = (*item)[0].IsNull() ? std::nullopt : std::optional((*item)[0].AsDecimal());
    receipt_.SetQuantity(quantity, discount);
}

} // namespace cashdesk
