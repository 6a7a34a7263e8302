/*
 * Decimal numbers are kept as a signed 64-bit count of units plus a scale, so units 12345 at scale
 * 3 is 12.345. Every operation works in 128-bit integers and narrows back at the end, where a
 * result outside 64 bits throws std::overflow_error. Parse and FromString turn text into values.
 * Sums, products and comparisons first bring both operands to a common scale, and whenever
 * decimals are dropped the result is rounded half away from zero. The price helpers at the end
 * build on PercentOf and Rounded.
 */
#include "Decimal.h"

#include <stdexcept>

namespace shopdata {

namespace {

using Wide = __int128;

// Holds powers of ten from 10^0 to 10^18, indexed by a difference of scales. UnitsAt can ask for
// up to 18 decimals, which is why the table goes that far.
constexpr std::int64_t Pow10[] = {1,
                                  10,
                                  100,
                                  1000,
                                  10000,
                                  100000,
                                  1000000,
                                  10000000,
                                  100000000,
                                  1000000000,
                                  10000000000,
                                  100000000000,
                                  1000000000000,
                                  10000000000000,
                                  100000000000000,
                                  1000000000000000,
                                  10000000000000000,
                                  100000000000000000,
                                  1000000000000000000};

std::int64_t Narrow(Wide v) {
    if (v > INT64_MAX || v < INT64_MIN) throw std::overflow_error("Decimal value out of range");
    return static_cast<std::int64_t>(v);
}

// v / 10^digits, rounded half away from zero.
Wide DivideRounded(Wide v, Wide divisor) {
    // The divisor must be positive, since DividedBy makes it so. For example, v = -25 and divisor
    // 10 give q = -2 and |r| = 5, and because 2×5 ≥ 10 the result is -3.
    Wide q = v / divisor;
    Wide r = v % divisor;
    if (r < 0) r = -r;
    if (2 * r >= divisor) q += (v < 0 ? -1 : 1);
    return q;
}

Wide Rescale(Wide units, int from, int to) {
    // Going to more decimals only multiplies. Going to fewer rounds: 12345 at scale 3 becomes 1235
    // at scale 2 (12.35).
    if (to >= from) return units * Pow10[to - from];
    return DivideRounded(units, Pow10[from - to]);
}

void CheckScale(int scale) {
    if (scale < 0 || scale > Decimal::MaxScale)
        throw std::invalid_argument("Decimal scale must be 0..9");
}

} // namespace

Decimal::Decimal(std::int64_t units, int scale) : units_(units), scale_(scale) {
    CheckScale(scale);
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    // Spaces and tabs are trimmed at both ends, and a trailing carriage return as well, so a line
    // read with Windows line endings still parses.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    Wide units = 0;
    int scale = 0;
    int digits = 0;
    int extraDecimals = 0; // decimals beyond nine, kept for rounding only
    bool point = false;
    Wide tail = 0;
    for (char c : text) {
        if (c == '.' || c == ',') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        ++digits;
        if (point && scale == MaxScale) {
            // Only the first dropped digit decides the rounding; more cannot change it.
            if (extraDecimals++ == 0) tail = c - '0';
            continue;
        }
        // The check on the next line runs after each digit, while units is still 128 bits wide, so
        // an overlong number is refused before it can overflow.
        units = units * 10 + (c - '0');
        if (units > INT64_MAX) return std::nullopt;
        if (point) ++scale;
    }
    // A text that is only a sign or only a separator ("-", ".") has no digits and is refused,
    // while "5." parses as 5 at scale 0.
    if (digits == 0) return std::nullopt;
    if (extraDecimals > 0 && tail >= 5) ++units;
    // Rounding up the last kept digit can push the magnitude just past INT64_MAX. The magnitude
    // must fit in INT64_MAX for either sign.
    if (units > INT64_MAX) return std::nullopt;
    return Decimal(static_cast<std::int64_t>(negative ? -units : units), scale);
}

Decimal Decimal::FromString(std::string_view text) {
    auto d = Parse(text);
    if (!d) throw std::invalid_argument("\"" + std::string(text) + "\" is not a valid number");
    return *d;
}

std::int64_t Decimal::UnitsAt(int scale) const {
    if (scale < 0 || scale > 18) throw std::invalid_argument("Decimal scale must be 0..18");
    return Narrow(Rescale(units_, scale_, scale));
}

Decimal Decimal::Rounded(int decimals) const {
    CheckScale(decimals);
    // Never adds decimals: 1.5 asked for 3 decimals stays 1.5 at scale 1.
    if (decimals >= scale_) return *this;
    return Decimal(Narrow(Rescale(units_, scale_, decimals)), decimals);
}

std::int64_t Decimal::Truncated() const {
    // Integer division cuts toward zero, so -2.7 gives -2.
    return units_ / Pow10[scale_];
}

Decimal Decimal::Abs() const {
    return units_ < 0 ? -*this : *this;
}

std::string Decimal::ToString() const {
    Wide v = units_;
    bool negative = v < 0;
    if (negative) v = -v;
    // Going through uint64 gives the magnitude of INT64_MIN as well. Units 5 at scale 3 are padded
    // to "0005" and become "0.005".
    std::string digits = std::to_string(static_cast<std::uint64_t>(v));
    if (static_cast<int>(digits.size()) <= scale_)
        digits.insert(0, scale_ - digits.size() + 1, '0');
    if (scale_ > 0) digits.insert(digits.size() - scale_, 1, '.');
    return negative ? "-" + digits : digits;
}

std::string Decimal::ToString(int decimals) const {
    CheckScale(decimals);
    Decimal r = decimals >= scale_ ? Decimal(Narrow(Rescale(units_, scale_, decimals)), decimals)
                                   : Rounded(decimals);
    // A value that rounds to zero is written without a sign.
    if (r.units_ == 0) r = Decimal(0, decimals);
    return r.ToString();
}

Decimal Decimal::DividedBy(const Decimal& divisor, int decimals) const {
    CheckScale(decimals);
    if (divisor.units_ == 0) throw std::domain_error("Division by zero");
    // (a / 10^sa) / (b / 10^sb) = a × 10^(sb - sa) / b; computed in units of 10^-(decimals).
    int shift = decimals + divisor.scale_ - scale_;
    Wide numerator = units_;
    Wide denominator = divisor.units_;
    if (shift >= 0)
        numerator *= Pow10[shift];
    else
        denominator *= Pow10[-shift];
    // The sign moves to the numerator so that DivideRounded always gets a positive divisor.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    return Decimal(Narrow(DivideRounded(numerator, denominator)), decimals);
}

Decimal Decimal::PercentOf(const Decimal& percent) const {
    Decimal product = *this * percent;
    // Dividing by 100 is exact by adding two decimals: 12.50 × 20 gives 25000 at scale 2, which
    // becomes 2.5000. Only when there is no room for two more decimals is the value rounded.
    if (product.scale_ + 2 <= MaxScale) return Decimal(product.units_, product.scale_ + 2);
    return product.DividedBy(Decimal(100, 0), MaxScale);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    int scale = std::max(a.scale_, b.scale_);
    return Decimal(Narrow(Rescale(a.units_, a.scale_, scale) + Rescale(b.units_, b.scale_, scale)),
                   scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + (-b);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    Wide product = static_cast<Wide>(a.units_) * b.units_;
    // Scales add up: 1.5 × 2.99 gives units 4485 at scale 3.
    int scale = a.scale_ + b.scale_;
    if (scale > Decimal::MaxScale) {
        product = DivideRounded(product, Pow10[scale - Decimal::MaxScale]);
        scale = Decimal::MaxScale;
    }
    return Decimal(Narrow(product), scale);
}

Decimal Decimal::operator-() const {
    // The negation of INT64_MIN does not fit in 64 bits.
    if (units_ == INT64_MIN) throw std::overflow_error("Decimal value out of range");
    return Decimal(-units_, scale_);
}

bool operator==(const Decimal& a, const Decimal& b) {
    return (a <=> b) == 0;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    // Because both sides are compared at a common scale, 1.50 equals 1.5.
    int scale = std::max(a.scale_, b.scale_);
    Wide x = Rescale(a.units_, a.scale_, scale);
    Wide y = Rescale(b.units_, b.scale_, scale);
    return x < y ? std::strong_ordering::less
                 : (x > y ? std::strong_ordering::greater : std::strong_ordering::equal);
}

Decimal NetPrice(const Decimal& price, const Decimal& ratePercent) {
    // Takes ratePercent percent off the price and rounds only when more than three decimals
    // remain: 100 at 20 gives 80.00 unchanged.
    return (price - price.PercentOf(ratePercent)).Rounded(3);
}

Decimal DiscountedPrice(const Decimal& price, const Decimal& discountPercent) {
    // Left unrounded, so the result keeps every decimal PercentOf produced.
    return price - price.PercentOf(discountPercent);
}

Decimal LineTotal(const Decimal& quantity, const Decimal& unitPrice) {
    // 1.5 × 2.99 = 4.485 becomes 4.49.
    return (quantity * unitPrice).Rounded(2);
}

} // namespace shopdata
