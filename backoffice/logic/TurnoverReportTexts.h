#pragma once
// Texts of the turnover report window "Отчет на оборотите".

namespace backoffice::turnovertext {

inline constexpr const char* Caption = "ТАВРЕН [ Електронни отчети - Отчет на оборотите ]";
inline constexpr const char* Heading = "Електронен отчет на оборотите";

// The three views' buttons.
inline constexpr const char* ByDays = "По дни";
inline constexpr const char* ByHours = "По часове";
inline constexpr const char* ByOperators = "По Оператори";

// The day view's columns and totals.
inline constexpr const char* Number = "№";
inline constexpr const char* Date = "Дата";
inline constexpr const char* Time = "Час";
inline constexpr const char* Fiscal = "Фиск.";
inline constexpr const char* NonFiscal = "Нефиск.";
inline constexpr const char* Expense = "Разход";
inline constexpr const char* Remainder = "Остатък";
inline constexpr const char* Finished = "Затворен";
inline constexpr const char* Income = "Общо приходи:";
inline constexpr const char* Expenses = "Общо разходи:";
inline constexpr const char* Difference = "Разлика /остатък:";

// The hour and operator views' columns.
inline constexpr const char* Interval = "Час от - до";
inline constexpr const char* Sum = "Сума";
inline constexpr const char* Operator = "Оператор";

// The printed titles, one per view.
inline constexpr const char* TitleDays = "Електронна справка на оборотите по дни ";
inline constexpr const char* TitleHours = "Електронна справка на оборотите по часове ";
inline constexpr const char* TitleOperators = "Електронна справка на оборотите по оператори ";

} // namespace backoffice::turnovertext
