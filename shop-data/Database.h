#pragma once
// Database access over the Firebird client library's object interface.
//
// A database name without a host ("/opt/tavren/DATA/AD.GDB") opens the file in this process
// through the embedded engine; "host:path" or "host/port:path" goes through a Firebird server.
// The connection speaks UTF-8 and the databases store code page 1251, so texts cross this layer
// as UTF-8 and are converted by the engine.
//
// Every transaction is read committed, record version, no wait: a row another till is changing
// is an immediate lock conflict instead of a hang, and RunBooking repeats the whole booking when
// that happens. Values reach SQL only as bound parameters ("?"). Failures are DatabaseError
// exceptions carrying the engine's own message.

#include "Decimal.h"
#include "RegionalFormats.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace shopdata {

class DatabaseError : public std::runtime_error {
  public:
    DatabaseError(const std::string& message, std::vector<std::intptr_t> codes = {},
                  std::string sqlState = {});
    // The engine's error codes (isc_...), outermost first.
    const std::vector<std::intptr_t>& Codes() const { return codes_; }
    bool Has(std::intptr_t code) const;
    const std::string& SqlState() const { return sqlState_; }
    // Another transaction holds or changed the row: lock conflict, update conflict, deadlock.
    bool IsLockConflict() const;
    // A lock wait that ran out, when the engine says so (Firebird 3 mostly reports it as a
    // conflict; see WaitRanOut).
    bool IsLockTimeout() const;
    // The server could not be reached or the connection to it broke.
    bool IsNetworkError() const;

  private:
    std::vector<std::intptr_t> codes_;
    std::string sqlState_;
};

// One column value. A default-constructed Value is SQL NULL. Reading a NULL gives 0, an empty
// text or a default date, as a data-aware field does; ask IsNull() where the difference counts.
class Value {
  public:
    using Variant = std::variant<std::monostate, std::int64_t, Decimal, std::string, Date,
                                 TimeOfDay, Timestamp, double, bool>;

    Value() = default;
    Value(std::monostate) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(unsigned v) : v_(static_cast<std::int64_t>(v)) {}
    Value(unsigned long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(unsigned long long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(const Decimal& v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(const Date& v) : v_(v) {}
    Value(const TimeOfDay& v) : v_(v) {}
    Value(const Timestamp& v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(bool v) : v_(v) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    const Variant& Get() const { return v_; }

    // Whole numbers; a decimal is rounded half away from zero, a text is parsed.
    std::int64_t AsInt() const;
    // Exact for integer and decimal columns; a text is parsed ("," or "."); throws
    // std::invalid_argument for a text that is no number.
    Decimal AsDecimal() const;
    // Numbers with all the decimals of their column ("12.500"), dates "dd.mm.yyyy", times
    // "hh:mm:ss"; NULL is "".
    std::string AsString() const;
    Date AsDate() const;
    TimeOfDay AsTime() const;
    double AsDouble() const;

    friend bool operator==(const Value&, const Value&) = default;

  private:
    Variant v_;
};

inline const Value Null{};

using Params = std::vector<Value>;

// One result row; columns by position or by name (case-insensitive, the column's alias).
class Row {
  public:
    Row(std::shared_ptr<const std::vector<std::string>> names, std::vector<Value> values)
        : names_(std::move(names)), values_(std::move(values)) {}
    std::size_t Size() const { return values_.size(); }
    const Value& operator[](std::size_t index) const { return values_.at(index); }
    // Throws std::out_of_range naming the column when the row has none of that name.
    const Value& operator[](std::string_view name) const;
    bool Has(std::string_view name) const;
    const std::vector<std::string>& Names() const { return *names_; }

  private:
    std::shared_ptr<const std::vector<std::string>> names_;
    std::vector<Value> values_;
};

// How the programs connect: the user name and password of "params.ini".
struct ConnectionParams {
    std::string user;
    std::string password;
    std::string role;
};

// Reads connection parameter lines the way "params.ini" writes them, exactly as written:
// "user_name=SYSDBA", "password=plumtrove", also "sql_role_name=..." and "lc_ctype=..." (the
// connection always speaks UTF-8, so the latter is accepted and not used). Names are
// case-insensitive; empty lines are skipped. An unknown name throws DatabaseError.
ConnectionParams ParseConnectionLines(const std::vector<std::string>& lines);

// The cash station's built-in connection: "user_name=sysdba", "password=" + the SYSDBA password.
std::vector<std::string> DefaultConnectionLines();
// $TAVREN_HOME/DATA/AD.GDB and ADMIN.GDB.
std::string DefaultShopDatabase();
std::string DefaultAdminDatabase();

class Database;

// A database as a program's configuration names it, attached when it is needed: the till's
// identification opens it for each login and closes it after.
struct ShopConnection {
    std::string database;
    std::vector<std::string> parameterLines;
    Database Attach() const;
};

namespace detail {
struct DatabaseImpl;
struct TransactionImpl;
} // namespace detail

class Transaction {
  public:
    Transaction(Transaction&&) noexcept;
    Transaction& operator=(Transaction&&) noexcept;
    ~Transaction(); // rolls back what was not committed

    // Runs a statement that returns no rows.
    void Execute(std::string_view sql, const Params& params = {});
    // As Execute, and returns the number of rows the INSERT, UPDATE or DELETE changed (through a
    // server that costs one more exchange, so Execute does not ask).
    std::uint64_t ExecuteCounting(std::string_view sql, const Params& params = {});
    // All rows of a SELECT, or the output row of EXECUTE PROCEDURE.
    std::vector<Row> Query(std::string_view sql, const Params& params = {});
    // The first row only, or nothing.
    std::optional<Row> QueryFirst(std::string_view sql, const Params& params = {});
    // The one row of a statement that returns exactly one (an aggregate, an EXECUTE BLOCK that
    // ends in SUSPEND), fetched with the execution itself: through a server one exchange
    // instead of two. A second row is an error of the engine, no row a DatabaseError.
    Row QuerySingle(std::string_view sql, const Params& params = {});

    void Commit();
    void Rollback();
    bool Active() const;

  private:
    friend class Database;
    explicit Transaction(std::unique_ptr<detail::TransactionImpl> impl);
    std::unique_ptr<detail::TransactionImpl> impl_;
};

class Database {
  public:
    static Database Attach(const std::string& name, const ConnectionParams& params);
    // With the parameter lines of "params.ini" (see ParseConnectionLines).
    static Database Attach(const std::string& name, const std::vector<std::string>& paramLines);

    struct CreateOptions {
        std::string charset = "WIN1251";
        int pageSize = 8192;
        bool forcedWrites = true; // off only for throw-away databases: a crash may lose commits
    };
    // Creates an empty database in SQL dialect 3 and returns the connection to it.
    static Database Create(const std::string& name, const ConnectionParams& params,
                           const CreateOptions& options);
    static Database Create(const std::string& name, const ConnectionParams& params) {
        return Create(name, params, CreateOptions{});
    }

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database(); // detaches; transactions still open are rolled back first

    // A new read-committed, record-version, no-wait read-write transaction.
    Transaction Begin();
    // As Begin, and reserves the tables for protected write: until it ends no other
    // transaction writes to them (one that tries meets a lock conflict), and it cannot start
    // while another transaction has written to them.
    Transaction Begin(const std::vector<std::string>& protectedTables);
    // As Begin(protectedTables), but a row another transaction holds is waited for, up to
    // `lockWait` (0: no wait). When the holder commits, an UPDATE or DELETE that waited still
    // fails with an update conflict, so the caller repeats it at once, on the committed row; a
    // SELECT ... WITH LOCK that waited takes the committed row (or finds it deleted), so work
    // that locks a row before it changes it meets no conflict.
    // `commitEachStatement`: the engine commits the work of every statement that succeeds as
    // the statement ends, in the same exchange, and releases its locks there (the transaction
    // goes on for the next statement; Commit still ends it). A statement that fails leaves
    // nothing, as always. For work that is one statement.
    Transaction Begin(const std::vector<std::string>& protectedTables,
                      std::chrono::seconds lockWait, bool commitEachStatement = false);

    // A read-only snapshot: every statement in it sees the database as it was committed when
    // the transaction began, so several figures read one after the other (a list's totals) fit
    // together even while the tills book. It holds no locks; end it soon, as it keeps the record
    // versions it may see alive.
    Transaction BeginSnapshot();

    // The connection's look-up transaction: read-only and read committed, begun on first use
    // and kept open until the connection detaches. Each statement sees what is committed when
    // it runs; such a transaction holds no locks and keeps no old record versions alive, so a
    // short read through it costs no exchange with the server to begin or end.
    Transaction& Lookups();

    // The exchanges with the server this connection has made: each begin, commit, rollback,
    // statement prepared, statement run, cursor opened and first fetch, row count and blob
    // read counts one, whether or not the database is in fact reached through a network (the
    // embedded engine counts the same, so a test can hold the count of a piece of work).
    std::uint64_t RoundTrips() const;
    // The attempts RunBooking has repeated on this connection after a lock conflict (it calls
    // CountRetry for each).
    std::uint64_t Retries() const;
    void CountRetry();
    void Detach();
    // Deletes the database file; the connection is gone afterwards.
    void Drop();
    // Turns synchronous writes on or off for the database file (needs the owner or SYSDBA).
    void SetForcedWrites(bool on);

    const std::string& Name() const;

  private:
    explicit Database(std::shared_ptr<detail::DatabaseImpl> impl);
    Transaction Start(const std::vector<unsigned char>& tpb);
    std::shared_ptr<detail::DatabaseImpl> impl_;
};

// How often and how patiently RunBooking repeats a booking that met another till's lock.
struct RetryPolicy {
    int attempts = 25;
    std::chrono::milliseconds pause{10}; // grows with each attempt, with a little jitter
    // > 0: each attempt waits up to this long for rows another transaction holds (see Begin),
    // and an attempt that met a conflict after waiting is repeated without a pause, as the
    // holder has just finished.
    std::chrono::seconds lockWait{0};
    // For work that is a single statement: it commits as it ends (see Begin).
    bool commitEachStatement = false;
};

namespace detail {
void PauseBeforeRetry(const RetryPolicy& policy, int attempt);
}
// An attempt that met a conflict after waiting this long waited for the whole `lockWait`: the
// engine counts its lock waits in whole seconds and may end one up to a second early.
constexpr std::chrono::milliseconds WaitRanOut(std::chrono::milliseconds lockWait) {
    return std::max(lockWait - std::chrono::seconds(1), lockWait / 2);
}

// Runs `work(Transaction&)` in one transaction and commits it. When a statement meets a lock
// or update conflict from another transaction, everything is rolled back and the whole booking
// runs again from the start (so values it read are read afresh), up to policy.attempts times;
// then the conflict is thrown. Any other error rolls back and is thrown at once. Returns what
// `work` returns. With `protectedTables` each attempt's transaction reserves them (see Begin).
template <class Work>
auto RunBooking(Database& db, Work&& work, const RetryPolicy& policy = {},
                const std::vector<std::string>& protectedTables = {})
    -> std::invoke_result_t<Work&, Transaction&> {
    using Result = std::invoke_result_t<Work&, Transaction&>;
    for (int attempt = 1;; ++attempt) {
        const auto started = std::chrono::steady_clock::now();
        try {
            Transaction tx = db.Begin(protectedTables, policy.lockWait, policy.commitEachStatement);
            // Work that commits itself (to time its commit) is left committed.
            if constexpr (std::is_void_v<Result>) {
                work(tx);
                if (tx.Active()) tx.Commit();
                return;
            } else {
                Result result = work(tx);
                if (tx.Active()) tx.Commit();
                return result;
            }
        } catch (const DatabaseError& e) {
            if (!e.IsLockConflict() || attempt >= policy.attempts) throw;
            // Waiting that ran out means a holder that does not finish: no use going on. (The
            // engine reports it as the same conflict as a holder that committed.)
            if (policy.lockWait.count() > 0 &&
                (e.IsLockTimeout() ||
                 std::chrono::steady_clock::now() - started >= WaitRanOut(policy.lockWait)))
                throw;
            db.CountRetry();
        }
        if (policy.lockWait.count() == 0) detail::PauseBeforeRetry(policy, attempt);
    }
}

// Append through the insert procedure: executes TABLE_I with its inputs at their defaults,
// which appends a row whose key is larger than every existing key, then writes `columns` into
// exactly that row, all inside `tx`. Returns the new key. Column names are written into the
// statement, so they must be plain identifiers; values are bound.
std::int64_t
AppendThroughInsertProcedure(Transaction& tx, std::string_view table,
                             const std::vector<std::pair<std::string, Value>>& columns);

// The key column a table's insert procedure fills: REPORT_ID for REPORTS, ID elsewhere.
std::string_view KeyColumnOf(std::string_view table);

} // namespace shopdata
