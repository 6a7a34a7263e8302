/*
 * Tests a port and speed, and the display and drawer behind them. TestLine points the printer
 * client at that line for one block. When the block ends, it restores the port and speed from the
 * printer's copy of tuning.ini and clears the error text. Each test writes its finding into
 * tuning.ini only after that block has ended, so the restore uses the lines the copy held during
 * the test.
 */
#include "PrinterTests.h"

#include "FiscalPrinter.h"
#include "FiscalSettingsTexts.h"
#include "OfficeTexts.h"

#include "ConfigFiles.h"
#include "TillSettings.h"

namespace backoffice {

namespace tuning = shopdata::tuning;

namespace {

// Points the automation object at the port and speed under test; afterwards it follows
// "tuning.ini" again.
class TestLine {
  public:
    TestLine(FiscalPrinter& printer, int port, const std::string& speed) : printer_(printer) {
        printer_.Client().SetLine(port, shopdata::ConfigNumber(speed));
    }
    ~TestLine() {
        // The values come from the printer's copy of tuning.ini at the moment of destruction, not
        // from any values saved when the test began.
        printer_.Client().SetLine(shopdata::ConfigNumber(printer_.TuningLine(tuning::PortNumber)),
                                  shopdata::ConfigNumber(printer_.TuningLine(tuning::BaudRate)));
        printer_.ClearError();
    }
    TestLine(const TestLine&) = delete;
    TestLine& operator=(const TestLine&) = delete;

  private:
    FiscalPrinter& printer_;
};

// Init on the line under test and the printer check: true when the printer works (also when it
// is only out of paper).
bool Reached(FiscalPrinter& printer) {
    printer.ClearError();
    if (!printer.Init()) return false;
    printer.CheckFiscalPrinter();
    return printer.IsOk();
}

} // namespace

PortTestResult TestPrinterPort(FiscalPrinter& printer, int port, const std::string& speed) {
    PortTestResult result;
    {
        const TestLine line(printer, port, speed);
        const bool reached = Reached(printer);
        // The last error text sorts the result. No text means the printer fully works (011).
        // Exactly the out-of-paper text means it was reached without paper (010), and it still
        // counts as on. Any other text, or a failed check, gives 009.
        if (reached && printer.LastError().empty())
            result = {{fptext::Heading011, fptext::LinkOk}, true};
        else if (reached && printer.LastError() == text::OutOfPaper)
            result = {{fptext::Heading010, fptext::LinkNoPaper}, true};
        else
            result = {{fptext::Heading009, fptext::NoLink}, false};
    }
    const std::string portText = result.printerOn ? std::to_string(port) : std::string();
    const std::string speedText = result.printerOn ? speed : std::string();
    printer.SetTuningLines({{tuning::FiscalPrinter, result.printerOn ? "On" : "Off"},
                            {tuning::PortNumber, portText},
                            {tuning::BaudRate, speedText}});
    // The copy is read back, so the next Reach and TestLine restore use the port and speed just
    // written.
    printer.ReadTuning();
    printer.ClearError();
    return result;
}

namespace {

DeviceTestResult TestDevice(FiscalPrinter& printer, int port, const std::string& speed,
                            const std::function<bool()>& device, tuning::Line line,
                            const std::string& foundValue, const char* foundText,
                            const char* missingText) {
    DeviceTestResult result;
    {
        const TestLine testLine(printer, port, speed);
        // This return happens inside the block, so TestLine still restores the line, and nothing
        // is written to tuning.ini.
        if (!Reached(printer)) {
            result.printerInactive = true;
            result.message = {fptext::HeadingFp1, fptext::PrinterNotActive};
            return result;
        }
        // The device action runs while the line under test is still set.
        result.found = device();
    }
    result.message = result.found ? InfoMessage{fptext::HeadingFp4, foundText}
                                  : InfoMessage{fptext::HeadingFp3, missingText};
    // Only the device's own line is written. A drawer that opened with a 50 ms pulse stores "50",
    // and any failure stores "Off".
    printer.SetTuningLines({{line, result.found ? foundValue : std::string("Off")}});
    return result;
}

} // namespace

DeviceTestResult TestDisplay(FiscalPrinter& printer, int port, const std::string& speed,
                             const std::string& text) {
    return TestDevice(
        printer, port, speed, [&] { return printer.Client().DisplayText(text); },
        tuning::SlaveDisplay, "On", fptext::DisplayFound, fptext::NoDisplay);
}

DeviceTestResult TestDrawer(FiscalPrinter& printer, int port, const std::string& speed,
                            int pulseMs) {
    return TestDevice(
        printer, port, speed, [&] { return printer.Client().OpenTill(pulseMs, false); },
        tuning::Drawer, std::to_string(pulseMs), fptext::DrawerOpened, fptext::NoDrawer);
}

} // namespace backoffice
