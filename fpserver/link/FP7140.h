/*
 * Declares the printer's operations as a subclass of the frame layer, plus two records that
 * answers are read into. Each method formats its request data, sends it with ExecuteCommand and,
 * in most cases only when that succeeds, reads answer fields into its output parameters; a few
 * refuse bad arguments through Refuse before anything is sent. PrinterModel and FirmwareType are
 * checked on each call to pick command codes, separators, field lengths and text conversion.
 * Methods ending in Sr serve the Serbian firmware, and several of them report nine tax groups
 * where the others report four.
 */
#pragma once
// TFP7140: the fiscal printer's command set on the frame layer. One object per automation
// object; every operation is one exchange of ExecuteCommand (occasionally two) and reports
// a success flag, keeping the reason of a failure in LastErrorCode / LastErrorMessage.
//
// Texts are single-byte Windows-1251 strings. Line texts of the sale and total operations
// arrive already converted to the printer code page and with the tax letter byte chosen by
// the automation layer; every other text is converted here.

#include "FrameLayer.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

// Filled by GetOperatorInfo from one answer: a receipt count, four "count;sum" pairs and the name.
struct OperatorInfo {
    std::int32_t receipts = 0;
    std::int32_t salesNumber = 0;
    std::int64_t salesSum = 0; // currency, 1/10000
    std::int32_t discountNumber = 0;
    std::int64_t discountSum = 0;
    std::int32_t surchargeNumber = 0;
    std::int64_t surchargeSum = 0;
    std::int32_t voidNumber = 0;
    std::int64_t voidSum = 0;
    // Everything after the fifth comma of the answer, converted from the printer code page, so it
    // may itself contain commas.
    std::string name;
};

// Filled by GetDiagnosticInfo, either by fixed positions or, on the Serbian firmware, from
// comma-separated fields.
struct DiagnosticInfo {
    // Four bytes, or six when the checksum was asked for; on the Serbian firmware, the first
    // space-separated piece of the first field.
    std::string firmware;
    std::string checksum;
    // One digit read from the answer; set to 1000 on the Serbian firmware.
    std::int32_t country = 0;
    std::string dateTime;
    std::string serialNumber;
    std::string fiscalMemoryNumber;
    // The text up to the next comma, or the third comma field on the Serbian firmware.
    std::string switches;
};

using NineTaxes = std::array<double, 9>; // tax groups A..I

// Adds no data members of its own; every method works on the answer and error state it inherits.
class TFP7140 : public TFrameLayer {
  public:
    // Only forwards the line settings to TFrameLayer; nothing is opened here.
    TFP7140(int portNumber, std::uint32_t baudRate, std::uint8_t stopBits = 0,
            std::uint8_t parity = 0, std::uint8_t byteSize = 8);

    // ---- receipts ----
    bool OpenFiscalCheck(std::int32_t operatorCode, std::string_view password, int till);
    // Reads the receipt counters from the first two comma fields once the open succeeds; a short
    // answer throws std::out_of_range.
    bool OpenFiscalCheckEx(std::int32_t operatorCode, std::string_view password, int till,
                           std::int32_t& allReceipt, std::int32_t& fiscalReceipt);
    // Unlike OpenFiscalCheck, this sends the whole operator code and always a comma, and appends
    // ",I" for an invoice.
    bool OpenInvoiceCheck(std::int32_t operatorCode, std::string_view password, int till,
                          bool invoice, std::int32_t& allReceipt, std::int32_t& fiscalReceipt);
    // Both lines are cut to 24 bytes; a price that needs more than nine places returns false with
    // ErrorInvalidArgument.
    bool Sell(std::string_view line1, std::string_view line2, std::uint8_t taxLetter,
              std::uint8_t sign, double price, double percent);
    // The line is sent uncut, and the Desk model uses the SaleDisplayed code instead of Sale.
    bool SellEx(std::string_view line, std::uint8_t taxLetter, std::uint8_t sign, double price,
                double percent);
    // Works like Sell, with "*quantity" at three decimals after the price; the quantity must also
    // fit nine places.
    bool SellQ(std::string_view line1, std::string_view line2, std::uint8_t taxLetter,
               std::uint8_t sign, double price, double quantity, double percent);
    // Sells stored item number item; a leading "-" voids it, and the quantity is sent only when
    // positive.
    bool SellSr(bool voidSale, std::int32_t item, double quantity);
    // Sends a fixed sale line with a price of 2 and returns only the command's outcome.
    bool ProbeSell();
    // The display flag is sent only on the Desk model; the outputs are answer fields 1 to 5.
    bool SubTotal(bool toPrint, bool toDisplay, double percent, double& subTotal, double& taxA,
                  double& taxB, double& taxC, double& taxD);
    // Negative and NaN amounts are refused; the Serbian firmware gets only the pay mode byte and
    // the amount.
    bool Total(std::string_view line1, std::string_view line2, std::uint8_t payMode,
               std::uint8_t sign, double amount);
    // Cut to 30 bytes, and converted except on the Serbian firmware.
    bool PrintFiscalText(std::string_view text);
    bool CloseFiscalCheck();
    bool PrintClientInfo(std::string_view taxNumber, std::string_view seller,
                         std::string_view receiver, std::string_view client,
                         std::string_view bulstat, std::string_view address1,
                         std::string_view address2);
    // Both outputs are written even when the command fails.
    bool OpenNonFiscalCheck(std::int32_t& allReceipt, std::uint8_t& errorCode);
    bool PrintNonFiscalText(std::string_view text);
    // allReceipt is written even when the command fails.
    bool CloseNonFiscalCheck(std::int32_t& allReceipt);
    bool PrintDoubleCheck(std::int32_t count);
    bool OpenTill(std::int32_t milliseconds);
    // The count travels as one byte, 0x30 + lines, so counts 0 to 9 give the digits.
    bool PaperFeed(std::int32_t lines);
    bool TruncatePaper();

    // ---- header, footer, print options ----
    bool SetHeaderAndFooter(std::int32_t line, std::string_view text);
    // Sends "P" followed by the four 0/1 flags in argument order, under the HeaderFooter code.
    bool SetHeaderAndFooterOptions(bool emptyLineAfterHeader, bool emptyLineAfterTaxNumber,
                                   bool emptyLineAfterFooter, bool lineBeforeTotalSum);
    bool AllowHeader(bool allow);
    bool AllowLogo(bool allow1, bool allow2);
    bool AllowInvoice_7140(bool allow);
    // Only single-digit rows fit the 63-byte data, so rows 10 and up are refused.
    bool SetLogoRow_7140(std::uint8_t command, std::uint8_t row, std::string_view text);

    // ---- customer display ----
    bool ClearDisplay();
    // Cut to 20 bytes for either line; DisplayTextEx allows 40.
    bool DisplayText(bool upperLine, std::string_view text);
    bool DisplayTextEx(std::string_view text);
    bool DisplayDateTime();

    // ---- reports ----
    bool DailyReport(std::int32_t kind, std::int32_t& closure, double& fmTotal, double& taxA,
                     double& taxB, double& taxC, double& taxD);
    // Uses the same answer layout as DailyReport but sends the DailyReportExp code.
    bool DayliReportExp(std::int32_t kind, std::int32_t& closure, double& fmTotal, double& taxA,
                        double& taxB, double& taxC, double& taxD);
    // kind is followed by "N" and/or "A" for the two clear flags; the answer holds the closure
    // number and then ten values.
    bool DailyReportSr(std::int32_t kind, bool clearOperators, bool clearQuantities,
                       std::int32_t& closure, double& fmTotal, NineTaxes& taxes);
    bool PrintFiscalMemoryByDates(std::string_view fromDate, std::string_view toDate);
    bool PrintFiscMemByDatesShort(std::string_view fromDate, std::string_view toDate);
    bool PrintMemoryRecords(std::int32_t startRecord, std::int32_t endRecord);
    bool ShortRepMemByRec(std::int32_t startRecord, std::int32_t endRecord);
    bool PrintDiagnostic();
    bool ItemsReport_Daily();
    bool ItemsReport();
    bool PrintOperatorInfo();
    bool ClearOperatorInfo(std::int32_t operatorCode, std::string_view password);

    // ---- printer settings ----
    bool SetDateTime(double dateTime);
    // Throws std::invalid_argument, rather than returning false, when the printer's date or time
    // is out of range.
    bool GetDateTime(double& dateTime);
    bool SetTaxes(std::int32_t taxA, std::int32_t taxB, std::int32_t taxC, std::int32_t taxD);
    bool GetTaxes(std::int32_t& taxA, std::int32_t& taxB, std::int32_t& taxC, std::int32_t& taxD);
    bool SetTaxNumber(std::string_view taxNumber);
    // Appends to taxNumber instead of replacing its contents.
    bool GetTaxNumber(std::string& taxNumber);
    bool SetOperatorPassword(std::int32_t operatorCode, std::string_view oldPassword,
                             std::string_view newPassword);
    bool SetOperatorName(std::int32_t operatorCode, std::string_view password,
                         std::string_view name);
    // Amounts that need more than nine places are refused, and an answer starting with 'F' also
    // gives false.
    bool SetServiceMoney(double amount, double& cashSum, double& serviceIn, double& serviceOut);
    // Serial numbers under eight bytes are refused; longer ones are cut to eight.
    bool Fiscalize(std::string_view serial);

    // ---- information ----
    bool GetPrinterStatus(bool waitForPrinter, std::array<std::uint8_t, 6>& status);
    bool CheckFiscalCloseStatus(bool askForAmount, std::int32_t& open, std::int32_t& items,
                                double& amount, double& tender);
    // Returns an empty string when either status command fails.
    std::string CheckFCloseStat();
    bool GetLastFiscalRecordInfo(std::int32_t& number, double& total, double& taxA, double& taxB,
                                 double& taxC, double& taxD, double& dateTime);
    // On failure, returns LastErrorMessage in place of the answer.
    std::string GetLastFiscalRecordInfoEx();
    bool GetDailyTaxes(double& total, double& taxA, double& taxB, double& taxC, double& taxD);
    bool GetDailyTaxesSr(double& total, NineTaxes& taxes);
    bool FiscalMemoryReview(std::int32_t closure, double& dailyTotal, double& programmedTotal);
    bool GetDailySums(double& total, double& negativeTotal, double& unpaid,
                      std::int32_t& fiscalReceipts, std::int32_t& allReceipts);
    bool GetFreeFisclalRecords(std::int32_t& freeRecords);
    // A rate that is not programmed comes back as -1.
    bool GetTaxesByPeriod(double& taxA, double& taxB, double& taxC, double& taxD, double& dateTime);
    // Sends the period and reads nothing back.
    bool GetTaxesByPeriodEx(double fromDate, double toDate);
    // When the answer does not start with 'P', every output is -1 and the call still returns true.
    bool GetSumsByPeriod(double fromDate, double toDate, double& fmTotal, double& taxA,
                         double& taxB, double& taxC, double& taxD);
    // Catches and logs every std::exception; on a parse failure, info is left as it was.
    bool GetDiagnosticInfo(bool calculateChecksum, DiagnosticInfo& info);
    bool GetCurrentCheckInfo(bool& canVoid, bool& invoice, double& taxA, double& taxB, double& taxC,
                             double& taxD, std::int32_t& invoiceNumber);
    bool GetCurrentCheckInfoSr(bool& canVoid, NineTaxes& taxes);
    bool GetExtraDailyInfo(double& cash, double& credit, double& debit, double& cheque,
                           std::int32_t& closure, std::int32_t& receipt);
    bool GetLastPrintDoc(std::int32_t& documentNumber);
    // info is assigned only after the whole answer has been parsed.
    bool GetOperatorInfo(std::int8_t operatorCode, OperatorInfo& info);

    // ---- item database of the Serbian firmware ----
    bool ReadItemSr(std::int32_t item, std::string& taxGroup, std::string& singlePrice,
                    std::string& amount, std::string& name);
    // 'F' starts the walk over the item database and ReadNextItemSr's 'N' continues it; false
    // means there is no item or the command failed.
    bool ReadFirstItemSr(std::string& item, std::string& taxGroup, std::string& singlePrice,
                         std::string& amount, std::string& name);
    bool ReadNextItemSr(std::string& item, std::string& taxGroup, std::string& singlePrice,
                        std::string& amount, std::string& name);
    bool NewItemPriceSr(std::int32_t item, double price);
    bool DeleteItemSr(std::int32_t item);
    // Refused on any firmware but the Serbian one; a taxGroup outside 1 to 9 sends 'A'.
    bool WriteItemSr(std::int32_t item, std::uint8_t taxGroup, double price, std::string_view name);
    bool SubTotalSr(bool toDisplay, double& subTotal, NineTaxes& taxes);

  private:
    // Converts to the printer code page only on the Desk model; other models get the text
    // unchanged.
    std::string Converted(std::string_view text) const;
    bool DailyReportWith(std::uint8_t command, std::int32_t kind, std::int32_t& closure,
                         double& fmTotal, double& taxA, double& taxB, double& taxC, double& taxD);
    bool ReadItemAnswer(std::string_view subCommand, std::string& item, std::string& taxGroup,
                        std::string& singlePrice, std::string& amount, std::string& name);
    bool ItemCommandDone(std::string_view data);
    // Returns true or throws std::out_of_range on a short answer; neither output changes unless
    // both fields parse.
    bool ReadReceiptCounters(std::int32_t& allReceipt, std::int32_t& fiscalReceipt);
    // Runs two commands, status then transaction status; on success, open is the transaction
    // state, set to 1 or -1 by the receipt flags when they are raised.
    bool FiscalCloseStatus(bool askForAmount, std::uint8_t& flags, int& open);
};

} // namespace fp
