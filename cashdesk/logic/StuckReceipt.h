#pragma once
// A fiscal receipt left open on the printer by an earlier sale (paper out among the lines, a
// refused payment, the till killed while printing) would take the next receipt's lines and
// payment into itself. Before a fiscal receipt opens, and at start-up, the till asks the printer
// whether one is open and ends it as the printer allows: a receipt not yet paid is voided line
// by tax group and closed at zero, so the printer's turnover keeps nothing of a sale whose
// booking counts it as not printed (the reprint prints it whole); a receipt already paid is
// closed as it stands.

#include "OperatorContext.h"
#include "PrinterClient.h"

#include <optional>

namespace cashdesk {

using shoplogic::PrinterClient;

enum class StuckReceipt {
    None,       // nothing open, or the printer cannot tell
    Cancelled,  // voided and closed at zero
    Finished,   // paid already: closed
    NotCleared, // open, and the printer refused to end it: nothing may be printed now
};

// Within a series of calls whose Init is done (the status check before closing, the start-up
// check, the reprint after its check).
StuckReceipt ClearStuckReceipt(PrinterClient& printer);

// What the cashier is told, in the message window; nothing for None.
std::optional<Refusal> StuckReceiptNotice(StuckReceipt outcome);

} // namespace cashdesk
