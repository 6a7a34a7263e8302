#include "ArticleSearch.h"

#include "Columns.h"
#include "Cp1251.h"

#include <algorithm>

namespace shoplogic {

using namespace shopdata;

namespace {

// What each searched column holds, in characters.
constexpr std::size_t NameChars = 30;        // UPPERCASE_NAME
constexpr std::size_t DescriptionChars = 60; // UPPERCASE_DESCRIPTION
constexpr std::size_t BarcodeChars = 20;     // BARCODE

// The pattern parameter is wider than any column: every character of the key may come escaped,
// with a "%" at both ends. It is in the catalogue's code page, so the columns are compared as
// stored.
const char* const Pattern = "CAST(? AS VARCHAR(130) CHARACTER SET WIN1251) ESCAPE '\\'";

bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' '; });
}

// A character the code page lacks (or a byte that is no UTF-8) is never stored in the
// catalogue, so a key with one matches nothing; sent as it is, the engine would refuse it.
bool FitsCodePage(const std::string& key) {
    return Cp1251ToUtf8(Utf8ToCp1251(key)) == key;
}

// The LIKE pattern of a key: "%", "_" and the escape character itself stand for themselves.
std::string LikePattern(const std::string& key, MatchMode mode) {
    std::string escaped;
    escaped.reserve(key.size() + 2);
    for (char c : key) {
        if (c == '%' || c == '_' || c == '\\') escaped += '\\';
        escaped += c;
    }
    switch (mode) {
    case MatchMode::StartsWith:
        return escaped + "%";
    case MatchMode::EndsWith:
        return "%" + escaped;
    case MatchMode::Anywhere:
        break;
    }
    return "%" + escaped + "%";
}

} // namespace

std::string RingUpCode(const FoundArticle& article) {
    return Blank(article.barcode) ? article.articleNumber : article.barcode;
}

SearchPlan PlanSearch(const SearchRequest& request, const SearchOptions& options) {
    SearchPlan plan;
    if (request.key.empty() || !FitsCodePage(request.key)) return plan;
    const SearchFields& f = request.fields;
    const bool text = f.name || f.description;
    if (options.precedence == FieldPrecedence::BarcodeFirst ? f.barcode : !text && f.barcode) {
        plan.barcode = true;
    } else {
        plan.name = f.name;
        plan.description = f.description;
    }
    // A key longer than a column cannot occur in it.
    const std::size_t chars = columns::CharacterCount(request.key);
    plan.name = plan.name && chars <= NameChars;
    plan.description = plan.description && chars <= DescriptionChars;
    plan.barcode = plan.barcode && chars <= BarcodeChars;
    return plan;
}

SearchResult SearchArticles(Transaction& tx, const SearchRequest& request,
                            const SearchOptions& options) {
    SearchResult result;
    const SearchPlan plan = PlanSearch(request, options);
    if (plan.Empty() || options.limit == 0) return result;

    const std::string pattern = LikePattern(UpperCase(request.key), request.mode);
    std::string sql = "SELECT FIRST ? I.ID, I.BARCODE, I.ARTICUL, I.ITEM, I.DESCRIPTION, "
                      "I.PRICE, A.COL FROM ITEMS I INNER JOIN AVAIBILITYES A ON A.ITEM_ID = I.ID "
                      "WHERE ";
    Params params{static_cast<std::int64_t>(options.limit + 1)};
    std::string condition;
    auto add = [&](const char* column) {
        if (!condition.empty()) condition += " OR ";
        condition += std::string(column) + " LIKE " + Pattern;
        params.emplace_back(pattern);
    };
    if (plan.name) add("I.UPPERCASE_NAME");
    if (plan.description) add("I.UPPERCASE_DESCRIPTION");
    if (plan.barcode) add("UPPER(I.BARCODE)");
    sql += condition;
    if (options.order == ResultOrder::ByNameAndDescription)
        sql += " ORDER BY I.ITEM ASC, I.DESCRIPTION ASC";

    for (const Row& row : tx.Query(sql, params)) {
        if (result.rows.size() == options.limit) {
            result.more = true;
            break;
        }
        SearchRow r;
        r.key = row["ID"].AsInt();
        r.barcode = row["BARCODE"].AsString();
        r.articleNumber = row["ARTICUL"].AsString();
        r.name = row["ITEM"].AsString();
        r.description = row["DESCRIPTION"].AsString();
        if (!row["PRICE"].IsNull()) r.price = row["PRICE"].AsDecimal();
        if (!row["COL"].IsNull()) r.stock = row["COL"].AsDecimal();
        result.rows.push_back(std::move(r));
    }
    return result;
}

std::optional<Decimal> StockOf(Transaction& tx, std::int64_t articleKey) {
    std::optional<Row> row =
        tx.QueryFirst("SELECT FIRST 1 ID, COL FROM AVAIBILITYES WHERE ITEM_ID = ?", {articleKey});
    if (!row) return std::nullopt;
    return (*row)["COL"].IsNull() ? Decimal(0, 3) : (*row)["COL"].AsDecimal();
}

} // namespace shoplogic
