/*
 * Books sales and other changes into the turnover periods kept in REPORTS, and reads a period's
 * figures back. A PeriodBooking collects shared values, parts, turnover additions, a cash check
 * and steps to run when the period moved. Blocks() turns all of these into one or more engine
 * statements: the first fixes the assumed period and the shared values, and later ones take them
 * over through the transaction context. The last statement locks the newest record, opens a period
 * if needed, checks the cash and adds the turnover. BookInPeriod runs the blocks in order inside
 * one transaction, commits and counts the work in per-thread statistics.
 */
#include "Period.h"

#include "Columns.h"
#include "RegionalFormats.h"

#include <algorithm>

namespace shoplogic {

using namespace shopdata;
using columns::FirstCharacters;
using columns::OrZero;

namespace {

// The column list every read of a whole REPORTS row selects, so that TurnoverRecord::FromRow finds
// the columns it reads.
const std::string kTurnoverColumns = TurnoverRecord::Columns;

// Column names are put into the SQL text, not passed as parameters, so only these three may reach
// an UPDATE from Blocks or CorrectTurnover.
bool IsTurnoverColumn(const std::string& column) {
    return column == "REPORT" || column == "NONFISCALREPORT" || column == "EXPENSE";
}

} // namespace

// thread_local gives each thread its own counters, so they are updated without any locking.
BookingStats& ThisThreadBookingStats() {
    static thread_local BookingStats stats;
    return stats;
}

// Can return an older unfinished record when the newest is finished, unlike ReadOpenTurnover. A
// row whose FINISHED is NULL never matches the <> test.
std::optional<TurnoverRecord> ReadUnfinishedTurnover(Transaction& tx) {
    auto row = tx.QueryFirst("SELECT " + kTurnoverColumns +
                             " FROM REPORTS WHERE FINISHED <> 'FINISHED' ORDER BY REPORT_ID DESC");
    if (!row) return std::nullopt;
    return TurnoverRecord::FromRow(*row);
}

// Example: MAX gives 7 and row 7 is locked; another till commits 8, so the next pass locks 8; the
// pass after that reads 8 again and stops. An empty table gives nothing, and so does a locked key
// whose row was not found.
std::optional<TurnoverRecord> detail::LockNewestTurnover(Transaction& tx) {
    // A period another till opened between reading the newest key and locking its row would be
    // newer than the row locked: the newest is read again under the lock until it stays.
    std::optional<std::int64_t> locked;
    std::optional<Row> row;
    for (;;) {
        auto newest = tx.QueryFirst("SELECT MAX(REPORT_ID) FROM REPORTS");
        if (!newest || (*newest)[0].IsNull()) return std::nullopt;
        const std::int64_t key = (*newest)[0].AsInt();
        if (locked == key) break;
        row = tx.QueryFirst(
            "SELECT " + kTurnoverColumns + " FROM REPORTS WHERE REPORT_ID = ? WITH LOCK", {key});
        locked = key;
    }
    if (!row) return std::nullopt;
    return TurnoverRecord::FromRow(*row);
}

// ---------------------------------------------------------------------------------------------
// Bookings with the lock taken last

namespace {

// The values a booking's later statements take over from its first: they live in the
// transaction's context, so no exchange carries them.
const char* const kContextPrefix = "TAVREN_";

} // namespace

// The psql runs in the first statement only and must set `name`; the value then reaches later
// statements through the context.
void PeriodBooking::Share(std::string name, std::string type, std::string psql) {
    shared_.push_back({std::move(name), std::move(type), std::move(psql)});
}

// `contexts` is how many of a statement's ContextsPerBlock this part uses; Blocks never splits a
// part.
void PeriodBooking::Part(std::function<void(BookingBlock&)> write, int contexts) {
    parts_.push_back({std::move(write), contexts});
}

// The column is only checked in Blocks, where an unknown one throws before anything is run.
void PeriodBooking::AddToTurnover(std::string column, const Decimal& amount) {
    turnover_.emplace_back(std::move(column), amount);
}

// Only one cash check is kept, so a later call replaces the earlier one.
void PeriodBooking::RequireCash(const Decimal& amount, int tillNumber, int shopNumber) {
    cash_ = CashNeed{amount, tillNumber, shopNumber};
}

// The steps pile up, one per line, and run together only when the final REPORT_ID differs from the
// assumed one.
void PeriodBooking::WhenPeriodMoved(std::string psql) {
    periodMoved_ += psql;
    periodMoved_ += '\n';
}

// Greedy packing: were the limit 10 and the parts 4, 5 and 3, then 4+5 stays and adding 3 would
// pass 10, so starts is {0, 2, 3}. A part larger than the limit still gets a statement of its own.
// With no parts there is one statement that only does the final locking.
std::vector<BookingBlock> PeriodBooking::Blocks() const {
    // Which parts go into which statement: as many as the engine's references allow.
    std::vector<std::size_t> starts = {0};
    int used = 0;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (used > 0 && used + parts_[i].contexts > ContextsPerBlock) {
            starts.push_back(i);
            used = 0;
        }
        used += parts_[i].contexts;
    }
    starts.push_back(parts_.size());
    const std::size_t count = starts.size() - 1;
    // RDB$SET_CONTEXT in the USER_TRANSACTION namespace lasts only for the transaction, which is
    // why every statement must run in the same one.
    std::vector<std::string> carried = {"ASSUMED_REPORT_ID"};
    for (const SharedValue& v : shared_)
        carried.push_back(v.name);
    std::vector<BookingBlock> blocks(count);
    for (std::size_t k = 0; k < count; ++k) {
        BookingBlock& b = blocks[k];
        // Every statement declares the same outputs and locals, so the code that ends the last one
        // finds them whichever statement that is.
        b.lockWait = lockWait;
        b.Output("REPORT_ID", "INTEGER");
        for (const SharedValue& v : shared_)
            b.Output(v.name, v.type);
        b.Local("ASSUMED_REPORT_ID", "INTEGER");
        b.Local("NEWEST_ID", "INTEGER");
        b.Local("LOCKED_ID", "INTEGER");
        b.Local("PERIOD_FINISHED", "VARCHAR(10)");
        b.Local("PERIOD_REPORT", "NUMERIC(18,2)");
        b.Local("CONTEXT_SET", "INTEGER");
        b.Local("KEY_DRAWN", "BIGINT");
        if (k == 0) {
            // The period open now, read without a lock: the parts' rows are written into it.
            b.Add("SELECT FIRST 1 REPORT_ID, FINISHED, REPORT FROM REPORTS "
                  "ORDER BY REPORT_ID DESC "
                  "INTO :ASSUMED_REPORT_ID, :PERIOD_FINISHED, :PERIOD_REPORT;");
            // A finished newest period, or one with no REPORT, leaves no assumed period, so the
            // parts see NULL. The shared psql runs after this and may use ASSUMED_REPORT_ID.
            b.Add("IF (PERIOD_FINISHED = 'FINISHED' OR PERIOD_REPORT IS NULL) THEN "
                  "ASSUMED_REPORT_ID = NULL;");
            for (const SharedValue& v : shared_)
                b.Add(v.psql);
            // With a single statement nothing follows, so nothing is saved to the context.
            if (count > 1)
                for (const std::string& name : carried)
                    b.Add("CONTEXT_SET = RDB$SET_CONTEXT('USER_TRANSACTION', '" +
                          std::string(kContextPrefix) + name + "', " + name + ");");
        } else {
            // Each later statement first restores the carried values, before its parts use them.
            for (const std::string& name : carried)
                b.Add(name + " = RDB$GET_CONTEXT('USER_TRANSACTION', '" +
                      std::string(kContextPrefix) + name + "');");
        }
        for (std::size_t i = starts[k]; i < starts[k + 1]; ++i)
            parts_[i].write(b);
        if (k + 1 < count) {
            // The parts may have changed the shared values: the next statement goes on from
            // what this one left.
            for (const std::string& name : carried)
                b.Add("CONTEXT_SET = RDB$SET_CONTEXT('USER_TRANSACTION', '" +
                      std::string(kContextPrefix) + name + "', " + name + ");");
            continue;
        }

        // Last: lock the newest turnover record, open a period if it is finished, add the
        // turnover. The newest key is read again under the lock until it stays, as a period
        // another booking opened and committed meanwhile is newer than the row locked. In a
        // shop without any record the first one gets key 1: two tills opening it at once meet
        // on that key, and the second one finds the first one's record.
        std::string end = "LOCKED_ID = NULL;\n"
                          "SELECT MAX(REPORT_ID) FROM REPORTS INTO :NEWEST_ID;\n"
                          "WHILE (NEWEST_ID IS DISTINCT FROM LOCKED_ID) DO\nBEGIN\n"
                          "  SELECT FINISHED, REPORT FROM REPORTS WHERE REPORT_ID = :NEWEST_ID "
                          "WITH LOCK INTO :PERIOD_FINISHED, :PERIOD_REPORT;\n"
                          "  LOCKED_ID = NEWEST_ID;\n"
                          "  SELECT MAX(REPORT_ID) FROM REPORTS INTO :NEWEST_ID;\n"
                          "END\n";
        // Without opening a period, REPORT_ID is the newest record's key only when that record is
        // open, and NULL otherwise. Turnover or cash would have no period to go to, so the booking
        // is refused when it is built.
        if (!opensPeriod) {
            if (!turnover_.empty() || cash_)
                throw DatabaseError("A booking that opens no period adds no turnover");
            end += "REPORT_ID = IIF(NEWEST_ID IS NOT NULL AND PERIOD_FINISHED IS DISTINCT FROM "
                   "'FINISHED' AND PERIOD_REPORT IS NOT NULL, NEWEST_ID, NULL);\n";
            if (!periodMoved_.empty())
                end += "IF (REPORT_ID IS DISTINCT FROM ASSUMED_REPORT_ID) THEN\nBEGIN\n" +
                       periodMoved_ + "END\n";
            b.AddRepeatable(end);
            continue;
        }
        // The three cases: an open newest record is reused; an empty table gets record 1;
        // otherwise REPORTS_I is given key 0 and returns the key it made into REPORT_ID.
        const std::string today = b.Common("TODAY", "DATE", Today());
        const std::string now = b.Input("VARCHAR(15)", FormatTime(CurrentTime()));
        const std::string opener = b.Input("INTEGER", opener_.operatorId);
        const std::string till = b.Input("INTEGER", opener_.tillNumber);
        const std::string shop = b.Input("INTEGER", opener_.shopNumber);
        const std::string name = b.Input("VARCHAR(35)", FirstCharacters(opener_.operatorName, 35));
        end += "IF (NEWEST_ID IS NOT NULL AND PERIOD_FINISHED IS DISTINCT FROM 'FINISHED' AND "
               "PERIOD_REPORT IS NOT NULL) THEN\n  REPORT_ID = NEWEST_ID;\n"
               "ELSE IF (NEWEST_ID IS NULL) THEN\nBEGIN\n  REPORT_ID = 1;\n"
               "  INSERT INTO REPORTS (REPORT_ID, R_DATE, R_TIME, REPORT, OPERATOR_ID, "
               "NONFISCALREPORT, TEAM, TILL, EXPENSE, FINISHED, MAGAZIN_ID, OPERATOR_NAME) "
               "VALUES (1, " +
               today + ", " + now + ", 0, " + opener + ", 0, 0, " + till + ", 0, 'NOT', " + shop +
               ", " + name +
               ");\n"
               // The key was given, not drawn: the generator must not hand it out again.
               "  IF (GEN_ID(GEN_REPORTS_ID, 0) < 1) THEN KEY_DRAWN = GEN_ID(GEN_REPORTS_ID, 1);\n"
               "END\n"
               "ELSE EXECUTE PROCEDURE REPORTS_I (0, " +
               today + ", " + now + ", 0, " + opener + ", 0, 0, " + till + ", 0, 'NOT', " + shop +
               ", " + name + ") RETURNING_VALUES :REPORT_ID;\n";
        // Example: a float of 100, REPORT 50 and EXPENSE -30 give 100 + 50 - 30 = 120; an amount
        // of 130 leaves -10, so BOOKING_REFUSED is raised with kNoCash. The period is read after
        // it may have been opened, so a new one counts REPORT 0, and a missing till row counts 0.
        if (cash_) {
            b.Local("TILL_FLOAT", "NUMERIC(18,2)");
            b.Local("PERIOD_EXPENSE", "NUMERIC(18,2)");
            end += "TILL_FLOAT = NULL;\nSELECT FIRST 1 PRIMARY_SUM FROM TILLS WHERE TILL_NUM = " +
                   b.Input("INTEGER", cash_->till) +
                   " AND MAGAZIN_ID = " + b.Input("INTEGER", cash_->shop) +
                   " ORDER BY ID INTO :TILL_FLOAT;\n"
                   "SELECT REPORT, EXPENSE FROM REPORTS WHERE REPORT_ID = :REPORT_ID "
                   "INTO :PERIOD_REPORT, :PERIOD_EXPENSE;\n"
                   "IF (COALESCE(TILL_FLOAT, 0) + COALESCE(PERIOD_REPORT, 0) - "
                   "ABS(COALESCE(PERIOD_EXPENSE, 0)) - " +
                   b.Input("NUMERIC(18,3)", cash_->amount) +
                   " < 0) THEN EXCEPTION BOOKING_REFUSED '" + kNoCash + "';\n";
        }
        // COALESCE lets a NULL column start from 0; all the columns change in one UPDATE of the
        // locked record.
        if (!turnover_.empty()) {
            std::string update = "UPDATE REPORTS SET ";
            for (std::size_t i = 0; i < turnover_.size(); ++i) {
                const std::string& column = turnover_[i].first;
                if (!IsTurnoverColumn(column))
                    throw DatabaseError("Not a turnover column: " + column);
                update += (i ? ", " : "") + column + " = COALESCE(" + column + ", 0) + " +
                          b.Input("NUMERIC(18,2)", turnover_[i].second);
            }
            end += update + " WHERE REPORT_ID = :REPORT_ID;\n";
        }
        if (!periodMoved_.empty())
            end += "IF (REPORT_ID IS DISTINCT FROM ASSUMED_REPORT_ID) THEN\nBEGIN\n" +
                   periodMoved_ + "END\n";
        // The unique-key violation named here is the one two tills meet when both insert record 1.
        b.AddRepeatable(end, "GDSCODE unique_key_violation");
    }
    return blocks;
}

// Returns the output row of the last statement; Blocks always gives at least one statement, so
// `out` is always set.
Row BookInPeriod(Database& db, const PeriodBooking& booking) {
    RetryPolicy policy;
    policy.lockWait = booking.lockWait;
    const std::vector<BookingBlock> blocks = booking.Blocks();
    // A booking of one statement commits as that statement ends, inside the engine: the turnover
    // lock its end takes is never held while an answer and a commit cross the network. A longer
    // one commits after its last statement.
    policy.commitEachStatement = blocks.size() == 1;
    return RunBooking(
        db,
        [&](Transaction& tx) {
            std::optional<Row> out;
            std::uint64_t repeated = 0;
            for (const BookingBlock& block : blocks) {
                out = block.Run(tx);
                // REPEATED is summed over all the statements into the thread's statistics.
                if (out->Has("REPEATED")) repeated += (*out)["REPEATED"].AsInt();
            }
            // The last statement took the turnover lock; it is held until the commit ends.
            const auto locked = std::chrono::steady_clock::now();
            tx.Commit();
            BookingStats& stats = ThisThreadBookingStats();
            ++stats.bookings;
            stats.repeatedStatements += repeated;
            // With a commit on each statement the lock was already released inside the engine, so
            // no lock time is counted.
            if (!policy.commitEachStatement)
                stats.turnoverLockHeld += std::chrono::steady_clock::now() - locked;
            return std::move(*out);
        },
        policy);
}

// Without reportId only the newest record is changed, and only while it is unfinished; when it is
// finished the UPDATE changes no row and no error is raised.
void CorrectTurnover(Database& db, std::optional<std::int64_t> reportId, const std::string& column,
                     const Decimal& amount) {
    if (!IsTurnoverColumn(column)) throw DatabaseError("Not a turnover column: " + column);
    RetryPolicy policy;
    policy.lockWait = std::chrono::seconds(5);
    policy.commitEachStatement = true;
    const std::string set =
        "UPDATE REPORTS SET " + column + " = COALESCE(" + column + ", 0) + ? WHERE ";
    RunBooking(
        db,
        [&](Transaction& tx) {
            if (reportId)
                tx.Execute(set + "REPORT_ID = ?", {amount, *reportId});
            else
                tx.Execute(set + "REPORT_ID = (SELECT MAX(REPORT_ID) FROM REPORTS) AND "
                                 "FINISHED IS DISTINCT FROM 'FINISHED'",
                           {amount});
        },
        policy);
}

// Looks only at the newest key: when that record is finished there is nothing, even if an older
// one is still open.
std::optional<TurnoverRecord> ReadOpenTurnover(Transaction& tx) {
    auto row =
        tx.QueryFirst("SELECT " + kTurnoverColumns +
                      " FROM REPORTS WHERE REPORT_ID = (SELECT MAX(REPORT_ID) FROM REPORTS)");
    if (!row) return std::nullopt;
    TurnoverRecord r = TurnoverRecord::FromRow(*row);
    if (r.finished) return std::nullopt;
    return r;
}

std::optional<TurnoverRecord> ReadOpenTurnover(Database& db) {
    Transaction tx = db.Begin();
    auto r = ReadOpenTurnover(tx);
    tx.Commit();
    return r;
}

// Reuses the newest record on the same condition as the final statement of Blocks: unfinished and
// REPORT not NULL; otherwise it appends a new record.
std::int64_t OpenPeriod(Transaction& tx, const std::optional<TurnoverRecord>& newest,
                        const PeriodOpener& opener) {
    if (newest && !newest->finished && newest->report) return newest->reportId;
    return AppendThroughInsertProcedure(
        tx, "REPORTS",
        {{"NONFISCALREPORT", Decimal(0, 2)},
         {"REPORT", Decimal(0, 2)},
         {"OPERATOR_ID", opener.operatorId},
         {"OPERATOR_NAME", FirstCharacters(opener.operatorName, 35)},
         {"R_DATE", Today()},
         {"R_TIME", FormatTime(CurrentTime())},
         {"FINISHED", "NOT"},
         {"TILL", opener.tillNumber},
         {"MAGAZIN_ID", opener.shopNumber}});
}

// With several rows for one till and shop, the one with the lowest ID is used, as in the cash
// check of Blocks.
std::optional<Row> ReadTillRow(Transaction& tx, const TillSettings& till) {
    return tx.QueryFirst("SELECT * FROM TILLS WHERE TILL_NUM = ? AND MAGAZIN_ID = ? ORDER BY ID",
                         {till.tillNumber, till.shopNumber});
}

// No till row gives 0.00.
Decimal ReadTillFloat(Transaction& tx, const TillSettings& till) {
    auto row = ReadTillRow(tx, till);
    return row ? OrZero((*row)["PRIMARY_SUM"]) : Decimal(0, 2);
}

namespace {

Decimal ZeroIfNull(const std::optional<Decimal>& amount) {
    return amount ? *amount : Decimal(0, 2);
}

} // namespace

// The turnover here is the unfinished record's nonFiscalReport; the expenses are left unset. Both
// values are read in one transaction, so they belong to the same moment.
TurnoverFigures ReadFiscalTurnover(Database& db, const TillSettings& till) {
    TurnoverFigures f;
    Transaction tx = db.Begin();
    if (auto open = ReadUnfinishedTurnover(tx)) f.turnover = ZeroIfNull(open->nonFiscalReport);
    f.till = ReadTillFloat(tx, till);
    tx.Commit();
    return f;
}

// Takes REPORT and EXPENSE from the newest unfinished record, with NULL read as 0.00; without such
// a record both stay at their defaults.
TurnoverFigures ReadWholeTurnover(Database& db, const TillSettings& till) {
    TurnoverFigures f;
    Transaction tx = db.Begin();
    if (auto open = ReadUnfinishedTurnover(tx)) {
        f.turnover = ZeroIfNull(open->report);
        f.expenses = ZeroIfNull(open->expense);
    }
    f.till = ReadTillFloat(tx, till);
    tx.Commit();
    return f;
}

} // namespace shoplogic
