#pragma once
// A piece of database work written as one statement: an EXECUTE BLOCK whose parts each add
// their PSQL and bind their values as the block's input parameters. Through a Firebird server
// the whole block costs one exchange, however many rows it writes, and it stays one statement of
// the caller's transaction. The text depends only on the shape of the work (how many parts of
// which kind), so the connection prepares each shape once and reuses it.

#include "Database.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace shoplogic {

// A booking that checked what it depends on under its locks and said no (BookingBlock::Refuse):
// nothing of it was written. `reason` is the short word the check gave ("NO_STOCK").
class BookingRefused : public std::runtime_error {
  public:
    explicit BookingRefused(std::string reason)
        : std::runtime_error("Booking refused: " + reason), reason_(std::move(reason)) {}
    const std::string& Reason() const { return reason_; }

  private:
    std::string reason_;
};

// The reason of a refusal raised by a block, when `error` is one.
std::optional<std::string> RefusalOf(const shopdata::DatabaseError& error);

class BookingBlock {
  public:
    // How long the transaction running the block waits for a row another one holds (the
    // lockWait of its RetryPolicy); set before the parts are written.
    std::chrono::milliseconds lockWait{5000};

    // An input of the block carrying `value`, declared as `type` ("VARCHAR(30)",
    // "NUMERIC(18,3)"). Returns how the PSQL names it (":P12"). Values are bound, never written
    // into the text, and must fit the type: a longer text is an error of the engine.
    std::string Input(std::string_view type, shopdata::Value value);
    // An input every part shares ("the receipt's date"), bound once per block under `name`;
    // the first call's value counts. Returns ":name".
    std::string Common(std::string_view name, std::string_view type, shopdata::Value value);
    // A local variable, declared once however many parts ask for it.
    void Local(std::string_view name, std::string_view type);
    // An output of the block; it is also a variable the body can set and read.
    void Output(std::string_view name, std::string_view type);
    // PSQL statements, each ended by ";".
    void Add(std::string_view psql);
    // PSQL statements that change rows other bookings change too, run again within the block
    // when they meet such a change: the block waits for the other booking to end (see
    // Database::Begin with a lock wait), what these statements did is undone, and they run once
    // more on the committed rows (up to 20 times; then the conflict ends the block). Only the
    // statements meeting the conflict are repeated, not the whole booking. A wait that ran out
    // (the holder does not finish) ends the block at once. The block's output REPEATED counts
    // the repetitions.
    void AddRepeatable(std::string_view psql, std::string_view alsoRepeatOn = {});
    // Ends the block with BookingRefused(reason) when the PSQL `condition` holds: the whole
    // statement is undone, and the booking with it. `reason` is a short word of letters, digits
    // and "_".
    void Refuse(std::string_view condition, std::string_view reason);

    std::string Sql() const;
    const shopdata::Params& Values() const { return values_; }
    // Runs the block in `tx` and returns its outputs (a block has at least one). A refusal
    // comes as BookingRefused.
    shopdata::Row Run(shopdata::Transaction& tx) const;

  private:
    struct Declaration {
        std::string name;
        std::string type;
    };
    // Every name declared so far, inputs, locals and outputs alike.
    std::unordered_set<std::string> names_;
    std::vector<Declaration> inputs_, locals_, outputs_;
    shopdata::Params values_;
    std::string body_;
};

} // namespace shoplogic
