/*
 * Dispatches the automation calls of one printer object. Invoke handles Init, PaperFeed and the
 * two error queries itself and looks up every other method name in the Handlers table. Each
 * handler reads its inputs through Args in the exact order of the method's bus signature and
 * passes in/out values by reference to the matching TFP7140 call. It then returns the updated
 * values followed by the call's boolean result. Sale and total texts may be converted for the desk
 * model, and sale tax codes are first mapped to the firmware's letters.
 */
#include "CSFP7140Object.h"

#include "PrinterText.h"
#include "ServerSettings.h"

#include <QHash>
#include <cmath>

namespace fp {

namespace {

using namespace automation;

// Line texts of the sale and total methods reach the printer in its code page.
std::string LineText(const std::string& text) {
    // Only the desk model gets a conversion; every other model receives the text as read from the
    // bus, already in Windows-1251.
    return PrinterModel() == PrinterDesk ? ToPrinterCodePage(text) : text;
}

// The tax groups are called А, Б, В, Г on a Bulgarian printer and A, B, C, D elsewhere.
bool SaleTaxLetter(quint8 code, std::uint8_t& letter) {
    // Only codes 'A'..'D' are accepted; for any other code the sale handlers answer with a single
    // false and leave the printer alone.
    if (code < 'A' || code > 'D') return false;
    const int group = code - 'A';
    if (FirmwareType() == FirmwareBulgarian) {
        // 'C' is group 2 and becomes 0xC2; on the desk model it then becomes 0xC2 - 0x40 = 0x82.
        letter = static_cast<std::uint8_t>(0xC0 + group);
        if (PrinterModel() == PrinterDesk) letter = static_cast<std::uint8_t>(letter - 0x40);
    } else {
        // On other firmware the Latin code itself is sent.
        letter = code;
    }
    return true;
}

using Handler = Outputs (*)(TFP7140&, Args&);

// Ten taxes A..I plus a total, as the Serbian readers hand them out.
Outputs TotalAndNine(double total, const NineTaxes& t, bool result) {
    // The total comes first, each value of t follows in order and the result comes last, which is
    // the layout the Sr handlers return.
    Outputs out{V(total)};
    for (double v : t)
        out << V(v);
    out << V(result);
    return out;
}

const QHash<QString, Handler>& Handlers() {
    // Built once on first use. The keys must equal the interface's method names as spelled there,
    // or Invoke answers Unknown method.
    static const QHash<QString, Handler> table = {
        {"ClearDisplay", [](TFP7140& p, Args&) { return Out(p.ClearDisplay()); }},
        {"OpenNonFiscalCheck",
         [](TFP7140& p, Args& a) {
             // This is the in/out pattern: initial values come from the inputs, the printer call
             // may overwrite them, and the outputs send them back before the result.
             qint32 all = a.i();
             quint8 error = a.y();
             const bool r = p.OpenNonFiscalCheck(all, error);
             return Out(all, error, r);
         }},
        {"CloseNonFiscalCheck",
         [](TFP7140& p, Args& a) {
             qint32 all = a.i();
             const bool r = p.CloseNonFiscalCheck(all);
             return Out(all, r);
         }},
        {"PrintNonFiscalText",
         [](TFP7140& p, Args& a) { return Out(p.PrintNonFiscalText(a.s())); }},
        {"SetHeaderAndFooter",
         [](TFP7140& p, Args& a) {
             const qint32 line = a.i();
             // line is read into a local before a.s() because the evaluation order of function
             // arguments is unspecified and could swap the two reads.
             return Out(p.SetHeaderAndFooter(line, a.s()));
         }},
        {"SetHeaderAndFooterOptions",
         [](TFP7140& p, Args& a) {
             // Variables in one declaration are initialised left to right, so h, t, f and s take
             // the four booleans in bus order.
             const bool h = a.b(), t = a.b(), f = a.b(), s = a.b();
             return Out(p.SetHeaderAndFooterOptions(h, t, f, s));
         }},
        {"AllowHeader", [](TFP7140& p, Args& a) { return Out(p.AllowHeader(a.b())); }},
        {"OpenFiscalCheck",
         [](TFP7140& p, Args& a) {
             const qint32 op = a.i();
             // The password is read before the trailing byte, which is read inside the call as the
             // only remaining read.
             const std::string password = a.s();
             return Out(p.OpenFiscalCheck(op, password, a.y()));
         }},
        {"CloseFiscalCheck", [](TFP7140& p, Args&) { return Out(p.CloseFiscalCheck()); }},
        {"Sell",
         [](TFP7140& p, Args& a) {
             // The texts are converted as they are read; two reads in one declaration keep their
             // order.
             const std::string l1 = LineText(a.s()), l2 = LineText(a.s());
             const quint8 code = a.y();
             // The price comes before the percent, as in the signature.
             const double price = a.d(), percent = a.d();
             std::uint8_t letter = 0;
             // An invalid tax code yields a single false output, not a failure status.
             if (!SaleTaxLetter(code, letter)) return Out(false);
             // A negative price goes as sign '-' with its absolute value: -2.5 becomes '-' and
             // 2.5, and 0 goes as '+'.
             return Out(p.Sell(l1, l2, letter, price >= 0 ? '+' : '-', std::fabs(price), percent));
         }},
        {"SellEx",
         [](TFP7140& p, Args& a) {
             // This is the same as Sell, with one text line.
             const std::string line = LineText(a.s());
             const quint8 code = a.y();
             const double price = a.d(), percent = a.d();
             std::uint8_t letter = 0;
             if (!SaleTaxLetter(code, letter)) return Out(false);
             return Out(p.SellEx(line, letter, price >= 0 ? '+' : '-', std::fabs(price), percent));
         }},
        {"Total",
         [](TFP7140& p, Args& a) {
             // Both texts are read even on Serbian firmware so that the later inputs stay in
             // place; there they are sent empty.
             std::string l1 = a.s(), l2 = a.s();
             if (FirmwareType() == FirmwareSerbian) {
                 l1.clear();
                 l2.clear();
             } else {
                 l1 = LineText(l1);
                 l2 = LineText(l2);
             }
             const quint8 mode = a.y();
             const double amount = a.d();
             // Here the sign comes from amount > 0, so 0 goes as '-', and the amount is passed as
             // it is, not as its absolute value.
             return Out(p.Total(l1, l2, mode, amount > 0 ? '+' : '-', amount));
         }},
        {"DisplayText",
         [](TFP7140& p, Args& a) {
             const bool upper = a.b();
             return Out(p.DisplayText(upper, a.s()));
         }},
        {"DisplayDateTime", [](TFP7140& p, Args&) { return Out(p.DisplayDateTime()); }},
        {"DisplayTextEx", [](TFP7140& p, Args& a) { return Out(p.DisplayTextEx(a.s())); }},
        {"SubTotal",
         [](TFP7140& p, Args& a) {
             const bool print = a.b(), display = a.b();
             const double percent = a.d();
             // The print and display flags and the percent are inputs only; only the total and the
             // four taxes come back.
             double total = a.d(), ta = a.d(), tb = a.d(), tc = a.d(), td = a.d();
             const bool r = p.SubTotal(print, display, percent, total, ta, tb, tc, td);
             return Out(total, ta, tb, tc, td, r);
         }},
        {"PrintFiscalText", [](TFP7140& p, Args& a) { return Out(p.PrintFiscalText(a.s())); }},
        {"GetDateTime",
         [](TFP7140& p, Args& a) {
             double when = a.d();
             const bool r = p.GetDateTime(when);
             return Out(when, r);
         }},
        {"SetDateTime", [](TFP7140& p, Args& a) { return Out(p.SetDateTime(a.d())); }},
        {"GetLastFiscalRecordInfo",
         [](TFP7140& p, Args& a) {
             qint32 number = a.i();
             // number and the six doubles are all in/out, and when is returned last before the
             // result.
             double total = a.d(), ta = a.d(), tb = a.d(), tc = a.d(), td = a.d(), when = a.d();
             const bool r = p.GetLastFiscalRecordInfo(number, total, ta, tb, tc, td, when);
             return Out(number, total, ta, tb, tc, td, when, r);
         }},
        {"GetDailyTaxes",
         [](TFP7140& p, Args& a) {
             double total = a.d(), ta = a.d(), tb = a.d(), tc = a.d(), td = a.d();
             const bool r = p.GetDailyTaxes(total, ta, tb, tc, td);
             return Out(total, ta, tb, tc, td, r);
         }},
        {"FiscalMemoryReview",
         [](TFP7140& p, Args& a) {
             const qint32 closure = a.i();
             double daily = a.d(), programmed = a.d();
             const bool r = p.FiscalMemoryReview(closure, daily, programmed);
             // closure is an input only; just daily and programmed are returned.
             return Out(daily, programmed, r);
         }},
        {"GetDailySums",
         [](TFP7140& p, Args& a) {
             // The three doubles precede the two counters, matching the signature order.
             double total = a.d(), negative = a.d(), unpaid = a.d();
             qint32 fiscal = a.i(), all = a.i();
             const bool r = p.GetDailySums(total, negative, unpaid, fiscal, all);
             return Out(total, negative, unpaid, fiscal, all, r);
         }},
        {"GetTaxesByPeriod",
         [](TFP7140& p, Args& a) {
             double ta = a.d(), tb = a.d(), tc = a.d(), td = a.d(), when = a.d();
             const bool r = p.GetTaxesByPeriod(ta, tb, tc, td, when);
             return Out(ta, tb, tc, td, when, r);
         }},
        {"GetTaxesByPeriodEx",
         [](TFP7140& p, Args& a) {
             const double from = a.d(), to = a.d();
             const double ta = a.d(), tb = a.d(), tc = a.d(), td = a.d();
             // The printer's answer to this one is not read: the taxes come back as given.
             const bool r = p.GetTaxesByPeriodEx(from, to);
             return Out(ta, tb, tc, td, r);
         }},
        {"GetFreeFisclalRecords",
         [](TFP7140& p, Args& a) {
             qint32 free = a.i();
             const bool r = p.GetFreeFisclalRecords(free);
             return Out(free, r);
         }},
        {"DailyReport",
         [](TFP7140& p, Args& a) {
             const qint32 kind = a.i();
             qint32 closure = a.i();
             double total = a.d(), ta = a.d(), tb = a.d(), tc = a.d(), td = a.d();
             // kind is an input only; closure and the sums are returned.
             const bool r = p.DailyReport(kind, closure, total, ta, tb, tc, td);
             return Out(closure, total, ta, tb, tc, td, r);
         }},
        {"SetServiceMoney",
         [](TFP7140& p, Args& a) {
             const double amount = a.d();
             double cash = a.d(), in = a.d(), out = a.d();
             const bool r = p.SetServiceMoney(amount, cash, in, out);
             // amount is an input only; cash, in and out are returned.
             return Out(cash, in, out, r);
         }},
        {"PrintDiagnostic", [](TFP7140& p, Args&) { return Out(p.PrintDiagnostic()); }},
        {"Fiscalize", [](TFP7140& p, Args& a) { return Out(p.Fiscalize(a.s())); }},
        {"PrintMemoryRecords",
         [](TFP7140& p, Args& a) {
             const qint32 from = a.i(), to = a.i();
             return Out(p.PrintMemoryRecords(from, to));
         }},
        {"GetPrinterStatus",
         [](TFP7140& p, Args& a) {
             const bool wait = a.b();
             // Six status bytes are read as initial values and returned in the same order, each as
             // a byte, before the result.
             std::array<std::uint8_t, 6> s{};
             for (auto& b : s)
                 b = a.y();
             const bool r = p.GetPrinterStatus(wait, s);
             return Out(quint8(s[0]), quint8(s[1]), quint8(s[2]), quint8(s[3]), quint8(s[4]),
                        quint8(s[5]), r);
         }},
        {"CheckFiscalCloseStatus",
         [](TFP7140& p, Args& a) {
             const bool ask = a.b();
             qint32 open = a.i(), items = a.i();
             double amount = a.d(), tender = a.d();
             const bool r = p.CheckFiscalCloseStatus(ask, open, items, amount, tender);
             return Out(open, items, amount, tender, r);
         }},
        {"GetSumsByPeriod",
         [](TFP7140& p, Args& a) {
             const double from = a.d(), to = a.d();
             double total = a.d(), ta = a.d(), tb = a.d(), tc = a.d(), td = a.d();
             const bool r = p.GetSumsByPeriod(from, to, total, ta, tb, tc, td);
             return Out(total, ta, tb, tc, td, r);
         }},
        {"GetDiagnosticInfo",
         [](TFP7140& p, Args& a) {
             const bool crc = a.b();
             DiagnosticInfo info;
             // The info fields are filled from the inputs in signature order, and country is the
             // one integer among them.
             info.firmware = a.s();
             info.checksum = a.s();
             info.country = a.i();
             info.dateTime = a.s();
             info.serialNumber = a.s();
             info.fiscalMemoryNumber = a.s();
             info.switches = a.s();
             // crc is an input only; the fields return in the order they were read.
             const bool r = p.GetDiagnosticInfo(crc, info);
             return Out(info.firmware, info.checksum, info.country, info.dateTime,
                        info.serialNumber, info.fiscalMemoryNumber, info.switches, r);
         }},
        {"PrintFiscalMemoryByDates",
         [](TFP7140& p, Args& a) {
             const std::string from = a.s(), to = a.s();
             return Out(p.PrintFiscalMemoryByDates(from, to));
         }},
        {"SetTaxes",
         [](TFP7140& p, Args& a) {
             // The four rates are inputs only; the outputs hold just the result.
             const qint32 ta = a.i(), tb = a.i(), tc = a.i(), td = a.i();
             return Out(p.SetTaxes(ta, tb, tc, td));
         }},
        {"GetTaxes",
         [](TFP7140& p, Args& a) {
             qint32 ta = a.i(), tb = a.i(), tc = a.i(), td = a.i();
             const bool r = p.GetTaxes(ta, tb, tc, td);
             return Out(ta, tb, tc, td, r);
         }},
        {"SetTaxNumber", [](TFP7140& p, Args& a) { return Out(p.SetTaxNumber(a.s())); }},
        {"GetTaxNumber",
         [](TFP7140& p, Args& a) {
             // The number read from the inputs is the initial value that the printer call may
             // replace.
             std::string number = a.s();
             const bool r = p.GetTaxNumber(number);
             return Out(number, r);
         }},
        {"SetOperatorPassword",
         [](TFP7140& p, Args& a) {
             const qint32 op = a.i();
             // The old password precedes the new one.
             const std::string old = a.s(), fresh = a.s();
             return Out(p.SetOperatorPassword(op, old, fresh));
         }},
        {"SetOperatorName",
         [](TFP7140& p, Args& a) {
             const qint32 op = a.i();
             const std::string password = a.s(), name = a.s();
             return Out(p.SetOperatorName(op, password, name));
         }},
        {"GetCurrentCheckInfo",
         [](TFP7140& p, Args& a) {
             // The two flags, four taxes and number all travel in and back out in this order.
             bool canVoid = a.b(), invoice = a.b();
             double ta = a.d(), tb = a.d(), tc = a.d(), td = a.d();
             qint32 number = a.i();
             const bool r = p.GetCurrentCheckInfo(canVoid, invoice, ta, tb, tc, td, number);
             return Out(canVoid, invoice, ta, tb, tc, td, number, r);
         }},
        {"PrintDoubleCheck", [](TFP7140& p, Args& a) { return Out(p.PrintDoubleCheck(a.i())); }},
        {"GetExtraDailyInfo",
         [](TFP7140& p, Args& a) {
             // The four doubles come first, then closure and receipt.
             double cash = a.d(), credit = a.d(), debit = a.d(), cheque = a.d();
             qint32 closure = a.i(), receipt = a.i();
             const bool r = p.GetExtraDailyInfo(cash, credit, debit, cheque, closure, receipt);
             return Out(cash, credit, debit, cheque, closure, receipt, r);
         }},
        {"ProbeSell", [](TFP7140& p, Args&) { return Out(p.ProbeSell()); }},
        {"GetLastPrintDoc",
         [](TFP7140& p, Args& a) {
             qint32 number = a.i();
             const bool r = p.GetLastPrintDoc(number);
             return Out(number, r);
         }},
        {"OpenTill",
         [](TFP7140& p, Args& a) {
             const qint32 ms = a.i();
             const bool r = p.OpenTill(ms);
             // ms is sent back as given, since the printer call takes it by value.
             return Out(ms, r);
         }},
        {"DayliReportExp",
         [](TFP7140& p, Args& a) {
             const qint32 kind = a.i();
             qint32 closure = a.i();
             double total = a.d(), ta = a.d(), tb = a.d(), tc = a.d(), td = a.d();
             const bool r = p.DayliReportExp(kind, closure, total, ta, tb, tc, td);
             return Out(closure, total, ta, tb, tc, td, r);
         }},
        {"PrintFiscMemByDatesShort",
         [](TFP7140& p, Args& a) {
             const std::string from = a.s(), to = a.s();
             return Out(p.PrintFiscMemByDatesShort(from, to));
         }},
        {"ShortRepMemByRec",
         [](TFP7140& p, Args& a) {
             const qint32 from = a.i(), to = a.i();
             return Out(p.ShortRepMemByRec(from, to));
         }},
        {"AllowLogo",
         [](TFP7140& p, Args& a) {
             const bool one = a.b(), two = a.b();
             return Out(p.AllowLogo(one, two));
         }},
        {"AllowInvoice_7140", [](TFP7140& p, Args& a) { return Out(p.AllowInvoice_7140(a.b())); }},
        {"SetLogoRow_7140",
         [](TFP7140& p, Args& a) {
             const quint8 command = a.y(), row = a.y();
             return Out(p.SetLogoRow_7140(command, row, a.s()));
         }},
        {"CheckFCloseStat", [](TFP7140& p, Args&) { return Out(p.CheckFCloseStat()); }},
        {"SellQ",
         [](TFP7140& p, Args& a) {
             const std::string l1 = LineText(a.s()), l2 = LineText(a.s());
             const quint8 code = a.y();
             // The quantity is passed unchanged; only the price is split into sign and absolute
             // value.
             const double price = a.d(), quantity = a.d(), percent = a.d();
             std::uint8_t letter = 0;
             if (!SaleTaxLetter(code, letter)) return Out(false);
             return Out(p.SellQ(l1, l2, letter, price >= 0 ? '+' : '-', std::fabs(price), quantity,
                                percent));
         }},
        {"PrintClientInfo",
         [](TFP7140& p, Args& a) {
             // Seven texts are read in signature order and none of them is converted by LineText.
             const std::string tax = a.s(), seller = a.s(), receiver = a.s(), client = a.s(),
                               bulstat = a.s(), address1 = a.s(), address2 = a.s();
             return Out(
                 p.PrintClientInfo(tax, seller, receiver, client, bulstat, address1, address2));
         }},
        {"OpenInvoiceCheck",
         [](TFP7140& p, Args& a) {
             const qint32 op = a.i();
             const std::string password = a.s();
             const quint8 till = a.y();
             const bool invoice = a.b();
             // all and fiscal are in/out; op, password, till and invoice are inputs only.
             qint32 all = a.i(), fiscal = a.i();
             const bool r = p.OpenInvoiceCheck(op, password, till, invoice, all, fiscal);
             return Out(all, fiscal, r);
         }},
        {"GetOperatorInfo",
         [](TFP7140& p, Args& a) {
             // a.n() refuses a value outside -128..127 with a failure status before the printer is
             // reached.
             const qint8 op = a.n();
             OperatorInfo info;
             info.receipts = a.i();
             info.salesNumber = a.i();
             info.salesSum = a.x();
             info.discountNumber = a.i();
             info.discountSum = a.x();
             info.surchargeNumber = a.i();
             info.surchargeSum = a.x();
             info.voidNumber = a.i();
             info.voidSum = a.x();
             info.name = a.s();
             const bool r = p.GetOperatorInfo(op, info);
             // The sums are cast to qint64 so that V picks the 64-bit overload the signature
             // expects.
             return Out(info.receipts, info.salesNumber, qint64(info.salesSum), info.discountNumber,
                        qint64(info.discountSum), info.surchargeNumber, qint64(info.surchargeSum),
                        info.voidNumber, qint64(info.voidSum), info.name, r);
         }},
        {"TruncatePaper", [](TFP7140& p, Args&) { return Out(p.TruncatePaper()); }},
        {"GetLastFiscalRecordInfoEx",
         [](TFP7140& p, Args&) { return Out(p.GetLastFiscalRecordInfoEx()); }},
        {"ItemsReport_Daily", [](TFP7140& p, Args&) { return Out(p.ItemsReport_Daily()); }},
        {"ItemsReport", [](TFP7140& p, Args&) { return Out(p.ItemsReport()); }},
        {"SubTotalSr",
         [](TFP7140& p, Args& a) {
             const bool display = a.b();
             double sub = a.d();
             NineTaxes t{};
             // Each value of t is read in order as its initial value.
             for (double& v : t)
                 v = a.d();
             const bool r = p.SubTotalSr(display, sub, t);
             return TotalAndNine(sub, t, r);
         }},
        {"ReadItemSr",
         [](TFP7140& p, Args& a) {
             const qint32 item = a.i();
             std::string group = a.s(), price = a.s(), amount = a.s(), name = a.s();
             const bool r = p.ReadItemSr(item, group, price, amount, name);
             // item is an input only; the four texts come back.
             return Out(group, price, amount, name, r);
         }},
        {"ReadFirstItemSr",
         [](TFP7140& p, Args& a) {
             // Here item is an in/out text as well, since the first item's number comes from the
             // printer.
             std::string item = a.s(), group = a.s(), price = a.s(), amount = a.s(), name = a.s();
             const bool r = p.ReadFirstItemSr(item, group, price, amount, name);
             return Out(item, group, price, amount, name, r);
         }},
        {"ReadNextItemSr",
         [](TFP7140& p, Args& a) {
             std::string item = a.s(), group = a.s(), price = a.s(), amount = a.s(), name = a.s();
             const bool r = p.ReadNextItemSr(item, group, price, amount, name);
             return Out(item, group, price, amount, name, r);
         }},
        {"NewItemPriceSr",
         [](TFP7140& p, Args& a) {
             const qint32 item = a.i();
             return Out(p.NewItemPriceSr(item, a.d()));
         }},
        {"DeleteItemSr", [](TFP7140& p, Args& a) { return Out(p.DeleteItemSr(a.i())); }},
        {"WriteItemSr",
         [](TFP7140& p, Args& a) {
             const qint32 item = a.i();
             const quint8 group = a.y();
             const double price = a.d();
             // The name is the last input and the only read inside the call.
             return Out(p.WriteItemSr(item, group, price, a.s()));
         }},
        {"DailyReportSr",
         [](TFP7140& p, Args& a) {
             const qint32 kind = a.i();
             // Both flags are inputs only; closure, total and the values of t are returned.
             const bool operators = a.b(), quantities = a.b();
             qint32 closure = a.i();
             double total = a.d();
             NineTaxes t{};
             for (double& v : t)
                 v = a.d();
             const bool r = p.DailyReportSr(kind, operators, quantities, closure, total, t);
             Outputs out{V(closure)};
             // closure comes first and is followed by the TotalAndNine layout.
             out << TotalAndNine(total, t, r);
             return out;
         }},
        {"SellSr",
         [](TFP7140& p, Args& a) {
             // The void flag and item precede the quantity, which is read inside the call.
             const bool voidSale = a.b();
             const qint32 item = a.i();
             return Out(p.SellSr(voidSale, item, a.d()));
         }},
        {"OpenFiscalCheckEx",
         [](TFP7140& p, Args& a) {
             const qint32 op = a.i();
             const std::string password = a.s();
             const quint8 till = a.y();
             qint32 all = a.i(), fiscal = a.i();
             const bool r = p.OpenFiscalCheckEx(op, password, till, all, fiscal);
             return Out(all, fiscal, r);
         }},
        {"GetCurrentCheckInfoSr",
         [](TFP7140& p, Args& a) {
             bool canVoid = a.b();
             NineTaxes t{};
             for (double& v : t)
                 v = a.d();
             const bool r = p.GetCurrentCheckInfoSr(canVoid, t);
             // This is the TotalAndNine layout with canVoid in place of the total.
             Outputs out{V(canVoid)};
             for (double v : t)
                 out << V(v);
             out << V(r);
             return out;
         }},
        {"GetDailyTaxesSr",
         [](TFP7140& p, Args& a) {
             double total = a.d();
             NineTaxes t{};
             for (double& v : t)
                 v = a.d();
             const bool r = p.GetDailyTaxesSr(total, t);
             return TotalAndNine(total, t, r);
         }},
        {"PrintOperatorInfo", [](TFP7140& p, Args&) { return Out(p.PrintOperatorInfo()); }},
        {"ClearOperatorInfo",
         [](TFP7140& p, Args& a) {
             const qint8 op = a.n();
             // The password is the last input, read after the checked operator number.
             return Out(p.ClearOperatorInfo(op, a.s()));
         }},
    };
    return table;
}

} // namespace

TFP7140& TCSFP7140::Initialised() const {
    // Reached by every table handler, so a call made before Init gets this failure status instead
    // of touching a printer.
    if (!printer_)
        throw AutomationFailure("The printer object is not initialised: call Init first.");
    return *printer_;
}

QList<QVariant> TCSFP7140::Invoke(const QString& method, const QList<QVariant>& inputs) {
    Args args(inputs);
    try {
        if (method == "Init") {
            const qint32 port = args.i(), baud = args.i();
            const quint8 stopBits = args.y(), parity = args.y(), byteSize = args.y();
            // The old printer object is destroyed before the new one is built; if construction
            // throws, printer_ stays empty and later calls fail in Initialised.
            printer_.reset();
            printer_ = std::make_unique<TFP7140>(port, static_cast<std::uint32_t>(baud), stopBits,
                                                 parity, byteSize);
            // A probe whose outcome does not matter: an unreachable printer only leaves a
            // line in the log.
            DiagnosticInfo info;
            printer_->GetDiagnosticInfo(true, info);
            // Init has no outputs.
            return {};
        }
        if (method == "PaperFeed") {
            // The one method that answers before Init, with Result false.
            const qint32 lines = args.i();
            return Out(printer_ ? printer_->PaperFeed(lines) : false);
        }
        // Both error queries need Init, unlike PaperFeed.
        if (method == "GetLastErrorMessage") return Out(Initialised().LastErrorMessage);
        if (method == "GetLastErrorCode") return Out(qint32(Initialised().LastErrorCode));
        // QHash::value gives a null pointer for a name that is not in the table.
        const auto handler = Handlers().value(method);
        if (!handler) throw AutomationFailure("Unknown method " + method.toStdString());
        return handler(Initialised(), args);
    } catch (const AutomationFailure&) {
        throw;
    } catch (const std::exception& e) {
        throw AutomationFailure(e.what());
    }
}

} // namespace fp
