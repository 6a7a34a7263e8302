#pragma once
// Ringing up: the article looked up by barcode, then by article number, its stock checked, a
// line added or the quantity of the line already holding it raised. The quantity window is the
// caller's: when one is needed the outcome says so, and the caller hands the typed quantity to
// ApplyQuantity.

#include "ArticleLookup.h"
#include "OperatorContext.h"
#include "Receipt.h"
#include "Records.h"
#include "TillSettings.h"

#include "Database.h"

#include <optional>
#include <string>

namespace cashdesk {

using shopdata::TillSettings;

struct EntryOutcome {
    enum Kind {
        Added,          // a new line, quantity set
        Raised,         // the line holding the article got its quantity raised
        AskQuantity,    // open the quantity window for the current line (see below)
        NotFound,       // message
        NoStock,        // stock 0: message
        NotEnoughStock, // a repeated scan would exceed the stock: message
        NoStockRow,     // nothing happens, no message
        ReceiptFull,    // message; the receipt keeps its 99 lines
        BadTaxGroup,    // a tax group the fiscal printer has not: message, nothing added
        BadText,        // the field was emptied: nothing to look up
    } kind = BadText;
    std::optional<Refusal> message; // for the message window
    // AskQuantity: the quantity the window adds to ("previous quantity", 0 after "*" and for a
    // new line) and whether cancelling removes the new line again.
    Decimal previous{0, 3};
    bool newLine = false;
};

// What the quantity window decides.
struct QuantityOutcome {
    enum Kind { Set, Unchanged, NotEnoughStock, BadNumber } kind = Unchanged;
    std::optional<Refusal> message;
};

class ReceiptEntry {
  public:
    ReceiptEntry(shopdata::Database& db, const TillSettings& till, Receipt& receipt)
        : db_(db), till_(till), receipt_(receipt) {}

    // Enter with text in the barcode field.
    EntryOutcome EnterText(const std::string& text);
    // An article picked in the search window, by its key.
    EntryOutcome EnterKey(std::int64_t articleKey, const std::string& scanned);

    // The stock of the current line's article ("SELECT ... WHERE ITEM_ID"), its magnitude.
    Decimal CurrentStock();
    // The quantity window's OK: `typed` as the cashier typed it ("," accepted), `previous` as
    // the outcome that opened it said. An empty text changes nothing.
    QuantityOutcome ApplyQuantity(const std::string& typed, const Decimal& previous);
    // The quantity window was cancelled: a line added just for it goes again.
    void CancelQuantity(bool newLine);
    // "*" on a receipt with lines: the window for the current line, previous quantity 0.
    EntryOutcome AskForCurrent() const;

    // Sets the current line's quantity, reading the article's discount again.
    void UpdateQuantity(const Decimal& quantity);

  private:
    EntryOutcome Enter(const shoplogic::ArticleLookup& found, const std::string& scanned);

    shopdata::Database& db_;
    const TillSettings& till_;
    Receipt& receipt_;
};

} // namespace cashdesk
