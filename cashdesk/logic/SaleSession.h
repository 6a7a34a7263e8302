#pragma once
// The state the sale window holds from one identification to the next: the till's settings,
// its database connection, the operator, the printer with its panel, and the receipt. The
// window only shows it; every operation of the sale window is a call here.

#include "Identification.h"
#include "OperatorContext.h"
#include "PrinterClient.h"
#include "PrinterPanel.h"
#include "Receipt.h"
#include "ReceiptClosing.h"
#include "ReceiptEntry.h"
#include "TillSettings.h"

#include "Database.h"

#include <memory>
#include <optional>
#include <string>

namespace cashdesk {

// Where the till's databases are, from "Params.ini" (and "Data.ini") of the program folder.
struct StartupConfig {
    // The sale window's connection: the built-in parameters, then "Params.ini" lines 1 and 2.
    ShopConnection sale;
    // The identification window's: "Params.ini" lines 1 and 2 on the database of line 5. A
    // "Data.ini" line 0 naming another database is applied before the first opening.
    ShopConnection identification;
};
// Throws shopdata::FileError naming the file that cannot be read.
StartupConfig ReadStartupConfig();

class SaleSession {
  public:
    SaleSession(TillSettings till, shopdata::Database db, std::unique_ptr<PrinterClient> printer);

    TillSettings& Till() { return till_; }
    shopdata::Database& Db() { return db_; }
    PrinterClient& Printer() { return *printer_; }
    PrinterPanel& Panel() { return panel_; }
    Receipt& CurrentReceipt() { return receipt_; }
    OperatorContext& Operator() { return op_; }
    ReceiptEntry& Entry() { return entry_; }

    // The status line and the window caption as they stand.
    std::string status;
    std::string caption;

    // After every change of the total: the caption "Дължима Сума: ..." and the customer
    // display, when the till has one.
    void TotalChanged();
    // Enter with text, and the outcome's effect on the status line and display.
    EntryOutcome EnterText(const std::string& text);
    EntryOutcome EnterKey(std::int64_t articleKey, const std::string& scanned);
    QuantityOutcome ApplyQuantity(const std::string& typed, const Decimal& previous);
    void CancelQuantity(bool newLine);
    // Del and numeric-pad ".".
    void DeleteCurrentLine();
    // Closes a receipt with lines (Enter on the empty field, after the windows).
    ClosingResult Close(const ClosingInput& input);
    // The header "  Оператор: " + name.
    std::string Header() const;

  private:
    // The status line and the display after an article was entered.
    EntryOutcome AfterEntry(EntryOutcome o, const Decimal& totalBefore);

    TillSettings till_;
    shopdata::Database db_;
    std::unique_ptr<PrinterClient> printer_;
    PrinterPanel panel_;
    Receipt receipt_;
    OperatorContext op_;
    ReceiptEntry entry_;
};

} // namespace cashdesk
