// The goods movement report on a small shop whose history rows are planted by hand: what each of
// the seven pages lists per article and day, the group and date filters alike on every page
// (both dates strict), the orders complete and shared, and the filter values bound.

#include "MovementReport.h"
#include "TestOffice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace backoffice;
using shopdata::Decimal;

namespace {

// Parses a fixture date literal. The result is dereferenced unchecked, so every text passed here
// must parse, as the dd.mm.yyyy literals in this file do.
shopdata::Date D(const char* text) {
    return *shopdata::ParseDate(text);
}

// All seven pages in one list, so the filter and order tests repeat each assertion on every page.
constexpr MovementPage Pages[] = {
    MovementPage::All,   MovementPage::Broke,  MovementPage::OutGoing, MovementPage::Sold,
    MovementPage::Payed, MovementPage::Incomm, MovementPage::Personal};

// The quantity columns of each page, in the order they are listed.
std::vector<const char*> Quantities(MovementPage page) {
    // "All" lists all six columns in table order; every other page lists just its own one.
    // "Personal" breaks out to the final return, which also covers any value outside the cases.
    switch (page) {
    case MovementPage::All:
        // These are the AVAILABILITY_REPORT column names as they stand, because List reads each
        // row by exactly these names.
        return {"INCOMM", "PAYED", "OUTCOING", "BROKE", "PERSONAL", "SOLDED"};
    case MovementPage::Broke:
        return {"BROKE"};
    case MovementPage::OutGoing:
        return {"OUTCOING"};
    case MovementPage::Sold:
        return {"SOLDED"};
    case MovementPage::Payed:
        return {"PAYED"};
    case MovementPage::Incomm:
        return {"INCOMM"};
    case MovementPage::Personal:
        break;
    }
    return {"PERSONAL"};
}

// Runs once per engine. The instantiation at the end supplies Embedded and Server.
class MovementReportTest : public ::testing::TestWithParam<shoptest::Engine> {
  protected:
    // True when the Server instance is asked for but no server address is set up. The fixture then
    // builds its office on the embedded engine instead.
    static bool NoServer() {
        return GetParam() == shoptest::Engine::Server && !shoptest::ServerAddress();
    }
    MovementReportTest()
        : office(NoServer() ? shoptest::Engine::Embedded : GetParam()), db(office.ConnectShop()) {
        // All planting happens in one transaction that is committed at the end of the constructor,
        // so the tests see either all of it or none.
        shopdata::Transaction tx = db.Begin();
        tx.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER) VALUES ('Млечни', '002')");
        // The apostrophe in "O'1" goes in as a bound parameter. The filter test later relies on
        // this group number matching as a plain value.
        tx.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER) VALUES (?, ?)",
                   {"Кафе и чай", "O'1"});
        const struct {
            const char* number;
            const char* group;
        } items[] = {
            {"M1", "002"},
            {"C1", "002"},
            {"B1", "001"},
            {"B2", "001"},
            {"K1", "O'1"},
            // An older shop's two articles under one number.
            {"D1", "001"},
            {"D1", "001"},
        };
        // Each article's ITEM is set to its number. Group "001" gets no row from either GROUPS
        // insert, yet the groups test expects it to be offered.
        for (const auto& i : items)
            tx.Execute("INSERT INTO ITEMS (ARTICUL, ITEM, GRP_NUM) VALUES (?, ?, ?)",
                       {i.number, i.number, i.group});
        // Date, article, title, description, then INCOMM, PAYED, OUTCOING, BROKE, PERSONAL,
        // SOLDED (empty: NULL); several rows of one article and day are summed.
        const struct {
            const char* date;
            const char* number;
            const char* title;
            const char* description;
            const char* q[6];
        } rows[] = {
            {"01.09.2025", "C1", "Сирене", "Бяло", {"10", "10", "", "", "", "1"}},
            {"02.09.2025", "C1", "Сирене", "Бяло", {"", "", "", "", "", "2"}},
            {"03.09.2025", "K1", "Кафе", "Мляно", {"", "", "", "", "1", "1.5"}},
            // A write-out and a scrap of one article on one day, from two rows.
            {"05.09.2025", "M1", "Мляко", "Прясно", {"", "", "2", "", "", ""}},
            {"05.09.2025", "M1", "Мляко", "Прясно", {"", "", "", "1", "", ""}},
            // Sales only.
            {"06.09.2025", "M1", "Мляко", "Прясно", {"", "", "", "", "", "3"}},
            {"06.09.2025", "M1", "Мляко", "Прясно", {"", "", "", "", "", "1"}},
            // Two articles of one name and description on one day.
            {"07.09.2025", "B2", "Хляб", "Бял", {"", "", "", "", "", "5"}},
            {"07.09.2025", "B1", "Хляб", "Бял", {"20", "20", "", "", "", "6"}},
            {"08.09.2025", "D1", "Двойно", "Две", {"", "", "", "", "", "5"}},
            {"09.09.2025", "M1", "Мляко", "Прясно", {"", "", "", "", "2", ""}},
            {"10.09.2025", "B1", "Хляб", "Бял", {"", "", "", "0.5", "", ""}},
            {"11.09.2025", "C1", "Сирене", "Бяло", {"", "", "", "", "", "1"}},
            // Never listed: no title, or an article the catalogue does not hold.
            {"05.09.2025", "M1", "", "Прясно", {"", "", "", "7", "", ""}},
            {"05.09.2025", "X9", "Няма го", "", {"", "", "", "7", "", ""}},
        };
        // Each row binds date, article, title and description, then the six quantities in column
        // order. For example, the 10.09 B1 row stores 0.5 under BROKE and NULL in the other five.
        for (const auto& r : rows) {
            shopdata::Params values{D(r.date), r.number, r.title, r.description};
            for (const char* q : r.q)
                values.push_back(*q ? shopdata::Value(Decimal::FromString(q)) : shopdata::Value());
            tx.Execute("INSERT INTO AVAILABILITY_REPORT (ADATE, ARTNUM, TITLE, DESCRIPTION, "
                       "INCOMM, PAYED, OUTCOING, BROKE, PERSONAL, SOLDED) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       values);
        }
        tx.Commit();
    }

    // A page's rows as the grid reads them: "dd.mm.yyyy article quantities...".
    std::vector<std::string> List(MovementPage page, const MovementFilter& filter = {},
                                  MovementOrder order = MovementOrder::Date) {
        // Each call checks that the composed query carries exactly one order entry before it is
        // turned into SQL and run.
        const shopdata::GridQuery query = MovementQuery(page, filter, order);
        EXPECT_EQ(query.orders.size(), 1u);
        const shopdata::GridStatement statement = shopdata::ComposeGridQuery(query);
        std::vector<std::string> listed;
        for (const shopdata::Row& row : db.Lookups().Query(statement.sql, statement.params)) {
            // Builds lines such as "07.09.2025 B1 20.000 20.000 0.000 0.000 0.000 6.000", with
            // each quantity printed to three decimals in Quantities order.
            std::string line = row["ADATE"].AsString() + " " + row["ARTNUM"].AsString();
            for (const char* q : Quantities(page))
                line += " " + row[q].AsDecimal().ToString(3);
            listed.push_back(line);
        }
        return listed;
    }

    officetest::TestOffice office;
    shopdata::Database db;
};

using Lines = std::vector<std::string>;

// Rows of one article and day collapse into one line. On 05.09, M1 shows OUTCOING 2 and BROKE 1
// from two rows, and on 06.09 its sales 3 + 1 give 4. The untitled M1 row and the X9 row, each
// with BROKE 7, add nothing.
TEST_P(MovementReportTest, EachPageListsItsMovementsSummedPerArticleAndDay) {
    const struct {
        MovementPage page;
        Lines listed;
    } cases[] = {
        // One line per article and day with every kind of movement.
        {MovementPage::All,
         {"01.09.2025 C1 10.000 10.000 0.000 0.000 0.000 1.000",
          "02.09.2025 C1 0.000 0.000 0.000 0.000 0.000 2.000",
          "03.09.2025 K1 0.000 0.000 0.000 0.000 1.000 1.500",
          "05.09.2025 M1 0.000 0.000 2.000 1.000 0.000 0.000",
          "06.09.2025 M1 0.000 0.000 0.000 0.000 0.000 4.000",
          "07.09.2025 B1 20.000 20.000 0.000 0.000 0.000 6.000",
          "07.09.2025 B2 0.000 0.000 0.000 0.000 0.000 5.000",
          // Counted once, though two articles carry the number.
          "08.09.2025 D1 0.000 0.000 0.000 0.000 0.000 5.000",
          "09.09.2025 M1 0.000 0.000 0.000 0.000 2.000 0.000",
          "10.09.2025 B1 0.000 0.000 0.000 0.500 0.000 0.000",
          "11.09.2025 C1 0.000 0.000 0.000 0.000 0.000 1.000"}},
        // The day with sales only is not a scrap day.
        {MovementPage::Broke, {"05.09.2025 M1 1.000", "10.09.2025 B1 0.500"}},
        {MovementPage::OutGoing, {"05.09.2025 M1 2.000"}},
        {MovementPage::Sold,
         {"01.09.2025 C1 1.000", "02.09.2025 C1 2.000", "03.09.2025 K1 1.500",
          "06.09.2025 M1 4.000", "07.09.2025 B1 6.000", "07.09.2025 B2 5.000",
          "08.09.2025 D1 5.000", "11.09.2025 C1 1.000"}},
        {MovementPage::Payed, {"01.09.2025 C1 10.000", "07.09.2025 B1 20.000"}},
        {MovementPage::Incomm, {"01.09.2025 C1 10.000", "07.09.2025 B1 20.000"}},
        {MovementPage::Personal, {"03.09.2025 K1 1.000", "09.09.2025 M1 2.000"}},
    };
    for (const auto& c : cases) {
        // Traces the page's numeric value, so a failure names the page it came from.
        SCOPED_TRACE(static_cast<int>(c.page));
        EXPECT_EQ(List(c.page), c.listed);
    }
}

// Each filter on each page lists exactly the unfiltered page's rows it admits.
TEST_P(MovementReportTest, GroupAndDatesFilterEveryPageAlike) {
    // Mirrors the items array. D1's two catalogue rows share one group, so one map entry serves
    // both.
    const std::map<std::string, std::string> groupOf = {
        {"M1", "002"}, {"C1", "002"}, {"B1", "001"}, {"B2", "001"}, {"K1", "O'1"}, {"D1", "001"}};
    const struct {
        const char* what;
        MovementFilter filter;
        std::set<std::string> days; // days "Всички" lists
    } cases[] = {
        {"both days themselves left out",
         {.start = D("01.09.2025"), .end = D("10.09.2025")},
         {"02.09.2025", "03.09.2025", "05.09.2025", "06.09.2025", "07.09.2025", "08.09.2025",
          "09.09.2025"}},
        {"only the end date", {.end = D("03.09.2025")}, {"01.09.2025", "02.09.2025"}},
        {"only the start date", {.start = D("09.09.2025")}, {"10.09.2025", "11.09.2025"}},
        {"group and both dates",
         {.group = "002", .start = D("01.09.2025"), .end = D("11.09.2025")},
         {"02.09.2025", "05.09.2025", "06.09.2025", "09.09.2025"}},
        {"a group number with an apostrophe is a value", {.group = "O'1"}, {"03.09.2025"}},
        {"a group number no article can have", {.group = std::string(40, '9')}, {}},
        {"a quote in a group number matches nothing", {.group = "' OR ''='"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reads a line by position: characters 0–9 are the date and 11–12 the article, which holds
        // because every number here has two characters. Both bounds are strict, so a start of
        // 01.09 and an end of 10.09 exclude those two days.
        const auto admitted = [&](const std::string& line) {
            const shopdata::Date day = D(line.substr(0, 10).c_str());
            const std::string number = line.substr(11, 2);
            return (!c.filter.group || groupOf.at(number) == *c.filter.group) &&
                   (!c.filter.start || day > *c.filter.start) &&
                   (!c.filter.end || day < *c.filter.end);
        };
        for (MovementPage page : Pages) {
            SCOPED_TRACE(static_cast<int>(page));
            Lines expected;
            // The expectation is the unfiltered page narrowed in memory. copy_if keeps the page's
            // order, so the filtered query must keep both content and order.
            std::ranges::copy_if(List(page), std::back_inserter(expected), admitted);
            EXPECT_EQ(List(page, c.filter), expected);
        }
        // Group 002 with bounds 01.09 and 11.09 leaves C1 on 02.09 and M1 on 05, 06 and 09.09.
        // That gives four days, because C1's 01.09 and 11.09 fall on the excluded bounds.
        std::set<std::string> days;
        for (const std::string& line : List(MovementPage::All, c.filter))
            days.insert(line.substr(0, 10));
        EXPECT_EQ(days, c.days);
    }
}

// Every order lists the rows in one complete order: ties of its columns are broken by the
// article number, so pages read one after another join up.
TEST_P(MovementReportTest, OrdersAreCompleteAndTheSameOnEveryPage) {
    // Ordered by article number first; the B1 lines then follow by date, 07.09 before 10.09.
    EXPECT_EQ(List(MovementPage::All, {}, MovementOrder::Articul),
              (Lines{"07.09.2025 B1 20.000 20.000 0.000 0.000 0.000 6.000",
                     "10.09.2025 B1 0.000 0.000 0.000 0.500 0.000 0.000",
                     "07.09.2025 B2 0.000 0.000 0.000 0.000 0.000 5.000",
                     "01.09.2025 C1 10.000 10.000 0.000 0.000 0.000 1.000",
                     "02.09.2025 C1 0.000 0.000 0.000 0.000 0.000 2.000",
                     "11.09.2025 C1 0.000 0.000 0.000 0.000 0.000 1.000",
                     "08.09.2025 D1 0.000 0.000 0.000 0.000 0.000 5.000",
                     "03.09.2025 K1 0.000 0.000 0.000 0.000 1.000 1.500",
                     "05.09.2025 M1 0.000 0.000 2.000 1.000 0.000 0.000",
                     "06.09.2025 M1 0.000 0.000 0.000 0.000 0.000 4.000",
                     "09.09.2025 M1 0.000 0.000 0.000 0.000 2.000 0.000"}));
    // Titles run Двойно, Кафе, Мляко, Сирене, Хляб. The two Хляб lines of 07.09 tie on title and
    // are separated by article, B1 before B2.
    EXPECT_EQ(List(MovementPage::Sold, {}, MovementOrder::Title),
              (Lines{"08.09.2025 D1 5.000", "03.09.2025 K1 1.500", "06.09.2025 M1 4.000",
                     "01.09.2025 C1 1.000", "02.09.2025 C1 2.000", "11.09.2025 C1 1.000",
                     "07.09.2025 B1 6.000", "07.09.2025 B2 5.000"}));
    // "Бял" sorts before "Прясно", so B1's scrap comes first even though it is the later day.
    EXPECT_EQ(List(MovementPage::Broke, {}, MovementOrder::Description),
              (Lines{"10.09.2025 B1 0.500", "05.09.2025 M1 1.000"}));
    // The same article under the same order on every page.
    for (MovementOrder order : {MovementOrder::Date, MovementOrder::Articul, MovementOrder::Title,
                                MovementOrder::Description}) {
        // Keys are the first 13 characters, date plus article, which are unique within a page.
        // inAll gathers All's keys that also appear on the page, in All's order; equality means
        // each page lists its rows in the same relative order as "All".
        Lines all = List(MovementPage::All, {}, order);
        for (MovementPage page : Pages) {
            Lines listed = List(page, {}, order);
            std::vector<std::string> keys, inAll;
            for (const std::string& line : listed)
                keys.push_back(line.substr(0, 13));
            for (const std::string& line : all)
                if (std::ranges::find(keys, line.substr(0, 13)) != keys.end())
                    inAll.push_back(line.substr(0, 13));
            EXPECT_EQ(keys, inAll) << static_cast<int>(order) << " " << static_cast<int>(page);
        }
    }
}

// Groups are listed by name: Кафе и чай, Млечни, Общи стоки. Each is shown with its number as
// "number name".
TEST_P(MovementReportTest, GroupsAreOfferedByNameWithTheirNumbers) {
    std::vector<std::string> groups;
    for (const MovementReportGroup& g : MovementGroups(db))
        groups.push_back(g.number + " " + g.name);
    EXPECT_EQ(groups, (std::vector<std::string>{"O'1 Кафе и чай", "002 Млечни", "001 Общи стоки"}));
}

// EngineName turns each engine into the instance name shown in the test output.
INSTANTIATE_TEST_SUITE_P(Engines, MovementReportTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });

} // namespace
