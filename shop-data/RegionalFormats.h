#pragma once
// The shop's regional formats: dates "dd.mm.yyyy", times "hh:mm:ss", "." as the decimal point,
// no thousands separator in numbers written into SQL or files. Written by hand rather than
// through the C or C++ locale, so the process locale can never change a digit.

#include "Decimal.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace shopdata {

using Date = std::chrono::year_month_day;

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0;
    int fraction = 0; // ten-thousandths of a second, as the database keeps them
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
    friend auto operator<=>(const TimeOfDay&, const TimeOfDay&) = default;
};

struct Timestamp {
    Date date;
    TimeOfDay time;
    friend bool operator==(const Timestamp&, const Timestamp&) = default;
};

// "dd.mm.yyyy".
std::string FormatDate(const Date& date);
// "d.m.yyyy" or "dd.mm.yyyy"; nothing for other texts or impossible dates.
std::optional<Date> ParseDate(std::string_view text);

// "hh:mm:ss", 24 hours.
std::string FormatTime(const TimeOfDay& time);
// "h:mm", "hh:mm:ss" or "hh:mm:ss.ffff"; nothing for other texts or impossible times.
std::optional<TimeOfDay> ParseTime(std::string_view text);

// The local date and time of this computer.
Date Today();
TimeOfDay CurrentTime();

// Rounded half away from zero and written with exactly `decimals` decimals: "0.00", "0.000".
std::string FormatFixed(const Decimal& value, int decimals);
inline std::string FormatMoney(const Decimal& value) {
    return FormatFixed(value, 2);
}
inline std::string FormatQuantity(const Decimal& value) {
    return FormatFixed(value, 3);
}

// The exponent form the day closure writes its ten numbers in, 23 characters: a blank or a
// minus sign, one digit, ".", 14 decimals, "E", the exponent's sign and four digits
// (" 1.25000000000000E+0001" for 12.5). The mantissa is rounded to 15 significant digits.
std::string FormatExponent(const Decimal& value);

// A number as typed by an operator: "," becomes ".", blanks around are dropped.
std::optional<Decimal> ParseTypedNumber(std::string_view text);

} // namespace shopdata
