#pragma once
// The till's settings menu: who may open which row, when the printer is checked first, and the
// two device tests (customer display, cash drawer) that write their finding into "tuning.ini".
// The menu window carries out the plan; the tests and the printer check run here.

#include "OperatorContext.h"

#include <optional>
#include <string>

namespace cashdesk {

class SaleSession;

// The rows of the menu, in list order.
enum class SettingsRow {
    Operators = 0,
    TaxRates = 1,
    HeaderFooter = 2,
    TaxNumber = 3,
    DateTime = 4,
    DisplayTest = 5,
    DrawerTest = 6,
    TillFloat = 7,
};
inline constexpr int SettingsRowCount = 8;

// What choosing a row does, in this order: the refusal (if any) is shown; the printer is checked
// (if asked); the row's window or test runs (if any) when the check passed, or regardless for
// the operators window; at last the notice that the till works without a printer (if set).
struct SettingsPlan {
    std::optional<Refusal> refusal;   // "ПД 12" or "ПД 15"
    bool checkPrinter = false;        // CheckPrinter before the task
    std::optional<SettingsRow> task;  // the window or test to run
    bool taskNeedsPrinter = false;    // the task runs only when the check passed
    std::optional<Refusal> noPrinter; // "ФП0"
};

// The plan for `row`, for an operator with this access level and PTR12, on a till whose
// "tuning.ini" line 1 reads `printerLine` ("On" means a printer is attached). A PTR12 that is
// empty (never set) counts as not granted, as for every other right: an operator whose rights
// were never defined does not reach the printer's settings.
SettingsPlan PlanSettingsTask(SettingsRow row, const std::string& access, const std::string& ptr12,
                              const std::string& printerLine);
SettingsPlan PlanSettingsTask(SettingsRow row, const OperatorContext& op,
                              const std::string& printerLine);

// "tuning.ini" line 1 of the program folder as it reads now, trimmed; throws
// shopdata::FileError naming the file when it cannot be read.
std::string ReadPrinterLine();

// The printer check before a printer setting: the status check of the sale window's printer
// panel. When the printer does not answer fine, the panel's switch "Фискален принтер ON/Off" goes
// off and "ФП1" is the message. A check that passes leaves the switch as the cashier set it.
struct PrinterCheck {
    bool passed = false;
    bool switchedOff = false; // the switch was on and the check turned it off
    std::optional<Refusal> message;
};
PrinterCheck CheckPrinter(SaleSession& session);

// The outcome of a device test: the message to show, and the file error when the finding could
// not be written into "tuning.ini" (the running till uses it all the same).
struct DeviceTest {
    bool found = false;
    Refusal message;
    std::optional<std::string> fileError;
};

// Sends "Cash Server TAVREN" to the customer display: found, "ФП4" and line 8 "On"; not found,
// "ФП3" and line 8 "Off". The session's settings take the finding at once.
DeviceTest TestCustomerDisplay(SaleSession& session);
// Opens the cash drawer with a 5 ms pulse: found, "ФП5" and line 10 "On"; not found, "ФП6" and
// line 10 "Off". The session's settings take the finding at once ("On" opens with pulse 0).
DeviceTest TestCashDrawer(SaleSession& session);

} // namespace cashdesk
