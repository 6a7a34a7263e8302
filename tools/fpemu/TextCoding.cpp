/*
 * Converts between the bytes a client sends and UTF-8 text, and maps tax group bytes and letters
 * to the group index 0..8. Only ASCII and the Cyrillic block U+0410..U+044F (А..я) are translated.
 * The printer code page puts those 64 letters at 0x80..0xBF, and Windows-1251 puts them at
 * 0xC0..0xFF. Group labels reuse the same block, so group g prints as U+0410 + g. Utf8Length and
 * Utf8Left count code points by skipping continuation bytes (10xxxxxx).
 */
#include "TextCoding.h"

#include <array>

namespace fpemu {

namespace {

// Encodes a code point as one, two or three UTF-8 bytes; e.g. U+0410 (А) becomes 0xD0 0x90, from
// 0xC0 | 0x10 and 0x80 | 0x10.
void AppendCodePoint(std::string& out, unsigned codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

constexpr unsigned kCyrillicCapitalA = 0x0410;

// Windows-1251 bytes of the item database's tax groups 1..9.
constexpr std::array<unsigned char, kTaxGroups> kItemGroupBytes = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4,
                                                                   0x80, 0xC5, 0xC6, 0xC7};

} // namespace

std::string PrinterTextToUtf8(std::string_view bytes) {
    std::string out;
    // Each Cyrillic letter takes two UTF-8 bytes, so twice the input size covers the usual text
    // without the string growing again.
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Both code ranges land on the same letters; e.g. 0xC1 and 0x81 each give U+0411 (Б).
        if (byte >= 0xC0)
            AppendCodePoint(out, kCyrillicCapitalA + (byte - 0xC0));
        else if (byte >= 0x80)
            AppendCodePoint(out, kCyrillicCapitalA + (byte - 0x80));
        else if (byte == '\t')
            out += ' ';
        else if (byte < 0x20 || byte == 0x7F)
            out += '?';
        else
            out += c;
    }
    return out;
}

std::string Utf8ToPrinterCodePage(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // The sequence length comes from the lead byte, and the mask keeps the lead byte's payload
        // bits; for 2 bytes it is 0xFF >> 3 = 0x1F. E.g. D0 91 gives 0x10 << 6 | 0x11 = U+0411,
        // which becomes 0x81.
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        unsigned codePoint = lead & (0xFF >> (length + 1));
        // The bound on i + k stops reading at the end of the text when a sequence is cut short.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (codePoint >= kCyrillicCapitalA && codePoint < kCyrillicCapitalA + 64)
            out += static_cast<char>(0x80 + (codePoint - kCyrillicCapitalA));
        else
            out += '?';
        i += length;
    }
    return out;
}

std::optional<int> TaxGroupOfSaleLetter(unsigned char byte) {
    // The ranges are checked Latin first; e.g. 'C', 0xC2 and 0x82 all give group 2, while 'J' and
    // 0xC9 give nothing.
    if (byte >= 'A' && byte < 'A' + kTaxGroups) return byte - 'A';
    if (byte >= 0xC0 && byte < 0xC0 + kTaxGroups) return byte - 0xC0;
    if (byte >= 0x80 && byte < 0x80 + kTaxGroups) return byte - 0x80;
    return std::nullopt;
}

std::optional<int> TaxGroupOfItemByte(unsigned char byte) {
    // The table is searched before the Latin letters, so 0x80 is group 5 and 0xC5 is group 6,
    // unlike the sale letters, where 0xC5 is group 5.
    for (int group = 0; group < kTaxGroups; ++group)
        if (kItemGroupBytes[static_cast<std::size_t>(group)] == byte) return group;
    if (byte >= 'A' && byte < 'A' + kTaxGroups) return byte - 'A';
    return std::nullopt;
}

unsigned char ItemByteOfTaxGroup(int group) {
    // There is no range check here, so group must be 0..8.
    return kItemGroupBytes[static_cast<std::size_t>(group)];
}

std::string TaxGroupLabel(int group) {
    std::string out;
    AppendCodePoint(out, kCyrillicCapitalA + static_cast<unsigned>(group));
    return out;
}

char TaxGroupLatin(int group) {
    return static_cast<char>('A' + group);
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::string Utf8Left(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Cuts at the lead byte of the code point that would be number count + 1; e.g. "Дом" with
        // count 2 stops at byte 4 and gives "До". A text with no more code points than count comes
        // back whole.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == count) return std::string(text.substr(0, i));
            ++seen;
        }
    }
    return std::string(text);
}

} // namespace fpemu
