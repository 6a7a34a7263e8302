#include "Operators.h"

#include "OperatorTexts.h"

#include "Columns.h"
#include "Cp1251.h"
#include "PasswordCoding.h"

#include <stdexcept>

namespace shoplogic {

using namespace shopdata;
using shopdata::columns::CharacterCount;

namespace {

void RequirePlace(int place) {
    if (place < 1 || place > OperatorPlaces)
        throw std::out_of_range("no operator place " + std::to_string(place));
}

bool OnlyBlanks(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Every character has a place in code page 1251, in which the database keeps its texts.
bool KeptByTheDatabase(const std::string& text) {
    return Cp1251ToUtf8(Utf8ToCp1251(text)) == text;
}

std::string RightColumn(int ptr) {
    return "PTR" + std::to_string(ptr);
}

// The password a stored code stands for. Characters outside the code table are stored as they
// are, so cutting the code into groups of three from its start loses step after the first of
// them ("аб" before a code): the code is read instead as a run of three-character codes and
// single characters kept as they were, which gives back exactly what was typed.
std::string DecodeStoredImpl(const std::string& stored) {
    std::string plain;
    std::size_t i = 0;
    while (i < stored.size()) {
        const auto lead = static_cast<unsigned char>(stored[i]);
        if (lead < 0x80 && i + 3 <= stored.size()) {
            const std::string group = stored.substr(i, 3);
            const std::string decoded = DecodePassword(group);
            if (decoded != group) {
                plain += decoded;
                i += 3;
                continue;
            }
        }
        std::size_t length = 1;
        while (i + length < stored.size() &&
               (static_cast<unsigned char>(stored[i + length]) & 0xC0) == 0x80)
            ++length;
        plain += stored.substr(i, length);
        i += length;
    }
    // A code that was not made by this coding reads as the plain cutting into groups does.
    return EncodePassword(plain) == stored ? plain : DecodePassword(stored);
}

Refusal Refused(const char* text) {
    return Refusal{operatortext::P1Caption, text};
}

} // namespace

std::string DecodeStoredPassword(const std::string& stored) {
    return DecodeStoredImpl(stored);
}

void OperatorForm::SetRight(int ptr, bool granted) {
    if (ptr == 4 && granted && !rights.at(3)) return;
    rights.at(ptr) = granted;
    if (ptr == 3 && !granted) rights[4] = false;
}

void OperatorForm::SetDefaultRights() {
    rights = {};
    rights[3] = rights[5] = rights[10] = true;
}

bool OperatorForm::HasDefaultRights() const {
    for (int ptr : EditedRights)
        if (rights[ptr] != (ptr == 3 || ptr == 5 || ptr == 10)) return false;
    return true;
}

std::array<bool, 15> OperatorForm::StoredRights() const {
    std::array<bool, 15> stored{};
    for (int ptr : EditedRights)
        stored[ptr] = level == OperatorLevel::Administrator || rights[ptr];
    // A box state the window cannot make (PTR4 without PTR3) is never stored.
    if (!stored[3]) stored[4] = false;
    return stored;
}

std::vector<OperatorPlace> ReadOperatorPlaces(Database& db) {
    std::vector<OperatorPlace> places;
    for (int id = 1; id <= OperatorPlaces; ++id)
        places.push_back({id, {}});
    Transaction tx = db.Begin();
    for (const Row& row :
         tx.Query("SELECT ID, NAME FROM OPERATORS WHERE ID BETWEEN 1 AND ? ORDER BY ID",
                  {OperatorPlaces}))
        places.at(row["ID"].AsInt() - 1).name = row["NAME"].AsString();
    tx.Commit();
    return places;
}

OperatorForm ReadOperatorForm(Database& db, int place) {
    RequirePlace(place);
    Transaction tx = db.Begin();
    std::string columns = "NAME, PASS, ACCESS";
    for (int ptr : EditedRights)
        columns += ", " + RightColumn(ptr);
    const std::optional<Row> row =
        tx.QueryFirst("SELECT " + columns + " FROM OPERATORS WHERE ID = ?", {place});
    tx.Commit();
    OperatorForm form;
    if (!row) return form;
    form.name = (*row)["NAME"].AsString();
    form.password = DecodeStoredPassword((*row)["PASS"].AsString());
    const Value& access = (*row)["ACCESS"];
    form.level = !access.IsNull() && access.AsInt() == 0 ? OperatorLevel::Administrator
                                                         : OperatorLevel::Cashier;
    for (int ptr : EditedRights) {
        const Value& right = (*row)[RightColumn(ptr)];
        form.rights[ptr] = !right.IsNull() && right.AsInt() != 0;
    }
    return form;
}

std::optional<Refusal> SaveOperator(Database& db, int place, const OperatorForm& form,
                                    const OperatorSaveOptions& options) {
    RequirePlace(place);
    if (OnlyBlanks(form.name) || OnlyBlanks(form.password))
        return Refused(operatortext::NameOrPasswordMissing);
    if (CharacterCount(form.name) > MaxOperatorName) return Refused(operatortext::NameTooLong);
    if (!KeptByTheDatabase(form.name) || !KeptByTheDatabase(form.password))
        return Refused(operatortext::UnknownCharacter);
    const std::string coded = EncodePassword(form.password);
    if (CharacterCount(coded) > MaxCodedPassword) return Refused(operatortext::PasswordTooLong);

    const std::array<bool, 15> rights = form.StoredRights();
    std::string columns = "ID, NAME, PASS, ACCESS";
    std::string marks = "?, ?, ?, ?";
    Params values;
    values.emplace_back(place);
    values.emplace_back(form.name);
    values.emplace_back(coded);
    values.emplace_back(form.level == OperatorLevel::Administrator ? 0 : 1);
    for (int ptr : EditedRights) {
        columns += ", " + RightColumn(ptr);
        marks += ", ?";
        values.push_back(rights[ptr] ? 1 : 0);
    }
    const auto number = [](const std::optional<int>& n) { return n ? Value(*n) : Value(); };
    if (options.station || options.shopNumber) {
        columns += ", MAGAZIN_ID";
        marks += ", ?";
        values.push_back(number(options.shopNumber));
    }
    if (options.station || options.tillNumber) {
        columns += ", TILL";
        marks += ", ?";
        values.push_back(number(options.tillNumber));
    }
    // A place whose row has gone is written again rather than the save silently changing
    // nothing.
    const std::string write =
        "UPDATE OR INSERT INTO OPERATORS (" + columns + ") VALUES (" + marks + ") MATCHING (ID)";
    // OPERATORS is reserved while the password is checked and written: another station saving
    // the same password waits for this one and then finds it taken.
    return RunBooking(db,
                      [&](Transaction& tx) -> std::optional<Refusal> {
                          if (tx.QueryFirst("SELECT ID FROM OPERATORS WHERE PASS = ? AND ID <> ?",
                                            {coded, place})) {
                              tx.Rollback();
                              return Refused(operatortext::PasswordTaken);
                          }
                          tx.Execute(write, values);
                          return std::nullopt;
                      },
                      RetryPolicy{}, {"OPERATORS"});
}

void ClearOperator(Database& db, int place) {
    RequirePlace(place);
    std::string sql = "UPDATE OPERATORS SET NAME = '', PASS = '', ACCESS = NULL";
    for (int ptr : EditedRights)
        sql += ", " + RightColumn(ptr) + " = NULL";
    sql += " WHERE ID = ?";
    RunBooking(db, [&](Transaction& tx) { tx.Execute(sql, {place}); });
}

bool SendOperatorName(PrinterClient& printer, int place, const std::string& name) {
    RequirePlace(place);
    return printer.SetOperatorName(place, name);
}

bool SendAllOperatorNames(Database& db, PrinterClient& printer) {
    bool all = true;
    for (const OperatorPlace& place : ReadOperatorPlaces(db))
        all = SendOperatorName(printer, place.id, place.name) && all;
    return all;
}

std::optional<std::array<std::string, OperatorPlaces>>
ReadPrinterOperatorNames(PrinterClient& printer) {
    std::array<std::string, OperatorPlaces> names;
    for (int slot = 1; slot <= OperatorPlaces; ++slot)
        if (!printer.GetOperatorName(slot, names[slot - 1])) return std::nullopt;
    return names;
}

} // namespace shoplogic
