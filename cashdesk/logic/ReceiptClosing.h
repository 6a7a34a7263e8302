#pragma once
// Closing a receipt: booking the sale (turnover record, sales journal, movements of the period,
// stock) in one transaction, then the fiscal receipt, the drawer and the customer display.
//
// The booking is one PeriodBooking (Period.h): the receipt number comes from a generator that
// never gives one twice, the stock moves by relative updates (StockMovement.h), so two tills
// selling the same article lose nothing, and the turnover lock is taken last, right before the
// commit.

#include "OperatorContext.h"
#include "Period.h"
#include "PrinterClient.h"
#include "PrinterPanel.h"
#include "Receipt.h"
#include "Records.h"
#include "TillSettings.h"

#include "Database.h"

#include <optional>
#include <string>

namespace cashdesk {

// The customer data of an extended receipt, from the customer-data window: the fields
// "Име на лицето получател:", "Данъчен Номер на купувача:", "БУЛСТАТ на купувача:",
// "Име на фирмата получател:" and the two address lines.
using CustomerData = shoplogic::Client;

struct BookingResult {
    std::int64_t receiptNumber = 0;
    std::int64_t reportId = 0;
};

// The booking of a receipt as BookReceipt runs it (it refers to its arguments, which must
// outlive it): the journal lines under the next receipt number, the stock and sheet moves, and
// the turnover, which `fiscal` adds to NONFISCALREPORT as well as REPORT.
shoplogic::PeriodBooking ReceiptBooking(const Receipt& receipt, const OperatorContext& op,
                                        const TillSettings& till, bool fiscal);

// Books the receipt; `fiscal` adds the total to NONFISCALREPORT as well as REPORT.
BookingResult BookReceipt(shopdata::Database& db, const Receipt& receipt, const OperatorContext& op,
                          const TillSettings& till, bool fiscal);

// The fiscal receipt of `receipt`'s lines; false results are shown through the printer's sink
// and the sequence goes on. True when every line and the payment reached the printer: the
// receipt is then the printer's, even if it could not close it yet.
bool PrintReceipt(PrinterClient& printer, const std::vector<ReceiptLine>& lines,
                  const Decimal& tendered, const OperatorContext& op, bool extended,
                  const std::optional<CustomerData>& customer);

// What the windows decided before closing.
struct ClosingInput {
    std::optional<Decimal> amountPaid;    // the payment window, when used
    std::optional<CustomerData> customer; // the customer-data window, when confirmed
};

struct ClosingResult {
    bool booked = false;
    bool printed = false; // the fiscal receipt reached the printer whole
    // A receipt left open on the printer by an earlier sale was ended first: the cashier is told.
    std::optional<Refusal> notice;
    BookingResult booking;
    Decimal tendered{0, 2};
};

// The amount handed to the printer: the amount paid when it covers the total, else the total.
Decimal AmountTendered(const Decimal& total, const std::optional<Decimal>& paid);

// The three stages of closing, in order; CloseReceipt runs them one after the other.
// 1. The printer's status check when it is switched on: true when the sale is fiscal.
bool CheckPrinterBeforeClosing(const TillSettings& till, PrinterPanel& panel,
                               PrinterClient& printer);
// 2. BookReceipt. 3. The drawer, the fiscal receipt (after a receipt left open on the printer
// is ended) and an empty receipt; a fiscal receipt that did not reach the printer whole is
// taken out of the fiscal part of the turnover again.
void FinishClosing(shopdata::Database& db, Receipt& receipt, const OperatorContext& op,
                   const TillSettings& till, PrinterPanel& panel, PrinterClient& printer,
                   const ClosingInput& input, bool fiscal, ClosingResult& result);

// Steps after the windows: status check, drawer, booking, printing, clearing the receipt and
// the display. A database failure throws before anything is committed, the receipt stays.
ClosingResult CloseReceipt(shopdata::Database& db, Receipt& receipt, const OperatorContext& op,
                           const TillSettings& till, PrinterPanel& panel, PrinterClient& printer,
                           const ClosingInput& input);

// The payment window's rule: an amount whose whole part is below the total's is the total.
Decimal PaymentWindowAmount(const Decimal& typed, const Decimal& total);

// The payment window's OK on the text as typed ("," accepted): the amount for the printer, or
// the message why it is refused (not a number, below zero, wider than the printer's field).
struct PaymentEntry {
    std::optional<Decimal> amount;
    const char* refusal = nullptr;
};
PaymentEntry ReadPayment(const std::string& typed, const Decimal& total);

// The customer-data window's database work.
std::optional<CustomerData> FindClient(shopdata::Database& db, const std::string& taxNumber);
void RememberClient(shopdata::Database& db, const CustomerData& customer);
// OK may be pressed: VAT number of 10 characters or more, receiver, BULSTAT, firm and first
// address line filled.
bool ClientInfoComplete(const CustomerData& customer);

} // namespace cashdesk
