// The frame layer against a scripted printer on a real pseudo-terminal.

#include "FP7140.h"
#include "FakePrinter.h"

#include <gtest/gtest.h>

using namespace fp;
using fptest::AnswerFrame;
using fptest::Bytes;
using fptest::FakePrinter;
using fptest::Request;

namespace {

// A lone NAK byte, the refusal answer several tests send.
const Bytes Nak{0x15};

Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// Checks the request layout: 0x01, LEN, SEQ, CMD, data, 0x05, four checksum characters and 0x03,
// with LEN 0x24 when there is no data.
TEST(Frame, LayoutLengthAndChecksum) {
    TFP7140 fp(1, 9600);
    fp.BuildFrame(0x21, nullptr, 0);
    const Bytes empty(fp.RequestFrame(), fp.RequestFrame() + fp.RequestLength());
    // 0x24 + 0x20 + 0x21 + 0x05 = 0x6A, written nibble by nibble plus 0x30.
    EXPECT_EQ(empty, (Bytes{0x01, 0x24, 0x20, 0x21, 0x05, 0x30, 0x30, 0x36, 0x3A, 0x03}));

    // The 0xFF bytes push the sum past one byte, so the second and third nibbles both matter.
    const std::uint8_t data[] = {'A', 0xFF, 0xFF};
    fp.BuildFrame(0x31, data, 3);
    const Bytes withData(fp.RequestFrame(), fp.RequestFrame() + fp.RequestLength());
    const unsigned sum = 0x27 + 0x21 + 0x31 + 'A' + 0xFF + 0xFF + 0x05; // 0x2A4
    // Three data bytes join the ten fixed ones, and LEN 0x27 is 0x24 plus three.
    ASSERT_EQ(withData.size(), 13u);
    EXPECT_EQ(withData[1], 0x27);
    EXPECT_EQ(withData[2], 0x21);
    // Checksum characters sit at indexes 8 to 11; the top nibble of 0x2A4 is zero, hence the fixed
    // 0x30.
    EXPECT_EQ(Bytes(withData.begin() + 8, withData.begin() + 12),
              (Bytes{0x30, static_cast<std::uint8_t>(0x30 + (sum >> 8)),
                     static_cast<std::uint8_t>(0x30 + ((sum >> 4) & 15)),
                     static_cast<std::uint8_t>(0x30 + (sum & 15))}));
}

TEST(Frame, SequenceWrapsFrom7FTo20) {
    TFP7140 fp(1, 9600);
    std::vector<int> seen;
    // The range 0x20..0x7F holds 96 numbers, so index 95 is 0x7F and the 97th call returns 0x20
    // again.
    for (int k = 0; k < 97; ++k)
        seen.push_back(fp.NextSequence());
    EXPECT_EQ(seen.front(), 0x20);
    EXPECT_EQ(seen[95], 0x7F);
    EXPECT_EQ(seen[96], 0x20);
}

TEST(Frame, CallerLineFormatIsIgnored) {
    // The size, parity and stop-bit arguments 2, 2 and 7 are discarded: the line reads back as 8
    // bits with parity and stop-bit codes 0, while port and speed are kept.
    TFP7140 fp(3, 19200, 2, 2, 7);
    EXPECT_EQ(fp.ByteSize(), 8);
    EXPECT_EQ(fp.Parity(), 0);
    EXPECT_EQ(fp.StopBits(), 0);
    EXPECT_EQ(fp.BaudRate(), 19200u);
    EXPECT_EQ(fp.PortNumber(), 3);
}

TEST(Exchange, AnswerDataAndStatusAreKept) {
    FakePrinter printer;
    printer.AnswerWith("12,34");
    TFP7140 fp(printer.Port(), 115200);
    ASSERT_TRUE(fp.ExecuteCommand(0x41, "X"));
    EXPECT_EQ(fp.GetFAnswer2String(), "12,34");
    // -1 is the no-error code, as the StatusTable rows with empty messages also show.
    EXPECT_EQ(fp.LastErrorCode, -1);
    EXPECT_FALSE(fp.Active()) << "the port is held only during an exchange";
    const auto requests = printer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The first command of a fresh object carries sequence 0x20.
    EXPECT_EQ(requests[0].sequence, 0x20);
    EXPECT_EQ(requests[0].data, "X");
}

TEST(Exchange, SynBytesWrongChecksumAndShortLength) {
    FakePrinter printer;
    printer.SetResponder([](const Request& r, int index) {
        // Index 0 gets data ABC behind five SYN bytes with one checksum character corrupted; every
        // later answer has its LEN cut to 0x2A.
        Bytes answer = AnswerFrame(r, index == 0 ? "ABC" : "");
        if (index == 0) {
            answer[answer.size() - 2] ^= 0x0F; // checksums are not verified
            return Cat(Bytes(5, 0x16), answer);
        }
        answer[1] = 0x2A; // a LEN below 0x2C carries no data
        return answer;
    });
    TFP7140 fp(printer.Port(), 115200);
    ASSERT_TRUE(fp.ExecuteCommand(0x45, "0"));
    EXPECT_EQ(fp.GetFAnswer2String(), "ABC");
    // The second answer claims no data; its separator must follow the command at once.
    ASSERT_TRUE(fp.ExecuteCommand(0x45, "0"));
    EXPECT_EQ(fp.AnswerLength(), 0u);
    EXPECT_EQ(fp.AnswerData()[0], 0);
}

struct RetryCase {
    const char* name;
    std::function<Bytes(const Request&)> badAnswer;
};

class Retry : public ::testing::TestWithParam<RetryCase> {};

TEST_P(Retry, FailedAttemptRepeatsTheSameSequence) {
    FakePrinter printer;
    auto bad = GetParam().badAnswer;
    printer.SetResponder(
        [bad](const Request& r, int index) { return index < 2 ? bad(r) : AnswerFrame(r, "OK"); });
    TFP7140 fp(printer.Port(), 115200);
    fp.NextSequence(); // start away from 0x20
    ASSERT_TRUE(fp.ExecuteCommand(0x4A, "W")) << fp.LastErrorMessage;
    const auto requests = printer.Requests();
    // All three attempts repeat 0x21, and only the success moves the counter on to 0x22.
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& r : requests)
        EXPECT_EQ(r.sequence, 0x21);
    EXPECT_EQ(fp.CurrentSequence(), 0x22);
}

// The name field becomes each case's test name suffix.
INSTANTIATE_TEST_SUITE_P(
    Answers, Retry,
    ::testing::Values(RetryCase{"Nak", [](const Request&) { return Nak; }},
                      RetryCase{"WrongSequence",
                                [](const Request& r) {
                                    Request other = r;
                                    // The same frame, but one sequence number higher than the
                                    // request's.
                                    other.sequence = static_cast<std::uint8_t>(r.sequence + 1);
                                    return AnswerFrame(other);
                                }},
                      RetryCase{"WrongCommand",
                                [](const Request& r) {
                                    Request other = r;
                                    // 0x30 differs from the 0x4A the test sends.
                                    other.command = 0x30;
                                    return AnswerFrame(other);
                                }},
                      RetryCase{"MissingTerminator",
                                [](const Request& r) {
                                    Bytes a = AnswerFrame(r);
                                    // The closing 0x03 is overwritten.
                                    a.back() = 0x00;
                                    return a;
                                }},
                      RetryCase{"Timeout", [](const Request&) { return Bytes{}; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Exchange, FourFailedAttemptsLeaveTheLastReason) {
    FakePrinter printer;
    printer.SetResponder([](const Request&, int) { return Nak; });
    TFP7140 fp(printer.Port(), 115200);
    EXPECT_FALSE(fp.ExecuteCommand(0x21));
    // Four NAKs bring four attempts and no fifth.
    EXPECT_EQ(printer.Requests().size(), 4u);
    EXPECT_EQ(fp.LastErrorCode, ErrorFrameRefused);
    EXPECT_EQ(fp.LastErrorMessage, "The printer refused the command (NAK)!");
    EXPECT_FALSE(fp.Active()) << "the line goes back to the other programs";
    EXPECT_EQ(fp.CurrentSequence(), 0x20) << "the next command repeats the unanswered number";
    // 0x20 stepped back is 0x7F: the answer to 0x7F is expected after the wrap.
    printer.AnswerWith("");
    TFP7140 wrapped(printer.Port(), 115200);
    // 95 steps use up 0x20..0x7E, so the first command here carries 0x7F and the next wraps to
    // 0x20.
    for (int k = 0; k < 95; ++k)
        wrapped.NextSequence();
    ASSERT_TRUE(wrapped.ExecuteCommand(0x21));
    EXPECT_EQ(printer.Requests().back().sequence, 0x7F);
    ASSERT_TRUE(wrapped.ExecuteCommand(0x21));
    EXPECT_EQ(printer.Requests().back().sequence, 0x20);
}

namespace {

// Fails the write of the first frame it sends, as a broken line would.
class BrokenWriteFP : public TFP7140 {
  public:
    using TFP7140::TFP7140;
    // Writes still to fail; with the post-decrement check, a value of 1 throws once and then lets
    // writes through.
    int failures = 1;
    std::size_t WriteBuffer(const std::uint8_t* bytes, std::size_t count) override {
        if (failures-- > 0) throw PortError("WriteBuffer, WriteFile");
        return TFP7140::WriteBuffer(bytes, count);
    }
};

} // namespace

TEST(Exchange, WriteFailureMovesToTheNextSequence) {
    FakePrinter printer;
    BrokenWriteFP fp(printer.Port(), 115200);
    // The failed write sends nothing yet still uses up 0x20, so the printer sees only the retry
    // with 0x21.
    ASSERT_TRUE(fp.ExecuteCommand(0x21));
    const auto requests = printer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].sequence, 0x21);
}

TEST(Exchange, FourWriteFailuresLeaveTheirOwnReasonAndReleaseThePort) {
    FakePrinter printer;
    printer.SetResponder([](const Request& r, int) {
        const std::uint8_t notAllowed[6] = {0x20, 0x02, 0, 0, 0, 0};
        return AnswerFrame(r.sequence, r.command, "", notAllowed);
    });
    BrokenWriteFP fp(printer.Port(), 115200);
    // No write failures for this first command, which leaves a status error behind as the previous
    // reason.
    fp.failures = 0;
    ASSERT_FALSE(fp.ExecuteCommand(0x30, "1,1,1"));
    ASSERT_EQ(fp.LastErrorMessage, "Command not allowed in this context!");
    // Every attempt of the next command now fails at the write, so none of its frames reach the
    // printer.
    fp.failures = CommandAttempts;
    EXPECT_FALSE(fp.ExecuteCommand(0x21));
    EXPECT_EQ(fp.LastErrorMessage, "WriteBuffer, WriteFile") << "not the previous command's";
    EXPECT_EQ(fp.LastErrorCode, -1);
    EXPECT_FALSE(fp.Active());
    EXPECT_EQ(printer.Requests().size(), 1u);
}

TEST(Exchange, PortThatCannotBeOpenedIsNotRetried) {
    FakePrinter printer;
    // No COM link exists for this port number, so opening fails, and the PortError leaves
    // ExecuteCommand as an exception rather than a false result.
    TFP7140 fp(printer.Port() + 5, 115200);
    try {
        fp.ExecuteCommand(0x21);
        FAIL() << "no exception";
    } catch (const PortError& e) {
        EXPECT_STREQ(e.what(), "Error openning.");
    }
    // The speed 12345 is refused when the line is set up, which fails the same way.
    TFP7140 badSpeed(printer.Port(), 12345);
    try {
        badSpeed.ExecuteCommand(0x21);
        FAIL() << "no exception";
    } catch (const PortError& e) {
        EXPECT_STREQ(e.what(), "Error setting DCB.");
    }
    EXPECT_TRUE(printer.Requests().empty());
}

TEST(Exchange, OverlongDataNeverLeaves) {
    FakePrinter printer;
    TFP7140 fp(printer.Port(), 115200);
    // LEN is 0x24 plus the data count, so MaxRequestData bytes fill LEN to 0xFF, the most one byte
    // holds.
    EXPECT_TRUE(fp.ExecuteCommand(0x2A, std::string(MaxRequestData, 'x')));
    EXPECT_EQ(printer.Requests().back().frame[1], 0xFF);
    // One byte more is refused before anything is written.
    EXPECT_FALSE(fp.ExecuteCommand(0x2A, std::string(MaxRequestData + 1, 'x')));
    EXPECT_EQ(fp.LastErrorCode, ErrorDataTooLong);
    EXPECT_EQ(printer.Requests().size(), 1u);
}

struct StatusCase {
    std::array<std::uint8_t, 6> status;
    int code;
    const char* message;
};

class StatusTable : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusTable, StatusBitsBecomeTheLastError) {
    const StatusCase c = GetParam();
    FakePrinter printer;
    // c is captured by reference; it is declared before printer, whose destructor joins the reader
    // thread, so c outlives every responder call.
    printer.SetResponder([&c](const Request& r, int) {
        std::uint8_t s[6];
        std::copy(c.status.begin(), c.status.end(), s);
        return AnswerFrame(r.sequence, r.command, "", s);
    });
    TFP7140 fp(printer.Port(), 115200);
    // Only the no-error code -1 lets ExecuteCommand return true.
    EXPECT_EQ(fp.ExecuteCommand(0x30, "1,1,1"), c.code == -1);
    EXPECT_EQ(fp.LastErrorCode, c.code);
    EXPECT_EQ(fp.LastErrorMessage, c.message);
    EXPECT_EQ(printer.Requests().size(), 1u) << "a status error is never retried";
    EXPECT_FALSE(fp.Active());
}

// Each row pairs six status bytes with a code and message: byte 0 bits give codes 0 to 4, byte 1
// gives 11 to 14, byte 2 gives 20, byte 4 gives 40 to 44 and byte 5 gives 50 to 52.
INSTANTIATE_TEST_SUITE_P(
    Bits, StatusTable,
    ::testing::Values(
        StatusCase{{0x00, 0, 0, 0, 0, 0}, -1, ""},
        StatusCase{{0x21, 0, 0, 0, 0, 0}, 0, "Syntax error in data"},
        StatusCase{{0x22, 0, 0, 0, 0, 0}, 1, "Invalid command!"},
        StatusCase{{0x30, 0, 0, 0, 0, 0}, 4, "Physical error in the printing device!"},
        StatusCase{{0x20, 0x02, 0, 0, 0, 0}, 11, "Command not allowed in this context!"},
        StatusCase{{0x20, 0x04, 0, 0, 0, 0}, 12, "Emergency RAM clearance!"},
        StatusCase{{0x20, 0x08, 0, 0, 0, 0}, 13, "Printing operation stopped and restarted!"},
        StatusCase{{0x20, 0x10, 0, 0, 0, 0}, 14, "RAM is corrupted!"},
        StatusCase{{0x20, 0, 0x01, 0, 0, 0}, 20, "The printer is out of paper!"},
        StatusCase{{0, 0, 0, 0, 0x21, 0}, 40, "Could not write to fiscal memory"},
        StatusCase{{0, 0, 0, 0, 0x30, 0}, 44, "Fiscal memory is full!"},
        StatusCase{{0, 0, 0, 0, 0x20, 0x01}, 50, "Fiscal memory is set in read-only mode!"},
        StatusCase{{0, 0, 0, 0, 0x20, 0x04}, 52, "Daily report not completed sucessfully!"},
        // the last bit found wins: paper over syntax, fiscal memory over both
        StatusCase{{0x21, 0, 0x01, 0, 0, 0}, 20, "The printer is out of paper!"},
        StatusCase{{0x21, 0, 0x01, 0, 0x21, 0x05}, 50, "Fiscal memory is set in read-only mode!"},
        // without the group flag the detail bits do not fail a command
        StatusCase{{0x00, 0, 0x01, 0, 0, 0}, -1, ""},
        StatusCase{{0, 0, 0, 0, 0x11, 0x05}, -1, ""}));

TEST(Errors, UnknownNumbersKeepTheirCode) {
    TFP7140 fp(1, 9600);
    // 33 has no message of its own.
    fp.SetError(33);
    EXPECT_EQ(fp.LastErrorCode, 33);
    EXPECT_EQ(fp.LastErrorMessage, "Unknown error!");
}

TEST(Exchange, SilentPrinterFailsAfterFourTimedOutAttempts) {
    FakePrinter printer;
    printer.SetResponder([](const Request&, int) { return Bytes{}; });
    TFP7140 fp(printer.Port(), 115200);
    // Each attempt times out, and the read error of the last one becomes the message; all four
    // reuse 0x20.
    EXPECT_FALSE(fp.ExecuteCommand(0x4A, "W"));
    EXPECT_EQ(fp.LastErrorMessage, "Error reading byte.");
    const auto requests = printer.Requests();
    ASSERT_EQ(requests.size(), 4u);
    for (const auto& r : requests)
        EXPECT_EQ(r.sequence, 0x20);
}
