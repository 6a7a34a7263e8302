/*
 * Maps each password character through the fixed table in both directions, working on code points
 * decoded from UTF-8, so a two-byte letter is one unit. EncodePassword replaces every table
 * character by its three ASCII code characters and passes any other through. DecodePassword walks
 * the stored text in steps of three code points and maps each group that equals a code back to its
 * character. Both find entries by a linear scan of the 82 entries.
 */
#include "PasswordCoding.h"

#include "Cp1251.h"

namespace shopdata {

namespace {

// One table entry: a character and its code, which is always three ASCII characters.
struct Pair {
    char32_t character;
    const char* code;
};

// The shop's permanent code table (see the header): the lower-case letters in keyboard order,
// the capitals in the same order, the digits, then - ( ) * & ^ % $ # @ ! | \ / . , + " ~ and the
// blank. Codes of odd entries end in "-", of even entries in a blank.
constexpr Pair Table[82] = {
    {U'q', "ad-"}, {U'w', "9k "}, {U'e', "vD-"},  {U'r', "z5 "}, {U't', "XI-"}, {U'y', "I9 "},
    {U'u', "lY-"}, {U'i', "WH "}, {U'o', "KS-"},  {U'p', "sK "}, {U'a', "ZD-"}, {U's', "4O "},
    {U'd', "6T-"}, {U'f', "x0 "}, {U'g', "Zt-"},  {U'h', "gC "}, {U'j', "CM-"}, {U'k', "gf "},
    {U'l', "eL-"}, {U'z', "7C "}, {U'x', "kM-"},  {U'c', "CK "}, {U'v', "am-"}, {U'b', "EP "},
    {U'n', "UZ-"}, {U'm', "Lu "}, {U'Q', "Iq-"},  {U'W', "g6 "}, {U'E', "wj-"}, {U'R', "Gx "},
    {U'T', "J9-"}, {U'Y', "L1 "}, {U'U', "q0-"},  {U'I', "JJ "}, {U'O', "jv-"}, {U'P', "g8 "},
    {U'A', "V9-"}, {U'S', "jw "}, {U'D', "lV-"},  {U'F', "Vk "}, {U'G', "fo-"}, {U'H', "tt "},
    {U'J', "PK-"}, {U'K', "gN "}, {U'L', "Xg-"},  {U'Z', "Hm "}, {U'X', "fP-"}, {U'C', "ls "},
    {U'V', "Rr-"}, {U'B', "Ph "}, {U'N', "Bf-"},  {U'M', "Wx "}, {U'1', "ow-"}, {U'2', "19 "},
    {U'3', "j7-"}, {U'4', "OW "}, {U'5', "8r-"},  {U'6', "Kt "}, {U'7', "jG-"}, {U'8', "mz "},
    {U'9', "Kn-"}, {U'0', "w7 "}, {U'-', "ec-"},  {U'(', "I8 "}, {U')', "yQ-"}, {U'*', "dI "},
    {U'&', "ND-"}, {U'^', "oS "}, {U'%', "Tf-"},  {U'$', "Al "}, {U'#', "iy-"}, {U'@', "T7 "},
    {U'!', "o1-"}, {U'|', "iZ "}, {U'\\', "TJ-"}, {U'/', "sw "}, {U'.', "bj-"}, {U',', "Q5 "},
    {U'+', "em-"}, {U'"', "U9 "}, {U'~', "Tz-"},  {U' ', "zT "},
};

} // namespace

std::string EncodePassword(std::string_view plain) {
    std::u32string out;
    // Iterates characters, not bytes; a character missing from the table is appended unchanged as
    // one code point.
    for (char32_t c : DecodeUtf8(plain)) {
        const Pair* hit = nullptr;
        for (const Pair& p : Table)
            if (p.character == c) {
                hit = &p;
                break;
            }
        // The scan stops at the first match, so for each character at most one code is written.
        if (hit)
            for (const char* k = hit->code; *k; ++k)
                out += static_cast<char32_t>(*k);
        else
            out += c;
    }
    return EncodeUtf8(out);
}

std::string DecodePassword(std::string_view stored) {
    std::u32string text = DecodeUtf8(stored);
    std::u32string out;
    // Steps by three code points; the last group may hold only one or two.
    for (std::size_t i = 0; i < text.size(); i += 3) {
        std::u32string_view group = std::u32string_view(text).substr(i, 3);
        const Pair* hit = nullptr;
        // Only a full group of three is looked up; a shorter tail and any unmatched group are
        // copied to the output unchanged.
        if (group.size() == 3)
            for (const Pair& p : Table)
                if (group[0] == static_cast<char32_t>(p.code[0]) &&
                    group[1] == static_cast<char32_t>(p.code[1]) &&
                    group[2] == static_cast<char32_t>(p.code[2])) {
                    hit = &p;
                    break;
                }
        if (hit)
            out += hit->character;
        else
            out += group;
    }
    return EncodeUtf8(out);
}

} // namespace shopdata
