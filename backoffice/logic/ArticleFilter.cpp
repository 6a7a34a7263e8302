/*
 * Builds a WHERE fragment and its positional values from the list filter's group name, price and
 * description, skipping empty fields. Pieces are joined with AND in that fixed order, so each
 * value lines up with its "?". With every field empty, the result is an empty condition and no
 * values.
 */
#include "ArticleFilter.h"

#include "Cp1251.h"

#include <algorithm>

namespace backoffice {

namespace {
// A LIKE pattern's text with its wildcards and the escape character taken literally.
std::string Literal(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Matches the ESCAPE '\' in the conditions: "10%" becomes "10\%", so the percent sign is
        // matched literally.
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}
} // namespace

std::pair<std::string, shopdata::Params> FilterCondition(const ArticleFilter& filter) {
    std::string condition;
    shopdata::Params values;
    const auto add = [&](const char* piece, shopdata::Value value) {
        if (!condition.empty()) condition += " AND ";
        condition += piece;
        values.push_back(std::move(value));
    };
    if (!filter.groupName.empty()) add("ITEMS.GRP_NAME = ?", filter.groupName);
    if (!filter.price.empty()) {
        std::string price = filter.price;
        std::replace(price.begin(), price.end(), ',', '.');
        // The price is matched as a text prefix of the stored number: "12,5" becomes the pattern
        // "12.5%", which matches 12.500 or 12.590.
        add("CAST(ITEMS.PRICE AS VARCHAR(24)) LIKE ? ESCAPE '\\'", Literal(price) + "%");
    }
    if (!filter.description.empty())
        add("ITEMS.UPPERCASE_DESCRIPTION LIKE ? ESCAPE '\\'",
            "%" + Literal(shopdata::UpperCase(filter.description)) + "%");
    return {condition, values};
}

} // namespace backoffice
