#pragma once
// The demo shop's past: closed days of trade before today, written as the till and the back
// office write them. Each day has receipts by the operators of its two shifts (busy mornings,
// evenings and weekends), a few receipts that never reached the fiscal printer, deliveries with
// their expenses, write-outs, scrap and the staff's own consumption, and ends with its day
// closure: a finished turnover record whose REPORT is the sum of the day's receipt lines, and the
// day's movement sheet archived into AVAILABILITY_REPORT. Today stays open and untouched, the
// movement sheet is empty and every article's stock is where its history left it.
//
// Everything follows from the seed: the same parameters give the same rows on every machine.

#include "Database.h"
#include "Decimal.h"
#include "RegionalFormats.h"

#include <cstdint>

namespace demo {

struct HistoryParams {
    int days = 56;            // closed days before `today`
    int articles = 0;         // the catalogue is filled up to this many articles (0: as it is)
    double linesPerDay = 420; // receipt lines of an average day; Fridays and Saturdays sell more
    int maxLines = 12;        // lines of the longest receipt
    std::uint32_t seed = 20240305;
    shopdata::Date today = shopdata::Today();
    int daysPerTransaction = 0; // 0: the whole history in one transaction
};

struct HistorySummary {
    int days = 0;
    int articles = 0;
    long long receipts = 0;
    long long lines = 0;
    long long sheetRows = 0; // AVAILABILITY_REPORT rows
    int deliveries = 0;
    shopdata::Decimal turnover{0, 2};
};

// Writes the history into a shop the demo catalogue was loaded into (LoadShop), with no sales
// of its own yet. Throws when the shop already has a turnover record.
HistorySummary LoadHistory(shopdata::Database& shop, const HistoryParams& params);

// The parameters of the large demo shop: a year of trade, 20 000 articles, a million lines.
HistoryParams LargeHistory();

} // namespace demo
