// The settings menu: who reaches which row, when the printer is checked first, and the display
// and drawer tests on the emulator writing their finding into "tuning.ini".

#include "SaleSession.h"
#include "SettingsMenu.h"
#include "SettingsTexts.h"
#include "TestTill.h"

#include "ConfigFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace cashdesk;

namespace {

// "ПД 12" from "ТАВРЕН [ Съобщение ПД 12 ]".
std::string Tag(const Refusal& r) {
    const std::string mark = "Съобщение ";
    const auto from = r.caption.find(mark) + mark.size();
    return r.caption.substr(from, r.caption.rfind(" ]") - from);
}

// The plan as the cashier meets it: "ПД 12", "check", "row 3" (runs after the check passed) or
// "row 0 anyway" (runs whatever the check found), "ФП0".
std::string Describe(const SettingsPlan& plan) {
    std::string out;
    auto add = [&out](const std::string& piece) { out += (out.empty() ? "" : ", ") + piece; };
    if (plan.refusal) add(Tag(*plan.refusal));
    if (plan.checkPrinter) add("check");
    if (plan.task)
        add("row " + std::to_string(static_cast<int>(*plan.task)) +
            (plan.checkPrinter && !plan.taskNeedsPrinter ? " anyway" : ""));
    if (plan.noPrinter) add(Tag(*plan.noPrinter));
    return out;
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

TEST(SettingsMenu, RowAccessRightAndPrinterLineDecideWindowOrMessage) {
    struct Case {
        int row;
        const char* access;
        const char* ptr12;
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        // The operators window: for the administrator or PTR12, checked first when a printer is
        // attached and opened whatever the check found; without a printer no "ФП0".
        {0, "0", "0", "On", "check, row 0 anyway"},
        {0, "0", "0", "Off", "row 0"},
        {0, "5", "1", "On", "check, row 0 anyway"},
        {0, "5", "1", "Off", "row 0"},
        {0, "5", "0", "On", "ПД 12"},
        {0, "5", "0", "Off", "ПД 12, ФП0"},
        // The printer settings and the device tests need the right and a printer.
        {1, "0", "0", "On", "check, row 1"},
        {1, "0", "", "On", "check, row 1"},
        {1, "5", "1", "On", "check, row 1"},
        {1, "5", "0", "On", "ПД 12"},
        {1, "5", "0", "Off", "ПД 12, ФП0"},
        {1, "0", "1", "Off", "ФП0"}, // printer line "Off", row 1: only "ФП0"
        {2, "5", "1", "On", "check, row 2"},
        {3, "5", "1", "On", "check, row 3"},
        {4, "0", "0", "On", "check, row 4"},
        {5, "5", "1", "On", "check, row 5"},
        {5, "5", "1", "Off", "ФП0"},
        {6, "0", "0", "On", "check, row 6"},
        {6, "5", "0", "On", "ПД 12"},
        // A right never set (NULL) is not granted.
        {2, "5", "", "On", "ПД 12"},
        {0, "5", "", "Off", "ПД 12, ФП0"},
        // Only "On" means a printer: an empty or other line is a till without one.
        {3, "0", "0", "", "ФП0"},
        {4, "5", "1", "on", "ФП0"},
        {0, "0", "0", "", "row 0"},
        // The till float is the administrator's alone, PTR12 or not, printer or not.
        {7, "0", "0", "On", "row 7"},
        {7, "0", "0", "Off", "row 7"},
        {7, "5", "1", "On", "ПД 15"},
        {7, "5", "1", "Off", "ПД 15, ФП0"}, // not the administrator, no printer: both messages
        {7, "3", "0", "Off", "ПД 15, ФП0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "row " << c.row << ", access \"" << c.access << "\", PTR12 \"" << c.ptr12
                     << "\", line \"" << c.line << "\"");
        EXPECT_EQ(
            Describe(PlanSettingsTask(static_cast<SettingsRow>(c.row), c.access, c.ptr12, c.line)),
            c.expected);
    }
    // The operator context gives its access level and PTR12.
    OperatorContext op;
    op.access = "5";
    op.rights[12] = "1";
    EXPECT_EQ(Describe(PlanSettingsTask(SettingsRow::DateTime, op, "On")), "check, row 4");
    op.rights[12] = "0";
    EXPECT_EQ(Describe(PlanSettingsTask(SettingsRow::DateTime, op, "On")), "ПД 12");
}

class SettingsOnPrinter : public ::testing::Test {
  protected:
    SettingsOnPrinter() {
        till.UsePrinter();
        // A file as an installer leaves it: Windows line ends and the lines past 14.
        const auto file = shopdata::ConfigFile::Load(Tuning());
        std::string bytes;
        for (std::size_t i = 0; i < 15; ++i)
            bytes += file.Line(i) + "\r\n";
        bytes += "[Staff consumption]\r\n2\r\n[Scanner]\r\n1\r\n";
        std::ofstream(Tuning(), std::ios::binary | std::ios::trunc) << bytes;
        session.emplace(till.Settings(), till.Connect(), till.NewPrinter());
    }
    std::filesystem::path Tuning() const { return till.Home() / "tuning.ini"; }
    // The file as it was with one line replaced.
    static std::string WithLine(std::string bytes, std::size_t line, const std::string& text) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < line; ++i)
            start = bytes.find("\r\n", start) + 2;
        const std::size_t end = bytes.find("\r\n", start);
        return bytes.replace(start, end - start, text);
    }

    tilltest::TestTill till;
    std::optional<SaleSession> session;
};

TEST_F(SettingsOnPrinter, DisplayTestWritesLineEightAndTheTillUsesItAtOnce) {
    const std::string before = FileBytes(Tuning());
    ASSERT_FALSE(session->Till().slaveDisplay);

    DeviceTest found = TestCustomerDisplay(*session);
    EXPECT_TRUE(found.found);
    EXPECT_EQ(Tag(found.message), "ФП4");
    EXPECT_EQ(found.message.text, tuningtext::DisplayFound);
    EXPECT_FALSE(found.fileError);
    EXPECT_EQ(fpemu_test::FileText(till.Emulator().Display()), "Cash Server TAVREN\n\n");
    EXPECT_EQ(FileBytes(Tuning()), WithLine(before, 8, "On")) << "every other line kept";
    EXPECT_TRUE(session->Till().slaveDisplay);

    ASSERT_TRUE(till.Emulator().Control("display unplug"));
    DeviceTest missing = TestCustomerDisplay(*session);
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(Tag(missing.message), "ФП3");
    EXPECT_EQ(FileBytes(Tuning()), WithLine(before, 8, "Off"));
    EXPECT_FALSE(session->Till().slaveDisplay);
    EXPECT_EQ(till.Settings().slaveDisplay, false) << "the next start reads the same";
}

TEST_F(SettingsOnPrinter, DrawerTestWritesLineTenAndTheTillUsesItAtOnce) {
    const std::string before = FileBytes(Tuning());
    ASSERT_FALSE(session->Till().drawer);

    DeviceTest found = TestCashDrawer(*session);
    EXPECT_TRUE(found.found);
    EXPECT_EQ(Tag(found.message), "ФП5");
    EXPECT_EQ(FileBytes(Tuning()), WithLine(before, 10, "On"));
    EXPECT_TRUE(session->Till().drawer);
    EXPECT_EQ(session->Till().drawerPulse, 0);

    ASSERT_TRUE(till.Emulator().Control("drawer unplug"));
    DeviceTest missing = TestCashDrawer(*session);
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(Tag(missing.message), "ФП6");
    EXPECT_EQ(missing.message.text, tuningtext::NoDrawer);
    EXPECT_EQ(FileBytes(Tuning()), WithLine(before, 10, "Off"));
    EXPECT_FALSE(session->Till().drawer);
}

TEST_F(SettingsOnPrinter, FailedCheckSwitchesThePrinterOffAndPassingOneLeavesTheSwitch) {
    session->Panel().StartUp(session->Till(), session->Printer());
    ASSERT_TRUE(session->Panel().switchOn);
    PrinterCheck fine = CheckPrinter(*session);
    EXPECT_TRUE(fine.passed);
    EXPECT_FALSE(fine.message);
    EXPECT_TRUE(session->Panel().switchOn);

    ASSERT_TRUE(till.Emulator().Control("off"));
    PrinterCheck silent = CheckPrinter(*session);
    EXPECT_FALSE(silent.passed);
    EXPECT_TRUE(silent.switchedOff);
    ASSERT_TRUE(silent.message);
    EXPECT_EQ(Tag(*silent.message), "ФП1");
    EXPECT_FALSE(session->Panel().switchOn);
    EXPECT_FALSE(session->Panel().AmountPaidActive());

    // The printer is back: the check passes, the switch stays where the failure left it.
    ASSERT_TRUE(till.Emulator().Control("on"));
    PrinterCheck back = CheckPrinter(*session);
    EXPECT_TRUE(back.passed);
    EXPECT_FALSE(back.switchedOff);
    EXPECT_FALSE(session->Panel().switchOn);
}

TEST(SettingsMenu, PrinterLineIsReadFromTheTillsOwnFolder) {
    tilltest::TestTill till;
    EXPECT_EQ(ReadPrinterLine(), "Off");
    till.SetTuningLine(shopdata::tuning::FiscalPrinter, " On \r");
    EXPECT_EQ(ReadPrinterLine(), "On");
}
