// The Kenyan command set byte for byte: data layouts, refusals that send nothing, and the
// strict reading of its answers.

#include "FP_KENYA.h"
#include "FakePrinter.h"
#include "PrinterText.h"
#include "ServerLog.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace fp;
using fptest::AnswerFrame;
using fptest::FakePrinter;
using fptest::Request;

namespace {

// Installs a responder that looks up each request's command code in a copy of the map and answers
// with that data, or with empty data for any code not in the map. The lambda captures the map by
// value, so it outlives this call. Calling it again replaces the earlier responder, which is how a
// test switches answers midway.
void AnswerByCommand(FakePrinter& printer, std::map<int, std::string> answers) {
    printer.SetResponder([answers](const Request& r, int) {
        auto it = answers.find(r.command);
        return AnswerFrame(r, it == answers.end() ? std::string() : it->second);
    });
}

// Midnight of the given day as the double date value that EncodeDateTime produces, so date
// arguments read as calendar days; Day(2026, 3, 1) goes out as "010326" in the period layouts
// below.
double Day(int year, int month, int day) {
    return EncodeDateTime({year, month, day, 0, 0, 0});
}

const std::string Ivan = "\xC8\xE2\xE0\xED"; // "Иван" in Windows-1251, sent as it is
// Thirty characters exceed the 20- and 25-character cuts checked below; with "yy" appended it also
// exceeds the 30-character cut.
const std::string Long30 = std::string(30, 'x');

} // namespace

// One row of the layout table: a call on the printer object, and either the single request it must
// produce or, with command -1, a refusal made before anything reaches the line.
struct KenyaLayoutCase {
    const char* name;
    std::function<bool(TFP_KENYA&)> call;
    int command;      // -1: nothing may be sent
    std::string data; // what is sent, or for a refusal the last error it leaves
};

class KenyaLayout : public ::testing::TestWithParam<KenyaLayoutCase> {};

// Each row runs against a fresh FakePrinter that gives no particular answer data, so only the
// recorded request is checked here, never the decoded answer.
TEST_P(KenyaLayout, SendsExactly) {
    const KenyaLayoutCase& c = GetParam();
    FakePrinter printer;
    TFP_KENYA fp(printer.Port(), 115200);
    bool ok = false;
    try {
        ok = c.call(fp);
    } catch (const std::exception&) {
        ok = true; // an empty answer may not read; what went out is what counts here
    }
    // The request list is read after the call: a refusal must leave it empty, while a sent command
    // must leave exactly one entry whose code and data match the row.
    const auto requests = printer.Requests();
    // Refusal branch: the call must return false and send nothing. Rows with empty data, such as
    // tax letter 'F' or report kind 4, pass only if the message stays empty on this fresh object.
    if (c.command < 0) {
        EXPECT_FALSE(ok);
        EXPECT_TRUE(requests.empty());
        EXPECT_EQ(fp.LastErrorMessage, c.data);
        return;
    }
    EXPECT_TRUE(ok) << fp.LastErrorMessage;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, c.command);
    EXPECT_EQ(requests[0].data, c.data);
}

namespace {

// Builds a row, moving the callable and the data in, so the table keeps one call per row.
KenyaLayoutCase K(const char* name, std::function<bool(TFP_KENYA&)> call, int command,
                  std::string data) {
    return {name, std::move(call), command, std::move(data)};
}

// Supplies throwaway outputs so a row states only the flags and the percent. The table shows the
// flags going out as two digits, print first: print=false, display=true gives "01".
bool SubTotalWith(TFP_KENYA& f, bool print, bool display, double percent) {
    double sub = 0;
    FiveTaxes taxes{};
    return f.SubTotal(print, display, percent, sub, taxes);
}

// Throwaway outputs again. The table shows the kind going out as one digit, followed by "N" when
// clear is false: kind 0 without clearing gives "0N", kind 2 with clearing gives "2".
bool DailyReportWith(TFP_KENYA& f, std::int32_t kind, bool clear) {
    std::int32_t closure = 0;
    double total = 0;
    FiveTaxes taxes{};
    return f.DAILY_REPORT(kind, clear, closure, total, taxes);
}

// The payment letter is fixed at 'P'. The two lines join with "\n", then come a tab, the letter
// and a signed amount, so ("", "", 7) gives "\tP+7.00".
bool TotalWith(TFP_KENYA& f, const std::string& l1, const std::string& l2, double amount) {
    std::uint8_t code = 0;
    double paid = 0;
    return f.Total(l1, l2, 'P', amount, code, paid);
}

// The error text left when a number would not fit unchanged. For example, price 100000 only loses
// trailing zeros and goes out as "100000.0", while 123456.78 would need a cut digit and so is
// refused; a negative payment is refused the same way.
const std::string Refused = "Invalid data for the printer!";

} // namespace

// One request layout a row; the formatter would break the rows apart, so it leaves them be.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Commands, KenyaLayout,
    ::testing::Values(
        // sales: percent strictly inside -99..99, zero included
        K("SellQPercentZeroIsSent", [](TFP_KENYA& f) { return f.SellQ("Bread", "", 'A', 1.5, 2, 0); },
          0x31, "Bread\tA+1.50*2.000,0.00"),
        K("SellQPercent99NotSent", [](TFP_KENYA& f) { return f.SellQ("X", "", 'B', 1, 1, 99); },
          0x31, "X\tB+1.00*1.000"),
        K("SellQPercentMinus99NotSent",
          [](TFP_KENYA& f) { return f.SellQ("X", "", 'B', 1, 1, -99); }, 0x31, "X\tB+1.00*1.000"),
        K("SellQPercentCutToFive",
          [](TFP_KENYA& f) { return f.SellQ("X", "", 'C', 10, 1, -10.5); }, 0x31,
          "X\tC+10.00*1.000,-10.5"),
        K("SellQLinesCutTo25AndNegativePrice",
          [](TFP_KENYA& f) { return f.SellQ(Long30, Ivan, 'E', -5, 1, 150); }, 0x31,
          std::string(25, 'x') + "\n" + Ivan + "\tE-5.00*1.000"),
        K("SellQPriceCutOnlyDropsZeros",
          [](TFP_KENYA& f) { return f.SellQ("X", "", 'A', 100000, 1, 99); }, 0x31,
          "X\tA+100000.0*1.000"),
        K("SellQPriceThatWouldBeCutIsRefused",
          [](TFP_KENYA& f) { return f.SellQ("X", "", 'A', 123456.78, 1, 0); }, -1, Refused),
        K("SellQQuantityThatWouldBeCutIsRefused",
          [](TFP_KENYA& f) { return f.SellQ("X", "", 'A', 1, 12345.678, 0); }, -1, Refused),
        K("SellQPercentThatWouldBeCutIsRefused",
          [](TFP_KENYA& f) { return f.SellQ("X", "", 'A', 1, 1, -12.34); }, -1, Refused),
        K("SellQTaxLetterOutsideAtoEKeepsTheLastError",
          [](TFP_KENYA& f) { return f.SellQ("X", "", 'F', 1, 1, 0); }, -1, ""),
        K("SellExLineCutTo20",
          [](TFP_KENYA& f) { return f.SELL_EX(Long30, 'D', 2.5, 3, 5); }, 0x34,
          std::string(20, 'x') + "\tD+2.50*3.000,5.00"),
        // subtotal: percent within -99..99 inclusive, zero not sent
        K("SubTotalPercent99", [](TFP_KENYA& f) { return SubTotalWith(f, true, true, 99); }, 0x33,
          "11,99.00"),
        K("SubTotalPercentMinus99Cut", [](TFP_KENYA& f) { return SubTotalWith(f, false, true, -99); },
          0x33, "01,-99.0"),
        K("SubTotalPercentZeroNotSent", [](TFP_KENYA& f) { return SubTotalWith(f, true, false, 0); },
          0x33, "10"),
        K("SubTotalPercent100NotSent", [](TFP_KENYA& f) { return SubTotalWith(f, false, false, 100); },
          0x33, "00"),
        // payment
        K("TotalLinesCutTo25", [](TFP_KENYA& f) { return TotalWith(f, Long30, "Cash", 12.5); }, 0x35,
          std::string(25, 'x') + "\nCash\tP+12.50"),
        K("TotalWithoutLines", [](TFP_KENYA& f) { return TotalWith(f, "", "", 7); }, 0x35,
          "\tP+7.00"),
        K("TotalZeroPaysNothing", [](TFP_KENYA& f) { return TotalWith(f, "", "", 0); }, 0x35,
          "\tP+0.00"),
        K("TotalBelowZeroIsRefused", [](TFP_KENYA& f) { return TotalWith(f, "", "", -5); }, -1,
          Refused),
        // receipts and texts
        K("OpenFiscalOperatorLowByte",
          [](TFP_KENYA& f) {
              // Operator 257 is 0x101, and only its low byte goes out, so the data starts "1",
              // followed by the password and the last argument 3.
              std::int32_t all = 0, fiscal = 0;
              return f.OPEN_FISCALCHECK(257, "0000", 3, all, fiscal);
          },
          0x30, "1,0000,3"),
        K("FiscalTextCutTo30Unconverted",
          [](TFP_KENYA& f) { return f.PRINT_FISCALTXT(Ivan + Long30); }, 0x36,
          Ivan + std::string(26, 'x')),
        K("NonFiscalTextCutTo30", [](TFP_KENYA& f) { return f.PRINT_NONFISCALTXT(Long30 + "yy"); },
          0x2A, Long30),
        K("Duplicate", [](TFP_KENYA& f) { return f.PRINT_DUPLICATE(1); }, 0x6D, "1"),
        // reports
        K("DailyReportKeepingOperators", [](TFP_KENYA& f) { return DailyReportWith(f, 0, false); },
          0x45, "0N"),
        K("DailyReportClearingOperators", [](TFP_KENYA& f) { return DailyReportWith(f, 2, true); },
          0x45, "2"),
        K("DailyReportKind4SendsNothing", [](TFP_KENYA& f) { return DailyReportWith(f, 4, true); },
          -1, ""),
        K("DailyReportKindMinus1SendsNothing",
          [](TFP_KENYA& f) { return DailyReportWith(f, -1, true); }, -1, ""),
        K("MemoryRecordsDetailed", [](TFP_KENYA& f) { return f.PRINT_MEMREC(1, 25, true); }, 0x49,
          "0001,0025"),
        K("MemoryRecordsShort", [](TFP_KENYA& f) { return f.PRINT_MEMREC(12, 34, false); }, 0x5F,
          "0012,0034"),
        K("MemoryByDatesDetailed",
          [](TFP_KENYA& f) { return f.PRINT_FMBYDATES(Day(2026, 3, 1), Day(2026, 3, 31), true); },
          0x5E, "010326,310326"),
        K("MemoryByDatesShort",
          [](TFP_KENYA& f) { return f.PRINT_FMBYDATES(Day(2026, 3, 1), Day(2026, 3, 31), false); },
          0x4F, "010326,310326"),
        K("MonthReport", [](TFP_KENYA& f) { return f.PRINT_MREPORT(true, false, Day(2026, 3, 15)); },
          0x4F, "0326"),
        K("YearReportDetailed",
          [](TFP_KENYA& f) { return f.PRINT_MREPORT(false, true, Day(2026, 3, 15)); }, 0x5E, "26"),
        K("OperatorsReport", [](TFP_KENYA& f) { return f.OPERATORS_REPORT(); }, 0x69, ""),
        K("ItemsReportAll", [](TFP_KENYA& f) { return f.ITEMS_REPORT(true); }, 0x6F, "1"),
        // paper: 0 lines go as 1, more than 99 as 99, options 1..3 only
        K("AdvanceZeroLines", [](TFP_KENYA& f) { return f.ADVANCE_PAPER(0, 0); }, 0x2C, "1"),
        K("AdvanceManyLinesOption2", [](TFP_KENYA& f) { return f.ADVANCE_PAPER(150, 2); }, 0x2C,
          "99,2"),
        K("AdvanceUnknownOptionNotSent", [](TFP_KENYA& f) { return f.ADVANCE_PAPER(5, 4); }, 0x2C,
          "5"),
        K("TruncatePaper", [](TFP_KENYA& f) { return f.TRUNCATE_PAPER(); }, 0x2D, ""),
        // information
        K("StatusWithWait",
          [](TFP_KENYA& f) {
              // A flag of true sends "W" and a flag of false sends "X", as the next row shows.
              StatusBytesArray s{};
              return f.GET_STATUS(true, s);
          },
          0x4A, "W"),
        K("StatusWithoutWait",
          [](TFP_KENYA& f) {
              StatusBytesArray s{};
              return f.GET_STATUS(false, s);
          },
          0x4A, "X"),
        K("TaxRatesOfAPeriod",
          [](TFP_KENYA& f) {
              // The period's two dates go out as DDMMYY joined by a comma, the same layout the
              // memory-by-dates rows use.
              FourTaxes rates{};
              double last = 0;
              return f.GET_TAXRATES_EX(Day(2026, 3, 1), Day(2026, 3, 31), rates, last);
          },
          0x32, "010326,310326"),
        K("DiagnosticWithChecksum",
          [](TFP_KENYA& f) {
              // The result is discarded and true is returned, so the row checks only the request
              // (data "1" for a true flag), whatever the empty answer makes of the call.
              KenyaDiagnosticInfo info;
              f.GET_DIAGNOSTICINFO(true, info);
              return true;
          },
          0x5A, "1"),
        K("OperatorInfo",
          [](TFP_KENYA& f) {
              KenyaOperatorInfo info;
              return f.GET_OPERATORINFO(3, info);
          },
          0x70, "3")),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(KenyaCommandSet, ReceiptAnswers) {
    // Walks one receipt through open, subtotal, payment and close, then opens and closes a
    // non-fiscal receipt, with a fixed answer for each command code.
    FakePrinter printer;
    AnswerByCommand(printer, {{0x30, "12,7"},
                              {0x33, "250,100,0,0,0,150"},
                              {0x35, "R311"},
                              {0x38, "13,8"},
                              {0x26, "0014,3"},
                              {0x27, "0014"}});
    TFP_KENYA fp(printer.Port(), 115200);
    std::int32_t all = 0, fiscal = 0;
    // The answer "12,7" fills the two counters in order: all=12, fiscal=7.
    ASSERT_TRUE(fp.OPEN_FISCALCHECK(1, "0000", 1, all, fiscal));
    EXPECT_EQ((std::array{all, fiscal}), (std::array{12, 7}));

    double sub = 0;
    FiveTaxes taxes{};
    // In "250,100,0,0,0,150" the fields are hundredths: 250 is the subtotal 2.5, and the next five
    // are the tax sums 1.00, 0, 0, 0, 1.50.
    ASSERT_TRUE(fp.SubTotal(false, false, 0, sub, taxes));
    EXPECT_EQ(sub, 2.5);
    EXPECT_EQ(taxes, (FiveTaxes{1.0, 0, 0, 0, 1.5}));

    std::uint8_t code = 0;
    double paid = 0;
    // In "R311" the first character is the code 'R', and the rest is 311 hundredths, so 3.11 paid.
    ASSERT_TRUE(fp.Total("", "", 'P', 10, code, paid));
    EXPECT_EQ(code, 'R');
    EXPECT_EQ(paid, 3.11);

    ASSERT_TRUE(fp.CLOSE_FISCALCHECK(all, fiscal));
    EXPECT_EQ((std::array{all, fiscal}), (std::array{13, 8}));

    // Starting at 9 shows that the second field of "0014,3" was written, leaving error 3 and all
    // 14.
    std::uint8_t error = 9;
    ASSERT_TRUE(fp.OPEN_NONFISCALCHECK(all, error));
    EXPECT_EQ(all, 14);
    EXPECT_EQ(error, 3);
    // Resetting all to 0 means a 14 afterwards must come from the close's own answer "0014".
    all = 0;
    ASSERT_TRUE(fp.CLOSE_NONFISCALCHECK(all));
    EXPECT_EQ(all, 14);
}

// Every sum in these answers is counted in hundredths, including one-digit fields.
TEST(KenyaCommandSet, ReportsAndTotalsInHundredths) {
    FakePrinter printer;
    AnswerByCommand(printer, {{0x45, "0012,12345,100,200,0,0,5"},
                              {0x41, "5,12345,0,0,1"},
                              {0x40, "0012,100,200,300,400,500,010124"},
                              {0x6E, "100,200,300,400,12,34"},
                              {0x44, "1800,1825"}});
    TFP_KENYA fp(printer.Port(), 115200);
    std::int32_t closure = 0;
    double total = 0;
    FiveTaxes taxes{};
    // From "0012,12345,100,200,0,0,5": closure 12, total 12345 hundredths = 123.45, then tax sums
    // 1.00, 2.00, 0, 0 and 5 hundredths = 0.05.
    ASSERT_TRUE(fp.DAILY_REPORT(0, true, closure, total, taxes));
    EXPECT_EQ(closure, 12);
    EXPECT_EQ(total, 123.45);
    EXPECT_EQ(taxes, (FiveTaxes{1.0, 2.0, 0, 0, 0.05}));

    // From "5,12345,0,0,1" all five fields are sums, so 5 reads as 0.05 and 1 as 0.01.
    ASSERT_TRUE(fp.DAILY_TOTALS(taxes));
    EXPECT_EQ(taxes, (FiveTaxes{0.05, 123.45, 0, 0, 0.01})) << "one digit is cents, not tenths";

    std::string date;
    // From "0012,100,200,300,400,500,010124": closure, then five sums, then the date handed out as
    // the text it was sent in.
    ASSERT_TRUE(fp.LAST_FCLOSURE(closure, taxes, date));
    EXPECT_EQ(closure, 12);
    EXPECT_EQ(taxes, (FiveTaxes{1.0, 2.0, 3.0, 4.0, 5.0}));
    EXPECT_EQ(date, "010124");

    double cash = 0, credit = 0, debit = 0, cheque = 0;
    std::int32_t receipt = 0;
    // From "100,200,300,400,12,34": four payment sums in hundredths, then the closure and receipt
    // numbers as plain integers.
    ASSERT_TRUE(fp.GET_DAILYINFOEx(cash, credit, debit, cheque, closure, receipt));
    EXPECT_EQ((std::array{cash, credit, debit, cheque}), (std::array{1.0, 2.0, 3.0, 4.0}));
    EXPECT_EQ((std::array{closure, receipt}), (std::array{12, 34}));

    std::int32_t free = 0;
    // "1800,1825" fills only the first field into free; the second is not checked.
    ASSERT_TRUE(fp.GET_FREE_FREC(free));
    EXPECT_EQ(free, 1800);
}

TEST(KenyaCommandSet, TaxRatesReadAsWrittenWithDTForUnprogrammed) {
    FakePrinter printer;
    // The rates answer has a letter before the first rate, "DT" where a rate is unprogrammed (read
    // as 0), and a DDMMYY date last, which becomes Day(2024, 1, 1).
    AnswerByCommand(printer, {{0x32, "P16.00,DT,0.00,DT,010124"}, {0x61, "16.00,8,0,0"}});
    TFP_KENYA fp(printer.Port(), 115200);
    // Every slot starts at 9, so each expected 0 proves that slot was written.
    FourTaxes rates{9, 9, 9, 9};
    double last = 0;
    ASSERT_TRUE(fp.GET_TAXRATES(rates, last));
    EXPECT_EQ(rates, (FourTaxes{16, 0, 0, 0}));
    EXPECT_EQ(last, Day(2024, 1, 1));
    ASSERT_TRUE(fp.GET_TAXES(rates));
    EXPECT_EQ(rates, (FourTaxes{16, 8, 0, 0}));

    // "F": no rates for the period. Result false without an error text; nothing changes.
    printer.AnswerWith("F");
    // Refilled with 9, so an unchanged array after the "F" answer shows nothing was written, and
    // last keeps its earlier value.
    rates = {9, 9, 9, 9};
    EXPECT_FALSE(fp.GET_TAXRATES_EX(Day(2020, 1, 1), Day(2020, 1, 2), rates, last));
    EXPECT_EQ(fp.LastErrorMessage, "");
    EXPECT_EQ(rates, (FourTaxes{9, 9, 9, 9}));
    EXPECT_EQ(last, Day(2024, 1, 1));
}

TEST(KenyaCommandSet, CurrentReceiptCanBeVoidedOnlyWithSums) {
    FakePrinter printer;
    TFP_KENYA fp(printer.Port(), 115200);
    struct Row {
        const char* answer;
        bool canVoid;
    };
    // The three rows show that neither a first field of 1 with all sums zero, nor a sum of 100
    // with a first field of 0, is enough; only "1" together with the 150 sum allows voiding.
    for (const Row& row :
         {Row{"1,0,0,0,0,0", false}, Row{"1,0,0,0,0,150", true}, Row{"0,100,0,0,0,0", false}}) {
        printer.AnswerWith(row.answer);
        // Starting from the opposite value makes the assertion prove the field was written.
        bool canVoid = !row.canVoid;
        FiveTaxes taxes{};
        ASSERT_TRUE(fp.GET_CRINFO(canVoid, taxes)) << row.answer;
        EXPECT_EQ(canVoid, row.canVoid) << row.answer;
    }
    // A refused command still leaves the taxes at 0: they are cleared before sending.
    printer.SetResponder([](const Request& r, int) {
        // A frame whose first status byte is 0x21 makes the call fail even though its data
        // "1,100,..." would otherwise allow voiding.
        static const std::uint8_t syntax[6] = {0x21, 0, 0, 0, 0, 0};
        return AnswerFrame(r.sequence, r.command, "1,100,0,0,0,0", syntax);
    });
    bool canVoid = true;
    FiveTaxes taxes{1, 2, 3, 4, 5};
    // The call returns false, canVoid stays true, and the taxes read all zero because they were
    // cleared before sending.
    EXPECT_FALSE(fp.GET_CRINFO(canVoid, taxes));
    EXPECT_EQ(taxes, FiveTaxes{});
    EXPECT_TRUE(canVoid);
}

TEST(KenyaCommandSet, StatusBytesFromTheDataOrFromTheFrame) {
    FakePrinter printer;
    TFP_KENYA fp(printer.Port(), 115200);
    // The frame's status bytes differ from the data bytes, so each assertion can tell which source
    // a call used.
    static const std::uint8_t frame[6] = {0x80, 0x81, 0x88, 0x80, 0x82, 0x80};
    std::string data = "\x90\x91\x92\x93\x94\x95";
    printer.SetResponder(
        [&data](const Request& r, int) { return AnswerFrame(r.sequence, r.command, data, frame); });
    StatusBytesArray s{};
    // With the wait flag the result is the answer data, while S() keeps the frame's status bytes.
    ASSERT_TRUE(fp.GET_STATUS(true, s));
    EXPECT_EQ(s, (StatusBytesArray{0x90, 0x91, 0x92, 0x93, 0x94, 0x95}));
    EXPECT_EQ(fp.S(), (StatusBytesArray{0x80, 0x81, 0x88, 0x80, 0x82, 0x80}));
    // Without the wait flag the result matches the frame bytes held by S().
    ASSERT_TRUE(fp.GET_STATUS(false, s));
    EXPECT_EQ(s, fp.S());

    // A short answer: the missing bytes read 0, never what lies beyond the answer.
    data = "\x90\x91";
    ASSERT_TRUE(fp.GET_STATUS(true, s));
    EXPECT_EQ(s, (StatusBytesArray{0x90, 0x91, 0, 0, 0, 0}));
}

TEST(KenyaCommandSet, TransactionStatusUsesTheReceiptFlags) {
    FakePrinter printer;
    TFP_KENYA fp(printer.Port(), 115200);
    struct Row {
        char flags; // S2 in the status answer
        const char* answer;
        bool open;
        int type;
    };
    // Only the third status byte differs between the first two rows, and that alone turns receipt
    // type 1 into 2. The third row shows that a first answer field of 256 reads as no open
    // receipt, type 0.
    for (const Row& row : {Row{0x08, "1,3,1250,2000", true, 1}, Row{0x28, "1,0,0,0", true, 2},
                           Row{0x08, "256,3,1250,2000", false, 0}}) {
        // A six-byte status answer with the row's flags placed third.
        AnswerByCommand(printer, {{0x4A, std::string("\x80\x80", 2) + row.flags + "\x80\x80\x80"},
                                  {0x4C, row.answer}});
        KenyaTransactionStatus status;
        ASSERT_TRUE(fp.GET_TRANSACTIONSTATUS(true, status)) << row.answer;
        EXPECT_EQ(status.openReceipt, row.open) << row.answer;
        EXPECT_EQ(status.receiptType, row.type) << row.answer;
    }
    AnswerByCommand(printer, {{0x4A, std::string(6, '\x80')}, {0x4C, "1,3,1250,2000"}});
    KenyaTransactionStatus status;
    ASSERT_TRUE(fp.GET_TRANSACTIONSTATUS(false, status));
    EXPECT_EQ(status.sellCount, 3);
    EXPECT_EQ(status.amount, 12.5);
    EXPECT_EQ(status.tender, 20.0);
    // The call sends a status request with "W" first, then the transaction request with empty
    // data, so the last two requests are checked in that order.
    const auto requests = printer.Requests();
    EXPECT_EQ(requests[requests.size() - 2].data, "W");
    EXPECT_EQ(requests.back().data, "") << "T only for the current state";
}

TEST(KenyaCommandSet, ClockTaxNumberAndOperator) {
    FakePrinter printer;
    AnswerByCommand(printer, {{0x3E, "05-03-26 07:08:09"},
                              {0x63, "P051234567,A012345678Z"},
                              {0x70, "12,3;45.50,1;2.00,0;0,0;0,Jane"}});
    TFP_KENYA fp(printer.Port(), 115200);
    KenyaClock clock;
    // "05-03-26 07:08:09" is split into six small integers in day, month, year, hour, minute,
    // second order.
    ASSERT_TRUE(fp.READ_DATETIME(clock));
    EXPECT_EQ(
        (std::array{clock.day, clock.month, clock.year, clock.hour, clock.minute, clock.second}),
        (std::array<std::uint8_t, 6>{5, 3, 26, 7, 8, 9}));

    std::string vat = "old", pin = "old";
    // The answer is split at its comma: VAT number before it, PIN after it.
    ASSERT_TRUE(fp.GET_TAXNUMBER(vat, pin));
    EXPECT_EQ(vat, "P051234567");
    EXPECT_EQ(pin, "A012345678Z");

    KenyaOperatorInfo info;
    // The operator answer gives the receipt count, then count;sum pairs whose first two carry the
    // sales and discount figures, with the name as the last field.
    ASSERT_TRUE(fp.GET_OPERATORINFO(1, info));
    EXPECT_EQ(info.receipts, 12);
    EXPECT_EQ(info.salesNumber, 3);
    EXPECT_EQ(info.salesSum, 45.5);
    EXPECT_EQ(info.discountSum, 2.0);
    EXPECT_EQ(info.name, "Jane");

    // An operator without a name: the empty last field is no reason to fail.
    AnswerByCommand(printer, {{0x70, "0,0;0,0;0,0;0,0;0,"}, {0x63, "no comma"}});
    ASSERT_TRUE(fp.GET_OPERATORINFO(2, info));
    EXPECT_EQ(info.name, "");
    // Both strings started as "old", so the empty result shows the failed read still clears them.
    EXPECT_FALSE(fp.GET_TAXNUMBER(vat, pin));
    EXPECT_EQ(vat + pin, "") << "an answer without a comma empties both";
}

TEST(KenyaCommandSet, AFieldThatIsNotANumberLeavesTheOperation) {
    FakePrinter printer;
    AnswerByCommand(printer, {{0x30, "12,x"},
                              {0x41, "1,2"},
                              {0x3E, "05-03-2"},
                              {0x70, "1,3,1;0,0;0,0;0,N"},
                              {0x35, "R"}});
    TFP_KENYA fp(printer.Port(), 115200);
    // Starting at 5 shows that a throw leaves the counters unwritten; no field is handed out
    // partly read.
    std::int32_t all = 5, fiscal = 5;
    try {
        // The second field "x" makes the call throw invalid_argument, and the message quotes that
        // field.
        fp.OPEN_FISCALCHECK(1, "0", 1, all, fiscal);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }
    EXPECT_EQ((std::array{all, fiscal}), (std::array{5, 5}));
    FiveTaxes totals{7, 7, 7, 7, 7};
    // "1,2" has too few fields for the five totals, so the call throws out_of_range and the totals
    // stay 7.
    EXPECT_THROW(fp.DAILY_TOTALS(totals), std::out_of_range);
    EXPECT_EQ(totals, (FiveTaxes{7, 7, 7, 7, 7}));
    KenyaClock clock;
    // "05-03-2" is too short for the clock layout, so it throws instead of reading beyond the
    // answer.
    EXPECT_THROW(fp.READ_DATETIME(clock), std::invalid_argument) << "never read past the answer";
    KenyaOperatorInfo info;
    EXPECT_THROW(fp.GET_OPERATORINFO(1, info), std::invalid_argument);
    std::uint8_t code = 0;
    double paid = 0;
    // "R" has the code but no amount after it.
    EXPECT_THROW(fp.Total("", "", 'P', 1, code, paid), std::invalid_argument);
}

TEST(KenyaCommandSet, DiagnosticInfoAndItsFailuresGoToTheLog) {
    FakePrinter printer;
    // Comma-separated fields; the first carries revision, date and time separated by spaces.
    printer.AnswerWith("KE1.00 10Jan25 12:00,5A3C,00000000,KE000001,02000001");
    TFP_KENYA fp(printer.Port(), 115200);
    KenyaDiagnosticInfo info;
    ASSERT_TRUE(fp.GET_DIAGNOSTICINFO(false, info));
    EXPECT_EQ((std::array{info.firmwareRevision, info.firmwareDate, info.firmwareTime,
                          info.checksum, info.switches, info.serialNumber, info.fiscalMemory}),
              (std::array<std::string, 7>{"KE1.00", "10Jan25", "12:00", "5A3C", "00000000",
                                          "KE000001", "02000001"}));

    const std::string log = printer.PortsFolder() + "/kenya.log";
    // Log output is sent to a file in the fake's folder, so the failures below can be read back.
    SetLogFilePath(log);
    // Only two fields: the exchange succeeds and the call returns true, but the parse fails, so
    // nothing is copied into the result.
    printer.AnswerWith("KE1.00,5A3C");
    KenyaDiagnosticInfo untouched;
    EXPECT_TRUE(fp.GET_DIAGNOSTICINFO(false, untouched)) << "the exchange itself went well";
    EXPECT_EQ(untouched.firmwareRevision, "") << "a half-read answer hands out nothing";
    // The next port has no fake behind it, so opening the line fails before anything is sent.
    TFP_KENYA nowhere(printer.Port() + 1, 115200);
    EXPECT_FALSE(nowhere.GET_DIAGNOSTICINFO(false, info)) << "a port that cannot be opened";
    EXPECT_EQ(nowhere.LastErrorMessage, "Error openning.");
    // Both failures, the short answer and the failed open, must be logged under the method's name
    // with their messages.
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Exception in \"GetDiagnosticInfo\" metod :List index out of bounds"),
              std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("Exception in \"GetDiagnosticInfo\" metod :Error openning."),
              std::string::npos)
        << text.str();
}
