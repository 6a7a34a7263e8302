// A whole fiscal receipt through the frame layer, printed by the emulator and read back from
// its paper journal.

#include "EmulatorProcess.h"
#include "FP7140.h"
#include "PrinterText.h"

#include <gtest/gtest.h>

using fpemu_test::TEmulatorProcess;

TEST(ReceiptOnPaper, FrameLayerPrintsAWholeReceipt) {
    TEmulatorProcess emulator;
    setenv("FP7140_PORTS", emulator.Ports().c_str(), 1);
    fp::TFP7140 printer(4, 115200);
    // Texts travel in the printer's code page; the tax groups are the Cyrillic letters.
    const auto text = [](const char* cp1251) { return fp::ToPrinterCodePage(cp1251); };
    ASSERT_TRUE(printer.OpenFiscalCheck(1, "0000", 1)) << printer.LastErrorMessage;
    ASSERT_TRUE(printer.SellQ(text("\xD5\xEB\xFF\xE1"), "", 0x81, '+', 1.45, 2, 0)); // Хляб, Б
    ASSERT_TRUE(printer.SellQ("Cola", "", 0x80, '+', 2.10, 1, -10));                 // А, -10 %
    double sub = 0, a = 0, b = 0, c = 0, d = 0;
    ASSERT_TRUE(printer.SubTotal(false, false, 0, sub, a, b, c, d));
    EXPECT_DOUBLE_EQ(sub, 4.79);
    ASSERT_TRUE(printer.Total(text("\xC2 \xE1\xF0\xEE\xE9"), "", 'P', '+', 10)); // В брой
    ASSERT_TRUE(printer.CloseFiscalCheck()) << printer.LastErrorMessage;

    const std::string paper = emulator.JournalText();
    for (const char* expected : {"Хляб", "2.000 x 1.45", "2.90 Б", "Cola", "-10.00%", "4.79",
                                 "10.00", "5.21", "ФИСКАЛЕН БОН"})
        EXPECT_NE(paper.find(expected), std::string::npos) << expected << " not on\n" << paper;

    // The day's totals know the receipt.
    double total = 0;
    ASSERT_TRUE(printer.GetDailyTaxes(total, a, b, c, d));
    EXPECT_DOUBLE_EQ(total, 4.79);
}
