#pragma once
// Texts of the sales charts window "Графики на продажбите".

namespace backoffice::salescharttext {

inline constexpr const char* Caption = "Графики на продажбите";
inline constexpr const char* Heading = "Графики на продажбите";

// The four views' buttons.
inline constexpr const char* DayView = "За ден - по часове";
inline constexpr const char* PeriodView = "За период - по дни";
inline constexpr const char* ArticlesView = "Сравнителна за стоки";
inline constexpr const char* DaysView = "Сравнителна за дни";

// The inputs (the range's "начална дата:" and "крайна дата:" are the reports' own).
inline constexpr const char* Date = "Дата";
// "Артикул 1" .. "Артикул 3".
inline constexpr const char* Article = "Артикул ";
// "Дат. за лин.1" .. "Дат. за лин.6".
inline constexpr const char* DayLine = "Дат. за лин.";
// What an article list shows before a choice.
inline constexpr const char* ChooseArticle = "артикулен №, име или описание";
// The hint under the article charts.
inline constexpr const char* SwitchHint =
    "Двоен клик върху графиката показва сумите или количествата.";

// The day view.
inline constexpr const char* DayTitle = "Продажби - ";
inline constexpr const char* DayTitle2 = " Приходи по часове ";
inline constexpr const char* DayAxisX = "Часове на продажбите";
inline constexpr const char* DayAxisY = "Суми в лв.";

// The period view.
inline constexpr const char* PeriodTitle = "Продажби - от ";
inline constexpr const char* PeriodTitleTo = " до ";
inline constexpr const char* PeriodTitle2 = " Приходи по дни ";
inline constexpr const char* PeriodAxisX = "Дати на продажбите";
inline constexpr const char* PeriodAxisY = "Суми в лв";

// The comparison of articles, on one day or over a range.
inline constexpr const char* ArticlesDayTitle =
    "Сравнителна графика на продажбите по часове за избрани артикули,";
inline constexpr const char* ArticlesDayTitle2 = " продавани на дата: ";
inline constexpr const char* ArticlesDayAxisX = "Часове";
inline constexpr const char* ArticlesPeriodTitle =
    "Сравнителна графика на продажбите по дни за избрани артикули,";
inline constexpr const char* ArticlesPeriodTitle2 = " продавани през периода: ";
inline constexpr const char* ArticlesPeriodTo = " - ";
inline constexpr const char* ArticlesPeriodAxisX = "Дати";
inline constexpr const char* AmountsAxisY = "Суми в лв.";
inline constexpr const char* QuantitiesAxisY = "Количества";

// The comparison of days.
inline constexpr const char* DaysTitle = "Сравнителни продажби по часове за избрани дни";
inline constexpr const char* DaysAxisX = "Часове на продажбите";
inline constexpr const char* DaysAxisY = "Суми в лв";

// A line not in use.
inline constexpr const char* NoLine = "n/a";

} // namespace backoffice::salescharttext
