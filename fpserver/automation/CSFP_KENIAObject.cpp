/*
 * Dispatches each method call of the CSFP_KENYA interface by name. Init builds a fresh TFP_KENYA
 * from five inputs. Any other name is looked up in a static table of handlers. Each handler reads
 * its inputs in order, calls the printer operation of the same name through Target, and packs the
 * outputs in a fixed order, most of them ending with the Boolean result. In/out parameters are
 * first filled from the inputs, so when a gate is closed the caller gets its own values back
 * unchanged. Errors reach the client only as AutomationFailure.
 */
#include "CSFP_KENIAObject.h"

#include "ServerSettings.h"

#include <QHash>

namespace fp {

namespace {

using namespace automation;

// The object's printer. Reaching it before Init is the failure status; each method tests its
// gate first, so a closed gate answers Result false even then.
class Target {
  public:
    // Target does not own the printer; it borrows for one call the pointer that printer_ holds,
    // which is null before Init.
    explicit Target(TFP_KENYA* printer) : printer_(printer) {}
    TFP_KENYA* operator->() const {
        // Only dereferencing throws, so a handler whose gate stops the && before the call never
        // touches the pointer and answers false even without a printer.
        if (!printer_)
            throw AutomationFailure("The printer object is not initialised: call Init first.");
        return printer_;
    }

  private:
    TFP_KENYA* printer_;
};

// Most commands exist only in the Kenyan firmware; the sales only on its desk model.
bool FirmwareGate() {
    return FirmwareType() == FirmwareKenyan;
}
bool SaleGate() {
    return FirmwareGate() && PrinterModel() == PrinterDesk;
}

// Adds one output per element in index order, so the values land after whatever out already holds,
// as the interface's output order requires.
template <std::size_t N> void Append(Outputs& out, const std::array<double, N>& values) {
    for (double v : values)
        out << V(v);
}

// Takes the next N inputs into the array in index order, so the array can serve as an in/out
// parameter whose input values survive a closed gate.
template <std::size_t N> void Read(Args& a, std::array<double, N>& values) {
    for (double& v : values)
        v = a.d();
}

using Handler = Outputs (*)(Target&, Args&);

// The table is built once on first use. The lambdas capture nothing, so each converts to the
// Handler function pointer. Lookup matches names exactly, case included.
const QHash<QString, Handler>& Handlers() {
    static const QHash<QString, Handler> table = {
        {"GET_DIAGNOSTICINFO",
         [](Target& p, Args& a) {
             // The input is read before the gate is tested, so the number of inputs consumed does
             // not depend on the settings.
             const bool calc = a.b();
             KenyaDiagnosticInfo info; // the seven texts start empty whatever happens
             // With the gate closed the printer call is skipped, and the seven empty texts come
             // back followed by false.
             const bool r = FirmwareGate() && p->GET_DIAGNOSTICINFO(calc, info);
             return Out(info.firmwareRevision, info.firmwareDate, info.firmwareTime, info.checksum,
                        info.switches, info.serialNumber, info.fiscalMemory, r);
         }},
        {"GET_LAST_ERRMSG", [](Target& p, Args&) { return Out(p->LastErrorMessage); }},
        {"OPEN_FISCALCHECK",
         [](Target& p, Args& a) {
             const qint32 op = a.i();
             const std::string password = a.s();
             const qint32 till = a.i();
             // Both counters start at 0 and come back as 0 with false when the gate is closed.
             qint32 all = 0, fiscal = 0;
             const bool r = FirmwareGate() && p->OPEN_FISCALCHECK(op, password, till, all, fiscal);
             return Out(all, fiscal, r);
         }},
        {"PRINT_FISCALTXT",
         [](Target& p, Args& a) {
             const std::string text = a.s();
             return Out(FirmwareGate() && p->PRINT_FISCALTXT(text));
         }},
        {"Total",
         [](Target& p, Args& a) {
             const std::string line1 = a.s(), line2 = a.s();
             const quint8 mode = a.y();
             const double amount = a.d();
             quint8 code = 0;
             double paid = 0;
             const bool r = FirmwareGate() && p->Total(line1, line2, mode, amount, code, paid);
             return Out(code, paid, r);
         }},
        {"CLOSE_FISCALCHECK",
         [](Target& p, Args&) {
             qint32 all = 0, fiscal = 0;
             const bool r = FirmwareGate() && p->CLOSE_FISCALCHECK(all, fiscal);
             return Out(all, fiscal, r);
         }},
        {"SellQ",
         [](Target& p, Args& a) {
             const std::string line1 = a.s(), line2 = a.s();
             const quint8 tax = a.y();
             const double price = a.d(), quantity = a.d(), percent = a.d();
             // SaleGate also requires the desk model, so on any other model the sale answers false
             // without sending anything.
             return Out(SaleGate() && p->SellQ(line1, line2, tax, price, quantity, percent));
         }},
        {"SubTotal",
         [](Target& p, Args& a) {
             const bool print = a.b(), display = a.b();
             const double percent = a.d();
             double sub = 0;
             FiveTaxes taxes{};
             const bool r = FirmwareGate() && p->SubTotal(print, display, percent, sub, taxes);
             Outputs out = Out(sub);
             Append(out, taxes);
             return out << V(r);
         }},
        {"PRINT_DUPLICATE",
         [](Target& p, Args& a) {
             const qint32 count = a.i();
             // This call has no gate; before Init it goes through Target and raises the Init
             // failure instead of answering false.
             return Out(p->PRINT_DUPLICATE(count));
         }},
        {"DAILY_REPORT",
         [](Target& p, Args& a) {
             const qint32 kind = a.i();
             const bool clear = a.b();
             // closure, total and the taxes are seeded from the inputs and are overwritten only if
             // the printer call runs. Example: with the gate closed, inputs closure 12 and total
             // 3.5 come back as 12, 3.5, the taxes as given, then false.
             qint32 closure = a.i();
             double total = a.d();
             FiveTaxes taxes{};
             Read(a, taxes);
             const bool r = FirmwareGate() && p->DAILY_REPORT(kind, clear, closure, total, taxes);
             Outputs out = Out(closure, total);
             Append(out, taxes);
             return out << V(r);
         }},
        {"OPEN_NONFISCALCHECK",
         [](Target& p, Args& a) {
             qint32 all = a.i();
             // Both values are in/out: they are seeded from the inputs and returned in the same
             // order, followed by the result.
             quint8 error = a.y();
             const bool r = FirmwareGate() && p->OPEN_NONFISCALCHECK(all, error);
             return Out(all, error, r);
         }},
        {"CLOSE_NONFISCALCHECK",
         [](Target& p, Args& a) {
             qint32 all = a.i();
             const bool r = FirmwareGate() && p->CLOSE_NONFISCALCHECK(all);
             return Out(all, r);
         }},
        {"PRINT_NONFISCALTXT",
         [](Target& p, Args& a) {
             const std::string text = a.s();
             return Out(FirmwareGate() && p->PRINT_NONFISCALTXT(text));
         }},
        {"SELL_EX",
         [](Target& p, Args& a) {
             const std::string line = a.s();
             const quint8 tax = a.y();
             const double price = a.d(), quantity = a.d(), percent = a.d();
             return Out(SaleGate() && p->SELL_EX(line, tax, price, quantity, percent));
         }},
        {"GET_TAXRATES",
         [](Target& p, Args& a) {
             FourTaxes rates{};
             Read(a, rates);
             // The outputs list the rates first, then the date, then the result, mirroring the
             // order in which the inputs were read.
             double date = a.d();
             const bool r = FirmwareGate() && p->GET_TAXRATES(rates, date);
             Outputs out;
             Append(out, rates);
             return out << V(date) << V(r);
         }},
        {"GET_TAXRATES_EX",
         [](Target& p, Args& a) {
             const double from = a.d(), to = a.d();
             FourTaxes rates{};
             Read(a, rates);
             double date = a.d();
             const bool r = FirmwareGate() && p->GET_TAXRATES_EX(from, to, rates, date);
             Outputs out;
             Append(out, rates);
             return out << V(date) << V(r);
         }},
        {"PRINT_MEMREC",
         [](Target& p, Args& a) {
             const qint32 start = a.i(), end = a.i();
             const bool detailed = a.b();
             return Out(FirmwareGate() && p->PRINT_MEMREC(start, end, detailed));
         }},
        {"PRINT_FMBYDATES",
         [](Target& p, Args& a) {
             const double start = a.d(), end = a.d();
             const bool detailed = a.b();
             return Out(FirmwareGate() && p->PRINT_FMBYDATES(start, end, detailed));
         }},
        {"PRINT_MREPORT",
         [](Target& p, Args& a) {
             const bool monthly = a.b(), detailed = a.b();
             const double start = a.d();
             return Out(FirmwareGate() && p->PRINT_MREPORT(monthly, detailed, start));
         }},
        {"OPERATORS_REPORT", [](Target& p, Args&) { return Out(p->OPERATORS_REPORT()); }},
        {"ITEMS_REPORT",
         [](Target& p, Args& a) {
             const bool all = a.b();
             return Out(p->ITEMS_REPORT(all));
         }},
        {"ADVANCE_PAPER",
         [](Target& p, Args& a) {
             const quint8 lines = a.y(), option = a.y();
             return Out(p->ADVANCE_PAPER(lines, option));
         }},
        {"TRUNCATE_PAPER", [](Target& p, Args&) { return Out(p->TRUNCATE_PAPER()); }},
        {"READ_DATETIME",
         [](Target& p, Args& a) {
             // The six bytes are read in the order day, month, year, hour, minute, second, and the
             // outputs use the same order.
             KenyaClock c;
             c.day = a.y();
             c.month = a.y();
             c.year = a.y();
             c.hour = a.y();
             c.minute = a.y();
             c.second = a.y();
             const bool r = FirmwareGate() && p->READ_DATETIME(c);
             return Out(c.day, c.month, c.year, c.hour, c.minute, c.second, r);
         }},
        {"LAST_FCLOSURE",
         [](Target& p, Args& a) {
             qint32 record = a.i();
             FiveTaxes totals{};
             Read(a, totals);
             std::string date = a.s();
             const bool r = FirmwareGate() && p->LAST_FCLOSURE(record, totals, date);
             Outputs out = Out(record);
             Append(out, totals);
             return out << V(date) << V(r);
         }},
        {"DAILY_TOTALS",
         [](Target& p, Args& a) {
             FiveTaxes totals{};
             Read(a, totals);
             // DAILY_TOTALS, GET_DAILYINFOEx and GET_OPERATORINFO call the printer with no gate,
             // so their outcome depends only on Init having run.
             const bool r = p->DAILY_TOTALS(totals);
             Outputs out;
             Append(out, totals);
             return out << V(r);
         }},
        {"GET_FREE_FREC",
         [](Target& p, Args& a) {
             qint32 logical = a.i();
             const bool r = FirmwareGate() && p->GET_FREE_FREC(logical);
             return Out(logical, r);
         }},
        {"GET_STATUS",
         [](Target& p, Args& a) {
             const bool wait = a.b();
             StatusBytesArray s{};
             // One input byte is read per element of the array, while the outputs list elements 0
             // to 5 followed by the result.
             for (auto& b : s)
                 b = a.y();
             const bool r = FirmwareGate() && p->GET_STATUS(wait, s);
             return Out(s[0], s[1], s[2], s[3], s[4], s[5], r);
         }},
        {"GET_TRANSACTIONSTATUS",
         [](Target& p, Args& a) {
             const bool current = a.b();
             KenyaTransactionStatus status;
             // Every field of the status is seeded from the inputs, so a closed gate returns the
             // caller's values with false.
             status.openReceipt = a.b();
             status.receiptType = a.y();
             status.sellCount = a.i();
             status.amount = a.d();
             status.tender = a.d();
             const bool r = FirmwareGate() && p->GET_TRANSACTIONSTATUS(current, status);
             return Out(status.openReceipt, status.receiptType, status.sellCount, status.amount,
                        status.tender, r);
         }},
        {"GET_TAXES",
         [](Target& p, Args& a) {
             FourTaxes rates{};
             Read(a, rates);
             const bool r = FirmwareGate() && p->GET_TAXES(rates);
             Outputs out;
             Append(out, rates);
             return out << V(r);
         }},
        {"GET_TAXNUMBER",
         [](Target& p, Args& a) {
             std::string vat = a.s(), pin = a.s();
             const bool r = FirmwareGate() && p->GET_TAXNUMBER(vat, pin);
             return Out(vat, pin, r);
         }},
        {"GET_CRINFO",
         [](Target& p, Args& a) {
             bool canVoid = a.b();
             FiveTaxes taxes{};
             Read(a, taxes);
             const bool r = FirmwareGate() && p->GET_CRINFO(canVoid, taxes);
             Outputs out = Out(canVoid);
             Append(out, taxes);
             return out << V(r);
         }},
        {"GET_DAILYINFOEx",
         [](Target& p, Args& a) {
             double cash = a.d(), credit = a.d(), debit = a.d(), cheque = a.d();
             qint32 closure = a.i(), receipt = a.i();
             const bool r = p->GET_DAILYINFOEx(cash, credit, debit, cheque, closure, receipt);
             return Out(cash, credit, debit, cheque, closure, receipt, r);
         }},
        {"GET_OPERATORINFO",
         [](Target& p, Args& a) {
             const quint8 op = a.y();
             KenyaOperatorInfo info;
             // The fields are seeded from the inputs in this order, and the outputs return them in
             // the same order with the result last.
             info.receipts = a.i();
             info.salesNumber = a.i();
             info.salesSum = a.d();
             info.discountNumber = a.i();
             info.discountSum = a.d();
             info.surchargeNumber = a.i();
             info.surchargeSum = a.d();
             info.voidNumber = a.i();
             info.voidSum = a.d();
             info.name = a.s();
             const bool r = p->GET_OPERATORINFO(op, info);
             return Out(info.receipts, info.salesNumber, info.salesSum, info.discountNumber,
                        info.discountSum, info.surchargeNumber, info.surchargeSum, info.voidNumber,
                        info.voidSum, info.name, r);
         }},
    };
    return table;
}

} // namespace

QList<QVariant> TCSFP_KENIA::Invoke(const QString& method, const QList<QVariant>& inputs) {
    Args args(inputs);
    try {
        // Init is handled before the table lookup, so it works even while printer_ is still empty.
        if (method == "Init") {
            // baud arrives signed and is cast to std::uint32_t; a negative value wraps, for
            // example -1 becomes 4294967295.
            const qint32 port = args.i(), baud = args.i();
            const quint8 stopBits = args.y(), parity = args.y(), byteSize = args.y();
            // A new printer object, with its sequence at the start; nothing is sent.
            printer_.reset();
            // The old printer is destroyed before the new one is built, so the two never coexist.
            // If construction throws, printer_ stays empty and later calls fail as they would
            // before Init. Init returns no outputs.
            printer_ = std::make_unique<TFP_KENYA>(port, static_cast<std::uint32_t>(baud), stopBits,
                                                   parity, byteSize);
            return {};
        }
        const auto handler = Handlers().value(method);
        // QHash::value returns a null Handler for a name absent from the table, and that case is
        // reported as an unknown method.
        if (!handler) throw AutomationFailure("Unknown method " + method.toStdString());
        Target target(printer_.get());
        return handler(target, args);
    } catch (const AutomationFailure&) {
        // An AutomationFailure passes through unchanged; any other std::exception is rewrapped
        // with its message, so the caller sees only one failure type.
        throw;
    } catch (const std::exception& e) {
        throw AutomationFailure(e.what());
    }
}

} // namespace fp
