/*
 * Opens a pseudo-terminal pair for the emulated printer, keeps its own slave fd open and makes the
 * master non-blocking, then puts a COM<n> symbolic link in front of the slave. The constructor
 * leaves the slave in raw 9600 baud mode, and LineBaud later reads back whatever speed the client
 * set on that same tty. Read drains the master until it would block. Write keeps writing, waiting
 * in poll() for room, until the bytes are out or the deadline passes. TPortLink removes its link
 * at the end only if it still points at the target it made.
 */
#include "PtyPort.h"

#include "EmulatorConstants.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace fpemu {

namespace {

// errno is read at the throw, so this must be called straight after the failing system call,
// before anything else can change errno.
[[noreturn]] void ThrowSystemError(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Maps a termios speed constant back to bits per second; e.g. B19200 gives 19200, and any speed
// not listed here gives kDefaultBaud.
int BaudOfSpeed(speed_t speed) {
    switch (speed) {
    case B1200:
        return 1200;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    case B230400:
        return 230400;
    case B460800:
        return 460800;
    case B921600:
        return 921600;
    default:
        return kDefaultBaud;
    }
}

} // namespace

TPtyPort::TPtyPort() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) ThrowSystemError("posix_openpt");
    // Both grantpt and unlockpt must succeed before the slave name can be opened.
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) ThrowSystemError("unlockpt");
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0) ThrowSystemError("ptsname");
    slavePath_ = name;
    // This fd stays open until the destructor, so the master does not see a hang-up between the
    // client's opens and closes.
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) ThrowSystemError("open " + slavePath_);
    // Raw 8N1 until the client sets its own; the client does the same, so nothing the printer
    // sends is echoed or translated on the way.
    termios settings{};
    // If the settings cannot be read, the line keeps what the system gave it; construction does
    // not fail over this.
    if (tcgetattr(slave_, &settings) == 0) {
        cfmakeraw(&settings);
        settings.c_cflag |= CLOCAL | CREAD;
        cfsetispeed(&settings, B9600);
        cfsetospeed(&settings, B9600);
        tcsetattr(slave_, TCSANOW, &settings);
    }
    const int flags = fcntl(master_, F_GETFL);
    // A non-blocking master lets Read return once the client's bytes are drained, and lets Write
    // notice a full buffer instead of hanging.
    fcntl(master_, F_SETFL, flags | O_NONBLOCK);
}

TPtyPort::~TPtyPort() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

int TPtyPort::LineBaud() const {
    termios settings{};
    // The speed is read from the slave because the termios belong to the tty that the client
    // configures.
    if (tcgetattr(slave_, &settings) != 0) return kDefaultBaud;
    return BaudOfSpeed(cfgetospeed(&settings));
}

bool TPtyPort::Read(std::string& into) {
    char buffer[4096];
    // Reads 4096-byte chunks until read gives no more. Read returns true only when it stopped on
    // EAGAIN, so a zero return or any other error such as EIO gives false.
    while (true) {
        const ssize_t count = ::read(master_, buffer, sizeof buffer);
        if (count > 0) {
            into.append(buffer, static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        // EAGAIN: nothing more for now. EIO: no slave open at the moment (only if our own
        // slave fd were gone); the caller waits and tries again.
        return count < 0 && errno == EAGAIN;
    }
}

bool TPtyPort::Write(std::string_view bytes, std::chrono::milliseconds timeout) {
    // The timeout covers the whole call, not each write: with 200 ms and a reader that never
    // drains, each EAGAIN waits in poll for what is left of the 200 ms, and the next pass returns
    // false.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!bytes.empty()) {
        const ssize_t count = ::write(master_, bytes.data(), bytes.size());
        if (count > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        // Errors other than EINTR and EAGAIN end the call at once with false, possibly after part
        // of the bytes went out.
        if (count < 0 && errno != EAGAIN) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{master_, POLLOUT, 0};
        ::poll(&ready, 1, static_cast<int>(left.count()));
    }
    return true;
}

TPortLink::TPortLink(std::filesystem::path link, std::filesystem::path target)
    : link_(std::move(link)), target_(std::move(target)) {
    std::filesystem::create_directories(link_.parent_path());
    std::error_code error;
    const auto status = std::filesystem::symlink_status(link_, error);
    // symlink_status does not follow the link, so a dangling link from an earlier run is still
    // caught through is_symlink even though exists reports false for it.
    if (std::filesystem::exists(status) || std::filesystem::is_symlink(status)) {
        // A real folder with that name is never removed; construction throws instead.
        if (std::filesystem::is_directory(status))
            throw std::runtime_error(link_.string() + " is a folder");
        std::filesystem::remove(link_);
    }
    // create_symlink throws on failure, so no TPortLink object exists without its link.
    std::filesystem::create_symlink(target_, link_);
}

TPortLink::~TPortLink() {
    std::error_code error;
    // The error_code overloads keep the destructor from throwing; a link that now points
    // elsewhere, or is gone, is left alone.
    if (std::filesystem::read_symlink(link_, error) == target_ && !error)
        std::filesystem::remove(link_, error);
}

} // namespace fpemu
