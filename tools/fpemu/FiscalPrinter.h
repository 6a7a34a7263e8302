#pragma once

#include "CustomerDisplay.h"
#include "PaperJournal.h"
#include "PrinterState.h"
#include "StatusBytes.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The emulated fiscal printer: takes one command with its data, changes its state, prints on
// the paper journal and the display, and gives the answer data with the status bytes.
namespace fpemu {

// Some answers differ between firmwares; the Serbian one reports tax groups A..I and amounts
// written with a decimal point, the Kenyan one has five groups A..E, comma-separated answers
// throughout and a few layouts of its own.
enum class TFirmware { Standard, Serbian, Kenyan };

// The firmware numbering of the server's settings (FirmwareType).
TFirmware FirmwareOfType(int firmwareType);

struct TPrinterAnswer {
    std::string data;
    TStatusBytes status;
    // How long the printer works before the answer goes out.
    std::chrono::milliseconds busy{0};
};

class TFiscalPrinter {
  public:
    TFiscalPrinter(TPaperJournal& journal, TCustomerDisplay& display, TFirmware firmware);

    TPrinterAnswer Execute(std::uint8_t command, std::string_view data);

    // The paper state is a fault set from outside; it survives a reset.
    void SetPaperOut(bool out) { paperOut_ = out; }
    bool PaperOut() const { return paperOut_; }
    // The customer display and the cash drawer hang on the printer by cables; unplugged, their
    // commands are refused with "not allowed" as on a printer that has no such device. Like the
    // paper, this survives a reset.
    void SetDisplayPlugged(bool plugged) { displayPlugged_ = plugged; }
    void SetDrawerPlugged(bool plugged) { drawerPlugged_ = plugged; }

    // Back to a factory-fresh printer (counters, fiscal memory, settings, clock).
    void Reset();

    const TPrinterState& State() const { return state_; }

  private:
    using THandler = void (TFiscalPrinter::*)(std::string_view, TPrinterAnswer&);
    static THandler HandlerOf(std::uint8_t command);

    // Receipts.
    void OpenFiscalReceipt(std::string_view data, TPrinterAnswer& answer);
    void Sale(std::string_view data, TPrinterAnswer& answer);
    void SaleOrItemSale(std::string_view data, TPrinterAnswer& answer);
    void Subtotal(std::string_view data, TPrinterAnswer& answer);
    void Payment(std::string_view data, TPrinterAnswer& answer);
    void FiscalText(std::string_view data, TPrinterAnswer& answer);
    void CloseFiscalReceipt(std::string_view data, TPrinterAnswer& answer);
    void ClientInfo(std::string_view data, TPrinterAnswer& answer);
    void OpenNonFiscalReceipt(std::string_view data, TPrinterAnswer& answer);
    void NonFiscalText(std::string_view data, TPrinterAnswer& answer);
    void CloseNonFiscalReceipt(std::string_view data, TPrinterAnswer& answer);
    void Duplicate(std::string_view data, TPrinterAnswer& answer);

    // Reports and information.
    void DailyReport(std::string_view data, TPrinterAnswer& answer);
    void DailyReportExtended(std::string_view data, TPrinterAnswer& answer);
    void MemoryReportByDates(std::string_view data, TPrinterAnswer& answer);
    void ShortMemoryReportByDates(std::string_view data, TPrinterAnswer& answer);
    void MemoryReportByNumbers(std::string_view data, TPrinterAnswer& answer);
    void ShortMemoryReportByNumbers(std::string_view data, TPrinterAnswer& answer);
    void MemoryReportByNumbers(std::string_view data, TPrinterAnswer& answer, bool detailed);
    void LastFiscalRecord(std::string_view data, TPrinterAnswer& answer);
    void DailyTaxes(std::string_view data, TPrinterAnswer& answer);
    void FiscalMemoryReview(std::string_view data, TPrinterAnswer& answer);
    void DailySums(std::string_view data, TPrinterAnswer& answer);
    void FreeFiscalRecords(std::string_view data, TPrinterAnswer& answer);
    void TaxRatesByPeriod(std::string_view data, TPrinterAnswer& answer);
    void ExtraDailyInfo(std::string_view data, TPrinterAnswer& answer);
    void LastPrintedDocument(std::string_view data, TPrinterAnswer& answer);
    void CurrentReceiptInfo(std::string_view data, TPrinterAnswer& answer);
    void FiscalCloseStatus(std::string_view data, TPrinterAnswer& answer);
    void Status(std::string_view data, TPrinterAnswer& answer);
    void DiagnosticInfo(std::string_view data, TPrinterAnswer& answer);
    void PrintDiagnostic(std::string_view data, TPrinterAnswer& answer);
    void ItemsReport(std::string_view data, TPrinterAnswer& answer);
    void OperatorsReport(std::string_view data, TPrinterAnswer& answer);

    // Settings, operators, paper, drawer and display.
    void HeaderFooter(std::string_view data, TPrinterAnswer& answer);
    void LogoRow(std::string_view data, TPrinterAnswer& answer);
    void SetDateTime(std::string_view data, TPrinterAnswer& answer);
    void GetDateTime(std::string_view data, TPrinterAnswer& answer);
    void SetTaxRates(std::string_view data, TPrinterAnswer& answer);
    void GetTaxRates(std::string_view data, TPrinterAnswer& answer);
    void SetTaxNumber(std::string_view data, TPrinterAnswer& answer);
    void GetTaxNumber(std::string_view data, TPrinterAnswer& answer);
    void SetOperatorPassword(std::string_view data, TPrinterAnswer& answer);
    void SetOperatorName(std::string_view data, TPrinterAnswer& answer);
    void ClearOperator(std::string_view data, TPrinterAnswer& answer);
    void OperatorInfo(std::string_view data, TPrinterAnswer& answer);
    void ServiceMoney(std::string_view data, TPrinterAnswer& answer);
    void Fiscalize(std::string_view data, TPrinterAnswer& answer);
    void OpenDrawer(std::string_view data, TPrinterAnswer& answer);
    void PaperFeed(std::string_view data, TPrinterAnswer& answer);
    void PaperCut(std::string_view data, TPrinterAnswer& answer);
    void ClearDisplay(std::string_view data, TPrinterAnswer& answer);
    void DisplayUpper(std::string_view data, TPrinterAnswer& answer);
    void DisplayLower(std::string_view data, TPrinterAnswer& answer);
    void DisplayBoth(std::string_view data, TPrinterAnswer& answer);
    void DisplayDateTime(std::string_view data, TPrinterAnswer& answer);

    // Item database.
    void ItemDatabase(std::string_view data, TPrinterAnswer& answer);
    void ItemSale(std::string_view data, TPrinterAnswer& answer);

    // Shared steps.
    struct TSaleLine {
        std::string text1;
        std::string text2;
        int group = 0;
        bool isVoid = false;
        std::int64_t price = 0;              // hundredths
        std::int64_t quantity = 0;           // thousandths
        std::optional<std::int64_t> percent; // hundredths of a percent
    };
    void RegisterSale(const TSaleLine& line, TPrinterAnswer& answer);
    void PrintReport(int kind, bool extended, const std::string& flags, TPrinterAnswer& answer);
    void PrintMemoryReport(const std::vector<const TClosure*>& records, bool detailed,
                           std::string_view range);
    void PrintHeader();
    void PrintDocumentEnd(std::string_view caption);
    void PrintGroupTotals(const TGroupAmounts& groups);
    // False (and the paper bit raised) when the printer has no paper.
    bool HavePaper(TPrinterAnswer& answer);
    // False (and "not allowed" raised) when the condition does not hold.
    static bool Allowed(bool condition, TPrinterAnswer& answer);
    static void SyntaxError(TPrinterAnswer& answer);
    bool PasswordMatches(int operatorNumber, std::string_view password) const;
    std::string OperatorName(int operatorNumber) const;
    std::string AmountField(std::int64_t hundredths) const;
    std::string GroupFields(const TGroupAmounts& groups, int count) const;
    int GroupsInAnswers() const;
    std::string TaxRatesText() const;
    bool Kenyan() const { return firmware_ == TFirmware::Kenyan; }

    std::time_t Now() const;

    TPaperJournal& journal_;
    TCustomerDisplay& display_;
    TFirmware firmware_;
    bool paperOut_ = false;
    bool displayPlugged_ = true;
    bool drawerPlugged_ = true;
    TPrinterState state_;
};

// Helpers shared by the command files.
namespace printer_detail {
// Splits at every separator; empty pieces are kept.
std::vector<std::string_view> Fields(std::string_view text, char separator);
// "dd-mm-yyyy hh:mm:ss" for paper, "dd-mm-yy hh:mm:ss" for answers, "ddmmyy" for dates.
std::string PaperDateTime(std::time_t when);
std::string AnswerDateTime(std::time_t when);
std::string ShortDate(std::time_t when);
// "ddmmyy" to the local start of that day.
std::optional<std::time_t> ParseShortDate(std::string_view text);
std::optional<int> ParseNumberIn(std::string_view text, int lowest, int highest);
std::optional<bool> ParseFlag(char c);
} // namespace printer_detail

} // namespace fpemu
