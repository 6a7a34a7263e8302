#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Bytes as the printer receives them, turned into what goes on paper and on the display.
namespace fpemu {

// Number of tax groups the printer keeps: A..D for most firmwares, up to I for the Serbian one.
constexpr int kTaxGroups = 9;
// The Kenyan firmware's groups A..E.
constexpr int kKenyanTaxGroups = 5;

// Texts arrive either in the printer code page (0x80..0xBF stand for the Windows-1251 letters
// 0xC0..0xFF) or in plain Windows-1251; both come out as UTF-8 Cyrillic. Control bytes other
// than the tab show as "?"; a tab shows as a blank.
std::string PrinterTextToUtf8(std::string_view bytes);

// The reverse for built-in texts: UTF-8 Cyrillic А..я becomes the printer code page, other
// characters outside ASCII become "?".
std::string Utf8ToPrinterCodePage(std::string_view text);

// The tax letter of a sale line: Latin A..I, Windows-1251 А..И (0xC0..0xC8) or the same letters
// in the printer code page (0x80..0x88). Gives the group index 0..8.
std::optional<int> TaxGroupOfSaleLetter(unsigned char byte);

// The tax group byte of the item database, which follows the Serbian alphabet
// (А Б В Г Д Ђ Е Ж З, Ђ being 0x80 in Windows-1251); Latin A..I are accepted too.
std::optional<int> TaxGroupOfItemByte(unsigned char byte);
unsigned char ItemByteOfTaxGroup(int group);

// The letter printed beside a sale line for group 0..8 ("А" .. "И").
std::string TaxGroupLabel(int group);

// Latin letter of group 0..8 ("A" .. "I"), used in report captions.
char TaxGroupLatin(int group);

// Code points of a UTF-8 text, and its first n code points.
std::size_t Utf8Length(std::string_view text);
std::string Utf8Left(std::string_view text, std::size_t count);

} // namespace fpemu
