#include "ReportIntervals.h"

#include <cstdio>
#include <stdexcept>

namespace backoffice {

std::string IntervalLabel(int index) {
    if (index < 0 || index >= IntervalCount)
        throw std::out_of_range("no interval " + std::to_string(index));
    char label[16];
    std::snprintf(label, sizeof label, "%02d:00 - %02d:00", index * 2, (index * 2 + 2) % 24);
    return label;
}

std::string IntervalIndexSql(const std::string& column) {
    // An interval's end belongs to it (02:00:00 to the first), anything after it to the next
    // (02:00:00.5 to the second); midnight belongs to the first. A NULL time stays NULL.
    std::string sql = "CASE";
    for (int i = 0; i + 1 < IntervalCount; ++i) {
        char end[48];
        std::snprintf(end, sizeof end, " <= TIME '%02d:00:00' THEN %d", i * 2 + 2, i);
        sql += " WHEN " + column + end;
    }
    return sql + " WHEN " + column + " IS NOT NULL THEN " + std::to_string(IntervalCount - 1) +
           " END";
}

} // namespace backoffice
