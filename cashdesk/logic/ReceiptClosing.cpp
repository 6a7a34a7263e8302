#include "ReceiptClosing.h"

#include "CashdeskTexts.h"
#include "Columns.h"
#include "StockMovement.h"
#include "StuckReceipt.h"

#include "RegionalFormats.h"

#include <charconv>
#include <map>

namespace cashdesk {

using namespace shopdata;

namespace {

using columns::CharacterCount;
using columns::FirstCharacters;
using columns::OrZero;

// Through the text and without the C locale, which a Bulgarian desktop sets to ",".
double ToDouble(const Decimal& d) {
    const std::string text = d.ToString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The tax rates of the receipt's groups, each read once.
class RateCache {
  public:
    explicit RateCache(Transaction& tx) : tx_(tx) {}
    const Decimal& Of(const std::string& taxGroup) {
        auto rate = rates_.find(taxGroup);
        if (rate == rates_.end()) {
            auto row =
                tx_.QueryFirst("SELECT RATE_SIZE FROM RATES WHERE RATE_CHAR = ?", {taxGroup});
            rate = rates_.emplace(taxGroup, row ? OrZero((*row)[0]) : Decimal(0, 2)).first;
        }
        return rate->second;
    }

  private:
    Transaction& tx_;
    std::map<std::string, Decimal> rates_;
};

void RaiseTurnover(Transaction& tx, std::int64_t reportId, const Decimal& total, bool fiscal) {
    if (fiscal)
        tx.Execute("UPDATE REPORTS SET REPORT = COALESCE(REPORT, 0) + ?, "
                   "NONFISCALREPORT = COALESCE(NONFISCALREPORT, 0) + ? WHERE REPORT_ID = ?",
                   {total, total, reportId});
    else
        tx.Execute("UPDATE REPORTS SET REPORT = COALESCE(REPORT, 0) + ? WHERE REPORT_ID = ?",
                   {total, reportId});
}

// The highest receipt number + 1; the period lock keeps two tills from taking the same one.
std::int64_t NextReceiptNumber(Transaction& tx) {
    auto last = tx.QueryFirst("SELECT MAX(BON_NUMBER) AS BON_NUMBER FROM RETAILS");
    return (last && !(*last)[0].IsNull()) ? std::llabs((*last)[0].AsInt()) + 1 : 1;
}

struct JournalEntry {
    std::int64_t receiptNumber;
    std::int64_t reportId;
    Date date;
    TimeOfDay time;
    std::string operatorName; // RETAILS keeps 25 characters
    int operatorNumber;
    const TillSettings& till;
};

void WriteToJournal(Transaction& tx, const JournalEntry& e, const ReceiptLine& line,
                    const Decimal& rate) {
    tx.Execute("INSERT INTO RETAILS (BON_NUMBER, ADATE, ATIME, ITEM, DESCRIPTION, GRP_NUM, "
               "PRICE, COL, INVOICE, NETO_PRICE, BRUTO, OPERATORNAME, OPERATOR_ID, "
               "TOTAL_PRICE, ARTNUM, REPORT_ID, RATE, TILL, MAGAZIN_ID) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {e.receiptNumber, e.date, e.time, line.name, line.description, line.groupNumber,
                line.price, line.quantity, line.taxGroup, NetPrice(line.price, rate).Rounded(2),
                line.price.Rounded(2), e.operatorName, e.operatorNumber, line.lineTotal,
                line.articleNumber, e.reportId, rate, e.till.tillNumber, e.till.shopNumber});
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

} // namespace

BookingResult BookReceipt(Database& db, const Receipt& receipt, const OperatorContext& op,
                          const TillSettings& till, bool fiscal) {
    const Decimal total = receipt.Total();
    // Two tills closing at once take turns on the period lock, and the second one reads the
    // receipt number only after the first one's lines are committed.
    return shoplogic::RunPeriodBooking(
        db, [&](Transaction& tx, const std::optional<shoplogic::TurnoverRecord>& newest) {
            BookingResult result;
            result.reportId = shoplogic::OpenPeriod(
                tx, newest, {op.number, op.name, till.tillNumber, till.shopNumber});
            RaiseTurnover(tx, result.reportId, total, fiscal);
            result.receiptNumber = NextReceiptNumber(tx);

            const JournalEntry entry{
                result.receiptNumber,         result.reportId, Today(), CurrentTime(),
                FirstCharacters(op.name, 25), op.number,       till};
            RateCache rates(tx);
            for (const ReceiptLine& line : receipt.Lines()) {
                WriteToJournal(tx, entry, line, rates.Of(line.taxGroup));
                shoplogic::MoveStock(tx, SaleOf(line));
            }
            return result;
        });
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
    shoplogic::RunPeriodBooking(db, [&](Transaction& tx, const auto&) {
        tx.Execute("UPDATE REPORTS SET NONFISCALREPORT = COALESCE(NONFISCALREPORT, 0) - ? "
                   "WHERE REPORT_ID = ?",
                   {amount, reportId});
    });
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
