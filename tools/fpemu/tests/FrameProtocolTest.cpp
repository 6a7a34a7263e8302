// The frame protocol as a client meets it: answers, NAK, SYN, repeated sequence numbers and the
// status bits of refused commands.
#include "EmulatorProcess.h"
#include "RawClient.h"

#include <gtest/gtest.h>

#include <regex>

namespace fpemu_test {
namespace {

namespace fs = std::filesystem;

// Command bytes as sent in request frames; the reply echoes the byte back in its command field.
// PrinterModelTest.cpp uses the same values under the same names.
constexpr std::uint8_t kOpenReceipt = 0x30;
constexpr std::uint8_t kSale = 0x31;
constexpr std::uint8_t kPayment = 0x35;
constexpr std::uint8_t kCloseReceipt = 0x38;
constexpr std::uint8_t kGetDateTime = 0x3E;
constexpr std::uint8_t kDailyReport = 0x45;
constexpr std::uint8_t kStatus = 0x4A;
constexpr std::uint8_t kCloseStatus = 0x4C;
constexpr std::uint8_t kSetTaxes = 0x60;

// A dangling COM7 link is planted before start. The emulator must point it at its own
// pseudo-terminal, answer through it, exit with 0 and remove the link.
TEST(EmulatorLifecycle, AnnouncesItselfReplacesAStaleLinkAndRemovesTheLinkAtExit) {
    TEmulatorProcess::TSettings settings;
    settings.port = 7;
    // The callback gets the ports folder before the emulator runs. The folder is created first
    // because create_symlink fails when its parent is missing.
    settings.beforeStart = [](const fs::path& ports) {
        fs::create_directories(ports);
        fs::create_symlink("/dev/pts/does-not-exist", ports / "COM7");
    };
    TEmulatorProcess emulator(settings);

    std::smatch match;
    // regex_match must match the whole ready line; the capture group is the pseudo-terminal the
    // emulator opened.
    ASSERT_TRUE(std::regex_match(emulator.ReadyLine(), match,
                                 std::regex("fpemu: serving COM7 on (/dev/pts/[0-9]+)")))
        << emulator.ReadyLine();
    // The link must now name the announced terminal rather than the dead target planted above.
    EXPECT_EQ(fs::read_symlink(emulator.Link()).string(), match[1].str());
    EXPECT_TRUE(TRawClient(emulator.Link()).Exchange(kGetDateTime).Ok());

    EXPECT_EQ(emulator.Stop(), 0);
    // symlink_status inspects the link entry itself. Plain exists follows the link, so it would
    // also report false for a link left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(emulator.Link())));
}

TEST(EmulatorLifecycle, CreatesAMissingPortsFolder) {
    TEmulatorProcess::TSettings settings;
    // None of the three nested folders exist beforehand, so the emulator has to create the whole
    // chain before it can place the link.
    settings.portsSubfolder = "shop/printers/ports";
    TEmulatorProcess emulator(settings);
    EXPECT_TRUE(TRawClient(emulator.Link()).Exchange(kGetDateTime).Ok());
}

// Paced at the line speed (no --fast), as a client at 9600 baud meets it.
TEST(FrameProtocol, AnswerCarriesTheRequestsSequenceAndCommandAndAValidChecksum) {
    TEmulatorProcess::TSettings settings;
    // Without fast mode, answers are paced as the comment above describes. The client below opens
    // the line at 9600 baud to match.
    settings.fast = false;
    TEmulatorProcess emulator(settings);
    TRawClient client(emulator.Link(), 9600);

    // ExchangeWith chooses the sequence byte itself. 0x5A lies inside the 0x20..0x7F range that
    // the NAK cases below show is accepted.
    const TReply time = client.ExchangeWith(0x5A, kGetDateTime);
    EXPECT_TRUE(time.wellFormed);
    EXPECT_TRUE(time.checksumOk);
    EXPECT_EQ(time.sequence, 0x5A);
    EXPECT_EQ(time.command, kGetDateTime);
    EXPECT_TRUE(std::regex_match(time.data, std::regex(R"(\d\d-\d\d-\d\d \d\d:\d\d:\d\d)")))
        << time.data;

    // The status command answers with the six status bytes as its data.
    const TReply status = client.ExchangeWith(0x7F, kStatus, "W");
    ASSERT_TRUE(status.Ok());
    ASSERT_EQ(status.data.size(), 6u);
    // Each data byte must equal the status byte parsed from the frame's status block, so the same
    // six bytes appear twice in one answer.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<std::uint8_t>(status.data[i]), status.status[i]) << "S" << i;
    // A freshly started emulator has every status bit clear.
    EXPECT_EQ(status.status, (std::array<std::uint8_t, 6>{}));
}

// Each corrupted frame must be answered with NAK alone. A close status afterwards proves that none
// of the open-receipt frames ran.
TEST(FrameProtocol, BrokenFramesGetNakAndAreNotExecuted) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    // Corruptions below are made by position: byte 1 is the length, the sixth byte from the end
    // the postamble, the last byte the terminator, and the one before it part of the checksum.
    const std::string good = RequestFrame(0x21, kOpenReceipt, "1,0000,1");

    struct TCase {
        const char* name;
        std::string frame;
    };
    std::vector<TCase> cases;
    std::string frame = good;
    // Flipping the lowest bit changes one checksum byte while leaving everything else valid.
    frame[frame.size() - 2] ^= 0x01;
    cases.push_back({"wrong checksum", frame});
    frame = good;
    frame[frame.size() - 6] = 0x06;
    cases.push_back({"wrong postamble", frame});
    frame = good;
    frame.back() = 0x04;
    cases.push_back({"wrong terminator", frame});
    // 0x1F and 0x80 sit just outside the 0x20..0x7F sequence range.
    cases.push_back({"sequence below 0x20", RequestFrame(0x1F, kOpenReceipt, "1,0000,1")});
    cases.push_back({"sequence above 0x7F", RequestFrame(0x80, kOpenReceipt, "1,0000,1")});
    frame = good;
    frame[1] = 0x23;
    cases.push_back({"length below any frame", frame});
    frame = good;
    // The length claims one byte more than was sent, so the frame cannot be complete as declared.
    frame[1] = static_cast<char>(frame[1] + 1);
    cases.push_back({"length beyond the frame", frame});

    for (const TCase& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_TRUE(client.Send(item.frame).nak);
    }
    // The same client keeps going after seven NAKs, which also checks that the link is not left
    // out of step.
    const TReply status = client.Exchange(kCloseStatus);
    ASSERT_TRUE(status.Ok());
    // One digit at offset 0 reads 0 when no receipt is open.
    EXPECT_EQ(DigitsAt(status.data, 0, 1), 0) << "a refused frame opened a receipt";
}

TEST(FrameProtocol, BytesBeforeThePreambleAreSkipped) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    // CR, LF, 0x03 and text before the preamble must be dropped, and the frame after them answered
    // normally with its own sequence 0x44.
    const TReply reply = client.Send("\r\n\x03noise" + RequestFrame(0x44, kGetDateTime, {}));
    EXPECT_TRUE(reply.Ok());
    EXPECT_EQ(reply.sequence, 0x44);
}

TEST(FrameProtocol, RepeatedSequenceAndCommandGetThePreviousAnswerWithoutSecondExecution) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    ASSERT_TRUE(client.ExchangeWith(0x30, kOpenReceipt, "1,0000,1").Ok());

    // The identical frame is sent twice, as a client does when it retransmits after losing an
    // answer.
    const std::string sale = RequestFrame(0x31, kSale, "Sugar\tA+1.00");
    const TReply first = client.Send(sale);
    const TReply repeated = client.Send(sale);
    ASSERT_TRUE(first.Ok());
    // The second reply is compared byte for byte with the first: the stored answer is resent.
    EXPECT_EQ(repeated.raw, first.raw);
    // Four digits at offset 2 count the sale lines. 1 means the repeated sale was not booked
    // again.
    EXPECT_EQ(DigitsAt(client.ExchangeWith(0x32, kCloseStatus, "T").data, 2, 4), 1);

    // The same sequence number with another command, or with other data, is a new command.
    ASSERT_TRUE(client.ExchangeWith(0x32, kSale, "Salt\tA+2.00").Ok());
    ASSERT_TRUE(client.ExchangeWith(0x32, kSale, "Salt\tA+2.50").Ok());
    const TReply status = client.ExchangeWith(0x33, kCloseStatus, "T");
    EXPECT_EQ(DigitsAt(status.data, 2, 4), 3);
    // Three lines: Sugar 1.00 + Salt 2.00 + Salt 2.50 = 5.50.
    EXPECT_DOUBLE_EQ(AmountField(status.data, 3), 5.50);
}

TEST(FrameProtocol, DailyReportSendsSynBytesBeforeItsAnswer) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    ASSERT_TRUE(client.Exchange(kOpenReceipt, "1,0000,1").Ok());
    // 1.50 × 2.000 gives a single sale of 3.00, which the report fields below carry.
    ASSERT_TRUE(client.Exchange(kSale, "Bread\tB+1.50*2.000").Ok());
    ASSERT_TRUE(client.Exchange(kPayment, "\tP+5.00").Ok());
    ASSERT_TRUE(client.Exchange(kCloseReceipt).Ok());

    const TReply report = client.Exchange(kDailyReport, "0");
    // SYN bytes arrive before the answer frame while the report runs; the reply records how many
    // came.
    EXPECT_GT(report.syns, 0);
    ASSERT_TRUE(report.Ok());
    EXPECT_EQ(DigitsAt(report.data, 0, 4), 1);
    // Fields 2 and 4 carry the 3.00 of the one sale and field 3 stays at zero.
    EXPECT_DOUBLE_EQ(AmountField(report.data, 2), 3.00);
    EXPECT_DOUBLE_EQ(AmountField(report.data, 3), 0.00);
    EXPECT_DOUBLE_EQ(AmountField(report.data, 4), 3.00);
}

// One refusal case: setup commands, then the command that must be refused, then the status bits
// that refusal must raise.
struct TRefusal {
    const char* name;
    std::vector<std::pair<std::uint8_t, std::string>> before; // commands that must succeed first
    std::uint8_t command;
    std::string data;
    // Error number n maps to status byte n / 10, bit n % 10. For example, 23 is byte 2, bit 3.
    std::vector<int> bits; // every status bit expected, by error number
};

// Google Test calls this overload when it prints a parameter, so failures show the case name
// instead of a byte dump.
void PrintTo(const TRefusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class RefusedCommand : public testing::TestWithParam<TRefusal> {};

TEST_P(RefusedCommand, SetsExactlyTheStatusBitsOfAPrinter) {
    const TRefusal& refusal = GetParam();
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    // Each setup command must succeed; otherwise the refusal would be tested in some other state
    // than intended.
    for (const auto& [command, data] : refusal.before)
        ASSERT_TRUE(client.Exchange(command, data).Ok()) << "command " << int(command);

    const TReply reply = client.Exchange(refusal.command, refusal.data);
    // A refused command still gets a well-formed answer, not a NAK. Only its status block is
    // judged.
    ASSERT_TRUE(reply.wellFormed);
    std::array<std::uint8_t, 6> expected{};
    // For {11, 5, 23}: 11 sets byte 1 bit 1 (0x02), 5 sets byte 0 bit 5 (0x20), 23 sets byte 2 bit
    // 3 (0x08). Comparing the whole array also rejects any extra bit.
    for (int bit : refusal.bits)
        expected[static_cast<std::size_t>(bit / 10)] |= static_cast<std::uint8_t>(1 << (bit % 10));
    EXPECT_EQ(reply.status, expected);
}

// Error numbers: 0 syntax, 1 invalid command, 5 general error, 11 not allowed, 23 fiscal
// receipt open.
const std::pair<std::uint8_t, std::string> kOpen{kOpenReceipt, "1,0000,1"};
// A 5.00 sale in group A, used as setup before the close and payment refusals.
const std::pair<std::uint8_t, std::string> kSaleOf5{kSale, "Milk\tA+5.00"};

// Every case expects bit 5 alongside its specific error. Exactly the cases whose setup opens a
// receipt also expect 23. The case name becomes the test name, so names must be valid and unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommand,
    testing::Values(
        TRefusal{"UnknownCommand", {}, 0x22, "", {1, 5}},
        TRefusal{"SaleWithoutTab", {kOpen}, kSale, "Milk A+5.00", {0, 5, 23}},
        TRefusal{"UnparsablePrice", {kOpen}, kSale, "Milk\tA+5.x0", {0, 5, 23}},
        TRefusal{"WrongFieldCount", {}, kSetTaxes, "10,20,30", {0, 5}},
        TRefusal{"SaleWithoutReceipt", {}, kSale, "Milk\tA+5.00", {11, 5}},
        TRefusal{"OpenWhileOpen", {kOpen}, kOpenReceipt, "1,0000,1", {11, 5, 23}},
        TRefusal{"CloseUnpaid", {kOpen, kSaleOf5}, kCloseReceipt, "", {11, 5, 23}},
        TRefusal{"ClosePartlyPaid",
                 {kOpen, kSaleOf5, {kPayment, "\tP+2.00"}},
                 kCloseReceipt,
                 "",
                 {11, 5, 23}},
        TRefusal{"CardPaysMoreThanDue", {kOpen, kSaleOf5}, kPayment, "\tD+9.00", {11, 5, 23}},
        TRefusal{"DailyReportInReceipt", {kOpen}, kDailyReport, "0", {11, 5, 23}},
        TRefusal{"SaleAfterPayment",
                 {kOpen, kSaleOf5, {kPayment, "\tP+2.00"}},
                 kSale,
                 "Milk\tA+5.00",
                 {11, 5, 23}}),
    [](const testing::TestParamInfo<TRefusal>& info) { return std::string(info.param.name); });

} // namespace
} // namespace fpemu_test
