#pragma once
// A back office for the tests: a program folder ($TAVREN_HOME points at it) with the
// administrators' database (one administrator, password "admin"), a shop database with two
// operators, the four configuration files in local mode, and, when asked for, the printer
// emulator behind fpserver on a private session bus. Modal windows are answered from a script
// (OfficeDialogs), the information window recorded with its heading and text.

#include "PrinterClient.h"

#include "Database.h"
#include "EmulatorProcess.h"
#include "ScriptedDialogs.h"
#include "SessionBus.h"
#include "TestShop.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shopui {
class QueryModel;
}

namespace officetest {

// TInfo is recorded with "heading\ntext".
class OfficeDialogs : public shopuitest::ScriptedDialogs {
  public:
    // Every information window shown so far, one "heading\ntext" after the other, each ended
    // by a new line.
    std::string Infos() const;

  protected:
    QString MessageText(const QDialog& dialog) const override;
};

class TestOffice {
  public:
    static constexpr const char* AdminPassword = "admin";

    explicit TestOffice(shoptest::Engine engine = shoptest::Engine::Embedded);
    ~TestOffice();
    TestOffice(const TestOffice&) = delete;
    TestOffice& operator=(const TestOffice&) = delete;

    const std::filesystem::path& Home() const { return folder_.Path(); }
    const std::string& ShopDatabaseName() const { return shop_; }
    const std::string& AdminDatabaseName() const { return admin_; }
    shopdata::Database ConnectShop() const;
    shopdata::Database ConnectAdmin() const;

    // Replaces line `line` of a configuration file of the program folder.
    void SetConfigLine(const std::string& file, std::size_t line, const std::string& text);
    std::string ConfigLine(const std::string& file, std::size_t line) const;
    // One value (first column of the first row) of the shop or administrators' database.
    std::string ShopScalar(const std::string& sql, const shopdata::Params& params = {}) const;
    std::string AdminScalar(const std::string& sql, const shopdata::Params& params = {}) const;

    // Starts the emulator (COM4) and a private bus, and points "tuning.ini" at the printer
    // (line 1 "On", port 4, 115200 baud).
    void UsePrinter();
    // A new automation object on the private bus (UsePrinter first).
    std::unique_ptr<shoplogic::PrinterClient>
    NewPrinter(const std::string& connectionName = "office");
    fpemu_test::TEmulatorProcess& Emulator() { return *emulator_; }
    fptest::SessionBus& Bus() { return *bus_; }

  private:
    shoptest::TempFolder folder_;
    std::string shop_;
    std::string admin_;
    std::string oldHome_;
    std::unique_ptr<fpemu_test::TEmulatorProcess> emulator_;
    std::unique_ptr<fptest::SessionBus> bus_;
};

// One receipt of `codes` (barcodes or article numbers, one line each) rung up and booked as
// till `till` of shop 1 does it, by operator 1; false when the booking failed. The tests' till
// selling beside the back office.
bool SellAtTill(shopdata::Database& db, int till, const std::vector<std::string>& codes);

// The rows of `list`, read to its end, by the names `ids` gives their keys, in the list's order
// and separated by blanks ("Мляко Хляб").
std::string ListedNames(shopui::QueryModel& list, const std::map<std::string, std::int64_t>& ids);

// The text of a PDF file as `pdftotext -layout` reads it, its white space simplified; empty
// when the file cannot be read.
QString PdfText(const QString& pdf);

} // namespace officetest
