#pragma once
// The receipt being rung up: up to 99 lines, the total and the current line. A line's total is
// what the fiscal printer will make of it (see SaleAmounts), so the receipt total on the screen,
// the booked total and the printed total are the same number.

#include "Decimal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cashdesk {

using shopdata::Decimal;

// How one line reaches the fiscal printer and what it comes to. The printer takes a price with
// two decimals and a discount as a percent of the line, which it rounds itself: the line's
// total is round(quantity × price) less round(that × discount / 100). A discount the printer
// cannot take as a percent (outside -99.99 .. 99.99, or 100 % and more) goes out as the
// discounted unit price instead.
struct SaleAmounts {
    Decimal printerPrice;   // two decimals
    Decimal printerPercent; // negative = discount; 0 = none sent
    Decimal lineTotal;      // two decimals
};
SaleAmounts ComputeSale(const Decimal& price, const Decimal& quantity,
                        const std::optional<Decimal>& discountPercent);

struct ReceiptLine {
    std::string name;        // ITEMS.ITEM
    std::string description; // ITEMS.DESCRIPTION
    Decimal price;           // ITEMS.PRICE, undiscounted
    Decimal quantity;
    std::string taxGroup;    // ITEMS.INVOICE, "А".."Г" or "A".."D"
    std::string groupNumber; // ITEMS.GRP_NUM
    Decimal lineTotal;
    std::optional<Decimal> discount; // ITEMS.PREFERENCE in percent
    // hidden
    std::string scanned;         // the barcode or article number as typed
    std::int64_t articleKey = 0; // ITEMS.ID
    std::string articleNumber;   // ITEMS.ARTICUL
    Decimal rate{0, 2};          // the tax group's RATES.RATE_SIZE when it was rung up

    // The columns as the receipt list shows them.
    std::string PriceText() const;    // 2 decimals, right-aligned in 8
    std::string QuantityText() const; // 3 decimals, right-aligned in 7
    std::string TotalText() const;    // 2 decimals, right-aligned in 8
    std::string DiscountText() const; // "10.00 %", right-aligned in 8; "0.00 %" without
};

// The Latin tax code of a line's group letter, or 0 when the letter is none of A..D, А..Г.
char TaxCodeOf(const std::string& taxGroup);

class Receipt {
  public:
    static constexpr std::size_t MaxLines = 99;

    const std::vector<ReceiptLine>& Lines() const { return lines_; }
    bool Empty() const { return lines_.empty(); }
    bool Full() const { return lines_.size() >= MaxLines; }
    std::size_t Size() const { return lines_.size(); }
    const Decimal& Total() const { return total_; }
    std::string TotalText() const; // 2 decimals
    // -1 when empty.
    int Current() const { return current_; }
    const ReceiptLine* CurrentLine() const;
    // The line holding this article, or -1.
    int Find(std::int64_t articleKey) const;

    // Appends a line (its total is computed) and makes it current; false when full.
    bool Append(ReceiptLine line);
    // Sets the current line's quantity and discount and recomputes its total and the total.
    void SetQuantity(const Decimal& quantity, const std::optional<Decimal>& discount);
    // Removes the current line; the line above becomes current.
    void RemoveCurrent();
    void SetCurrent(int index);
    void MoveUp();
    void MoveDown();
    void Clear();

    // A fiscal receipt is only started for a receipt that had an article entered since the
    // last one was printed.
    bool printable = false;

  private:
    void Recompute(ReceiptLine& line, const std::optional<Decimal>& discount);
    std::vector<ReceiptLine> lines_;
    Decimal total_{0, 2};
    int current_ = -1;
};

} // namespace cashdesk
