#pragma once
// The server's entries outside its own process: the two settings in the registry file
// ($FP7140_REGISTRY, default /etc/fp7140/registry.ini, under the key
// Software/PLOMAR/Registrations/FP7140) and the bus activation files that let a client's first
// request start the server (what registering the coclasses means here).

#include <QString>
#include <QStringList>

namespace fp {

QString RegistryFilePath();
inline constexpr char RegistryKey[] = "Software/PLOMAR/Registrations/FP7140";
inline constexpr char FirmwareTypeValue[] = "FirmwareType";
inline constexpr char PrinterModelValue[] = "PrinterModel";

// A value that is missing, unreadable or out of its range reads as 0.
int ReadRegistryValue(const char* name, int highest);
// False when the file cannot be written; the caller goes on without it.
bool WriteRegistryValue(const char* name, int value);
// At start: FirmwareType, then PrinterModel, into the server-wide settings.
void LoadServerSettings();

// Folder of the session bus's activation files: $FP7140_DBUS_SERVICES, else
// $XDG_DATA_HOME/dbus-1/services, else ~/.local/share/dbus-1/services.
QString ActivationFolder();
// Bus names the server owns, one per coclass.
QStringList ServerBusNames();
// Writes one activation file per bus name, starting `program` with -AUTOMATION.
bool WriteRegistryEntries(const QString& program);
bool RemoveRegistryEntries();

} // namespace fp
