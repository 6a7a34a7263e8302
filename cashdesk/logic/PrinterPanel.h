#pragma once
// The fiscal printer's corner of the sale window: the switch "Фискален принтер ON/Off", the two
// options that need the printer ("Внесена сума", "Разширен фискален бон"), the lamp, the state
// of the last status check and the texts the wait window and status line show about it.

#include "OperatorContext.h"
#include "PrinterClient.h"
#include "TillSettings.h"

#include <optional>
#include <string>

namespace cashdesk {

using shopdata::TillSettings;
using shoplogic::PrinterClient;

enum class Lamp { White, Yellow, Red };

struct PrinterPanel {
    bool switchOn = true;
    bool switchEnabled = true;
    bool amountPaidEnabled = true;
    bool amountPaidOn = false;
    bool extendedEnabled = true;
    bool extendedOn = false;

    bool stateOk = false;  // the last status check found the printer working
    std::string lastError; // its message
    std::string lampText;  // "ON", "OFF", "NO PAPER", "MISSED", "MISSED!"
    Lamp lamp = Lamp::White;
    std::string waitText;   // for the wait window, when one is shown
    std::string statusText; // for the status line, when the check changed it; else empty
    // For the message window after start-up: a receipt left open on the printer was ended.
    std::optional<Refusal> startNotice;

    bool AmountPaidActive() const { return amountPaidOn && amountPaidEnabled; }
    bool ExtendedActive() const { return extendedOn && extendedEnabled; }
    // The printer takes part in a sale: switched on and its last check was fine.
    bool Printing() const { return switchOn && stateOk; }

    // Init, status, last error: sets state, lamp and switch.
    void RunStatusCheck(PrinterClient& printer);
    // The check at start-up, or the till without a printer when "tuning.ini" line 1 is "Off".
    void StartUp(const TillSettings& till, PrinterClient& printer);
    // The cashier turns the switch on: true when the printer answered.
    bool SwitchOn(PrinterClient& printer);
    void SwitchOff();
};

} // namespace cashdesk
