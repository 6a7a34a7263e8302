#pragma once
// Finding an article by a part of its name, its description or its barcode.

#include <cstdint>
#include <string>

namespace shoplogic {

// The article a search hands to the window that asked: by its key, with what stands for it.
struct FoundArticle {
    std::int64_t key = 0;      // ITEMS.ID
    std::string barcode;       // ITEMS.BARCODE
    std::string articleNumber; // ITEMS.ARTICUL
};

} // namespace shoplogic
