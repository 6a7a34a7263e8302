#pragma once
// The open turnover record (the newest REPORTS row unless it is finished) and the amounts the
// till's turnover windows show from it and from this till's float.

#include "TillSettings.h"

#include "Database.h"
#include "Decimal.h"

#include <optional>

namespace cashdesk {

using shopdata::Decimal;

struct TurnoverRecord {
    std::int64_t reportId = 0;
    std::optional<Decimal> report;          // REPORT, empty when NULL
    std::optional<Decimal> nonFiscalReport; // NONFISCALREPORT
    std::optional<Decimal> expense;
};
std::optional<TurnoverRecord> ReadOpenTurnover(shopdata::Transaction& tx);
std::optional<TurnoverRecord> ReadOpenTurnover(shopdata::Database& db);

// The amounts of a turnover window. `expenses` only counts where the window shows them.
struct TurnoverFigures {
    Decimal turnover{0, 2};
    Decimal till{0, 2};
    Decimal expenses{0, 2};
    Decimal Available() const { return turnover + till - expenses; }
};
// The day closure window and the fiscal view (F4): NONFISCALREPORT and the float.
TurnoverFigures ReadFiscalTurnover(shopdata::Database& db, const TillSettings& till);
// All sales (Ctrl+F4, and the takeover of the till): REPORT, the float and the expenses.
TurnoverFigures ReadWholeTurnover(shopdata::Database& db, const TillSettings& till);

} // namespace cashdesk
