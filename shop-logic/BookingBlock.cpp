/*
 * Builds one EXECUTE BLOCK from parts: inputs, locals and outputs are declared into lists while
 * PSQL text accumulates in body_, and Sql assembles them. values_ is filled in the same order as
 * inputs_, so the n-th "?" that Sql writes binds the n-th value. Common, Local and Output share
 * names_, so a name asked for twice is declared once. Run executes the text and turns a
 * BOOKING_REFUSED error into BookingRefused.
 */
#include "BookingBlock.h"

#include <cctype>

namespace shoplogic {

using namespace shopdata;

std::string BookingBlock::Input(std::string_view type, Value value) {
    // Named by the count of inputs so far, commons included, so a third input is P2 whichever kind
    // came before.
    std::string name = "P" + std::to_string(inputs_.size());
    inputs_.push_back({name, std::string(type)});
    values_.push_back(std::move(value));
    return ":" + name;
}

std::string BookingBlock::Common(std::string_view name, std::string_view type, Value value) {
    // A later Common under the same name keeps the first value and only returns the reference.
    if (names_.emplace(name).second) {
        inputs_.push_back({std::string(name), std::string(type)});
        values_.push_back(std::move(value));
    }
    return ":" + std::string(name);
}

void BookingBlock::Local(std::string_view name, std::string_view type) {
    if (names_.emplace(name).second) locals_.push_back({std::string(name), std::string(type)});
}

void BookingBlock::Output(std::string_view name, std::string_view type) {
    if (names_.emplace(name).second) outputs_.push_back({std::string(name), std::string(type)});
}

void BookingBlock::Add(std::string_view psql) {
    body_ += psql;
    body_ += '\n';
}

void BookingBlock::AddRepeatable(std::string_view psql, std::string_view alsoRepeatOn) {
    Output("REPEATED", "INTEGER");
    Local("TRIES", "INTEGER");
    Local("DONE", "SMALLINT");
    Local("ATTEMPT_STARTED", "TIMESTAMP");
    // The engine reports a wait that ran out as the same conflict as a holder that committed;
    // the time the attempt took tells them apart.
    const std::string waited =
        Common("LOCK_WAIT_MS", "INTEGER", shopdata::WaitRanOut(lockWait).count());
    // These are the conflicts every repeatable part retries on; alsoRepeatOn is appended to them.
    std::string on = "GDSCODE update_conflict, GDSCODE lock_conflict, GDSCODE deadlock";
    if (!alsoRepeatOn.empty()) on += ", " + std::string(alsoRepeatOn);
    Add("TRIES = 0;\nDONE = 0;\nWHILE (DONE = 0) DO\nBEGIN\nTRIES = TRIES + 1;\n"
        "ATTEMPT_STARTED = CAST('NOW' AS TIMESTAMP);\nBEGIN");
    Add(psql);
    // The WHEN handler leaves DONE at 0, so the loop runs the statements again. A bare EXCEPTION
    // re-raises the conflict after 20 tries, or once one attempt has lasted at least the wait,
    // which ends the block.
    Add("DONE = 1;\nWHEN " + on +
        " DO\n  IF (TRIES >= 20 OR DATEDIFF(MILLISECOND FROM ATTEMPT_STARTED "
        "TO CAST('NOW' AS TIMESTAMP)) >= " +
        waited + ") THEN EXCEPTION;\nEND\nEND");
    // REPEATED starts NULL and is summed over all repeatable parts. A part that succeeded on its
    // third try adds 2.
    Add("REPEATED = COALESCE(REPEATED, 0) + TRIES - 1;");
}

// Inputs, outputs and locals keep their declaration order. The parameter list is omitted when
// there are no inputs.
std::string BookingBlock::Sql() const {
    std::string sql = "EXECUTE BLOCK";
    if (!inputs_.empty()) {
        sql += " (";
        for (std::size_t i = 0; i < inputs_.size(); ++i)
            sql += (i ? ", " : "") + inputs_[i].name + " " + inputs_[i].type + " = ?";
        sql += ")";
    }
    if (!outputs_.empty()) {
        sql += "\nRETURNS (";
        for (std::size_t i = 0; i < outputs_.size(); ++i)
            sql += (i ? ", " : "") + outputs_[i].name + " " + outputs_[i].type;
        sql += ")";
    }
    sql += "\nAS\n";
    for (const Declaration& d : locals_)
        sql += "DECLARE " + d.name + " " + d.type + ";\n";
    // The outputs come back as the one row of the block.
    sql += "BEGIN\n" + body_ + "SUSPEND;\nEND";
    return sql;
}

void BookingBlock::Refuse(std::string_view condition, std::string_view reason) {
    Add("IF (" + std::string(condition) + ") THEN EXCEPTION BOOKING_REFUSED '" +
        std::string(reason) + "';");
}

// Takes the first run of letters, digits and "_" after the exception's name. A text "...
// BOOKING_REFUSED ... NO_STOCK" gives "NO_STOCK". Nothing after the name gives an empty reason,
// not nullopt.
std::optional<std::string> RefusalOf(const shopdata::DatabaseError& error) {
    // The engine's text names the exception and then gives the message the block raised.
    const std::string text = error.what();
    const std::string name = "BOOKING_REFUSED";
    std::size_t at = text.find(name);
    if (at == std::string::npos) return std::nullopt;
    at += name.size();
    while (at < text.size() &&
           !(std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_'))
        ++at;
    std::size_t end = at;
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
        ++end;
    return text.substr(at, end - at);
}

Row BookingBlock::Run(Transaction& tx) const {
    try {
        return tx.QuerySingle(Sql(), values_);
    } catch (const shopdata::DatabaseError& e) {
        // Any other database error is rethrown unchanged.
        if (auto reason = RefusalOf(e)) throw BookingRefused(*reason);
        throw;
    }
}

} // namespace shoplogic
