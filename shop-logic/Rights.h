#pragma once
// Operators' rights as OPERATORS keeps them (PTR1 .. PTR14, one text each), and what a check of
// them answers when it refuses.

#include <string>

namespace shoplogic {

// A check that failed: the text and caption of the message window.
struct Refusal {
    std::string caption;
    std::string text;
};

// A right is granted when its value is neither "0" nor empty (NULL).
inline bool Granted(const std::string& right) {
    return !right.empty() && right != "0";
}

} // namespace shoplogic
