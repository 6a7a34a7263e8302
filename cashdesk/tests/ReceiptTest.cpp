// The receipt's arithmetic: line totals as the fiscal printer computes them, the total, the
// current line, and the tax codes sent to the printer.

#include "Receipt.h"

#include <gtest/gtest.h>

using namespace cashdesk;
using shopdata::Decimal;

namespace {
// D parses decimal text for both the inputs and the expected values, so each comparison goes
// through the same parser.
Decimal D(const char* s) {
    return Decimal::FromString(s);
}
// Pct wraps a parsed value in an optional so a case can carry a discount; std::nullopt stands for
// no discount at all.
std::optional<Decimal> Pct(const char* s) {
    return D(s);
}
} // namespace

TEST(SaleAmounts, LineTotalsMatchWhatThePrinterComputes) {
    // The price, quantity and optional discount go in; the unit price and percent sent to the
    // printer, and the line total, come out. A discount of 10 goes out as percent -10, and one of
    // -5 goes out as +5 (3.00 becomes 3.15).
    struct Case {
        const char* price;
        const char* quantity;
        std::optional<Decimal> discount;
        const char* printerPrice;
        const char* percent;
        const char* total;
    } cases[] = {
        {"5.00", "2", std::nullopt, "5.00", "0", "10.00"},
        {"5.00", "2", Pct("10"), "5.00", "-10", "9.00"},
        // The printer rounds the line (1.05), then the discount on it (0.105 -> 0.11).
        {"0.35", "3", Pct("10"), "0.35", "-10", "0.94"},
        {"2.49", "0.5", std::nullopt, "2.49", "0", "1.25"},
        {"1.255", "1", std::nullopt, "1.26", "0", "1.26"},
        {"3.00", "1", Pct("-5"), "3.00", "5", "3.15"},
        // A discount the printer cannot take as a percent goes out in the unit price.
        {"4.00", "2", Pct("100"), "0.00", "0", "0.00"},
        {"4.00", "1", Pct("99.99"), "0.00", "0", "0.00"},
        {"10.00", "1", Pct("0"), "10.00", "0", "10.00"},
    };
    for (const Case& c : cases) {
        const SaleAmounts s = ComputeSale(D(c.price), D(c.quantity), c.discount);
        EXPECT_EQ(s.printerPrice, D(c.printerPrice)) << c.price << " x " << c.quantity;
        EXPECT_EQ(s.printerPercent, D(c.percent)) << c.price << " x " << c.quantity;
        // The line total's own text is compared with the expected value written to two decimals,
        // so the total must carry exactly two places.
        EXPECT_EQ(s.lineTotal.ToString(), D(c.total).ToString(2)) << c.price << " x " << c.quantity;
    }
}

// Line a is 5.00 less 10%, which is 4.50, and line b is 1.20, so the total is 5.70. The last line
// appended becomes current, at index 1.
TEST(Receipt, TotalFollowsLinesThroughQuantityChangesAndDeletion) {
    Receipt r;
    ReceiptLine a;
    a.articleKey = 1;
    a.price = D("5.00");
    a.quantity = D("1.000");
    a.discount = Pct("10");
    ReceiptLine b;
    b.articleKey = 2;
    b.price = D("1.20");
    b.quantity = D("1.000");
    ASSERT_TRUE(r.Append(a));
    ASSERT_TRUE(r.Append(b));
    EXPECT_EQ(r.TotalText(), "5.70");
    EXPECT_EQ(r.Current(), 1);

    r.MoveUp();
    r.SetQuantity(D("2"), Pct("10"));
    // Price and total texts are padded to eight characters; quantity is padded to seven, with
    // three decimals.
    EXPECT_EQ(r.Lines()[0].TotalText(), "    9.00");
    EXPECT_EQ(r.Lines()[0].PriceText(), "    5.00");
    EXPECT_EQ(r.Lines()[0].QuantityText(), "  2.000");
    EXPECT_EQ(r.Lines()[0].DiscountText(), " 10.00 %");
    EXPECT_EQ(r.Lines()[1].DiscountText(), "  0.00 %");
    EXPECT_EQ(r.TotalText(), "10.20");

    r.MoveDown();
    r.MoveDown(); // stays on the last line
    EXPECT_EQ(r.Current(), 1);
    r.RemoveCurrent();
    EXPECT_EQ(r.Current(), 0);
    r.RemoveCurrent();
    EXPECT_TRUE(r.Empty());
    EXPECT_EQ(r.Current(), -1);
    EXPECT_EQ(r.TotalText(), "0.00");
}

TEST(Receipt, HoldsNinetyNineLines) {
    Receipt r;
    for (int i = 1; i <= 99; ++i) {
        ReceiptLine line;
        line.articleKey = i;
        line.price = D("1.00");
        line.quantity = D("1");
        ASSERT_TRUE(r.Append(line));
    }
    ReceiptLine extra;
    extra.articleKey = 100;
    // The hundredth Append is refused and leaves the size and the 99 x 1.00 total unchanged.
    EXPECT_FALSE(r.Append(extra));
    EXPECT_EQ(r.Size(), 99u);
    EXPECT_EQ(r.TotalText(), "99.00");
}

TEST(Receipt, TaxCodesAreLatinWhicheverAlphabetTheGroupIsIn) {
    // The Cyrillic А, Б, В and Г map to A, B, C and D; Д and an empty group give 0.
    const std::pair<const char*, char> cases[] = {
        {"A", 'A'}, {"А", 'A'}, {"B", 'B'}, {"Б", 'B'}, {"C", 'C'},
        {"В", 'C'}, {"D", 'D'}, {"Г", 'D'}, {"Д", 0},   {"", 0},
    };
    for (const auto& [group, code] : cases)
        EXPECT_EQ(TaxCodeOf(group), code) << group;
}
