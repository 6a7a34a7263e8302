// The till when its printer fails in the middle of a receipt, for each fault the emulator
// knows: the cashier reads the link's reason once through the error sink, the sale stays
// booked, and the printer is fine again once the fault is gone.

#include "ReceiptClosing.h"
#include "SaleSession.h"
#include "TestTill.h"

#include <gtest/gtest.h>

using namespace cashdesk;

TEST(PrinterFault, ShownOnceTheSaleStaysBookedAndThePrinterComesBack) {
    struct Fault {
        const char* on;
        const char* off;
        const char* shown;
    };
    // The answer faults are counted beyond the four attempts of a command, so that it is the
    // switching off that brings the printer back.
    const Fault faults[] = {
        {"fm-error on", "fm-error off", "Could not write to fiscal memory"},
        {"ram-error on", "ram-error off", "RAM is corrupted!"},
        {"wrong-sequence 100", "wrong-sequence 0", "Wrong answer from the printer!"},
        {"wrong-command 100", "wrong-command 0", "Wrong answer from the printer!"},
        {"nak-after-syn 100", "nak-after-syn 0", "The printer refused the command (NAK)!"},
    };
    tilltest::TestTill till;
    till.SetTuningLine(shopdata::tuning::ScanAddsOne, "1");
    till.AddArticle({"3800001000012", "A-1", "Хляб", "1.45", "Б"});
    till.UsePrinter();
    SaleSession s(till.Settings(), till.Connect(), till.NewPrinter());
    s.Operator().number = 2;
    s.Operator().name = "Петър Петров";
    std::vector<std::string> shown;
    s.Printer().SetErrorSink([&shown](const std::string& m) { shown.push_back(m); });
    s.Panel().StartUp(s.Till(), s.Printer());

    int booked = 0;
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.on);
        shown.clear();
        ASSERT_EQ(s.EnterText("3800001000012").kind, EntryOutcome::Added);
        ClosingResult r;
        r.tendered = s.CurrentReceipt().Total();
        const bool fiscal = CheckPrinterBeforeClosing(s.Till(), s.Panel(), s.Printer());
        ASSERT_TRUE(fiscal);
        r.booking = BookReceipt(s.Db(), s.CurrentReceipt(), s.Operator(), s.Till(), fiscal);
        ASSERT_TRUE(till.Emulator().Control(fault.on));
        FinishClosing(s.Db(), s.CurrentReceipt(), s.Operator(), s.Till(), s.Panel(), s.Printer(),
                      {}, fiscal, r);
        EXPECT_EQ(shown, std::vector<std::string>{fault.shown});
        EXPECT_EQ(till.Scalar("select count(*) from RETAILS"), std::to_string(++booked));
        EXPECT_TRUE(s.CurrentReceipt().Empty());

        ASSERT_TRUE(till.Emulator().Control(fault.off));
        EXPECT_EQ(s.Printer().StatusCheck(), "");
    }
}
