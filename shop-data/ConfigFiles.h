#pragma once
// The configuration files of the program folder: plain text in code page 1251, read whole and
// addressed by line number from 0. Heading lines are only for people; programs never look for
// them. A line the file does not have reads as empty; a change replaces one line and writes the
// whole file back, every other line byte for byte as it was (line ends included).
//
// The program folder is $TAVREN_HOME (default /opt/tavren); the databases live in its DATA
// folder when they are local.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace shopdata {

// A configuration or data file that cannot be opened, read or written; the text names the file.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::filesystem::path ProgramFolder();
std::filesystem::path DataFolder();
// A configuration file of the program folder. Files copied from another system may differ in
// case ("Params.ini", "TUNING.INI"); an existing file whose name differs only in case is found.
std::filesystem::path ConfigPath(std::string_view fileName);
std::filesystem::path ConfigPath(const std::filesystem::path& folder, std::string_view fileName);

class ConfigFile {
  public:
    // Reads the file; throws FileError naming it when it cannot be read.
    static ConfigFile Load(const std::filesystem::path& path);
    // A file that does not exist yet, with the given lines (UTF-8).
    static ConfigFile Create(const std::filesystem::path& path, std::vector<std::string> lines);

    const std::filesystem::path& Path() const { return path_; }
    std::size_t LineCount() const { return lines_.size(); }

    // The line as UTF-8; empty when the file has no such line.
    std::string Line(std::size_t index) const;
    // Replaces the line; a file too short is lengthened with empty lines.
    void SetLine(std::size_t index, std::string_view utf8);

    // Writes the whole file (through a temporary file renamed into place, so a crash never
    // leaves half a file); throws FileError naming it on failure.
    void Save() const;

  private:
    std::filesystem::path path_;
    std::vector<std::string> lines_; // code page 1251, without line ends
    std::string lineEnd_ = "\n";     // a loaded file keeps its own
    bool finalLineEnd_ = true;
};

// "tuning.ini": till and device settings.
namespace tuning {
inline constexpr const char* FileName = "tuning.ini";
enum Line : std::size_t {
    FiscalPrinter = 1, // "On" / "Off"
    TillNumber = 3,    // TILL, TILL_NUM
    ShopNumber = 5,    // MAGAZIN_ID
    ShopName = 6,
    SlaveDisplay = 8, // "On" / "Off"
    Drawer = 10,      // "Off", "On" or a pulse length in milliseconds
    PortNumber = 12,  // "1".."8" for COM1..COM8
    BaudRate = 14,
    StaffConsumption = 16, // "1".."4"
    ScanAddsOne = 18,      // "1": scanning an article already on the receipt adds 1
};
// The fifteen lines (0 to 14) the file is created with when a local shop is saved.
std::vector<std::string> CreationLines(std::string_view tillNumber, std::string_view shopNumber,
                                       std::string_view shopName);
} // namespace tuning

// "params.ini": the database connection.
namespace params {
inline constexpr const char* FileName = "params.ini";
enum Line : std::size_t {
    User = 1,          // "user_name=" + user, passed to the connection exactly as written
    Password = 2,      // "password=" + password, likewise
    ShopDatabase = 5,  // path or host:path of the shop database
    AdminDatabase = 8, // path or host:path of the administrators' database
};
inline constexpr const char* UserPrefix = "user_name=";
inline constexpr const char* PasswordPrefix = "password=";
// The six lines (0 to 5) the file is created with.
std::vector<std::string> CreationLines(std::string_view user, std::string_view password,
                                       std::string_view shopDatabase);
} // namespace params

// What "params.ini" says, as the programs use it.
struct ParamsIni {
    std::string userLine;     // line 1 as written, "user_name=..."
    std::string passwordLine; // line 2 as written, "password=..."
    std::string shopDatabase;
    std::string adminDatabase;
    // The connection parameters in the order the programs add them: lines 1 and 2.
    std::vector<std::string> ConnectionLines() const { return {userLine, passwordLine}; }
    // Line 1 is exactly "user_name=" or line 2 exactly "password=": nothing entered yet.
    bool MissingCredentials() const;
};
ParamsIni ReadParamsIni(const ConfigFile& file);

// "Data.ini" (cash station): line 0 names the database of the identification window.
namespace dataini {
inline constexpr const char* FileName = "Data.ini";
inline constexpr std::size_t Database = 0;
} // namespace dataini
std::string ReadDataIni(const ConfigFile& file);

// "location.ini" (back office): line 1 "Local" selects local mode, line 4 is a status text.
namespace location {
inline constexpr const char* FileName = "location.ini";
inline constexpr std::size_t Mode = 1;
inline constexpr std::size_t StatusText = 4;
} // namespace location
struct LocationIni {
    bool local = false; // line 1 is exactly "Local"
    std::string statusText;
};
LocationIni ReadLocationIni(const ConfigFile& file);

} // namespace shopdata
