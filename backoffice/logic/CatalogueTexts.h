#pragma once
// The texts of the catalogue window shared by its pages. Each page and window keeps the rest in
// a text header of its own area.

#include "OfficeTexts.h"

namespace backoffice::text {

inline constexpr const char* CatalogueCaption = "ТАВРЕН [ Настройки КАСА ]";
inline constexpr const char* CatalogueHeading = "Настройки на КАСА - Артикули и Групи";
inline constexpr const char* ArticlesButton = "Артикули";
inline constexpr const char* GroupsButton = "Групи";
inline constexpr const char* CloseButton = "Затвори";

// Database errors anywhere in the catalogue: DatabaseHeading and DatabaseFailed of
// OfficeTexts.h.

} // namespace backoffice::text
