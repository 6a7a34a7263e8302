#pragma once
// A scripted printer on a real pseudo-terminal, for tests that need byte-exact answers.
// It links its slave side as COM<n> in a private ports folder, collects every request frame
// and answers each one with whatever the test's responder returns.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fptest {

using Bytes = std::vector<std::uint8_t>;

struct Request {
    std::uint8_t sequence = 0;
    std::uint8_t command = 0;
    std::string data;
    Bytes frame;
};

// An answer frame as the printer builds it (checksum over LEN..0x05).
Bytes AnswerFrame(std::uint8_t sequence, std::uint8_t command, const std::string& data,
                  const std::uint8_t (&status)[6]);
Bytes AnswerFrame(const Request& request, const std::string& data = {});

class FakePrinter {
  public:
    using Responder = std::function<Bytes(const Request&, int index)>;

    // Links COM<port> in `folder` (kept afterwards), or in a private folder that it removes and
    // points $FP7140_PORTS at.
    explicit FakePrinter(int port = 1, std::string folder = {});
    ~FakePrinter();

    // Answers every request with a good frame holding `data` and clean status.
    void AnswerWith(std::string data);
    void SetResponder(Responder responder);

    std::vector<Request> Requests() const;
    std::string PortsFolder() const { return folder_; }
    int Port() const { return port_; }

  private:
    void Run();

    int port_;
    std::string folder_;
    bool ownFolder_ = true;
    int master_ = -1;
    int slave_ = -1;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    Responder responder_;
    std::vector<Request> requests_;
    std::thread thread_;
};

} // namespace fptest
