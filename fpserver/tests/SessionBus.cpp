/*
 * Gives each test a bus of its own: a dbus-daemon started from a configuration written into a
 * fresh temporary folder, whose address is read from the daemon's stdout through a pipe. The
 * environment the server and clients need is exported before the daemon forks, and fpserver is
 * then registered on that bus with "-REGSERVER", so the first call to its name can start it.
 * Connect hands out named connections keyed by the bus address, and ServerPid asks the bus which
 * process owns the printer service name. The destructor stops that server, closes every recorded
 * connection, ends the daemon and deletes the folder.
 */
#include "SessionBus.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fptest {

namespace {

std::filesystem::path MakeFolder() {
    // mkdtemp replaces the six X's in the buffer itself, and the path is copied out of it on
    // return.
    char tmpl[] = "/tmp/fpbus-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
    return tmpl;
}

} // namespace

// Forks and execs the program with the given arguments after argv[0]; if exec fails the child
// leaves with 127 through _exit, so it runs no cleanup of the parent's copied state.
int RunProgram(const std::string& path, const std::vector<std::string>& arguments) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const auto& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A normal exit returns its code (0 for success); death by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SessionBus::SessionBus(std::filesystem::path ports)
    : folder_(MakeFolder()), ports_(ports.empty() ? folder_ / "ports" : std::move(ports)) {
    std::filesystem::create_directories(folder_ / "services");
    std::filesystem::create_directories(Ports());
    {
        std::ofstream conf(folder_ / "session.conf");
        conf << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                "1.0//EN\"\n"
                " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                "<busconfig>\n  <type>session</type>\n"
                "  <listen>unix:dir="
             << folder_.string() << "</listen>\n  <servicedir>" << (folder_ / "services").string()
             << "</servicedir>\n"
                "  <policy context=\"default\">\n"
                "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n"
                "  </policy>\n</busconfig>\n";
    }
    // Set before the fork so the daemon, and every server it starts, inherit these values.
    setenv("FP7140_PORTS", Ports().c_str(), 1);
    setenv("FP7140_REGISTRY", Registry().c_str(), 1);
    setenv("FP7140_DBUS_SERVICES", (folder_ / "services").c_str(), 1);
    // Offscreen lets the server's windows exist without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // The daemon prints its address on fd 1 (--print-address=1), which the child points at this
    // pipe.
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    daemon_ = fork();
    if (daemon_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        // The daemon's own chatter goes to a file beside its configuration.
        const int log =
            ::open((folder_ / "dbus-daemon.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) dup2(log, STDERR_FILENO);
        const std::string config = "--config-file=" + (folder_ / "session.conf").string();
        execlp("dbus-daemon", "dbus-daemon", config.c_str(), "--nofork", "--print-address=1",
               nullptr);
        _exit(127);
    }
    // The parent must close its write end, or fgets would never see end of file if the daemon died
    // before printing.
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    char line[1024] = {};
    // Only the first line is read: the address, ending in a newline that trimmed() removes.
    if (!f || !fgets(line, sizeof line, f)) throw std::runtime_error("dbus-daemon did not start");
    fclose(f);
    address_ = QString::fromUtf8(line).trimmed();
    // Later connections made without an explicit address, including those of the registration run
    // below, reach this bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8().constData(), 1);

    if (RunProgram(FPSERVER_PATH, {"-REGSERVER"}) != 0)
        throw std::runtime_error("fpserver -REGSERVER failed");
}

SessionBus::~SessionBus() {
    // A test may serve the name from its own process; only a server of its own is stopped.
    if (pid_t server = ServerPid(); server != 0 && server != getpid()) kill(server, SIGTERM);
    // Waits up to three seconds for the name to be released before the daemon is taken away.
    if (ServerPid() != getpid()) WaitForServerToEnd(3000);
    // Every name Connect handed out, the probe included, is closed before the daemon stops.
    for (const auto& name : connections_)
        QDBusConnection::disconnectFromBus(name);
    // SIGTERM, then waitpid to reap the daemon so no zombie remains.
    kill(daemon_, SIGTERM);
    waitpid(daemon_, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

QDBusConnection SessionBus::Connect(const QString& name) const {
    // Connection names are process-wide: keep them apart from other buses of this process.
    const QString unique = name + "@" + address_;
    // Each name is recorded once; connecting again under the same name reuses the existing
    // connection.
    if (!connections_.contains(unique)) connections_ << unique;
    return QDBusConnection::connectToBus(address_, unique);
}

void SessionBus::Disconnect(const QString& name) const {
    QDBusConnection::disconnectFromBus(name + "@" + address_);
}

pid_t SessionBus::ServerPid() const {
    // One named probe connection is reused by every poll instead of a new connection each time.
    QDBusConnection probe = Connect(QStringLiteral("probe"));
    if (!probe.isConnected() || !probe.interface()) return 0;
    const QDBusReply<uint> pid = probe.interface()->servicePid(QStringLiteral("FP7140.CSFP7140"));
    // An invalid reply means no process owns the name, reported as 0.
    return pid.isValid() ? static_cast<pid_t>(pid.value()) : 0;
}

bool SessionBus::WaitForServerToEnd(int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Polls every 50 ms, so a 3000 ms limit means about 60 probes before giving up with false.
    while (std::chrono::steady_clock::now() < deadline) {
        if (ServerPid() == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace fptest
