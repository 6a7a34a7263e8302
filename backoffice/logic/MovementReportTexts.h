#pragma once
// Texts of the goods movement report window "Отчет по движения на стоките".

namespace backoffice::movementreporttext {

inline constexpr const char* Caption =
    "ТАВРЕН [ Електронни отчети - Отчет по движения на стоките ]";
inline constexpr const char* Heading = "Електронен отчет на движенията на стоките";

// The pages' buttons, in the order of MovementPage.
inline constexpr const char* All = "Всички";
inline constexpr const char* Broke = "Бракувани";
inline constexpr const char* OutGoing = "Изписани";
inline constexpr const char* Sold = "Продадени";
inline constexpr const char* Payed = "Закупени";
inline constexpr const char* Incomm = "Доставени";
inline constexpr const char* Personal = "Консумация";

// The columns every page has, then the quantity columns.
inline constexpr const char* Date = "Дата";
inline constexpr const char* Articul = "Арт. №";
inline constexpr const char* Title = "Име";
inline constexpr const char* Description = "Описание";
inline constexpr const char* IncommColumn = "Дост.";
inline constexpr const char* PayedColumn = "Плат";
inline constexpr const char* OutGoingColumn = "Изпис";
inline constexpr const char* BrokeColumn = "Брак";
inline constexpr const char* PersonalColumn = "Конс";
inline constexpr const char* SoldColumn = "Прод.";

// The group filter.
inline constexpr const char* GroupBox = "Артикули, които са от група:";

// The printed titles, in the order of MovementPage (the trailing blank is part of each).
inline constexpr const char* PrintAll = "Електронна справка на всички движения на стоките ";
inline constexpr const char* PrintBroke = "Електронна справка на бракуваните стоки ";
inline constexpr const char* PrintOutGoing = "Електронна справка на изписаните стоки ";
inline constexpr const char* PrintSold = "Електронна справка на продадените стоки ";
inline constexpr const char* PrintPayed = "Електронна справка на закупените стоки ";
inline constexpr const char* PrintIncomm = "Електронна справка на доставените стоки ";
inline constexpr const char* PrintPersonal = "Електронна справка на консумацията на стоките ";

// The list's context menu: the page on view into a CSV file.
inline constexpr const char* ExportCsv = "Запис във файл CSV";
inline constexpr const char* CsvHeading = "Запис във файл CSV";
inline constexpr const char* CsvWritten = "Списъкът е записан във файла ";

} // namespace backoffice::movementreporttext
