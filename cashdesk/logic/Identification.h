#pragma once
// Who works at the till: the login by password alone, and the takeover of a running period,
// confirmed with the cash shown and logged in OPERATOR_CHANGES.

#include "OperatorContext.h"
#include "Period.h"
#include "TillSettings.h"

#include "Database.h"

#include <string>
#include <vector>

namespace cashdesk {

using shopdata::ShopConnection;
using shopdata::TillSettings;
using shoplogic::TurnoverFigures;

enum class IdentifyResult {
    WrongPassword, // nothing changed
    Started,       // the operator starts at once (start of the program, no period running)
    Takeover,      // pending operator set: run the takeover confirmation
};

// `saleWindowShown`: an operator is already working (the change from the sale window).
IdentifyResult Identify(const ShopConnection& shop, const std::string& typedPassword,
                        bool saleWindowShown, OperatorContext& op);

// The figures the takeover window shows: "Оборот:" REPORT, "Каса:" the float, "Разходи:"
// EXPENSE and "Налични:" what the till should hold.
using TakeoverFigures = TurnoverFigures;
TakeoverFigures ReadTakeoverFigures(shopdata::Database& db, const TillSettings& till);

// "Да": logs the change with the cash as shown and makes the pending operator the operator.
void ConfirmTakeover(shopdata::Database& db, const TillSettings& till, const TakeoverFigures& shown,
                     OperatorContext& op);
// "Не": nothing is logged; the pending operator is forgotten.
void RefuseTakeover(OperatorContext& op);

} // namespace cashdesk
