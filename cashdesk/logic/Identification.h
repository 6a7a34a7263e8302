#pragma once
// Who works at the till: the login by password alone, and the takeover of a running period,
// confirmed with the cash shown and logged in OPERATOR_CHANGES.

#include "OperatorContext.h"
#include "TillSettings.h"

#include "Database.h"

#include <string>
#include <vector>

namespace cashdesk {

// The identification window's own connection: opened for each identification, closed after it.
struct ShopConnection {
    std::string database;
    std::vector<std::string> parameterLines;
    shopdata::Database Attach() const { return shopdata::Database::Attach(database, parameterLines); }
};

enum class IdentifyResult {
    WrongPassword, // nothing changed
    Started,       // the operator starts at once (start of the program, no period running)
    Takeover,      // pending operator set: run the takeover confirmation
};

// `saleWindowShown`: an operator is already working (the change from the sale window).
IdentifyResult Identify(const ShopConnection& shop, const std::string& typedPassword,
                        bool saleWindowShown, OperatorContext& op);

// The figures the takeover window shows.
struct TakeoverFigures {
    shopdata::Decimal turnover{0, 2}; // "Оборот:" REPORT of the open record
    shopdata::Decimal till{0, 2};     // "Каса:" PRIMARY_SUM of the till
    shopdata::Decimal expenses{0, 2}; // "Разходи:" EXPENSE
    shopdata::Decimal Available() const { return turnover + till - expenses; } // "Налични:"
};
TakeoverFigures ReadTakeoverFigures(shopdata::Database& db, const TillSettings& till);

// "Да": logs the change with the cash as shown and makes the pending operator the operator.
void ConfirmTakeover(shopdata::Database& db, const TillSettings& till,
                     const TakeoverFigures& shown, OperatorContext& op);
// "Не": nothing is logged; the pending operator is forgotten.
void RefuseTakeover(OperatorContext& op);

} // namespace cashdesk
