#pragma once
// The schema of the shop database ("AD.GDB") and of the administrators' database
// ("ADMIN.GDB"), kept as numbered SQL scripts in shop-data/sql and built into the library.
// A new database runs every script of its kind in order; the number of scripts run is its
// schema version, kept as the database's description.

#include "Database.h"

#include <string>
#include <string_view>
#include <vector>

namespace shopdata {

struct SchemaScript {
    const char* name; // "shop-001-tables.sql"
    const char* text;
};
// Every script, shop and administrators' ones, in file name order.
const std::vector<SchemaScript>& SchemaScripts();

enum class DatabaseKind { Shop, Admin };

// The scripts of one kind, in the order they run.
std::vector<SchemaScript> ScriptsOf(DatabaseKind kind);

// Splits a script into statements the way isql reads it: ";" ends a statement, "SET TERM x ;"
// changes the terminator (for procedure and trigger bodies), comments and quoted text are
// respected. The SET TERM lines themselves are not statements.
std::vector<std::string> SplitSqlScript(std::string_view script);

// Runs every statement of the script, each in a transaction of its own, because Firebird only
// knows a new table once the transaction that created it has committed. Throws DatabaseError
// with the engine's message and the failing statement.
void RunSqlScript(Database& db, std::string_view script);

// Creates the database `name` (a file path, or host:path on a server) with every script of its
// kind. forcedWrites = false leaves synchronous writes off for throw-away databases; a real
// shop keeps them on.
Database CreateShopDatabase(const std::string& name, const ConnectionParams& params,
                            bool forcedWrites = true);
Database CreateAdminDatabase(const std::string& name, const ConnectionParams& params,
                             bool forcedWrites = true);

// The schema version recorded in the database, 0 when it carries none.
int SchemaVersion(Database& db);
int CurrentSchemaVersion(DatabaseKind kind);

// The shop scripts every shop database has: its tables, keys and reference rows. The scripts
// after them change an existing database and are written so that they run on any older one.
constexpr int kBaseShopScripts = 3;
// Brings a shop database made with an earlier schema (or without a recorded one) up to the
// current: runs the scripts after its version, at least those after the base, and records the
// version. Both programs call it when they open a shop database; true when it changed it.
bool UpgradeShopDatabase(Database& db);

// Which generator fills the key of each keyed table of the shop database.
struct KeyGenerator {
    const char* table;
    const char* key;
    const char* generator;
};
const std::vector<KeyGenerator>& ShopKeyGenerators();

} // namespace shopdata
