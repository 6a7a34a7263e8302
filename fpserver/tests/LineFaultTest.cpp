// The printer link against the emulator on a real pseudo-terminal: the line is given back after
// every exchange, and each fault of a real printer fails the command with its reason, without
// hanging, and leaves the next command working once the fault is gone.

#include "EmulatorProcess.h"
#include "FP7140.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

using fpemu_test::TEmulatorProcess;

namespace {

constexpr int EmulatorPort = 4;

bool StatusRead(fp::TFP7140& printer) {
    std::array<std::uint8_t, 6> status{};
    return printer.GetPrinterStatus(true, status);
}

} // namespace

// The emulator keeps its end of the line open, as a real device's driver does. A process that
// left the line exclusive behind it locks out every later ordinary user ("Error openning.").
TEST(LineRelease, OneProcessAfterAnotherOpensTheSamePort) {
    TEmulatorProcess emulator;
    setenv("FP7140_PORTS", emulator.Ports().c_str(), 1);

    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        fp::TFP7140 printer(EmulatorPort, 115200);
        ::_exit(StatusRead(printer) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first process failed";

    // Root may open an exclusive line anyway, so the flag itself is looked at as well.
    const int fd = ::open(emulator.Link().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    int exclusive = -1;
    EXPECT_EQ(::ioctl(fd, TIOCGEXCL, &exclusive), 0);
    ::close(fd);
    EXPECT_EQ(exclusive, 0) << "the line was left exclusive";

    fp::TFP7140 second(EmulatorPort, 115200);
    EXPECT_TRUE(StatusRead(second)) << second.LastErrorMessage;
    EXPECT_TRUE(StatusRead(second)) << second.LastErrorMessage;
}

struct LineFault {
    const char* name;
    const char* on;
    const char* off;
    const char* message;
};

class LineFaults : public ::testing::TestWithParam<LineFault> {};

TEST_P(LineFaults, FailTheCommandWithTheirReasonAndPassWhenSwitchedOff) {
    const LineFault& fault = GetParam();
    TEmulatorProcess emulator;
    setenv("FP7140_PORTS", emulator.Ports().c_str(), 1);
    fp::TFP7140 printer(EmulatorPort, 115200);
    ASSERT_TRUE(StatusRead(printer)) << printer.LastErrorMessage;

    ASSERT_TRUE(emulator.Control(fault.on));
    EXPECT_FALSE(StatusRead(printer));
    EXPECT_EQ(printer.LastErrorMessage, fault.message);
    EXPECT_FALSE(printer.Active()) << "a failed command gives the line back";

    ASSERT_TRUE(emulator.Control(fault.off));
    EXPECT_TRUE(StatusRead(printer)) << printer.LastErrorMessage;
    EXPECT_EQ(printer.LastErrorMessage, "");
    double total = 0, a = 0, b = 0, c = 0, d = 0;
    EXPECT_TRUE(printer.GetDailyTaxes(total, a, b, c, d)) << printer.LastErrorMessage;
}

// The counted faults are given more answers than the four attempts use, so that it is the
// switching off that brings the printer back.
INSTANTIATE_TEST_SUITE_P(
    Emulator, LineFaults,
    ::testing::Values(LineFault{"FiscalMemoryError", "fm-error on", "fm-error off",
                                "Could not write to fiscal memory"},
                      LineFault{"RamError", "ram-error on", "ram-error off", "RAM is corrupted!"},
                      LineFault{"WrongSequence", "wrong-sequence 100", "wrong-sequence 0",
                                "Wrong answer from the printer!"},
                      LineFault{"WrongCommand", "wrong-command 100", "wrong-command 0",
                                "Wrong answer from the printer!"},
                      LineFault{"TruncatedAnswer", "truncate 100", "truncate 0",
                                "The printer's answer broke off!"},
                      LineFault{"NakAfterSyn", "nak-after-syn 100", "nak-after-syn 0",
                                "The printer refused the command (NAK)!"}),
    [](const auto& info) { return std::string(info.param.name); });
