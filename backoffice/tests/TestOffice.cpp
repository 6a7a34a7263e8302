/*
 * Builds a throwaway back office for the tests and the helpers around it. The constructor points
 * TAVREN_HOME at a temporary folder, creates the shop and administrators' databases there, writes
 * tuning.ini, params.ini and location.ini, and stores an administrator and two operators; the
 * destructor undoes the variable. Connections are attached anew on each call and configuration
 * lines are loaded, changed and saved per call. NewPrinter uses the bus that UsePrinter starts, so
 * UsePrinter goes first.
 */
#include "TestOffice.h"

#include "QueryModel.h"

#include "TInfo.h"

#include "ReceiptClosing.h"
#include "ReceiptEntry.h"

#include "ConfigFiles.h"
#include "PasswordCoding.h"
#include "Schema.h"

#include <QProcess>

#include <cstdlib>

namespace fs = std::filesystem;
using namespace shopdata;

namespace officetest {

// Rings up each code as typed text, then books the receipt; only exceptions from the booking turn
// into false.
bool SellAtTill(shopdata::Database& db, int till, const std::vector<std::string>& codes) {
    shopdata::TillSettings settings;
    settings.tillNumber = till;
    settings.shopNumber = 1;
    cashdesk::OperatorContext cashier;
    cashier.number = 1;
    cashier.name = "Мария Иванова";
    cashdesk::Receipt receipt;
    cashdesk::ReceiptEntry entry(db, settings, receipt);
    for (const std::string& code : codes)
        entry.EnterText(code);
    try {
        cashdesk::BookReceipt(db, receipt, cashier, settings, false);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Gives up after 30 s with an empty text; "-" sends the text to standard output and simplified()
// collapses its white space.
QString PdfText(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    if (!pdftotext.waitForFinished(30000)) return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

// Only TInfo windows give a text; any other dialog gives an empty one.
QString OfficeDialogs::MessageText(const QDialog& dialog) const {
    const auto* info = dynamic_cast<const backoffice::TInfo*>(&dialog);
    return info ? info->Heading() + "\n" + info->Text() : QString();
}

// Fetches every row first so rowCount covers the whole list; a key missing from ids gives an empty
// name.
std::string ListedNames(shopui::QueryModel& list, const std::map<std::string, std::int64_t>& ids) {
    list.FetchAll();
    std::map<std::int64_t, std::string> names;
    for (const auto& [name, id] : ids)
        names[id] = name;
    std::string listed;
    for (int row = 0; row < list.rowCount(); ++row)
        listed += (listed.empty() ? "" : " ") + names[list.KeyAt(row).AsInt()];
    return listed;
}

std::string OfficeDialogs::Infos() const {
    std::string all;
    for (const auto& shown : Of("TInfo"))
        all += shown.text.toStdString() + "\n";
    return all;
}

TestOffice::TestOffice(shoptest::Engine engine) {
    // The old value is kept so the destructor can restore it.
    if (const char* home = std::getenv("TAVREN_HOME")) oldHome_ = home;
    setenv("TAVREN_HOME", folder_.Path().c_str(), 1);
    fs::create_directories(folder_ / "DATA");
    shop_ = shoptest::NewDatabase(DatabaseKind::Shop, engine, folder_, "DATA/AD.GDB");
    admin_ = shoptest::NewDatabase(DatabaseKind::Admin, engine, folder_, "DATA/ADMIN.GDB");

    const ConnectionParams login = shoptest::TestCredentials();
    auto tuning = tuning::CreationLines("1", "7", "Тестов магазин");
    tuning[tuning::FiscalPrinter] = "Off";
    ConfigFile::Create(folder_ / "tuning.ini", tuning).Save();
    auto params = params::CreationLines(login.user, login.password, shop_);
    // Appends the administrators' database as its own section of params.ini.
    params.insert(params.end(), {"", "[Admin DataBase]", admin_});
    ConfigFile::Create(folder_ / "params.ini", params).Save();
    ConfigFile::Create(folder_ / "location.ini",
                       {"[Location]", "Local", "", "[Status]", "Локален магазин  - Тестов магазин"})
        .Save();

    {
        // Scoped so the administrators' connection closes before the shop's opens.
        Database db = ConnectAdmin();
        Transaction tx = db.Begin();
        tx.Execute("insert into ADMINISTRATORS (ADMIN_NAME, ADMIN_PASS) values (?, ?)",
                   {"Администратор", EncodePassword(AdminPassword)});
        tx.Commit();
    }
    Database db = ConnectShop();
    Transaction tx = db.Begin();
    // Operator 1 gets access 0 and password 1111; operator 2 gets access 1 and password 2222.
    tx.Execute("update OPERATORS set NAME = ?, PASS = ?, ACCESS = 0 where ID = 1",
               {"Мария Иванова", EncodePassword("1111")});
    tx.Execute("update OPERATORS set NAME = ?, PASS = ?, ACCESS = 1, PTR3 = 1 where ID = 2",
               {"Петър Петров", EncodePassword("2222")});
    tx.Commit();
}

TestOffice::~TestOffice() {
    // The emulator goes before its bus; an empty saved value unsets TAVREN_HOME.
    emulator_.reset();
    bus_.reset();
    if (oldHome_.empty())
        unsetenv("TAVREN_HOME");
    else
        setenv("TAVREN_HOME", oldHome_.c_str(), 1);
}

Database TestOffice::ConnectShop() const {
    return Database::Attach(shop_, shoptest::TestCredentials());
}

Database TestOffice::ConnectAdmin() const {
    return Database::Attach(admin_, shoptest::TestCredentials());
}

void TestOffice::SetConfigLine(const std::string& file, std::size_t line, const std::string& text) {
    ConfigFile config = ConfigFile::Load(folder_ / file);
    config.SetLine(line, text);
    config.Save();
}

std::string TestOffice::ConfigLine(const std::string& file, std::size_t line) const {
    return ConfigFile::Load(folder_ / file).Line(line);
}

namespace {
// Takes the first column of the first row as text, or an empty string when there is no row.
std::string ScalarOf(Database db, const std::string& sql, const Params& params) {
    Transaction tx = db.Begin();
    auto row = tx.QueryFirst(sql, params);
    return row ? (*row)[0].AsString() : std::string();
}
} // namespace

std::string TestOffice::ShopScalar(const std::string& sql, const Params& params) const {
    return ScalarOf(ConnectShop(), sql, params);
}

std::string TestOffice::AdminScalar(const std::string& sql, const Params& params) const {
    return ScalarOf(ConnectAdmin(), sql, params);
}

void TestOffice::UsePrinter() {
    // Emulator and bus start once; every call rewrites the three tuning lines.
    if (!emulator_) {
        emulator_ = std::make_unique<fpemu_test::TEmulatorProcess>();
        bus_ = std::make_unique<fptest::SessionBus>(emulator_->Ports());
    }
    SetConfigLine("tuning.ini", tuning::FiscalPrinter, "On");
    SetConfigLine("tuning.ini", tuning::PortNumber, "4");
    SetConfigLine("tuning.ini", tuning::BaudRate, "115200");
}

std::unique_ptr<shoplogic::PrinterClient>
TestOffice::NewPrinter(const std::string& connectionName) {
    auto printer = std::make_unique<shoplogic::PrinterClient>(
        bus_->Connect(QString::fromStdString(connectionName)));
    // Port 4 at 115200 baud, the values UsePrinter writes to tuning.ini.
    printer->SetLine(4, 115200);
    return printer;
}

} // namespace officetest
