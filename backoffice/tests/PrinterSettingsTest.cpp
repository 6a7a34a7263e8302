// The back office's fiscal printer settings on the emulator behind the printer server: the port
// and peripheral tests with what they write into "tuning.ini", the tax rates kept in RATES only
// when the printer took them, the header and footer file, the tax number and the clock.

#include "PrinterSettings.h"
#include "FiscalPrinter.h"
#include "FiscalSettingsTexts.h"
#include "PrinterTests.h"
#include "TestOffice.h"

#include "ConfigFiles.h"

#include <gtest/gtest.h>
#include <optional>

using namespace backoffice;
namespace tuning = shopdata::tuning;

namespace {

class PrinterSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        office.UsePrinter();
        printer.emplace(office.NewPrinter());
        printer->ReadTuning();
    }
    void Control(const char* line) {
        if (*line) {
            ASSERT_TRUE(office.Emulator().Control(line)) << line;
        }
    }
    std::string Line(std::size_t line) { return office.ConfigLine(tuning::FileName, line); }
    // Points "tuning.ini" at COM5, where no printer is.
    void NoPrinterPort() { printer->SetTuningLines({{tuning::PortNumber, "5"}}); }
    std::string Rates() {
        return office.ShopScalar(
            "SELECT LIST(RATE_CHAR || '=' || CAST(RATE_SIZE AS INTEGER) || ':' || RATE_STATUS, "
            "' ') FROM (SELECT * FROM RATES ORDER BY ID)");
    }
    std::array<int, 4> PrinterRates() {
        std::array<int, 4> rates{};
        printer->Client().SetLine(4, 115200);
        EXPECT_TRUE(printer->Client().GetTaxes(rates));
        return rates;
    }
    // A one-line fiscal receipt; open: left open after the line.
    void Sale(bool open) {
        auto& client = printer->Client();
        client.SetLine(4, 115200);
        ASSERT_TRUE(client.Init());
        ASSERT_TRUE(client.OpenFiscalCheck(1));
        ASSERT_TRUE(client.SellQ("Хляб", 'B', 1.45, 1, 0));
        if (open) return;
        ASSERT_TRUE(client.Total(1.45));
        ASSERT_TRUE(client.CloseFiscalCheck());
    }

    officetest::TestOffice office;
    std::optional<FiscalPrinter> printer;
};

InfoMessage Msg(const char* heading, const char* text) {
    return {heading, text};
}

// The port test: what it says, and lines 1, 12 and 14 of the saved file and of the copy.
TEST_F(PrinterSettingsTest, PortTestStoresThePortOnlyWhenThePrinterAnswers) {
    const struct {
        const char* what;
        const char* control; // emulator faults before the test
        int port;
        const char* speed;
        InfoMessage message;
        const char* line1;
        const char* line12;
        const char* line14;
    } cases[] = {
        {"working", "", 4, "115200", Msg(fptext::Heading011, fptext::LinkOk), "On", "4", "115200"},
        {"out of paper", "paper out", 4, "115200", Msg(fptext::Heading010, fptext::LinkNoPaper),
         "On", "4", "115200"},
        {"no printer on the port", "paper in", 5, "115200", Msg(fptext::Heading009, fptext::NoLink),
         "Off", "", ""},
        {"printer switched off", "off", 4, "115200", Msg(fptext::Heading009, fptext::NoLink), "Off",
         "", ""},
        {"back on at the chosen speed", "on", 4, "115200", Msg(fptext::Heading011, fptext::LinkOk),
         "On", "4", "115200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Control(c.control);
        const PortTestResult result = TestPrinterPort(*printer, c.port, c.speed);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.printerOn, std::string(c.line1) == "On");
        EXPECT_EQ(Line(tuning::FiscalPrinter), c.line1);
        EXPECT_EQ(Line(tuning::PortNumber), c.line12);
        EXPECT_EQ(Line(tuning::BaudRate), c.line14);
        EXPECT_EQ(printer->TuningLine(tuning::PortNumber), c.line12);
        EXPECT_EQ(printer->PortAndSpeedSet(), *c.line12 != '\0');
        EXPECT_TRUE(printer->LastError().empty());
        EXPECT_EQ(Line(tuning::ShopName), "Тестов магазин"); // the other lines as they were
    }
}

// Display and drawer: the finding goes into lines 8 and 10; a printer that does not answer
// writes nothing.
TEST_F(PrinterSettingsTest, DisplayAndDrawerTestsWriteTheirFinding) {
    const struct {
        const char* what;
        const char* control;
        bool drawer;
        InfoMessage message;
        std::size_t line;
        const char* value;
    } cases[] = {
        {"display found", "", false, Msg(fptext::HeadingFp4, fptext::DisplayFound),
         tuning::SlaveDisplay, "On"},
        {"display unplugged", "display unplug", false, Msg(fptext::HeadingFp3, fptext::NoDisplay),
         tuning::SlaveDisplay, "Off"},
        {"drawer opened with 10 ms", "", true, Msg(fptext::HeadingFp4, fptext::DrawerOpened),
         tuning::Drawer, "10"},
        {"drawer unplugged", "drawer unplug", true, Msg(fptext::HeadingFp3, fptext::NoDrawer),
         tuning::Drawer, "Off"},
        {"printer off: display untouched", "off", false,
         Msg(fptext::HeadingFp1, fptext::PrinterNotActive), tuning::SlaveDisplay, "Off"},
        {"printer off: drawer untouched", "", true,
         Msg(fptext::HeadingFp1, fptext::PrinterNotActive), tuning::Drawer, "Off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Control(c.control);
        const DeviceTestResult result =
            c.drawer ? TestDrawer(*printer, 4, "115200", 10)
                     : TestDisplay(*printer, 4, "115200", fptext::DisplayPreset);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(Line(c.line), c.value);
        EXPECT_EQ(Line(tuning::PortNumber), "4");
        EXPECT_TRUE(printer->LastError().empty());
    }
}

// Rates reach RATES only with the printer: a rate it cannot keep is refused before anything is
// sent, the printer's refusal (after a sale) and a missing printer leave RATES as it was, and
// after the daily report both change.
TEST_F(PrinterSettingsTest, RatesChangeOnlyTogetherWithThePrinter) {
    const std::string initial = Rates();
    ASSERT_EQ(initial, "А=0:1 Б=20:1 В=20:0 Г=9:1");
    shopdata::Database db = office.ConnectShop();
    const auto entry = [](std::array<const char*, 4> typed) {
        shoplogic::TaxRatesEntry e;
        for (std::size_t g = 0; g < 4; ++g) {
            e.ticked[g] = typed[g] != nullptr;
            e.typed[g] = typed[g] ? typed[g] : "";
        }
        return e;
    };
    const struct {
        const char* what;
        std::array<const char*, 4> typed;
        const char* before; // "sale", "report", "no printer" or ""
        InfoMessage message;
        const char* ratesAfter; // "" for unchanged
    } cases[] = {
        {"a fraction",
         {"0", "7.5", nullptr, "9"},
         "",
         {fptext::BadRateHeading, std::string(fptext::BadRate) + "Б" + fptext::BadRateEnd},
         ""},
        {"three digits",
         {"100", "20", nullptr, "9"},
         "",
         {fptext::BadRateHeading, std::string(fptext::BadRate) + "А" + fptext::BadRateEnd},
         ""},
        {"a sign",
         {"0", "20", nullptr, "-9"},
         "",
         {fptext::BadRateHeading, std::string(fptext::BadRate) + "Г" + fptext::BadRateEnd},
         ""},
        {"printer refuses after a sale",
         {"0", "18", nullptr, "9"},
         "sale",
         Msg(fptext::Heading015, fptext::RatesNotWritten),
         ""},
        {"no printer",
         {"0", "18", nullptr, "9"},
         "no printer",
         Msg(fptext::Heading015, fptext::RatesNotWritten),
         ""},
        {"after the daily report",
         {"5", "18", nullptr, ""},
         "report",
         Msg(fptext::Heading025, fptext::RatesWritten),
         "А=5:1 Б=18:1 В=0:0 Г=0:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = c.before;
        if (before == "sale") Sale(false);
        if (before == "report") {
            int closure = 0;
            ASSERT_TRUE(printer->Client().DailyReport(0, closure));
        }
        const std::array<int, 4> printerBefore = PrinterRates();
        printer->ReadTuning();
        if (before == "no printer") NoPrinterPort();
        const RatesSaveResult result = SaveRates(*printer, db, entry(c.typed));
        EXPECT_EQ(result.message, c.message);
        printer->SetTuningLines({{tuning::PortNumber, "4"}});
        if (!*c.ratesAfter) {
            EXPECT_EQ(Rates(), initial);
            EXPECT_EQ(PrinterRates(), printerBefore);
        } else {
            EXPECT_EQ(Rates(), c.ratesAfter);
            EXPECT_EQ(PrinterRates(), (std::array<int, 4>{5, 18, 0, 0}));
        }
        EXPECT_TRUE(printer->LastError().empty());
    }
}

// Reading the rates before the window opens: the printer's rates; a printer that does not give
// them keeps the window shut; a port that cannot be opened opens it with empty fields.
TEST_F(PrinterSettingsTest, ReadingTheRatesDecidesWhetherTheWindowOpens) {
    PrinterRatesRead read = ReadPrinterRates(*printer);
    EXPECT_EQ(read.outcome, PrinterRatesRead::Outcome::Read);
    EXPECT_EQ(read.rates, PrinterRates());
    EXPECT_FALSE(read.message);

    printer->ReadTuning();
    Control("off");
    read = ReadPrinterRates(*printer);
    EXPECT_EQ(read.outcome, PrinterRatesRead::Outcome::Refused);
    EXPECT_FALSE(read.OpensWindow());
    EXPECT_EQ(read.message, Msg(fptext::Heading014, fptext::RatesNotRead));

    NoPrinterPort();
    read = ReadPrinterRates(*printer);
    EXPECT_EQ(read.outcome, PrinterRatesRead::Outcome::PortFailed);
    EXPECT_TRUE(read.OpensWindow());
    EXPECT_EQ(read.message, Msg(fptext::Heading014, fptext::RatesNotRead));
    EXPECT_TRUE(printer->LastError().empty());
}

// "HEAD_FOOT.fp" always holds eight lines in their places: lines the printer took change, a
// line it refused (a receipt is open) and a save that never reached it keep their old texts.
TEST_F(PrinterSettingsTest, HeaderAndFooterFileKeepsEightLinesInTheirPlaces) {
    using Lines = shoplogic::HeaderFooterFile::Lines;
    const shoplogic::HeaderFooterFile file;
    const Lines first = {"МАГАЗИН ПЪРВИ", "ул. Витоша 1", "", "", "", "", "ДОВИЖДАНЕ", ""};
    HeaderFooterResult result = SaveHeaderFooter(*printer, first);
    EXPECT_TRUE(result.reached);
    EXPECT_FALSE(result.message);
    EXPECT_EQ(file.Load(), first);
    EXPECT_EQ(shopdata::ConfigFile::Load(file.Path()).LineCount(), 8u);

    const Lines second = {"ВТОРИ", "", "", "", "", "", "", "КРАЙ"};
    Sale(true); // the printer takes no line while a receipt is open
    result = SaveHeaderFooter(*printer, second);
    EXPECT_TRUE(result.reached);
    EXPECT_EQ(result.saved, first);
    EXPECT_EQ(file.Load(), first);
    ASSERT_TRUE(result.message);
    EXPECT_EQ(result.message->heading, fptext::HeaderFooterHeading);
    EXPECT_NE(result.message->text.find("HEADER Ред 3"), std::string::npos);
    EXPECT_NE(result.message->text.find("FOOTER Ред 2"), std::string::npos);

    NoPrinterPort();
    result = SaveHeaderFooter(*printer, second);
    EXPECT_FALSE(result.reached);
    EXPECT_EQ(result.message, Msg(fptext::Heading009, fptext::NoLink));
    EXPECT_EQ(file.Load(), first);
    EXPECT_EQ(shopdata::ConfigFile::Load(file.Path()).LineCount(), 8u);
    EXPECT_TRUE(printer->LastError().empty());
}

TEST_F(PrinterSettingsTest, TaxNumberAndClockGoToThePrinterOrSayWhyNot) {
    EXPECT_FALSE(WriteTaxNumber(*printer, "BG123456789"));
    TaxNumberRead number = ReadTaxNumber(*printer);
    EXPECT_EQ(number.number, "BG123456789");
    EXPECT_FALSE(number.message);
    // A comma is no part of a tax number for the printer.
    EXPECT_EQ(WriteTaxNumber(*printer, "12,34"),
              Msg(fptext::Heading008, fptext::TaxNumberNotWritten));
    EXPECT_EQ(ReadTaxNumber(*printer).number, "BG123456789");

    const QDateTime when(QDate(2026, 3, 14), QTime(9, 26, 53));
    EXPECT_FALSE(WritePrinterClock(*printer, when));
    const auto read = ReadPrinterClock(*printer);
    ASSERT_TRUE(read);
    EXPECT_LE(std::abs(read->secsTo(when)), 60);

    NoPrinterPort();
    number = ReadTaxNumber(*printer);
    EXPECT_EQ(number.number, "");
    EXPECT_EQ(number.message, Msg(fptext::Heading008, fptext::TaxNumberNotRead));
    EXPECT_EQ(WriteTaxNumber(*printer, "BG1"),
              Msg(fptext::Heading008, fptext::TaxNumberNotWritten));
    EXPECT_FALSE(ReadPrinterClock(*printer));
    EXPECT_EQ(WritePrinterClock(*printer, when), Msg(fptext::Heading009, fptext::NoLink));
}

} // namespace
