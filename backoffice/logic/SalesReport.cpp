#include "SalesReport.h"

#include "Cp1251.h"

#include <array>

namespace backoffice {

namespace {

// The widest price text: NUMERIC(18,3) with its sign and point.
constexpr std::size_t PriceChars = 24;
// The description's capitals column holds this many characters.
constexpr std::size_t DescriptionChars = 60;

struct ColumnSql {
    const char* field; // the result column
    const char* sort;  // the sort key before the default order, or nullptr
};

// In the order of SalesColumn.
constexpr std::array<ColumnSql, SalesColumnCount> Columns{{
    {"BON_NUMBER", "RETAILS.BON_NUMBER"},
    {"ADATE", "RETAILS.ADATE"},
    {"ATIME", "RETAILS.ATIME"},
    {"OPERATORNAME", "RETAILS.OPERATORNAME"},
    {"BARCODE", "ITEMS.BARCODE"},
    {"ARTICUL", "ITEMS.ARTICUL"},
    {"ITEM", "RETAILS.ITEM"},
    {"DESCRIPTION", "RETAILS.DESCRIPTION"},
    {"GRP_NUM", "RETAILS.GRP_NUM"},
    {"GRP_NAME", "ITEMS.GRP_NAME"},
    {"RATE", "RETAILS.RATE"},
    {"BUY_PRICE", "ITEMS.BUY_PRICE"},
    {"NETO_PRICE", "RETAILS.NETO_PRICE"},
    {"BRUTO", "RETAILS.BRUTO"},
    {"PRICE", "RETAILS.PRICE"},
    {"PREFERENCE", "ITEMS.PREFERENCE"},
    {"COL", nullptr},
    {"TOTAL_PRICE", "RETAILS.TOTAL_PRICE"},
}};

// Date, time, and the line's key: the lines of a receipt in the order they were rung up, and
// the order complete, so that the pages of a long list join up. The journal's index on these
// three (IX_RETAILS_ADATE_ATIME_ID) gives the lines in this order as they are read, each joined
// with its article through the article number's index: a year of sales shows any screen at
// once, where an order that needs the catalogue's group name sorts the whole year first.
constexpr const char* DefaultOrder = "RETAILS.ADATE ASC, RETAILS.ATIME ASC, RETAILS.ID ASC";

constexpr const char* ListSelect =
    "SELECT RETAILS.ID, RETAILS.BON_NUMBER, RETAILS.ADATE, RETAILS.ATIME, "
    "RETAILS.OPERATORNAME, ITEMS.BARCODE, ITEMS.ARTICUL, RETAILS.ITEM, RETAILS.DESCRIPTION, "
    "RETAILS.GRP_NUM, ITEMS.GRP_NAME, RETAILS.RATE, ITEMS.BUY_PRICE, RETAILS.NETO_PRICE, "
    "RETAILS.BRUTO, RETAILS.PRICE, ITEMS.PREFERENCE, RETAILS.COL, RETAILS.TOTAL_PRICE "
    "FROM RETAILS INNER JOIN ITEMS ON ITEMS.ARTICUL = RETAILS.ARTNUM";

std::size_t At(SalesColumn column) {
    return static_cast<std::size_t>(column);
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::size_t Characters(const std::string& utf8) {
    return shopdata::DecodeUtf8(utf8).size();
}

// Whether the shop's code page has every character of `text`: a text with one it lacks is in
// no column of the database (and the engine refuses to convert it).
bool InCodePage(const std::string& text) {
    return shopdata::Cp1251ToUtf8(shopdata::Utf8ToCp1251(text)) == text;
}

// `text` for LIKE with "\" as the escape character: its "%", "_" and "\" match themselves.
std::string LikeEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

const char* SalesField(SalesColumn column) {
    return Columns.at(At(column)).field;
}

int SalesOrder(SalesColumn column) {
    if (!Columns.at(At(column)).sort) return -1;
    // Order 0 is the default; the sortable columns follow in the order of SalesColumn.
    int order = 1;
    for (std::size_t i = 0; i < At(column); ++i)
        if (Columns[i].sort) ++order;
    return order;
}

std::pair<std::string, shopdata::Params> SalesCondition(const SalesFilter& filter) {
    std::string condition;
    shopdata::Params values;
    const auto add = [&](const std::string& part) {
        if (!condition.empty()) condition += " AND ";
        condition += part;
    };
    if (filter.start) {
        add("RETAILS.ADATE >= ?");
        values.emplace_back(*filter.start);
    }
    if (filter.end) {
        add("RETAILS.ADATE <= ?");
        values.emplace_back(*filter.end);
    }
    if (filter.startTime) {
        shopdata::TimeOfDay from = *filter.startTime;
        from.fraction = 0;
        add("RETAILS.ATIME >= ?");
        values.emplace_back(from);
    }
    if (filter.endTime) {
        // The end second is taken whole: a sale at 23:59:30.5 is one at 23:59:30.
        shopdata::TimeOfDay to = *filter.endTime;
        to.fraction = 9999;
        add("RETAILS.ATIME <= ?");
        values.emplace_back(to);
    }
    if (filter.operatorName) {
        if (!InCodePage(*filter.operatorName)) {
            add("1 = 0");
        } else {
            // An operator's name holds more characters than a sales line keeps of it.
            add("RETAILS.OPERATORNAME = CAST(? AS VARCHAR(35))");
            values.emplace_back(*filter.operatorName);
        }
    }
    if (filter.group) {
        if (!InCodePage(*filter.group)) {
            add("1 = 0");
        } else {
            add("ITEMS.GRP_NAME = CAST(? AS VARCHAR(37))");
            values.emplace_back(*filter.group);
        }
    }
    if (filter.price) {
        // Read as typed with "," for the decimal point; a text no price can start with (too
        // long, letters) simply matches nothing.
        std::string price = Trimmed(*filter.price);
        for (char& c : price)
            if (c == ',') c = '.';
        if (Characters(price) > PriceChars || !InCodePage(price)) {
            add("1 = 0");
        } else {
            add("CAST(RETAILS.PRICE AS VARCHAR(24)) STARTING WITH CAST(? AS VARCHAR(24))");
            values.emplace_back(price);
        }
    }
    if (filter.description) {
        const std::string capitals = shopdata::UpperCase(*filter.description);
        if (Characters(capitals) > DescriptionChars || !InCodePage(capitals)) {
            add("1 = 0");
        } else {
            add("ITEMS.UPPERCASE_DESCRIPTION LIKE CAST(? AS VARCHAR(124)) ESCAPE '\\'");
            values.emplace_back("%" + LikeEscaped(capitals) + "%");
        }
    }
    return {condition, values};
}

shopdata::GridQuery SalesListQuery(const SalesFilter& filter) {
    shopdata::GridQuery query{ListSelect, "", {}, "", {DefaultOrder}};
    for (const ColumnSql& column : Columns)
        if (column.sort) query.orders.push_back(std::string(column.sort) + " ASC, " + DefaultOrder);
    auto [condition, values] = SalesCondition(filter);
    query.where = std::move(condition);
    query.params = std::move(values);
    return query;
}

std::vector<std::string> SalesOperators(shopdata::Database& db) {
    std::vector<std::string> names;
    for (const shopdata::Row& row :
         db.Lookups().Query("SELECT NAME FROM OPERATORS WHERE NAME <> '' ORDER BY ID"))
        names.push_back(row[0].AsString());
    return names;
}

std::vector<std::string> SalesGroups(shopdata::Database& db) {
    std::vector<std::string> names;
    for (const shopdata::Row& row :
         db.Lookups().Query("SELECT GROUPNAME FROM GROUPS WHERE GROUPNAME <> '' ORDER BY ID"))
        names.push_back(row[0].AsString());
    return names;
}

} // namespace backoffice
