#include "ReceiptClosing.h"

#include "CashdeskTexts.h"
#include "Columns.h"

#include "RegionalFormats.h"

#include <charconv>
#include <map>

namespace cashdesk {

using namespace shopdata;

namespace {

// The journal's columns are narrower than some of the texts that reach them (an operator's
// name has 35 characters, RETAILS keeps 25).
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

} // namespace

BookingResult BookReceipt(Database& db, const Receipt& receipt, const OperatorContext& op,
                          const TillSettings& till, bool fiscal) {
    const Decimal total = receipt.Total();
    // Two tills closing at once take turns on the newest turnover record, and the second one
    // reads the receipt number only after the first one's lines are committed.
    return RunPeriodBooking(db, [&](Transaction& tx, const std::optional<Row>& locked) {
        BookingResult result;
        const bool open = locked && (*locked)["FINISHED"].AsString() != "FINISHED" &&
                          !(*locked)["REPORT"].IsNull();
        if (open) {
            result.reportId = (*locked)["REPORT_ID"].AsInt();
        } else {
            result.reportId = AppendThroughInsertProcedure(
                tx, "REPORTS",
                {{"NONFISCALREPORT", Decimal(0, 2)},
                 {"REPORT", Decimal(0, 2)},
                 {"OPERATOR_ID", op.number},
                 {"OPERATOR_NAME", FirstCharacters(op.name, 35)},
                 {"R_DATE", Today()},
                 {"R_TIME", FormatTime(CurrentTime())},
                 {"FINISHED", "NOT"},
                 {"TILL", till.tillNumber},
                 {"MAGAZIN_ID", till.shopNumber}});
        }
        if (fiscal)
            tx.Execute("UPDATE REPORTS SET REPORT = COALESCE(REPORT, 0) + ?, "
                       "NONFISCALREPORT = COALESCE(NONFISCALREPORT, 0) + ? WHERE REPORT_ID = ?",
                       {total, total, result.reportId});
        else
            tx.Execute("UPDATE REPORTS SET REPORT = COALESCE(REPORT, 0) + ? WHERE REPORT_ID = ?",
                       {total, result.reportId});

        auto last = tx.QueryFirst("SELECT MAX(BON_NUMBER) AS BON_NUMBER FROM RETAILS");
        result.receiptNumber =
            (last && !(*last)[0].IsNull()) ? std::llabs((*last)[0].AsInt()) + 1 : 1;

        std::map<std::string, Decimal> rates;
        const Date today = Today();
        const TimeOfDay now = CurrentTime();
        const std::string operatorName = FirstCharacters(op.name, 25);
        for (const ReceiptLine& line : receipt.Lines()) {
            auto rate = rates.find(line.taxGroup);
            if (rate == rates.end()) {
                auto row = tx.QueryFirst("SELECT RATE_SIZE FROM RATES WHERE RATE_CHAR = ?",
                                         {line.taxGroup});
                rate = rates.emplace(line.taxGroup, row ? OrZero((*row)[0]) : Decimal(0, 2)).first;
            }
            tx.Execute("INSERT INTO RETAILS (BON_NUMBER, ADATE, ATIME, ITEM, DESCRIPTION, GRP_NUM, "
                       "PRICE, COL, INVOICE, NETO_PRICE, BRUTO, OPERATORNAME, OPERATOR_ID, "
                       "TOTAL_PRICE, ARTNUM, REPORT_ID, RATE, TILL, MAGAZIN_ID) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {result.receiptNumber, today, now, line.name, line.description,
                        line.groupNumber, line.price, line.quantity, line.taxGroup,
                        NetPrice(line.price, rate->second).Rounded(2), line.price.Rounded(2),
                        operatorName, op.number, line.lineTotal, line.articleNumber,
                        result.reportId, rate->second, till.tillNumber, till.shopNumber});

            // The period's movements and the stock move by what was sold, whatever another
            // station changed in between. ("ORDER BY ID + 0" sorts the few rows of the article
            // instead of walking the whole key index.)
            const std::string key = std::to_string(line.articleKey);
            const std::string scanned = FirstCharacters(line.scanned, 30);
            auto stock = tx.QueryFirst(
                "SELECT ID, COL FROM AVAIBILITYES WHERE ITEM_ID = ? ORDER BY ID + 0",
                {line.articleKey});
            auto movement = tx.QueryFirst(
                "SELECT ID FROM AVAILABILITY_TEMP WHERE ITEM_ID = ? ORDER BY ID + 0", {key});
            if (movement) {
                tx.Execute("UPDATE AVAILABILITY_TEMP SET SOLDED = COALESCE(SOLDED, 0) + ?, "
                           "REMIND = COALESCE(REMIND, 0) - ? WHERE ID = ?",
                           {line.quantity, line.quantity, (*movement)[0].AsInt()});
            } else {
                const Decimal have = stock ? OrZero((*stock)["COL"]) : Decimal(0, 3);
                const Decimal zero(0, 3);
                tx.Execute("INSERT INTO AVAILABILITY_TEMP (ADATE, BARCODE, TITLE, DESCRIPTION, "
                           "HAVE, INCOMM, OUTGOING, BROKE, PAYED, SOLDED, PERSONAL, REMIND, INOMM, "
                           "ARTNUM, ITEM_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {today, scanned, FirstCharacters(line.name, 30), line.description, have, zero,
                            zero, zero, zero, line.quantity, zero, have - line.quantity, zero,
                            line.articleNumber, key});
            }
            if (stock) {
                // A typed article number is not a barcode: the stock row keeps its barcode then.
                if (line.scanned != line.articleNumber)
                    tx.Execute("UPDATE AVAIBILITYES SET BARCODE = ?, ARTNUM = ?, ITEM_ID = ?, "
                               "COL = COALESCE(COL, 0) - ? WHERE ID = ?",
                               {scanned, line.articleNumber, line.articleKey, line.quantity,
                                (*stock)["ID"].AsInt()});
                else
                    tx.Execute("UPDATE AVAIBILITYES SET ARTNUM = ?, ITEM_ID = ?, "
                               "COL = COALESCE(COL, 0) - ? WHERE ID = ?",
                               {line.articleNumber, line.articleKey, line.quantity,
                                (*stock)["ID"].AsInt()});
            }
        }
        return result;
    });
}

void PrintReceipt(FiscalPrinter& printer, const std::vector<ReceiptLine>& lines,
                  const Decimal& tendered, const OperatorContext& op, bool extended,
                  const std::optional<CustomerData>& customer) {
    const bool invoice = extended && customer.has_value();
    if (invoice)
        printer.OpenInvoiceCheck(op.number);
    else
        printer.OpenFiscalCheck(op.number);
    for (const ReceiptLine& line : lines) {
        const char code = TaxCodeOf(line.taxGroup);
        if (!code) continue; // booked, but no printer group to sell it in
        const SaleAmounts sale = ComputeSale(line.price, line.quantity, line.discount);
        if (sale.lineTotal == line.lineTotal)
            printer.SellQ(line.name, code, ToDouble(sale.printerPrice.Abs()),
                          ToDouble(line.quantity.Abs()), ToDouble(sale.printerPercent));
        else // booked under a discount that has changed since: the booked amount, as one piece
            printer.SellQ(line.name, code, ToDouble(line.lineTotal.Abs()), 1, 0);
    }
    printer.Total(ToDouble(tendered));
    if (invoice)
        printer.PrintClientInfo(customer->taxNumber, op.name, customer->receiver, customer->firm,
                                customer->bulstat, customer->address1, customer->address2);
    printer.CloseFiscalCheck();
}

Decimal AmountTendered(const Decimal& total, const std::optional<Decimal>& paid) {
    const Decimal amount = paid ? *paid : total;
    return amount.Abs() < total.Abs() ? total : amount;
}

Decimal PaymentWindowAmount(const Decimal& typed, const Decimal& total) {
    return std::llabs(typed.Truncated()) < std::llabs(total.Truncated()) ? total : typed;
}

bool CheckPrinterBeforeClosing(const TillSettings& till, PrinterPanel& panel,
                               FiscalPrinter& printer) {
    printer.SetLine(till);
    printer.BeginSeries();
    if (panel.switchOn) {
        panel.RunStatusCheck(printer);
        if (!panel.stateOk) panel.SwitchOff();
    }
    return panel.Printing();
}

void FinishClosing(Receipt& receipt, const OperatorContext& op, const TillSettings& till,
                   PrinterPanel& panel, FiscalPrinter& printer, const ClosingInput& input,
                   bool fiscal, ClosingResult& result) {
    // The drawer opens for a sale that is booked, never for one the database refused.
    if (till.drawer && panel.switchOn) printer.OpenTill(till.drawerPulse);
    if (fiscal && receipt.printable) {
        PrintReceipt(printer, receipt.Lines(), result.tendered, op, panel.ExtendedActive(),
                     input.customer);
        receipt.printable = false;
        result.printed = true;
    }
    receipt.Clear();
}

ClosingResult CloseReceipt(Database& db, Receipt& receipt, const OperatorContext& op,
                           const TillSettings& till, PrinterPanel& panel, FiscalPrinter& printer,
                           const ClosingInput& input) {
    ClosingResult result;
    if (receipt.Empty()) return result;
    result.tendered = AmountTendered(receipt.Total(), input.amountPaid);
    const bool fiscal = CheckPrinterBeforeClosing(till, panel, printer);
    result.booking = BookReceipt(db, receipt, op, till, fiscal);
    result.booked = true;
    FinishClosing(receipt, op, till, panel, printer, input, fiscal, result);
    return result;
}

std::optional<CustomerData> FindClient(Database& db, const std::string& taxNumber) {
    Transaction tx = db.Begin();
    auto row = tx.QueryFirst("SELECT * FROM CLIENTS WHERE TAXNUMBER = ?", {taxNumber});
    tx.Commit();
    if (!row) return std::nullopt;
    CustomerData c;
    c.receiver = (*row)["RECEIVERNAME"].AsString();
    c.taxNumber = (*row)["TAXNUMBER"].AsString();
    c.bulstat = (*row)["BULSTAT"].AsString();
    c.firm = (*row)["OFFICENAME"].AsString();
    c.address1 = (*row)["ADDRESS1"].AsString();
    c.address2 = (*row)["ADDRESS2"].AsString();
    return c;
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
