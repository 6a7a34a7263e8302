/*
 * Reads the four RATES rows into TaxGroups, checks typed rates and saves them only together with
 * the printer. SaveTaxRates first checks every ticked group's text and stops at the first bad one
 * before any transaction opens. It then updates each letter's row in one transaction and calls
 * sendToPrinter with the four rates while that transaction is still open. It commits only when
 * sendToPrinter returns true.
 */
#include "TaxRates.h"

#include <cctype>

namespace shoplogic {

using shopdata::Database;
using shopdata::Transaction;

TaxGroups ReadTaxGroups(Database& db) {
    TaxGroups groups;
    Transaction tx = db.Begin();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto row = tx.QueryFirst(
            "SELECT RATE_SIZE, RATE_STATUS, RADE_NAME FROM RATES WHERE RATE_CHAR = ? ORDER BY ID",
            {TaxGroupLetters[g]});
        // A letter without a row keeps its defaults: not found, not in use, rate 0, no name.
        if (!row) continue;
        groups[g].found = true;
        // A NULL RATE_STATUS counts as out of use.
        groups[g].inUse = !(*row)["RATE_STATUS"].IsNull() && (*row)["RATE_STATUS"].AsInt() != 0;
        groups[g].rate = static_cast<int>((*row)["RATE_SIZE"].AsInt());
        if (!(*row)["RADE_NAME"].IsNull()) groups[g].name = (*row)["RADE_NAME"].AsString();
    }
    tx.Commit();
    return groups;
}

std::optional<int> CheckRate(std::string_view typed) {
    while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.front())))
        typed.remove_prefix(1);
    while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.back())))
        typed.remove_suffix(1);
    // After trimming, "" or all blanks gives 0, the group out of use.
    if (typed.empty()) return 0;
    // "100" fails here; "-5" or "1.5" fail on their first non-digit; "07" gives 7.
    if (typed.size() > 2) return std::nullopt;
    int rate = 0;
    for (char c : typed) {
        if (c < '0' || c > '9') return std::nullopt;
        rate = rate * 10 + (c - '0');
    }
    return rate;
}

TaxRatesSave SaveTaxRates(Database& db, const TaxRatesEntry& entry,
                          const std::function<bool(const std::array<int, 4>&)>& sendToPrinter) {
    TaxRatesSave result;
    for (std::size_t g = 0; g < 4; ++g) {
        // An unticked group's text is never checked, and its rate stays 0.
        if (!entry.ticked[g]) continue;
        const auto rate = CheckRate(entry.typed[g]);
        if (!rate) {
            result.outcome = TaxRatesSave::Outcome::BadRate;
            result.group = static_cast<int>(g);
            return result;
        }
        result.rates[g] = *rate;
    }

    Transaction tx = db.Begin();
    for (std::size_t g = 0; g < 4; ++g) {
        // A ticked group with "0" or "" has rate 0 and is written out of use with status 0.
        const bool inUse = entry.ticked[g] && result.rates[g] != 0;
        if (!inUse) result.rates[g] = 0;
        // RATES keeps what the printer charges: the rate sent, 0 for a group out of use.
        const std::uint64_t changed = tx.ExecuteCounting(
            "UPDATE RATES SET RATE_SIZE = ?, RATE_STATUS = ? WHERE RATE_CHAR = ?",
            {result.rates[g], inUse ? 1 : 0, TaxGroupLetters[g]});
        // No row was changed for this letter, so the printer is sent 0 for it.
        if (changed == 0) result.rates[g] = 0;
    }
    // A refusal rolls back every update, so RATES stays as it was.
    if (!sendToPrinter(result.rates)) {
        tx.Rollback();
        result.outcome = TaxRatesSave::Outcome::PrinterRefused;
        return result;
    }
    tx.Commit();
    return result;
}

} // namespace shoplogic
