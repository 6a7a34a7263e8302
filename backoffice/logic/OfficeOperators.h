#pragma once
// What the back office adds to the operators' editing the till does: the shop and till numbers
// of this computer's "tuning.ini" written with every operator, and whether the operator names
// can go to the fiscal printer here at all (only the local shop's printer is attached to this
// computer, and only when it is switched on in "tuning.ini" and answers).

#include "FiscalPrinter.h"
#include "Operators.h"

namespace backoffice {

// MAGAZIN_ID from line 5 and TILL from line 3; an empty line (or one that is no number) is NULL.
shoplogic::OperatorSaveOptions OperatorSaveOptionsFromTuning(const FiscalPrinter& printer);

// The printer takes operator names: the shop is local, "tuning.ini" line 1 is not "Off" and the
// printer check leaves the state Ok. The check's error text is cleared afterwards.
bool PrinterTakesOperators(FiscalPrinter& printer, bool local);

} // namespace backoffice
