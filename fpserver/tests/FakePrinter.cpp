/*
 * Runs a scripted printer on a pseudo-terminal for tests. The constructor opens the master side,
 * keeps the slave open in raw mode, links it as COM<port> in the ports folder and starts Run on a
 * thread. Run reads the master, cuts request frames out by their length byte and records each
 * under mutex_. It writes back whatever the current responder returns, and AnswerFrame builds
 * those answers. The destructor stops and joins the thread before closing both descriptors and
 * removing the link or the private folder.
 */
#include "FakePrinter.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace fptest {

Bytes AnswerFrame(std::uint8_t sequence, std::uint8_t command, const std::string& data,
                  const std::uint8_t (&status)[6]) {
    // LEN is 0x20 plus the byte count from LEN to 0x05, which is eleven fixed bytes plus the data,
    // so empty data gives 0x2B.
    Bytes f{0x01, static_cast<std::uint8_t>(0x20 + 11 + data.size()), sequence, command};
    f.insert(f.end(), data.begin(), data.end());
    f.push_back(0x04);
    f.insert(f.end(), status, status + 6);
    f.push_back(0x05);
    unsigned sum = 0;
    for (std::size_t k = 1; k < f.size(); ++k)
        sum += f[k];
    // The sum of LEN..0x05 goes out as four nibbles, highest first, each plus 0x30; a sum of 0x2A4
    // becomes 30 32 3A 34.
    for (int shift = 12; shift >= 0; shift -= 4)
        f.push_back(static_cast<std::uint8_t>(((sum >> shift) & 0x0F) + 0x30));
    f.push_back(0x03);
    return f;
}

Bytes AnswerFrame(const Request& request, const std::string& data) {
    static const std::uint8_t clean[6] = {0, 0, 0, 0, 0, 0};
    return AnswerFrame(request.sequence, request.command, data, clean);
}

FakePrinter::FakePrinter(int port, std::string folder)
    : port_(port), folder_(std::move(folder)), ownFolder_(folder_.empty()) {
    if (ownFolder_) {
        char tmpl[] = "/tmp/fakeprinter-XXXXXX";
        if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
        folder_ = tmpl;
    }
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("posix_openpt");
    const std::string slavePath = ptsname(master_);
    // Held open so the master never sees a hang-up between the client's exchanges.
    slave_ = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY);
    termios tio{};
    tcgetattr(slave_, &tio);
    // Raw mode keeps bytes such as 0x03 and 0x04 from being taken as signals or end-of-file.
    cfmakeraw(&tio);
    tcsetattr(slave_, TCSANOW, &tio);
    std::filesystem::create_symlink(slavePath, folder_ + "/COM" + std::to_string(port_));
    if (ownFolder_) setenv("FP7140_PORTS", folder_.c_str(), 1);
    // A default responder is in place before the thread starts, so Run never calls an empty
    // std::function.
    AnswerWith({});
    thread_ = std::thread([this] { Run(); });
}

FakePrinter::~FakePrinter() {
    // Run checks stop_ at least every 20 ms, so the join waits at most one poll plus one responder
    // call.
    stop_ = true;
    thread_.join();
    ::close(slave_);
    ::close(master_);
    if (ownFolder_)
        std::filesystem::remove_all(folder_);
    else
        std::filesystem::remove(folder_ + "/COM" + std::to_string(port_));
}

void FakePrinter::AnswerWith(std::string data) {
    SetResponder([data](const Request& r, int) { return AnswerFrame(r, data); });
}

void FakePrinter::SetResponder(Responder responder) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

std::vector<Request> FakePrinter::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void FakePrinter::Run() {
    Bytes pending;
    while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) continue;
        std::uint8_t buf[512];
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) continue;
        pending.insert(pending.end(), buf, buf + n);
        // A request ends with 0x03 after the four checksum characters.
        for (;;) {
            auto start = std::find(pending.begin(), pending.end(), std::uint8_t{0x01});
            pending.erase(pending.begin(), start);
            if (pending.size() < 2) break;
            // The request's LEN counts 0x20 plus LEN, SEQ, CMD, data and 0x05. The frame adds
            // 0x01, four checksum bytes and 0x03, so LEN 0x24 means 10 bytes and 0x27 means 13.
            const std::size_t length = pending[1] - 0x24u + 10u;
            if (pending.size() < length) break;
            Request r;
            r.frame.assign(pending.begin(), pending.begin() + static_cast<long>(length));
            r.sequence = r.frame[2];
            r.command = r.frame[3];
            // Data lies between CMD and the trailing 0x05, checksum and 0x03.
            r.data.assign(r.frame.begin() + 4, r.frame.end() - 6);
            pending.erase(pending.begin(), pending.begin() + static_cast<long>(length));
            Responder responder;
            int index;
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(r);
                index = static_cast<int>(requests_.size()) - 1;
                // The responder is copied under the lock and called outside it, so a test can
                // replace it or call Requests meanwhile; index counts every request from zero.
                responder = responder_;
            }
            Bytes answer = responder(r, index);
            // An empty answer writes nothing, which leaves the client to time out.
            if (!answer.empty()) (void)::write(master_, answer.data(), answer.size());
        }
    }
}

} // namespace fptest
