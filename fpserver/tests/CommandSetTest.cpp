// Data layouts and answer reading of the printer's command set, byte for byte.

#include "FP7140.h"
#include "FakePrinter.h"
#include "PrinterText.h"
#include "ServerLog.h"
#include "ServerSettings.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace fp;
using fptest::AnswerFrame;
using fptest::Bytes;
using fptest::FakePrinter;
using fptest::Request;

namespace {

// Restores the server-wide settings whatever a test set.
struct Settings {
    // Sets the server-wide firmware and model for one test. The destructor puts back Bulgarian
    // firmware and the desk model whatever was set, even when an assertion leaves the test early.
    Settings(int firmware, int model) {
        SetFirmwareType(firmware);
        SetPrinterModel(model);
    }
    ~Settings() {
        SetFirmwareType(FirmwareBulgarian);
        SetPrinterModel(PrinterDesk);
    }
};

// The map is copied into the responder. Commands not in it get an empty answer. Each call replaces
// the printer's earlier responder.
void AnswerByCommand(FakePrinter& printer, std::map<int, std::string> answers) {
    printer.SetResponder([answers](const Request& r, int) {
        auto it = answers.find(r.command);
        return AnswerFrame(r, it == answers.end() ? std::string() : it->second);
    });
}

} // namespace

// One request layout case: the settings, the call to make, and the command and data its last
// request must carry.
struct LayoutCase {
    const char* name;
    int firmware, model;
    std::function<bool(TFP7140&)> call;
    int command; // -1: nothing may be sent
    std::string data;
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

// Builds a fresh fake and printer object for each row, under that row's settings.
TEST_P(Layout, SendsExactly) {
    const LayoutCase& c = GetParam();
    Settings settings(c.firmware, c.model);
    // No responder is set, so the answers come from the fake's default.
    FakePrinter printer;
    TFP7140 fp(printer.Port(), 115200);
    bool ok = false;
    try {
        ok = c.call(fp);
    } catch (const std::exception&) {
        ok = true; // an empty answer may not read; what went out is what counts here
    }
    const auto requests = printer.Requests();
    // A refusal must return `false`, send nothing and leave a non-empty reason.
    if (c.command < 0) {
        EXPECT_FALSE(ok);
        EXPECT_TRUE(requests.empty());
        EXPECT_NE(fp.LastErrorMessage, "") << "a refusal says why";
        return;
    }
    EXPECT_TRUE(ok) << fp.LastErrorMessage;
    ASSERT_FALSE(requests.empty());
    // Only the last request is compared, so requests sent before it are not checked here.
    EXPECT_EQ(requests.back().command, c.command);
    EXPECT_EQ(requests.back().data, c.data);
}

namespace {

const std::string Ivan = "\xC8\xE2\xE0\xED";        // "Иван" in Windows-1251
const std::string IvanPrinter = "\x88\xA2\xA0\xAD"; // the same in the printer code page
// 30 characters: longer than the 24 a sale line keeps and the 20 the upper display keeps, so each
// row shows whether its call cuts and where.
const std::string Long30 = std::string(30, 'x');

// Builds a row. Rows that leave out firmware and model run as Bulgarian firmware on a desk model.
LayoutCase L(const char* name, std::function<bool(TFP7140&)> call, int command, std::string data,
             int firmware = FirmwareBulgarian, int model = PrinterDesk) {
    return {name, firmware, model, std::move(call), command, std::move(data)};
}

} // namespace

// One request layout a row; the formatter would break the rows apart, so it leaves them be.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Commands, Layout,
    ::testing::Values(
        // sale lines
        L("SellQNoPercent", [](TFP7140& f) { return f.SellQ("Bread", "", 'A', '+', 1.5, 2, 0); },
          0x31, "Bread\tA+1.50*2.000"),
        L("SellWithSecondLine", [](TFP7140& f) { return f.Sell("Milk", "1 l", 0x81, '-', 5, 0); },
          0x31, "Milk\n1 l\t\x81-5.00"),
        L("SellCutsLinesTo24",
          [](TFP7140& f) { return f.Sell(std::string(30, 'a'), std::string(30, 'b'), 'B', '+', 1, 0); },
          0x31, std::string(24, 'a') + "\n" + std::string(24, 'b') + "\tB+1.00"),
        L("SellDiscount", [](TFP7140& f) { return f.Sell("X", "", 'A', '+', 10, -10); }, 0x31,
          "X\tA+10.00,-10.00"),
        L("SellSurchargeKeepsCents", [](TFP7140& f) { return f.Sell("X", "", 'A', '+', 10, 12.5); },
          0x31, "X\tA+10.00,12.50"),
        L("SellNegativePriceIsAbsolute", [](TFP7140& f) { return f.Sell("X", "", 'A', '-', -5, 0); },
          0x31, "X\tA-5.00"),
        L("SellPriceTooWideIsRefused",
          [](TFP7140& f) { return f.Sell("X", "", 'A', '+', 1234567.89, 0); }, -1, ""),
        L("SellQQuantityTooWideIsRefused",
          [](TFP7140& f) { return f.SellQ("X", "", 'A', '+', 1, 123456.789, 0); }, -1, ""),
        L("SellExDeskModelUncut",
          [](TFP7140& f) { return f.SellEx(Long30, 'C', '+', 2.5, 0); }, 0x34,
          Long30 + "\tC+2.50"),
        L("SellExPortableModel", [](TFP7140& f) { return f.SellEx("X", 'C', '+', 2.5, 0); }, 0x31,
          "X\tC+2.50", FirmwareBulgarian, PrinterPortable),
        L("SellSrVoid", [](TFP7140& f) { return f.SellSr(true, 12, 1.5); }, 0x34, "S-12*1.500"),
        L("SellSrNoQuantity", [](TFP7140& f) { return f.SellSr(false, 7, 0); }, 0x34, "S7"),
        L("ProbeSell", [](TFP7140& f) { return f.ProbeSell(); }, 0x31, "\x1C\t\x08+2.00"),
        // receipts
        L("OpenFiscalLowByte", [](TFP7140& f) { return f.OpenFiscalCheck(257, "0000", 3); }, 0x30,
          "1,0000,3"),
        L("OpenFiscalSerbian", [](TFP7140& f) { return f.OpenFiscalCheck(2, "1", 1); }, 0x30, "2;1,1",
          FirmwareSerbian),
        L("OpenInvoice",
          [](TFP7140& f) {
              std::int32_t a = 0, b = 0;
              // `OpenInvoiceCheck` sends the operator 257 whole, as "257". `OpenFiscalCheck` sends
              // only its low byte: 257 mod 256 = 1.
              return f.OpenInvoiceCheck(257, "0000", 3, true, a, b);
          },
          0x30, "257,0000,3,I"),
        L("TotalWithLines", [](TFP7140& f) { return f.Total("Sum", "", 'P', '+', 12.5); }, 0x35,
          "Sum\tP+12.50"),
        L("TotalSecondLineNotCut",
          [](TFP7140& f) { return f.Total("a", Long30, 'N', '+', 3); }, 0x35,
          "a\n" + Long30 + "\tN+3.00"),
        L("TotalZeroKeepsTheSignItWasGiven", [](TFP7140& f) { return f.Total("", "", 'P', '-', 0); },
          0x35, "\tP-0.00"),
        L("TotalNegativeIsRefused", [](TFP7140& f) { return f.Total("", "", 'P', '-', -5); }, -1, ""),
        L("TotalSerbian", [](TFP7140& f) { return f.Total("a", "b", 'C', '+', 3); }, 0x35, "C3.00",
          FirmwareSerbian),
        L("FiscalTextConverted", [](TFP7140& f) { return f.PrintFiscalText(Ivan); }, 0x36,
          IvanPrinter),
        L("FiscalTextSerbianUnconverted", [](TFP7140& f) { return f.PrintFiscalText(Ivan); }, 0x36,
          Ivan, FirmwareSerbian),
        L("ClientInfo",
          [](TFP7140& f) {
              // Worked cuts: the 15-digit first field keeps 14, the 14-digit fifth keeps 13, 29
              // 'a's pass whole, 31 'b's are cut to 20, and the name is converted to the printer
              // code page.
              return f.PrintClientInfo("123456789012345", Ivan, "R", "C", "12345678901234",
                                       std::string(29, 'a'), std::string(31, 'b'));
          },
          0x39,
          "12345678901234\t" + IvanPrinter + "\tR\tC\t1234567890123\t" + std::string(29, 'a') +
              "\n" + std::string(20, 'b')),
        L("NonFiscalTextCut", [](TFP7140& f) { return f.PrintNonFiscalText(Long30 + "yy"); }, 0x2A,
          Long30),
        L("NonFiscalTextSerbianWhole",
          [](TFP7140& f) { return f.PrintNonFiscalText(Long30 + Ivan); }, 0x2A, Long30 + Ivan,
          FirmwareSerbian),
        L("PaperFeedTenLines", [](TFP7140& f) { return f.PaperFeed(10); }, 0x2C, "\x3A"),
        L("OpenTill", [](TFP7140& f) { return f.OpenTill(150); }, 0x6A, "150"),
        // header and footer
        L("HeaderLineConvertedAndCut",
          [](TFP7140& f) { return f.SetHeaderAndFooter(0, Ivan + std::string(40, 'z')); }, 0x2B,
          "0" + IvanPrinter + std::string(36, 'z')),
        L("FooterLine7", [](TFP7140& f) { return f.SetHeaderAndFooter(7, "Bye"); }, 0x2B, "7Bye"),
        L("HeaderLine8Refused", [](TFP7140& f) { return f.SetHeaderAndFooter(8, "x"); }, -1, ""),
        L("HeaderOptions",
          [](TFP7140& f) { return f.SetHeaderAndFooterOptions(true, false, true, false); }, 0x2B,
          "P1010"),
        L("AllowLogo", [](TFP7140& f) { return f.AllowLogo(false, true); }, 0x2B, "L01"),
        L("LogoRowIsAlways63Bytes",
          [](TFP7140& f) { return f.SetLogoRow_7140(0x31, 5, std::string("\x01\xFF", 2)); }, 0x73,
          "\x31" "5,01FF" + std::string(56, '0')),
        L("LogoRowTwoDigitRowRefused", [](TFP7140& f) { return f.SetLogoRow_7140(0x31, 12, "x"); },
          -1, ""),
        // display
        L("DisplayUpper", [](TFP7140& f) { return f.DisplayText(true, Long30); }, 0x2F,
          std::string(20, 'x')),
        L("DisplayLower", [](TFP7140& f) { return f.DisplayText(false, Ivan); }, 0x23, IvanPrinter),
        L("DisplayTextExPortableUnconverted", [](TFP7140& f) { return f.DisplayTextEx(Ivan); }, 0x64,
          Ivan, FirmwareBulgarian, PrinterPortable),
        // reports
        L("DailyReportSr",
          [](TFP7140& f) {
              // The call's result is ignored and `true` returned, so the row checks only the data:
              // 2, `true`, `true` go out as "2NA".
              std::int32_t closure = 0;
              double total = 0;
              NineTaxes taxes{};
              f.DailyReportSr(2, true, true, closure, total, taxes);
              return true;
          },
          0x45, "2NA"),
        L("FiscalMemoryByDates",
          [](TFP7140& f) { return f.PrintFiscalMemoryByDates("01.03.2026", "31.03.2026"); }, 0x5E,
          "010326,310326"),
        L("FiscalMemoryShortByDates",
          [](TFP7140& f) { return f.PrintFiscMemByDatesShort("1.3.26", "5.3.26"); }, 0x4F,
          "010326,050326"),
        L("MemoryRecords", [](TFP7140& f) { return f.PrintMemoryRecords(1, 25); }, 0x49, "0001,0025"),
        L("ShortMemoryByRecords", [](TFP7140& f) { return f.ShortRepMemByRec(12, 34567); }, 0x5F,
          "0012,34567"),
        L("ItemsReportDaily", [](TFP7140& f) { return f.ItemsReport_Daily(); }, 0x6F, "0"),
        L("ClearOperatorInfo", [](TFP7140& f) { return f.ClearOperatorInfo(3, "123456789"); }, 0x68,
          "3,123456"),
        // settings
        L("SetDateTime",
          [](TFP7140& f) { return f.SetDateTime(EncodeDateTime({2026, 3, 5, 7, 8, 9})); }, 0x3D,
          "05-03-26 07:08:09"),
        L("SetTaxes", [](TFP7140& f) { return f.SetTaxes(20, 9, 0, 0); }, 0x60, "20,09,00,00"),
        L("SetTaxNumberUnconverted", [](TFP7140& f) { return f.SetTaxNumber(Ivan + "1234567890123"); },
          0x62, Ivan + "1234567890"),
        L("SetOperatorPassword", [](TFP7140& f) { return f.SetOperatorPassword(2, "old", "new"); },
          0x65, "2,old,new"),
        L("SetOperatorNameDesk",
          [](TFP7140& f) { return f.SetOperatorName(1, "123456789", Ivan); }, 0x66,
          "1,123456," + IvanPrinter),
        L("SetOperatorNamePortable",
          [](TFP7140& f) { return f.SetOperatorName(1, "123456789", Ivan); }, 0x66,
          "1,12345678," + Ivan, FirmwareBulgarian, PrinterPortable),
        L("ServiceMoneyToTheCent",
          [](TFP7140& f) {
              double a = 0, b = 0, c = 0;
              // The amount goes with two decimals: 12345.67 becomes "12345.67".
              return f.SetServiceMoney(12345.67, a, b, c);
          },
          0x46, "12345.67"),
        L("FiscalizeFirstEight", [](TFP7140& f) { return f.Fiscalize("AB12345678"); }, 0x48,
          "AB123456"),
        L("FiscalizeShortSerialRefused", [](TFP7140& f) { return f.Fiscalize("AB12"); }, -1, ""),
        L("WriteItemOnlySerbian", [](TFP7140& f) { return f.WriteItemSr(1, 1, 1, "x"); }, -1, ""),
        // information
        L("StatusWait",
          [](TFP7140& f) {
              std::array<std::uint8_t, 6> s{};
              // Waiting (`true`) is sent as "W".
              return f.GetPrinterStatus(true, s);
          },
          0x4A, "W"),
        L("SumsByPeriodWithoutP",
          [](TFP7140& f) {
              double t = 0, a = 0, b = 0, c = 0, d = 0;
              // The dates go as day, month and two-digit year: 1 to 31 March 2026 becomes
              // "010326,310326".
              const bool ok = f.GetSumsByPeriod(EncodeDateTime({2026, 3, 1}),
                                                EncodeDateTime({2026, 3, 31}), t, a, b, c, d);
              // Success is not enough: the row also needs all five outputs at −1.
              return ok && t == -1.0 && a == -1.0 && b == -1.0 && c == -1.0 && d == -1.0;
          },
          0x4F, "010326,310326"),
        L("FiscalMemoryReview",
          [](TFP7140& f) {
              double a = 0, b = 0;
              // The record number is padded to four digits: 7 becomes "0007".
              return f.FiscalMemoryReview(7, a, b);
          },
          0x42, "0007"),
        L("SubTotalDesk",
          [](TFP7140& f) {
              double s = 0, a = 0, b = 0, c = 0, d = 0;
              // On the desk model the two flags go as two digits, followed by the percent: `true`,
              // `false`, −5 becomes "10,-5.00".
              return f.SubTotal(true, false, -5, s, a, b, c, d);
          },
          0x33, "10,-5.00"),
        L("SubTotalPortable",
          [](TFP7140& f) {
              double s = 0, a = 0, b = 0, c = 0, d = 0;
              // On the portable model only the first flag's digit is sent; the percent is not.
              return f.SubTotal(true, true, 0, s, a, b, c, d);
          },
          0x33, "1", FirmwareBulgarian, PrinterPortable)),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CommandSet, WriteItemSerbianGroupBytesAndPrice) {
    // `WriteItemSr` runs only under Serbian firmware; under Bulgarian it is refused without
    // sending anything.
    Settings settings(FirmwareSerbian, PrinterDesk);
    FakePrinter printer;
    printer.AnswerWith("P");
    TFP7140 fp(printer.Port(), 115200);
    // Group 6 goes as the byte 0x80 and group 10 as 'A', directly after "P"; the price goes with
    // two decimals.
    EXPECT_TRUE(fp.WriteItemSr(12, 6, 3.5, "Sok"));
    EXPECT_TRUE(fp.WriteItemSr(13, 10, 1, "x"));
    const auto r = printer.Requests();
    EXPECT_EQ(r[0].data, "P\x80"
                         "12,3.50,Sok");
    EXPECT_EQ(r[1].data, "PA13,1.00,x");
    printer.AnswerWith("F");
    // "F" fails the delete; only "P" counts as success.
    EXPECT_FALSE(fp.DeleteItemSr(12)) << "only the answer P means done";
}

TEST(CommandSet, AnswerFieldsThatAreMissingOrNotNumbersReadAsMinusOne) {
    FakePrinter printer;
    // Worked reads for command 0x41, "12345,x,,5": 12345 is cents, giving 123.45; "x" and the
    // empty field read −1; 5 reads 0.05; the missing fifth field reads −1. For 0x43, 100 reads
    // 1.0, −250 reads −2.5, 7 reads 7, and "z" reads −1.
    AnswerByCommand(printer, {{0x41, "12345,x,,5"}, {0x43, "100,-250,0,7,z"}});
    TFP7140 fp(printer.Port(), 115200);
    double total = 0, a = 0, b = 0, c = 0, d = 0;
    ASSERT_TRUE(fp.GetDailyTaxes(total, a, b, c, d));
    EXPECT_EQ(total, 123.45);
    EXPECT_EQ(a, -1.0);
    EXPECT_EQ(b, -1.0);
    EXPECT_EQ(c, 0.05);
    EXPECT_EQ(d, -1.0);
    std::int32_t fiscal = 0, all = 0;
    ASSERT_TRUE(fp.GetDailySums(total, a, b, fiscal, all));
    EXPECT_EQ(total, 1.0);
    EXPECT_EQ(a, -2.5);
    EXPECT_EQ(fiscal, 7);
    EXPECT_EQ(all, -1);
}

TEST(CommandSet, ReportsAndSettingsAreReadBack) {
    FakePrinter printer;
    // The record is padded with spaces to 75 characters, so the date "050326" starts at character
    // 75. The reader takes the date from that position, not from a comma field.
    std::string lastRecord = "0012,12345,100,200,300,400,";
    lastRecord.resize(75, ' ');
    lastRecord += "050326";
    AnswerByCommand(printer, {{0x45, "0012,12345,100,200,0,0"},
                              {0x61, "20,09,00,00"},
                              {0x3E, "05-03-26 07:08:09"},
                              {0x32, "P20,09,DT,00,050326"},
                              {0x63, "BG1234,567"},
                              {0x40, lastRecord},
                              {0x44, "1234"},
                              {0x71, "42"}});
    TFP7140 fp(printer.Port(), 115200);

    std::int32_t closure = 0;
    double total = 0, a = 0, b = 0, c = 0, d = 0, when = 0;
    // Closure "0012" reads 12. The sums are cents: 12345 reads 123.45, 100 reads 1.0, 200 reads
    // 2.0.
    ASSERT_TRUE(fp.DailyReport(0, closure, total, a, b, c, d));
    EXPECT_EQ((std::array{double(closure), total, a, b, c, d}),
              (std::array{12.0, 123.45, 1.0, 2.0, 0.0, 0.0}));

    std::int32_t ta = 0, tb = 0, tc = 0, td = 0;
    ASSERT_TRUE(fp.GetTaxes(ta, tb, tc, td));
    EXPECT_EQ((std::array{ta, tb, tc, td}), (std::array{20, 9, 0, 0}));

    ASSERT_TRUE(fp.GetDateTime(when));
    EXPECT_EQ(when, EncodeDateTime({2026, 3, 5, 7, 8, 9}));

    // The answer starts with "P". Then 20 and 09 read as rates, "DT" is not a number and reads −1,
    // 00 reads 0, and "050326" reads 5 March 2026.
    ASSERT_TRUE(fp.GetTaxesByPeriod(a, b, c, d, when));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array{20.0, 9.0, -1.0, 0.0}));
    EXPECT_EQ(when, EncodeDateTime({2026, 3, 5}));

    std::string taxNumber = "No ";
    // Only the first comma field, "BG1234", is appended.
    ASSERT_TRUE(fp.GetTaxNumber(taxNumber));
    EXPECT_EQ(taxNumber, "No BG1234");

    // The fourth sum 400 reads 4.0, and the date comes from the padded record.
    ASSERT_TRUE(fp.GetLastFiscalRecordInfo(closure, total, a, b, c, d, when));
    EXPECT_EQ(closure, 12);
    EXPECT_EQ(total, 123.45);
    EXPECT_EQ(d, 4.0);
    EXPECT_EQ(when, EncodeDateTime({2026, 3, 5}));

    std::int32_t number = 0;
    ASSERT_TRUE(fp.GetFreeFisclalRecords(number));
    EXPECT_EQ(number, 1234);
    ASSERT_TRUE(fp.GetLastPrintDoc(number));
    EXPECT_EQ(number, 42);
}

// Both commands are answered "F", the printer's refusal.
TEST(CommandSet, RefusalsByThePrinterAnswer) {
    FakePrinter printer;
    AnswerByCommand(printer, {{0x46, "F"}, {0x32, "F"}});
    TFP7140 fp(printer.Port(), 115200);
    double cash = 7, in = 7, out = 7;
    // The refused request still went out as "-20.00". The refusal gives code 11 and its message,
    // and leaves the out values at what the caller passed.
    EXPECT_FALSE(fp.SetServiceMoney(-20, cash, in, out));
    EXPECT_EQ(fp.LastErrorCode, 11);
    EXPECT_EQ(fp.LastErrorMessage, "Command not allowed in this context!");
    EXPECT_EQ(cash, 7) << "out values keep what the caller passed";
    EXPECT_EQ(printer.Requests().back().data, "-20.00");
    double a = 1, b = 1, c = 1, d = 1, when = 1;
    // This refusal fails without setting any message.
    EXPECT_FALSE(fp.GetTaxesByPeriod(a, b, c, d, when));
    EXPECT_EQ(fp.LastErrorMessage, "");
    EXPECT_EQ(a, 1);
}

TEST(CommandSet, FiscalCloseStatusUsesTheReceiptFlags) {
    FakePrinter printer;
    AnswerByCommand(
        printer, {{0x4A, std::string("\x80\x80\x08\x80\x80\x80", 6)}, {0x4C, "1,0003,1250,2000"}});
    TFP7140 fp(printer.Port(), 115200);
    std::int32_t open = 9, items = 9;
    double amount = 9, tender = 9;
    ASSERT_TRUE(fp.CheckFiscalCloseStatus(true, open, items, amount, tender));
    EXPECT_EQ(open, 1);
    EXPECT_EQ(items, 3);
    EXPECT_EQ(amount, 12.5);
    EXPECT_EQ(tender, 20.0);
    // Asking for the tender sends "T".
    EXPECT_EQ(printer.Requests().back().data, "T");
    // The text form puts each value on its own labeled line, with amounts to two decimals.
    EXPECT_EQ(fp.CheckFCloseStat(), "Fiscal check\r\nOpen checks :  1\r\nItems :  3\r\n"
                                    "Amount :  12.50\r\nTender :  20.00\r\n");

    AnswerByCommand(printer,
                    {{0x4A, std::string("\x80\x80\x20\x80\x80\x80", 6)}, {0x4C, "1,0001,100,0"}});
    ASSERT_TRUE(fp.CheckFiscalCloseStatus(false, open, items, amount, tender));
    // Open reads −1. Tender was not asked for, so no "T" goes out and tender keeps its earlier 20.
    EXPECT_EQ(open, -1);
    EXPECT_EQ(tender, 20.0) << "tender is read only when asked for";
    EXPECT_EQ(printer.Requests().back().data, "");
}

TEST(CommandSet, OperatorInfoAndNonFiscalCounters) {
    FakePrinter printer;
    // Command 0x70 answers with fields split by ';' and ','. 0x26 answers empty.
    AnswerByCommand(printer, {{0x70, "12,3;45.50,1;-2.0001,0;0,0;0," + IvanPrinter}, {0x26, ""}});
    TFP7140 fp(printer.Port(), 115200);
    OperatorInfo info;
    ASSERT_TRUE(fp.GetOperatorInfo(2, info));
    EXPECT_EQ(info.receipts, 12);
    EXPECT_EQ(info.salesNumber, 3);
    // Sums are read to four decimals as integers: 45.50 becomes 455000 and −2.0001 becomes −20001.
    EXPECT_EQ(info.salesSum, 455000);
    EXPECT_EQ(info.discountSum, -20001);
    // The name comes back converted from the printer code page to Windows-1251.
    EXPECT_EQ(info.name, Ivan);

    std::int32_t all = 0;
    std::uint8_t error = 9;
    ASSERT_TRUE(fp.OpenNonFiscalCheck(all, error));
    // Four NUL digits each count −48 (NUL minus '0'), so −48 × 1111 = −53328.
    EXPECT_EQ(all, -53328) << "an empty answer reads as four NUL digits";
    EXPECT_EQ(error, 0);
}

TEST(CommandSet, StrictReadersLeaveTheOperation) {
    FakePrinter printer;
    // Answers these readers cannot parse: a non-number, too few fields, and a number with a space.
    AnswerByCommand(printer, {{0x30, "12,x"}, {0x6E, "1,2,3"}, {0x71, "4 2"}});
    TFP7140 fp(printer.Port(), 115200);
    std::int32_t all = 5, fiscal = 5;
    // The exception escapes the call, and `all` keeps 5.
    EXPECT_THROW(fp.OpenFiscalCheckEx(1, "1", 1, all, fiscal), std::invalid_argument);
    EXPECT_EQ(all, 5);
    double cash = 0, credit = 0, debit = 0, cheque = 0;
    std::int32_t closure = 0, receipt = 0;
    EXPECT_THROW(fp.GetExtraDailyInfo(cash, credit, debit, cheque, closure, receipt),
                 std::out_of_range);
    EXPECT_THROW(fp.GetLastPrintDoc(all), std::invalid_argument);
}

TEST(CommandSet, SerbianItemReads) {
    Settings settings(FirmwareSerbian, PrinterDesk);
    FakePrinter printer;
    // Answers by request data: "F" is refused, "N" and "R12" return one item, and anything else
    // gets the subtotal answer.
    printer.SetResponder([](const Request& r, int) {
        if (r.data == "F") return AnswerFrame(r, "F");
        if (r.data == "N") return AnswerFrame(r, "P,12,A,3.50,10.000,Sok");
        if (r.data == "R12") return AnswerFrame(r, "P,12,A,3.50,10.000,Sok");
        return AnswerFrame(r, "P,1.00,0.20,,0.80,0,0,0,0,0,0,0");
    });
    TFP7140 fp(printer.Port(), 115200);
    std::string item = "old", group = "old", price = "old", amount = "old", name = "old";
    // `ReadFirstItemSr` sends "F" and gets the refusal back.
    EXPECT_FALSE(fp.ReadFirstItemSr(item, group, price, amount, name));
    EXPECT_EQ(item + group + price + amount + name, "") << "a failed read empties the texts";
    // "N" reads the next item; its fields are returned as text, in answer order, after the leading
    // "P".
    ASSERT_TRUE(fp.ReadNextItemSr(item, group, price, amount, name));
    EXPECT_EQ((std::array{item, group, price, amount, name}),
              (std::array<std::string, 5>{"12", "A", "3.50", "10.000", "Sok"}));
    ASSERT_TRUE(fp.ReadItemSr(12, group, price, amount, name));
    EXPECT_EQ(name, "Sok");
    double subTotal = 0;
    NineTaxes taxes{};
    // The answer's empty field is skipped, so 0.80 lands in `taxes[1]` right after 0.20.
    ASSERT_TRUE(fp.SubTotalSr(false, subTotal, taxes));
    EXPECT_EQ(subTotal, 1.0);
    EXPECT_EQ(taxes[0], 0.2);
    EXPECT_EQ(taxes[1], 0.8) << "empty fields are skipped";
}

// The limits of a sale line's percent, for every sale call: inside the printer's field it goes
// with two decimals, zero stays off the line, and at or beyond +-99.99 the whole line is
// refused (left off, the receipt would print the full price while the till books the discount).
TEST(CommandSet, SalePercentLimits) {
    // One percent value and the tail it must add; an empty tail means the percent stays off the
    // line.
    struct PercentCase {
        double percent;
        const char* sent; // nullptr: refused, nothing sent
    };
    // −99.98 and 99.98 are the widest accepted values. ±99.99, −100 and 150 are refused, and 0
    // adds nothing.
    const PercentCase cases[] = {
        {-99.98, ",-99.98"}, {-99.99, nullptr}, {99.98, ",99.98"},  {99.99, nullptr}, {0, ""},
        {-100, nullptr},     {150, nullptr},    {-12.5, ",-12.50"},
    };
    // `Sell`, `SellEx` and `SellQ` must all apply the same limits.
    const std::function<bool(TFP7140&, double)> calls[] = {
        [](TFP7140& f, double p) { return f.Sell("X", "", 'A', '+', 1, p); },
        [](TFP7140& f, double p) { return f.SellEx("X", 'A', '+', 1, p); },
        [](TFP7140& f, double p) { return f.SellQ("X", "", 'A', '+', 1, 2, p); },
    };
    // The line each call sends before any percent, indexed like `calls`.
    const char* const lines[] = {"X\tA+1.00", "X\tA+1.00", "X\tA+1.00*2.000"};
    for (const auto& c : cases) {
        for (std::size_t k = 0; k < std::size(calls); ++k) {
            SCOPED_TRACE(testing::Message() << "percent " << c.percent << ", call " << k);
            FakePrinter printer;
            TFP7140 fp(printer.Port(), 115200);
            // An older reason is set, so a refusal is seen to write its own.
            fp.LastErrorMessage = "an older reason";
            const bool ok = calls[k](fp, c.percent);
            const auto requests = printer.Requests();
            if (!c.sent) {
                EXPECT_FALSE(ok);
                EXPECT_TRUE(requests.empty());
                // A refusal sets the invalid-argument code, even though nothing reached the
                // printer.
                EXPECT_EQ(fp.LastErrorCode, ErrorInvalidArgument);
                EXPECT_EQ(fp.LastErrorMessage, "Invalid data for the printer!");
                continue;
            }
            EXPECT_TRUE(ok) << fp.LastErrorMessage;
            ASSERT_EQ(requests.size(), 1u);
            // An accepted percent is appended after a comma with two decimals: −12.5 becomes
            // ",-12.50".
            EXPECT_EQ(requests[0].data, std::string(lines[k]) + c.sent);
        }
    }
}

TEST(CommandSet, DiagnosticInfoByPositionAndItsProbeNeverThrowsButFails) {
    FakePrinter printer;
    // The fields are read by position: firmware is the first 6 characters, then a 13-character
    // date and time, the checksum, the switches, then the country after a comma, then the serial
    // and the fiscal memory number split by a comma.
    printer.AnswerWith("1.00BG21MAR26 12:00 ABCD 10101010,1 DT123456,02012345");
    TFP7140 fp(printer.Port(), 115200);
    DiagnosticInfo info;
    ASSERT_TRUE(fp.GetDiagnosticInfo(true, info));
    EXPECT_EQ(info.firmware, "1.00BG");
    EXPECT_EQ(info.dateTime, "21MAR26 12:00");
    EXPECT_EQ(info.checksum, "ABCD");
    EXPECT_EQ(info.switches, "10101010");
    EXPECT_EQ(info.country, 1);
    EXPECT_EQ(info.serialNumber, "DT123456");
    EXPECT_EQ(info.fiscalMemoryNumber, "02012345");

    // The log file goes into the fake's ports folder, so the test reads only what this probe
    // writes.
    const std::string log = printer.PortsFolder() + "/probe.log";
    SetLogFilePath(log);
    // No fake listens on the next port, so opening it fails.
    TFP7140 nowhere(printer.Port() + 1, 115200);
    nowhere.LastErrorMessage = "an older reason";
    // The open error is caught inside the call: it returns `false`, replaces the older reason and
    // writes the exception to the log.
    EXPECT_FALSE(nowhere.GetDiagnosticInfo(true, info)) << "an unreachable port is no success";
    EXPECT_EQ(nowhere.LastErrorMessage, "Error openning.");
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Exception in \"GetDiagnosticInfo\" metod :Error openning."),
              std::string::npos)
        << text.str();
}
