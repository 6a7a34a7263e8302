#pragma once
// One automation object of the printer server, kept for the whole run of a program, with the
// programs' way of calling it: every series of calls begins with Init on the port and baud rate
// of "tuning.ini", and a call that fails is followed by GetLastErrorMessage, whose text is shown
// to the user ("Server not assigned!" when empty, or when there is no object at all). Port
// failures, which the server reports as a failure status, are shown with their own text and count
// as a failed call.

#include "TillSettings.h"

#include <QDBusConnection>
#include <QDateTime>
#include <array>
#include <functional>
#include <memory>
#include <string>

namespace fpclient {
class CSFP7140;
}

namespace shoplogic {

class PrinterClient {
  public:
    using ErrorSink = std::function<void(const std::string&)>;

    // No automation object: every call fails with "Server not assigned!".
    PrinterClient();
    // Creates the object on `bus` (the bus starts the server) and calls Init(0, 0, 0, 0, 8).
    // When the object cannot be created the printer has none, as above.
    explicit PrinterClient(const QDBusConnection& bus);
    ~PrinterClient();
    PrinterClient(const PrinterClient&) = delete;
    PrinterClient& operator=(const PrinterClient&) = delete;

    bool HasObject() const { return proxy_ != nullptr; }
    // Why the object could not be created; empty when it was.
    const std::string& CreationError() const { return creationError_; }

    void SetLine(int port, int baudRate) {
        port_ = port;
        baudRate_ = baudRate;
    }
    void SetLine(const shopdata::TillSettings& till) { SetLine(till.port, till.baudRate); }
    // Where failures are shown; without a sink they are dropped.
    void SetErrorSink(ErrorSink sink) { sink_ = std::move(sink); }

    // Starts a series of calls (a receipt): within it a failure whose text was just shown is
    // not shown again, so a printer that went away mid-receipt gives one message, not twenty.
    void BeginSeries() { lastShown_.clear(); }

    // Init with the port and baud rate of the line, stop bits 0, parity 0, byte size 8.
    bool Init();
    // Init, GetPrinterStatus waiting for the printer, GetLastErrorMessage: the message, empty
    // when the printer is fine. Never shown through the sink.
    std::string StatusCheck();
    // GetDiagnosticInfo with CalcCRC.
    bool ReadDiagnostics();
    // Init and DisplayTextEx; failures are ignored.
    void ShowOnDisplay(const std::string& text);

    // The receipt calls; a false result is shown through the sink and returned.
    bool OpenFiscalCheck(int operatorCode);
    bool OpenInvoiceCheck(int operatorCode);
    bool SellQ(const std::string& name, char taxCode, double price, double quantity,
               double percent);
    bool Total(double amount);
    bool PrintClientInfo(const std::string& taxNumber, const std::string& seller,
                         const std::string& receiver, const std::string& client,
                         const std::string& bulstat, const std::string& address1,
                         const std::string& address2);
    bool CloseFiscalCheck();
    bool CloseNonFiscalCheck();

    // The receipt the printer holds open, if any: `open` 0 none, 1 fiscal, -1 non-fiscal; the
    // number of lines, the amount and what has been paid. Failures are not shown.
    struct OpenReceipt {
        int open = 0;
        int items = 0;
        double amount = 0;
        double tendered = 0;
    };
    bool ReadOpenReceipt(OpenReceipt& receipt);
    // Whether the open fiscal receipt may still be voided (no payment yet) and its amount in
    // each of the tax groups A..D. Failures are not shown.
    bool ReadReceiptGroups(bool& canVoid, std::array<double, 4>& groups);
    // Opens the cash drawer; `showFailure` false leaves a refusal to the caller (the drawer test).
    bool OpenTill(int pulseMs, bool showFailure = true);
    // The daily report: kind 0 clears the day (the printer answers the closure's number in
    // `closure`), kind 3 is the operators' report.
    bool DailyReport(int kind, int& closure);
    bool PrintFiscalMemoryByDates(const std::string& from, const std::string& to);

    // The printer's settings, for the settings windows of both programs. Each call begins with
    // Init on the line, unless it is made within a Series; a false result (the printer refused,
    // or did not answer) is returned and not shown: the window says what it means, and
    // LastErrorMessage() has the server's text.
    //
    // A window's one talk to the printer of several calls (the eight header and footer lines):
    // Init once, then the calls without their own Init, since the server's Init opens the port
    // afresh and probes the printer.
    class Series {
      public:
        explicit Series(PrinterClient& client) : client_(client) {
            client_.Init();
            client_.inSeries_ = true;
        }
        ~Series() { client_.inSeries_ = false; }
        Series(const Series&) = delete;
        Series& operator=(const Series&) = delete;

      private:
        PrinterClient& client_;
    };
    // Tax rates of the groups А, Б, В, Г in whole per cent.
    bool GetTaxes(std::array<int, 4>& rates);
    bool SetTaxes(const std::array<int, 4>& rates);
    // Header lines 0-5, footer lines 6-7.
    bool SetHeaderAndFooter(int line, const std::string& text);
    bool GetTaxNumber(std::string& number);
    bool SetTaxNumber(const std::string& number);
    bool GetDateTime(QDateTime& when);
    bool SetDateTime(const QDateTime& when);
    // DisplayTextEx: true when the printer has a customer display that took the text.
    bool DisplayText(const std::string& text);
    // The name kept in operator slot `slot` (1..8), and a new one for it (sent with the
    // operator password).
    bool GetOperatorName(int slot, std::string& name);
    bool SetOperatorName(int slot, const std::string& name);

    // The operator password and till number of every receipt the till opens.
    static constexpr const char* OperatorPassword = "7392";
    static constexpr int PrinterTill = 1;

    // Shows a text through the sink, as a failed call would.
    void ShowError(const std::string& message) { Show(message); }

    // The server's last error text ("" without an object).
    std::string LastErrorMessage();
    // The failure status the last call (or status check) ended in: the port could not be
    // opened, the server went away. Empty when the server answered, even with a refusal.
    const std::string& FailureStatus() const { return exceptionText_; }
    fpclient::CSFP7140* Proxy() { return proxy_.get(); }

  private:
    // Runs one call; a failure status of the server becomes a false result with its text.
    bool Run(const std::function<bool(fpclient::CSFP7140&)>& call, bool show);
    void Show(const std::string& message);

    std::unique_ptr<fpclient::CSFP7140> proxy_;
    std::string creationError_;
    std::string exceptionText_;
    int port_ = 0;
    int baudRate_ = 0;
    ErrorSink sink_;
    std::string lastShown_;
    bool inSeries_ = false;
};

} // namespace shoplogic
