// Money and quantities: exact sums, the till's roundings, and the texts they are written as.

#include "Decimal.h"
#include "RegionalFormats.h"

#include <gtest/gtest.h>

using namespace shopdata;

namespace {
// Shorthand for expected values. FromString throws std::invalid_argument on text it refuses, so a
// mistyped literal fails the test instead of giving a wrong value.
Decimal D(const char* text) {
    return Decimal::FromString(text);
}
} // namespace

// Tenths and hundredths stay exact. 100000 additions of 0.01 must land on exactly 1000 with
// nothing left over, which binary doubles would not do.
TEST(Decimal, NeverDrifts) {
    Decimal tenth = D("0.1");
    EXPECT_EQ(tenth * Decimal::FromInteger(3), D("0.3"));
    EXPECT_EQ(tenth + tenth + tenth, D("0.3"));
    // A default-constructed Decimal must be zero, because it serves as the starting sum.
    Decimal day;
    for (int i = 0; i < 100000; ++i)
        day += D("0.01");
    EXPECT_EQ(day, D("1000"));
    // The difference is zero, and ToString(2) still pads it to two decimals.
    EXPECT_EQ((D("1000") - day).ToString(2), "0.00");
    // 1.005 and 2.675 sit just below the half as doubles and round down there; here they are
    // exact and round up.
    EXPECT_EQ(D("1.005").Rounded(2), D("1.01"));
    EXPECT_EQ(D("2.675").ToString(2), "2.68");
    // Rounding is symmetric, so the negative half rounds away from zero rather than up.
    EXPECT_EQ(D("-1.005").ToString(2), "-1.01");
}

// Each case gives the value, the number of decimals and the expected text. -0.004 rounds to zero
// and is written without a minus sign. 999.995 carries through every digit to 1000.00. 7 is padded
// to 7.000.
TEST(Decimal, RoundsHalfAwayFromZero) {
    struct Case {
        const char* value;
        int decimals;
        const char* text;
    } cases[] = {
        {"1.005", 2, "1.01"}, {"1.0049", 2, "1.00"},   {"0.0005", 3, "0.001"},
        {"12.5", 0, "13"},    {"-12.5", 0, "-13"},     {"-0.004", 2, "0.00"},
        {"7", 3, "7.000"},    {"0", 2, "0.00"},        {"999.995", 2, "1000.00"},
        {"0.125", 2, "0.13"}, {"3.14159", 3, "3.142"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(D(c.value).ToString(c.decimals), c.text) << c.value;
}

// Parse returns an empty optional instead of throwing. It takes a comma separator, surrounding
// blanks, a leading sign and a missing integer or fraction part. It refuses a lone sign, two
// separators, exponents, grouping blanks, letters and a 20-digit value. Ten decimals come back as
// nine.
TEST(Decimal, ParsesWhatOperatorsType) {
    struct Case {
        const char* text;
        const char* value; // nullptr: refused
    } cases[] = {
        {"12,50", "12.5"},
        {" 7 ", "7"},
        {"-0.5", "-0.5"},
        {"+3", "3"},
        {".5", "0.5"},
        {"5.", "5"},
        {"", nullptr},
        {"-", nullptr},
        {"1.2.3", nullptr},
        {"1e3", nullptr},
        {"1 000", nullptr},
        {"abc", nullptr},
        {"0.1234567891", "0.123456789"},
        {"99999999999999999999", nullptr},
    };
    for (const Case& c : cases) {
        auto parsed = Decimal::Parse(c.text);
        if (!c.value) {
            EXPECT_FALSE(parsed) << c.text;
            continue;
        }
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, D(c.value)) << c.text;
    }
    // FromString is the throwing counterpart of Parse.
    EXPECT_THROW(Decimal::FromString("12a"), std::invalid_argument);
}

TEST(Decimal, TillRoundings) {
    // Net price: rounded to three decimals, then written with two.
    EXPECT_EQ(NetPrice(D("12.00"), D("20")), D("9.6"));
    EXPECT_EQ(NetPrice(D("0.35"), D("9")), D("0.319")); // 0.3185 goes up
    // FormatMoney rounds the three-decimal net once more, so 0.35 × 0.91 = 0.3185 becomes 0.319
    // and then 0.32.
    EXPECT_EQ(FormatMoney(NetPrice(D("0.35"), D("9"))), "0.32");
    EXPECT_EQ(FormatMoney(NetPrice(D("1.99"), D("20"))), "1.59"); // 1.592
    // Discounted line: 10 % off 5.00 twice is 9.00.
    EXPECT_EQ(LineTotal(D("2"), DiscountedPrice(D("5.00"), D("10"))), D("9.00"));
    // LineTotal rounds to two decimals, so 3 × 1.333 = 3.999 becomes 4.00.
    EXPECT_EQ(LineTotal(D("3"), D("1.333")), D("4.00"));
    // In 4.4505 the third decimal is 0, so it rounds down to 4.45.
    EXPECT_EQ(LineTotal(D("0.345"), D("12.90")), D("4.45")); // 4.4505
    // DividedBy takes the number of decimals to keep: 10 / 3 to three is 3.333, and -2 / 3 to two
    // is -0.67, away from zero.
    EXPECT_EQ(D("10").DividedBy(D("3"), 3), D("3.333"));
    EXPECT_EQ(D("-2").DividedBy(D("3"), 2), D("-0.67"));
    // Division by zero throws std::domain_error, and a sum past the int64 range built from
    // INT64_MAX throws std::overflow_error instead of wrapping.
    EXPECT_THROW(D("1").DividedBy(D("0"), 2), std::domain_error);
    EXPECT_THROW(Decimal(INT64_MAX, 0) + Decimal(1, 0), std::overflow_error);
}

// FormatExponent writes a fixed 23-character text: a sign position (blank for zero and positives),
// one digit, a point, fourteen decimals, E, a signed four-digit exponent. The mantissa keeps
// fifteen significant digits, so 9.9999999999999999 carries into 1.00000000000000E+0001.
TEST(RegionalFormats, ExponentFormOfTheDayClosure) {
    struct Case {
        const char* value;
        const char* text;
    } cases[] = {
        {"12.5", " 1.25000000000000E+0001"},
        {"0", " 0.00000000000000E+0000"},
        {"-0.001", "-1.00000000000000E-0003"},
        {"3", " 3.00000000000000E+0000"},
        {"123456789012345.678", " 1.23456789012346E+0014"},
        {"9.9999999999999999", " 1.00000000000000E+0001"},
    };
    for (const Case& c : cases) {
        std::string text = FormatExponent(D(c.value));
        EXPECT_EQ(text, c.text) << c.value;
        EXPECT_EQ(text.size(), 23u);
    }
}

// ParseDate takes day.month.year with a four-digit year and allows one-digit day and month. It
// refuses 31 February, other orders or separators, two-digit years and empty text.
TEST(RegionalFormats, DatesAndTimes) {
    Date day{std::chrono::year(2024), std::chrono::March, std::chrono::day(5)};
    EXPECT_EQ(FormatDate(day), "05.03.2024");
    EXPECT_EQ(ParseDate("05.03.2024"), day);
    EXPECT_EQ(ParseDate("5.3.2024"), day);
    for (const char* bad : {"31.02.2024", "2024-03-05", "05.03.24", "05/03/2024", ""})
        EXPECT_FALSE(ParseDate(bad)) << bad;
    EXPECT_EQ(FormatTime(TimeOfDay{7, 5, 9}), "07:05:09");
    EXPECT_EQ(ParseTime("23:59:59"), (TimeOfDay{23, 59, 59}));
    // The fourth TimeOfDay field counts ten-thousandths of a second, so .5 is 5000. Hours above
    // 23, minutes above 59 and times without seconds are refused.
    EXPECT_EQ(ParseTime("10:15:30.5"), (TimeOfDay{10, 15, 30, 5000}));
    for (const char* bad : {"24:00:00", "12:60:00", "12", "12:3"})
        EXPECT_FALSE(ParseTime(bad)) << bad;
}
