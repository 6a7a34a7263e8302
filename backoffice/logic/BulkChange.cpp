#include "BulkChange.h"

#include "GroupTexts.h"

#include "Cp1251.h"

#include <algorithm>
#include <string_view>

namespace backoffice {

namespace t = groupstext;
using shopdata::Database;
using shopdata::Decimal;
using shopdata::Params;
using shopdata::Transaction;
using shopdata::Value;

namespace {

constexpr std::size_t NameChars = 30; // ITEMS.ITEM and UPPERCASE_NAME
// The articles are written a batch at a time, each batch one statement "... WHERE ID IN (?, ...)"
// of this many keys (the last padded with its last key), so one prepared statement serves all.
constexpr std::size_t Batch = 100;

std::size_t Characters(const std::string& utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// "UPDATE ITEMS SET <set> WHERE ID IN (?, ...)" for every article, in one transaction; `read`
// runs first in it and gives the values of `set`. A lock conflict that outlasts the retries is
// told as BulkRefused; nothing is written then.
template <class Read>
void UpdateAll(Database& db, const ArticleIds& articles, const std::string& set, Read&& read) {
    if (articles.empty()) return;
    std::string sql = "UPDATE ITEMS SET " + set + " WHERE ID IN (";
    for (std::size_t k = 0; k < Batch; ++k)
        sql += k == 0 ? "?" : ", ?";
    sql += ")";
    shopdata::RetryPolicy policy;
    policy.attempts = 4;
    try {
        shopdata::RunBooking(
            db,
            [&](Transaction& tx) {
                const Params values = read(tx);
                for (std::size_t from = 0; from < articles.size(); from += Batch) {
                    Params params = values;
                    for (std::size_t k = 0; k < Batch; ++k)
                        params.emplace_back(articles[std::min(from + k, articles.size() - 1)]);
                    tx.Execute(sql, params);
                }
            },
            policy);
    } catch (const shopdata::DatabaseError& e) {
        if (!e.IsLockConflict()) throw;
        throw BulkRefused(t::BulkHeading, t::BulkBusy);
    }
}

} // namespace

Decimal BulkPriceOf(const std::string& typed, PriceColumn column) {
    std::string text = typed;
    std::replace(text.begin(), text.end(), ',', '.');
    const std::optional<Decimal> number = Decimal::Parse(text);
    if (!number) {
        // Digits the decimal type cannot hold are a number too large, not a text.
        const auto first = text.find_first_not_of(' ');
        const auto last = text.find_last_not_of(' ');
        const std::string_view core = first == std::string::npos
                                          ? std::string_view()
                                          : std::string_view(text).substr(first, last - first + 1);
        const bool digits = !core.empty() &&
                            core.find_first_not_of("0123456789.") == std::string_view::npos &&
                            std::count(core.begin(), core.end(), '.') <= 1 && core != ".";
        throw BulkRefused(t::BulkHeading, digits ? t::BulkTooLarge : t::BulkNotNumber);
    }
    if (number->IsNegative()) throw BulkRefused(t::BulkHeading, t::BulkNegative);
    // PRICE is NUMERIC(9,3), BUY_PRICE NUMERIC(18,3): the units of a thousandth that fit.
    const std::int64_t limit = column == PriceColumn::Sale ? 999'999'999 : 999'999'999'999'999'999;
    const Decimal rounded = number->Rounded(3);
    try {
        if (rounded.UnitsAt(3) > limit) throw BulkRefused(t::BulkHeading, t::BulkTooLarge);
    } catch (const std::overflow_error&) {
        throw BulkRefused(t::BulkHeading, t::BulkTooLarge);
    }
    return Decimal(rounded.UnitsAt(3), 3);
}

void BulkRename(Database& db, const ArticleIds& articles, const std::string& name) {
    if (name.empty()) throw BulkRefused(t::BulkHeading, t::BulkEmptyName);
    if (Characters(name) > NameChars) throw BulkRefused(t::BulkHeading, t::BulkNameTooLong);
    const Params values = {name, shopdata::UpperCase(name)};
    UpdateAll(db, articles, "ITEM = ?, UPPERCASE_NAME = ?", [&](Transaction&) { return values; });
}

void BulkMoveToGroup(Database& db, const ArticleIds& articles, std::int64_t groupId) {
    UpdateAll(db, articles, "GRP_NUM = ?, GRP_NAME = ?", [&](Transaction& tx) {
        const auto group =
            tx.QueryFirst("SELECT GROUPNUMBER, GROUPNAME FROM GROUPS WHERE ID = ?", {groupId});
        if (!group || (*group)[0].AsString().empty())
            throw BulkRefused(t::BulkHeading, t::BulkNoGroup);
        return Params{(*group)[0], (*group)[1]};
    });
}

void BulkSetPrice(Database& db, const ArticleIds& articles, PriceColumn column,
                  const std::string& typed) {
    const Params values = {BulkPriceOf(typed, column)};
    UpdateAll(db, articles, column == PriceColumn::Sale ? "PRICE = ?" : "BUY_PRICE = ?",
              [&](Transaction&) { return values; });
}

void BulkSetTaxGroup(Database& db, const ArticleIds& articles, std::int64_t rateId) {
    UpdateAll(db, articles, "INVOICE = ?", [&](Transaction& tx) {
        const auto rate =
            tx.QueryFirst("SELECT RATE_CHAR FROM RATES WHERE ID = ? AND RATE_STATUS = 1", {rateId});
        if (!rate) throw BulkRefused(t::BulkHeading, t::BulkNoTaxGroup);
        return Params{(*rate)[0]};
    });
}

} // namespace backoffice
