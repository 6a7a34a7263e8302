#pragma once
// The eight operator places (OPERATORS rows 1 to 8) as both programs edit them: an operator's
// form with his name, password, level and the ten rights the windows show, saving and clearing
// a place, and the operator slots of the fiscal printer, where place n is slot n.

#include "PrinterClient.h"
#include "Rights.h"

#include "Database.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace shoplogic {

inline constexpr int OperatorPlaces = 8;
// The rights the operators window edits (PTRn), in the order of its boxes.
inline constexpr std::array<int, 10> EditedRights = {1, 3, 4, 5, 6, 7, 10, 12, 13, 14};
// OPERATORS.NAME keeps 35, but a receipt keeps the name in RETAILS.OPERATORNAME, which keeps 25:
// a longer name would not fit the sales of its own operator.
inline constexpr std::size_t MaxOperatorName = 25;
inline constexpr std::size_t MaxCodedPassword = 82; // OPERATORS.PASS

enum class OperatorLevel { Administrator, Cashier };

// What the editing panel shows of one place.
struct OperatorForm {
    std::string name;
    std::string password; // as typed (decoded for display)
    OperatorLevel level = OperatorLevel::Cashier;
    // Ticked boxes by PTR number; only the ten edited rights count.
    std::array<bool, 15> rights{};

    bool Right(int ptr) const { return rights.at(ptr); }
    // Ticks or unticks one box. PTR4 is ticked only while PTR3 is; unticking PTR3 unticks PTR4.
    void SetRight(int ptr, bool granted);
    // PTR3, PTR5 and PTR10 granted, the others not.
    void SetDefaultRights();
    bool HasDefaultRights() const;
    // The rights as they would be stored: every one for an administrator.
    std::array<bool, 15> StoredRights() const;
};

// A place of the list: its number and name.
struct OperatorPlace {
    int id = 0;
    std::string name;
};

// Places 1 .. 8 by their number, whatever order the table keeps; a missing row reads as a free
// place.
std::vector<OperatorPlace> ReadOperatorPlaces(shopdata::Database& db);
// The form of `place`: ACCESS 0 is the administrator, anything else a cashier; the password
// decoded to exactly what was typed, also when it mixes coded and uncoded characters.
OperatorForm ReadOperatorForm(shopdata::Database& db, int place);
// The password a stored code stands for, exactly as it was typed, also when it mixes coded
// characters with characters kept as they were (a Cyrillic letter).
std::string DecodeStoredPassword(const std::string& stored);

// The back office also records where the operator was registered: with `station` set, MAGAZIN_ID
// and TILL are written, NULL for a number it does not have. The till leaves both as they are.
struct OperatorSaveOptions {
    std::optional<int> shopNumber; // MAGAZIN_ID
    std::optional<int> tillNumber; // TILL
    bool station = false;
};

// Writes the form into `place` and commits. Refused without writing anything: a name or
// password that is empty or only blanks (P1), a name over MaxOperatorName characters, a password
// whose code does not fit OPERATORS.PASS, a character the database cannot keep, and a password
// another place already has (the till finds the operator by password alone), checked under a
// reservation of OPERATORS so that two stations saving the same password cannot both succeed.
std::optional<Refusal> SaveOperator(shopdata::Database& db, int place, const OperatorForm& form,
                                    const OperatorSaveOptions& options = {});
// Empties the place: NAME, PASS, ACCESS and the ten rights NULL; committed.
void ClearOperator(shopdata::Database& db, int place);

// The printer's slot names, slot n holding the name of place n.
// Sends one place's name to its slot; false when the printer did not take it.
bool SendOperatorName(PrinterClient& printer, int place, const std::string& name);
// Sends the names of places 1 .. 8 (read by number) to slots 1 .. 8; false when any of them
// failed (the others are still sent).
bool SendAllOperatorNames(shopdata::Database& db, PrinterClient& printer);
// The names in slots 1 .. 8; nothing when the printer does not answer.
std::optional<std::array<std::string, OperatorPlaces>>
ReadPrinterOperatorNames(PrinterClient& printer);

} // namespace shoplogic
