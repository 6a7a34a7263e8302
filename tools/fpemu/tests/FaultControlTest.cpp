// Faults switched through the control file while the emulator runs.
#include "EmulatorProcess.h"
#include "RawClient.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fpemu_test {
namespace {

namespace fs = std::filesystem;

// Command bytes that the raw client puts into the request frame.
constexpr std::uint8_t kOpenReceipt = 0x30;
constexpr std::uint8_t kSale = 0x31;
constexpr std::uint8_t kPayment = 0x35;
constexpr std::uint8_t kCloseReceipt = 0x38;
constexpr std::uint8_t kGetDateTime = 0x3E;
constexpr std::uint8_t kLastRecord = 0x40;
constexpr std::uint8_t kDailyReport = 0x45;
constexpr std::uint8_t kStatus = 0x4A;
constexpr std::uint8_t kCloseStatus = 0x4C;
constexpr std::uint8_t kClearDisplay = 0x21;
constexpr std::uint8_t kDisplayUpper = 0x2F;
constexpr std::uint8_t kDisplayBoth = 0x64;
constexpr std::uint8_t kOpenDrawer = 0x6A;

// These are error numbers, status byte index times ten plus bit: 20 is S2 bit 0, 5 is S0 bit 5 and
// 11 is S1 bit 1.
constexpr int kOutOfPaper = 20;
constexpr int kGeneralError = 5;
constexpr int kNotAllowed = 11;

// The answer to the receipt-status command holds 1 at its first position while a receipt is open.
bool ReceiptOpen(TRawClient& client) {
    return DigitsAt(client.Exchange(kCloseStatus).data, 0, 1) == 1;
}

// Counts the lines that contain the piece, not the number of times it occurs.
int CountLines(const std::string& text, const std::string& piece) {
    int count = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (line.find(piece) != std::string::npos) ++count;
    return count;
}

TEST(FaultControl, PaperOutRefusesPrintingButTheStatusCommandStillAnswers) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    ASSERT_TRUE(emulator.Control("paper out"));

    const TReply status = client.Exchange(kStatus, "W");
    ASSERT_TRUE(status.wellFormed);
    EXPECT_TRUE(status.Has(kOutOfPaper));
    EXPECT_TRUE(status.Has(kGeneralError));
    ASSERT_EQ(status.data.size(), 6u);
    // Error 20 is byte 2 bit 0, so the status data itself shows the paper bit.
    EXPECT_EQ(static_cast<std::uint8_t>(status.data[2]) & 1, 1);

    const TReply open = client.Exchange(kOpenReceipt, "1,0000,1");
    EXPECT_TRUE(open.Has(kOutOfPaper));
    EXPECT_TRUE(open.Has(kGeneralError));
    // The refused open left no receipt behind.
    EXPECT_FALSE(ReceiptOpen(client));
    // Commands that print nothing are not troubled by the paper.
    EXPECT_TRUE(client.Exchange(kGetDateTime).Ok());

    ASSERT_TRUE(emulator.Control("paper in"));
    EXPECT_TRUE(client.Exchange(kOpenReceipt, "1,0000,1").Ok());
    EXPECT_TRUE(client.Exchange(kStatus, "W").Ok());
}

TEST(FaultControl, SwitchedOffPrinterNeitherAnswersNorExecutes) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    ASSERT_TRUE(emulator.Control("off"));
    EXPECT_TRUE(client.Exchange(kOpenReceipt, "1,0000,1").silent);
    EXPECT_TRUE(client.Send("\x01\x24garbage").silent) << "no NAK either";

    ASSERT_TRUE(emulator.Control("on"));
    // The receipt is still closed after "on", so the open sent while the printer was off was never
    // executed.
    EXPECT_FALSE(ReceiptOpen(client));
}

TEST(FaultControl, NakRefusesTheNextWellFormedFramesWithoutExecutingThem) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    ASSERT_TRUE(emulator.Control("nak 2"));
    // The client repeats the sequence number after a NAK; the third attempt goes through and
    // is executed once.
    const std::string open = RequestFrame(0x40, kOpenReceipt, "1,0000,1");
    EXPECT_TRUE(client.Send(open).nak);
    EXPECT_TRUE(client.Send(open).nak);
    EXPECT_TRUE(client.Send(open).Ok());
    // The receipt is open once, although the frame was sent three times.
    EXPECT_TRUE(ReceiptOpen(client));
}

TEST(FaultControl, CorruptedAnswersBreakTheLayoutAndTheRepeatGetsTheRealAnswer) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    ASSERT_TRUE(client.Exchange(kOpenReceipt, "1,0000,1").Ok());
    ASSERT_TRUE(emulator.Control("corrupt 3"));

    // Three answers, each broken at another place.
    std::vector<std::string> broken;
    for (int i = 0; i < 3; ++i) {
        const TReply reply = client.Exchange(kGetDateTime);
        // The broken answer still arrives whole; the client reads all of it and only then finds it
        // malformed.
        EXPECT_TRUE(reply.complete);
        EXPECT_FALSE(reply.wellFormed);
        broken.push_back(reply.raw);
    }
    // Only the first two answers are compared; different raw bytes show the break moves to another
    // place.
    EXPECT_NE(broken[0], broken[1]);

    ASSERT_TRUE(emulator.Control("corrupt 1"));
    // Sequence 0x50 is sent twice with the same bytes, as a client repeats after a broken answer.
    const std::string sale = RequestFrame(0x50, kSale, "Tea\tA+2.00");
    EXPECT_FALSE(client.Send(sale).wellFormed);
    EXPECT_TRUE(client.Send(sale).Ok());
    // An item count of 1 shows the repeat got the real answer without a second sale.
    EXPECT_EQ(DigitsAt(client.Exchange(kCloseStatus, "T").data, 2, 4), 1) << "sold twice";
}

TEST(FaultControl, SlowSynSpacesTheSynBytesAndZeroRestoresTheNormalSpacing) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    // The daily report works for about 1.5 s: at most one SYN a second, then a SYN every 60 ms.
    ASSERT_TRUE(emulator.Control("slow-syn 1000"));
    // With 1000 ms between SYNs, only one or two fit into a report of about 1.5 s.
    const TReply slow = client.Exchange(kDailyReport, "2");
    EXPECT_TRUE(slow.Ok());
    EXPECT_GE(slow.syns, 1);
    EXPECT_LE(slow.syns, 2);

    ASSERT_TRUE(emulator.Control("slow-syn 0"));
    const TReply normal = client.Exchange(kDailyReport, "2");
    EXPECT_TRUE(normal.Ok());
    // With 60 ms between SYNs, the same report sends at least five.
    EXPECT_GE(normal.syns, 5);
}

TEST(FaultControl, FramesLogRecordsBothDirectionsAndCanBeSwitched) {
    {
        // Given on the command line.
        const fs::path log = MakeTestFolder() / "frames.log";
        TEmulatorProcess::TSettings settings;
        settings.arguments = {"--frames-log", log.string()};
        TEmulatorProcess emulator(settings);
        TRawClient client(emulator.Link());
        ASSERT_TRUE(client.Exchange(kGetDateTime).Ok());
        std::string bad = RequestFrame(0x70, kGetDateTime, {});
        // Flipping a bit in the byte after the 05 spoils the frame, which draws a NAK (15) instead
        // of an answer.
        bad[5] ^= 1;
        ASSERT_TRUE(client.Send(bad).nak);
        ASSERT_TRUE(client.Exchange(0x2D).Ok()); // paper cut: works for a while with SYN

        const std::string text = FileText(log);
        // Only the first request matches this line, because the spoiled frame carries sequence
        // 0x70.
        EXPECT_EQ(CountLines(text, "<- 01 24 20 3E 05"), 1) << text;
        // There are two answers, for the date/time request and the paper cut; the spoiled frame
        // got only the NAK.
        EXPECT_EQ(CountLines(text, "-> 01 "), 2) << text;
        EXPECT_EQ(CountLines(text, "-> 15"), 1) << text;
        EXPECT_GE(CountLines(text, "-> 16"), 1) << text;

        ASSERT_TRUE(emulator.Control("frames-log off"));
        ASSERT_TRUE(client.Exchange(kGetDateTime).Ok());
        // While the log is off, the file stays byte for byte the same.
        EXPECT_EQ(FileText(log), text);
        // The test removes this folder itself, because it came from MakeTestFolder and not from
        // the emulator.
        fs::remove_all(log.parent_path());
    }
    {
        // Switched on later: written beside the link.
        TEmulatorProcess emulator;
        TRawClient client(emulator.Link());
        ASSERT_TRUE(emulator.Control("frames-log on"));
        ASSERT_TRUE(client.Exchange(kGetDateTime).Ok());
        // Port 4 is the default in TSettings, so the file is COM4.frames.
        const std::string text = FileText(emulator.Ports() / "COM4.frames");
        EXPECT_EQ(CountLines(text, "<- 01 "), 1) << text;
        EXPECT_EQ(CountLines(text, "-> 01 "), 1) << text;
    }
}

TEST(FaultControl, ResetGivesAFreshPrinterAndForgetsTheLastAnswer) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    ASSERT_TRUE(client.Exchange(kOpenReceipt, "1,0000,1").Ok());
    ASSERT_TRUE(client.Exchange(kSale, "Bread\tA+1.00").Ok());
    ASSERT_TRUE(client.Exchange(kPayment, "\tP").Ok());
    ASSERT_TRUE(client.Exchange(kCloseReceipt).Ok());
    ASSERT_TRUE(client.Exchange(kDailyReport, "0").Ok());
    // Sequence 0x60 is kept so that the very same frame can be sent again after the reset.
    const std::string open = RequestFrame(0x60, kOpenReceipt, "1,0000,1");
    ASSERT_TRUE(client.Send(open).Ok());

    ASSERT_TRUE(emulator.Control("reset"));
    // The last fiscal memory record is 0, so the daily report written before the reset is gone.
    EXPECT_EQ(DigitsAt(client.Exchange(kLastRecord).data, 0, 4), 0);
    EXPECT_FALSE(ReceiptOpen(client));
    // Same sequence and command as before the reset: a new command for the fresh printer.
    const TReply again = client.Send(open);
    EXPECT_TRUE(again.Ok());
    // The open is not answered from the remembered reply; it opens receipt number 1 again.
    EXPECT_EQ(Field(again.data, 1), "1") << "the receipt counters start again";
    EXPECT_TRUE(ReceiptOpen(client));
}

TEST(FaultControl, UnpluggedDisplayAndDrawerRefuseTheirCommandsUntilPluggedAgain) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    ASSERT_TRUE(client.Exchange(kDisplayBoth, "Cash Server TAVREN").Ok());
    ASSERT_TRUE(emulator.Control("display unplug"));
    for (const std::uint8_t command : {kDisplayBoth, kDisplayUpper, kClearDisplay}) {
        const TReply refused = client.Exchange(command, "Other");
        EXPECT_TRUE(refused.Has(kNotAllowed)) << int(command);
        EXPECT_TRUE(refused.Has(kGeneralError)) << int(command);
    }
    // The display file still holds two lines, the text and an empty lower line, written before the
    // unplug.
    EXPECT_EQ(FileText(emulator.Display()), "Cash Server TAVREN\n\n") << "the glass keeps its text";
    // The drawer is a cable of its own; a reset plugs nothing back in.
    EXPECT_TRUE(client.Exchange(kOpenDrawer, "5").Ok());
    // Two control lines go in one message; the checks below show that the reset leaves both cables
    // unplugged.
    ASSERT_TRUE(emulator.Control("drawer unplug\nreset"));
    const TReply drawer = client.Exchange(kOpenDrawer, "5");
    EXPECT_TRUE(drawer.Has(kNotAllowed));
    EXPECT_TRUE(client.Exchange(kDisplayBoth, "Other").Has(kNotAllowed));
    EXPECT_TRUE(client.Exchange(kGetDateTime).Ok()) << "the printer itself still works";

    ASSERT_TRUE(emulator.Control("display plug\ndrawer plug"));
    EXPECT_TRUE(client.Exchange(kDisplayBoth, "Back").Ok());
    // Once plugged in again, the display file holds only the new text.
    EXPECT_EQ(FileText(emulator.Display()), "Back\n\n");
    EXPECT_TRUE(client.Exchange(kOpenDrawer, "5").Ok());
}

TEST(FaultControl, UnknownLinesAreAcknowledgedAndChangeNothing) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    // A comment, an unknown word and a bad count are all acknowledged, so Control still returns
    // true.
    EXPECT_TRUE(emulator.Control("# a comment\npaper sideways\nnak many\n"));
    EXPECT_TRUE(client.Exchange(kGetDateTime).Ok());
}

} // namespace
} // namespace fpemu_test
