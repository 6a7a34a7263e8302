#pragma once
// Windows-1251, the code page of the shop's configuration files and of every text in the
// database, to and from the UTF-8 the programs work in. Characters the code page lacks become
// "?", the system's default character.

#include <string>
#include <string_view>

namespace shopdata {

std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view cp1251);

// Capitals of a UTF-8 text for the letters of code page 1251 (Latin and Cyrillic), whatever the
// process locale: the catalogue's UPPERCASE_NAME and UPPERCASE_DESCRIPTION columns.
std::string UpperCase(std::string_view utf8);

// The code points of a UTF-8 text and back; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

} // namespace shopdata
