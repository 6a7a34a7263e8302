#pragma once
// Texts of the operator chart window "Графики на Операторите".

#include "ReportTexts.h"

namespace backoffice::operatorcharttext {

inline constexpr const char* Caption = "Графики на Операторите";
inline constexpr const char* Heading = "Графики на приходите постигнати от операторите";

// The date boxes.
inline constexpr const char* StartDate = reporttext::StartDate;
inline constexpr const char* EndDate = reporttext::EndDate;

// Line k is titled LineTitle + k in the legend and has the tick box OperatorBox + k.
inline constexpr const char* LineTitle = "Оператор №";
inline constexpr const char* OperatorBox = "Опер. ";
// A line not in use.
inline constexpr const char* Unused = "n/a";

// The day chart: its two title lines (the first followed by the date) and axis captions.
inline constexpr const char* DayTitle = "Продажби за дата: ";
inline constexpr const char* DaySubtitle = " Приходи по часове ";
inline constexpr const char* DayAxisX = "Часове";
// The period chart: "Продажби за периода: " + start + " - " + end.
inline constexpr const char* PeriodTitle = "Продажби за периода: ";
inline constexpr const char* PeriodDash = " - ";
inline constexpr const char* PeriodSubtitle = " Приходи по дни ";
inline constexpr const char* PeriodAxisX = "Дати";
inline constexpr const char* AxisY = "Суми в лв.";

} // namespace backoffice::operatorcharttext
