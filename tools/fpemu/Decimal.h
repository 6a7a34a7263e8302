#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Money travels in hundredths and quantities in thousandths. The printer keeps both as scaled
// integers so that totals add up exactly and no text depends on the process locale.
namespace fpemu {

// "12.5" with 2 decimals gives 1250. A sign, digits and one point are accepted; decimals beyond
// the scale are rounded half away from zero. Anything else (blanks, exponents, empty) is refused.
std::optional<std::int64_t> ParseDecimal(std::string_view text, int decimals);

// Optional sign and digits only.
std::optional<std::int64_t> ParseInteger(std::string_view text);

// 1250 with 2 decimals gives "12.50"; -30 gives "-0.30".
std::string FormatDecimal(std::int64_t scaled, int decimals);

// Decimal digits with an optional minus sign, left-padded with "0" to the width (never cut).
std::string ZeroPadded(std::int64_t value, int width);

// value * multiplier / divisor, rounded half away from zero.
std::int64_t ScaleRounded(std::int64_t value, std::int64_t multiplier, std::int64_t divisor);

} // namespace fpemu
