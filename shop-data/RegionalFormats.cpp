/*
 * Writes and reads the shop's fixed date, time and number texts by hand, with snprintf and a small
 * digit scanner, so no locale is involved. The parsers trim blanks, then move one position through
 * the text with Digits and Expect, giving nullopt at the first mismatch or at leftover text; range
 * checks come last. Today and CurrentTime read the clock through localtime_r. The number functions
 * defer to Decimal, and FormatExponent builds the day-closure exponent form from Decimal's own
 * digit string.
 */
#include "RegionalFormats.h"

#include <cstdio>
#include <ctime>

namespace shopdata {

namespace {

// Reads 1..maxDigits digits at text[pos]; advances pos.
std::optional<int> Digits(std::string_view text, std::size_t& pos, int minDigits, int maxDigits) {
    int value = 0, n = 0;
    // Stops after maxDigits even when more digits follow, leaving them for the caller's end check:
    // "123" with at most two reads 12 and stops at '3'.
    while (pos < text.size() && n < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos++] - '0');
        ++n;
    }
    if (n < minDigits) return std::nullopt;
    return value;
}

// Consumes c only when it is the next character; otherwise pos is left where it was.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // Also drops a trailing carriage return.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string FormatDate(const Date& date) {
    char buf[16];
    // Sixteen bytes hold "dd.mm.yyyy" and its terminator; snprintf truncates instead of writing
    // past the buffer.
    std::snprintf(buf, sizeof buf, "%02u.%02u.%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return buf;
}

std::optional<Date> ParseDate(std::string_view text) {
    text = Trim(text);
    std::size_t pos = 0;
    auto d = Digits(text, pos, 1, 2);
    if (!d || !Expect(text, pos, '.')) return std::nullopt;
    auto m = Digits(text, pos, 1, 2);
    if (!m || !Expect(text, pos, '.')) return std::nullopt;
    // Exactly four year digits, and nothing may follow: "1.2.2024" parses, "01.02.24" does not.
    auto y = Digits(text, pos, 4, 4);
    if (!y || pos != text.size()) return std::nullopt;
    Date date{std::chrono::year(*y), std::chrono::month(static_cast<unsigned>(*m)),
              std::chrono::day(static_cast<unsigned>(*d))};
    // The digit reader accepts 31.02 or month 13; ok() is what rejects them.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string FormatTime(const TimeOfDay& time) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return buf;
}

std::optional<TimeOfDay> ParseTime(std::string_view text) {
    text = Trim(text);
    std::size_t pos = 0;
    TimeOfDay t;
    auto h = Digits(text, pos, 1, 2);
    if (!h || !Expect(text, pos, ':')) return std::nullopt;
    // Hours take one or two digits, minutes exactly two: "9:05" parses, "9:5" does not.
    auto m = Digits(text, pos, 2, 2);
    if (!m) return std::nullopt;
    t.hour = *h;
    t.minute = *m;
    if (pos < text.size()) {
        if (!Expect(text, pos, ':')) return std::nullopt;
        auto s = Digits(text, pos, 2, 2);
        if (!s) return std::nullopt;
        t.second = *s;
        if (pos < text.size()) {
            if (!Expect(text, pos, '.')) return std::nullopt;
            std::size_t start = pos;
            auto f = Digits(text, pos, 1, 4);
            if (!f || pos != text.size()) return std::nullopt;
            // Scales the fraction to ten-thousandths: ".5" reads one digit, scale 3, fraction
            // 5000; ".1234" stays 1234.
            int scale = 4 - static_cast<int>(pos - start);
            t.fraction = *f;
            while (scale-- > 0)
                t.fraction *= 10;
        }
    }
    // Hour 24, minute 60 or second 60 are rejected only here, after the text itself has matched.
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

Date Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1 below.
    localtime_r(&now, &local);
    return Date{std::chrono::year(local.tm_year + 1900),
                std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

TimeOfDay CurrentTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The clock is read to the second; the fraction is always 0.
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, 0};
}

std::string FormatFixed(const Decimal& value, int decimals) {
    return value.ToString(decimals);
}

std::string FormatExponent(const Decimal& value) {
    constexpr int Significant = 15;
    // Digits of the magnitude; the sign is written from value itself at the end. 12.5 gives
    // "12.5": intDigits 2, digits "125", first 0, exponent 1.
    std::string digits = value.Abs().ToString();
    std::size_t point = digits.find('.');
    int intDigits = static_cast<int>(point == std::string::npos ? digits.size() : point);
    if (point != std::string::npos) digits.erase(point, 1);
    // Drop leading zeros, remembering where the decimal point was.
    std::size_t first = digits.find_first_not_of('0');
    // Any zero value, of any scale, gets this fixed text.
    if (first == std::string::npos) return " 0.00000000000000E+0000";
    // For 0.05: "0.05" gives intDigits 1, digits "005", first 2, exponent 1 − 1 − 2 = −2.
    int exponent = intDigits - 1 - static_cast<int>(first);
    digits.erase(0, first);
    if (static_cast<int>(digits.size()) > Significant) {
        // Rounds the magnitude half up on the sixteenth digit, which is half away from zero for
        // the signed value.
        bool up = digits[Significant] >= '5';
        digits.resize(Significant);
        if (up) {
            int i = Significant - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            // The carry ran through all fifteen nines: fifteen 9s followed by a 5 become "1" and
            // fourteen zeros, and the exponent grows by one.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            } else {
                ++digits[i];
            }
        }
    }
    // Pads short mantissas: "125" becomes fifteen digits, giving " 1.25000000000000E+0001".
    digits.resize(Significant, '0');
    char buf[32];
    // With at most nine decimals and a 64-bit unit count, the exponent lies between −9 and 18, so
    // four exponent digits always suffice.
    std::snprintf(buf, sizeof buf, "%c%c.%sE%c%04d", value.IsNegative() ? '-' : ' ', digits[0],
                  digits.substr(1).c_str(), exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return buf;
}

std::optional<Decimal> ParseTypedNumber(std::string_view text) {
    return Decimal::Parse(text);
}

} // namespace shopdata
