#pragma once
// The back office's session: start-up reads "location.ini" and "params.ini" of the program
// folder and opens the administrators' database; an administrator logs in by password alone;
// in local mode the shop of "params.ini" is opened at once, in remote mode the shop list follows.
// The administrators' database stays open for the whole run: the shop list and the operators
// window work on it.

#include "ShopLink.h"

#include "ConfigFiles.h"
#include "Database.h"

#include <filesystem>
#include <optional>
#include <string>

namespace backoffice {

// How start-up ended. Every case but Ready carries the message to show.
enum class Startup {
    Ready,              // administrators' database open
    MissingFile,        // location.ini or params.ini missing: message 000, the program ends
    MissingCredentials, // params.ini has no user or password yet: message 37, then TIBLogIn
    NoAdminDatabase,    // the administrators' database cannot be opened: plain message 00001
};

struct StartupResult {
    Startup step = Startup::Ready;
    std::string heading; // empty for a plain message
    std::string text;
};

enum class Login {
    NoAdminDatabase, // plain message 00001, nothing else happens
    WrongPassword,   // the field is emptied, no message
    Remote,          // the shop list follows
    LocalOpened,     // the local shop is open on the shop connection
    LocalFailed,     // "Статус на връзката..." and the program ends
};

// Message 000 for a missing file: the text as users know it, the real folder on the line below.
std::string MissingFileText(const std::string& fileName, const std::filesystem::path& folder);

class OfficeSession {
  public:
    // Reads both files and opens the administrators' database (params.ini line 8 with lines 1
    // and 2). A params.ini whose file cannot be read is a shopdata::FileError.
    StartupResult Start();

    bool AdminConnected() const { return admin_.has_value(); }
    // The administrators' database; throws std::logic_error when it is not open.
    shopdata::Database& Admin();
    bool LocalMode() const { return location_.local; }
    const shopdata::LocationIni& Location() const { return location_; }
    const shopdata::ParamsIni& Params() const { return params_; }

    // Looks the typed password up among the administrators (coded, bound) and, in local mode,
    // opens the shop of params.ini line 5 on `shop`, marks it local and sets its status line to
    // location.ini line 4.
    Login LogIn(const std::string& typed, ShopLink& shop);
    // The administrator's password is known (a row carries it in coded form).
    bool KnownPassword(const std::string& typed);

    void Close();

  private:
    shopdata::LocationIni location_;
    shopdata::ParamsIni params_;
    std::optional<shopdata::Database> admin_;
};

// The database login dialog's save: params.ini lines 1 and 2 become "user_name=" + user and
// "password=" + password, every other line stays as it was. Throws shopdata::FileError.
void SaveDatabaseLogin(const std::string& user, const std::string& password);

} // namespace backoffice
