#pragma once
// The staff consumption settings as the back office edits them: the rule (1 sale prices, 2 buy
// prices, 3 a percentage off the sale price, 4 free), its percentage, and which groups staff may
// consume. The rule is kept in CONSUMATION_TYPE (one row) and, when the back office runs on the
// till's own computer, also in line 16 of its "tuning.ini", which the till reads first; the
// database copy is written every time so that the two never tell different rules.

#include "FiscalPrinter.h"

#include "Database.h"
#include "Decimal.h"

#include <optional>
#include <string>
#include <vector>

namespace backoffice {

enum class ConsumptionRule { SalePrices = 1, BuyPrices = 2, Discount = 3, Free = 4 };

// A group of the list and whether staff may consume its articles (CONSUMATION "1").
struct ConsumptionGroup {
    int id = 0;
    std::string number;
    std::string name;
    bool allowed = false;
};

std::vector<ConsumptionGroup> ReadConsumptionGroups(shopdata::Database& db);
// Turns the group's mark over ("1" becomes "0", anything else "1") in one statement and
// commits; the new mark.
bool ToggleGroupConsumption(shopdata::Database& db, int groupId);

// The percentage as typed: blanks and "%" signs dropped, a decimal comma read as a point; a
// number from 0 to 100 with at most two decimals, else nothing.
std::optional<shopdata::Decimal> ParsePercent(const std::string& typed);

// The page's settings and whether they changed since they were read or saved.
class StaffConsumptionRule {
  public:
    // The rule the till would use: line 16 of this computer's "tuning.ini" when the shop is
    // the local one and the line holds a rule, else CONS_TYPE; rule 1 without either.
    void Read(shopdata::Database& db, const FiscalPrinter& tuning, bool local);

    ConsumptionRule Rule() const { return rule_; }
    const shopdata::Decimal& Percent() const { return percent_; }
    bool Changed() const { return changed_; }
    // The group list can be changed for rules 2 to 4; the percentage is asked for rule 3.
    bool GroupsOpen() const { return rule_ != ConsumptionRule::SalePrices; }
    bool PercentOpen() const { return rule_ == ConsumptionRule::Discount; }

    void Choose(ConsumptionRule rule);
    // Enter in the percentage field: writes PERCENT_SIZE at once (the row inserted when the
    // table is empty); a percentage of 0 chooses rule 1. False, with nothing written, when the
    // text is no percentage.
    bool EnterPercent(shopdata::Database& db, const std::string& typed);

    // Writes the rule into CONSUMATION_TYPE (inserting its row when the table is empty) and,
    // for the local shop with a "tuning.ini", into line 16 of it.
    void Save(shopdata::Database& db, FiscalPrinter& tuning, bool local);

  private:
    ConsumptionRule rule_ = ConsumptionRule::SalePrices;
    shopdata::Decimal percent_;
    bool changed_ = false;
};

} // namespace backoffice
