#pragma once
// The reprint of the last receipt: its lines read back from RETAILS, printed again, its total
// moved into the fiscal part of the open turnover record. Stock and journal stay untouched.

#include "OperatorContext.h"
#include "PrinterClient.h"
#include "PrinterPanel.h"
#include "ReceiptClosing.h"

#include "Database.h"

#include <optional>
#include <vector>

namespace cashdesk {

// The open record has a REPORT other than empty or "0": a receipt of this period exists.
bool ReprintAllowed(shopdata::Database& db);

struct LastReceipt {
    std::int64_t number = 0;
    std::vector<ReceiptLine> lines; // discount "0.00 %" when none
    Decimal total{0, 2};
};
// This till's newest receipt (RETAILS rows of its TILL); nothing when it has sold nothing.
// Another till's receipt is never this till's to print again.
std::optional<LastReceipt> ReadLastReceipt(shopdata::Database& db, int tillNumber);

// After the confirmation: NONFISCALREPORT + total, then the fiscal receipt with Total for the
// receipt total (after a receipt left open on the printer is ended: the notice for the
// cashier); when it does not reach the printer whole, NONFISCALREPORT stays as it was.
std::optional<Refusal> ReprintReceipt(shopdata::Database& db, PrinterClient& printer,
                                      const LastReceipt& last, const OperatorContext& op,
                                      bool extended, const std::optional<CustomerData>& customer);

} // namespace cashdesk
