/*
 * Converts text between Windows-1251 bytes and UTF-8 by way of Unicode code points. Decoding fills
 * a u32string, and the private helpers map each code point to or from one code-page byte, or
 * append its UTF-8 form. Upper-casing uses the same decode, map and encode path. Bytes below 0x80
 * and the 64 letters from 0xC0 up are computed arithmetically, so only the middle range 0x80..0xBF
 * needs the table.
 */
#include "Cp1251.h"

#include <array>

namespace shopdata {

namespace {

// Bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order. 0x98 is unassigned.
constexpr char32_t High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// Example: 0xC1 gives 0x0410 + 1 = U+0411, and 0x98 gives the table's U+FFFD placeholder.
char32_t ToUnicode(unsigned char b) {
    if (b < 0x80) return b;
    if (b >= 0xC0) return 0x0410 + (b - 0xC0);
    return High[b - 0x80];
}

// Returns -1 when the code page has no byte for c. The linear search over the 64 table entries
// skips U+FFFD, so a replacement character never turns back into 0x98.
int FromUnicode(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    if (c >= 0x0410 && c <= 0x044F) return 0xC0 + static_cast<int>(c - 0x0410);
    for (int i = 0; i < 64; ++i)
        if (High[i] == c && c != 0xFFFD) return 0x80 + i;
    return -1;
}

// Writes c as one to four UTF-8 bytes, chosen by its size; U+0410 becomes 0xC0|0x10 = 0xD0
// followed by 0x80|0x10 = 0x90.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Subtracting 0x50 moves the second Cyrillic row onto the capitals at U+0400..U+040F, for example
// ё U+0451 to Ё U+0401. Anything else, including non-letters, comes back unchanged.
char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20; // а..я
    if (c >= 0x0450 && c <= 0x045F)
        return c - 0x50; // ѐ..џ (ё, ђ, ѓ, є, ѕ, і, ї, ј, љ, њ, ћ, ќ, ў, џ)
    if (c == 0x0491) return 0x0490; // ґ
    return c;
}

} // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the number of continuation bytes: 110xxxxx one,
        // 1110xxxx two, 11110xxx three. A stray continuation byte or any other byte gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A bad lead byte, or a sequence cut off by the end of the text, yields one U+FFFD and
        // advances a single byte, so decoding resumes at the very next byte.
        if (extra < 0 || i + extra >= s.size()) {
            out += 0xFFFD;
            ++i;
            continue;
        }
        // 0x3F >> extra keeps the payload bits of the lead byte: 0x1F for two-byte, 0x0F for
        // three-byte and 0x07 for four-byte sequences.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            out += 0xFFFD;
            ++i;
            continue;
        }
        out += c;
        i += extra + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        Append(out, c);
    return out;
}

std::string Utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char32_t c : DecodeUtf8(utf8)) {
        int b = FromUnicode(c);
        // Characters FromUnicode cannot map, including the U+FFFD produced by broken input, become
        // '?'.
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
    std::string out;
    // Twice the input is the output size of an all-Cyrillic text, whose letters each take two
    // UTF-8 bytes.
    out.reserve(cp1251.size() * 2);
    for (char ch : cp1251)
        Append(out, ToUnicode(static_cast<unsigned char>(ch)));
    return out;
}

std::string UpperCase(std::string_view utf8) {
    std::u32string text = DecodeUtf8(utf8);
    for (char32_t& c : text)
        c = Upper(c);
    return EncodeUtf8(text);
}

} // namespace shopdata
