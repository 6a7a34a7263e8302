#include "BaseCommPort.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace fp {

std::string PortsFolder() {
    const char* env = std::getenv("FP7140_PORTS");
    return env && *env ? std::string(env) : std::string("/etc/fp7140/ports");
}

std::string PortDevicePath(int portNumber) {
    return PortsFolder() + "/COM" + std::to_string(portNumber);
}

namespace {

bool SpeedFor(std::uint32_t baud, speed_t& speed) {
    switch (baud) {
    case 1200:
        speed = B1200;
        return true;
    case 2400:
        speed = B2400;
        return true;
    case 4800:
        speed = B4800;
        return true;
    case 9600:
        speed = B9600;
        return true;
    case 19200:
        speed = B19200;
        return true;
    case 38400:
        speed = B38400;
        return true;
    case 57600:
        speed = B57600;
        return true;
    case 115200:
        speed = B115200;
        return true;
    case 230400:
        speed = B230400;
        return true;
    default:
        return false;
    }
}

// The exclusive mode belongs to the line, not to our descriptor: it outlives close() as long as
// the other end holds the line open (a pseudo-terminal's master, a device kept open by the
// driver), and then every later open by an ordinary user fails with EBUSY. So it is given up
// before the descriptor goes.
void ReleaseAndClose(int fd) {
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

int Remaining(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

TBaseCommPort::TBaseCommPort(int portNumber, std::uint8_t byteSize, std::uint8_t parity,
                             std::uint8_t stopBits, std::uint32_t baudRate)
    : portNumber_(portNumber), baudRate_(baudRate), stopBits_(stopBits), parity_(parity),
      byteSize_(byteSize) {}

TBaseCommPort::~TBaseCommPort() {
    Close();
}

void TBaseCommPort::Open() {
    if (Active()) return;
    const std::string device = PortDevicePath(portNumber_);
    int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw PortError("Error openning.");
    // No sharing: nobody else may open the line while we exchange a frame.
    ::ioctl(fd, TIOCEXCL);

    auto fail = [fd](const char* text) {
        ReleaseAndClose(fd);
        throw PortError(text);
    };

    termios tio{};
    speed_t speed{};
    if (::tcgetattr(fd, &tio) != 0 || !SpeedFor(baudRate_, speed)) fail("Error setting DCB.");
    cfmakeraw(&tio);
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | PARMRK);
    tio.c_cflag &=
        ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | HUPCL);
    tio.c_cflag |= CLOCAL | CREAD;
    switch (byteSize_) {
    case 5:
        tio.c_cflag |= CS5;
        break;
    case 6:
        tio.c_cflag |= CS6;
        break;
    case 7:
        tio.c_cflag |= CS7;
        break;
    default:
        tio.c_cflag |= CS8;
        break;
    }
    switch (parity_) {
    case 1:
        tio.c_cflag |= PARENB | PARODD;
        break; // odd
    case 2:
        tio.c_cflag |= PARENB;
        break; // even
    case 3:
        tio.c_cflag |= PARENB | PARODD | CMSPAR;
        break; // mark
    case 4:
        tio.c_cflag |= PARENB | CMSPAR;
        break; // space
    default:
        break; // none
    }
    if (stopBits_ != 0) tio.c_cflag |= CSTOPB;
    // Reads are timed by poll(), not by the line discipline.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) fail("Error setting DCB.");

    // DTR and RTS held off. A pseudo-terminal has no modem lines and refuses this, which is fine.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIC, &lines);

    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) fail("Error setting timeouts.");

    handle_ = fd;
    readAheadStart_ = readAheadEnd_ = 0;
}

void TBaseCommPort::Close() {
    if (!Active()) return;
    ReleaseAndClose(handle_);
    handle_ = -1;
    readAheadStart_ = readAheadEnd_ = 0;
}

void TBaseCommPort::Purge() {
    readAheadStart_ = readAheadEnd_ = 0;
    if (Active()) ::tcflush(handle_, TCIOFLUSH);
}

std::size_t TBaseCommPort::WriteBuffer(const std::uint8_t* bytes, std::size_t count) {
    if (!Active()) throw PortError("WriteBuffer, not Active");
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(timeouts_.writeTotalMultiplierMs * count +
                                              timeouts_.writeTotalConstantMs);
    std::size_t written = 0;
    while (written < count) {
        ssize_t n = ::write(handle_, bytes + written, count - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) throw PortError("WriteBuffer, WriteFile");
        int left = Remaining(deadline);
        if (left == 0) break;
        pollfd p{handle_, POLLOUT, 0};
        if (::poll(&p, 1, left) < 0 && errno != EINTR) throw PortError("WriteBuffer, WriteFile");
    }
    if (written < count) throw PortError("WriteBuffer, length");
    return count;
}

std::uint8_t TBaseCommPort::ReadByte() {
    if (!Active()) throw PortError("Error reading byte.");
    if (readAheadStart_ < readAheadEnd_) return readAhead_[readAheadStart_++];

    // One byte may take the whole total timeout; the interval timeout never comes into play
    // because every read asks for a single byte.
    auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::milliseconds(timeouts_.readTotalConstantMs + timeouts_.readTotalMultiplierMs);
    for (;;) {
        ssize_t n = ::read(handle_, readAhead_, sizeof readAhead_);
        if (n > 0) {
            readAheadStart_ = 1;
            readAheadEnd_ = static_cast<std::size_t>(n);
            return readAhead_[0];
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) break;
        int left = Remaining(deadline);
        if (left == 0) break;
        pollfd p{handle_, POLLIN, 0};
        int r = ::poll(&p, 1, left);
        if (r < 0 && errno != EINTR) break;
        if (r > 0 && !(p.revents & POLLIN)) break; // hang-up or error: nothing will come
    }
    throw PortError("Error reading byte.");
}

} // namespace fp
