/*
 * Drives start-up and login. Start checks that both config files exist before reading either,
 * reads them, and attaches the administrators' database, returning the first failing step with its
 * message. LogIn needs admin_ from a successful Start; it checks the password and, in local mode,
 * opens the shop. Close, also called first by Start, drops admin_.
 */
#include "OfficeSession.h"

#include "SessionTexts.h"

#include "PasswordCoding.h"

#include <stdexcept>

namespace fs = std::filesystem;
using namespace shopdata;

namespace backoffice {

std::string MissingFileText(const std::string& fileName, const fs::path& folder) {
    std::string shown = folder.string();
    // A trailing slash is added when the folder text is empty or lacks one, so "C:/app" is shown
    // as "C:/app/".
    if (shown.empty() || shown.back() != '/') shown += '/';
    return text::MissingFileBefore + fileName + text::MissingFileAfter + "\n" + shown;
}

namespace {
std::optional<ConfigFile> LoadIfThere(const char* fileName) {
    const fs::path path = ConfigPath(fileName);
    if (!fs::exists(path)) return std::nullopt;
    return ConfigFile::Load(path);
}
} // namespace

StartupResult OfficeSession::Start() {
    Close();
    // Both files are checked before either is read, and the dereferences of LoadIfThere below
    // depend on this check.
    for (const char* name : {location::FileName, params::FileName})
        if (!fs::exists(ConfigPath(name)))
            return {Startup::MissingFile, text::Message000, MissingFileText(name, ProgramFolder())};
    location_ = ReadLocationIni(*LoadIfThere(location::FileName));
    params_ = ReadParamsIni(*LoadIfThere(params::FileName));
    if (params_.MissingCredentials())
        return {Startup::MissingCredentials, text::Message37, text::NoDatabaseLogin};
    try {
        admin_.emplace(Database::Attach(params_.adminDatabase, params_.ConnectionLines()));
    } catch (const DatabaseError&) {
        admin_.reset();
        return {Startup::NoAdminDatabase, "", text::NoAdminDatabase};
    }
    return {};
}

Database& OfficeSession::Admin() {
    if (!admin_) throw std::logic_error("the administrators' database is not open");
    return *admin_;
}

bool OfficeSession::KnownPassword(const std::string& typed) {
    // Each look-up reads what is committed now: an administrator added a moment ago on
    // another computer logs in at once.
    Transaction tx = Admin().Begin();
    const auto row = tx.QueryFirst("SELECT FIRST 1 ID FROM ADMINISTRATORS WHERE ADMIN_PASS = ?",
                                   {EncodePassword(typed)});
    tx.Commit();
    return row.has_value();
}

Login OfficeSession::LogIn(const std::string& typed, ShopLink& shop) {
    if (!admin_) return Login::NoAdminDatabase;
    if (!KnownPassword(typed)) return Login::WrongPassword;
    // A remote session returns right after the password check and leaves shop untouched.
    if (!location_.local) return Login::Remote;
    ConnectionParams login;
    try {
        // A DatabaseError while parsing the connection lines is reported as LocalFailed, the same
        // as a shop that will not open.
        login = ParseConnectionLines(params_.ConnectionLines());
    } catch (const DatabaseError&) {
        return Login::LocalFailed;
    }
    if (!shop.Open(params_.shopDatabase, login)) return Login::LocalFailed;
    // The local flag and the status text are set only after Open has succeeded.
    shop.SetLocal(true);
    shop.SetStatusText(location_.statusText);
    return Login::LocalOpened;
}

void OfficeSession::Close() {
    admin_.reset();
}

void SaveDatabaseLogin(const std::string& user, const std::string& password) {
    ConfigFile file = ConfigFile::Load(ConfigPath(params::FileName));
    file.SetLine(params::User, params::UserPrefix + user);
    file.SetLine(params::Password, params::PasswordPrefix + password);
    file.Save();
}

} // namespace backoffice
