/*
 * Wraps the Firebird client's object interface. A Database owns a shared DatabaseImpl holding the
 * attachment, a per-connection cache of prepared statements and counters of server exchanges; each
 * Transaction holds a TransactionImpl that points back to it. Every statement goes through
 * TransactionImpl::Run, which prepares or reuses the statement and binds the Values into an input
 * message built to their shapes. Run then either walks a cursor or executes once, reading each
 * output column back into a Value. Client failures surface through the Call helper as
 * DatabaseError, carrying the engine's codes and SQLSTATE. Connections always use UTF-8 and
 * dialect 3.
 */
#include "Database.h"

#include "ConfigFiles.h"
#include "Cp1251.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <random>
#include <thread>
#include <unordered_map>

using namespace Firebird;

namespace shopdata {

namespace {

// Engine character-set ids, compared with the charset reported for output columns and set on
// string parameters.
constexpr unsigned CharsetUtf8 = 4;
constexpr unsigned CharsetOctets = 1;
// The system's database password: the built-in connection of the cash station.
constexpr const char* SysdbaPassword = "plumtrove";
// Statements the layer keeps prepared per connection; enough for every statement of a window.
constexpr std::size_t StatementCacheLimit = 256;

// The function-local static asks the client library for the master interface once; every other
// interface is reached through it.
IMaster* Master() {
    static IMaster* master = fb_get_master_interface();
    return master;
}

IUtil* Util() {
    static IUtil* util = Master()->getUtilInterface();
    return util;
}

// Folds ASCII letters only. Bytes of other characters must match exactly, and texts of different
// byte lengths never match.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        if (x != y) return false;
    }
    return true;
}

// Builds the message from the formatted status, collects every error code that follows an
// isc_arg_gds tag, and adds the five-character SQLSTATE.
DatabaseError ErrorFrom(IStatus* status) {
    char text[4096];
    Util()->formatStatus(text, sizeof text, status);
    std::vector<std::intptr_t> codes;
    const intptr_t* v = status->getErrors();
    // Each argument takes two slots, a tag and a value, except isc_arg_cstring, which carries a
    // length and a pointer and so takes three.
    for (std::size_t i = 0; v[i] != isc_arg_end;) {
        if (v[i] == isc_arg_gds) codes.push_back(v[i + 1]);
        i += v[i] == isc_arg_cstring ? 3 : 2;
    }
    char state[6] = {};
    fb_sqlstate(state, v);
    return DatabaseError(text, std::move(codes), state);
}

// Runs one call of the client library and turns its failure into a DatabaseError.
class Call {
  public:
    // Each Call owns one status object, disposed with it. The throwing wrapper around that status
    // makes every failing client call raise FbException.
    Call() : status_(Master()->getStatus()), wrapper_(status_) {}
    ~Call() { status_->dispose(); }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    template <class F> auto operator()(F&& f) {
        // init clears whatever an earlier call through the same Call left in the status, so one
        // Call can serve several client calls in turn, as Run does.
        wrapper_.init();
        try {
            return f(&wrapper_);
        } catch (const FbException& e) {
            // The FbException never leaves this class; callers see only a DatabaseError with the
            // engine's codes.
            throw ErrorFrom(e.getStatus());
        }
    }

  private:
    IStatus* status_;
    ThrowStatusWrapper wrapper_;
};

// The engine counts dates in days from 17 November 1858, the base of the Modified Julian Day;
// EncodeDate and DecodeDate subtract and add this base.
std::chrono::sys_days Epoch() {
    return std::chrono::sys_days(std::chrono::year(1858) / std::chrono::November / 17);
}

ISC_DATE EncodeDate(const Date& d) {
    return static_cast<ISC_DATE>((std::chrono::sys_days(d) - Epoch()).count());
}

Date DecodeDate(ISC_DATE d) {
    return Date(Epoch() + std::chrono::days(d));
}

// The engine keeps time in ten-thousandths of a second since midnight. 13:05:30 with fraction 2500
// gives ((13*60+5)*60+30)*10000+2500 = 471302500, and DecodeTime reverses this by remainders and
// division.
ISC_TIME EncodeTime(const TimeOfDay& t) {
    return static_cast<ISC_TIME>(((t.hour * 60 + t.minute) * 60 + t.second) * 10000 + t.fraction);
}

TimeOfDay DecodeTime(ISC_TIME t) {
    TimeOfDay r;
    r.fraction = static_cast<int>(t % 10000);
    t /= 10000;
    r.second = static_cast<int>(t % 60);
    t /= 60;
    r.minute = static_cast<int>(t % 60);
    r.hour = static_cast<int>(t / 60);
    return r;
}

// Cuts a CHAR column read through a UTF-8 connection to its declared number of characters:
// the engine pads it with blanks to four bytes per character.
std::string CutChar(const char* data, unsigned bytes, unsigned charset) {
    // A column in any other charset only has its trailing blanks trimmed.
    std::string s(data, bytes);
    if (charset != CharsetUtf8) {
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
    // The byte length divided by four is the declared character count, and cutting after that many
    // characters drops only the padding. A CHAR(3) holding "ab" arrives as 12 bytes and keeps "ab
    // ", the blank of its declared width included.
    std::size_t chars = bytes / 4, pos = 0, n = 0;
    while (pos < s.size() && n < chars) {
        auto b = static_cast<unsigned char>(s[pos]);
        pos += b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        ++n;
    }
    // A lead byte near the end can push pos past the text, hence the min.
    s.resize(std::min(pos, s.size()));
    return s;
}

// Type, charset, scale and message positions of one output column, read once at prepare time so
// that each fetch needs no metadata calls.
struct OutputColumn {
    unsigned type, subType, length, charset, offset, nullOffset;
    int scale;
};

// The signature of one bound parameter; a prepared statement rebuilds its input message only
// when the kinds of values bound to it change.
struct ParamShape {
    unsigned type = 0; // 0: the statement's own type (a NULL)
    int scale = 0;
    unsigned length = 0;
    bool operator==(const ParamShape&) const = default;
};

// Rounds a string's byte length up to a power of two starting at 32. Strings of 40 and 60 bytes
// both get a 64-byte slot and so share one input message; an empty string still gets 32.
unsigned Bucket(std::size_t bytes) {
    unsigned n = 32;
    while (n < bytes)
        n *= 2;
    return n;
}

// A Decimal binds as a 64-bit integer whose engine scale is the negative of its digits after the
// point. Whatever the earlier branches do not match binds as a one-byte boolean.
ParamShape ShapeOf(const Value& v) {
    return std::visit(
        [](const auto& x) -> ParamShape {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {0, 0, 0};
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return {SQL_INT64, 0, 8};
            else if constexpr (std::is_same_v<T, Decimal>)
                return {SQL_INT64, -x.Scale(), 8};
            else if constexpr (std::is_same_v<T, std::string>)
                return {SQL_VARYING, 0, Bucket(x.size())};
            else if constexpr (std::is_same_v<T, Date>)
                return {SQL_TYPE_DATE, 0, 4};
            else if constexpr (std::is_same_v<T, TimeOfDay>)
                return {SQL_TYPE_TIME, 0, 4};
            else if constexpr (std::is_same_v<T, Timestamp>)
                return {SQL_TIMESTAMP, 0, 8};
            else if constexpr (std::is_same_v<T, double>)
                return {SQL_DOUBLE, 0, 8};
            else
                return {SQL_BOOLEAN, 0, 1};
        },
        v.Get());
}

// Only selects, plain DML and procedure calls are kept; any other statement type is prepared again
// on every run.
bool Cacheable(unsigned type) {
    return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_insert ||
           type == isc_info_sql_stmt_update || type == isc_info_sql_stmt_delete ||
           type == isc_info_sql_stmt_exec_procedure || type == isc_info_sql_stmt_select_for_upd;
}

// Guards every name spliced into SQL text: one to 31 ASCII letters, digits, underscores or
// dollars, not starting with a digit.
bool IsIdentifier(std::string_view s) {
    if (s.empty() || s.size() > 31) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '$'))
            return false;
    return !(s[0] >= '0' && s[0] <= '9');
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Errors and values

DatabaseError::DatabaseError(const std::string& message, std::vector<std::intptr_t> codes,
                             std::string sqlState)
    : std::runtime_error(message), codes_(std::move(codes)), sqlState_(std::move(sqlState)) {}

bool DatabaseError::Has(std::intptr_t code) const {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

// Any listed code counts, a lock timeout included; IsLockTimeout singles out that one case within
// the group.
bool DatabaseError::IsLockConflict() const {
    return Has(isc_lock_conflict) || Has(isc_update_conflict) || Has(isc_deadlock) ||
           Has(isc_concurrent_transaction) || Has(isc_lock_timeout);
}

bool DatabaseError::IsLockTimeout() const {
    return Has(isc_lock_timeout);
}

bool DatabaseError::IsNetworkError() const {
    return Has(isc_network_error) || Has(isc_net_connect_err) || Has(isc_net_read_err) ||
           Has(isc_net_write_err) || Has(isc_conn_lost);
}

// A Decimal or a numeric string is rounded to whole units, and a double is truncated by the cast.
// NULL and an empty string give 0; dates and times throw.
std::int64_t Value::AsInt() const {
    return std::visit(
        [](const auto& x) -> std::int64_t {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::int64_t>)
                return x;
            else if constexpr (std::is_same_v<T, Decimal>)
                return x.Rounded(0).Units();
            else if constexpr (std::is_same_v<T, std::string>)
                return x.empty() ? 0 : Decimal::FromString(x).Rounded(0).Units();
            else if constexpr (std::is_same_v<T, double>)
                return static_cast<std::int64_t>(x);
            else if constexpr (std::is_same_v<T, bool>)
                return x ? 1 : 0;
            else if constexpr (std::is_same_v<T, std::monostate>)
                return 0;
            else
                throw std::invalid_argument("The value is not a number");
        },
        v_);
}

Decimal Value::AsDecimal() const {
    return std::visit(
        [](const auto& x) -> Decimal {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::int64_t>)
                return Decimal::FromInteger(x);
            else if constexpr (std::is_same_v<T, Decimal>)
                return x;
            else if constexpr (std::is_same_v<T, std::string>)
                return x.empty() ? Decimal() : Decimal::FromString(x);
            else if constexpr (std::is_same_v<T, bool>)
                return Decimal::FromInteger(x ? 1 : 0);
            else if constexpr (std::is_same_v<T, std::monostate>)
                return Decimal();
            else
                throw std::invalid_argument("The value is not an exact number");
        },
        v_);
}

// NULL gives an empty string and a bool gives "1" or "0"; dates and times use FormatDate and
// FormatTime.
std::string Value::AsString() const {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return std::to_string(x);
            else if constexpr (std::is_same_v<T, Decimal>)
                return x.ToString();
            else if constexpr (std::is_same_v<T, std::string>)
                return x;
            else if constexpr (std::is_same_v<T, Date>)
                return FormatDate(x);
            else if constexpr (std::is_same_v<T, TimeOfDay>)
                return FormatTime(x);
            else if constexpr (std::is_same_v<T, Timestamp>)
                return FormatDate(x.date) + " " + FormatTime(x.time);
            else if constexpr (std::is_same_v<T, double>) {
                // to_chars, unlike printf, never takes the decimal point from the locale.
                char buf[32];
                auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
                return std::string(buf, end.ptr);
            } else
                return x ? "1" : "0";
        },
        v_);
}

// A string counts only if ParseDate reads it, and NULL yields a default Date. AsTime below follows
// the same order with ParseTime.
Date Value::AsDate() const {
    if (auto d = std::get_if<Date>(&v_)) return *d;
    if (auto t = std::get_if<Timestamp>(&v_)) return t->date;
    if (auto s = std::get_if<std::string>(&v_))
        if (auto d = ParseDate(*s)) return *d;
    if (IsNull()) return Date{};
    throw std::invalid_argument("The value is not a date");
}

TimeOfDay Value::AsTime() const {
    if (auto t = std::get_if<TimeOfDay>(&v_)) return *t;
    if (auto ts = std::get_if<Timestamp>(&v_)) return ts->time;
    if (auto s = std::get_if<std::string>(&v_))
        if (auto t = ParseTime(*s)) return *t;
    if (IsNull()) return TimeOfDay{};
    throw std::invalid_argument("The value is not a time");
}

// Divides the exact value's integer units by ten to the power of its scale: units 12345 at scale 2
// give 12345 / 100 = 123.45.
double Value::AsDouble() const {
    if (auto d = std::get_if<double>(&v_)) return *d;
    if (IsNull()) return 0;
    if (auto s = std::get_if<std::string>(&v_); s && s->empty()) return 0;
    // Through the exact value, not strtod, whose decimal point follows the locale.
    Decimal exact = AsDecimal();
    double scale = 1;
    for (int i = 0; i < exact.Scale(); ++i)
        scale *= 10;
    return static_cast<double>(exact.Units()) / scale;
}

// Searches the shared column names linearly, ignoring ASCII case; when aliases repeat, the first
// column wins.
const Value& Row::operator[](std::string_view name) const {
    for (std::size_t i = 0; i < names_->size(); ++i)
        if (EqualsIgnoringCase((*names_)[i], name)) return values_[i];
    throw std::out_of_range("No column " + std::string(name) + " in the result");
}

bool Row::Has(std::string_view name) const {
    for (const std::string& n : *names_)
        if (EqualsIgnoringCase(n, name)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Connection parameters

ConnectionParams ParseConnectionLines(const std::vector<std::string>& lines) {
    // Each line is name=value, and a line without '=' gets an empty value. A trailing carriage
    // return from a CRLF file is dropped and blank lines are skipped. lc_ctype is accepted but not
    // stored, because OpenAttachment always asks for UTF8. Any other unknown name throws.
    ConnectionParams p;
    for (const std::string& raw : lines) {
        std::string_view line = raw;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::size_t eq = line.find('=');
        std::string_view name = line.substr(0, eq);
        std::string_view value = eq == std::string_view::npos ? "" : line.substr(eq + 1);
        if (EqualsIgnoringCase(name, "user_name"))
            p.user = value;
        else if (EqualsIgnoringCase(name, "password"))
            p.password = value;
        else if (EqualsIgnoringCase(name, "sql_role_name"))
            p.role = value;
        else if (!EqualsIgnoringCase(name, "lc_ctype"))
            throw DatabaseError("Unknown database parameter \"" + std::string(name) + "\"");
    }
    return p;
}

// The built-in connection lines, in the format ParseConnectionLines reads.
std::vector<std::string> DefaultConnectionLines() {
    return {"user_name=sysdba", std::string("password=") + SysdbaPassword};
}

std::string DefaultShopDatabase() {
    return (DataFolder() / "AD.GDB").string();
}
std::string DefaultAdminDatabase() {
    return (DataFolder() / "ADMIN.GDB").string();
}

// ---------------------------------------------------------------------------------------------
// Prepared statements

namespace detail {

// One prepared statement with everything Run needs to execute it: the engine handle and its type,
// its own input and output metadata, the output layout, and the column names shared by every Row
// it produces.
struct Statement {
    IStatement* stmt = nullptr;
    unsigned type = 0;
    IMessageMetadata* inMeta = nullptr;
    IMessageMetadata* outMeta = nullptr;
    unsigned inCount = 0;
    std::vector<OutputColumn> columns;
    std::shared_ptr<const std::vector<std::string>> names;
    unsigned outLength = 0;

    // The input message of the last execution, reused while the parameter shapes stay.
    std::vector<ParamShape> shapes;
    // The input message built from the value shapes of the last Bind. It is owned here and
    // released in the destructor or when Bind replaces it.
    IMessageMetadata* boundMeta = nullptr;
    std::vector<unsigned> offsets, nullOffsets;
    unsigned inLength = 0;

    // free asks the server to drop the statement; if that fails, the handle is only released
    // locally. Close and ~TransactionImpl follow the same pattern.
    ~Statement() {
        if (boundMeta) boundMeta->release();
        if (inMeta) inMeta->release();
        if (outMeta) outMeta->release();
        if (stmt) {
            CheckStatusWrapper st(Master()->getStatus());
            stmt->free(&st);
            if (st.getState() & IStatus::STATE_ERRORS) stmt->release();
            st.dispose();
        }
    }
};

// Shared by the Database and by every TransactionImpl, so the attachment closes only when the last
// of them is gone.
struct DatabaseImpl {
    std::string name;
    ConnectionParams params;
    IAttachment* attachment = nullptr;
    // Found by hashing the text: a booking's statement runs to kilobytes.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, std::shared_ptr<Statement>, TextHash, std::equal_to<>> cache;
    // Exchanges with the server so far: what a call costs through a network (see RoundTrips).
    std::uint64_t roundTrips = 0;
    // Counted by CountRetry and reported by Retries; nothing in this layer retries by itself.
    std::uint64_t retries = 0;
    // The read-only transaction that Lookups hands out. Its TransactionImpl holds a shared_ptr
    // back to this object, so it must be ended explicitly, or the connection would keep itself
    // alive.
    std::unique_ptr<Transaction> lookups;

    ~DatabaseImpl() { Close(); }

    // noexcept because the destructor, move assignment and Close call it. A failed commit is
    // swallowed and the transaction dropped anyway.
    void EndLookups() noexcept {
        if (!lookups) return;
        try {
            if (lookups->Active()) lookups->Commit();
        } catch (const DatabaseError&) {
            // A read-only transaction has nothing to lose; the attachment goes next anyway.
        }
        lookups.reset();
    }

    // The look-up transaction and the cached statements are freed while the attachment still
    // exists. A failed detach is not reported; the local handle is released instead.
    void Close() {
        EndLookups();
        cache.clear();
        if (!attachment) return;
        CheckStatusWrapper st(Master()->getStatus());
        attachment->detach(&st);
        if (st.getState() & IStatus::STATE_ERRORS) attachment->release();
        st.dispose();
        attachment = nullptr;
    }

    IAttachment* Att() {
        if (!attachment) throw DatabaseError("The database connection is closed");
        return attachment;
    }

    std::shared_ptr<Statement> Prepare(ITransaction* tra, std::string_view sql);
};

// tra is null once the transaction is committed or rolled back; Tra then throws.
struct TransactionImpl {
    std::shared_ptr<DatabaseImpl> db;
    ITransaction* tra = nullptr;

    // A transaction still open when its last owner goes is rolled back, never committed.
    ~TransactionImpl() {
        if (!tra) return;
        CheckStatusWrapper st(Master()->getStatus());
        tra->rollback(&st);
        if (st.getState() & IStatus::STATE_ERRORS) tra->release();
        st.dispose();
    }

    ITransaction* Tra() {
        if (!tra) throw DatabaseError("The transaction is not active");
        return tra;
    }

    void Bind(Statement& s, const Params& params, std::vector<unsigned char>& buffer);
    std::vector<Row> Run(std::string_view sql, const Params& params, std::size_t maxRows,
                         std::uint64_t* affected, bool singleton = false);
    Value Read(const OutputColumn& c, const unsigned char* buffer);
    std::string ReadBlob(ISC_QUAD id, bool text, unsigned charset);
};

// A cache hit costs no exchange; only a miss counts a round trip. Metadata is prefetched with the
// prepare, in dialect 3.
std::shared_ptr<Statement> DatabaseImpl::Prepare(ITransaction* tra, std::string_view sql) {
    if (auto it = cache.find(sql); it != cache.end()) return it->second;
    ++roundTrips;
    auto s = std::make_shared<Statement>();
    Call call;
    call([&](ThrowStatusWrapper* st) {
        std::string text(sql);
        s->stmt =
            Att()->prepare(st, tra, 0, text.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        s->type = s->stmt->getType(st);
        s->inMeta = s->stmt->getInputMetadata(st);
        s->outMeta = s->stmt->getOutputMetadata(st);
        s->inCount = s->inMeta->getCount(st);
        unsigned n = s->outMeta->getCount(st);
        auto names = std::make_shared<std::vector<std::string>>();
        for (unsigned i = 0; i < n; ++i) {
            OutputColumn c{};
            c.type = s->outMeta->getType(st, i);
            c.subType = s->outMeta->getSubType(st, i);
            c.length = s->outMeta->getLength(st, i);
            c.charset = s->outMeta->getCharSet(st, i);
            c.scale = s->outMeta->getScale(st, i);
            c.offset = s->outMeta->getOffset(st, i);
            c.nullOffset = s->outMeta->getNullOffset(st, i);
            s->columns.push_back(c);
            names->push_back(s->outMeta->getAlias(st, i));
        }
        s->names = std::move(names);
        s->outLength = s->outMeta->getMessageLength(st);
    });
    // A full cache is emptied before the insert. Statements already handed out live on through
    // their shared_ptr.
    if (Cacheable(s->type)) {
        if (cache.size() >= StatementCacheLimit) cache.clear();
        cache.emplace(std::string(sql), s);
    }
    return s;
}

// Throws when the number of values differs from the statement's parameter count. With no
// parameters it leaves the buffer and message untouched.
void TransactionImpl::Bind(Statement& s, const Params& params, std::vector<unsigned char>& buffer) {
    if (params.size() != s.inCount)
        throw DatabaseError("The statement has " + std::to_string(s.inCount) + " parameters, but " +
                            std::to_string(params.size()) + " values were given");
    if (s.inCount == 0) return;
    std::vector<ParamShape> shapes;
    shapes.reserve(params.size());
    for (const Value& v : params)
        shapes.push_back(ShapeOf(v));
    // A string longer than the bucket of the cached message needs a new message.
    bool reuse = s.boundMeta && shapes == s.shapes;
    Call call;
    // Starts from the statement's input metadata and overrides each bound parameter's type, length
    // and scale to match its value. p.type + 1 sets the low bit by which the engine marks a type
    // nullable, so the null indicator is honoured. A NULL keeps the statement's own type, since
    // only its indicator is written.
    if (!reuse) {
        call([&](ThrowStatusWrapper* st) {
            IMetadataBuilder* b = s.inMeta->getBuilder(st);
            for (unsigned i = 0; i < s.inCount; ++i) {
                const ParamShape& p = shapes[i];
                if (p.type == 0) continue;
                b->setType(st, i, p.type + 1);
                if (p.type == SQL_VARYING) b->setCharSet(st, i, CharsetUtf8);
                b->setLength(st, i, p.length);
                b->setScale(st, i, p.scale);
            }
            IMessageMetadata* m = b->getMetadata(st);
            b->release();
            // The previous message is released only after the new one exists; a failure above
            // leaves the old message and shapes in place.
            if (s.boundMeta) s.boundMeta->release();
            s.boundMeta = m;
            s.shapes = shapes;
            s.offsets.resize(s.inCount);
            s.nullOffsets.resize(s.inCount);
            for (unsigned i = 0; i < s.inCount; ++i) {
                s.offsets[i] = m->getOffset(st, i);
                s.nullOffsets[i] = m->getNullOffset(st, i);
            }
            s.inLength = m->getMessageLength(st);
        });
    }
    // Zeroed again for each execution, so every indicator and string tail starts at zero.
    buffer.assign(s.inLength, 0);
    for (unsigned i = 0; i < s.inCount; ++i) {
        unsigned char* at = buffer.data() + s.offsets[i];
        auto* null = reinterpret_cast<short*>(buffer.data() + s.nullOffsets[i]);
        *null = 0;
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    *null = -1;
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    std::memcpy(at, &x, 8);
                } else if constexpr (std::is_same_v<T, Decimal>) {
                    // A Decimal's units are written as they stand; the scale set from its shape
                    // tells the engine where the point is.
                    std::int64_t u = x.Units();
                    std::memcpy(at, &u, 8);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    // The two-byte length prefix of a VARYING. The bytes fit because the slot's
                    // length is the bucket, which is at least the string's size.
                    auto len = static_cast<ISC_USHORT>(x.size());
                    std::memcpy(at, &len, 2);
                    std::memcpy(at + 2, x.data(), x.size());
                } else if constexpr (std::is_same_v<T, Date>) {
                    ISC_DATE d = EncodeDate(x);
                    std::memcpy(at, &d, 4);
                } else if constexpr (std::is_same_v<T, TimeOfDay>) {
                    ISC_TIME t = EncodeTime(x);
                    std::memcpy(at, &t, 4);
                } else if constexpr (std::is_same_v<T, Timestamp>) {
                    ISC_TIMESTAMP ts{EncodeDate(x.date), EncodeTime(x.time)};
                    std::memcpy(at, &ts, 8);
                } else if constexpr (std::is_same_v<T, double>) {
                    std::memcpy(at, &x, 8);
                } else {
                    FB_BOOLEAN b = x ? FB_TRUE : FB_FALSE;
                    std::memcpy(at, &b, 1);
                }
            },
            params[i].Get());
    }
}

// Reads the whole blob into memory segment by segment. The open and every getSegment call count as
// exchanges, including the last call, which reports no data. On failure the blob handle is
// released before the error leaves.
std::string TransactionImpl::ReadBlob(ISC_QUAD id, bool text, unsigned charset) {
    std::string data;
    Call call;
    call([&](ThrowStatusWrapper* st) {
        IBlob* blob = db->Att()->openBlob(st, Tra(), &id, 0, nullptr);
        ++db->roundTrips;
        try {
            char chunk[16384];
            for (;;) {
                unsigned got = 0;
                ++db->roundTrips;
                int r = blob->getSegment(st, sizeof chunk, chunk, &got);
                if (r == IStatus::RESULT_NO_DATA) break;
                data.append(chunk, got);
            }
            blob->close(st);
        } catch (...) {
            blob->release();
            throw;
        }
    });
    // A text blob comes in its stored code page unless the engine already converted it.
    if (text && charset != CharsetUtf8 && charset != CharsetOctets) return Cp1251ToUtf8(data);
    return data;
}

Value TransactionImpl::Read(const OutputColumn& c, const unsigned char* buffer) {
    // A nonzero null indicator gives NULL whatever the column type.
    if (*reinterpret_cast<const short*>(buffer + c.nullOffset)) return Value();
    const unsigned char* at = buffer + c.offset;
    // A negative scale marks an exact numeric: units 12345 at scale -2 become the Decimal 123.45.
    // Scale zero gives a plain integer.
    auto number = [&](std::int64_t units) -> Value {
        if (c.scale < 0) return Decimal(units, -c.scale);
        return Value(static_cast<long long>(units));
    };
    switch (c.type) {
    case SQL_TEXT:
        return Value(CutChar(reinterpret_cast<const char*>(at), c.length, c.charset));
    case SQL_VARYING: {
        ISC_USHORT len;
        std::memcpy(&len, at, 2);
        return Value(std::string(reinterpret_cast<const char*>(at + 2), len));
    }
    case SQL_SHORT: {
        std::int16_t v;
        std::memcpy(&v, at, 2);
        return number(v);
    }
    case SQL_LONG: {
        std::int32_t v;
        std::memcpy(&v, at, 4);
        return number(v);
    }
    case SQL_INT64: {
        std::int64_t v;
        std::memcpy(&v, at, 8);
        return number(v);
    }
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, at, 4);
        return Value(static_cast<double>(v));
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double v;
        std::memcpy(&v, at, 8);
        return Value(v);
    }
    case SQL_TYPE_DATE: {
        ISC_DATE d;
        std::memcpy(&d, at, 4);
        return Value(DecodeDate(d));
    }
    case SQL_TYPE_TIME: {
        ISC_TIME t;
        std::memcpy(&t, at, 4);
        return Value(DecodeTime(t));
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, at, 8);
        return Value(Timestamp{DecodeDate(ts.timestamp_date), DecodeTime(ts.timestamp_time)});
    }
    case SQL_BOOLEAN:
        return Value(*at != 0);
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, at, sizeof id);
        // Subtype 1 is text and may be converted to UTF-8; any other blob comes back as raw bytes
        // in a string.
        return Value(ReadBlob(id, c.subType == 1, c.charset));
    }
    case SQL_NULL:
        return Value();
    default:
        throw DatabaseError("Unsupported column type " + std::to_string(c.type));
    }
}

// maxRows caps the rows read: 0 reads none, SIZE_MAX reads all. With singleton, a select runs
// through execute instead of a cursor. When affected is given, it receives the record count of a
// non-cursor run.
std::vector<Row> TransactionImpl::Run(std::string_view sql, const Params& params,
                                      std::size_t maxRows, std::uint64_t* affected,
                                      bool singleton) {
    ITransaction* t = Tra();
    std::shared_ptr<Statement> s = db->Prepare(t, sql);
    std::vector<unsigned char> in;
    Bind(*s, params, in);
    // Without parameters no input message is sent; Bind returned early, so boundMeta may be null.
    IMessageMetadata* inMeta = s->inCount ? s->boundMeta : nullptr;
    void* inBuf = s->inCount ? in.data() : nullptr;
    std::vector<Row> rows;
    std::vector<unsigned char> out(s->outLength);
    Call call;
    auto makeRow = [&] {
        std::vector<Value> values;
        values.reserve(s->columns.size());
        for (const OutputColumn& c : s->columns)
            values.push_back(Read(c, out.data()));
        rows.emplace_back(s->names, std::move(values));
    };
    const bool select =
        s->type == isc_info_sql_stmt_select || s->type == isc_info_sql_stmt_select_for_upd;
    if (select && !singleton) {
        // Opening the cursor is one exchange and the first fetch another; the client library
        // then receives the rows in batches, so a short result costs no more. Closing the
        // cursor travels with the next request.
        db->roundTrips += maxRows > 0 ? 2 : 1;
        IResultSet* rs = call([&](ThrowStatusWrapper* st) {
            return s->stmt->openCursor(st, t, inMeta, inBuf, s->outMeta, 0);
        });
        // Any failure while fetching releases the result set before the error goes on.
        try {
            while (rows.size() < maxRows && call([&](ThrowStatusWrapper* st) {
                                                return rs->fetchNext(st, out.data());
                                            }) == IStatus::RESULT_OK)
                makeRow();
            call([&](ThrowStatusWrapper* st) { rs->close(st); });
        } catch (...) {
            rs->release();
            throw;
        }
    } else {
        // A singleton select runs with its output message: the engine fetches the row (and
        // makes sure there is no second one) in the execution itself.
        bool hasOutput = !s->columns.empty();
        // The output row of a procedure or block comes back with the execution's answer.
        ++db->roundTrips;
        call([&](ThrowStatusWrapper* st) {
            s->stmt->execute(st, t, inMeta, inBuf, hasOutput ? s->outMeta : nullptr,
                             hasOutput ? out.data() : nullptr);
        });
        // With maxRows 0, as Execute passes, an output row is fetched by the engine but not kept.
        if (hasOutput && maxRows > 0) makeRow();
        if (affected) {
            ++db->roundTrips;
            *affected =
                call([&](ThrowStatusWrapper* st) { return s->stmt->getAffectedRecords(st); });
        }
    }
    return rows;
}

} // namespace detail

// ---------------------------------------------------------------------------------------------
// Transaction

Transaction::Transaction(std::unique_ptr<detail::TransactionImpl> impl) : impl_(std::move(impl)) {}
Transaction::Transaction(Transaction&&) noexcept = default;
Transaction& Transaction::operator=(Transaction&&) noexcept = default;
Transaction::~Transaction() = default;

// Runs with maxRows 0: a select's cursor is opened and closed without a fetch, and a procedure's
// output row is dropped.
void Transaction::Execute(std::string_view sql, const Params& params) {
    impl_->Run(sql, params, 0, nullptr);
}

std::uint64_t Transaction::ExecuteCounting(std::string_view sql, const Params& params) {
    std::uint64_t affected = 0;
    impl_->Run(sql, params, 0, &affected);
    return affected;
}

// Reads every row through one cursor into memory.
std::vector<Row> Transaction::Query(std::string_view sql, const Params& params) {
    return impl_->Run(sql, params, SIZE_MAX, nullptr);
}

// Runs a select as a singleton execute, so the engine itself rejects a second row.
Row Transaction::QuerySingle(std::string_view sql, const Params& params) {
    std::vector<Row> rows = impl_->Run(sql, params, 1, nullptr, true);
    if (rows.empty()) throw DatabaseError("The statement returned no row");
    return std::move(rows.front());
}

// Reads through a cursor and stops after the first row, leaving any further rows unfetched.
std::optional<Row> Transaction::QueryFirst(std::string_view sql, const Params& params) {
    std::vector<Row> rows = impl_->Run(sql, params, 1, nullptr);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

// tra is cleared only after a successful commit. After a failure the transaction stays active, and
// its destructor rolls it back.
void Transaction::Commit() {
    ++impl_->db->roundTrips;
    Call call;
    call([&](ThrowStatusWrapper* st) { impl_->Tra()->commit(st); });
    impl_->tra = nullptr;
}

void Transaction::Rollback() {
    ++impl_->db->roundTrips;
    Call call;
    call([&](ThrowStatusWrapper* st) { impl_->Tra()->rollback(st); });
    impl_->tra = nullptr;
}

// impl_ is null in a moved-from Transaction.
bool Transaction::Active() const {
    return impl_ && impl_->tra;
}

// ---------------------------------------------------------------------------------------------
// Database

namespace {

// forcedWrites -1 leaves the setting alone, while 0 and 1 switch it. User, password and role are
// sent only when nonempty. The connection charset is always UTF8 in dialect 3. With create, the
// new database gets the given charset, dialect 3 and the given page size.
IAttachment* OpenAttachment(const std::string& name, const ConnectionParams& p,
                            const Database::CreateOptions* create, int forcedWrites) {
    Call call;
    return call([&](ThrowStatusWrapper* st) {
        IProvider* provider = Master()->getDispatcher();
        IXpbBuilder* dpb = nullptr;
        try {
            dpb = Util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
            if (!p.user.empty()) dpb->insertString(st, isc_dpb_user_name, p.user.c_str());
            if (!p.password.empty()) dpb->insertString(st, isc_dpb_password, p.password.c_str());
            if (!p.role.empty()) dpb->insertString(st, isc_dpb_sql_role_name, p.role.c_str());
            dpb->insertString(st, isc_dpb_lc_ctype, "UTF8");
            dpb->insertInt(st, isc_dpb_sql_dialect, 3);
            if (forcedWrites >= 0) dpb->insertInt(st, isc_dpb_force_write, forcedWrites);
            IAttachment* a;
            if (create) {
                dpb->insertString(st, isc_dpb_set_db_charset, create->charset.c_str());
                dpb->insertInt(st, isc_dpb_set_db_sql_dialect, 3);
                dpb->insertInt(st, isc_dpb_page_size, create->pageSize);
                a = provider->createDatabase(st, name.c_str(), dpb->getBufferLength(st),
                                             dpb->getBuffer(st));
            } else {
                a = provider->attachDatabase(st, name.c_str(), dpb->getBufferLength(st),
                                             dpb->getBuffer(st));
            }
            // The parameter builder and the provider are released on the success path and on the
            // failure path alike.
            dpb->dispose();
            provider->release();
            return a;
        } catch (...) {
            if (dpb) dpb->dispose();
            provider->release();
            throw;
        }
    });
}

std::shared_ptr<detail::DatabaseImpl> Open(const std::string& name, const ConnectionParams& p,
                                           const Database::CreateOptions* create) {
    auto impl = std::make_shared<detail::DatabaseImpl>();
    impl->name = name;
    impl->params = p;
    impl->attachment =
        OpenAttachment(name, p, create, create ? (create->forcedWrites ? 1 : 0) : -1);
    return impl;
}

} // namespace

Database::Database(std::shared_ptr<detail::DatabaseImpl> impl) : impl_(std::move(impl)) {}
Database::Database(Database&&) noexcept = default;
// Ends the look-up transaction of the connection being replaced, so that transaction does not keep
// its DatabaseImpl alive.
Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        if (impl_) impl_->EndLookups();
        impl_ = std::move(other.impl_);
    }
    return *this;
}
Database::~Database() {
    // The look-up transaction holds the connection too: it ends with its owner.
    if (impl_) impl_->EndLookups();
}

// Each Attach opens its own attachment, with an empty statement cache and counters at zero.
Database Database::Attach(const std::string& name, const ConnectionParams& params) {
    return Database(Open(name, params, nullptr));
}

Database Database::Attach(const std::string& name, const std::vector<std::string>& paramLines) {
    return Attach(name, ParseConnectionLines(paramLines));
}

Database Database::Create(const std::string& name, const ConnectionParams& params,
                          const CreateOptions& options) {
    return Database(Open(name, params, &options));
}

Transaction Database::Begin() {
    return Begin(std::vector<std::string>{});
}

// Zero wait means a lock conflict fails at once instead of waiting.
Transaction Database::Begin(const std::vector<std::string>& protectedTables) {
    return Begin(protectedTables, std::chrono::seconds(0));
}

// Builds a read-write, read-committed transaction that reads record versions. A positive lockWait
// waits on conflicts, capped at 3600 s. The wait goes after a length byte of 4 as a little-endian
// count, so 300 s gives 4, 0x2C, 0x01, 0, 0. Each protected table is reserved for writing as a
// length byte, its name and isc_tpb_protected.
Transaction Database::Begin(const std::vector<std::string>& protectedTables,
                            std::chrono::seconds lockWait, bool commitEachStatement) {
    std::vector<unsigned char> tpb = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                      isc_tpb_rec_version};
    if (lockWait.count() > 0) {
        const auto seconds =
            static_cast<std::uint32_t>(std::min<long long>(lockWait.count(), 3600));
        tpb.push_back(isc_tpb_wait);
        tpb.push_back(isc_tpb_lock_timeout);
        tpb.push_back(4);
        for (int i = 0; i < 4; ++i)
            tpb.push_back(static_cast<unsigned char>(seconds >> (8 * i)));
    } else {
        tpb.push_back(isc_tpb_nowait);
    }
    if (commitEachStatement) tpb.push_back(isc_tpb_autocommit);
    for (const std::string& table : protectedTables) {
        if (!IsIdentifier(table) || table.size() > 63)
            throw DatabaseError("Invalid table name " + table);
        tpb.push_back(isc_tpb_lock_write);
        tpb.push_back(static_cast<unsigned char>(table.size()));
        tpb.insert(tpb.end(), table.begin(), table.end());
        tpb.push_back(isc_tpb_protected);
    }
    return Start(tpb);
}

// Read-only concurrency: every statement sees the data as of the transaction's start, and
// conflicts fail at once.
Transaction Database::BeginSnapshot() {
    return Start({isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait});
}

// Starting a transaction counts as one exchange; the new TransactionImpl shares this connection's
// DatabaseImpl.
Transaction Database::Start(const std::vector<unsigned char>& tpb) {
    auto t = std::make_unique<detail::TransactionImpl>();
    t->db = impl_;
    ++impl_->roundTrips;
    Call call;
    t->tra = call([&](ThrowStatusWrapper* st) {
        return impl_->Att()->startTransaction(st, static_cast<unsigned>(tpb.size()), tpb.data());
    });
    return Transaction(std::move(t));
}

// Starts a new shared read-only transaction only when none exists or the last one has ended. The
// reference stays valid until a later restart or the end of the connection replaces it.
Transaction& Database::Lookups() {
    if (!impl_->lookups || !impl_->lookups->Active()) {
        impl_->lookups.reset();
        impl_->lookups = std::make_unique<Transaction>(
            Start({isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                   isc_tpb_nowait}));
    }
    return *impl_->lookups;
}

// A moved-from Database reports 0, as does Retries.
std::uint64_t Database::RoundTrips() const {
    return impl_ ? impl_->roundTrips : 0;
}

std::uint64_t Database::Retries() const {
    return impl_ ? impl_->retries : 0;
}

void Database::CountRetry() {
    if (impl_) ++impl_->retries;
}

// Unlike Close, a failed detach throws and leaves the attachment set. Calling it on a detached or
// moved-from Database does nothing.
void Database::Detach() {
    if (!impl_ || !impl_->attachment) return;
    impl_->EndLookups();
    impl_->cache.clear();
    Call call;
    call([&](ThrowStatusWrapper* st) { impl_->attachment->detach(st); });
    impl_->attachment = nullptr;
}

// Needs an open attachment, because Att throws otherwise. On success the attachment is gone with
// the database.
void Database::Drop() {
    impl_->EndLookups();
    impl_->cache.clear();
    Call call;
    call([&](ThrowStatusWrapper* st) { impl_->Att()->dropDatabase(st); });
    impl_->attachment = nullptr;
}

// Opens a second attachment carrying the flag and detaches it at once; this Database's own
// attachment is not changed.
void Database::SetForcedWrites(bool on) {
    // The engine takes the setting only from the parameters of an attachment.
    IAttachment* a = OpenAttachment(impl_->name, impl_->params, nullptr, on ? 1 : 0);
    Call call;
    call([&](ThrowStatusWrapper* st) { a->detach(st); });
}

const std::string& Database::Name() const {
    return impl_->name;
}

// ---------------------------------------------------------------------------------------------
// Bookings

namespace detail {

// Sleeps attempt pauses plus a random extra of 0 to pause.count() milliseconds; with a 100 ms
// pause, attempt 3 sleeps 300 to 400 ms. The generator is thread_local, so threads draw
// independent jitter without sharing state.
void PauseBeforeRetry(const RetryPolicy& policy, int attempt) {
    static thread_local std::minstd_rand jitter(std::random_device{}());
    auto base = policy.pause * attempt;
    auto extra = std::chrono::milliseconds(jitter() % (policy.pause.count() + 1));
    std::this_thread::sleep_for(base + extra);
}

} // namespace detail

// Uses the stored parameter lines, so an unknown parameter name throws here, as in
// ParseConnectionLines.
Database ShopConnection::Attach() const {
    return Database::Attach(database, parameterLines);
}

// REPORTS is keyed by REPORT_ID and every other table by ID; the table name is compared ignoring
// ASCII case.
std::string_view KeyColumnOf(std::string_view table) {
    return EqualsIgnoringCase(table, "REPORTS") ? "REPORT_ID" : "ID";
}

// Calls the table's insert procedure, the table name with the suffix _I, whose first output must
// be the new key. It then fills the given columns with one UPDATE on that key; ORDERS with NAME
// and PRICE runs UPDATE ORDERS SET NAME = ?, PRICE = ? WHERE ID = ?. Every name passes
// IsIdentifier before it is spliced in.
std::int64_t
AppendThroughInsertProcedure(Transaction& tx, std::string_view table,
                             const std::vector<std::pair<std::string, Value>>& columns) {
    if (!IsIdentifier(table)) throw DatabaseError("Invalid table name " + std::string(table));
    std::optional<Row> out = tx.QueryFirst("EXECUTE PROCEDURE " + std::string(table) + "_I");
    if (!out || out->Size() == 0 || (*out)[0].IsNull())
        throw DatabaseError("The insert procedure of " + std::string(table) +
                            " did not return the new key");
    std::int64_t key = (*out)[0].AsInt();
    // With no columns, only the procedure runs.
    if (columns.empty()) return key;
    std::string sql = "UPDATE " + std::string(table) + " SET ";
    Params params;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!IsIdentifier(columns[i].first))
            throw DatabaseError("Invalid column name " + columns[i].first);
        sql += (i ? ", " : "") + columns[i].first + " = ?";
        params.push_back(columns[i].second);
    }
    sql += " WHERE " + std::string(KeyColumnOf(table)) + " = ?";
    params.push_back(Value(static_cast<long long>(key)));
    tx.Execute(sql, params);
    return key;
}

} // namespace shopdata
