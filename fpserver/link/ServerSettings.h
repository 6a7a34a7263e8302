#pragma once
// The two server-wide settings shared by every printer object of the server. They are plain
// values read at each call, so a change applies to the next command of every client.

#include <atomic>
#include <functional>
#include <string_view>

namespace fp {

enum FirmwareKind : int {
    FirmwareBulgarian = 0,
    FirmwareEnglish = 1,
    FirmwareRomanian = 2,
    FirmwareSerbian = 3,
    FirmwareKenyan = 4,
    FirmwareUkrainian = 5,
    FirmwareLithuanian = 6,
    FirmwareMacedonian = 7,
};

enum PrinterModelKind : int {
    PrinterDesk = 0,
    PrinterPortable = 1,
};

int FirmwareType();
void SetFirmwareType(int value);
int PrinterModel();
void SetPrinterModel(int value);

// A message the server shows its user (a message box next to the tray icon). The window layer
// installs the handler; without one the message is only logged.
void ShowServerMessage(std::string_view text);
void SetServerMessageHandler(std::function<void(std::string_view)> handler);

} // namespace fp
