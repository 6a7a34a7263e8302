#pragma once
// Exact decimal numbers for money and quantities: a 64-bit count of units of 10^-scale.
// Sums and products are exact; rounding happens only where asked for, half away from zero, the
// way amounts are rounded on paper (1.005 to two decimals is 1.01). Booking arithmetic never
// goes through double, so 0.1 + 0.1 + 0.1 is 0.3 and stays 0.3 however long a day gets.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shopdata {

class Decimal {
  public:
    static constexpr int MaxScale = 9;

    constexpr Decimal() = default;
    // units × 10^-scale; scale 0..9. Decimal(1005, 3) is 1.005.
    Decimal(std::int64_t units, int scale);
    static Decimal FromInteger(std::int64_t value) { return Decimal(value, 0); }

    // "12", "-3.50", "0,75" (a typed comma counts as the decimal point), blanks around allowed;
    // more than nine decimals are rounded to nine. No exponent, no thousands separators.
    static std::optional<Decimal> Parse(std::string_view text);
    // As Parse; throws std::invalid_argument naming the text when it is no number.
    static Decimal FromString(std::string_view text);

    std::int64_t Units() const { return units_; }
    int Scale() const { return scale_; }
    // The value in units of 10^-scale, rounded half away from zero; throws std::overflow_error.
    std::int64_t UnitsAt(int scale) const;

    Decimal Rounded(int decimals) const;
    // Whole part, towards zero.
    std::int64_t Truncated() const;
    Decimal Abs() const;
    bool IsZero() const { return units_ == 0; }
    bool IsNegative() const { return units_ < 0; }

    // Every decimal of its scale ("1.50" for Decimal(150, 2)).
    std::string ToString() const;
    // Rounded to `decimals` and written with exactly that many, "." as the point.
    std::string ToString(int decimals) const;

    // this / divisor rounded to `decimals`; throws std::domain_error on division by zero.
    Decimal DividedBy(const Decimal& divisor, int decimals) const;
    // this × percent / 100, exact (the scale grows by two).
    Decimal PercentOf(const Decimal& percent) const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    // Exact up to nine decimals; a product with more is rounded to nine.
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }

    // By value: 1.5 == 1.50.
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

  private:
    std::int64_t units_ = 0;
    int scale_ = 0;
};

// The roundings of the till.

// Unit price less its tax part: price − price × rate / 100, rounded to three decimals (it is
// then written with two).
Decimal NetPrice(const Decimal& price, const Decimal& ratePercent);
// Unit price less the customer discount in percent, exact.
Decimal DiscountedPrice(const Decimal& price, const Decimal& discountPercent);
// Quantity × unit price, rounded to two decimals, the line total of a receipt.
Decimal LineTotal(const Decimal& quantity, const Decimal& unitPrice);

} // namespace shopdata
