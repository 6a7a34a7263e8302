// Code page 1251 and the password coding.

#include "Cp1251.h"
#include "PasswordCoding.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <set>

using namespace shopdata;

namespace {

// Splits UTF-8 into code points, so positions in a coded password count characters, not bytes.
std::u32string Chars(const std::string& utf8) {
    return DecodeUtf8(utf8);
}

// The 82 table characters in table order.
const std::string TableCharacters =
    "qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM1234567890-()*&^%$#@!|\\/.,+\"~ ";

} // namespace

// Compares every byte from 1 to 255 with the system's iconv in both directions.
TEST(Cp1251, AgreesWithTheSystemConverter) {
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int b = 1; b < 256; ++b) {
        if (b == 0x98) continue; // unassigned in the code page
        char in[1] = {static_cast<char>(b)};
        char out[8] = {};
        char* pin = in;
        char* pout = out;
        size_t inLeft = 1, outLeft = sizeof out;
        // Each byte is converted alone, so outLeft tells how many UTF-8 bytes it produced.
        ASSERT_NE(iconv(cd, &pin, &inLeft, &pout, &outLeft), static_cast<size_t>(-1)) << b;
        std::string expected(out, sizeof out - outLeft);
        EXPECT_EQ(Cp1251ToUtf8(std::string(1, static_cast<char>(b))), expected) << b;
        EXPECT_EQ(Utf8ToCp1251(expected), std::string(1, static_cast<char>(b))) << b;
    }
    iconv_close(cd);
    // A character outside the code page becomes a question mark.
    EXPECT_EQ(Utf8ToCp1251("Чай 茶"), "\xD7\xE0\xE9 ?");
}

// UpperCase must raise Cyrillic letters, including ё, џ, ў and ґ, while Latin letters are raised
// and digits and signs stay unchanged.
TEST(Cp1251, CapitalsWhateverTheLocale) {
    EXPECT_EQ(UpperCase("кисело мляко 2% ёжик"), "КИСЕЛО МЛЯКО 2% ЁЖИК");
    EXPECT_EQ(UpperCase("Сирене бяло, краве"), "СИРЕНЕ БЯЛО, КРАВЕ");
    EXPECT_EQ(UpperCase("abc џ ў ґ"), "ABC Џ Ў Ґ");
}

// Each table character codes to three characters. The first two are alphanumeric, and the last is
// a dash for even table positions and a blank for odd ones.
TEST(PasswordCoding, FirstTwoTableCharacters) {
    std::string coded = EncodePassword("qw");
    std::u32string c = Chars(coded);
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[2], U'-') << "the first entry's code ends in a dash";
    EXPECT_EQ(c[5], U' ') << "the second entry's code ends in a blank";
    EXPECT_EQ(DecodePassword(coded), "qw");
}

TEST(PasswordCoding, EveryTableCharacterHasItsOwnCode) {
    std::set<std::string> codes;
    for (std::size_t i = 0; i < TableCharacters.size(); ++i) {
        std::string ch(1, TableCharacters[i]);
        std::string code = EncodePassword(ch);
        ASSERT_EQ(code.size(), 3u) << ch;
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(code[0])) &&
                    std::isalnum(static_cast<unsigned char>(code[1])))
            << ch;
        EXPECT_EQ(code[2], i % 2 == 0 ? '-' : ' ') << ch;
        codes.insert(code);
        EXPECT_EQ(DecodePassword(code), ch);
    }
    // All 82 codes differ, which keeps decoding unambiguous.
    EXPECT_EQ(codes.size(), 82u);
    EXPECT_EQ(DecodePassword(EncodePassword(TableCharacters)), TableCharacters);
}

// DecodePassword reads three characters at a time. A group that is no code, or a shorter rest, is
// kept as it stands.
TEST(PasswordCoding, EdgeCases) {
    const std::string q = EncodePassword("q"), w = EncodePassword("w");
    struct Case {
        const char* what;
        std::string stored;
        std::string decoded;
    } decodes[] = {
        {"empty", "", ""},
        {"one short group", "ad", "ad"},
        {"a code and one left over", q + "x", "qx"},
        {"a code and two left over", q + "xy", "qxy"},
        {"three characters that are no code", "#$%", "#$%"},
        {"a Cyrillic letter counts as one character", "жad" + q, "жadq"},
    };
    for (const Case& c : decodes)
        EXPECT_EQ(DecodePassword(c.stored), c.decoded) << c.what;

    // Characters outside the table stay as they are, between the codes.
    EXPECT_EQ(EncodePassword("аq"), "а" + q);
    // Characters outside the table, such as _ and =, are copied unchanged.
    EXPECT_EQ(EncodePassword("q_w="), q + "_" + w + "=");
    EXPECT_EQ(EncodePassword(""), "");
    // A Cyrillic letter shifts the three-character groups, so such a password does not decode
    // back; it still works, because login compares coded forms.
    EXPECT_NE(DecodePassword(EncodePassword("аq")), "аq");
}

// Every stored password was coded with this table: a changed code locks its operators out. The
// codes below are written out by hand, character by character.
TEST(PasswordCoding, StoredCodesStayTheSame) {
    // Every pair must encode exactly; only those without Cyrillic letters are also decoded.
    const struct {
        const char* typed;
        const char* stored;
    } golden[] = {
        {"1111", "ow-ow-ow-ow-"},         {"2222", "19 19 19 19 "},
        {"qwerty", "ad-9k vD-z5 XI-I9 "}, {"Admin-2026", "V9-6T-Lu WH UZ-ec-19 w7 19 Kt "},
        {"M.N/0~", "Wx bj-Bf-sw w7 Tz-"}, {"парола1", "паролаow-"},
        {"Мария 7!", "МарияzT jG-o1-"},
    };
    for (const auto& g : golden) {
        EXPECT_EQ(EncodePassword(g.typed), g.stored) << g.typed;
        // 0xD0 and 0xD1 are the UTF-8 lead bytes of Cyrillic letters, so any password holding one
        // is checked only for its coded form.
        if (std::string(g.typed).find_first_of("\xd0\xd1") == std::string::npos)
            EXPECT_EQ(DecodePassword(g.stored), g.typed) << g.typed;
    }
}
