// The two-hour intervals on a real database: every moment of the day in exactly one interval.

#include "ReportIntervals.h"
#include "TestOffice.h"

#include <gtest/gtest.h>

using namespace backoffice;

// Each listed time is bound as a parameter, cast to TIME and run through the SQL expression in a
// one-row select from RDB$DATABASE, so the database itself evaluates the interval boundaries.
TEST(ReportIntervals, EachMomentFallsInExactlyOneInterval) {
    officetest::TestOffice office;
    // An interval includes its upper end: 02:00:00 still falls in 0 and 02:00:00.5 in 1, and
    // likewise 10:00:00 gives 4 and 10:00:01 gives 5.
    const struct {
        const char* time;
        int interval;
    } cases[] = {
        {"00:00:00", 0},  {"00:00:01", 0},  {"02:00:00", 0},  {"02:00:00.5", 1},
        {"02:00:01", 1},  {"10:00:00", 4},  {"10:00:01", 5},  {"16:30:00", 8},
        {"22:00:00", 10}, {"22:00:01", 11}, {"23:59:30", 11}, {"23:59:59.9", 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(office.ShopScalar("SELECT " + IntervalIndexSql("T") +
                                        " FROM (SELECT CAST(? AS TIME) AS T FROM RDB$DATABASE)",
                                    {std::string(c.time)}),
                  std::to_string(c.interval))
            << c.time;
    // A NULL time gives NULL, which COALESCE turns into -1.
    EXPECT_EQ(office.ShopScalar("SELECT COALESCE(" + IntervalIndexSql("T") +
                                ", -1) FROM (SELECT CAST(NULL AS TIME) AS T FROM RDB$DATABASE)"),
              "-1");
    EXPECT_EQ(IntervalLabel(0), "00:00 - 02:00");
    EXPECT_EQ(IntervalLabel(4), "08:00 - 10:00");
    // The last label ends at "00:00", not "24:00".
    EXPECT_EQ(IntervalLabel(11), "22:00 - 00:00");
}
