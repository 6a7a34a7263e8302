#pragma once
// The working period of the shop: its turnover record (the newest REPORTS row unless it is
// finished), the one lock that orders every booking into it, and the cash figures the turnover
// windows show from it and from a till's float.
//
// Who must call RunPeriodBooking: every writer of stock (AVAIBILITYES.COL), of the movement
// sheet (AVAILABILITY_TEMP) or of a turnover record, in both programs: a receipt, a day closure,
// a delivery, a write-out, a bulk change of stock. Nothing else may write those tables.
//
// What it guarantees:
// - `work(tx, newest)` runs in one transaction that holds the newest REPORTS row locked (or, in
//   a shop without any turnover record yet, the REPORTS table reserved), so two such bookings
//   run one after the other, never interleaved: the second sees everything the first committed
//   (the receipt number after the last one, the period the closure just finished, the sheet
//   rows to archive).
// - The whole booking commits or leaves nothing. A lock conflict rolls it back and runs it again
//   from the start, like RunBooking, so `work` must read what it needs inside `tx` and must not
//   change anything outside the transaction before it returns.
// - Any other failure (DatabaseError) is thrown after the rollback.

#include "BookingBlock.h"
#include "Records.h"

#include "Database.h"
#include "Decimal.h"
#include "TillSettings.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace shoplogic {

// The open turnover record: the newest one, unless it is finished. Sales book into it.
std::optional<TurnoverRecord> ReadOpenTurnover(shopdata::Transaction& tx);
std::optional<TurnoverRecord> ReadOpenTurnover(shopdata::Database& db);
// The newest turnover record that is not finished, whichever it is: the period a day closure
// finishes, a takeover hands over and the turnover windows show.
std::optional<TurnoverRecord> ReadUnfinishedTurnover(shopdata::Transaction& tx);

// See the contract above. `work(tx, newest)` gets the newest turnover record as it stands
// under the lock, or nothing in a shop that has none yet. The lock is held from the start, so
// this suits work that must see the period frozen while it reads it (the day closure); writers
// use BookInPeriod.
template <class Work> auto RunPeriodBooking(shopdata::Database& db, Work&& work);

// Who books the first sale of a period: the new turnover record carries them.
struct PeriodOpener {
    int operatorId = 0;
    std::string operatorName;
    int tillNumber = 0;
    int shopNumber = 0;
};
// Inside RunPeriodBooking: the REPORT_ID that sales book into. That is the newest record while
// it is open and has a turnover; after a day closure (or in a new shop) a new record is
// appended, with zero turnovers and `opener` as its operator, till and shop.
std::int64_t OpenPeriod(shopdata::Transaction& tx, const std::optional<TurnoverRecord>& newest,
                        const PeriodOpener& opener);

// A booking with the turnover lock taken last: the same guarantees as RunPeriodBooking (one
// transaction, bookings into the period ordered by its lock, everything or nothing), but the
// work that needs no lock goes first and the newest turnover record is locked by the booking's
// last statement, just before the commit. Through a server the whole booking is three exchanges
// (begin, one statement, commit), and the statement commits its work itself as it ends, so the
// lock is held for the engine's own work only, never across the network. A booking too big for
// one statement (the engine takes 256 table references in one, ContextsPerBlock of them for the
// parts) sends its parts in as many statements as they need and commits after the last one.
//
// The parts write their rows first. A row that belongs to the period gets :ASSUMED_REPORT_ID,
// the period open when the booking began (NULL when there is none); at the end the booking
// locks the newest record, opens a new period if that one is finished (with the opener's
// record), adds the turnover, and, when the period turns out to be another than the one
// assumed, runs the WhenPeriodMoved statements with :REPORT_ID holding the right one.
//
// A row another booking holds is waited for (up to lockWait, then the booking fails), and
// the statements that met it run again on the committed row within the same statement
// (BookingBlock::AddRepeatable), so bookings of the same articles queue for microseconds
// instead of starting over. Every part must lock the rows it depends on before it reads them
// (MoveStock does), so that two bookings never both create the same row.
class PeriodBooking {
  public:
    static constexpr int ContextsPerBlock = 232;

    explicit PeriodBooking(PeriodOpener opener) : opener_(std::move(opener)) {}

    // How long the booking waits for a row another one holds before it fails.
    std::chrono::seconds lockWait{5};
    // Whether the booking opens a new period when the newest one is finished (a sale, an
    // expense paid from the till). The back office's bookings move stock only: they take the
    // turnover lock to queue with the tills and the day closure, but never start a period
    // (REPORT_ID is then the open period, or NULL), and they add no turnover.
    bool opensPeriod = true;

    // A value the whole booking shares: `psql` assigns it to `name` (declared `type`) at the
    // start; the parts read it as :name and the result carries it.
    void Share(std::string name, std::string type, std::string psql);
    // One part of the work, written into the block that carries it; `contexts` is how many
    // table and procedure references its statements make (an UPDATE counts two: the row read and
    // the row written). Parts run in the order given: a part
    // that locks existing rows goes after the parts that only insert, and such parts go in a
    // fixed order (by article) so that bookings queue instead of deadlocking.
    void Part(std::function<void(BookingBlock&)> write, int contexts = 1);
    // An amount added to a column of the period's turnover record (REPORT, NONFISCALREPORT,
    // EXPENSE) under the lock; a booking without one still takes the lock.
    void AddToTurnover(std::string column, const Decimal& amount);
    // The till's cash must cover `amount`: under the turnover lock, before the turnover is
    // added, the till's float (PRIMARY_SUM of its TILLS row by till and shop, 0 without one) plus
    // the period's REPORT less its EXPENSE (as a magnitude) less `amount` must not be negative;
    // otherwise the booking is refused with the reason kNoCash and writes nothing.
    void RequireCash(const Decimal& amount, int tillNumber, int shopNumber);
    static constexpr const char* kNoCash = "NO_CASH";
    // PSQL run when the period is not the one assumed, to move the rows the parts wrote.
    void WhenPeriodMoved(std::string psql);

    // The statements, in order.
    std::vector<BookingBlock> Blocks() const;

  private:
    struct SharedValue {
        std::string name, type, psql;
    };
    PeriodOpener opener_;
    std::vector<SharedValue> shared_;
    struct PartOfWork {
        std::function<void(BookingBlock&)> write;
        int contexts;
    };
    std::vector<PartOfWork> parts_;
    std::vector<std::pair<std::string, Decimal>> turnover_;
    std::string periodMoved_;
    struct CashNeed {
        Decimal amount;
        int till;
        int shop;
    };
    std::optional<CashNeed> cash_;
};

// Runs the booking; returns the last statement's outputs: REPORT_ID, the period booked into,
// and the shared values by name.
shopdata::Row BookInPeriod(shopdata::Database& db, const PeriodBooking& booking);

// A correction of a turnover already booked (a receipt the printer did not take, a reprint):
// `amount` added to `column` (REPORT, NONFISCALREPORT, EXPENSE) of the record `reportId`, or of
// the open one when `reportId` is empty (nothing when no period is open). One statement under
// that record's own row lock, repeated when it meets a change committed meanwhile.
void CorrectTurnover(shopdata::Database& db, std::optional<std::int64_t> reportId,
                     const std::string& column, const Decimal& amount);

// This till's TILLS row ("tuning.ini" lines 3 and 5), if it has one.
std::optional<shopdata::Row> ReadTillRow(shopdata::Transaction& tx,
                                         const shopdata::TillSettings& till);
// The till's float (PRIMARY_SUM of its row), 0 without a row.
Decimal ReadTillFloat(shopdata::Transaction& tx, const shopdata::TillSettings& till);

// The amounts of a turnover window. `expenses` only counts where the window shows them.
struct TurnoverFigures {
    Decimal turnover{0, 2};
    Decimal till{0, 2};
    Decimal expenses{0, 2};
    Decimal Available() const { return turnover + till - expenses; }
};
// The day closure window and the fiscal view (F4): NONFISCALREPORT and the float.
TurnoverFigures ReadFiscalTurnover(shopdata::Database& db, const shopdata::TillSettings& till);
// All sales (Ctrl+F4, and the takeover of the till): REPORT, the float and the expenses.
TurnoverFigures ReadWholeTurnover(shopdata::Database& db, const shopdata::TillSettings& till);

// What the bookings made on this thread through BookInPeriod have cost, for benchmarks and
// diagnostics: how many committed, and for how long in all bookings of several statements held
// the turnover lock as the client sees it, from the answer of the statement that took it (their
// last) to the end of the commit. (A booking of one statement commits inside the engine as the
// statement ends, and adds nothing here.)
struct BookingStats {
    std::uint64_t bookings = 0;
    std::chrono::nanoseconds turnoverLockHeld{0};
    // Statements repeated within a booking because they met another booking's change.
    std::uint64_t repeatedStatements = 0;
};
BookingStats& ThisThreadBookingStats();

namespace detail {
struct NoTurnoverRecordYet {};
std::optional<TurnoverRecord> LockNewestTurnover(shopdata::Transaction& tx);
} // namespace detail

template <class Work> auto RunPeriodBooking(shopdata::Database& db, Work&& work) {
    try {
        return shopdata::RunBooking(db, [&](shopdata::Transaction& tx) {
            auto newest = detail::LockNewestTurnover(tx);
            if (!newest) throw detail::NoTurnoverRecordYet{};
            return work(tx, newest);
        });
    } catch (const detail::NoTurnoverRecordYet&) {
        // No row to lock: reserve the table, so that two tills cannot both open the first
        // period.
        return shopdata::RunBooking(
            db, [&](shopdata::Transaction& tx) { return work(tx, detail::LockNewestTurnover(tx)); },
            {}, {"REPORTS"});
    }
}

} // namespace shoplogic
