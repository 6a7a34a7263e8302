/*
 * Converts between text and scaled integers and scales them with rounding. ParseDecimal checks
 * every character by hand, so only a sign, digits and one point pass. ParseInteger takes the sign
 * off and leaves the digits to std::from_chars. Both formatters work on the unsigned magnitude, so
 * even the most negative value prints.
 */
#include "Decimal.h"

#include <charconv>
#include <cstdlib>

namespace fpemu {

namespace {

// Eighteen digits keep every scaled value inside 64 bits.
constexpr std::size_t kMaxDigits = 18;

std::int64_t PowerOfTen(int exponent) {
    std::int64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

} // namespace

std::optional<std::int64_t> ParseDecimal(std::string_view text, int decimals) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // A lone point or an empty text is refused, while "5." and ".5" pass with one empty part.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    // The limit counts every digit given, also those that rounding drops.
    if (whole.size() + fraction.size() > kMaxDigits) return std::nullopt;
    for (char c : whole)
        if (c < '0' || c > '9') return std::nullopt;
    for (char c : fraction)
        if (c < '0' || c > '9') return std::nullopt;

    std::int64_t value = 0;
    for (char c : whole)
        value = value * 10 + (c - '0');
    // Missing fraction digits count as zeros: "12.5" with 2 decimals gives 12, then 125, then
    // 1250.
    for (int i = 0; i < decimals; ++i) {
        const std::size_t index = static_cast<std::size_t>(i);
        value = value * 10 + (index < fraction.size() ? fraction[index] - '0' : 0);
    }
    // Only the first dropped digit decides: "12.345" with 2 decimals gives 1234, then 1235. The
    // sign is applied afterwards, so "-12.345" gives -1235.
    if (fraction.size() > static_cast<std::size_t>(decimals) &&
        fraction[static_cast<std::size_t>(decimals)] >= '5')
        ++value;
    return negative ? -value : value;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters such as in "12a".
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

std::string FormatDecimal(std::int64_t scaled, int decimals) {
    const std::int64_t scale = PowerOfTen(decimals);
    const std::uint64_t magnitude =
        scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::string text = scaled < 0 ? "-" : "";
    text += std::to_string(magnitude / static_cast<std::uint64_t>(scale));
    if (decimals > 0) {
        std::string fraction = std::to_string(magnitude % static_cast<std::uint64_t>(scale));
        text += '.';
        // Pads the fraction to its full width: 1205 with 2 decimals gives "12" and "5", so
        // "12.05".
        text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

std::string ZeroPadded(std::int64_t value, int width) {
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    // The sign takes one place of the width: -7 at width 3 gives "-07", and a wider value keeps
    // all its digits.
    const int room = width - (value < 0 ? 1 : 0);
    if (room > 0 && digits.size() < static_cast<std::size_t>(room))
        digits.insert(0, static_cast<std::size_t>(room) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::int64_t ScaleRounded(std::int64_t value, std::int64_t multiplier, std::int64_t divisor) {
    // The product is taken in 128 bits, so value times multiplier cannot overflow before the
    // division.
    const __int128 product = static_cast<__int128>(value) * multiplier;
    const __int128 half = divisor / 2;
    // Adds or subtracts half the divisor before the truncating division: 25 * 1 / 10 gives (25 +
    // 5) / 10 = 3, and -25 gives (-25 - 5) / 10 = -3.
    const __int128 rounded = product >= 0 ? (product + half) / divisor : (product - half) / divisor;
    return static_cast<std::int64_t>(rounded);
}

} // namespace fpemu
