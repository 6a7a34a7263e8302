/*
 * Reads and writes the two integer settings in an INI file through QSettings, and writes or
 * removes one session-bus activation file for each bus name.
 */
#include "ServerRegistry.h"

#include "AutomationContract.h"
#include "ServerSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

namespace fp {

QString RegistryFilePath() {
    const QString env = qEnvironmentVariable("FP7140_REGISTRY");
    return env.isEmpty() ? QStringLiteral("/etc/fp7140/registry.ini") : env;
}

int ReadRegistryValue(const char* name, int highest) {
    QSettings settings(RegistryFilePath(), QSettings::IniFormat);
    bool ok = false;
    const int value = settings.value(QString::fromLatin1(RegistryKey) + "/" + name).toInt(&ok);
    // Example: with highest 2, a stored 3, a stored -1 or a non-number each reads as 0.
    return ok && value >= 0 && value <= highest ? value : 0;
}

bool WriteRegistryValue(const char* name, int value) {
    const QString path = RegistryFilePath();
    // The file's folder is created first, so the first write into a new location can succeed.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings settings(path, QSettings::IniFormat);
    if (!settings.isWritable()) return false;
    settings.setValue(QString::fromLatin1(RegistryKey) + "/" + name, value);
    settings.sync();
    // sync() flushes the value at once, and status() then reports whether writing it to disk
    // failed.
    return settings.status() == QSettings::NoError;
}

void LoadServerSettings() {
    SetFirmwareType(ReadRegistryValue(FirmwareTypeValue, FirmwareMacedonian));
    SetPrinterModel(ReadRegistryValue(PrinterModelValue, PrinterPortable));
}

QString ActivationFolder() {
    QString folder = qEnvironmentVariable("FP7140_DBUS_SERVICES");
    if (!folder.isEmpty()) return folder;
    folder = qEnvironmentVariable("XDG_DATA_HOME");
    if (folder.isEmpty()) folder = QDir::homePath() + "/.local/share";
    return folder + "/dbus-1/services";
}

QStringList ServerBusNames() {
    return {QString::fromLatin1(fpcontract::ServiceCSFP7140),
            QString::fromLatin1(fpcontract::ServiceCSFP_KENYA)};
}

bool WriteRegistryEntries(const QString& program) {
    const QString folder = ActivationFolder();
    if (!QDir().mkpath(folder)) return false;
    bool ok = true;
    for (const QString& name : ServerBusNames()) {
        QSaveFile file(folder + "/" + name + ".service");
        if (!file.open(QIODevice::WriteOnly)) {
            ok = false;
            // A file that cannot be opened marks the result as failed, but the files for the
            // remaining names are still written.
            continue;
        }
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves any earlier file intact.
        file.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 -AUTOMATION\n")
                       .arg(name, QFileInfo(program).absoluteFilePath())
                       .toUtf8());
        // commit() is evaluated before ok, so it still runs after an earlier failure.
        ok = file.commit() && ok;
    }
    return ok;
}

bool RemoveRegistryEntries() {
    bool ok = true;
    for (const QString& name : ServerBusNames()) {
        QFile file(ActivationFolder() + "/" + name + ".service");
        // A missing file is not an error. Because remove() comes before ok, it is tried for each
        // existing file whatever happened before.
        if (file.exists()) ok = file.remove() && ok;
    }
    return ok;
}

} // namespace fp
