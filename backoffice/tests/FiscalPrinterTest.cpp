// The main window's printer check on the emulator: the state, caption and picture for a printer
// that works, one out of paper, one switched off, and no automation object at all.

#include "FiscalPrinter.h"
#include "TestOffice.h"

#include <gtest/gtest.h>

using backoffice::FiscalPrinter;
using backoffice::PrinterState;

namespace {

struct CheckCase {
    const char* name;
    const char* control; // emulator faults before the check; "" for none
    PrinterState state;
    const char* caption;
    const char* picture;
    bool errorText; // the last error text is kept
};

class CheckFiscalPrinterTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckFiscalPrinterTest, SetsStateCaptionAndPicture) {
    const CheckCase& c = GetParam();
    officetest::TestOffice office;
    office.UsePrinter();
    FiscalPrinter printer(office.NewPrinter());
    printer.ReadTuning();
    ASSERT_TRUE(printer.PortAndSpeedSet());
    if (*c.control) {
        ASSERT_TRUE(office.Emulator().Control(c.control));
    }
    int notified = 0;
    printer.onChecked = [&] { ++notified; };
    printer.CheckFiscalPrinter();
    EXPECT_EQ(printer.State(), c.state);
    EXPECT_EQ(printer.Caption(), c.caption);
    EXPECT_EQ(printer.Picture(), c.picture);
    EXPECT_EQ(!printer.LastError().empty(), c.errorText) << printer.LastError();
    EXPECT_EQ(notified, 1);
    printer.ClearError();
    EXPECT_TRUE(printer.LastError().empty());
}

INSTANTIATE_TEST_SUITE_P(Printer, CheckFiscalPrinterTest,
                         ::testing::Values(CheckCase{"Working", "", PrinterState::Ok, "FP is On",
                                                     "PrinterStatusWhite.BMP", false},
                                           CheckCase{"OutOfPaper", "paper out", PrinterState::Ok,
                                                     "NO PAPER", "PrinterStatusYellow.BMP", true},
                                           CheckCase{"SwitchedOff", "off", PrinterState::Error,
                                                     "MISSED!", "PrinterStatusRed.BMP", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckFiscalPrinter, WithoutAnAutomationObjectIsAnError) {
    officetest::TestOffice office;
    FiscalPrinter printer(nullptr);
    printer.ReadTuning();
    EXPECT_FALSE(printer.ServerAssigned());
    printer.CheckFiscalPrinter();
    EXPECT_EQ(printer.State(), PrinterState::Error);
    EXPECT_EQ(printer.Caption(), "Check FP");
}

TEST(FiscalPrinterTuning, PortAndSpeedComeFromTheFileAndChangesAreWrittenBack) {
    officetest::TestOffice office;
    FiscalPrinter printer(nullptr);
    printer.ReadTuning();
    EXPECT_FALSE(printer.PortAndSpeedSet()); // a fresh file has empty lines 12 and 14
    printer.SetTuningLines({{12, "3"}, {14, "9600"}});
    EXPECT_TRUE(printer.PortAndSpeedSet());
    EXPECT_EQ(office.ConfigLine("tuning.ini", 12), "3");
    EXPECT_EQ(office.ConfigLine("tuning.ini", 14), "9600");
    EXPECT_EQ(office.ConfigLine("tuning.ini", 6), "Тестов магазин"); // the rest as it was
}

} // namespace
