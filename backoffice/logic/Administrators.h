#pragma once
// The back office's administrators (ADMINISTRATORS of the administrators' database): the list in
// the order they were registered, a new or changed administrator with his password coded, and
// deleting one. The login finds an administrator by his password alone, so a password is held
// by one administrator only, and the last administrator is never deleted (nobody could log in
// again).

#include "Rights.h"

#include "Database.h"

#include <optional>
#include <string>
#include <vector>

namespace backoffice {

inline constexpr std::size_t MaxAdministratorName = 35;     // ADMIN_NAME
inline constexpr std::size_t MaxAdministratorPassword = 20; // three coded characters each

struct Administrator {
    int id = 0;
    std::string name;
    std::string password; // as typed (decoded for display)
};

// ORDER BY ID.
std::vector<Administrator> ReadAdministrators(shopdata::Database& admin);

// Saves a new administrator (no `id`, the key left to the database) or changes administrator
// `id`, and commits. Refused without writing anything: a name or password that is empty or
// blanks (message 30), a value its column cannot keep, a password another administrator has.
// Names and passwords are bound as typed ("'" included).
std::optional<shoplogic::Refusal> SaveAdministrator(shopdata::Database& admin,
                                                    std::optional<int> id, const std::string& name,
                                                    const std::string& password);

// Deletes administrator `id` and commits; refused for the last one.
std::optional<shoplogic::Refusal> DeleteAdministrator(shopdata::Database& admin, int id);

} // namespace backoffice
