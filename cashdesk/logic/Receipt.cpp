/*
 * Computes each line's printer price, printer percent and rounded total, formats the receipt
 * columns, and keeps the lines, the running total and the current line. Every change to a line's
 * total goes through Recompute, which subtracts the old total and adds the new one, so total_
 * follows the sum of the line totals. RemoveCurrent and Clear set current_ to -1 when no line is
 * left.
 */
#include "Receipt.h"

#include "RegionalFormats.h"

namespace cashdesk {

using shopdata::FormatFixed;

namespace {

// That is 99.99, given as 9999 at two decimal places.
const Decimal kPercentLimit(9999, 2); // the printer takes -99.99 < percent < 99.99

// Longer text is returned whole, never cut to the width.
std::string RightAligned(std::string text, std::size_t width) {
    // Widths count characters; the numbers here are plain ASCII.
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

} // namespace

// A zero discount gives the plain rounded line. A discount whose size is below 99.99 goes to the
// printer as a percent, with its sign reversed. A larger one, for example 150, is folded into the
// unit price, and the percent stays 0.
SaleAmounts ComputeSale(const Decimal& price, const Decimal& quantity,
                        const std::optional<Decimal>& discountPercent) {
    SaleAmounts s;
    s.printerPrice = price.Rounded(2);
    s.printerPercent = Decimal(0, 2);
    const Decimal discount = discountPercent ? *discountPercent : Decimal(0, 2);
    if (discount.IsZero()) {
        s.lineTotal = shopdata::LineTotal(quantity, s.printerPrice);
    } else if (discount.Abs() < kPercentLimit) {
        // The printer rounds the line, then the discount on the rounded line.
        const Decimal value = shopdata::LineTotal(quantity, s.printerPrice);
        s.printerPercent = -discount;
        s.lineTotal = value + value.PercentOf(s.printerPercent).Rounded(2);
    } else {
        Decimal unit = shopdata::DiscountedPrice(price, discount).Rounded(2);
        // A discount above the price would make the unit negative; it is held at zero instead.
        if (unit.IsNegative()) unit = Decimal(0, 2);
        s.printerPrice = unit;
        s.lineTotal = shopdata::LineTotal(quantity, unit);
    }
    // Every case ends on two decimal places.
    s.lineTotal = s.lineTotal.Rounded(2);
    return s;
}

std::string ReceiptLine::PriceText() const {
    return RightAligned(FormatFixed(price, 2), 8);
}
std::string ReceiptLine::QuantityText() const {
    return RightAligned(FormatFixed(quantity, 3), 7);
}
std::string ReceiptLine::TotalText() const {
    return RightAligned(FormatFixed(lineTotal, 2), 8);
}
std::string ReceiptLine::DiscountText() const {
    // A line without a discount shows "0.00 %".
    return RightAligned(FormatFixed(discount ? *discount : Decimal(0, 2), 2) + " %", 8);
}

// A tax letter in Latin or Cyrillic form gives the Latin code; anything else gives 0.
char TaxCodeOf(const std::string& g) {
    if (g == "A" || g == "А") return 'A';
    if (g == "B" || g == "Б") return 'B';
    if (g == "C" || g == "В") return 'C';
    if (g == "D" || g == "Г") return 'D';
    return 0;
}

std::string Receipt::TotalText() const {
    return FormatFixed(total_, 2);
}

// Returns nullptr when no line is selected or the index is out of range.
const ReceiptLine* Receipt::CurrentLine() const {
    if (current_ < 0 || current_ >= static_cast<int>(lines_.size())) return nullptr;
    return &lines_[static_cast<std::size_t>(current_)];
}

// Returns the first line with that key, or -1 when there is none.
int Receipt::Find(std::int64_t articleKey) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].articleKey == articleKey) return static_cast<int>(i);
    return -1;
}

void Receipt::Recompute(ReceiptLine& line, const std::optional<Decimal>& discount) {
    total_ -= line.lineTotal;
    line.discount = discount;
    line.lineTotal = ComputeSale(line.price, line.quantity, discount).lineTotal;
    total_ += line.lineTotal;
}

// A full receipt refuses the line. The total is zeroed before Recompute so that the subtraction
// removes nothing, and the new line becomes the current one.
bool Receipt::Append(ReceiptLine line) {
    if (Full()) return false;
    line.lineTotal = Decimal(0, 2);
    lines_.push_back(std::move(line));
    current_ = static_cast<int>(lines_.size()) - 1;
    ReceiptLine& added = lines_.back();
    Recompute(added, added.discount);
    return true;
}

// Does nothing without a current line. The discount given replaces the line's own.
void Receipt::SetQuantity(const Decimal& quantity, const std::optional<Decimal>& discount) {
    if (current_ < 0) return;
    ReceiptLine& line = lines_[static_cast<std::size_t>(current_)];
    line.quantity = quantity.Rounded(3);
    Recompute(line, discount);
}

// The selection moves to the line above, or stays at 0, which is now the next line.
void Receipt::RemoveCurrent() {
    if (current_ < 0 || lines_.empty()) return;
    total_ -= lines_[static_cast<std::size_t>(current_)].lineTotal;
    lines_.erase(lines_.begin() + current_);
    if (lines_.empty())
        current_ = -1;
    else if (current_ > 0)
        --current_;
    // With no lines left, the total restarts from a two-place zero rather than the result of the
    // subtractions.
    if (lines_.empty()) total_ = Decimal(0, 2);
}

// An index out of range is ignored, so MoveUp on the first line and MoveDown on the last do
// nothing.
void Receipt::SetCurrent(int index) {
    if (index >= 0 && index < static_cast<int>(lines_.size())) current_ = index;
}

void Receipt::MoveUp() {
    SetCurrent(current_ - 1);
}

void Receipt::MoveDown() {
    SetCurrent(current_ + 1);
}

void Receipt::Clear() {
    lines_.clear();
    total_ = Decimal(0, 2);
    current_ = -1;
}

} // namespace cashdesk
