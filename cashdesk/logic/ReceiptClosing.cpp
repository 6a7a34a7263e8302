#include "ReceiptClosing.h"

#include "CashdeskTexts.h"
#include "Columns.h"
#include "StockMovement.h"
#include "StuckReceipt.h"

#include "RegionalFormats.h"

#include <algorithm>
#include <charconv>

namespace cashdesk {

using namespace shopdata;

namespace {

using columns::CharacterCount;
using columns::FirstCharacters;

// Through the text and without the C locale, which a Bulgarian desktop sets to ",".
double ToDouble(const Decimal& d) {
    const std::string text = d.ToString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

shoplogic::StockMove SaleOf(const ReceiptLine& line) {
    shoplogic::StockMove move;
    move.articleKey = line.articleKey;
    move.articleNumber = line.articleNumber;
    move.code = line.scanned;
    move.name = line.name;
    move.description = line.description;
    move.stockChange = -line.quantity;
    move.column = shoplogic::SheetColumn::Sold;
    move.recorded = line.quantity;
    return move;
}

// A line of the sales journal, under the receipt's number, in the period the booking assumes
// (moved with the receipt when the period turns out another).
void WriteToJournal(shoplogic::BookingBlock& b, const ReceiptLine& line, const OperatorContext& op,
                    const TillSettings& till) {
    b.Add("INSERT INTO RETAILS (BON_NUMBER, ADATE, ATIME, ITEM, DESCRIPTION, GRP_NUM, PRICE, COL, "
          "INVOICE, NETO_PRICE, BRUTO, OPERATORNAME, OPERATOR_ID, TOTAL_PRICE, ARTNUM, REPORT_ID, "
          "RATE, TILL, MAGAZIN_ID) VALUES (:RECEIPT_NUMBER, " +
          b.Common("TODAY", "DATE", Today()) + ", " + b.Common("NOW_TIME", "TIME", CurrentTime()) +
          ", " + b.Input("VARCHAR(32)", FirstCharacters(line.name, 32)) + ", " +
          b.Input("VARCHAR(62)", FirstCharacters(line.description, 62)) + ", " +
          b.Input("VARCHAR(10)", FirstCharacters(line.groupNumber, 10)) + ", " +
          b.Input("NUMERIC(18,3)", line.price) + ", " + b.Input("NUMERIC(18,3)", line.quantity) +
          ", " + b.Input("CHAR(1)", FirstCharacters(line.taxGroup, 1)) + ", " +
          b.Input("NUMERIC(18,3)", NetPrice(line.price, line.rate).Rounded(2)) + ", " +
          b.Input("NUMERIC(18,3)", line.price.Rounded(2)) + ", " +
          // RETAILS keeps 25 characters of the operator's name.
          b.Common("OPERATOR_NAME", "VARCHAR(25)", FirstCharacters(op.name, 25)) + ", " +
          b.Common("OPERATOR_NUMBER", "INTEGER", op.number) + ", " +
          b.Input("NUMERIC(18,3)", line.lineTotal) + ", " +
          b.Input("VARCHAR(32)", FirstCharacters(line.articleNumber, 32)) +
          ", :ASSUMED_REPORT_ID, " + b.Input("NUMERIC(18,3)", line.rate) + ", " +
          b.Common("TILL_NUMBER", "INTEGER", till.tillNumber) + ", " +
          b.Common("SHOP_NUMBER", "INTEGER", till.shopNumber) + ");");
}

} // namespace

shoplogic::PeriodBooking ReceiptBooking(const Receipt& receipt, const OperatorContext& op,
                                        const TillSettings& till, bool fiscal) {
    shoplogic::PeriodBooking booking({op.number, op.name, till.tillNumber, till.shopNumber});
    // The generator's next number, above every number stored: two tills never take the same
    // one, and neither waits for the other to take it.
    booking.Share("RECEIPT_NUMBER", "INTEGER",
                  "RECEIPT_NUMBER = GEN_ID(GEN_BON_NUMBER, 1);\n"
                  "IF (RECEIPT_NUMBER <= (SELECT MAX(BON_NUMBER) FROM RETAILS)) THEN "
                  "RECEIPT_NUMBER = GEN_ID(GEN_BON_NUMBER, "
                  "(SELECT MAX(BON_NUMBER) FROM RETAILS) - RECEIPT_NUMBER + 1);");
    // The journal first, in the receipt's order; then the stock, article by article in the
    // order of their keys, so that tills selling the same articles queue instead of deadlocking.
    for (const ReceiptLine& line : receipt.Lines())
        booking.Part([&](shoplogic::BookingBlock& b) { WriteToJournal(b, line, op, till); });
    std::vector<const ReceiptLine*> byArticle;
    for (const ReceiptLine& line : receipt.Lines())
        byArticle.push_back(&line);
    std::stable_sort(byArticle.begin(), byArticle.end(),
                     [](const auto* a, const auto* b) { return a->articleKey < b->articleKey; });
    for (const ReceiptLine* line : byArticle)
        booking.Part([line](shoplogic::BookingBlock& b) { shoplogic::MoveStock(b, SaleOf(*line)); },
                     shoplogic::MoveStockContexts);
    booking.AddToTurnover("REPORT", receipt.Total());
    if (fiscal) booking.AddToTurnover("NONFISCALREPORT", receipt.Total());
    booking.WhenPeriodMoved(
        "UPDATE RETAILS SET REPORT_ID = :REPORT_ID WHERE BON_NUMBER = :RECEIPT_NUMBER;");
    return booking;
}

BookingResult BookReceipt(Database& db, const Receipt& receipt, const OperatorContext& op,
                          const TillSettings& till, bool fiscal) {
    const Row out = shoplogic::BookInPeriod(db, ReceiptBooking(receipt, op, till, fiscal));
    BookingResult result;
    result.receiptNumber = out["RECEIPT_NUMBER"].AsInt();
    result.reportId = out["REPORT_ID"].AsInt();
    return result;
}

bool PrintReceipt(PrinterClient& printer, const std::vector<ReceiptLine>& lines,
                  const Decimal& tendered, const OperatorContext& op, bool extended,
                  const std::optional<CustomerData>& customer) {
    const bool invoice = extended && customer.has_value();
    // Every call is made even after one failed, as the printer may take the rest; what counts
    // is whether all the lines and the payment reached it.
    bool registered =
        invoice ? printer.OpenInvoiceCheck(op.number) : printer.OpenFiscalCheck(op.number);
    for (const ReceiptLine& line : lines) {
        // Entry refuses articles outside the printer's groups; a line read back from the journal
        // may still carry one, and is then not registered.
        const char code = TaxCodeOf(line.taxGroup);
        if (!code) {
            registered = false;
            continue;
        }
        const SaleAmounts sale = ComputeSale(line.price, line.quantity, line.discount);
        if (sale.lineTotal == line.lineTotal)
            registered &=
                printer.SellQ(line.name, code, ToDouble(sale.printerPrice.Abs()),
                              ToDouble(line.quantity.Abs()), ToDouble(sale.printerPercent));
        else // booked under a discount that has changed since: the booked amount, as one piece
            registered &= printer.SellQ(line.name, code, ToDouble(line.lineTotal.Abs()), 1, 0);
    }
    registered &= printer.Total(ToDouble(tendered));
    if (invoice)
        printer.PrintClientInfo(customer->taxNumber, op.name, customer->receiver, customer->firm,
                                customer->bulstat, customer->address1, customer->address2);
    // A paid receipt the printer did not close is closed by the next receipt's check.
    printer.CloseFiscalCheck();
    return registered;
}

void TakeOutOfFiscalTurnover(Database& db, std::int64_t reportId, const Decimal& amount) {
    shoplogic::CorrectTurnover(db, reportId, "NONFISCALREPORT", -amount);
}

Decimal AmountTendered(const Decimal& total, const std::optional<Decimal>& paid) {
    const Decimal amount = paid ? *paid : total;
    return amount.Abs() < total.Abs() ? total : amount;
}

PaymentEntry ReadPayment(const std::string& typed, const Decimal& total) {
    // The printer takes the payment as nine characters with two decimals.
    static const Decimal kLargest = Decimal::FromString("999999.99");
    std::optional<Decimal> amount;
    try {
        amount = ParseTypedNumber(typed);
    } catch (const std::exception&) {
        amount.reset(); // more digits than any amount has
    }
    if (!amount) return {std::nullopt, text::BadAmount};
    if (amount->IsNegative()) return {std::nullopt, text::NegativeAmount};
    const Decimal paid = PaymentWindowAmount(amount->Rounded(2), total);
    if (paid > kLargest) return {std::nullopt, text::AmountTooLarge};
    return {paid, nullptr};
}

Decimal PaymentWindowAmount(const Decimal& typed, const Decimal& total) {
    return std::llabs(typed.Truncated()) < std::llabs(total.Truncated()) ? total : typed;
}

bool CheckPrinterBeforeClosing(const TillSettings& till, PrinterPanel& panel,
                               PrinterClient& printer) {
    printer.SetLine(till);
    printer.BeginSeries();
    if (panel.switchOn) {
        panel.RunStatusCheck(printer);
        if (!panel.stateOk) panel.SwitchOff();
    }
    return panel.Printing();
}

void FinishClosing(Database& db, Receipt& receipt, const OperatorContext& op,
                   const TillSettings& till, PrinterPanel& panel, PrinterClient& printer,
                   const ClosingInput& input, bool fiscal, ClosingResult& result) {
    // The drawer opens for a sale that is booked, never for one the database refused.
    if (till.drawer && panel.switchOn) printer.OpenTill(till.drawerPulse);
    if (fiscal && receipt.printable) {
        const StuckReceipt stuck = ClearStuckReceipt(printer);
        result.notice = StuckReceiptNotice(stuck);
        if (stuck != StuckReceipt::NotCleared)
            result.printed = PrintReceipt(printer, receipt.Lines(), result.tendered, op,
                                          panel.ExtendedActive(), input.customer);
        receipt.printable = false;
    }
    // Booked as printed but not on the printer: booked as a sale with the printer off instead,
    // so the reprint moves it into the fiscal part when it prints.
    if (fiscal && !result.printed)
        TakeOutOfFiscalTurnover(db, result.booking.reportId, receipt.Total());
    receipt.Clear();
}

ClosingResult CloseReceipt(Database& db, Receipt& receipt, const OperatorContext& op,
                           const TillSettings& till, PrinterPanel& panel, PrinterClient& printer,
                           const ClosingInput& input) {
    ClosingResult result;
    if (receipt.Empty()) return result;
    result.tendered = AmountTendered(receipt.Total(), input.amountPaid);
    const bool fiscal = CheckPrinterBeforeClosing(till, panel, printer);
    result.booking = BookReceipt(db, receipt, op, till, fiscal);
    result.booked = true;
    FinishClosing(db, receipt, op, till, panel, printer, input, fiscal, result);
    return result;
}

std::optional<CustomerData> FindClient(Database& db, const std::string& taxNumber) {
    Transaction tx = db.Begin();
    auto row = tx.QueryFirst(std::string("SELECT ") + shoplogic::Client::Columns +
                                 " FROM CLIENTS WHERE TAXNUMBER = ?",
                             {taxNumber});
    tx.Commit();
    if (!row) return std::nullopt;
    return shoplogic::Client::FromRow(*row);
}

void RememberClient(Database& db, const CustomerData& c) {
    RunBooking(db, [&](Transaction& tx) {
        if (tx.QueryFirst("SELECT ID FROM CLIENTS WHERE TAXNUMBER = ?", {c.taxNumber})) return;
        AppendThroughInsertProcedure(tx, "CLIENTS",
                                     {{"RECEIVERNAME", c.receiver},
                                      {"TAXNUMBER", c.taxNumber},
                                      {"BULSTAT", c.bulstat},
                                      {"OFFICENAME", c.firm},
                                      {"ADDRESS1", c.address1},
                                      {"ADDRESS2", c.address2}});
    });
}

bool ClientInfoComplete(const CustomerData& c) {
    return CharacterCount(c.taxNumber) >= 10 && !c.receiver.empty() && !c.bulstat.empty() &&
           !c.firm.empty() && !c.address1.empty();
}

} // namespace cashdesk
