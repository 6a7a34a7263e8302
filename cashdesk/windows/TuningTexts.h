#pragma once
// The texts of the till's settings menu: its caption and its eight rows in list order.

namespace cashdesk::tuningtext {

inline constexpr const char* MenuCaption = "ТАВРЕН [ Меню Настройки ]";
inline constexpr const char* Rows[] = {
    "Настройка на потребителски достъп", "Въвеждане на данъчни ставки",
    "Въвеждане на Header и Footer",      "Въвеждане на днъчнен номер",
    "Въвеждане на Дата и Час",           "Тест на клиентки дисплей",
    "Тест на касово чекмедже",           "Оборотна сума Пари",
};

} // namespace cashdesk::tuningtext
