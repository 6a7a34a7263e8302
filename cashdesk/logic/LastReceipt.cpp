#include "LastReceipt.h"

#include "StuckReceipt.h"

namespace cashdesk {

using namespace shopdata;

bool ReprintAllowed(Database& db) {
    const auto open = shoplogic::ReadOpenTurnover(db);
    return open && open->report && !open->report->IsZero();
}

std::optional<LastReceipt> ReadLastReceipt(Database& db, int tillNumber) {
    Transaction tx = db.Begin();
    // Receipt numbers only grow, so this till's newest line belongs to its highest number.
    auto newest = tx.QueryFirst("SELECT MAX(BON_NUMBER) FROM RETAILS WHERE TILL = ?", {tillNumber});
    if (!newest || (*newest)[0].IsNull()) return std::nullopt;
    LastReceipt last;
    last.number = (*newest)[0].AsInt();
    // Each journal line once, with the discount its article has now: an article number that
    // several articles share, or none, must not repeat a line.
    const auto rows =
        tx.Query("SELECT R.*, (SELECT FIRST 1 I.PREFERENCE FROM ITEMS I WHERE I.ARTICUL = R.ARTNUM "
                 "ORDER BY I.ID) AS PREFERENCE FROM RETAILS R WHERE R.BON_NUMBER = ? ORDER BY R.ID",
                 {last.number});
    auto sum = tx.QueryFirst("SELECT SUM(TOTAL_PRICE) AS SUMA FROM RETAILS WHERE BON_NUMBER = ?",
                             {last.number});
    tx.Commit();
    for (const Row& r : rows) {
        ReceiptLine line;
        line.name = r["ITEM"].AsString();
        line.description = r["DESCRIPTION"].AsString();
        line.price = r["PRICE"].AsDecimal();
        line.quantity = r["COL"].AsDecimal();
        line.taxGroup = r["INVOICE"].AsString();
        line.groupNumber = r["GRP_NUM"].AsString();
        line.lineTotal = r["TOTAL_PRICE"].AsDecimal().Rounded(2);
        if (!r["PREFERENCE"].IsNull()) line.discount = r["PREFERENCE"].AsDecimal();
        line.articleNumber = r["ARTNUM"].AsString();
        last.lines.push_back(std::move(line));
    }
    if (sum && !(*sum)[0].IsNull()) last.total = (*sum)[0].AsDecimal().Rounded(2);
    return last;
}

namespace {

// The fiscal part of the open turnover record moves by `amount`.
void MoveFiscalTurnover(Database& db, const Decimal& amount) {
    shoplogic::CorrectTurnover(db, std::nullopt, "NONFISCALREPORT", amount);
}

} // namespace

std::optional<Refusal> ReprintReceipt(Database& db, PrinterClient& printer, const LastReceipt& last,
                                      const OperatorContext& op, bool extended,
                                      const std::optional<CustomerData>& customer) {
    MoveFiscalTurnover(db, last.total);
    printer.BeginSeries();
    const StuckReceipt stuck = ClearStuckReceipt(printer);
    // What did not reach the printer whole stays out of the fiscal part, as before the reprint.
    if (stuck == StuckReceipt::NotCleared ||
        !PrintReceipt(printer, last.lines, last.total, op, extended, customer))
        MoveFiscalTurnover(db, -last.total);
    return StuckReceiptNotice(stuck);
}

} // namespace cashdesk
