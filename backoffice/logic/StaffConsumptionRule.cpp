/*
 * Reads and writes the staff consumption settings: the rule and the percentage in the first
 * CONSUMATION_TYPE row by ID, each group's CONSUMATION mark, and, for the local shop, the rule's
 * tuning line of the fiscal printer. Read fills the object, Choose and EnterPercent change it, and
 * Save writes it back. EnterPercent and Save write inside RunBooking, where the row's presence
 * decides between update and insert. Group marks are read and toggled apart from the rule.
 */
#include "StaffConsumptionRule.h"

#include "ConfigFiles.h"

#include <algorithm>

namespace backoffice {

using namespace shopdata;

namespace {

// Only a single digit from 1 to 4 is a rule, and its value is the enum's value, so '3' gives
// Discount; "12", " 1" or an empty text give nothing, and the callers then keep the rule they had.
std::optional<ConsumptionRule> RuleOf(const std::string& text) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '4')
        return static_cast<ConsumptionRule>(text[0] - '0');
    return std::nullopt;
}

// The one row of CONSUMATION_TYPE (the first by ID if there were ever more).
constexpr const char* FirstRow = "SELECT FIRST 1 ID, CONS_TYPE, PERCENT_SIZE FROM "
                                 "CONSUMATION_TYPE ORDER BY ID";

// Writes the rule and the percentage into the row, inserting it into an empty table.
void WriteRow(Database& db, ConsumptionRule rule, const Decimal& percent) {
    // The row is looked up inside the same transaction that writes it, so the choice between
    // update and insert follows what that transaction sees.
    RunBooking(
        db,
        [&](Transaction& tx) {
            const std::optional<Row> row = tx.QueryFirst(FirstRow);
            if (row)
                tx.Execute(
                    "UPDATE CONSUMATION_TYPE SET CONS_TYPE = ?, PERCENT_SIZE = ? WHERE ID = ?",
                    {static_cast<int>(rule), percent, (*row)["ID"].AsInt()});
            else
                tx.Execute(
                    "insert into CONSUMATION_TYPE ( CONS_TYPE, PERCENT_SIZE ) values ( ?, ? )",
                    {static_cast<int>(rule), percent});
        },
        RetryPolicy{}, {"CONSUMATION_TYPE"});
}

} // namespace

// ID breaks ties between equal group numbers, so the order is fixed; any CONSUMATION other than
// "1" counts as not allowed.
std::vector<ConsumptionGroup> ReadConsumptionGroups(Database& db) {
    std::vector<ConsumptionGroup> groups;
    Transaction tx = db.Begin();
    for (const Row& row : tx.Query("SELECT ID, GROUPNUMBER, GROUPNAME, CONSUMATION FROM GROUPS "
                                   "ORDER BY GROUPNUMBER ASC, ID ASC"))
        groups.push_back({row["ID"].AsInt(), row["GROUPNUMBER"].AsString(),
                          row["GROUPNAME"].AsString(), row["CONSUMATION"].AsString() == "1"});
    tx.Commit();
    return groups;
}

bool ToggleGroupConsumption(Database& db, int groupId) {
    // The mark is read back after the update in the same transaction; for a groupId with no row,
    // nothing is updated and the result is false.
    return RunBooking(db, [&](Transaction& tx) {
        tx.Execute("UPDATE GROUPS SET CONSUMATION = CASE WHEN CONSUMATION = '1' THEN '0' ELSE "
                   "'1' END WHERE ID = ?",
                   {groupId});
        const std::optional<Row> row =
            tx.QueryFirst("SELECT CONSUMATION FROM GROUPS WHERE ID = ?", {groupId});
        return row && (*row)["CONSUMATION"].AsString() == "1";
    });
}

// Example: " 12,5 %" loses its blank and "%" and becomes "12.5", which is accepted; "-5" and "1e2"
// fail the character check because of '-' and 'e'.
std::optional<Decimal> ParsePercent(const std::string& typed) {
    std::string text;
    for (char c : typed) {
        if (c == '%' || c == ' ') continue;
        text += c == ',' ? '.' : c;
    }
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != '.') return std::nullopt;
    const std::optional<Decimal> value = Decimal::Parse(text);
    if (!value || *value < Decimal() || *value > Decimal::FromInteger(100)) return std::nullopt;
    // A value that changes when rounded to two decimals, such as 12.345, is refused rather than
    // rounded.
    if (value->Rounded(2) != *value) return std::nullopt;
    return value->Rounded(2);
}

// The defaults are set first, so a missing row, an unknown CONS_TYPE or a null PERCENT_SIZE leaves
// rule 1 or 0 percent; the tuning line can then override only the rule, never the percentage.
void StaffConsumptionRule::Read(Database& db, const FiscalPrinter& tuning, bool local) {
    Transaction tx = db.Begin();
    const std::optional<Row> row = tx.QueryFirst(FirstRow);
    tx.Commit();
    rule_ = ConsumptionRule::SalePrices;
    percent_ = Decimal();
    if (row) {
        if (auto rule = RuleOf((*row)["CONS_TYPE"].AsString())) rule_ = *rule;
        if (!(*row)["PERCENT_SIZE"].IsNull()) percent_ = (*row)["PERCENT_SIZE"].AsDecimal();
    }
    if (local && tuning.TuningPresent())
        if (auto rule = RuleOf(tuning.TuningLine(tuning::StaffConsumption))) rule_ = *rule;
    // Read clears the flag even when the tuning line overrode the database's rule, so the loaded
    // state counts as unchanged.
    changed_ = false;
}

void StaffConsumptionRule::Choose(ConsumptionRule rule) {
    rule_ = rule;
    changed_ = true;
}

bool StaffConsumptionRule::EnterPercent(Database& db, const std::string& typed) {
    const std::optional<Decimal> percent = ParsePercent(typed);
    if (!percent) return false;
    // The percentage is written at once; the rule goes with it only into an empty table, whose
    // new row must say some rule.
    RunBooking(
        db,
        [&](Transaction& tx) {
            const std::optional<Row> row = tx.QueryFirst(FirstRow);
            if (row)
                tx.Execute("UPDATE CONSUMATION_TYPE SET PERCENT_SIZE = ? WHERE ID = ?",
                           {*percent, (*row)["ID"].AsInt()});
            else
                tx.Execute(
                    "insert into CONSUMATION_TYPE ( CONS_TYPE, PERCENT_SIZE ) values ( ?, ? )",
                    {static_cast<int>(rule_), *percent});
        },
        RetryPolicy{}, {"CONSUMATION_TYPE"});
    percent_ = *percent;
    // A zero percentage goes through Choose, so it switches to rule 1 and also marks the settings
    // as changed.
    if (percent_.IsZero()) Choose(ConsumptionRule::SalePrices);
    return true;
}

void StaffConsumptionRule::Save(Database& db, FiscalPrinter& tuning, bool local) {
    // The database row is always written; the tuning line is written only for a local shop whose
    // printer has tuning lines, and it holds the rule's digit, such as "3" for Discount.
    WriteRow(db, rule_, percent_);
    if (local && tuning.TuningPresent())
        tuning.SetTuningLines(
            {{tuning::StaffConsumption, std::to_string(static_cast<int>(rule_))}});
    changed_ = false;
}

} // namespace backoffice
