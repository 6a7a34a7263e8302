/*
 * Builds a throwaway till for tests. It makes a temporary program folder with a DATA subfolder
 * holding a new shop database, plus the tuning, params and Data configuration files, two operators
 * and one TILLS row. TAVREN_HOME points at that folder until the till is destroyed, when the
 * caller's value is put back. Every database helper opens its own connection and transaction and
 * commits before returning, so whatever connects next sees the change. Tuning changes go to the
 * file on disk, and Settings loads them afresh on each call. The emulator and session bus exist
 * only after UsePrinter; NewPrinter, Emulator and Bus dereference them without checking.
 */
#include "TestTill.h"

#include "Columns.h"

#include "ConfigFiles.h"
#include "PasswordCoding.h"
#include "Schema.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;
using namespace shopdata;

namespace tilltest {

TestTill::TestTill(shoptest::Engine engine) {
    // The caller's TAVREN_HOME is saved so the destructor can restore it; an empty saved value
    // makes the destructor unset the variable.
    if (const char* home = std::getenv("TAVREN_HOME")) oldHome_ = home;
    setenv("TAVREN_HOME", folder_.Path().c_str(), 1);
    fs::create_directories(folder_ / "DATA");
    database_ = shoptest::NewDatabase(DatabaseKind::Shop, engine, folder_, "DATA/AD.GDB");

    const ConnectionParams login = shoptest::TestCredentials();
    auto tuning = tuning::CreationLines("1", "1", "Тестов магазин");
    // The printer stays off until UsePrinter rewrites this line.
    tuning[tuning::FiscalPrinter] = "Off";
    ConfigFile::Create(folder_ / "tuning.ini", tuning).Save();
    ConfigFile::Create(folder_ / "params.ini",
                       params::CreationLines(login.user, login.password, database_))
        .Save();
    ConfigFile::Create(folder_ / "Data.ini", {database_}).Save();

    // SetOperator only updates existing rows by ID; for an ID with no row it changes nothing.
    SetOperator({1, "Мария Иванова", "1111", "0", {}});
    SetOperator({2, "Петър Петров", "2222", "5", {{1, "1"}, {3, "1"}, {10, "1"}}});
    Database db = Connect();
    Transaction tx = db.Begin();
    // PRIMARY_SUM 50 is the till's cash, which a takeover adds to the turnover: 12.50 + 50.00 =
    // 62.50 in the window tests.
    tx.Execute("insert into TILLS (PRIMARY_SUM, TILL_NUM, MAGAZIN_ID) values (50, 1, 1)");
    tx.Commit();
}

TestTill::~TestTill() {
    // The explicit resets stop the emulator before the bus goes. Left to member destruction, the
    // bus, declared later, would be destroyed first.
    emulator_.reset();
    bus_.reset();
    if (oldHome_.empty())
        unsetenv("TAVREN_HOME");
    else
        setenv("TAVREN_HOME", oldHome_.c_str(), 1);
}

Database TestTill::Connect() const {
    return Database::Attach(database_, shoptest::TestCredentials());
}

std::int64_t TestTill::AddArticle(const Article& a) {
    Database db = Connect();
    Transaction tx = db.Begin();
    // A missing preference is stored as NULL, not as zero.
    const Value preference = a.preference ? Value(Decimal::FromString(*a.preference)) : Null;
    std::int64_t key = AppendThroughInsertProcedure(tx, "ITEMS",
                                                    {{"BARCODE", a.barcode},
                                                     {"ARTICUL", a.articul},
                                                     {"ITEM", a.name},
                                                     {"DESCRIPTION", a.description},
                                                     {"PRICE", Decimal::FromString(a.price)},
                                                     {"INVOICE", a.taxGroup},
                                                     {"GRP_NUM", a.group},
                                                     {"PREFERENCE", preference}});
    // An article without stock gets no AVAIBILITYES row at all. The article number stored there is
    // cut to its first 30 characters.
    if (a.stock)
        tx.Execute("insert into AVAIBILITYES (BARCODE, ARTNUM, COL, ITEM_ID) values (?, ?, ?, ?)",
                   {a.barcode, shopdata::columns::FirstCharacters(a.articul, 30),
                    Decimal::FromString(*a.stock), key});
    tx.Commit();
    return key;
}

void TestTill::SetOperator(const Operator& op) {
    Database db = Connect();
    Transaction tx = db.Begin();
    tx.Execute("update OPERATORS set NAME = ?, PASS = ?, ACCESS = ? where ID = ?",
               {op.name, EncodePassword(op.password), std::stoi(op.access), op.id});
    for (const auto& [ptr, value] : op.rights)
        tx.Execute("update OPERATORS set PTR" + std::to_string(ptr) + " = ? where ID = ?",
                   {std::stoi(value), op.id});
    tx.Commit();
}

std::int64_t TestTill::OpenPeriod(const std::string& report) {
    Database db = Connect();
    Transaction tx = db.Begin();
    // An empty report is stored as NULL. FINISHED "NOT" leaves the record open, owned by operator
    // 1.
    const Value value = report.empty() ? Null : Value(Decimal::FromString(report));
    std::int64_t id = AppendThroughInsertProcedure(tx, "REPORTS",
                                                   {{"REPORT", value},
                                                    {"NONFISCALREPORT", Decimal(0, 2)},
                                                    {"EXPENSE", Decimal(0, 2)},
                                                    {"FINISHED", "NOT"},
                                                    {"OPERATOR_ID", 1}});
    tx.Commit();
    return id;
}

void TestTill::SetTuningLine(std::size_t line, const std::string& text) {
    // The whole file is loaded, changed and saved on every call. A TillSettings already loaded
    // does not see the change until it is loaded again.
    ConfigFile file = ConfigFile::Load(folder_ / "tuning.ini");
    file.SetLine(line, text);
    file.Save();
}

std::string TestTill::Scalar(const std::string& sql, const Params& params) const {
    Database db = Connect();
    Transaction tx = db.Begin();
    auto row = tx.QueryFirst(sql, params);
    // Column 0 of the first row as text, or "" when the query returns no row.
    return row ? (*row)[0].AsString() : std::string();
}

Decimal TestTill::Stock(std::int64_t articleKey) const {
    return Decimal::FromString(
        Scalar("select COL from AVAIBILITYES where ITEM_ID = ?", {articleKey}));
}

void TestTill::UsePrinter() {
    // The emulator and bus are created once; later calls only rewrite the three tuning lines.
    if (!emulator_) {
        emulator_ = std::make_unique<fpemu_test::TEmulatorProcess>();
        bus_ = std::make_unique<fptest::SessionBus>(emulator_->Ports());
    }
    SetTuningLine(tuning::FiscalPrinter, "On");
    SetTuningLine(tuning::PortNumber, "4");
    SetTuningLine(tuning::BaudRate, "115200");
}

std::unique_ptr<shoplogic::PrinterClient> TestTill::NewPrinter(const std::string& connectionName) {
    auto printer = std::make_unique<shoplogic::PrinterClient>(
        bus_->Connect(QString::fromStdString(connectionName)));
    // SetLine gets freshly loaded settings, so the client follows the tuning that UsePrinter has
    // written.
    printer->SetLine(Settings());
    return printer;
}

std::string PaperSince(TestTill& till, std::size_t offset) {
    const std::string all = till.Emulator().JournalText();
    // An offset at or past the end of the journal gives an empty string instead of throwing.
    return offset < all.size() ? all.substr(offset) : std::string();
}

} // namespace tilltest
