#pragma once
// Coding of stored passwords: OPERATORS.PASS, ADMINISTRATORS.ADMIN_PASS and
// SERVERS_ACCESS.SERVER_USER / SERVER_PASS. Each character of the fixed 82-character table
// becomes its three-character code; any other character (a Cyrillic letter, say) is kept as it
// is. Decoding reads the stored text three characters at a time and maps each code back.
//
// The code table is the shop's permanent table: every password already stored in a shop was
// coded with it, so changing any entry locks every operator and administrator out. Never edit it.
//
// Texts are UTF-8; "character" means a character, not a byte, so a Cyrillic letter counts one.

#include <string>
#include <string_view>

namespace shopdata {

std::string EncodePassword(std::string_view plain);
std::string DecodePassword(std::string_view stored);

} // namespace shopdata
