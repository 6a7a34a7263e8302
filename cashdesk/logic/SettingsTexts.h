/*
 * Message captions and bodies for the settings menu and the printer settings, kept in pairs where
 * each body has a Caption partner. SettingsMenu builds its Refusal values from these pairs.
 */
#pragma once
// The messages of the till's settings menu and of the printer settings it opens, with their
// captions, exactly as the users know them.

namespace cashdesk::tuningtext {

// Shown when a non-administrator chooses the till-float row.
inline constexpr const char* SettingsNeedAdministratorCaption = "ТАВРЕН [ Съобщение ПД 15 ]";
inline constexpr const char* SettingsNeedAdministrator =
    "За тези настройки е необходим Администраторски достъп!";
// Shown for any other row when the operator is neither an administrator nor granted PTR12.
inline constexpr const char* SettingsNotAllowedCaption = "ТАВРЕН [ Съобщение ПД 12 ]";
inline constexpr const char* SettingsNotAllowed =
    "Потребителския Ви достъп не е дефиниран за тези настройки!";
// Set as noPrinter when the printer line is not "On" and the chosen row opens nothing.
inline constexpr const char* TillWithoutPrinterCaption = "ТАВРЕН [ Съобщение ФП0 ]";
inline constexpr const char* TillWithoutPrinter =
    "Вашата каса е настроена да работи без фискален принтер.";
// The message CheckPrinter returns when the panel's status check fails.
inline constexpr const char* PrinterNotAnsweringCaption = "ТАВРЕН [ Съобщение ФП1 ]";
inline constexpr const char* PrinterNotAnswering =
    "Фискалния принтер не е активиран или възниква проблем с комуникацията!";
inline constexpr const char* DateTimeNotSetCaption = "ТАВРЕН [ Съобщение ФП2 ]";
inline constexpr const char* DateTimeNotSet =
    "Не може да се въведът дата и час във фискалния принтер!";
// These two pairs are the failing and passing results of TestCustomerDisplay.
inline constexpr const char* NoDisplayCaption = "ТАВРЕН [ Съобщение ФП3 ]";
inline constexpr const char* NoDisplay = "Към фискалния принтер не е включен клиентси дисплей!";
inline constexpr const char* DisplayFoundCaption = "ТАВРЕН [ Съобщение ФП4 ]";
inline constexpr const char* DisplayFound = "Клиентсия дисплей е намерен!";
// These two pairs are the passing and failing results of TestCashDrawer.
inline constexpr const char* DrawerOpenedCaption = "ТАВРЕН [ Съобщение ФП5 ]";
inline constexpr const char* DrawerOpened = "Чекмеджето трябва да е отворено!";
inline constexpr const char* NoDrawerCaption = "ТАВРЕН [ Съобщение ФП6 ]";
inline constexpr const char* NoDrawer = "Към фискалния принтер не е включено чекмедже!";
inline constexpr const char* TaxNumberNotSetCaption = "ТАВРЕН [ Съобщение ДН ]";
inline constexpr const char* TaxNumberNotSet = "Грешка при комуникацията с фискалния принтер! "
                                               "Данъчния номер не е записан в устройството!";

// What the display test sends to the customer display.
inline constexpr const char* DisplayTestText = "Cash Server TAVREN";

} // namespace cashdesk::tuningtext
