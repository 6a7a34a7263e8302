// The line-addressed configuration files of the program folder.

#include "ConfigFiles.h"
#include "Cp1251.h"
#include "Database.h"
#include "TestShop.h"
#include "TillSettings.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace shopdata;
using shoptest::TempFolder;

namespace {

// Binary mode writes the bytes as given, with no line-end conversion, so the test controls every
// CR and LF.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads the file back as raw bytes, so comparisons see the code page 1251 text and line ends as
// stored.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Only the changed line may differ after Save: the CR LF ends, the odd blanks and the missing
// final break all come back byte for byte.
TEST(ConfigFile, KeepsEveryLineItDidNotChange) {
    TempFolder folder;
    // Written on another system: Windows line ends, code page 1251, odd blanks, no final break.
    const std::string before =
        "[Fiscal Printer]\r\nOn\r\n[Till Number]\r\n2\r\n[MAGAZIN]\r\n7\r\n" +
        Utf8ToCp1251("Магазин Роза") + "\r\n  [Slave Display] \t\r\nOff\r\n" +
        Utf8ToCp1251("бележка;=ъ") + "\r\n\r\nlast";
    auto path = folder / "tuning.ini";
    WriteBytes(path, before);

    ConfigFile file = ConfigFile::Load(path);
    EXPECT_EQ(file.Line(6), "Магазин Роза");
    // Line keeps a line's blanks and tab; trimming is left to readers such as TillSettings::Read.
    EXPECT_EQ(file.Line(7), "  [Slave Display] \t");
    file.SetLine(6, "Магазин Лале");
    file.Save();

    std::string expected = before;
    std::string oldName = Utf8ToCp1251("Магазин Роза");
    expected.replace(expected.find(oldName), oldName.size(), Utf8ToCp1251("Магазин Лале"));
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST(ConfigFile, MissingLinesReadEmptyAndAreAddedOnWrite) {
    TempFolder folder;
    auto path = folder / "tuning.ini";
    WriteBytes(path, "[Fiscal Printer]\nOff\n");
    ConfigFile file = ConfigFile::Load(path);
    // A line past the end of a two-line file reads as an empty string, not as a failure.
    EXPECT_EQ(file.Line(18), "");
    file.SetLine(5, "3");
    file.Save();
    EXPECT_EQ(ReadBytes(path), "[Fiscal Printer]\nOff\n\n\n\n3\n");
    // A file that does not exist throws FileError rather than reading as empty.
    EXPECT_THROW(ConfigFile::Load(folder / "missing.ini"), FileError);
}

TEST(ConfigFile, CreationLayouts) {
    TempFolder folder;
    ConfigFile tuning = ConfigFile::Create(folder / "tuning.ini",
                                           tuning::CreationLines("1", "5", "Магазин Витоша"));
    tuning.Save();
    // The created file has fifteen lines: numbers and name filled in, every device Off, port and
    // baud values empty.
    EXPECT_EQ(ReadBytes(folder / "tuning.ini"),
              "[Fiscal Printer]\nOff\n[Till Number]\n1\n[MAGAZIN]\n5\n" +
                  Utf8ToCp1251("Магазин Витоша") +
                  "\n[Slave Display]\nOff\n[Drawer]\nOff\n[Port number]\n\n[bps]\n\n");
    // A 15-line file reads lines 16 and 18 as empty.
    ConfigFile reread = ConfigFile::Load(folder / "tuning.ini");
    EXPECT_EQ(reread.LineCount(), 15u);
    EXPECT_EQ(reread.Line(tuning::StaffConsumption), "");
    EXPECT_EQ(reread.Line(tuning::ScanAddsOne), "");

    EXPECT_EQ(params::CreationLines("SYSDBA", "plumtrove", "/opt/tavren/DATA/AD.GDB"),
              (std::vector<std::string>{"[Local Database Parameters]", "user_name=SYSDBA",
                                        "password=plumtrove", "", "[Local DataBase]",
                                        "/opt/tavren/DATA/AD.GDB"}));
}

TEST(ConfigFile, ParamsLocationAndData) {
    TempFolder folder;
    WriteBytes(
        folder / "params.ini",
        "[Local Database Parameters]\r\nuser_name=SYSDBA\r\npassword=plumtrove\r\n\r\n"
        "[Local DataBase]\r\nshop1:/srv/tavren/AD.GDB\r\n\r\n\r\n/opt/tavren/DATA/ADMIN.GDB\r\n");
    ParamsIni p = ReadParamsIni(ConfigFile::Load(folder / "params.ini"));
    EXPECT_EQ(p.ConnectionLines(),
              (std::vector<std::string>{"user_name=SYSDBA", "password=plumtrove"}));
    EXPECT_EQ(p.shopDatabase, "shop1:/srv/tavren/AD.GDB");
    EXPECT_EQ(p.adminDatabase, "/opt/tavren/DATA/ADMIN.GDB");
    EXPECT_FALSE(p.MissingCredentials());
    // Credentials count as missing when either value after the equals sign is empty.
    EXPECT_TRUE((ParamsIni{"user_name=SYSDBA", "password=", "", ""}.MissingCredentials()));
    EXPECT_TRUE((ParamsIni{"user_name=", "password=x", "", ""}.MissingCredentials()));

    WriteBytes(folder / "location.ini",
               "[Location]\nLocal\n\n[Status]\n" + Utf8ToCp1251("Локален магазин") + "\n");
    LocationIni local = ReadLocationIni(ConfigFile::Load(folder / "location.ini"));
    EXPECT_TRUE(local.local);
    EXPECT_EQ(local.statusText, "Локален магазин");
    WriteBytes(folder / "location.ini", "[Location]\nlocal\n");
    EXPECT_FALSE(ReadLocationIni(ConfigFile::Load(folder / "location.ini")).local)
        << "the mode is compared exactly";

    // The cash station asks for "Params.ini", the file is "params.ini".
    EXPECT_EQ(ConfigPath(folder.Path(), "Params.ini"), folder / "params.ini");
    // Data.ini keeps its capital, so the mapping is not a general change to small letters.
    EXPECT_EQ(ConfigPath(folder.Path(), "Data.ini"), folder / "Data.ini");
}

// The key before the first equals sign matches in any case and the value is kept as written,
// trailing blank and further equals signs included; a trailing CR is dropped.
TEST(ConnectionLines, PassedAsWritten) {
    struct Case {
        std::vector<std::string> lines;
        const char* user;
        const char* password;
    } cases[] = {
        {{"user_name=SYSDBA", "password=plumtrove"}, "SYSDBA", "plumtrove"},
        {{"USER_NAME=sysdba", "Password=a=b "}, "sysdba", "a=b "},
        {{"user_name=SYSDBA", "password="}, "SYSDBA", ""},
        {{"user_name=SYSDBA\r", "", "lc_ctype=WIN1251"}, "SYSDBA", ""},
    };
    for (const Case& c : cases) {
        ConnectionParams p = ParseConnectionLines(c.lines);
        EXPECT_EQ(p.user, c.user);
        EXPECT_EQ(p.password, c.password);
    }
    // A list without a user_name line is refused with DatabaseError.
    EXPECT_THROW(ParseConnectionLines({"username=SYSDBA"}), DatabaseError);
    EXPECT_EQ(DefaultConnectionLines(),
              (std::vector<std::string>{"user_name=sysdba", "password=plumtrove"}));
}

TEST(TillSettings, ReadsTheLinesOfTuningIni) {
    shoptest::TempFolder folder;
    auto lines = tuning::CreationLines("3", "7", "Магазин");
    // Indexes of the created lines are file line numbers: 10 is the drawer value, 12 the port and
    // 14 the baud rate.
    lines[10] = "On";
    lines[12] = "2";
    lines[14] = "9600";
    auto file = ConfigFile::Create(folder / "tuning.ini", lines);
    TillSettings t = TillSettings::Read(file);
    EXPECT_FALSE(t.fiscalPrinter);
    EXPECT_EQ(t.tillNumber, 3);
    EXPECT_EQ(t.shopNumber, 7);
    EXPECT_TRUE(t.drawer);
    EXPECT_EQ(t.drawerPulse, 0);
    EXPECT_EQ(t.port, 2);
    EXPECT_EQ(t.baudRate, 9600);
    EXPECT_FALSE(t.scanAddsOne); // fifteen lines: no line 18
    EXPECT_EQ(t.staffConsumption, 0);

    file.SetLine(1, "On");
    file.SetLine(10, "10");
    file.SetLine(12, "");
    file.SetLine(18, "1");
    t = TillSettings::Read(file);
    EXPECT_TRUE(t.fiscalPrinter);
    EXPECT_EQ(t.drawerPulse, 10);
    EXPECT_EQ(t.port, 0);
    EXPECT_TRUE(t.scanAddsOne);

    // The staff consumption rule counts only as one of 1 to 4.
    for (const auto& [text, rule] : std::vector<std::pair<std::string, int>>{
             {"2", 2}, {" 4 ", 4}, {"1", 1}, {"0", 0}, {"5", 0}, {"12", 0}, {"2a", 0}, {"", 0}}) {
        file.SetLine(16, text);
        EXPECT_EQ(TillSettings::Read(file).staffConsumption, rule) << text;
    }
}
