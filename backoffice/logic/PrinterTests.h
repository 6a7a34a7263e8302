#pragma once
// The tests of the port and the printer's peripherals: which port and speed reach the printer
// (stored in "tuning.ini" lines 1, 12 and 14), whether a customer display (line 8) and a cash
// drawer (line 10, the pulse length) are attached. Each writes its finding into "tuning.ini"
// through the printer's copy and throws shopdata::FileError when the file cannot be written.

#include "PrinterSettings.h"

#include <string>

namespace backoffice {

class FiscalPrinter;

// Port `port` (1..8 for COM1..COM8) at `speed` bits per second.
struct PortTestResult {
    InfoMessage message; // 011 working, 010 out of paper, 009 not there
    bool printerOn = false;
};
// Tests the printer there: a working printer, or one only out of paper, makes line 1 "On" and
// lines 12 and 14 the port and speed; any other finding makes line 1 "Off" and empties 12 and 14.
// The file is then read back into the copy.
PortTestResult TestPrinterPort(FiscalPrinter& printer, int port, const std::string& speed);

struct DeviceTestResult {
    InfoMessage message; // ФП1 printer not reached; ФП3 not attached; ФП4 attached
    bool found = false;
    bool printerInactive = false; // ФП1: nothing was written
};
// Sends `text` to the customer display: line 8 "On" when it took it, "Off" otherwise.
DeviceTestResult TestDisplay(FiscalPrinter& printer, int port, const std::string& speed,
                             const std::string& text);
// Opens the cash drawer with a pulse of `pulseMs`: line 10 the pulse length when it opened,
// "Off" otherwise.
DeviceTestResult TestDrawer(FiscalPrinter& printer, int port, const std::string& speed,
                            int pulseMs);

} // namespace backoffice
