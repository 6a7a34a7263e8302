/*
 * Keeps the printer corner in step with the printer's answers. RunStatusCheck maps the message to
 * stateOk, the lamp and the texts. StartUp runs it once and ends a receipt left open, and SwitchOn
 * and SwitchOff follow the cashier's switch. A failed check never touches switchOn itself;
 * SwitchOff does that, together with the two printer options.
 */
#include "PrinterPanel.h"

#include "CashdeskTexts.h"
#include "ShopTexts.h"
#include "StuckReceipt.h"

namespace cashdesk {

// An empty message means the printer works, and only then is the switch turned on.
void PrinterPanel::RunStatusCheck(PrinterClient& printer) {
    const std::string message = printer.StatusCheck();
    lastError = message;
    if (message.empty()) {
        stateOk = true;
        switchOn = true;
        lampText = text::LampOn;
        lamp = Lamp::White;
        return;
    }
    stateOk = false;
    if (message == shoplogic::text::OutOfPaper) {
        lampText = text::LampNoPaper;
        lamp = Lamp::Yellow;
        waitText = text::PrinterNoPaper;
    } else {
        // "Error reading byte." and everything else that keeps the printer away: a port that
        // cannot be opened, a server that cannot be started.
        lampText = text::LampMissedNow;
        lamp = Lamp::Red;
        waitText = text::PrinterNotOn;
    }
}

// Without a fiscal printer the switch is disabled as well, so the cashier cannot turn it on.
void PrinterPanel::StartUp(const TillSettings& till, PrinterClient& printer) {
    statusText.clear();
    if (!till.fiscalPrinter) {
        switchOn = false;
        switchEnabled = false;
        amountPaidEnabled = false;
        extendedEnabled = false;
        stateOk = false;
        lampText = text::LampMissed;
        lamp = Lamp::Red;
        return;
    }
    // The line settings go to the client before the first check uses them.
    printer.SetLine(till);
    RunStatusCheck(printer);
    // The status line is set only for a missing paper; other failures show through the lamp and
    // the wait text.
    if (!stateOk) {
        if (lastError == shoplogic::text::OutOfPaper) statusText = text::PrinterNoPaper;
        SwitchOff();
        return;
    }
    // Diagnostics are read only from a printer that answered.
    printer.ReadDiagnostics();
    // A receipt the till left open when it last stopped must not take the first sale's lines.
    startNotice = StuckReceiptNotice(ClearStuckReceipt(printer));
}

bool PrinterPanel::SwitchOn(PrinterClient& printer) {
    waitText = text::CheckingPrinter;
    RunStatusCheck(printer);
    if (stateOk) {
        waitText = text::PrinterWorks;
        amountPaidEnabled = true;
        extendedEnabled = true;
        return true;
    }
    SwitchOff();
    return false;
}

void PrinterPanel::SwitchOff() {
    switchOn = false;
    amountPaidEnabled = false;
    extendedEnabled = false;
    // Works from lastError of the last check. Any other error leaves the wait text and lamp as
    // RunStatusCheck set them.
    if (lastError == shoplogic::text::OutOfPaper) {
        waitText = text::PrinterNoPaper;
        lamp = Lamp::Yellow;
    } else if (lastError == shoplogic::text::ErrorReadingByte) {
        waitText = text::PrinterNotOn;
        lamp = Lamp::Red;
    }
    // Only "ON" becomes "OFF"; a failure label stays as it is.
    if (lampText == text::LampOn) lampText = text::LampOff;
}

} // namespace cashdesk
