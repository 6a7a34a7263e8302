/*
 * Reads, saves and deletes rows of the ADMINISTRATORS table, coding passwords with EncodePassword
 * on the way in and decoding them with DecodeStoredPassword on the way out. Saving checks the
 * typed text first and only then opens a booking through RunBooking with the table named. Inside a
 * booking, a refusal rolls back and is returned rather than thrown, so callers get either a
 * refusal with nothing written or a committed change.
 */
#include "Administrators.h"

#include "Operators.h"
#include "OperatorsTexts.h"

#include "Columns.h"
#include "Cp1251.h"
#include "PasswordCoding.h"

namespace backoffice {

using namespace shopdata;
using shoplogic::Refusal;
namespace ot = operatorstext;

namespace {

// Spaces, tabs, carriage returns and line feeds count as blanks, and an empty string has nothing
// else in it, so it counts as blank too.
bool OnlyBlanks(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The text passes only if converting it to CP1251 and back gives the same UTF-8 bytes; anything
// altered in the round trip could not be stored as typed.
bool KeptByTheDatabase(const std::string& s) {
    return Cp1251ToUtf8(Utf8ToCp1251(s)) == s;
}

Refusal Refused(const char* heading, const char* reason) {
    return Refusal{heading, reason};
}

} // namespace

std::vector<Administrator> ReadAdministrators(Database& admin) {
    std::vector<Administrator> all;
    Transaction tx = admin.Begin();
    for (const Row& row :
         tx.Query("SELECT ID, ADMIN_NAME, ADMIN_PASS FROM ADMINISTRATORS ORDER BY ID ASC"))
        all.push_back({static_cast<int>(row["ID"].AsInt()), row["ADMIN_NAME"].AsString(),
                       shoplogic::DecodeStoredPassword(row["ADMIN_PASS"].AsString())});
    tx.Commit();
    return all;
}

std::optional<Refusal> SaveAdministrator(Database& admin, std::optional<int> id,
                                         const std::string& name, const std::string& password) {
    // None of these checks touches the database, so a refusal here never opens a transaction.
    if (OnlyBlanks(name) || OnlyBlanks(password))
        return Refused(ot::Message30, ot::AdministratorMissing);
    if (columns::CharacterCount(name) > MaxAdministratorName)
        return Refused(ot::AdministratorHeading, ot::AdministratorNameTooLong);
    if (columns::CharacterCount(password) > MaxAdministratorPassword)
        return Refused(ot::AdministratorHeading, ot::AdministratorPasswordTooLong);
    if (!KeptByTheDatabase(name) || !KeptByTheDatabase(password))
        return Refused(ot::AdministratorHeading, ot::AdministratorUnknownCharacter);
    const std::string coded = EncodePassword(password);
    // The table is reserved while the password is checked and written, so that two back
    // offices saving the same password cannot both succeed.
    return RunBooking(
        admin,
        [&](Transaction& tx) -> std::optional<Refusal> {
            // With no id, value_or(0) leaves out only a row keyed 0. When an administrator is
            // changed, his own row is left out, so he may keep his password.
            if (tx.QueryFirst("SELECT ID FROM ADMINISTRATORS WHERE ADMIN_PASS = ? AND ID <> ?",
                              {coded, id.value_or(0)})) {
                // The rollback before returning the refusal keeps the check and the write all or
                // nothing.
                tx.Rollback();
                return Refused(ot::AdministratorHeading, ot::AdministratorPasswordTaken);
            }
            if (id)
                tx.Execute("UPDATE ADMINISTRATORS SET ADMIN_NAME = ?, ADMIN_PASS = ? WHERE ID = ?",
                           {name, coded, *id});
            else
                tx.Execute("INSERT INTO ADMINISTRATORS (ADMIN_NAME, ADMIN_PASS) VALUES (?, ?)",
                           {name, coded});
            return std::nullopt;
        },
        RetryPolicy{}, {"ADMINISTRATORS"});
}

std::optional<Refusal> DeleteAdministrator(Database& admin, int id) {
    return RunBooking(admin,
                      [&](Transaction& tx) -> std::optional<Refusal> {
                          const Row others = tx.QuerySingle(
                              "SELECT count(*) FROM ADMINISTRATORS WHERE ID <> ?", {id});
                          // Only the other rows are counted, so when the administrator being
                          // deleted is the only one left the count is 0 and the deletion is
                          // refused.
                          if (others[0].AsInt() == 0) {
                              tx.Rollback();
                              return Refused(ot::AdministratorHeading, ot::LastAdministrator);
                          }
                          tx.Execute("DELETE FROM ADMINISTRATORS WHERE ID = ?", {id});
                          return std::nullopt;
                      },
                      RetryPolicy{}, {"ADMINISTRATORS"});
}

} // namespace backoffice
