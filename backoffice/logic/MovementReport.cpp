#include "MovementReport.h"

#include <cstddef>

namespace backoffice {

namespace {

// Characters, not bytes, of a UTF-8 text.
std::size_t Characters(const std::string& utf8) {
    std::size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// The characters an article's group number holds (ITEMS.GRP_NUM).
constexpr std::size_t GroupNumberChars = 10;

// A page's quantity column: its sum (an empty quantity counts as 0) and the condition on the
// history rows it lists.
const char* Column(MovementPage page) {
    switch (page) {
    case MovementPage::All:
        break;
    case MovementPage::Broke:
        return "BROKE";
    case MovementPage::OutGoing:
        return "OUTCOING";
    case MovementPage::Sold:
        return "SOLDED";
    case MovementPage::Payed:
        return "PAYED";
    case MovementPage::Incomm:
        return "INCOMM";
    case MovementPage::Personal:
        return "PERSONAL";
    }
    return nullptr;
}

std::string Sum(const std::string& column) {
    return "COALESCE(SUM(R." + column + "), 0) AS " + column;
}

// Every order ends with the grouped columns the row is made of, so that the rows are in one
// complete order and the grid's pages join up.
const std::vector<std::string>& Orders() {
    static const std::vector<std::string> orders = {
        "ADATE ASC, TITLE ASC, DESCRIPTION ASC, ARTNUM ASC",
        "ARTNUM ASC, ADATE ASC, TITLE ASC, DESCRIPTION ASC",
        "TITLE ASC, DESCRIPTION ASC, ADATE ASC, ARTNUM ASC",
        "DESCRIPTION ASC, TITLE ASC, ADATE ASC, ARTNUM ASC",
    };
    return orders;
}

} // namespace

// The history rows are joined with the catalogue's distinct article numbers (of the chosen
// group), not with ITEMS itself: a shop of an older version may hold two articles under one
// number, and a join with ITEMS would count each of their movements twice. The numbers are
// compared as expressions, so that the engine joins by hashing the catalogue once instead of
// looking up every history row through an index: on a year of history that halves the time of
// "Всички". The history's own DESCRIPTION is listed (the catalogue has one of the same name),
// and the group is the catalogue's.
shopdata::GridQuery MovementQuery(MovementPage page, const MovementFilter& filter,
                                  MovementOrder order) {
    shopdata::GridQuery query;
    query.select = "SELECT R.ADATE, R.ARTNUM, R.TITLE, R.DESCRIPTION, ";
    if (const char* column = Column(page))
        query.select += Sum(column);
    else
        query.select += Sum("INCOMM") + ", " + Sum("PAYED") + ", " + Sum("OUTCOING") + ", " +
                        Sum("BROKE") + ", " + Sum("PERSONAL") + ", " + Sum("SOLDED");
    query.select += " FROM AVAILABILITY_REPORT R INNER JOIN (SELECT DISTINCT ARTICUL FROM ITEMS";
    std::string& where = query.where;
    where = "R.TITLE <> ''";
    if (filter.group) {
        if (Characters(*filter.group) > GroupNumberChars) {
            // No article's group number is that long: nothing is listed.
            where += " AND 1 = 0";
        } else {
            query.select += " WHERE GRP_NUM = CAST(? AS VARCHAR(10))";
            query.params.emplace_back(*filter.group);
        }
    }
    query.select += ") I ON I.ARTICUL = R.ARTNUM || ''";
    if (const char* column = Column(page)) where += std::string(" AND R.") + column + " <> 0";
    // Both days themselves are left out.
    if (filter.start) {
        where += " AND R.ADATE > ?";
        query.params.emplace_back(*filter.start);
    }
    if (filter.end) {
        where += " AND R.ADATE < ?";
        query.params.emplace_back(*filter.end);
    }
    query.groupBy = "GROUP BY R.ADATE, R.TITLE, R.DESCRIPTION, R.ARTNUM";
    // One order, shared by all pages: sorting otherwise opens every page again.
    query.orders = {Orders().at(static_cast<std::size_t>(order))};
    return query;
}

std::vector<MovementReportGroup> MovementGroups(shopdata::Database& db) {
    std::vector<MovementReportGroup> groups;
    for (const shopdata::Row& row :
         db.Lookups().Query("SELECT TRIM(GROUPNUMBER), GROUPNAME FROM GROUPS "
                            "ORDER BY GROUPNAME, GROUPNUMBER, ID"))
        groups.push_back({row[0].AsString(), row[1].AsString()});
    return groups;
}

} // namespace backoffice
