/*
 * Converts text between UTF-8 and Windows-1251 one character at a time. Utf8ToCp1251 decodes each
 * UTF-8 sequence to a code point and maps it to a byte with ToByte. Cp1251ToUtf8 maps each byte to
 * a code point with CodePoint and encodes it with AppendUtf8. Both directions share the High table
 * for bytes 0x80..0xBF.
 */
#include "Cp1251.h"

#include <cstdint>

namespace fp {

namespace {

// Code points of 0x80..0xBF; 0xC0..0xFF are А..я in order. 0x98 is unassigned.
constexpr char16_t High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

char32_t CodePoint(unsigned char b) {
    if (b < 0x80) return b;
    // Bytes 0xC0..0xFF map in a straight run: 0xC5 gives 0x0410 + 5 = 0x0415.
    if (b >= 0xC0) return 0x0410 + (b - 0xC0);
    return High[b - 0x80];
}

char ToByte(char32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(0xC0 + (cp - 0x0410));
    // Reverse search of High; 0xFFFD is skipped so that it never turns back into byte 0x98.
    for (int k = 0; k < 64; ++k)
        if (High[k] == cp && cp != 0xFFFD) return static_cast<char>(0x80 + k);
    return '?';
}

// Three-byte forms suffice because CodePoint yields nothing above 0xFFFF; 0x0410 becomes 0xD0
// 0x90.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

std::string Utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A sequence running past the end yields one '?' and skips only its lead byte; for extra 0
        // the added one keeps this test false.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size() + (extra == 0)) {
            out.push_back('?');
            ++i;
            continue;
        }
        // The lead byte keeps only its payload bits: 0x1F, 0x0F or 0x07 for two-, three- or
        // four-byte sequences.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only the lead byte is consumed, so each following stray continuation byte gives its own
        // '?'.
        if (!valid) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(ToByte(cp));
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
    std::string out;
    out.reserve(cp1251.size() * 2);
    for (char c : cp1251) AppendUtf8(out, CodePoint(static_cast<unsigned char>(c)));
    return out;
}

} // namespace fp
