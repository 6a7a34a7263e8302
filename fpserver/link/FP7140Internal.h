#pragma once
// Helpers that the sources of TFP7140's command set share (FP7140*.cpp); nothing else uses
// them.

#include "PrinterText.h"
#include "ServerSettings.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace fp::fp7140_detail {

inline std::string Flag(bool value) {
    return value ? "1" : "0";
}

inline std::size_t PasswordLength() {
    return PrinterModel() == PrinterDesk ? 6 : 8;
}

// Field `index` (from 0) of a split answer; a missing one leaves the operation.
inline const std::string& Piece(const std::vector<std::string>& list, std::size_t index) {
    if (index >= list.size())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return list[index];
}

// Fields first..first+count-1 (0-based) of a split answer, as written.
inline void WrittenFields(const std::vector<std::string>& fields, std::size_t first, double* out,
                          std::size_t count) {
    for (std::size_t k = 0; k < count; ++k)
        out[k] = StrToFloat(Piece(fields, first + k));
}

} // namespace fp::fp7140_detail
