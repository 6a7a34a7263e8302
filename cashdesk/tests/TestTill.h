#pragma once
// A till for the tests: a real shop database with a few articles and operators, a program
// folder with the four configuration files ($TAVREN_HOME points at it), and, when asked for,
// the printer emulator behind fpserver on a private session bus.

#include "PrinterClient.h"
#include "TillSettings.h"

#include "Database.h"
#include "EmulatorProcess.h"
#include "SessionBus.h"
#include "TestShop.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tilltest {

struct Article {
    std::string barcode;
    std::string articul;
    std::string name;
    std::string price = "1.00";
    std::string taxGroup = "Б";
    std::optional<std::string> preference;    // ITEMS.PREFERENCE
    std::optional<std::string> stock = "100"; // nothing: the article has no stock row
    std::string description = "";
    std::string group = "001";
};

struct Operator {
    int id = 0;
    std::string name;
    std::string password; // as typed
    std::string access = "5";
    std::vector<std::pair<int, std::string>> rights; // PTRn values
};

class TestTill {
  public:
    // Operators 1 "Мария Иванова" (1111, access 0) and 2 "Петър Петров" (2222, access 5,
    // PTR1, PTR3, PTR10 "1"); the till's printer line "Off" until UsePrinter says otherwise.
    explicit TestTill(shoptest::Engine engine = shoptest::Engine::Embedded);
    ~TestTill();

    const std::filesystem::path& Home() const { return folder_.Path(); }
    const std::string& DatabaseName() const { return database_; }
    shopdata::Database Connect() const;

    std::int64_t AddArticle(const Article& article);
    void SetOperator(const Operator& op);
    // An open turnover record with this REPORT (empty: NULL).
    std::int64_t OpenPeriod(const std::string& report = "0.00");
    void SetTuningLine(std::size_t line, const std::string& text);
    shopdata::TillSettings Settings() const { return shopdata::TillSettings::Load(); }

    // Reads one value (first column of the first row), "" when no row.
    std::string Scalar(const std::string& sql, const shopdata::Params& params = {}) const;
    shopdata::Decimal Stock(std::int64_t articleKey) const;

    // Starts the emulator (COM4) and a private bus, and points "tuning.ini" at the printer
    // (line 1 "On", port 4, 115200 baud).
    void UsePrinter();
    // A new automation object on the private bus (UsePrinter first).
    std::unique_ptr<shoplogic::PrinterClient>
    NewPrinter(const std::string& connectionName = "till");
    fpemu_test::TEmulatorProcess& Emulator() { return *emulator_; }
    fptest::SessionBus& Bus() { return *bus_; }

  private:
    shoptest::TempFolder folder_;
    std::string database_;
    std::string oldHome_;
    std::unique_ptr<fpemu_test::TEmulatorProcess> emulator_;
    std::unique_ptr<fptest::SessionBus> bus_;
};

// The paper journal of the emulator from `offset` on.
std::string PaperSince(TestTill& till, std::size_t offset);

} // namespace tilltest
