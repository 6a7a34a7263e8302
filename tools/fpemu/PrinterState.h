#pragma once

#include "EmulatorConstants.h"
#include "TextCoding.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <map>
#include <numeric>
#include <string>
#include <vector>

// Everything the emulated printer remembers. A "reset" replaces it with a fresh value.
namespace fpemu {

using TGroupAmounts = std::array<std::int64_t, kTaxGroups>; // hundredths per tax group

inline std::int64_t Sum(const TGroupAmounts& amounts) {
    return std::accumulate(amounts.begin(), amounts.end(), std::int64_t{0});
}

// Payment kinds in the order of their letters "P", "N", "C", "D".
enum TPayment { Cash, Credit, Cheque, Debit, PaymentKinds };

struct TOperatorCounters {
    int receipts = 0;
    int salesCount = 0;
    std::int64_t salesSum = 0;
    int discountCount = 0;
    std::int64_t discountSum = 0;
    int surchargeCount = 0;
    std::int64_t surchargeSum = 0;
    int voidCount = 0;
    std::int64_t voidSum = 0;

    void Add(const TOperatorCounters& other) {
        receipts += other.receipts;
        salesCount += other.salesCount;
        salesSum += other.salesSum;
        discountCount += other.discountCount;
        discountSum += other.discountSum;
        surchargeCount += other.surchargeCount;
        surchargeSum += other.surchargeSum;
        voidCount += other.voidCount;
        voidSum += other.voidSum;
    }
};

struct TOperator {
    std::string name;     // as the client sent it (printer code page or Windows-1251)
    std::string password; // empty: no password set yet, any password is taken
    TOperatorCounters counters;
};

enum class TReceiptKind { None, Fiscal, NonFiscal };

struct TReceipt {
    TReceiptKind kind = TReceiptKind::None;
    int operatorNumber = 0;
    int till = 0;
    bool invoice = false;
    int invoiceNumber = 0;
    int number = 0; // fiscal receipt number, or document number of a non-fiscal one
    TGroupAmounts groups{};
    int items = 0;
    TOperatorCounters counters; // added to the operator's when the receipt closes
    std::int64_t positiveSales = 0;
    std::int64_t voids = 0;
    std::array<std::int64_t, PaymentKinds> payments{};
    std::int64_t tendered = 0;
    std::int64_t change = 0;
    bool paymentStarted = false;
    bool clientInfoPrinted = false;

    std::int64_t Total() const { return Sum(groups); }
    bool Paid() const { return paymentStarted && tendered >= Total(); }
};

struct TDayTotals {
    TGroupAmounts groups{};
    std::int64_t positiveSales = 0;
    std::int64_t voids = 0;
    std::array<std::int64_t, PaymentKinds> payments{}; // cash less change
    std::int64_t serviceIn = 0;
    std::int64_t serviceOut = 0;
    int fiscalReceipts = 0;
    int allReceipts = 0;

    bool Empty() const { return Sum(groups) == 0 && positiveSales == 0 && voids == 0; }
    std::int64_t CashInDrawer() const { return payments[Cash] + serviceIn - serviceOut; }
};

// One daily closure written into the fiscal memory.
struct TClosure {
    int number = 0;
    std::time_t when = 0;
    TGroupAmounts groups{};
    int fiscalReceipts = 0;

    std::int64_t Total() const { return Sum(groups); }
};

struct TTaxRateRecord {
    std::time_t since = 0;
    std::array<int, kTaxGroups> rates{}; // whole percent
};

struct TItem {
    int group = 0;
    std::int64_t price = 0;        // hundredths
    std::int64_t soldQuantity = 0; // thousandths, cleared by a daily report that asks for it
    std::string name;              // as sent
};

struct TPrintOptions {
    bool printHeader = true;
    bool blankAfterHeader = false;
    bool blankAfterTaxNumber = false;
    bool blankAfterFooter = false;
    bool ruleBeforeTotal = true;
    bool logo1 = false;
    bool logo2 = false;
    bool invoicesAllowed = true;
};

struct TPrinterState {
    std::array<TOperator, kOperators + 1> operators; // places 1..16; [0] unused
    TReceipt receipt;
    TDayTotals day;
    std::vector<TClosure> fiscalMemory;
    std::vector<TTaxRateRecord> taxRates; // never empty; the last one is in force
    int taxRateRecordsLeft = kTaxRateRecords;
    std::array<std::string, 8> headerLines; // UTF-8; 0-5 header, 6-7 footer
    TPrintOptions options;
    std::map<int, std::string> logoRows;
    std::string taxNumber;
    std::string serialNumber = "DT000001";
    std::string fiscalMemoryNumber = "02000001";
    bool fiscalized = false;
    int documents = 0;      // every printed document
    int fiscalReceipts = 0; // number of the last fiscal receipt
    int invoices = 0;
    std::map<int, TItem> items;
    int itemCursor = 0;           // last item handed out by "first"/"next"
    std::int64_t clockOffset = 0; // seconds added to the host clock
    int drawerPulses = 0;
    std::vector<std::string> lastReceiptPaper;

    const TTaxRateRecord& Rates() const { return taxRates.back(); }
};

} // namespace fpemu
