#pragma once
// Windows-1251, the code page of the shop's texts on the line and in its files, to and from
// UTF-8. Characters the code page lacks become "?", as the system's default character.

#include <string>
#include <string_view>

namespace fp {

std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view cp1251);

} // namespace fp
