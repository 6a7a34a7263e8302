/*
 * Checks the shared text helpers that put numbers, dates and Cyrillic text into the printer's
 * forms and read answers back. FormatFixed rounds half away from zero at the requested digits and
 * switches to exponent form when the integer digits exceed the precision. Number writing and
 * reading ignore the process locale. The parsers reject malformed text by returning an empty
 * result, and the date helpers count days as doubles from the value that encodes to 0.
 */
#include "PrinterText.h"

#include <clocale>
#include <gtest/gtest.h>

using namespace fp;

// value, precision (significant digits, as the exponent rows show), digits after the point, and
// the expected text.
struct FixedCase {
    double value;
    int precision, digits;
    const char* text;
};

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, WritesThePrinterForm) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(FormatFixed(c.value, c.precision, c.digits), c.text)
        << c.value << " fixed(" << c.precision << "," << c.digits << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixedTest,
    ::testing::Values(FixedCase{1.5, 15, 2, "1.50"}, FixedCase{2, 15, 3, "2.000"},
                      FixedCase{0, 15, 2, "0.00"}, FixedCase{12.5, 9, 2, "12.50"},
                      FixedCase{1.005, 15, 2, "1.01"}, FixedCase{2.675, 15, 2, "2.68"},
                      FixedCase{-0.004, 15, 2, "0.00"}, FixedCase{-0.005, 15, 2, "-0.01"},
                      FixedCase{0.995, 15, 2, "1.00"}, FixedCase{999.999, 15, 2, "1000.00"},
                      FixedCase{-5, 9, 2, "-5.00"}, FixedCase{1234.567, 5, 2, "1234.60"},
                      // more integer digits than significant ones: exponent form
                      FixedCase{123456, 5, 2, "1.2346E5"}, FixedCase{99.5, 2, 2, "1E2"},
                      FixedCase{12345678.9, 9, 2, "12345678.90"},
                      FixedCase{0.1 + 0.2, 15, 2, "0.30"}, FixedCase{-12.345, 4, 2, "-12.35"}));

// A comma-decimal locale is set if one is installed; otherwise the numeric locale is C. Either way
// the helpers must write and read a point.
TEST(PrinterText, NumbersIgnoreTheProcessLocale) {
    // A Bulgarian desktop writes decimals with a comma; the printer must still get a point.
    if (!std::setlocale(LC_ALL, "bg_BG.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(FormatFixed(1234.5, 15, 2), "1234.50");
    EXPECT_EQ(ParseDouble("12.5"), 12.5);
    // Restores the C locale so later tests start from it.
    std::setlocale(LC_ALL, "C");
}

TEST(PrinterText, CodePageMovesOnlyCyrillicLetters) {
    const std::string cp1251 = "\xC0\xE0\xFF\xBF\x80 A1";
    const std::string printer = ToPrinterCodePage(cp1251);
    // Bytes 0xC0, 0xE0 and 0xFF move down by 0x40, to 0x80, 0xA0 and 0xBF, while 0xBF, 0x80 and
    // ASCII pass unchanged.
    EXPECT_EQ(printer, "\x80\xA0\xBF\xBF\x80 A1");
    // 0xBF and 0x80 were no letters before, so they cannot come back unchanged; letters do.
    EXPECT_EQ(FromPrinterCodePage(ToPrinterCodePage("\xC0\xE0\xFF A1")), "\xC0\xE0\xFF A1");
}

TEST(PrinterText, StrictNumberReading) {
    // ParseDouble trims surrounding spaces and accepts a sign, but rejects commas, a second point,
    // inf, nan, trailing letters and a lone sign.
    EXPECT_EQ(ParseDouble(" 12.50 "), 12.5);
    EXPECT_EQ(ParseDouble("-3"), -3.0);
    EXPECT_EQ(ParseDouble("+3"), 3.0);
    for (const char* bad : {"", "12,50", "1.2.3", "abc", "inf", "nan", "12a", "-"})
        EXPECT_FALSE(ParseDouble(bad)) << bad;
    EXPECT_EQ(ParseInteger("0042"), 42);
    // ParseInteger rejects decimals, letters and values too large to hold. StrToInt throws instead
    // of returning empty.
    for (const char* bad : {"", "4.2", "x1", "99999999999999999999"})
        EXPECT_FALSE(ParseInteger(bad)) << bad;
    EXPECT_THROW(StrToInt("P"), std::invalid_argument);
    // ParseCurrency scales by 10000: "12.3456" gives 123456, "7" gives 70000, "-0.5" gives -5000.
    EXPECT_EQ(ParseCurrency("12.3456"), 123456);
    EXPECT_EQ(ParseCurrency("-0.5"), -5000);
    EXPECT_EQ(ParseCurrency("7"), 70000);
    EXPECT_FALSE(ParseCurrency("1,5"));
    EXPECT_FALSE(ParseCurrency("."));
}

TEST(PrinterText, ZeroPaddingNeverCuts) {
    // The value is padded to at least the width and never shortened: 12345 stays five digits at
    // width 4.
    EXPECT_EQ(ZeroPadded(7, 4), "0007");
    EXPECT_EQ(ZeroPadded(12345, 4), "12345");
    EXPECT_EQ(ZeroPadded(20, 2), "20");
}

TEST(PrinterText, AutomationDates) {
    // Day 0 is 1899-12-30, and the fraction is the time of day: 1900-01-01 at noon is 2 days plus
    // 0.5, so 2.5.
    EXPECT_EQ(EncodeDateTime({1899, 12, 30, 0, 0, 0}), 0.0);
    EXPECT_EQ(EncodeDateTime({1900, 1, 1, 12, 0, 0}), 2.5);
    const double d = EncodeDateTime({2026, 12, 12, 23, 59, 59});
    DateParts p = DecodeDateTime(d);
    EXPECT_EQ((std::array{p.year, p.month, p.day, p.hour, p.minute, p.second}),
              (std::array{2026, 12, 12, 23, 59, 59}));
    EXPECT_EQ(FormatDdMmYy(EncodeDateTime({2024, 2, 29, 0, 0, 0})), "290224");
    // Both dd.mm.yyyy and d.m.yy are accepted. An impossible day, another separator, an empty
    // text, a missing year or letters all throw invalid_argument.
    EXPECT_EQ(ParseDayDate("01.03.2026"), EncodeDateTime({2026, 3, 1, 0, 0, 0}));
    EXPECT_EQ(ParseDayDate("1.3.26"), EncodeDateTime({2026, 3, 1, 0, 0, 0}));
    for (const char* bad : {"31.02.2026", "2026-03-01", "", "1.3", "aa.bb.cccc"})
        EXPECT_THROW(ParseDayDate(bad), std::invalid_argument) << bad;
}
