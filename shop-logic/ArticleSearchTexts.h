#pragma once
// The texts of the article search shared by the till's search window and the back office's: the
// key's label, the match modes with their hints, the field boxes, the note on a long result.

namespace shoplogic::searchtext {

inline constexpr const char* KeyLabel = "Ключ за търсене на стока:";
inline constexpr const char* StartsWith = "Започва с . . .";
inline constexpr const char* StartsWithHint = "Търси в началото на името";
inline constexpr const char* Anywhere = "Навсякъде . . . ";
inline constexpr const char* AnywhereHint = "Търси навсякъде в името";
inline constexpr const char* EndsWith = "Завършва с. . .";
inline constexpr const char* EndsWithHint = "Търси в края на името";
inline constexpr const char* NameBox = "Търси в \"Наименование\"";
inline constexpr const char* DescriptionBox = "Търси в \"Описание\"";
inline constexpr const char* BarcodeBox = "Търси в \"Баркод\"";
// %1: how many rows the list holds.
inline constexpr const char* More =
    "Показани са първите %1 намерени стоки. Допишете ключа, за да ги стесните.";

} // namespace shoplogic::searchtext
