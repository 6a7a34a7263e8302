/*
 * Decides what each settings-menu row may do, then runs the printer check and the two device tests
 * against the session's printer. PlanSettingsTask only computes a plan from the access level,
 * PTR12 and the printer line, and it touches nothing. CheckPrinter, TestCustomerDisplay and
 * TestCashDrawer each first point the printer at the till's line with SetLine. The tests change
 * the session's TillSettings and write their finding into "tuning.ini".
 */
#include "SettingsMenu.h"

#include "SaleSession.h"
#include "SettingsTexts.h"

#include "ConfigFiles.h"

#include <cctype>

namespace cashdesk {

namespace {

constexpr const char* LineOn = "On";
constexpr const char* LineOff = "Off";
// The drawer test's pulse in milliseconds.
constexpr int DrawerTestPulse = 5;

// Whitespace is stripped from both ends, so an all-blank line gives "". Bytes are cast to unsigned
// char so that non-ASCII bytes are valid input to isspace.
std::string Trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start])))
        ++start;
    return s.substr(start);
}

// Replaces one line of the "tuning.ini" the till reads, every other line kept as it was; the
// file's error text when that fails.
std::optional<std::string> WriteTuningLine(std::size_t line, const char* value) {
    // Only FileError is caught and turned into text, so a failed write never undoes the finding
    // the caller has already applied.
    try {
        auto file = shopdata::ConfigFile::Load(shopdata::ConfigPath(shopdata::tuning::FileName));
        file.SetLine(line, value);
        file.Save();
    } catch (const shopdata::FileError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

} // namespace

SettingsPlan PlanSettingsTask(SettingsRow row, const std::string& access, const std::string& ptr12,
                              const std::string& printerLine) {
    SettingsPlan plan;
    // Example traces: TaxRates, allowed, printer "Off" gives no task and no refusal, only
    // noPrinter. Operators with printer "Off" gives the task without a check and no noPrinter. A
    // non-administrator on TillFloat with printer "Off" gets both the refusal and noPrinter.
    const bool administrator = access == "0";
    // The comparison is exact, so "on" or " On" counts as no printer. ReadPrinterLine trims for
    // this reason.
    const bool printer = printerLine == LineOn;
    bool opens = false;
    if (row == SettingsRow::TillFloat) {
        if (administrator) {
            plan.task = row;
            opens = true;
        } else {
            plan.refusal = Refusal{tuningtext::SettingsNeedAdministratorCaption,
                                   tuningtext::SettingsNeedAdministrator};
        }
    } else {
        const bool allowed = administrator || shoplogic::Granted(ptr12);
        if (!allowed) {
            plan.refusal =
                Refusal{tuningtext::SettingsNotAllowedCaption, tuningtext::SettingsNotAllowed};
        } else if (row == SettingsRow::Operators) {
            // The operators live in the database: their window opens also when the printer
            // check fails, which only means the printer's slot names cannot be read.
            plan.task = row;
            plan.checkPrinter = printer;
            opens = true;
        } else if (printer) {
            plan.task = row;
            plan.checkPrinter = true;
            plan.taskNeedsPrinter = true;
        }
    }
    if (!printer && !opens)
        plan.noPrinter =
            Refusal{tuningtext::TillWithoutPrinterCaption, tuningtext::TillWithoutPrinter};
    return plan;
}

SettingsPlan PlanSettingsTask(SettingsRow row, const OperatorContext& op,
                              const std::string& printerLine) {
    // The operator's right 12 supplies the PTR12 text.
    return PlanSettingsTask(row, op.access, op.Right(12), printerLine);
}

std::string ReadPrinterLine() {
    const auto file = shopdata::ConfigFile::Load(shopdata::ConfigPath(shopdata::tuning::FileName));
    return Trimmed(file.Line(shopdata::tuning::FiscalPrinter));
}

PrinterCheck CheckPrinter(SaleSession& session) {
    PrinterPanel& panel = session.Panel();
    // Read before RunStatusCheck, because that check switches the panel on.
    const bool switchWasOn = panel.switchOn;
    session.Printer().SetLine(session.Till());
    panel.RunStatusCheck(session.Printer());
    PrinterCheck check;
    if (panel.stateOk) {
        // The status check turns the switch on; the cashier's choice stands.
        panel.switchOn = switchWasOn;
        check.passed = true;
        return check;
    }
    panel.SwitchOff();
    // Set only when the switch was on before the check, so a switch that was already off is not
    // reported as turned off.
    check.switchedOff = switchWasOn;
    check.message =
        Refusal{tuningtext::PrinterNotAnsweringCaption, tuningtext::PrinterNotAnswering};
    return check;
}

DeviceTest TestCustomerDisplay(SaleSession& session) {
    session.Printer().SetLine(session.Till());
    DeviceTest test;
    test.found = session.Printer().DisplayText(tuningtext::DisplayTestText);
    test.message = test.found ? Refusal{tuningtext::DisplayFoundCaption, tuningtext::DisplayFound}
                              : Refusal{tuningtext::NoDisplayCaption, tuningtext::NoDisplay};
    session.Till().slaveDisplay = test.found;
    // The session takes the finding whatever the file write does.
    test.fileError = WriteTuningLine(shopdata::tuning::SlaveDisplay, test.found ? LineOn : LineOff);
    return test;
}

DeviceTest TestCashDrawer(SaleSession& session) {
    PrinterClient& printer = session.Printer();
    printer.SetLine(session.Till());
    DeviceTest test;
    // Short-circuit: when Init fails, OpenTill is never sent.
    test.found = printer.Init() && printer.OpenTill(DrawerTestPulse, false);
    test.message = test.found ? Refusal{tuningtext::DrawerOpenedCaption, tuningtext::DrawerOpened}
                              : Refusal{tuningtext::NoDrawerCaption, tuningtext::NoDrawer};
    session.Till().drawer = test.found;
    session.Till().drawerPulse = 0; // "On" opens the drawer with pulse 0
    test.fileError = WriteTuningLine(shopdata::tuning::Drawer, test.found ? LineOn : LineOff);
    return test;
}

} // namespace cashdesk
