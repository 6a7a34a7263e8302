// The back office's session on real databases: start-up from the configuration files, the
// administrator's login, and the shop list with its checks, its one-transaction save and the
// configuration files the local entry rewrites.

#include "OfficeSession.h"
#include "ServerRegistry.h"
#include "TestOffice.h"

#include "ConfigFiles.h"
#include "PasswordCoding.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;
using namespace backoffice;
using officetest::TestOffice;

namespace {

// Reads the whole file in binary so carriage returns are kept; a file that cannot be read gives an
// empty string.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The raw lines of a file, line ends kept.
std::vector<std::string> RawLines(const fs::path& path) {
    // Splits after every '\n' and keeps it, so "a\r\nb" gives "a\r\n" and "b": line ends are
    // compared too, and a last line without an end is still kept.
    std::vector<std::string> lines;
    std::string text = Bytes(path), line;
    for (char c : text) {
        line += c;
        if (c == '\n') lines.push_back(std::exchange(line, {}));
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Every line but `changed` is byte for byte what it was.
void ExpectOnlyLinesChanged(const std::vector<std::string>& before,
                            const std::vector<std::string>& after,
                            const std::vector<std::size_t>& changed) {
    // The line count must match first so that indexing `after` is safe; any added or removed line
    // fails here.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Lines listed in `changed` are not compared, so they may differ or stay the same.
        if (std::find(changed.begin(), changed.end(), i) == changed.end()) {
            EXPECT_EQ(before[i], after[i]) << "line " << i;
        }
    }
}

// --- Start-up --------------------------------------------------------------------------------

struct StartupCase {
    // Each case changes one configuration line or removes one file, then checks what Start
    // reports.
    const char* name;
    const char* file;  // the file changed before the start
    // The index passed to SetConfigLine.
    int line;          // -1: the file is removed
    const char* value; // the line's new text
    Startup step;
    // Empty when the start succeeds.
    const char* heading;
    // An empty part matches any text, because find("") returns 0.
    const char* textPart; // a part of the message
    // Checked only when the step is Ready.
    bool localMode;
};

class StartupTest : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupTest, ReadsFilesAndOpensTheAdministratorsDatabase) {
    const StartupCase& c = GetParam();
    // A fresh office per case, so each change starts from the usual files in its own home folder.
    TestOffice office;
    if (c.line < 0)
        fs::remove(office.Home() / c.file);
    else
        office.SetConfigLine(c.file, static_cast<std::size_t>(c.line), c.value);

    OfficeSession session;
    const StartupResult result = session.Start();
    EXPECT_EQ(result.step, c.step);
    EXPECT_EQ(result.heading, c.heading);
    EXPECT_NE(result.text.find(c.textPart), std::string::npos) << result.text;
    // The administrator database is connected only when the start reached Ready.
    EXPECT_EQ(session.AdminConnected(), c.step == Startup::Ready);
    if (c.step == Startup::Ready) {
        EXPECT_EQ(session.LocalMode(), c.localMode);
    }
    // The message names the fixed installation folder, then on a new line the office's home folder
    // followed by "/".
    if (c.step == Startup::MissingFile) {
        // The message as users know it, and the folder it really looked in below it.
        EXPECT_NE(result.text.find("не може да бъде открит в C:\\Program Files\\TAVREN\\! "
                                   "Админисраторския модул ще бъде затворен!\n" +
                                   office.Home().string() + "/"),
                  std::string::npos)
            << result.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartupTest,
    ::testing::Values(
        StartupCase{"LocalMode", "location.ini", 1, "Local", Startup::Ready, "", "", true},
        // The comparison is exact: anything but "Local" is remote mode.
        StartupCase{"LowerCaseLocalIsRemote", "location.ini", 1, "local", Startup::Ready, "", "",
                    false},
        StartupCase{"LocationMissing", "location.ini", -1, "", Startup::MissingFile,
                    "Съобщение 000", "Файл \"location.ini\" не може", false},
        StartupCase{"ParamsMissing", "params.ini", -1, "", Startup::MissingFile, "Съобщение 000",
                    "Файл \"params.ini\" не може", false},
        StartupCase{"UserMissing", "params.ini", 1, "user_name=", Startup::MissingCredentials,
                    "Съобщение 37", "Параметрите за достъп до InterBase не са въведени", false},
        StartupCase{"PasswordMissing", "params.ini", 2, "password=", Startup::MissingCredentials,
                    "Съобщение 37", "Параметрите за достъп до InterBase", false},
        StartupCase{"AdminDatabaseGone", "params.ini", 8, "/nowhere/ADMIN.GDB",
                    Startup::NoAdminDatabase, "",
                    "00001 - Няма връзка с базата данни за Администраторския модул!", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatabaseLogin, RewritesLinesOneAndTwoOnly) {
    TestOffice office;
    const fs::path params = office.Home() / "params.ini";
    // Raw lines with their ends, so the comparison below also catches a changed line end.
    const auto before = RawLines(params);
    SaveDatabaseLogin("SYSDBA", "");
    const auto after = RawLines(params);
    // Only the user and password lines may differ; every other byte of the file stays as it was.
    ExpectOnlyLinesChanged(before, after, {1, 2});
    EXPECT_EQ(office.ConfigLine("params.ini", 1), "user_name=SYSDBA");
    EXPECT_EQ(office.ConfigLine("params.ini", 2), "password=");
    // An empty value is what the next start asks for again.
    EXPECT_EQ(OfficeSession().Start().step, Startup::MissingCredentials);
}

// --- Login -----------------------------------------------------------------------------------

TEST(AdministratorLogin, WrongPasswordOpensNothingAndTheRightOneOpensTheLocalShop) {
    TestOffice office;
    OfficeSession session;
    ASSERT_EQ(session.Start().step, Startup::Ready);
    ShopLink shop;
    // Each is refused: a different case, a trailing space, a quoted text, a prefix of the
    // password.
    for (const char* wrong : {"Admin", "admin ", "' or ''='", "ad"})
        EXPECT_EQ(session.LogIn(wrong, shop), Login::WrongPassword) << wrong;
    // After the refusals the shop link must still be closed.
    EXPECT_FALSE(shop.IsOpen());

    ASSERT_EQ(session.LogIn(TestOffice::AdminPassword, shop), Login::LocalOpened);
    EXPECT_TRUE(shop.IsOpen());
    EXPECT_TRUE(shop.Local());
    // The status text has two spaces before the dash.
    EXPECT_EQ(shop.StatusText(), "Локален магазин  - Тестов магазин");
}

TEST(AdministratorLogin, RemoteModeAndAShopThatCannotBeOpened) {
    TestOffice office;
    office.SetConfigLine("location.ini", 1, "Remote");
    OfficeSession remote;
    ASSERT_EQ(remote.Start().step, Startup::Ready);
    ShopLink shop;
    // In remote mode the login succeeds but opens no shop.
    EXPECT_EQ(remote.LogIn(TestOffice::AdminPassword, shop), Login::Remote);
    EXPECT_FALSE(shop.IsOpen());

    office.SetConfigLine("location.ini", 1, "Local");
    office.SetConfigLine("params.ini", 5, (office.Home() / "DATA/GONE.GDB").string());
    OfficeSession local;
    ASSERT_EQ(local.Start().step, Startup::Ready);
    EXPECT_EQ(local.LogIn(TestOffice::AdminPassword, shop), Login::LocalFailed);
    EXPECT_FALSE(shop.IsOpen());
    // A failed local login leaves this text as the shop status.
    EXPECT_EQ(shop.StatusText(), "ERROR! Server Not DEFINED!");
}

// --- The shop list ---------------------------------------------------------------------------

class RegistryTest : public ::testing::Test {
  protected:
    // Two entries are stored before every test: local number 7 on the test shop database and
    // remote number 10 on srv1 with path "/data/a.gdb"; their ids are kept in `local` and
    // `remote`.
    void SetUp() override {
        ASSERT_EQ(session.Start().step, Startup::Ready);
        local = Add({0, "7", "Тестов магазин", "ул. Витоша 1", "Local", office.ShopDatabaseName(),
                     "SYSDBA", "plumtrove"});
        remote = Add(
            {0, "10", "Магазин Люлин", "бул. Европа 5", "srv1", "/data/a.gdb", "SYSDBA", "secret"});
    }
    // Saves as a new entry and returns its id; a refusal fails the test with the heading and text
    // shown.
    std::int64_t Add(const ServerEntry& e) {
        const SaveOutcome o = Registry().Save(e, Mode::Insert);
        EXPECT_TRUE(o.saved) << o.heading << " " << o.text;
        return o.id;
    }
    // Builds a new registry on the session's administrator connection at each call.
    ServerRegistry Registry() { return ServerRegistry(session.Admin()); }
    // Counts the rows through the office's own administrator query, not through the registry.
    int Rows() { return std::stoi(office.AdminScalar("SELECT COUNT(*) FROM SERVERS_ACCESS")); }

    TestOffice office;
    OfficeSession session;
    std::int64_t local = 0;
    std::int64_t remote = 0;
};

// Each case saves one entry as new or as an edit and names the heading and message part it
// expects, or an empty heading when the save succeeds.
struct SaveCase {
    const char* name;
    Mode mode;
    bool editRemote; // Edit: the remote entry, else the local one
    const char* number;
    const char* server;
    const char* path;
    const char* heading; // "" when it is saved
    const char* textPart;
};

class SaveChecksTest : public RegistryTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveChecksTest, RefusesOrSaves) {
    const SaveCase& c = GetParam();
    // An edit reuses the id of the stored entry it changes; a new entry has id 0.
    ServerEntry e{c.mode == Mode::Edit ? (c.editRemote ? remote : local) : 0,
                  c.number,
                  "Магазин",
                  "адрес",
                  c.server,
                  c.path,
                  "SYSDBA",
                  "pw"};
    // When the local entry is edited its path is set to the test shop database, and the case's
    // path is ignored.
    if (c.mode == Mode::Edit && !c.editRemote) e.path = office.ShopDatabaseName();
    const int rows = Rows();
    const std::vector<ServerEntry> before = Registry().List();
    const SaveOutcome o = Registry().Save(e, c.mode);
    // A save counts as successful exactly when the case expects no heading.
    EXPECT_EQ(o.saved, std::string(c.heading).empty()) << o.heading << " " << o.text;
    EXPECT_EQ(o.heading, c.heading);
    EXPECT_NE(o.text.find(c.textPart), std::string::npos) << o.text;
    // Only a successful insert adds a row; an edit never adds one, and a refusal adds nothing.
    EXPECT_EQ(Rows(), rows + (c.mode == Mode::Insert && o.saved ? 1 : 0));
    if (!o.saved) {
        // A refusal stores nothing.
        const std::vector<ServerEntry> after = Registry().List();
        // After a refusal the list has the same entries with the same numbers and servers.
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].number, before[i].number);
            EXPECT_EQ(after[i].server, before[i].server);
        }
    } else {
        const auto stored = Registry().Read(o.id);
        ASSERT_TRUE(stored);
        // The stored number is compared with the case's number printed again as an integer.
        EXPECT_EQ(stored->number, std::to_string(std::stoll(c.number)));
        EXPECT_EQ(stored->server, c.server);
    }
}

// Number 7 is already taken by the local entry and 10 by the remote one; 2147483648 is one above
// the largest 32-bit signed integer.
INSTANTIATE_TEST_SUITE_P(
    Checks, SaveChecksTest,
    ::testing::Values(
        SaveCase{"SecondLocal", Mode::Insert, false, "20", "Local", "/x.gdb", "Съобщение 001",
                 "два локални сървъра"},
        SaveCase{"SameServerAndPath", Mode::Insert, false, "21", "srv1", "/data/a.gdb",
                 "Съобщение 002", "сървър с тези параметри"},
        SaveCase{"SameServerOtherPath", Mode::Insert, false, "22", "srv1", "/data/b.gdb", "", ""},
        SaveCase{"NumberUsed", Mode::Insert, false, "10", "srv2", "/data/a.gdb", "Съобщение 003",
                 "Вече има регистриран сървър с номер 10! Не можете"},
        SaveCase{"OwnNumberOnEdit", Mode::Edit, true, "10", "srv1", "/data/a.gdb", "", ""},
        SaveCase{"AnotherEntrysNumberOnEdit", Mode::Edit, true, "7", "srv1", "/data/a.gdb",
                 "Съобщение 003", "номер 7!"},
        SaveCase{"RemoteToLocalWithALocalOne", Mode::Edit, true, "10", "Local", "/data/a.gdb",
                 "Съобщение 001", ""},
        SaveCase{"LocalEditedKeepsItsPlace", Mode::Edit, false, "7", "Local", "", "", ""},
        // "local" in lower case is a server's name like any other.
        SaveCase{"LowerCaseLocalIsRemote", Mode::Insert, false, "23", "local", "/x.gdb", "", ""},
        SaveCase{"NumberNotANumber", Mode::Insert, false, "1a", "srv3", "/x.gdb", "Магазин",
                 "цяло положително число"},
        SaveCase{"NumberZero", Mode::Insert, false, "0", "srv3", "/x.gdb", "Магазин",
                 "цяло положително число"},
        SaveCase{"NumberNegative", Mode::Insert, false, "-4", "srv3", "/x.gdb", "Магазин",
                 "цяло положително число"},
        SaveCase{"NumberWithDecimals", Mode::Insert, false, "1.5", "srv3", "/x.gdb", "Магазин",
                 "цяло положително число"},
        SaveCase{"NumberTooLarge", Mode::Insert, false, "2147483648", "srv3", "/x.gdb", "Магазин",
                 "цяло положително число"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, RemoteEntryBecomesLocalWhenNoneIs) {
    Registry().Delete(local);
    ServerEntry e = *Registry().Read(remote);
    e.server = "Local";
    e.path = office.ShopDatabaseName();
    EXPECT_TRUE(Registry().Save(e, Mode::Edit).saved);
    EXPECT_EQ(office.ConfigLine("tuning.ini", 5), "10");
}

TEST_F(RegistryTest, ListIsOrderedByNumberAndDeleteTakesOneEntry) {
    // Compared as text, "10" would come before "3" and "7"; the order 3, 7, 10 shows the list
    // sorts the numbers as numbers.
    Add({0, "3", "Първи", "", "srv9", "/p.gdb", "u", "p"});
    std::vector<std::string> numbers;
    for (const ServerEntry& e : Registry().List())
        numbers.push_back(e.number);
    EXPECT_EQ(numbers, (std::vector<std::string>{"3", "7", "10"}));
    Registry().Delete(remote);
    Registry().Delete(remote); // already gone: nothing happens
    // Three entries minus the one deleted, despite the second Delete.
    EXPECT_EQ(Rows(), 2);
    EXPECT_FALSE(Registry().Read(remote));
}

TEST_F(RegistryTest, ValuesLongerThanTheirColumnsAreRefused) {
    const int rows = Rows();
    const SaveOutcome o =
        Registry().Save({0, "30", std::string(61, 'x'), "", "srv", "/p", "u", "p"}, Mode::Insert);
    EXPECT_FALSE(o.saved);
    EXPECT_EQ(o.field, Field::Name);
    EXPECT_NE(o.text.find("Име на Магазина"), std::string::npos) << o.text;
    EXPECT_EQ(Rows(), rows);
}

TEST_F(RegistryTest, ANewEntryThatFailsLeavesNoRow) {
    // The update after the insert procedure fails: the procedure's empty entry must go with it.
    {
        shopdata::Database admin = office.ConnectAdmin();
        // The trigger refuses any update that sets SERVER_NAME to 'FAIL', and the entry saved
        // below has the name "FAIL".
        shopdata::RunSqlScript(admin, R"(SET TERM ^ ;
CREATE EXCEPTION REFUSED 'refused'^
CREATE TRIGGER SA_REFUSE FOR SERVERS_ACCESS ACTIVE BEFORE UPDATE AS
BEGIN
    IF (NEW.SERVER_NAME = 'FAIL') THEN EXCEPTION REFUSED;
END^
SET TERM ; ^)");
    }
    const int rows = Rows();
    // The failed update comes out as a thrown DatabaseError, not as a refused outcome.
    EXPECT_THROW(Registry().Save({0, "40", "FAIL", "", "srv", "/p", "u", "p"}, Mode::Insert),
                 shopdata::DatabaseError);
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(office.AdminScalar("SELECT COUNT(*) FROM SERVERS_ACCESS WHERE SERVER_NUM = 0 OR "
                                 "SERVER_NUM IS NULL"),
              "0");
}

TEST_F(RegistryTest, AnotherAdministratorsNewEntryIsNeverTheOneFilledIn) {
    // Another administrator appended an entry (still being filled in) after ours was listed.
    std::int64_t theirs = 0;
    {
        shopdata::Database admin = office.ConnectAdmin();
        shopdata::Transaction tx = admin.Begin();
        // Runs the insert procedure directly and commits, leaving a blank entry with id `theirs`
        // that is newer than everything listed before.
        theirs = tx.QueryFirst("EXECUTE PROCEDURE SERVERS_ACCESS_I")->operator[](0).AsInt();
        tx.Commit();
    }
    const SaveOutcome o =
        Registry().Save({0, "50", "Наш", "", "srv5", "/p.gdb", "u", "p"}, Mode::Insert);
    ASSERT_TRUE(o.saved);
    // Our save fills its own newer row, and the other blank entry keeps its empty name.
    EXPECT_GT(o.id, theirs);
    EXPECT_EQ(Registry().Read(o.id)->name, "Наш");
    EXPECT_EQ(Registry().Read(theirs)->name, "");

    // Their entry, removed while ours was being edited, is not brought back by our save.
    ServerEntry gone = *Registry().Read(remote);
    Registry().Delete(remote);
    // Saving an edit of an entry deleted in the meantime is refused and does not create it again.
    const SaveOutcome edit = Registry().Save(gone, Mode::Edit);
    EXPECT_FALSE(edit.saved);
    EXPECT_FALSE(Registry().Read(remote));
}

TEST_F(RegistryTest, LocalEntryRewritesItsLinesAndStoresCredentialsCoded) {
    // Files as another editor left them: CRLF line ends and lines beyond the usual ones.
    const fs::path tuning = office.Home() / "tuning.ini";
    const fs::path params = office.Home() / "params.ini";
    office.SetConfigLine("tuning.ini", 18, "1");
    for (const fs::path& file : {tuning, params}) {
        std::string text, bytes = Bytes(file);
        for (char c : bytes)
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        std::ofstream(file, std::ios::binary) << text;
    }
    const auto tuningBefore = RawLines(tuning);
    const auto paramsBefore = RawLines(params);

    ServerEntry e = *Registry().Read(local);
    e.number = "8";
    e.name = "Магазин Център";
    e.user = "SYSDBA";
    e.password = "plumtrove";
    ASSERT_TRUE(Registry().Save(e, Mode::Edit).saved);

    // In tuning.ini only the till line (3), the number (5) and the name (6) may change; in
    // params.ini only the user (1), password (2) and database path (5) may.
    ExpectOnlyLinesChanged(tuningBefore, RawLines(tuning), {3, 5, 6});
    ExpectOnlyLinesChanged(paramsBefore, RawLines(params), {1, 2, 5});
    EXPECT_EQ(office.ConfigLine("tuning.ini", 3), "1");
    EXPECT_EQ(office.ConfigLine("tuning.ini", 5), "8");
    EXPECT_EQ(office.ConfigLine("tuning.ini", 6), "Магазин Център");
    EXPECT_EQ(office.ConfigLine("params.ini", 1), "user_name=SYSDBA");
    EXPECT_EQ(office.ConfigLine("params.ini", 2), "password=plumtrove");
    EXPECT_EQ(office.ConfigLine("params.ini", 5), office.ShopDatabaseName());
    // The database keeps them coded only.
    const std::string storedPass =
        office.AdminScalar("SELECT SERVER_PASS FROM SERVERS_ACCESS WHERE ID = ?", {local});
    // The stored password is the encoded form, and the plain password appears nowhere in it.
    EXPECT_EQ(storedPass, shopdata::EncodePassword("plumtrove"));
    EXPECT_EQ(storedPass.find("plumtrove"), std::string::npos);
    EXPECT_EQ(office.AdminScalar("SELECT SERVER_USER FROM SERVERS_ACCESS WHERE ID = ?", {local}),
              shopdata::EncodePassword("SYSDBA"));
}

TEST_F(RegistryTest, LocalEntryCreatesMissingFilesWithTheirUsualLines) {
    fs::remove(office.Home() / "tuning.ini");
    fs::remove(office.Home() / "params.ini");
    ServerEntry e = *Registry().Read(local);
    // Saving the local entry unchanged recreates both missing files.
    ASSERT_TRUE(Registry().Save(e, Mode::Edit).saved);
    const shopdata::ConfigFile tuning = shopdata::ConfigFile::Load(office.Home() / "tuning.ini");
    // The fresh tuning.ini has fifteen lines: section headings with their values, till 1, the
    // entry's number and name, and empty port and speed.
    EXPECT_EQ(tuning.LineCount(), 15u);
    const std::vector<std::string> expected = {"[Fiscal Printer]",
                                               "Off",
                                               "[Till Number]",
                                               "1",
                                               "[MAGAZIN]",
                                               "7",
                                               "Тестов магазин",
                                               "[Slave Display]",
                                               "Off",
                                               "[Drawer]",
                                               "Off",
                                               "[Port number]",
                                               "",
                                               "[bps]",
                                               ""};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(tuning.Line(i), expected[i]) << i;
    const shopdata::ConfigFile params = shopdata::ConfigFile::Load(office.Home() / "params.ini");
    EXPECT_EQ(params.LineCount(), 6u);
    EXPECT_EQ(params.Line(0), "[Local Database Parameters]");
    EXPECT_EQ(params.Line(1), "user_name=SYSDBA");
    EXPECT_EQ(params.Line(2), "password=plumtrove");
    EXPECT_EQ(params.Line(4), "[Local DataBase]");
    EXPECT_EQ(params.Line(5), office.ShopDatabaseName());
}

TEST_F(RegistryTest, LocalEntryOpensThePathAloneAndAFailedOneLeavesNoShop) {
    ShopLink shop;
    ServerEntry e = *Registry().Read(local);
    // A local entry's database name is its path alone, with no server part.
    EXPECT_EQ(DatabaseNameOf(e), office.ShopDatabaseName());
    ASSERT_TRUE(OpenShop(shop, e));
    EXPECT_TRUE(shop.Local());
    EXPECT_EQ(shop.StatusText(), "Локален магазин  - Тестов магазин");
    EXPECT_TRUE(TestConnection(e).ok);

    ServerEntry far = *Registry().Read(remote);
    // A remote entry's database name is the server, a colon and the path.
    EXPECT_EQ(DatabaseNameOf(far), "srv1:/data/a.gdb");
    const LinkAnswer answer = TestConnection(far);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.heading, "Статус на връзката с базата данни:");
    EXPECT_EQ(answer.text, "Връзката с базата данни не е установена! Проверете дали правилно са "
                           "въведени параметрите за достъп до базата данни.");
    // The failed open also leaves the shop link closed, even though it was open from the local
    // entry just before.
    EXPECT_FALSE(OpenShop(shop, far));
    EXPECT_FALSE(shop.IsOpen());
}

TEST(RegistryOnServer, HostPortPathEntryOpensTheShopOnTheServer) {
    // Skipped unless a server address is set for the test run.
    if (!shoptest::ServerAddress()) GTEST_SKIP() << "TAVREN_TEST_FB_SERVER is not set";
    TestOffice office(shoptest::Engine::Server);
    OfficeSession session;
    ASSERT_EQ(session.Start().step, Startup::Ready);
    // "127.0.0.1/3051:/tmp/.../AD.GDB": the server part before the path's colon.
    const std::string name = office.ShopDatabaseName();
    // The name splits at its first colon: the server with its port before it, the path after it.
    const std::size_t colon = name.find(':');
    ASSERT_NE(colon, std::string::npos) << name;
    const shopdata::ConnectionParams login = shoptest::TestCredentials();
    ServerRegistry registry(session.Admin());
    const SaveOutcome o = registry.Save({0, "12", "Магазин Младост", "", name.substr(0, colon),
                                         name.substr(colon + 1), login.user, login.password},
                                        Mode::Insert);
    ASSERT_TRUE(o.saved) << o.text;
    const ServerEntry e = *registry.Read(o.id);
    // Joining the stored server and path with a colon gives back the same database name.
    EXPECT_EQ(DatabaseNameOf(e), name);
    EXPECT_TRUE(TestConnection(e).ok);
    ShopLink shop;
    ASSERT_TRUE(OpenShop(shop, e)) << shop.LastError();
    EXPECT_FALSE(shop.Local());
    // A remote shop's status shows its number and name after "Магазин".
    EXPECT_EQ(shop.StatusText(), "Магазин 12 - Магазин Младост");
    shopdata::Transaction tx = shop.Db().Begin();
    // Reading an operator's name from the shop's own data shows the link really reaches the shop
    // database on the server.
    EXPECT_EQ(tx.QueryFirst("SELECT NAME FROM OPERATORS WHERE ID = 2")->operator[](0).AsString(),
              "Петър Петров");
}

} // namespace
