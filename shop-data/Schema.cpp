/*
 * Builds, versions and upgrades the two databases from the embedded scripts. ScriptsOf picks
 * scripts by name prefix; SplitSqlScript cuts one into statements and RunSqlScript runs each in
 * its own committed transaction. Create runs every script of a kind into a new database and drops
 * it if any fails; RecordVersion then writes the script count into the database description, which
 * SchemaVersion parses back. UpgradeShopDatabase compares that number with the current script
 * count and runs the scripts missing.
 */
#include "Schema.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace shopdata {

namespace {

const char* Prefix(DatabaseKind kind) {
    // Every kind other than Shop gets "admin-"; the prefix must match the script names, such as
    // "shop-001-tables.sql".
    return kind == DatabaseKind::Shop ? "shop-" : "admin-";
}

std::string Description(DatabaseKind kind, int version) {
    // SchemaVersion parses this text back: it needs the leading word followed by a blank and the
    // last "schema " followed by the number, so other wording here reads as version 0.
    return std::string(kind == DatabaseKind::Shop ? "TAVREN shop database"
                                                  : "TAVREN administrators' database") +
           ", schema " + std::to_string(version);
}

// words must be upper case; a blank in words matches one or more whitespace characters of text,
// and the match must end at a word boundary: "set  term ^" matches "SET TERM", "SET TERMS" does
// not.
bool StartsWithWordsIgnoringCase(std::string_view text, std::string_view words) {
    std::size_t i = 0, j = 0;
    while (j < words.size()) {
        if (words[j] == ' ') {
            if (i >= text.size() || !std::isspace(static_cast<unsigned char>(text[i])))
                return false;
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
                ++i;
            ++j;
            continue;
        }
        if (i >= text.size() || std::toupper(static_cast<unsigned char>(text[i])) != words[j])
            return false;
        ++i;
        ++j;
    }
    return i == text.size() || std::isspace(static_cast<unsigned char>(text[i]));
}

std::string Trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return std::string(s.substr(a, b - a));
}

void RecordVersion(Database& db, DatabaseKind kind, int version) {
    Transaction tx = db.Begin();
    // DDL takes no parameters; the text is our own, its quotes doubled.
    std::string text = Description(kind, version), quoted;
    // Doubling every single quote keeps the literal closed whatever the description holds.
    for (char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    // The comment becomes RDB$DESCRIPTION, the column SchemaVersion reads.
    tx.Execute("COMMENT ON DATABASE IS '" + quoted + "'");
    tx.Commit();
}

Database Create(DatabaseKind kind, const std::string& name, const ConnectionParams& params,
                bool forcedWrites) {
    Database::CreateOptions options;
    // Creating with synchronous writes off and switching them on at the end saves a disk flush
    // per statement of the scripts.
    options.forcedWrites = false;
    Database db = Database::Create(name, params, options);
    std::vector<SchemaScript> scripts = ScriptsOf(kind);
    try {
        for (const SchemaScript& s : scripts)
            RunSqlScript(db, s.text);
    } catch (...) {
        // Half a schema is worse than none: the next attempt would meet a file that exists.
        try {
            // Errors of the drop are swallowed so that the script's own error is the one rethrown.
            db.Drop();
        } catch (const DatabaseError&) {
        }
        throw;
    }
    // The recorded version is the script count of this kind, the same number CurrentSchemaVersion
    // returns, so a newly created database needs no upgrade.
    RecordVersion(db, kind, static_cast<int>(scripts.size()));
    if (forcedWrites) db.SetForcedWrites(true);
    return db;
}

} // namespace

std::vector<SchemaScript> ScriptsOf(DatabaseKind kind) {
    std::vector<SchemaScript> out;
    const char* prefix = Prefix(kind);
    for (const SchemaScript& s : SchemaScripts())
        if (std::strncmp(s.name, prefix, std::strlen(prefix)) == 0) out.push_back(s);
    return out;
}

std::vector<std::string> SplitSqlScript(std::string_view script) {
    std::vector<std::string> statements;
    // The terminator changes in the middle of a script; finish captures it by reference.
    std::string terminator = ";";
    std::string current;
    std::size_t i = 0;
    auto finish = [&] {
        std::string stmt = Trim(current);
        current.clear();
        if (stmt.empty()) return;
        if (StartsWithWordsIgnoringCase(stmt, "SET TERM")) {
            // "SET TERM ^ ;" ends at ";" and arrives as "SET TERM ^": dropping "SET" and trimming
            // leaves "TERM ^", dropping "TERM" and trimming leaves "^". Then "SET TERM ; ^" sets
            // ";" again.
            std::string rest = Trim(std::string_view(stmt).substr(3));
            terminator = Trim(std::string_view(rest).substr(4));
            return;
        }
        statements.push_back(std::move(stmt));
    };
    while (i < script.size()) {
        char c = script[i];
        // Skips a line comment up to its newline but not past it, so the newline still separates
        // words.
        if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
            std::size_t end = script.find('\n', i);
            i = end == std::string_view::npos ? script.size() : end;
            continue;
        }
        if (c == '/' && i + 1 < script.size() && script[i + 1] == '*') {
            std::size_t end = script.find("*/", i + 2);
            i = end == std::string_view::npos ? script.size() : end + 2;
            // A block comment becomes one blank so the words on either side stay apart; an
            // unclosed one runs to the end of the script.
            current += ' ';
            continue;
        }
        // Quoted text, doubled quotes included ('it''s'), is copied whole, so a terminator inside
        // it ends nothing; an unclosed quote takes the rest of the script.
        if (c == '\'' || c == '"') {
            std::size_t end = i + 1;
            while (end < script.size()) {
                if (script[end] == c) {
                    if (end + 1 < script.size() && script[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            current.append(script.substr(i, end + 1 - i));
            i = end + 1;
            continue;
        }
        // Checked only after comments and quotes, and the terminator may be longer than one
        // character.
        if (script.compare(i, terminator.size(), terminator) == 0) {
            finish();
            i += terminator.size();
            continue;
        }
        current += c;
        ++i;
    }
    // A last statement without a terminator is still kept.
    finish();
    return statements;
}

void RunSqlScript(Database& db, std::string_view script) {
    for (const std::string& statement : SplitSqlScript(script)) {
        // Each statement is committed before the next runs, so a failure leaves the earlier
        // statements of the script in place.
        Transaction tx = db.Begin();
        try {
            tx.Execute(statement);
            tx.Commit();
        } catch (const DatabaseError& e) {
            // Rethrown with the failing statement appended, keeping the engine's codes and
            // SQLSTATE.
            throw DatabaseError(std::string(e.what()) + "\nin the statement:\n" + statement,
                                e.Codes(), e.SqlState());
        }
    }
}

Database CreateShopDatabase(const std::string& name, const ConnectionParams& params,
                            bool forcedWrites) {
    return Create(DatabaseKind::Shop, name, params, forcedWrites);
}

Database CreateAdminDatabase(const std::string& name, const ConnectionParams& params,
                             bool forcedWrites) {
    return Create(DatabaseKind::Admin, name, params, forcedWrites);
}

int SchemaVersion(Database& db) {
    Transaction tx = db.Begin();
    std::optional<Row> row = tx.QueryFirst("SELECT RDB$DESCRIPTION FROM RDB$DATABASE");
    tx.Commit();
    if (!row) return 0;
    std::string text = (*row)[0].AsString();
    std::size_t at = text.rfind("schema ");
    // rfind at 0 is a starts-with test; atoi reads the number after the last "schema ", so "...,
    // schema 7" gives 7 and text without digits gives 0.
    if (text.rfind("TAVREN ", 0) != 0 || at == std::string::npos) return 0;
    return std::atoi(text.c_str() + at + 7);
}

int CurrentSchemaVersion(DatabaseKind kind) {
    return static_cast<int>(ScriptsOf(kind).size());
}

bool UpgradeShopDatabase(Database& db) {
    const std::vector<SchemaScript> scripts = ScriptsOf(DatabaseKind::Shop);
    const int current = static_cast<int>(scripts.size());
    const int version = SchemaVersion(db);
    if (version >= current) return false;
    try {
        // Version N means scripts 0..N−1 have run. A database without a recorded version (0)
        // starts at index 3, the first script after the base; version 5 starts at index 5.
        for (int i = std::max(version, kBaseShopScripts); i < current; ++i)
            RunSqlScript(db, scripts[static_cast<std::size_t>(i)].text);
        RecordVersion(db, DatabaseKind::Shop, current);
    } catch (const DatabaseError&) {
        // Another program opening the same database may have upgraded it meanwhile.
        if (SchemaVersion(db) < current) throw;
    }
    return true;
}

const std::vector<KeyGenerator>& ShopKeyGenerators() {
    // Built once on the first call; AVAILABILITY_TEMP shares its generator with AVAIBILITYES.
    static const std::vector<KeyGenerator> list = {
        {"ITEMS", "ID", "GEN_ITEMS_ID"},
        {"AVAIBILITYES", "ID", "GEN_AVAIBILITYES_ID"},
        {"AVAILABILITY_TEMP", "ID", "GEN_AVAIBILITYES_ID"},
        {"AVAILABILITY_REPORT", "ID", "GEN_AVAILABILITY_REPORT_ID"},
        {"RETAILS", "ID", "GEN_RETAILS_ID"},
        {"REPORTS", "REPORT_ID", "GEN_REPORTS_ID"},
        {"TILLS", "ID", "GEN_TILLS_ID"},
        {"OPERATOR_CHANGES", "ID", "GEN_OPERATOR_CHANGES_ID"},
        {"OPERATORS", "ID", "GEN_OPERATORS_ID"},
        {"RATES", "ID", "GEN_RATES_ID"},
        {"GROUPS", "ID", "GEN_GROUPS_ID"},
        {"CONSUMATION_TYPE", "ID", "GEN_CONSUMATION_TYPE_ID"},
        {"SUPPLY", "ID", "GEN_SUPPLY_ID"},
        {"WRITE_OUT", "ID", "GEN_WRITE_OUT_ID"},
        {"APPLICABILITY", "ID", "GEN_APPLICABILITY_ID"},
        {"EXPENSES", "ID", "GEN_EXPENSES_ID"},
        {"EXPENSE_TYPES", "ID", "GEN_EXPENSE_TYPES_ID"},
        {"CONTRAGENTS", "ID", "GEN_CONTRAGENTS_ID"},
        {"CLIENTS", "ID", "GEN_CLIENTS_ID"},
        {"BUILDS", "ID", "GEN_BUILDS_ID"},
    };
    return list;
}

} // namespace shopdata
