#pragma once
// The texts of the parts both programs' windows share, exactly as the users know them.

namespace shopui::text {

inline constexpr const char* ButtonOk = "OK";
inline constexpr const char* ButtonCancel = "Отказ";

} // namespace shopui::text
