// The turnover report's three views on a real shop database with figures worked out by hand:
// sales on the bounds of the two-hour intervals (00:00:00, 02:00:00, 10:00:00, 23:59:30), two
// operators, two days; the views and the day totals under date ranges as a table of cases; the
// hour view summing to the operator view and to each day's sales; the work tables another back
// office may be using left untouched; and the day totals agreeing with the day list while a
// till books.

#include "TurnoverReport.h"
#include "ReportIntervals.h"
#include "TestOffice.h"

#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <thread>

using namespace backoffice;
using shopdata::Decimal;

namespace {

shopdata::Date D(const char* text) {
    return *shopdata::ParseDate(text);
}

std::string Opt(const std::optional<Decimal>& d) {
    return d ? d->ToString(3) : "-";
}

// On the embedded engine, and on the server of the test run when there is one.
class TurnoverReportTest : public ::testing::TestWithParam<shoptest::Engine> {
  protected:
    static bool NoServer() {
        return GetParam() == shoptest::Engine::Server && !shoptest::ServerAddress();
    }
    TurnoverReportTest()
        : office(NoServer() ? shoptest::Engine::Embedded : GetParam()), db(office.ConnectShop()) {
        shopdata::Transaction tx = db.Begin();
        // Date, time, operator, line total. Two lines of Мария at 10:00:00 on one day.
        const struct {
            const char* date;
            const char* time;
            const char* op;
            const char* total;
        } sales[] = {
            {"10.03.2026", "00:00:00", "Мария", "1.500"},
            {"10.03.2026", "02:00:00", "Мария", "2.250"},
            {"10.03.2026", "10:00:00", "Мария", "3.000"},
            {"10.03.2026", "10:00:00", "Мария", "4.000"},
            {"10.03.2026", "10:00:00", "Петър", "15.000"},
            {"10.03.2026", "23:59:30", "Петър", "1.550"},
            {"11.03.2026", "02:00:01", "Петър", "5.000"},
            {"11.03.2026", "23:59:59", "Мария", "0.450"},
        };
        for (const auto& s : sales)
            tx.Execute("INSERT INTO RETAILS (ADATE, ATIME, OPERATORNAME, TOTAL_PRICE) VALUES (?, "
                       "CAST(? AS TIME), ?, ?)",
                       {D(s.date), s.time, s.op, Decimal::FromString(s.total)});
        tx.Execute("INSERT INTO REPORTS (R_DATE, R_TIME, REPORT, NONFISCALREPORT, EXPENSE, "
                   "FINISHED) VALUES ('10.03.2026', '08:00', 27.30, 20.00, 5.10, 'FINISHED')");
        tx.Execute("INSERT INTO REPORTS (R_DATE, R_TIME, REPORT, NONFISCALREPORT, EXPENSE, "
                   "FINISHED) VALUES ('11.03.2026', '08:00', 5.45, 5.45, NULL, 'FINISHED')");
        tx.Execute("INSERT INTO REPORTS (R_DATE, R_TIME, REPORT, NONFISCALREPORT, EXPENSE, "
                   "FINISHED) VALUES ('12.03.2026', '08:00', 0, 0, 12.00, 'NOT')");
        tx.Commit();
    }

    static std::string Sales(const std::vector<TurnoverSales>& sales) {
        std::string s;
        for (const TurnoverSales& r : sales)
            s += shopdata::FormatDate(r.date) + " " +
                 (r.interval >= 0 ? IntervalLabel(r.interval) + " " : "") + r.operatorName + " " +
                 r.sum.ToString(3) + "; ";
        return s;
    }
    static std::string Days(const TurnoverDays& days) {
        std::string s;
        for (const shopdata::Row& row : days.rows)
            s += shopdata::FormatDate(row["R_DATE"].AsDate()) + " " +
                 row["SUMA"].AsDecimal().ToString(2) + "; ";
        return s + "| " + Opt(days.totals.income) + " " + Opt(days.totals.expenses) + " " +
               days.totals.difference.ToString(3);
    }

    officetest::TestOffice office;
    shopdata::Database db;
};

TEST_P(TurnoverReportTest, ViewsAndTotalsWithinDateRanges) {
    const struct {
        const char* name;
        TurnoverRange range;
        const char* days;
        const char* hours;
        const char* operators;
    } cases[] = {
        {"no range",
         {},
         "10.03.2026 22.20; 11.03.2026 5.45; 12.03.2026 -12.00; | 32.750 17.100 15.650",
         // 00:00:00 and 02:00:00 in the first interval, 10:00:00 in "08:00 - 10:00" (the two
         // lines of one second summed), 23:59:30 and 23:59:59 in the last, 02:00:01 in the second.
         "10.03.2026 00:00 - 02:00 Мария 3.750; 10.03.2026 08:00 - 10:00 Мария 7.000; "
         "10.03.2026 08:00 - 10:00 Петър 15.000; 10.03.2026 22:00 - 00:00 Петър 1.550; "
         "11.03.2026 02:00 - 04:00 Петър 5.000; 11.03.2026 22:00 - 00:00 Мария 0.450; ",
         "10.03.2026 Мария 10.750; 10.03.2026 Петър 16.550; 11.03.2026 Мария 0.450; "
         "11.03.2026 Петър 5.000; "},
        {"only the end date, inclusive",
         {std::nullopt, D("11.03.2026")},
         "10.03.2026 22.20; 11.03.2026 5.45; | 32.750 5.100 27.650",
         "10.03.2026 00:00 - 02:00 Мария 3.750; 10.03.2026 08:00 - 10:00 Мария 7.000; "
         "10.03.2026 08:00 - 10:00 Петър 15.000; 10.03.2026 22:00 - 00:00 Петър 1.550; "
         "11.03.2026 02:00 - 04:00 Петър 5.000; 11.03.2026 22:00 - 00:00 Мария 0.450; ",
         "10.03.2026 Мария 10.750; 10.03.2026 Петър 16.550; 11.03.2026 Мария 0.450; "
         "11.03.2026 Петър 5.000; "},
        {"one day by both dates",
         {D("11.03.2026"), D("11.03.2026")},
         "11.03.2026 5.45; | 5.450 - 5.450",
         "11.03.2026 02:00 - 04:00 Петър 5.000; 11.03.2026 22:00 - 00:00 Мария 0.450; ",
         "11.03.2026 Мария 0.450; 11.03.2026 Петър 5.000; "},
        {"only the start date: a day of expenses alone",
         {D("12.03.2026"), std::nullopt},
         "12.03.2026 -12.00; | 0.000 12.000 -12.000",
         "",
         ""},
        {"no records and no sales", {D("01.01.2027"), std::nullopt}, "| - - 0.000", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Days(ReadTurnoverDays(db, c.range)), c.days);
        EXPECT_EQ(Sales(ReadTurnoverHours(db, c.range)), c.hours);
        EXPECT_EQ(Sales(ReadTurnoverOperators(db, c.range)), c.operators);
    }
}

TEST_P(TurnoverReportTest, HoursSumToOperatorsAndToEachDaysSales) {
    std::map<std::pair<std::string, std::string>, Decimal> byOperator;
    for (const TurnoverSales& s : ReadTurnoverHours(db, {}))
        byOperator[{shopdata::FormatDate(s.date), s.operatorName}] += s.sum;
    std::map<std::string, Decimal> byDay;
    for (const TurnoverSales& s : ReadTurnoverOperators(db, {})) {
        const std::string day = shopdata::FormatDate(s.date);
        EXPECT_EQ((byOperator[{day, s.operatorName}]), s.sum) << day << " " << s.operatorName;
        byDay[day] += s.sum;
    }
    ASSERT_EQ(byDay.size(), 2u);
    for (const auto& [day, sum] : byDay)
        EXPECT_EQ(sum.ToString(3),
                  office.ShopScalar("SELECT CAST(SUM(TOTAL_PRICE) AS NUMERIC(18,3)) FROM "
                                    "RETAILS WHERE ADATE = ?",
                                    {D(day.c_str())}))
            << day;
}

TEST_P(TurnoverReportTest, NoWorkTableIsTouchedWhileAnotherOfficeUsesThem) {
    // Rows another back office has in the shared work tables.
    {
        shopdata::Transaction tx = db.Begin();
        tx.Execute("INSERT INTO TEMPTABLE VALUES (1, '01.01.2020', '00:00 - 02:00', 'Друг')");
        tx.Execute(
            "INSERT INTO HOWER_REPORT_TEMP VALUES (2, '01.01.2020', '00:00 - 02:00', 'Друг')");
        tx.Execute("INSERT INTO OPERATOR_REPORT_TEMP VALUES ('Друг', '01.01.2020', 3)");
        tx.Commit();
    }
    for (const TurnoverRange& range : {TurnoverRange{}, TurnoverRange{D("10.03.2026"), {}}}) {
        ReadTurnoverDays(db, range);
        EXPECT_EQ(Sales(ReadTurnoverHours(db, range)).find("Друг"), std::string::npos);
        EXPECT_EQ(Sales(ReadTurnoverOperators(db, range)).find("Друг"), std::string::npos);
    }
    EXPECT_EQ(office.ShopScalar("SELECT (SELECT COUNT(*) FROM TEMPTABLE) || '/' || (SELECT "
                                "SUM(SUMA) FROM HOWER_REPORT_TEMP) || '/' || (SELECT SUM(SUMA) "
                                "FROM OPERATOR_REPORT_TEMP) FROM RDB$DATABASE"),
              "1/2.000/3.000");
}

TEST_P(TurnoverReportTest, DayTotalsAgreeWithTheListWhileATillBooks) {
    // A till books into the open record and opens new ones all the while the day view is read:
    // every read's totals are the sums of the rows it lists. The reads go on until the till has
    // booked a good many times among them.
    std::atomic<bool> done{false};
    std::atomic<bool> tillFailed{false};
    std::atomic<int> booked{0};
    std::thread till([&] {
        try {
            shopdata::Database tillDb = office.ConnectShop();
            while (!done) {
                shopdata::Transaction tx = tillDb.Begin();
                tx.Execute("UPDATE REPORTS SET REPORT = REPORT + 1.25, EXPENSE = "
                           "COALESCE(EXPENSE, 0) + 0.50 WHERE FINISHED = 'NOT'");
                if (booked % 5 == 0)
                    tx.Execute("INSERT INTO REPORTS (R_DATE, REPORT, NONFISCALREPORT, EXPENSE, "
                               "FINISHED) VALUES ('13.03.2026', 2.00, 0, 1.00, 'FINISHED')");
                tx.Commit();
                ++booked;
            }
        } catch (const std::exception&) {
            tillFailed = true;
        }
    });
    int reads = 0;
    while (!tillFailed && !HasFailure() && (reads < 40 || booked < 50)) {
        const TurnoverDays days = ReadTurnoverDays(db, {});
        ++reads;
        Decimal income(0, 2), expenses(0, 2);
        for (const shopdata::Row& row : days.rows) {
            if (!row["REPORT"].IsNull()) income += row["REPORT"].AsDecimal();
            if (!row["EXPENSE"].IsNull()) expenses += row["EXPENSE"].AsDecimal();
        }
        EXPECT_EQ(days.totals.income, income) << "read " << reads;
        EXPECT_EQ(days.totals.expenses, expenses) << "read " << reads;
        EXPECT_EQ(days.totals.difference, (income.Abs() - expenses.Abs()).Rounded(3));
    }
    done = true;
    till.join();
    EXPECT_FALSE(tillFailed);
}

INSTANTIATE_TEST_SUITE_P(Engines, TurnoverReportTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });

} // namespace
