/*
 * Implements the registry of shop servers over SERVERS_ACCESS and links an entry to a shop
 * connection. Rows are read through one select list into ServerEntry, with the stored user name
 * and password decoded. Save checks the typed number and the field lengths locally, then runs the
 * duplicate checks and the insert or update in one RunBooking transaction that reserves the table.
 * Only a local entry that was stored is then copied into params.ini and tuning.ini by
 * WriteLocalConfig.
 */
#include "ServerRegistry.h"

#include "SessionTexts.h"

#include "ConfigFiles.h"
#include "PasswordCoding.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace shopdata;

namespace backoffice {

// The local entry names its database by the path alone; any other puts the server and a colon
// before it, so server "shop3/3050" and path "D:\data\shop.fdb" give
// "shop3/3050:D:\data\shop.fdb".
std::string DatabaseNameOf(const ServerEntry& entry) {
    return entry.IsLocal() ? entry.path : entry.server + ":" + entry.path;
}

std::string StatusTextOf(const ServerEntry& entry) {
    if (entry.IsLocal()) return text::LocalShopStatus + entry.name;
    return text::RemoteShopStatus + entry.number + " - " + entry.name;
}

// The status line and the local flag change only after the open succeeds; a failed open returns
// false and leaves them as they were.
bool OpenShop(ShopLink& shop, const ServerEntry& entry) {
    if (!shop.Open(DatabaseNameOf(entry), ConnectionParams{entry.user, entry.password, {}}))
        return false;
    shop.SetLocal(entry.IsLocal());
    shop.SetStatusText(StatusTextOf(entry));
    return true;
}

// Attaches with the entry's plain credentials and detaches at once. Only a DatabaseError becomes
// the failed answer; any other exception leaves this function. Both answers share the LinkStatus
// heading.
LinkAnswer TestConnection(const ServerEntry& entry) {
    try {
        Database db = Database::Attach(DatabaseNameOf(entry),
                                       ConnectionParams{entry.user, entry.password, {}});
        db.Detach();
        return {true, text::LinkStatus, text::LinkOk};
    } catch (const DatabaseError&) {
        return {false, text::LinkStatus, text::LinkFailed};
    }
}

namespace {

const char* const Columns = "ID, SERVER_NUM, SERVER_NAME, SERVER_ADDRESS, SERVER_IP, SERVER_PATH, "
                            "SERVER_USER, SERVER_PASS";

ServerEntry EntryOf(const Row& row) {
    ServerEntry e;
    e.id = row["ID"].AsInt();
    // A NULL number becomes the empty text, which ParseNumber refuses if the entry is saved
    // unchanged.
    e.number =
        row["SERVER_NUM"].IsNull() ? std::string() : std::to_string(row["SERVER_NUM"].AsInt());
    e.name = row["SERVER_NAME"].AsString();
    e.address = row["SERVER_ADDRESS"].AsString();
    e.server = row["SERVER_IP"].AsString();
    e.path = row["SERVER_PATH"].AsString();
    e.user = DecodePassword(row["SERVER_USER"].AsString());
    e.password = DecodePassword(row["SERVER_PASS"].AsString());
    return e;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "Магазин" is 14 bytes and 7
// characters.
std::size_t Characters(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// SERVER_NUM: a positive whole number that fits the column.
std::optional<std::int64_t> ParseNumber(const std::string& typed) {
    // At most ten digits keep n below 10^10, so the int64 cannot overflow; signs, spaces and any
    // other character are refused.
    if (typed.empty() || typed.size() > 10) return std::nullopt;
    std::int64_t n = 0;
    for (char c : typed) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // "0" and "2147483648" give nullopt, while "007" gives 7.
    if (n < 1 || n > 2147483647) return std::nullopt;
    return n;
}

SaveOutcome Refusal(const char* heading, std::string text, Field field,
                    bool databaseFields = false) {
    SaveOutcome o;
    o.heading = heading;
    o.text = std::move(text);
    o.field = field;
    o.databaseFields = databaseFields;
    return o;
}

// Another entry than the one being edited is among the rows found.
bool OtherEntry(const std::vector<Row>& rows, Mode mode, std::int64_t id) {
    // Each caller selects ID alone, so row[0] is the key. On insert any row found is a clash; on
    // edit only a row whose ID differs from the edited entry's.
    for (const Row& row : rows)
        if (mode == Mode::Insert || row[0].AsInt() != id) return true;
    return false;
}

std::optional<SaveOutcome> CheckLengths(const ServerEntry& e) {
    struct Limit {
        const std::string& value;
        std::size_t max;
        Field field;
        const char* label;
    };
    // The coded forms are measured because they are what the columns hold. The limits count
    // characters, and the first field over its limit, in the order below, is the one reported.
    const std::string user = EncodePassword(e.user);
    const std::string password = EncodePassword(e.password);
    const Limit limits[] = {
        {e.name, 60, Field::Name, text::ShopNameLabel},
        {e.address, 100, Field::Address, text::ShopAddressLabel},
        {e.server, 60, Field::Server, text::ServerLabel},
        {e.path, 255, Field::Path, text::PathLabel},
        {user, 60, Field::User, text::UserLabel},
        {password, 60, Field::Password, text::PasswordLabel},
    };
    for (const Limit& l : limits)
        if (Characters(l.value) > l.max)
            return Refusal(text::EntryHeading,
                           std::string(text::TooLongBefore) + l.label + text::TooLongAfter,
                           l.field);
    return std::nullopt;
}

} // namespace

std::vector<ServerEntry> ServerRegistry::List() {
    // Reads in its own committed transaction and holds nothing between calls; entries with the
    // same number keep the order of their IDs.
    Transaction tx = admin_.Begin();
    std::vector<ServerEntry> entries;
    for (const Row& row : tx.Query(std::string("SELECT ") + Columns +
                                   " FROM SERVERS_ACCESS ORDER BY SERVER_NUM ASC, ID"))
        entries.push_back(EntryOf(row));
    tx.Commit();
    return entries;
}

std::optional<ServerEntry> ServerRegistry::Read(std::int64_t id) {
    Transaction tx = admin_.Begin();
    auto row =
        tx.QueryFirst(std::string("SELECT ") + Columns + " FROM SERVERS_ACCESS WHERE ID = ?", {id});
    tx.Commit();
    if (!row) return std::nullopt;
    return EntryOf(*row);
}

void ServerRegistry::Delete(std::int64_t id) {
    RunBooking(admin_, [&](Transaction& tx) {
        tx.Execute("DELETE FROM SERVERS_ACCESS WHERE ID = ?", {id});
    });
}

SaveOutcome ServerRegistry::Save(const ServerEntry& entry, Mode mode) {
    // Both of these checks run before any transaction, so a bad number or an overlong field never
    // reaches the database.
    const std::optional<std::int64_t> number = ParseNumber(entry.number);
    if (!number) return Refusal(text::EntryHeading, text::BadNumber, Field::Number);
    if (auto tooLong = CheckLengths(entry)) return *tooLong;

    const auto work = [&](Transaction& tx) -> SaveOutcome {
        // The first failing check is returned, in this order: a second "Local" entry, then a
        // number already in use, then a remote entry with the same server and path.
        if (entry.IsLocal() &&
            OtherEntry(tx.Query("SELECT ID FROM SERVERS_ACCESS WHERE SERVER_IP = 'Local'"), mode,
                       entry.id))
            return Refusal(text::Message001, text::SecondLocal, Field::Server);
        if (OtherEntry(tx.Query("SELECT ID FROM SERVERS_ACCESS WHERE SERVER_NUM = ?", {*number}),
                       mode, entry.id))
            return Refusal(text::Message003,
                           text::NumberUsedBefore + std::to_string(*number) + text::NumberUsedAfter,
                           Field::Number);
        // Only remote entries are matched on server and path, and only against rows with TILL_NUM
        // 1; this refusal marks the database fields as a whole.
        if (!entry.IsLocal() &&
            OtherEntry(tx.Query("SELECT ID FROM SERVERS_ACCESS WHERE SERVER_IP = ? AND "
                                "SERVER_PATH = ? AND TILL_NUM = 1",
                                {entry.server, entry.path}),
                       mode, entry.id))
            return Refusal(text::Message002, text::SameParameters, Field::Server, true);

        // The insert and the update both write every one of these columns; TILLS and TILL_NUM are
        // always 1, and the credentials go in coded.
        const std::vector<std::pair<std::string, Value>> columns = {
            {"SERVER_ADDRESS", entry.address},
            {"SERVER_IP", entry.server},
            {"SERVER_NAME", entry.name},
            {"SERVER_NUM", *number},
            {"SERVER_PATH", entry.path},
            {"TILLS", 1},
            {"TILL_NUM", 1},
            {"SERVER_USER", EncodePassword(entry.user)},
            {"SERVER_PASS", EncodePassword(entry.password)},
        };
        SaveOutcome saved;
        saved.saved = true;
        if (mode == Mode::Insert) {
            // The key the insert procedure returned, never "the last row": another
            // administrator may have appended one meanwhile.
            saved.id = AppendThroughInsertProcedure(tx, "SERVERS_ACCESS", columns);
            return saved;
        }
        std::string sql = "UPDATE SERVERS_ACCESS SET ";
        Params values;
        // Builds "SERVER_ADDRESS = ?, SERVER_IP = ?, ..." with the values bound in the same order
        // and the ID last, for the WHERE.
        for (std::size_t i = 0; i < columns.size(); ++i) {
            sql += (i ? ", " : "") + columns[i].first + " = ?";
            values.push_back(columns[i].second);
        }
        sql += " WHERE ID = ?";
        values.push_back(entry.id);
        // No row updated means the entry was deleted after it was read. The refusal stores nothing
        // and points at no field.
        if (tx.ExecuteCounting(sql, values) == 0)
            return Refusal(text::EntryHeading, text::EntryGone, Field::None);
        saved.id = entry.id;
        return saved;
    };
    // One transaction with the table reserved: the checks still hold when the entry is written.
    SaveOutcome outcome = RunBooking(admin_, work, RetryPolicy{}, {"SERVERS_ACCESS"});
    // The files are written only once the transaction has returned a stored local entry; a refusal
    // or an exception leaves them as they were.
    if (outcome.saved && entry.IsLocal()) {
        ServerEntry stored = entry;
        // The parsed number replaces the typed one, so "007" is written as "7".
        stored.number = std::to_string(*number);
        WriteLocalConfig(stored);
    }
    return outcome;
}

void WriteLocalConfig(const ServerEntry& entry) {
    const std::string till = "1"; // TILL_NUM of every entry
    // An existing file keeps its other lines. A new one starts from its creation lines, and its
    // three lines are then set just as in an existing file.
    const fs::path paramsPath = ConfigPath(params::FileName);
    ConfigFile paramsFile =
        fs::exists(paramsPath)
            ? ConfigFile::Load(paramsPath)
            : ConfigFile::Create(paramsPath,
                                 params::CreationLines(entry.user, entry.password, entry.path));
    paramsFile.SetLine(params::User, params::UserPrefix + entry.user);
    paramsFile.SetLine(params::Password, params::PasswordPrefix + entry.password);
    paramsFile.SetLine(params::ShopDatabase, entry.path);

    const fs::path tuningPath = ConfigPath(tuning::FileName);
    ConfigFile tuningFile =
        fs::exists(tuningPath)
            ? ConfigFile::Load(tuningPath)
            : ConfigFile::Create(tuningPath, tuning::CreationLines(till, entry.number, entry.name));
    tuningFile.SetLine(tuning::TillNumber, till);
    tuningFile.SetLine(tuning::ShopNumber, entry.number);
    tuningFile.SetLine(tuning::ShopName, entry.name);

    // Both files are prepared before either is saved, and params.ini goes first; if its save
    // throws, tuning.ini is not written.
    paramsFile.Save();
    tuningFile.Save();
}

} // namespace backoffice
