#pragma once
// The twelve two-hour intervals of a day that the turnover report's hour view and the charts
// count sales in. Each moment of the day falls in exactly one interval: after the interval's
// start up to and including its end, the first also taking 00:00:00 and the last running to
// midnight. So 02:00:00 is the first interval's, 02:00:01 the second's, 23:59:30 the last's.

#include <string>

namespace backoffice {

inline constexpr int IntervalCount = 12;

// The label of interval `index` (0..11): "00:00 - 02:00" ... "20:00 - 22:00", "22:00 - 00:00".
std::string IntervalLabel(int index);

// SQL of the interval index (0..11) of the time column `column` (a TIME; it is named more than
// once, so a column, not a parameter), for SELECT and GROUP BY; NULL when the time is NULL.
std::string IntervalIndexSql(const std::string& column);

} // namespace backoffice
