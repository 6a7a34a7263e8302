#pragma once
// The printer's four tax groups as the shop database keeps them: one RATES row per group, found
// by its Cyrillic letter А, Б, В, Г (RATE_CHAR), with the rate (RATE_SIZE) and whether the group
// is in use (RATE_STATUS). The printer keeps whole rates from 0 to 99 and is the authority:
// RATES changes only together with the printer, never before it or without it.

#include "Database.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace shoplogic {

inline constexpr std::array<const char*, 4> TaxGroupLetters = {"А", "Б", "В", "Г"};

struct TaxGroup {
    bool found = false; // the group has a RATES row
    bool inUse = false; // RATE_STATUS neither 0 nor empty
    int rate = 0;       // RATE_SIZE as a whole number
    std::string name;   // RADE_NAME, the group's name for the windows
};
using TaxGroups = std::array<TaxGroup, 4>;

// The four groups in the order А, Б, В, Г; a letter with several rows takes the first by ID.
TaxGroups ReadTaxGroups(shopdata::Database& db);

// A rate as typed: a whole number from 0 to 99 (blanks around it allowed); "" counts as 0, the
// group not in use. Anything else (a fraction, a sign, letters, 100) gives nothing.
std::optional<int> CheckRate(std::string_view typed);

// What the window holds for each group: the box and the typed rate.
struct TaxRatesEntry {
    std::array<bool, 4> ticked{};
    std::array<std::string, 4> typed;
};

struct TaxRatesSave {
    enum class Outcome {
        Saved,          // the printer took the rates and RATES holds them
        BadRate,        // `group`'s typed rate is no whole number from 0 to 99; nothing was sent
        PrinterRefused, // the printer refused them; RATES was left as it was
    };
    Outcome outcome = Outcome::Saved;
    int group = -1;             // BadRate: 0..3
    std::array<int, 4> rates{}; // what was sent to the printer, group order
};

// Stores the rates: a ticked group with a rate other than 0 is in use at that rate, every other
// group (not ticked, or 0, or empty) is out of use at rate 0. The rows are changed in one
// transaction, `sendToPrinter` is called with the four rates while it is open, and it is
// committed only when that returned true; otherwise it is rolled back. A letter without a row is
// sent as 0 and written nowhere. Database failures leave as shopdata::DatabaseError, with nothing
// changed (the printer has then not been asked).
TaxRatesSave SaveTaxRates(shopdata::Database& db, const TaxRatesEntry& entry,
                          const std::function<bool(const std::array<int, 4>&)>& sendToPrinter);

} // namespace shoplogic
