/*
 * Works out what the staff pay for consuming the session's receipt, and scraps that receipt as
 * spoiled goods. StaffConsumption reads the terms in the lookup transaction. Only under BuyPrices
 * or Discount does it read the receipt's articles in one statement and price each line with
 * ConsumptionAmount. Any database error becomes a failed answer. ScrapReceipt books the receipt's
 * non-zero lines in one call and empties the receipt only when that booking went through.
 */
#include "StaffConsumption.h"

#include "CashdeskTexts.h"
#include "SaleSession.h"

#include "RegionalFormats.h"

#include <set>

namespace cashdesk {

using namespace shopdata;

namespace {

// A group allows consumption when its mark is neither empty nor 0. The mark is a text: it is
// read as one, so a mark that is no number allows, instead of failing the statement.
bool Allows(const Value& mark) {
    // Only spaces are trimmed. Examples: "0" or "0.00" refuses, "1" allows, and "X" allows because
    // Parse gives nothing.
    if (mark.IsNull()) return false;
    std::string text = mark.AsString();
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    while (!text.empty() && text.front() == ' ')
        text.erase(text.begin());
    if (text.empty()) return false;
    const std::optional<Decimal> number = Decimal::Parse(text);
    return !(number && number->IsZero());
}

} // namespace

ConsumptionTerms ReadConsumptionTerms(Transaction& tx, const TillSettings& till) {
    ConsumptionTerms terms;
    const auto row =
        tx.QueryFirst("SELECT FIRST 1 CONS_TYPE, PERCENT_SIZE FROM CONSUMATION_TYPE ORDER BY ID");
    int rule = till.staffConsumption;
    if (row) {
        if (rule < 1 || rule > 4) rule = static_cast<int>((*row)["CONS_TYPE"].AsInt());
        // The percentage comes from the row even when the till's rule overrides CONS_TYPE. A null
        // value keeps 0.00.
        if (!(*row)["PERCENT_SIZE"].IsNull()) terms.percent = (*row)["PERCENT_SIZE"].AsDecimal();
    }
    if (rule >= 1 && rule <= 4) terms.rule = static_cast<ConsumptionRule>(rule);
    return terms;
}

std::map<std::int64_t, ConsumableArticle> ReadConsumableArticles(Transaction& tx,
                                                                 const Receipt& receipt) {
    // The set removes duplicates, so an article on several lines is bound once. An empty receipt
    // returns before building "IN ()".
    std::set<std::int64_t> keys;
    for (const ReceiptLine& line : receipt.Lines())
        keys.insert(line.articleKey);
    std::map<std::int64_t, ConsumableArticle> articles;
    if (keys.empty()) return articles;
    std::string sql = "SELECT a.ID, a.BUY_PRICE, g.CONSUMATION FROM ITEMS a LEFT JOIN GROUPS g "
                      "ON g.GROUPNUMBER = a.GRP_NUM WHERE a.ID IN (";
    Params params;
    for (std::int64_t key : keys) {
        // One placeholder per key, for example three keys give "IN (?, ?, ?)".
        sql += params.empty() ? "?" : ", ?";
        params.emplace_back(key);
    }
    for (const Row& row : tx.Query(sql + ")", params)) {
        // Articles absent from ITEMS get no entry and are charged at their line total. Through the
        // LEFT JOIN, an article without a group reads CONSUMATION as null and is not consumable. A
        // null BUY_PRICE keeps 0.000.
        ConsumableArticle& article = articles[row["ID"].AsInt()];
        if (!row["BUY_PRICE"].IsNull()) article.buyPrice = row["BUY_PRICE"].AsDecimal();
        // Of two groups with the article's number, one that allows is enough.
        article.consumable = article.consumable || Allows(row["CONSUMATION"]);
    }
    return articles;
}

std::optional<Decimal>
ConsumptionAmount(const ConsumptionTerms& terms, const Receipt& receipt,
                  const std::map<std::int64_t, ConsumableArticle>& articles) {
    // SalePrices and Free have no amount.
    if (terms.rule != ConsumptionRule::BuyPrices && terms.rule != ConsumptionRule::Discount)
        return std::nullopt;
    Decimal amount(0, 2);
    for (const ReceiptLine& line : receipt.Lines()) {
        const auto it = articles.find(line.articleKey);
        if (it == articles.end() || !it->second.consumable) {
            amount += line.lineTotal;
        } else if (terms.rule == ConsumptionRule::BuyPrices) {
            amount += LineTotal(line.quantity, it->second.buyPrice);
        } else {
            // Each line is rounded to 2 places before it is added, so the result is the sum of the
            // rounded line amounts.
            amount += (line.lineTotal - line.lineTotal.PercentOf(terms.percent)).Rounded(2);
        }
    }
    return amount.Rounded(2);
}

ConsumptionAnswer StaffConsumption(Database& db, const TillSettings& till, const Receipt& receipt) {
    ConsumptionAnswer answer;
    try {
        // On failure the rule stays as far as it was read. It is SalePrices if reading the terms
        // threw, or the read rule if reading the articles threw.
        Transaction& tx = db.Lookups();
        const ConsumptionTerms terms = ReadConsumptionTerms(tx, till);
        answer.rule = terms.rule;
        if (terms.rule == ConsumptionRule::BuyPrices || terms.rule == ConsumptionRule::Discount)
            answer.amount = ConsumptionAmount(terms, receipt, ReadConsumableArticles(tx, receipt));
    } catch (const DatabaseError&) {
        answer.failed = true;
        answer.amount.reset();
    }
    return answer;
}

std::string ConsumptionAmountText(const Decimal& amount) {
    // FormatFixed with 2 always leaves decimals, so zeros of the integer part survive. Examples:
    // "7.50" gives "7.5", "10.00" gives "10", "0.00" gives "0".
    std::string text = FormatFixed(amount, 2);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

shoplogic::OutgoingResult ScrapReceipt(SaleSession& session) {
    Receipt& receipt = session.CurrentReceipt();
    std::vector<shoplogic::OutgoingLine> lines;
    for (const ReceiptLine& line : receipt.Lines()) {
        // Zero-quantity lines are left out of the booking but are removed with the rest when the
        // receipt clears.
        if (line.quantity.IsZero()) continue; // takes nothing off
        shoplogic::OutgoingLine out;
        out.article = {line.articleKey, line.scanned, line.articleNumber, line.name,
                       line.description};
        out.code = line.scanned;
        out.quantity = line.quantity;
        lines.push_back(std::move(out));
    }
    const OperatorContext& op = session.Operator();
    const TillSettings& till = session.Till();
    const shoplogic::OutgoingResult result = shoplogic::ScrapLines(
        session.Db(), {op.number, op.name, till.tillNumber, till.shopNumber}, lines);
    if (result != shoplogic::OutgoingResult::Booked) return result;
    // Read before Clear, so the display is updated only when the receipt had a non-zero total; the
    // status is reset either way.
    const bool hadTotal = !receipt.Total().IsZero();
    receipt.Clear();
    session.status = text::Ready;
    if (hadTotal) session.TotalChanged();
    return result;
}

} // namespace cashdesk
