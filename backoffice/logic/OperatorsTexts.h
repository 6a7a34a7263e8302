#pragma once
// The texts of the back office's operators window: its three pages (the till operators, the
// staff consumption rule, the back office's administrators), exactly as the users know them. The
// operator editing itself speaks with shop-logic's operator texts, shared with the till.

#include "OfficeTexts.h"

namespace backoffice::operatorstext {

inline constexpr const char* WindowCaption =
    "ТАВРЕН - [ Регистриране и промяна на Потребитлски Достъп ]";

// The labels at the side that choose a page.
inline constexpr const char* OperatorsPage = "Достъп    Кас. модул";
inline constexpr const char* ConsumptionPage = "Консумац.";
inline constexpr const char* AdministratorsPage = "Достъп   Адм. модул";

// The printer link of the operators page (local mode only).
inline constexpr const char* CheckFp = "Check FP";
inline constexpr const char* FpOn = "FP is On";
inline constexpr const char* FpOff = "FP is Off";
// A save that did not reach the printer, and "Запис" of the window without a printer.
inline constexpr const char* PrinterHeading = "Фискален принтер";
inline constexpr const char* PrinterNotChanged =
    "Фискалния принтер не е активиран. Промените на данните за операторите не са записани в него!";
inline constexpr const char* PrinterNotAnswering =
    "Фискалния принтер не е активиран или възниква проблем с комуникацията!";

// Database failures anywhere in the window: text::DatabaseHeading and DatabaseFailed of
// OfficeTexts.h.

// The staff consumption page.
inline constexpr const char* Rules[4] = {
    "Консумацията е при продажни цени", "Консумацията е при доставни цени",
    "С процент отстъпка от продажната цена", "Консумацията на персонала е базплатна"};
inline constexpr const char* PercentQuestion = "Определете размера на отстъпката в %";
inline constexpr const char* PercentShown = "Размера на отстъпката е: ";
inline constexpr const char* GroupsHeading =
    "Консумацията на персонала е разрешена за следните групи:";
inline constexpr const char* GroupAllowed = "да";
inline constexpr const char* GroupRefused = "не";
inline constexpr const char* PercentHeading = "Отстъпка";
inline constexpr const char* PercentRefused =
    "Размерът на отстъпката трябва да е число от 0 до 100 с най-много два знака след "
    "десетичната точка, например 5 или 12.50.";
inline constexpr const char* ConfirmHeading = "Моля потвърдете или откажете:";
inline constexpr const char* UnsavedConsumption =
    "Извършени са промени в настройките за консумацията на персонала, които не са съхранени! "
    "Желаете ли да запазите промените?";

// The administrators page.
inline constexpr const char* AdministratorColumn = "Име на администратора";
inline constexpr const char* AdministratorName = "Име на адниминистратора:";
inline constexpr const char* AdministratorPassword = "Парола за достъп до Администпаторския модул:";
inline constexpr const char* Add = "Добави";
inline constexpr const char* Change = "Промени";
inline constexpr const char* Delete = "Заличи";
inline constexpr const char* Save = "Запис";
inline constexpr const char* Close = "Затвори";
inline constexpr const char* Message30 = "Съобщение 30";
inline constexpr const char* AdministratorMissing =
    "Не е въведен някой от параметрите (име или парола) на администраторския достъп! Въведете "
    "всички параметри за да можете да запишете промените.";
inline constexpr const char* AdministratorHeading = "Администратори";
inline constexpr const char* AdministratorNameTooLong =
    "Името на администратора е твърде дълго! Въведете име до 35 знака.";
inline constexpr const char* AdministratorPasswordTooLong =
    "Паролата е твърде дълга! Въведете парола до 20 знака.";
inline constexpr const char* AdministratorPasswordTaken =
    "Тази парола вече се използва от друг администратор! Администраторският модул разпознава "
    "администратора само по паролата, затова въведете друга парола.";
inline constexpr const char* LastAdministrator =
    "Това е последният администратор! Без него никой не може да влезе в администраторския "
    "модул, затова той не може да бъде заличен.";
inline constexpr const char* AdministratorUnknownCharacter =
    "Името или паролата съдържат знак, който не може да бъде записан! Използвайте само "
    "кирилица, латиница, цифри и обичайните знаци.";
inline constexpr const char* AdminDatabaseHeading = "Статус на връзката с базата данни:";
inline constexpr const char* AdminDatabaseFailed =
    "Връзката с базата данни не е установена! Проверете дали сървъра е активен";

} // namespace backoffice::operatorstext
