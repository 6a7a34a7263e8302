// tavren-db: sets up the databases of a shop.
//
//   tavren-db [--user U] [--password P] create-shop DB
//   tavren-db [--user U] [--password P] create-admin DB
//   tavren-db [--user U] [--password P] demo [--large] DIR
//   tavren-db [--user U] [--password P] check DB
//
// DB is a file path (opened in this process by the embedded engine) or host:path on a Firebird
// server. The user and password default to those of the cash station's built-in connection.

#include "DemoHistory.h"
#include "DemoShop.h"

#include "ConfigFiles.h"
#include "Database.h"
#include "Schema.h"
#include "ShopCheck.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace shopdata;

namespace {

// Usage text: printed to standard output with exit 0 for --help or -h, and to standard error with
// exit 2 after every argument error.
const char* Usage =
    "usage: tavren-db [--user USER] [--password PASSWORD] COMMAND ARGUMENT\n"
    "\n"
    "  create-shop DB    create a shop database (AD.GDB) with its reference rows\n"
    "  create-admin DB   create an administrators' database (ADMIN.GDB)\n"
    "  demo DIR          make DIR a program folder with a demo shop: DATA/AD.GDB,\n"
    "                    DATA/ADMIN.GDB, tuning.ini, params.ini, Data.ini, location.ini;\n"
    "                    the shop has eight weeks of closed days of sales behind it\n"
    "  demo --large DIR  the same with a year of sales on 20 000 articles (a million\n"
    "                    receipt lines; a few minutes)\n"
    "  check DB          check a shop database's stock, receipts and pending lines\n"
    "\n"
    "DB is a file path for this computer's embedded engine, or host:path (host/port:path) on a\n"
    "Firebird server. USER and PASSWORD default to SYSDBA and the shop's SYSDBA password.\n";

// Creates the database and reports the schema version this tool writes. Any failure surfaces as an
// exception that main turns into exit code 1.
int CreateShop(const std::string& db, const ConnectionParams& credentials) {
    CreateShopDatabase(db, credentials);
    std::cout << "Created the shop database " << db << " (schema "
              << CurrentSchemaVersion(DatabaseKind::Shop) << ")\n";
    return 0;
}

int CreateAdmin(const std::string& db, const ConnectionParams& credentials) {
    CreateAdminDatabase(db, credentials);
    std::cout << "Created the administrators' database " << db << " (schema "
              << CurrentSchemaVersion(DatabaseKind::Admin) << ")\n";
    return 0;
}

// A schema version that differs from the one this tool knows is only noted, and the check still
// runs. The function prints each problem, then either "consistent" and returns 0, or the problem
// count and returns 1.
int Check(const std::string& name, const ConnectionParams& credentials) {
    Database db = Database::Attach(name, credentials);
    int version = SchemaVersion(db);
    int current = CurrentSchemaVersion(DatabaseKind::Shop);
    if (version != current)
        std::cout << "Note: the database carries schema " << version << ", this tool knows "
                  << current << "\n";
    std::vector<std::string> problems = CheckShopDatabase(db);
    for (const std::string& p : problems)
        std::cout << p << "\n";
    if (problems.empty()) {
        std::cout << name << ": consistent\n";
        return 0;
    }
    std::cout << name << ": " << problems.size() << " problem(s)\n";
    return 1;
}

// Builds a whole configuration file from its lines and saves it at path, so each call produces one
// complete file.
void Write(const fs::path& path, const std::vector<std::string>& lines) {
    ConfigFile::Create(path, lines).Save();
}

// Nothing is created until both database paths are known to be free. The shop is created, loaded,
// given its history and checked, then the administrators' database is created and pointed at the
// shop file. Configuration files are written only after both databases succeed. Any exception
// removes both database files and is rethrown to main.
int Demo(const fs::path& folder, const ConnectionParams& credentials, bool large) {
    fs::path dir = fs::absolute(folder).lexically_normal();
    fs::path data = dir / "DATA";
    fs::path shopFile = data / "AD.GDB";
    fs::path adminFile = data / "ADMIN.GDB";
    // Refusing here, before any directory is made, means the cleanup lambda can never delete
    // databases that existed before this run.
    for (const fs::path& f : {shopFile, adminFile})
        if (fs::exists(f)) {
            std::cerr << "tavren-db: " << f.string()
                      << " already exists; remove it or choose another folder\n";
            return 1;
        }
    fs::create_directories(data);

    demo::Summary summary;
    demo::HistorySummary history;
    double historySeconds = 0;
    // A demo that fails half way leaves no databases behind to block the next attempt.
    auto removeDatabases = [&] {
        std::error_code ignored;
        fs::remove(shopFile, ignored);
        fs::remove(adminFile, ignored);
    };
    try {
        {
            // The inner block ends the shop's Database object before the administrators' database
            // is created and loaded.
            Database shop = CreateShopDatabase(shopFile.string(), credentials);
            summary = demo::LoadShop(shop);
            const auto started = std::chrono::steady_clock::now();
            // The history is written without waiting for the disk after every page (a failed
            // load is thrown away anyway); the shop writes safely again afterwards.
            shop.SetForcedWrites(false);
            // --large selects LargeHistory(); otherwise the default-constructed HistoryParams
            // decide the size of the history.
            history = demo::LoadHistory(shop, large ? demo::LargeHistory() : demo::HistoryParams{});
            shop.SetForcedWrites(true);
            // Only the history load is timed, not the catalogue. The time is printed rounded to
            // the nearest second: 2.6 s plus 0.5 gives 3.1, which the int cast prints as 3.
            historySeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::vector<std::string> problems = CheckShopDatabase(shop);
            for (const std::string& p : problems)
                std::cerr << "tavren-db: " << p << "\n";
            // Throwing here sends control to the catch, so an inconsistent demo leaves neither
            // database file behind.
            if (!problems.empty()) throw std::runtime_error("the demo shop is inconsistent");
        }
        Database admin = CreateAdminDatabase(adminFile.string(), credentials);
        // Receives the shop database path so it can write the local shop entry. It also receives
        // the summary by reference, since LoadAdmin takes Summary& and the logins printed below
        // come from it.
        demo::LoadAdmin(admin, shopFile.string(), credentials, summary);
    } catch (...) {
        removeDatabases();
        throw;
    }

    std::vector<std::string> tuningLines = tuning::CreationLines(
        std::to_string(demo::TillNumber), std::to_string(demo::ShopNumber), demo::ShopName);
    // Lines the installer adds: staff consumption at delivery prices (line 16), and a second
    // scan of an article adds one to its quantity.
    tuningLines.insert(tuningLines.end(), {"[Staff Consumption]", "2", "[Scanner]", "1"});
    Write(dir / tuning::FileName, tuningLines);
    std::vector<std::string> paramsLines =
        params::CreationLines(credentials.user, credentials.password, shopFile.string());
    // Two empty lines and then the administrators' database path are appended after the standard
    // creation lines.
    paramsLines.insert(paramsLines.end(), {"", "", adminFile.string()});
    Write(dir / params::FileName, paramsLines);
    // Data.ini holds a single line: the shop database path.
    Write(dir / dataini::FileName, {shopFile.string()});
    Write(dir / location::FileName, {"[Location]", "Local", "", "[Status]",
                                     std::string("Локален магазин  - ") + demo::ShopName});

    // The article count printed is the one the history load reports, not the catalogue count in
    // summary.
    std::cout << "Demo shop \"" << demo::ShopName << "\" in " << dir.string() << ":\n"
              << "  " << history.articles << " articles in " << summary.groups
              << " groups, with stock\n"
              << "  " << history.days << " closed days before today: " << history.receipts
              << " receipts, " << history.lines << " lines, turnover "
              << history.turnover.ToString(2) << ", " << history.deliveries << " deliveries ("
              << static_cast<int>(historySeconds + 0.5) << " s)\n"
              << "  shop database            " << shopFile.string() << "\n"
              << "  administrators' database " << adminFile.string() << "\n"
              << "Passwords:\n";
    for (const demo::Login& l : summary.logins)
        std::cout << "  " << l.who << ": " << l.name << ", password " << l.password << "\n";
    std::cout << "Run the programs with TAVREN_HOME=" << dir.string() << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Credentials start from the cash station's built-in connection with the user forced to
    // SYSDBA. Options on the command line then override the user and the password.
    ConnectionParams credentials = ParseConnectionLines(DefaultConnectionLines());
    credentials.user = "SYSDBA";
    std::vector<std::string> words;
    bool large = false; // demo: the large shop
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A trailing "--user" or "--password" with no value fails this test and later falls into
        // the unknown-option branch, giving exit 2.
        if ((a == "--user" || a == "--password") && i + 1 < argc) {
            (a == "--user" ? credentials.user : credentials.password) = argv[++i];
        } else if (a.rfind("--user=", 0) == 0) {
            // 7 is the length of "--user=", so "--user=ADMIN" yields "ADMIN". Likewise 11 is the
            // length of "--password=".
            credentials.user = a.substr(7);
        } else if (a.rfind("--password=", 0) == 0) {
            credentials.password = a.substr(11);
        } else if (a == "--large") {
            large = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << Usage;
            return 0;
        } else if (a.rfind("--", 0) == 0) {
            std::cerr << "tavren-db: unknown option " << a << "\n" << Usage;
            return 2;
        } else {
            words.push_back(a);
        }
    }
    // Exactly two positional words are required: the command and its database or folder.
    if (words.size() != 2) {
        std::cerr << Usage;
        return 2;
    }
    const std::string& command = words[0];
    const std::string& target = words[1];
    // Rejecting --large for other commands stops the flag from being silently ignored.
    if (large && command != "demo") {
        std::cerr << "tavren-db: --large is for the demo\n" << Usage;
        return 2;
    }
    // Exceptions thrown by any command become a message and exit code 1. A word matching no
    // command leaves the try block and exits 2 with the usage text.
    try {
        if (command == "create-shop") return CreateShop(target, credentials);
        if (command == "create-admin") return CreateAdmin(target, credentials);
        if (command == "demo") return Demo(target, credentials, large);
        if (command == "check") return Check(target, credentials);
    } catch (const std::exception& e) {
        std::cerr << "tavren-db: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "tavren-db: unknown command " << command << "\n" << Usage;
    return 2;
}
