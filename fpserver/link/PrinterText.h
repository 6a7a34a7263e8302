#pragma once
// Text and number helpers of the printer link: the printer's code page, the fixed number
// format the printer expects, strict number reading and the day-count dates of automation.
// None of this looks at the process locale: a shop's regional settings must never change
// what goes down the serial line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fp {

// Windows-1251 letters 0xC0..0xFF travel as 0x80..0xBF.
std::string ToPrinterCodePage(std::string_view text);
std::string FromPrinterCodePage(std::string_view text);

// fixed(precision, digits): the value rounded to `precision` significant digits (half away
// from zero), then written with `digits` decimals, "." as separator, no thousands separator.
// A value with more integer digits than `precision` comes out in exponent form ("1.2E15").
std::string FormatFixed(double value, int precision, int digits);

// Decimal value left-padded with "0" to `width`; never cut.
std::string ZeroPadded(long long value, int width);

// First `count` characters of a text.
inline std::string Cut(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, count));
}

// Strict conversions: surrounding blanks are allowed, anything else that is not part of the
// number makes them fail. "." is the only decimal separator.
std::optional<double> ParseDouble(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text);
// Throwing variants for readers whose failure must leave the operation.
double StrToFloat(std::string_view text);
// A money text with "." as separator, as a currency value in ten-thousandths.
std::optional<long long> ParseCurrency(std::string_view text);
long long StrToInt(std::string_view text);

// Automation dates: days since 1899-12-30, the time of day as the fraction.
struct DateParts {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};
double EncodeDateTime(const DateParts& parts);
DateParts DecodeDateTime(double dateTime);
bool IsValidDate(int year, int month, int day);

// "ddmmyy" as the printer writes dates.
std::string FormatDdMmYy(double dateTime);
// "dd.mm.yyyy" (day and month may have one digit); throws on a text that is no such date.
double ParseDayDate(std::string_view text);

} // namespace fp
