#pragma once
// TFP_KENYA: the command set of printers that run the Kenyan firmware, on the same frame layer
// as TFP7140. Five tax groups A..E, texts sent as they come (this firmware has no printer code
// page), and answers read strictly: a field that is not a number throws with the conversion's
// text, so the automation method fails instead of handing out an invented value.
//
// The firmware gates (FirmwareType 4, PrinterModel 0 for sales) are the automation layer's
// business: an operation called here always talks to the printer, except where its own data
// is refused (a tax letter outside A..E, a report kind outside 0..3, a number that does not
// fit its field).

#include "FrameLayer.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fp {

using FiveTaxes = std::array<double, 5>; // tax groups A..E
using FourTaxes = std::array<double, 4>; // A..D, as the rate readers report them
using StatusBytesArray = std::array<std::uint8_t, StatusBytes>;

struct KenyaDiagnosticInfo {
    std::string firmwareRevision;
    std::string firmwareDate;
    std::string firmwareTime;
    std::string checksum;
    std::string switches;
    std::string serialNumber;
    std::string fiscalMemory;
};

struct KenyaTransactionStatus {
    bool openReceipt = false;
    std::uint8_t receiptType = 0; // 0 none, 1 fiscal, 2 non-fiscal
    std::int32_t sellCount = 0;
    double amount = 0;
    double tender = 0;
};

struct KenyaOperatorInfo {
    std::int32_t receipts = 0;
    std::int32_t salesNumber = 0;
    double salesSum = 0;
    std::int32_t discountNumber = 0;
    double discountSum = 0;
    std::int32_t surchargeNumber = 0;
    double surchargeSum = 0;
    std::int32_t voidNumber = 0;
    double voidSum = 0;
    std::string name;
};

// Date and time as the printer's clock gives them, two digits each.
struct KenyaClock {
    std::uint8_t day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
};

class TFP_KENYA : public TFrameLayer {
  public:
    TFP_KENYA(int portNumber, std::uint32_t baudRate, std::uint8_t stopBits = 0,
              std::uint8_t parity = 0, std::uint8_t byteSize = 8);

    // The six status bytes of the last answer frame, S0 first.
    const StatusBytesArray& S() const { return s_; }

    // ---- receipts ----
    bool OPEN_FISCALCHECK(std::int32_t operatorCode, std::string_view password, std::int32_t till,
                          std::int32_t& allReceipt, std::int32_t& fiscalReceipt);
    bool PRINT_FISCALTXT(std::string_view text);
    bool SellQ(std::string_view line1, std::string_view line2, std::uint8_t taxCode, double price,
               double quantity, double percent);
    bool SELL_EX(std::string_view line, std::uint8_t taxCode, double price, double quantity,
                 double percent);
    bool SubTotal(bool toPrint, bool toDisplay, double percent, double& subTotal, FiveTaxes& taxes);
    // A tendered amount below zero is refused; zero goes as "+0.00".
    bool Total(std::string_view line1, std::string_view line2, std::uint8_t paidMode, double amount,
               std::uint8_t& paidCode, double& paid);
    bool CLOSE_FISCALCHECK(std::int32_t& allReceipt, std::int32_t& fiscalReceipt);
    bool OPEN_NONFISCALCHECK(std::int32_t& allReceipt, std::uint8_t& errorCode);
    bool PRINT_NONFISCALTXT(std::string_view text);
    bool CLOSE_NONFISCALCHECK(std::int32_t& allReceipt);
    bool PRINT_DUPLICATE(std::int32_t count);

    // ---- reports ----
    bool DAILY_REPORT(std::int32_t kind, bool clearOperatorInfo, std::int32_t& closure,
                      double& fmTotal, FiveTaxes& taxes);
    bool PRINT_MEMREC(std::int32_t startRecord, std::int32_t endRecord, bool detailed);
    bool PRINT_FMBYDATES(double startDate, double endDate, bool detailed);
    bool PRINT_MREPORT(bool monthly, bool detailed, double startDate);
    bool OPERATORS_REPORT();
    bool ITEMS_REPORT(bool all);

    // ---- paper ----
    bool ADVANCE_PAPER(std::uint8_t lines, std::uint8_t option);
    bool TRUNCATE_PAPER();

    // ---- information ----
    // Logs whatever goes wrong instead of throwing; the result is the exchange's.
    bool GET_DIAGNOSTICINFO(bool calculateChecksum, KenyaDiagnosticInfo& info);
    bool GET_TAXRATES(FourTaxes& rates, double& lastDate);
    bool GET_TAXRATES_EX(double fromDate, double toDate, FourTaxes& rates, double& lastDate);
    bool READ_DATETIME(KenyaClock& clock);
    bool LAST_FCLOSURE(std::int32_t& record, FiveTaxes& totals, std::string& date);
    bool DAILY_TOTALS(FiveTaxes& totals);
    bool GET_FREE_FREC(std::int32_t& logical);
    // With wait the bytes come from the answer data (missing ones read 0); without it they
    // are the status bytes of the answer frame.
    bool GET_STATUS(bool waitForPrint, StatusBytesArray& status);
    bool GET_TRANSACTIONSTATUS(bool currentState, KenyaTransactionStatus& status);
    bool GET_TAXES(FourTaxes& rates);
    bool GET_TAXNUMBER(std::string& vatNumber, std::string& pin);
    // The taxes are set to 0 before anything is sent, so they read 0 after a failure too.
    bool GET_CRINFO(bool& canVoid, FiveTaxes& taxes);
    bool GET_DAILYINFOEx(double& cash, double& credit, double& debit, double& cheque,
                         std::int32_t& closure, std::int32_t& receipt);
    bool GET_OPERATORINFO(std::uint8_t operatorNumber, KenyaOperatorInfo& info);

  protected:
    void StatusByteRead(int index, std::uint8_t value) override;

  private:
    bool Sell(std::uint8_t command, std::string_view line1, std::string_view line2,
              std::uint8_t taxCode, double price, double quantity, double percent);
    bool ReadRates(FourTaxes& rates, double& lastDate);

    StatusBytesArray s_{};
};

} // namespace fp
