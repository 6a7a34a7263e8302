#pragma once
// A private session bus for tests: its own dbus-daemon whose activation folder lies in a
// temporary folder, with fpserver registered there, so that the first call to the printer
// server's bus name starts the fpserver of the build tree. The environment the activated
// server inherits (ports folder, registry file, offscreen windows) is set before the daemon
// starts.

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <sys/types.h>

namespace fptest {

class SessionBus {
  public:
    // ports: the folder the server finds its COM links in; by default one inside the bus's own.
    explicit SessionBus(std::filesystem::path ports = {});
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    const std::filesystem::path& Ports() const { return ports_; }
    std::filesystem::path Registry() const { return folder_ / "registry.ini"; }
    QString Address() const { return address_; }

    // A connection of its own, as another program would have.
    QDBusConnection Connect(const QString& name) const;
    void Disconnect(const QString& name) const;

    // Process id of the fpserver that owns the bus name, 0 when none does.
    pid_t ServerPid() const;
    // Waits (bounded) until no fpserver owns the name any more.
    bool WaitForServerToEnd(int timeoutMs = 5000) const;

  private:
    std::filesystem::path folder_;
    std::filesystem::path ports_;
    QString address_;
    pid_t daemon_ = -1;
    mutable QStringList connections_;
};

// Runs a program of the build tree to its end; returns its exit status.
int RunProgram(const std::string& path, const std::vector<std::string>& arguments);

} // namespace fptest
