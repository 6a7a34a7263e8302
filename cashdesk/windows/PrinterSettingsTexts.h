#pragma once
// The texts of the printer settings windows of the till: tax rates, header and footer, tax
// number, date and time, and their messages.

#include "UiTexts.h"

namespace cashdesk::settingstext {

// Tax rates.
inline constexpr const char* RatesCaption = "ТАВРЕН [ Въвеждане на данъчните ставки във ф.п. ]";
// Followed by the group's letter.
inline constexpr const char* RatesGroupPrefix = "Данъчна Ставка ";
inline constexpr const char* RatesGroupSuffix = " -";
inline constexpr const char* RatesWarning =
    "ВНИМАНИЕ! Фискалната памет има място за точно определен брой записи! Тази команда може да "
    "бъде изпълнена успешно 15 пъти!";
// Followed by the group's letter and RatesBadRateEnd.
inline constexpr const char* RatesBadRate = "Данъчна ставка ";
inline constexpr const char* RatesBadRateEnd =
    ": ставката трябва да е цяло число от 0 до 99 (празно или 0 - групата не се ползва)!";
inline constexpr const char* RatesRefused =
    "Фискалния принтер не прие новите данъчни ставки! Ставките могат да се сменят само след "
    "дневен отчет и докато във фискалната памет има място за тях. Данъчните ставки в базата "
    "данни остават непроменени.";
inline constexpr const char* RatesSaved = "Данъчните ставки са записани във фискалния принтер!";

// Header and footer.
inline constexpr const char* HeaderFooterCaption =
    "ТАВРЕН [ Въвеждане на Header и Footer на фискалния принтер ]";
inline constexpr const char* HeaderTitle = "Header";
inline constexpr const char* FooterTitle = "Footer";
// Followed by the line's number, 1 to 6 in the header, 1 and 2 in the footer.
inline constexpr const char* HeaderFooterLine = "РЕД - ";
// Followed by the refused lines, one a line ("Header РЕД - 3").
inline constexpr const char* HeaderFooterRefused =
    "Фискалния принтер не прие следните редове; те остават с предишния си текст:";

// Tax number.
inline constexpr const char* TaxNumberCaption = "ТАВРЕН [ Въвеждане на Данъчен номер ]";
inline constexpr const char* TaxNumberLabel = "Данъчен номер:";
inline constexpr const char* TaxNumberFailedCaption = "ТАВРЕН [ Съобщение ДН ]";
inline constexpr const char* TaxNumberFailed =
    "Грешка при комуникацията с фискалния принтер! Данъчния номер не е записан в устройството!";
// What the printer keeps of a tax number.
inline constexpr int TaxNumberLength = 14;

// Date and time.
inline constexpr const char* DateTimeCaption = "ТАВРЕН [ Въвеждане на Дата и Час ]";
inline constexpr const char* DateTimeComputer = "Дата и час на КОМПЮТЪРА";
inline constexpr const char* DateTimePrinter = "Дата и час на ФИСК. ПРИНТЕР";
inline constexpr const char* DateTimeDate = "Дата:";
inline constexpr const char* DateTimeTime = "Час:";
inline constexpr const char* DateTimeFailedCaption = "ТАВРЕН [ Съобщение ФП2 ]";
inline constexpr const char* DateTimeFailed =
    "Не може да се въведът дата и час във фискалния принтер!";
inline constexpr const char* DateTimeInvalid =
    "Въведете валидна дата и час: ден, месец, година с четири цифри, час, минути и секунди!";
// Followed by the system's reason.
inline constexpr const char* ComputerClockNotSet = "Часовникът на компютъра не е сверен: ";

} // namespace cashdesk::settingstext
