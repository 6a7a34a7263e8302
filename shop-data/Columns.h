#pragma once
// Small helpers for reading and writing columns: NULL amounts, and texts measured in
// characters the way the database measures its VARCHAR columns (UTF-8 on the connection).

#include "Database.h"

#include <string>

namespace shopdata::columns {

// A NULL amount counts as 0.
inline Decimal OrZero(const Value& v) {
    return v.IsNull() ? Decimal(0, 2) : v.AsDecimal();
}

inline std::size_t CharacterCount(const std::string& s) {
    std::size_t count = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// The first `count` characters.
inline std::string FirstCharacters(const std::string& s, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == count) return s.substr(0, i);
            ++chars;
        }
    }
    return s;
}

} // namespace shopdata::columns
