/*
 * Wraps one printer-server proxy so that every printer operation is a lambda passed to Run. Run
 * clears the last failure status, fails when there is no proxy, turns an exception into a false
 * result that keeps its text, and on a false answer fetches the server's error text. Whether a
 * failure is shown depends on the call: receipt calls show theirs, queries and settings calls do
 * not. Show drops a text equal to the one shown last until BeginSeries clears it. Settings calls
 * re-run Init before their work unless a Series is active, and dates cross the interface as day
 * numbers converted by two local helpers.
 */
#include "PrinterClient.h"

#include "CSFP7140.h"
#include "ShopTexts.h"

#include <cmath>

namespace shoplogic {

namespace {
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

PrinterClient::PrinterClient() = default;

// An exception from creating the object leaves proxy_ null and records its text; an exception from
// the first Init leaves the object in place with CreationError empty.
PrinterClient::PrinterClient(const QDBusConnection& bus) {
    try {
        proxy_ = std::make_unique<fpclient::CSFP7140>(bus);
        // The settings file is not read yet when the object is made: port 0, rate 0.
        proxy_->Init(0, 0, 0, 0, 8);
    } catch (const std::exception& e) {
        if (!proxy_) creationError_ = e.what();
    }
}

PrinterClient::~PrinterClient() = default;

// lastShown_ is updated even without a sink. An empty message and "Server not assigned!" therefore
// count as the same text for the repeat check.
void PrinterClient::Show(const std::string& message) {
    const std::string shown = message.empty() ? text::ServerNotAssigned : message;
    if (shown == lastShown_) return;
    lastShown_ = shown;
    if (sink_) sink_(shown);
}

// exceptionText_ is cleared first so FailureStatus describes only this call. An exception shows
// its own text and skips LastErrorMessage; a plain false shows the server's text.
bool PrinterClient::Run(const std::function<bool(fpclient::CSFP7140&)>& call, bool show) {
    exceptionText_.clear();
    if (!proxy_) {
        if (show) Show(text::ServerNotAssigned);
        return false;
    }
    try {
        if (call(*proxy_)) return true;
    } catch (const std::exception& e) {
        exceptionText_ = e.what();
        if (show) Show(exceptionText_);
        return false;
    }
    if (show) Show(LastErrorMessage());
    return false;
}

// An exception while fetching the text is returned as the message itself. An empty text reaching
// Show is turned into "Server not assigned!".
std::string PrinterClient::LastErrorMessage() {
    if (!proxy_) return {};
    try {
        return proxy_->GetLastErrorMessage().toStdString();
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Success means only that Init did not throw; nothing the server answers is checked here.
bool PrinterClient::Init() {
    exceptionText_.clear();
    if (!proxy_) return false;
    try {
        proxy_->Init(port_, baudRate_, 0, 0, 8);
        return true;
    } catch (const std::exception& e) {
        exceptionText_ = e.what();
        return false;
    }
}

// Bypasses Run, so nothing reaches the sink and lastShown_ is untouched. GetPrinterStatus's own
// result and status bytes are ignored; only the error text read after it decides the answer.
std::string PrinterClient::StatusCheck() {
    exceptionText_.clear();
    if (!proxy_) return text::ServerNotAssigned;
    try {
        proxy_->Init(port_, baudRate_, 0, 0, 8);
        quint8 s0 = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0;
        proxy_->GetPrinterStatus(true, s0, s1, s2, s3, s4, s5);
        return proxy_->GetLastErrorMessage().toStdString();
    } catch (const std::exception& e) {
        // The port could not be opened or the server is gone: the printer is not there.
        exceptionText_ = e.what();
        return e.what();
    }
}

// The diagnostic values are read into locals and discarded; only whether the call succeeded is
// returned.
bool PrinterClient::ReadDiagnostics() {
    return Run(
        [](fpclient::CSFP7140& p) {
            QString firmware, crc, dateTime, serial, fiscalMemory, switches;
            qint32 country = 0;
            return p.GetDiagnosticInfo(true, firmware, crc, country, dateTime, serial, fiscalMemory,
                                       switches);
        },
        false);
}

// Calls Init every time, even inside a Series, unlike DisplayText.
void PrinterClient::ShowOnDisplay(const std::string& text) {
    Run(
        [&](fpclient::CSFP7140& p) {
            p.Init(port_, baudRate_, 0, 0, 8);
            return p.DisplayTextEx(Q(text));
        },
        false);
}

bool PrinterClient::OpenFiscalCheck(int operatorCode) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            return p.OpenFiscalCheck(operatorCode, OperatorPassword, PrinterTill);
        },
        true);
}

bool PrinterClient::OpenInvoiceCheck(int operatorCode) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            // The receipt counters the call returns are not used.
            qint32 all = 0, fiscal = 0;
            return p.OpenInvoiceCheck(operatorCode, OperatorPassword, PrinterTill, true, all,
                                      fiscal);
        },
        true);
}

bool PrinterClient::SellQ(const std::string& name, char taxCode, double price, double quantity,
                          double percent) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            return p.SellQ(Q(name), QString(), static_cast<quint8>(taxCode), price, quantity,
                           percent);
        },
        true);
}

bool PrinterClient::Total(double amount) {
    return Run([&](fpclient::CSFP7140& p) { return p.Total(QString(), QString(), 'P', amount); },
               true);
}

bool PrinterClient::PrintClientInfo(const std::string& taxNumber, const std::string& seller,
                                    const std::string& receiver, const std::string& client,
                                    const std::string& bulstat, const std::string& address1,
                                    const std::string& address2) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            return p.PrintClientInfo(Q(taxNumber), Q(seller), Q(receiver), Q(client), Q(bulstat),
                                     Q(address1), Q(address2));
        },
        true);
}

bool PrinterClient::CloseFiscalCheck() {
    return Run([](fpclient::CSFP7140& p) { return p.CloseFiscalCheck(); }, true);
}

bool PrinterClient::CloseNonFiscalCheck() {
    return Run(
        [](fpclient::CSFP7140& p) {
            qint32 all = 0;
            return p.CloseNonFiscalCheck(all);
        },
        true);
}

// receipt is assigned only after the call succeeds, so on failure the caller's struct keeps its
// previous values.
bool PrinterClient::ReadOpenReceipt(OpenReceipt& receipt) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            qint32 open = 0, items = 0;
            double amount = 0, tendered = 0;
            if (!p.CheckFiscalCloseStatus(true, open, items, amount, tendered)) return false;
            receipt = {open, items, amount, tendered};
            return true;
        },
        false);
}

// Unlike ReadOpenReceipt, canVoid and groups are handed to the proxy directly rather than assigned
// only on success. The invoice flag and number are dropped.
bool PrinterClient::ReadReceiptGroups(bool& canVoid, std::array<double, 4>& groups) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            bool invoice = false;
            qint32 invoiceNumber = 0;
            return p.GetCurrentCheckInfo(canVoid, invoice, groups[0], groups[1], groups[2],
                                         groups[3], invoiceNumber);
        },
        false);
}

bool PrinterClient::OpenTill(int pulseMs, bool showFailure) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            qint32 ms = pulseMs;
            return p.OpenTill(ms);
        },
        showFailure);
}

// closure is both input and output. It is sent as the number and overwritten with what the call
// left there whenever the call returns, true or false; it is left alone only when the call throws.
bool PrinterClient::DailyReport(int kind, int& closure) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            qint32 number = closure;
            double total = 0, a = 0, b = 0, c = 0, d = 0;
            const bool ok = p.DailyReport(kind, number, total, a, b, c, d);
            closure = number;
            return ok;
        },
        true);
}

bool PrinterClient::PrintFiscalMemoryByDates(const std::string& from, const std::string& to) {
    return Run([&](fpclient::CSFP7140& p) { return p.PrintFiscalMemoryByDates(Q(from), Q(to)); },
               true);
}

} // namespace shoplogic

namespace shoplogic {

namespace {

// The automation interface carries dates as days since 30 December 1899, the time of day as
// the fraction.
const QDate kDateZero(1899, 12, 30);

// Whole days from kDateZero plus the time of day as a fraction of 86,400,000 ms. Three days after
// the zero date at 06:00 gives 3 + 0.25 = 3.25. Earlier dates give negative day counts with a
// positive fraction.
double ToAutomationDate(const QDateTime& when) {
    const double days = static_cast<double>(kDateZero.daysTo(when.date()));
    return days + when.time().msecsSinceStartOfDay() / 86400000.0;
}

// floor keeps the fraction non-negative for negative values. For example, -0.25 gives days -1 and
// fraction 0.75, which is 18:00 on the day before kDateZero. The fraction is rounded to whole
// milliseconds.
QDateTime FromAutomationDate(double value) {
    const qint64 days = static_cast<qint64>(std::floor(value));
    const qint64 ms = std::llround((value - static_cast<double>(days)) * 86400000.0);
    return QDateTime(kDateZero.addDays(days), QTime(0, 0).addMSecs(static_cast<int>(ms)));
}

} // namespace

// rates is assigned only when the printer answers true, so a refusal leaves the caller's values as
// they were.
bool PrinterClient::GetTaxes(std::array<int, 4>& rates) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            if (!inSeries_) p.Init(port_, baudRate_, 0, 0, 8);
            qint32 a = 0, b = 0, c = 0, d = 0;
            const bool ok = p.GetTaxes(a, b, c, d);
            if (ok) rates = {a, b, c, d};
            return ok;
        },
        false);
}

// The four rates are sent in the order of the array, group by group.
bool PrinterClient::SetTaxes(const std::array<int, 4>& rates) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            if (!inSeries_) p.Init(port_, baudRate_, 0, 0, 8);
            return p.SetTaxes(rates[0], rates[1], rates[2], rates[3]);
        },
        false);
}

bool PrinterClient::SetHeaderAndFooter(int line, const std::string& text) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            if (!inSeries_) p.Init(port_, baudRate_, 0, 0, 8);
            return p.SetHeaderAndFooter(line, Q(text));
        },
        false);
}

// number is assigned only on success.
bool PrinterClient::GetTaxNumber(std::string& number) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            if (!inSeries_) p.Init(port_, baudRate_, 0, 0, 8);
            QString read;
            const bool ok = p.GetTaxNumber(read);
            if (ok) number = read.toStdString();
            return ok;
        },
        false);
}

bool PrinterClient::SetTaxNumber(const std::string& number) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            if (!inSeries_) p.Init(port_, baudRate_, 0, 0, 8);
            return p.SetTaxNumber(Q(number));
        },
        false);
}

// when is assigned only on success, converted from the day-number form.
bool PrinterClient::GetDateTime(QDateTime& when) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            if (!inSeries_) p.Init(port_, baudRate_, 0, 0, 8);
            double value = 0;
            const bool ok = p.GetDateTime(value);
            if (ok) when = FromAutomationDate(value);
            return ok;
        },
        false);
}

// The time is converted to the day-number form before it is sent.
bool PrinterClient::SetDateTime(const QDateTime& when) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            if (!inSeries_) p.Init(port_, baudRate_, 0, 0, 8);
            return p.SetDateTime(ToAutomationDate(when));
        },
        false);
}

// Unlike ShowOnDisplay, this honours a Series and returns the printer's answer.
bool PrinterClient::DisplayText(const std::string& text) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            if (!inSeries_) p.Init(port_, baudRate_, 0, 0, 8);
            return p.DisplayTextEx(Q(text));
        },
        false);
}

// Only the name is kept; the operator's counters and sums are read into locals and discarded. slot
// is narrowed to qint8 for the call.
bool PrinterClient::GetOperatorName(int slot, std::string& name) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            if (!inSeries_) p.Init(port_, baudRate_, 0, 0, 8);
            qint32 receipts = 0, sales = 0, discounts = 0, surcharges = 0, voids = 0;
            qint64 salesSum = 0, discountSum = 0, surchargeSum = 0, voidSum = 0;
            QString read;
            const bool ok =
                p.GetOperatorInfo(static_cast<qint8>(slot), receipts, sales, salesSum, discounts,
                                  discountSum, surcharges, surchargeSum, voids, voidSum, read);
            if (ok) name = read.toStdString();
            return ok;
        },
        false);
}

bool PrinterClient::SetOperatorName(int slot, const std::string& name) {
    return Run(
        [&](fpclient::CSFP7140& p) {
            if (!inSeries_) p.Init(port_, baudRate_, 0, 0, 8);
            // The slot goes to the proxy as an int, without the narrowing GetOperatorName applies.
            return p.SetOperatorName(slot, OperatorPassword, Q(name));
        },
        false);
}

} // namespace shoplogic
