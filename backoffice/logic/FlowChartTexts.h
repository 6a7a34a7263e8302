#pragma once
// Texts of the customer-flow chart window "Графики на човекопотока".

namespace backoffice::flowcharttext {

inline constexpr const char* Caption = "Графики на човекопотока";
inline constexpr const char* Heading = "Графики на Човекопотока";

// The three views' buttons.
inline constexpr const char* DayView = "За ден - по часове";
inline constexpr const char* PeriodView = "За период - по дни";
inline constexpr const char* CompareView = "Сравнителна за дни";

// The views' fields: the day, the range's boxes, the comparison lines' boxes (followed by the
// line's number).
inline constexpr const char* Day = "Дата";
inline constexpr const char* Start = "Нач. дата";
inline constexpr const char* End = "Крайна дата";
inline constexpr const char* LineBox = "Дат. за лин.";
// A line not in use.
inline constexpr const char* Unused = "n/a";

// The charts' title lines (the day view's and the period's first line followed by the dates)
// and axis captions.
inline constexpr const char* DayTitle = "Графика на човекопотока за дата: ";
inline constexpr const char* DaySubtitle = " Поток по часове ";
inline constexpr const char* PeriodTitle = "Графика на човекопотока за периода ";
inline constexpr const char* PeriodDash = " - ";
inline constexpr const char* PeriodSubtitle = " Поток по дни ";
inline constexpr const char* CompareTitle = "Сравнителна графики на човекопотока за избрани дати";
inline constexpr const char* CompareSubtitle = " Поток по часове ";
// Every view's x axis is captioned "Часове", the period's days included.
inline constexpr const char* AxisX = "Часове";
inline constexpr const char* AxisY = "Човекопоток в бр.";
// The days of the period chart.
inline constexpr const char* PeriodDayFormat = "dd:MM:yyyy";

} // namespace backoffice::flowcharttext
