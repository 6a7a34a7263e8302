/*
 * Converts text between the host code page and the printer's, writes numbers in a fixed
 * "."-separated form, reads numbers strictly, and converts automation day-count dates. FormatFixed
 * rounds on decimal text rather than on the binary value. The Parse functions return no value on
 * bad text, while StrToFloat, StrToInt and ParseDayDate throw std::invalid_argument.
 * EncodeDateTime and DecodeDateTime share one day count from 1970-01-01, shifted by DayZero.
 */
#include "PrinterText.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace fp {

std::string ToPrinterCodePage(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        auto b = static_cast<unsigned char>(c);
        // Each byte 0xC0..0xFF moves down by 0x40 (0xC0 becomes 0x80, 0xFF becomes 0xBF); lower
        // bytes pass unchanged.
        if (b >= 0xC0) c = static_cast<char>(b - 0x40);
    }
    return out;
}

std::string FromPrinterCodePage(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        auto b = static_cast<unsigned char>(c);
        // Only 0x80..0xBF moves up by 0x40, which undoes ToPrinterCodePage for the letters it
        // moved.
        if (b >= 0x80 && b <= 0xBF) c = static_cast<char>(b + 0x40);
    }
    return out;
}

std::string FormatFixed(double value, int precision, int digits) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (precision < 1) precision = 1;
    if (digits < 0) digits = 0;

    // Fifteen significant digits: what a double holds reliably. Rounding on this text rather
    // than on the binary value makes 1.005 round to 1.01 the way a person expects.
    constexpr int Significant = 15;
    char buf[64];
    // Scientific form with 14 decimals gives exactly 15 mantissa digits: 1.005 becomes
    // "1.00500000000000e+00", so the mantissa is "100500000000000" and the exponent is 0.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                             Significant - 1);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    std::string mantissa;
    std::size_t ePos = sci.find('e');
    for (char c : sci.substr(0, ePos))
        if (c != '.') mantissa.push_back(c);
    int exponent = 0;
    // The exponent's '+' is skipped because from_chars does not accept a leading plus; a '-' is
    // read as part of the number.
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);
    int intDigits = exponent + 1; // value = 0.mantissa × 10^intDigits

    // Mantissa digits that survive, capped both by the precision and by the last decimal to print:
    // 1.005 with precision 15 and digits 2 gives keep = min(15, 1 + 2) = 3.
    int keep = std::min(precision, intDigits + digits);
    // A value wholly below the last printed decimal becomes zero: 0.0004 with 2 digits has
    // intDigits -3 and keep -1, and prints 0.00.
    if (keep < 0) {
        mantissa.assign(1, '0');
        keep = 0;
        intDigits = 1;
    } else {
        // Rounding is half up on the magnitude: for 1.005, mantissa[3] is '5', so "100" becomes
        // "101" and the result is 1.01.
        bool roundUp = keep < static_cast<int>(mantissa.size()) && mantissa[keep] >= '5';
        mantissa.resize(keep);
        if (roundUp) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (mantissa[i] == '9') {
                    mantissa[i] = '0';
                } else {
                    ++mantissa[i];
                    break;
                }
            }
            // Every kept digit was a 9: 9.996 with 2 digits turns "999" into "1000" with intDigits
            // 2 and prints 10.00. With keep 0 the empty mantissa also lands here: 0.006 with 2
            // digits becomes "1" at intDigits -1 and prints 0.01.
            if (i < 0) {
                mantissa.insert(mantissa.begin(), '1');
                ++intDigits;
                ++keep;
            }
        }
    }
    // A value that rounds to nothing prints without a minus sign: -0.001 with 2 digits gives 0.00.
    bool zero = mantissa.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (value < 0 && !zero) out.push_back('-');

    if (intDigits > precision) {
        // Too large for the fixed form: exponent form, as the printer firmware's hosts write it.
        while (mantissa.size() > 1 && mantissa.back() == '0')
            mantissa.pop_back();
        // Trailing zeros are dropped first, so 1.2e15 at precision 15 (intDigits 16) prints as
        // 1.2E15, with intDigits - 1 as the exponent.
        out.push_back(mantissa[0]);
        if (mantissa.size() > 1) {
            out.push_back('.');
            out.append(mantissa, 1);
        }
        out += "E" + std::to_string(intDigits - 1);
        return out;
    }
    // Positions outside the kept mantissa read as '0'; this fills integer places left after
    // rounding and decimals beyond keep.
    auto digitAt = [&](int index) {
        return index >= 0 && index < static_cast<int>(mantissa.size()) ? mantissa[index] : '0';
    };
    if (intDigits <= 0) {
        out.push_back('0');
    } else {
        for (int i = 0; i < intDigits; ++i)
            out.push_back(digitAt(i));
    }
    if (digits > 0) {
        out.push_back('.');
        for (int i = 0; i < digits; ++i)
            out.push_back(digitAt(intDigits + i));
    }
    return out;
}

std::string ZeroPadded(long long value, int width) {
    // The width counts the sign: -5 at width 3 gives "-05", and a number wider than the width is
    // written whole.
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out = value < 0 ? "-" : "";
    int pad = width - static_cast<int>(digits.size()) - static_cast<int>(out.size());
    if (pad > 0) out.append(static_cast<std::size_t>(pad), '0');
    return out + digits;
}

namespace {

// Only spaces and tabs count as blanks, so a line break makes a parse fail.
std::string_view Trimmed(std::string_view text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<double> ParseDouble(std::string_view text) {
    text = Trimmed(text);
    bool negative = false;
    // Only one sign is taken here, so a text such as "+-1" fails the digit test below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would take "inf" and "nan"; a printer field never means those.
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return std::nullopt;
    double value = 0;
    // The whole remaining text must be consumed; from_chars also reads an exponent, so "1e3" gives
    // 1000.
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

std::optional<long long> ParseInteger(std::string_view text) {
    text = Trimmed(text);
    // Only a '+' is removed here; from_chars reads a '-' itself.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<long long> ParseCurrency(std::string_view text) {
    text = Trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view fraction =
        dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    // A lone "." or an empty text has no digits and fails, while ".5" and "5." are accepted.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    auto allDigits = [](std::string_view s) {
        for (char c : s)
            if (c < '0' || c > '9') return false;
        return true;
    };
    // At most 14 integer digits are allowed, so the value times 10000 stays below 10^18 and fits a
    // long long.
    if (!allDigits(whole) || !allDigits(fraction) || whole.size() > 14) return std::nullopt;
    long long value = 0;
    for (char c : whole)
        value = value * 10 + (c - '0');
    long long ten4 = 0;
    for (std::size_t i = 0; i < 4; ++i)
        ten4 = ten4 * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    // A fifth decimal rounds half away from zero, as currency always has.
    if (fraction.size() > 4 && fraction[4] >= '5') ++ten4;
    // For "12.34567", ten4 is 3456, the fifth decimal '7' raises it to 3457, and the result is
    // 123457; only the fifth decimal is looked at. For "0.99995", ten4 becomes 10000 and carries
    // into the whole part.
    value = value * 10000 + ten4;
    return negative ? -value : value;
}

double StrToFloat(std::string_view text) {
    if (auto v = ParseDouble(text)) return *v;
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid floating point value");
}

long long StrToInt(std::string_view text) {
    if (auto v = ParseInteger(text)) return *v;
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
}

namespace {

// Days from 1970-01-01 for a proleptic Gregorian date.
long long DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so the leap day comes at a year's end. An era is 400 years or
    // 146097 days, and 719468 is the number of days from 0000-03-01 to 1970-01-01, so 1970-01-01
    // gives 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    // Inverse of DaysFromCivil: it uses the same March-based years and 400-year eras, then shifts
    // the month back to a January start and raises the year for January and February.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// 1899-12-30 lies 25569 days before 1970-01-01, so this is -25569 and 1970-01-01 encodes as 25569.
const long long DayZero = DaysFromCivil(1899, 12, 30);

} // namespace

bool IsValidDate(int year, int month, int day) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Only years 1 to 9999 are accepted; 2000 is a leap year by the 400 rule, 1900 is not.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

double EncodeDateTime(const DateParts& p) {
    double days = static_cast<double>(DaysFromCivil(p.year, p.month, p.day) - DayZero);
    // Example: 1899-12-29 12:00 has days -1 and time 0.5, which gives -1.5.
    double time = (p.hour * 3600.0 + p.minute * 60.0 + p.second) / 86400.0;
    // Before the day zero the fraction still counts forwards from midnight.
    return days >= 0 ? days + time : days - time;
}

DateParts DecodeDateTime(double dateTime) {
    DateParts p;
    double whole = std::trunc(dateTime);
    // The fraction is taken as a magnitude to match EncodeDateTime, so -1.5 decodes to 1899-12-29
    // 12:00.
    double fraction = std::fabs(dateTime - whole);
    long long seconds = std::llround(fraction * 86400.0);
    // A fraction that rounds to a full day moves one day away from zero: 0.9999999 gives 86400
    // seconds, so it becomes day 1 at 00:00:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += dateTime >= 0 ? 1 : -1;
    }
    CivilFromDays(static_cast<long long>(whole) + DayZero, p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    return p;
}

std::string FormatDdMmYy(double dateTime) {
    DateParts p = DecodeDateTime(dateTime);
    return ZeroPadded(p.day, 2) + ZeroPadded(p.month, 2) + ZeroPadded(p.year % 100, 2);
}

double ParseDayDate(std::string_view text) {
    std::string_view t = Trimmed(text);
    int parts[3] = {0, 0, 0};
    int index = 0;
    std::size_t start = 0;
    bool ok = true;
    // The text is split at each '.' and once more at its end. An empty part (as in "1..2024" or a
    // trailing "."), a fourth part, or a part that is not wholly a number ends the loop with a
    // failure.
    for (std::size_t i = 0; i <= t.size() && ok; ++i) {
        if (i == t.size() || t[i] == '.') {
            if (index > 2 || i == start) {
                ok = false;
                break;
            }
            auto res = std::from_chars(t.data() + start, t.data() + i, parts[index]);
            ok = res.ec == std::errc() && res.ptr == t.data() + i;
            ++index;
            start = i + 1;
        }
    }
    if (ok && index == 3) {
        // Years below 100 count as 2000 plus the value, so "1.2.24" is 2024-02-01 and "1.1.99" is
        // 2099-01-01.
        int year = parts[2] < 100 ? 2000 + parts[2] : parts[2];
        if (IsValidDate(year, parts[1], parts[0]))
            return EncodeDateTime({year, parts[1], parts[0], 0, 0, 0});
    }
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid date");
}

} // namespace fp
