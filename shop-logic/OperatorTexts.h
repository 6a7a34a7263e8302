#pragma once
// The texts of the operators' editing, shared by the till and the back office, exactly as the
// users know them; the till's operators window has its own section at the end.

namespace shoplogic::operatortext {

// Refusals of a save.
inline constexpr const char* P1Caption = "ТАВРЕН [ Съобщение P1 ]";
inline constexpr const char* NameOrPasswordMissing =
    "Не е въведено име или парола за достъп на потребителя! Данните няма да се запишат, ако не "
    "въведете име и парола.";
inline constexpr const char* PasswordTaken =
    "Тази парола вече се използва от друг потребител! Касата разпознава потребителя само по "
    "паролата, затова въведете друга парола.";
inline constexpr const char* NameTooLong =
    "Името на потребителя е твърде дълго! Въведете име до 25 знака.";
inline constexpr const char* PasswordTooLong =
    "Паролата е твърде дълга! Въведете по-кратка парола.";
inline constexpr const char* UnknownCharacter =
    "Името или паролата съдържат знак, който не може да бъде записан! Използвайте само "
    "кирилица, латиница, цифри и обичайните знаци.";

// The printer link does not answer.
inline constexpr const char* Fp1Caption = "ТАВРЕН [ Съобщение ФП1 ]";
inline constexpr const char* PrinterNotAnswering =
    "Фискалния принтер не е активиран или възниква проблем с комуникацията!";
// The back office, after a save.
inline constexpr const char* PrinterNotChanged = "Фискалния принтер не е активиран. Промените на "
                                                 "данните за операторите не са записани в него!";

// Access levels.
inline constexpr const char* Administrator = "Администратор / Управител";
inline constexpr const char* Cashier = "Касиер - Оператор";

// The rights' boxes: PTR1, PTR3, PTR4, PTR5, PTR6, PTR7, PTR10, PTR12, PTR13, PTR14.
inline constexpr const char* RightCaptions[10] = {
    "Авт. копиране на артикули",   "Ръч. въвеждане на доставки", "Регистриране на артикули",
    "Бракуване на артикули",       "Разглеждане на Продажби",    "Разглеждане на Обороти",
    "Ръч. въвеждане на изписване", "Настройка на Фиск. Принтер", "Редактиране на групи",
    "Редактиране на артикули"};
inline constexpr const char* DefaultRights = "Дефиниране на достъпа по подразбиране";

// The till's operators window.
inline constexpr const char* WindowCaption =
    "ТАВРЕН - [ Регистриране и промяна на Потребитлски Достъп ]";
inline constexpr const char* PrinterSlotsHeading = "Въведените във Фискалния принтер Оператори са:";
inline constexpr const char* PrinterSlot = "Оператор %1"; // %1: 1 .. 8
inline constexpr const char* PlacesHeading = "Потребители:";
inline constexpr const char* PlaceColumn = "№";
inline constexpr const char* NameColumn = "Име";
inline constexpr const char* NameLabel = "Име на потребителя:";
inline constexpr const char* PasswordLabel = "Парола за достъп:";
inline constexpr const char* LevelHeading = "Ниво на достъп:";
inline constexpr const char* RightsHeading = "Права на потребителя:";
inline constexpr const char* Edit = "Промени";
inline constexpr const char* Clear = "Изтрий";
inline constexpr const char* Save = "Запис";
inline constexpr const char* Cancel = "Отказ";
inline constexpr const char* Close = "Затвори";

} // namespace shoplogic::operatortext
