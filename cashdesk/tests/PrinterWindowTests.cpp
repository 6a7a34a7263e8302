// The sale window with the printer on the emulator: what the cashier sees when the printer is in
// the middle of something.

#include "CashdeskTexts.h"
#include "WindowFixture.h"
#include "WindowTexts.h"

#include <gtest/gtest.h>

using namespace cashdesk;
using namespace windowtest;

// The reprint of the last receipt while another one is being rung up prints the old one and
// leaves the new one on the screen, to be printed when it closes.
TEST_F(WindowTest, ReprintDuringAReceiptLeavesItToBePrinted) {
    till.UsePrinter();
    Start(till.NewPrinter());
    Login("1111");
    Scan("3800001000012");
    Key(Qt::Key_Return); // the first receipt: "Хляб"
    Scan("3800001000029");
    ASSERT_EQ(Rows(), 1);

    const std::size_t beforeReprint = till.Emulator().JournalText().size();
    dialogs.Then(Press("OK"));
    dialogs.Then(Press("OK")); // the confirmation
    Key(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_TRUE(dialogs.Any("TSecondTrue"));
    EXPECT_NE(tilltest::PaperSince(till, beforeReprint).find("Хляб"), std::string::npos);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 0), QString::fromUtf8("Сирене"));

    const std::size_t beforeClose = till.Emulator().JournalText().size();
    Key(Qt::Key_Return);
    EXPECT_EQ(Rows(), 0);
    const std::string paper = tilltest::PaperSince(till, beforeClose);
    EXPECT_NE(paper.find("Сирене"), std::string::npos) << paper;
    EXPECT_NE(paper.find("ФИСКАЛЕН БОН"), std::string::npos) << paper;
    // Sales 1.45 + 4.50; on the printer 1.45 twice (the reprint is a fiscal receipt too) + 4.50.
    EXPECT_EQ(till.Scalar("SELECT REPORT || '/' || NONFISCALREPORT FROM REPORTS"), "5.95/7.40");
}
