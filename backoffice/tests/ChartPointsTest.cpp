// The charts' figures on a real shop database. A small shop with sales worked out by hand: sales
// on the intervals' bounds (00:00:00, 02:00:00, 02:00:01, 10:00:00), three receipts in one
// interval, one of five lines, two operators in one interval, an operator outside the eight
// places, days around the range 15.03-20.03 (the 1st of the month included). Each line's points
// as a table of cases; a day without sales; a period of chosen days only; the same points
// however often and in whatever order lines are computed, with another office's rows in the
// shared work tables left alone; the shop's last days with sales. Then the demo shop's history:
// every day's points sum to that day's journal.

#include "ChartPoints.h"
#include "TestOffice.h"

#include "DemoHistory.h"
#include "DemoShop.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace backoffice;
using shopdata::Date;
using shopdata::Decimal;

namespace {

Date D(const char* text) {
    return *shopdata::ParseDate(text);
}

// The values of a line, in order: "3.750 0.000 ...".
std::string Values(const ChartLine& line) {
    std::string s;
    for (const ChartPoint& p : line)
        s += (s.empty() ? "" : " ") + p.value.ToString();
    return s;
}
std::string Labels(const ChartLine& line) {
    std::string s;
    for (const ChartPoint& p : line)
        s += (s.empty() ? "" : "|") + p.label;
    return s;
}

const char* const SalesLabels =
    "00:00:00 - 02:00:00|02:00:00 - 04:00:00|04:00:00 - 06:00:00|06:00:00 - 08:00:00|"
    "08:00:00 - 10:00:00|10:00:00 - 12:00:00|12:00:00 - 14:00:00|14:00:00 - 16:00:00|"
    "16:00:00 - 18:00:00|18:00:00 - 20:00:00|20:00:00 - 22:00:00|22:00:00 - 00:00:00";
const char* const StartLabels = "00:00:01|02:00:01|04:00:01|06:00:01|08:00:01|10:00:01|12:00:01|"
                                "14:00:01|16:00:01|18:00:01|20:00:01|22:00:01";

// On the embedded engine, and on the server of the test run when there is one.
class ChartPointsTest : public ::testing::TestWithParam<shoptest::Engine> {
  protected:
    static bool NoServer() {
        return GetParam() == shoptest::Engine::Server && !shoptest::ServerAddress();
    }
    ChartPointsTest()
        : office(NoServer() ? shoptest::Engine::Embedded : GetParam()), db(office.ConnectShop()) {
        const struct {
            int bon;
            const char* date;
            const char* time;
            int op;
            const char* art;
            const char* col;
            const char* total;
        } sales[] = {
            // 10.03: the day by intervals.
            {1, "10.03.2026", "00:00:00", 1, "A1", "1", "1.500"},   // first interval
            {2, "10.03.2026", "02:00:00", 1, "A1", "1.5", "2.250"}, // first interval
            {3, "10.03.2026", "02:00:01", 2, "A2", "2", "5.000"},   // second
            {4, "10.03.2026", "08:00:01", 1, "A1", "1", "1.000"},   // 08:00:01-10:00:00: 4, 5, 6
            {5, "10.03.2026", "09:15:00", 2, "A2", "1", "0.100"},   // five lines of one receipt
            {5, "10.03.2026", "09:15:00", 2, "A2", "1", "0.100"},
            {5, "10.03.2026", "09:15:00", 2, "A2", "1", "0.100"},
            {5, "10.03.2026", "09:15:00", 2, "A2", "1", "0.100"},
            {5, "10.03.2026", "09:15:00", 2, "A2", "1", "0.100"},
            {6, "10.03.2026", "10:00:00", 1, "A1", "3", "3.000"},
            {7, "10.03.2026", "10:30:00", 1, "B1", "1", "3.000"}, // operators 1 and 2 in one
            {8, "10.03.2026", "10:45:00", 2, "B1", "2", "4.000"}, // interval
            {9, "10.03.2026", "12:00:00", 9, "B1", "1", "2.000"}, // no operator place of the eight
            {10, "10.03.2026", "16:30:00", 3, "A1", "1", "6.000"},
            {11, "10.03.2026", "23:30:00", 3, "A1", "2", "7.000"},
            // Days around the period 15.03-20.03.
            {20, "01.03.2026", "12:00:00", 1, "A1", "1", "10.000"},
            {21, "14.03.2026", "12:00:00", 2, "A2", "1", "1.000"},
            {22, "15.03.2026", "00:00:00", 1, "A1", "1", "2.000"},
            {23, "15.03.2026", "13:00:00", 1, "A1", "1", "3.000"},
            {24, "17.03.2026", "09:00:00", 2, "A2", "1", "1.500"},
            {24, "17.03.2026", "09:00:00", 2, "A2", "1", "0.500"},
            {25, "20.03.2026", "23:59:59", 3, "A1", "1", "4.000"},
            {26, "21.03.2026", "00:00:00", 1, "A1", "1", "8.000"},
        };
        shopdata::Transaction tx = db.Begin();
        for (const auto& s : sales)
            tx.Execute("INSERT INTO RETAILS (BON_NUMBER, ADATE, ATIME, OPERATOR_ID, ARTNUM, COL, "
                       "TOTAL_PRICE) VALUES (?, ?, CAST(? AS TIME), ?, ?, ?, ?)",
                       {s.bon, D(s.date), s.time, s.op, s.art, Decimal::FromString(s.col),
                        Decimal::FromString(s.total)});
        tx.Commit();
    }

    officetest::TestOffice office;
    shopdata::Database db;
    SalesChart sales{db};
    OperatorChart operators{db};
    FlowChart flow{db};
};

TEST_P(ChartPointsTest, ADayWithoutSalesGivesTwelveZeroPointsWithTheirLabels) {
    const Date day = D("12.03.2026");
    const std::string zeros = "0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 "
                              "0.000 0.000";
    std::vector<std::pair<std::string, ChartLine>> lines = {
        {"sales", sales.Day(day)},
        {"article amounts", sales.ArticleDay("A1", day).amounts},
        {"article quantities", sales.ArticleDay("A1", day).quantities},
        {"flow", flow.Day(day)},
    };
    const OperatorLines ops = operators.Day(day);
    for (std::size_t k = 0; k < ops.size(); ++k)
        lines.emplace_back("operator " + std::to_string(k + 1), ops[k]);
    for (const auto& [name, line] : lines) {
        SCOPED_TRACE(name);
        const bool salesLabels = name.rfind("sales", 0) == 0 || name.rfind("article", 0) == 0;
        EXPECT_EQ(Labels(line), salesLabels ? SalesLabels : StartLabels);
        // A count is as exact as a sum: zero either way.
        for (const ChartPoint& p : line) {
            EXPECT_EQ(p.value, Decimal(0, 0)) << p.label;
            EXPECT_FALSE(p.day) << p.label;
        }
    }
    EXPECT_EQ(Values(sales.Day(day)), zeros);
}

TEST_P(ChartPointsTest, EachSaleLiesInOneIntervalOfItsDay) {
    const Date day = D("10.03.2026");
    const OperatorLines ops = operators.Day(day);
    const SalesChart::ArticleLines a1 = sales.ArticleDay("A1", day);
    const SalesChart::ArticleLines a2 = sales.ArticleDay("A2", day);
    const struct {
        const char* name;
        ChartLine line;
        const char* values;
    } cases[] = {
        // 00:00:00 and 02:00:00 in the first interval, 02:00:01 in the second, 10:00:00 in
        // 08:00-10:00, 12:00:00 in 10:00-12:00, 16:30 and 23:30 in theirs.
        {"sales", sales.Day(day),
         "3.750 5.000 0.000 0.000 4.500 9.000 0.000 0.000 6.000 0.000 0.000 7.000"},
        // Receipts 4, 5 (five lines) and 6 between 08:00:01 and 10:00:00 count 3.
        {"flow", flow.Day(day), "2 1 0 0 3 3 0 0 1 0 0 1"},
        // Operators 1 and 2 both at 10:00:01 keep their own sums; operator 9 is on no line;
        // 00:00:00 is drawn at "00:00:01", 16:30:00 at "16:00:01", 23:30:00 at "22:00:01".
        {"operator 1", ops[0],
         "3.750 0.000 0.000 0.000 4.000 3.000 0.000 0.000 0.000 0.000 0.000 0.000"},
        {"operator 2", ops[1],
         "0.000 5.000 0.000 0.000 0.500 4.000 0.000 0.000 0.000 0.000 0.000 0.000"},
        {"operator 3", ops[2],
         "0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 6.000 0.000 0.000 7.000"},
        {"operator 8", ops[7],
         "0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000"},
        {"A1 amounts", a1.amounts,
         "3.750 0.000 0.000 0.000 4.000 0.000 0.000 0.000 6.000 0.000 0.000 7.000"},
        {"A1 quantities", a1.quantities,
         "2.500 0.000 0.000 0.000 4.000 0.000 0.000 0.000 1.000 0.000 0.000 2.000"},
        {"A2 amounts", a2.amounts,
         "0.000 5.000 0.000 0.000 0.500 0.000 0.000 0.000 0.000 0.000 0.000 0.000"},
        {"A2 quantities", a2.quantities,
         "0.000 2.000 0.000 0.000 5.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Values(c.line), c.values) << c.name;
    EXPECT_EQ(Labels(ops[2]), StartLabels);
    EXPECT_EQ(Labels(a1.quantities), SalesLabels);
}

TEST_P(ChartPointsTest, APeriodHasOnePointForEachChosenDayOnly) {
    const Date start = D("15.03.2026"), end = D("20.03.2026");
    const OperatorLines ops = operators.Period(start, end);
    const SalesChart::ArticleLines a1 = sales.ArticlePeriod("A1", start, end);
    // Sales on 01.03, 14.03 and 21.03 lie outside; 15.03 00:00:00 and 20.03 23:59:59 inside.
    const struct {
        const char* name;
        ChartLine line;
        const char* values;
    } cases[] = {
        {"sales", sales.Period(start, end), "5.000 0.000 2.000 0.000 0.000 4.000"},
        {"flow", flow.Period(start, end), "2 0 1 0 0 1"},
        {"operator 1", ops[0], "5.000 0.000 0.000 0.000 0.000 0.000"},
        {"operator 2", ops[1], "0.000 0.000 2.000 0.000 0.000 0.000"},
        {"operator 3", ops[2], "0.000 0.000 0.000 0.000 0.000 4.000"},
        {"operator 4", ops[3], "0.000 0.000 0.000 0.000 0.000 0.000"},
        {"A1 amounts", a1.amounts, "5.000 0.000 0.000 0.000 0.000 4.000"},
        {"A1 quantities", a1.quantities, "2.000 0.000 0.000 0.000 0.000 1.000"},
        {"A2 amounts", sales.ArticlePeriod("A2", start, end).amounts,
         "0.000 0.000 2.000 0.000 0.000 0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Values(c.line), c.values);
        EXPECT_EQ(Labels(c.line), "15.03.2026|16.03.2026|17.03.2026|18.03.2026|19.03.2026|"
                                  "20.03.2026");
        ASSERT_EQ(c.line.size(), 6u);
        EXPECT_EQ(c.line.front().day, start);
        EXPECT_EQ(c.line.back().day, end);
    }
    // One day, a range across a month's end, and an end before the start.
    EXPECT_EQ(Values(sales.Period(D("10.03.2026"), D("10.03.2026"))), "35.250");
    EXPECT_EQ(Labels(flow.Period(D("30.03.2026"), D("02.04.2026"))),
              "30.03.2026|31.03.2026|01.04.2026|02.04.2026");
    EXPECT_TRUE(sales.Period(end, start).empty());
    EXPECT_TRUE(flow.Period(end, start).empty());
    EXPECT_TRUE(operators.Period(end, start)[0].empty());
    EXPECT_TRUE(sales.ArticlePeriod("A1", end, start).amounts.empty());
}

TEST_P(ChartPointsTest, ALinesPointsDependOnItsOwnInputsAlone) {
    // Another back office's rows in the shared work tables.
    {
        shopdata::Transaction tx = db.Begin();
        tx.Execute("INSERT INTO HOUER_TEMP VALUES ('10.03.2026', '09:00', 100, 'A1', "
                   "'08:00:00 - 10:00:00')");
        tx.Execute("INSERT INTO ARTS_TEMP1 VALUES ('10.03.2026', '09:00', 100, 'A1', "
                   "'08:00:00 - 10:00:00', 1)");
        tx.Execute("INSERT INTO ARTS_TEMP2 VALUES ('15.03.2026', '09:00', 100, 'A1', "
                   "'15.03.2026', 1)");
        tx.Execute("INSERT INTO OPERATORS_TEMP VALUES ('10.03.2026', '08:00:01', 100, "
                   "'08:00:01', 1)");
        tx.Execute("INSERT INTO VISITS_TEMP VALUES ('10.03.2026', '08:00:01', 100)");
        tx.Commit();
    }
    const Date day = D("10.03.2026"), start = D("15.03.2026"), end = D("20.03.2026");
    const SalesChart::ArticleLines a1Day = sales.ArticleDay("A1", day);
    const SalesChart::ArticleLines a1Period = sales.ArticlePeriod("A1", start, end);
    const ChartLine salesDay = sales.Day(day), flowDay = flow.Day(day);
    const OperatorLines opsDay = operators.Day(day);
    // Other lines in between: another article, other days, the same date on a second line.
    sales.ArticleDay("A2", day);
    sales.ArticlePeriod("A2", D("01.03.2026"), end);
    sales.Day(D("15.03.2026"));
    operators.Period(D("01.03.2026"), end);
    flow.Day(D("17.03.2026"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(sales.ArticleDay("A1", day).amounts, a1Day.amounts);
        EXPECT_EQ(sales.ArticleDay("A1", day).quantities, a1Day.quantities);
        EXPECT_EQ(sales.ArticlePeriod("A1", start, end).amounts, a1Period.amounts);
        EXPECT_EQ(sales.ArticlePeriod("A1", start, end).quantities, a1Period.quantities);
        EXPECT_EQ(sales.Day(day), salesDay);
        EXPECT_EQ(flow.Day(day), flowDay);
        EXPECT_EQ(operators.Day(day), opsDay);
    }
    EXPECT_EQ(Values(a1Period.amounts), "5.000 0.000 0.000 0.000 0.000 4.000");
    EXPECT_EQ(Values(flowDay), "2 1 0 0 3 3 0 0 1 0 0 1");
    // The other office's rows are as it left them, and nothing was added.
    EXPECT_EQ(office.ShopScalar(
                  "SELECT (SELECT SUM(TOTAL_PRICE) FROM HOUER_TEMP) + (SELECT SUM(TOTAL_PRICE) "
                  "FROM ARTS_TEMP1) + (SELECT SUM(TOTAL_PRICE) FROM ARTS_TEMP2) + (SELECT "
                  "SUM(TOTAL_PRICE) FROM OPERATORS_TEMP) + (SELECT SUM(HUMANS) FROM VISITS_TEMP) "
                  "FROM RDB$DATABASE"),
              "500.000");
}

TEST_P(ChartPointsTest, TheShopsLastDaysWithSales) {
    EXPECT_EQ(LastSalesDay(db), D("21.03.2026"));
    const std::vector<Date> six = {D("10.03.2026"), D("14.03.2026"), D("15.03.2026"),
                                   D("17.03.2026"), D("20.03.2026"), D("21.03.2026")};
    EXPECT_EQ(LastSalesDays(db, 6), six);
    // A young shop has fewer.
    const std::vector<Date> all = {D("01.03.2026"), D("10.03.2026"), D("14.03.2026"),
                                   D("15.03.2026"), D("17.03.2026"), D("20.03.2026"),
                                   D("21.03.2026")};
    EXPECT_EQ(LastSalesDays(db, 10), all);
    EXPECT_EQ(LastSalesDays(db, 1), std::vector<Date>{D("21.03.2026")});
    {
        shopdata::Transaction tx = db.Begin();
        tx.Execute("DELETE FROM RETAILS");
        tx.Commit();
    }
    EXPECT_EQ(LastSalesDay(db), std::nullopt);
    EXPECT_TRUE(LastSalesDays(db, 6).empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ChartPointsTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });

// ---------------------------------------------------------------------------------------------
// The demo shop's eight weeks of history, loaded once for the suite.

class ChartsOnDemoShop : public ::testing::Test {
  protected:
    struct Shop {
        shoptest::TempFolder folder;
        std::string name;
        demo::HistorySummary history;
    };
    static void SetUpTestSuite() {
        shop = std::make_unique<Shop>();
        shop->name = shoptest::NewDatabase(shopdata::DatabaseKind::Shop, shoptest::Engine::Embedded,
                                           shop->folder, "DEMO.GDB");
        shopdata::Database db = shopdata::Database::Attach(shop->name, shoptest::TestCredentials());
        demo::LoadShop(db);
        shop->history = demo::LoadHistory(db, {});
    }
    static void TearDownTestSuite() { shop.reset(); }

    ChartsOnDemoShop() : db(shopdata::Database::Attach(shop->name, shoptest::TestCredentials())) {}

    static Decimal Sum(const ChartLine& line) {
        Decimal sum(0, 3);
        for (const ChartPoint& p : line)
            sum += p.value;
        return sum;
    }

    static inline std::unique_ptr<Shop> shop;
    shopdata::Database db;
};

TEST_F(ChartsOnDemoShop, EveryDaysPointsSumToItsJournal) {
    ASSERT_GT(shop->history.days, 50);
    shopdata::Transaction& q = db.Lookups();
    // The demo sells with operators of the eight places only, and all lines of a receipt at one
    // moment, so no receipt lies in two intervals and the day's intervals sum to its receipts.
    ASSERT_EQ(q.QuerySingle("SELECT COUNT(*) FROM RETAILS WHERE OPERATOR_ID IS NULL OR "
                            "OPERATOR_ID NOT BETWEEN 1 AND 8")[0]
                  .AsInt(),
              0);
    ASSERT_EQ(q.QuerySingle("SELECT COUNT(*) FROM (SELECT BON_NUMBER FROM RETAILS GROUP BY "
                            "BON_NUMBER HAVING COUNT(DISTINCT ATIME) > 1)")[0]
                  .AsInt(),
              0);

    struct Journal {
        Decimal total;
        std::int64_t receipts;
    };
    std::map<std::int64_t, Journal> journal; // by day number
    const auto key = [](const Date& d) {
        return static_cast<std::int64_t>(std::chrono::sys_days(d).time_since_epoch().count());
    };
    for (const shopdata::Row& r : q.Query("SELECT ADATE, SUM(TOTAL_PRICE), COUNT(DISTINCT "
                                          "BON_NUMBER) FROM RETAILS GROUP BY ADATE"))
        journal[key(r[0].AsDate())] = {r[1].AsDecimal(), r[2].AsInt()};
    ASSERT_EQ(static_cast<int>(journal.size()), shop->history.days);

    const std::vector<Date> days = LastSalesDays(db, shop->history.days + 5);
    ASSERT_EQ(days.size(), journal.size());
    const Date first = days.front(), last = days.back();
    EXPECT_EQ(LastSalesDay(db), last);

    const SalesChart sales(db);
    const OperatorChart operators(db);
    const FlowChart flow(db);
    const ChartLine salesByDay = sales.Period(first, last);
    const ChartLine flowByDay = flow.Period(first, last);
    const OperatorLines operatorsByDay = operators.Period(first, last);
    ASSERT_EQ(salesByDay.size(), days.size()); // the history has no day without sales
    Decimal allDays(0, 3);
    for (std::size_t i = 0; i < days.size(); ++i) {
        const Date& day = days[i];
        SCOPED_TRACE(shopdata::FormatDate(day));
        const Journal& j = journal.at(key(day));
        EXPECT_EQ(Sum(sales.Day(day)), j.total);
        const OperatorLines byInterval = operators.Day(day);
        Decimal byOperators(0, 3), byOperatorsPeriod(0, 3);
        for (std::size_t k = 0; k < ChartOperators; ++k) {
            byOperators += Sum(byInterval[k]);
            byOperatorsPeriod += operatorsByDay[k][i].value;
        }
        EXPECT_EQ(byOperators, j.total);
        EXPECT_EQ(byOperatorsPeriod, j.total);
        EXPECT_EQ(Sum(flow.Day(day)), Decimal::FromInteger(j.receipts));
        EXPECT_EQ(salesByDay[i].day, day);
        EXPECT_EQ(salesByDay[i].value, j.total);
        EXPECT_EQ(flowByDay[i].value, Decimal::FromInteger(j.receipts));
        allDays += j.total;
    }
    EXPECT_EQ(allDays, shop->history.turnover);

    // The best-selling article's lines over the history sum to its journal lines.
    const shopdata::Row best = q.QuerySingle(
        "SELECT FIRST 1 ARTNUM, SUM(TOTAL_PRICE), SUM(COL) FROM RETAILS GROUP BY ARTNUM ORDER BY "
        "COUNT(*) DESC, ARTNUM");
    const SalesChart::ArticleLines article = sales.ArticlePeriod(best[0].AsString(), first, last);
    EXPECT_EQ(Sum(article.amounts), best[1].AsDecimal());
    EXPECT_EQ(Sum(article.quantities), best[2].AsDecimal());
}

} // namespace
