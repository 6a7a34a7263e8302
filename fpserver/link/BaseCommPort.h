#pragma once
// The serial port of one fiscal printer. Port n is the entry "COM<n>" in the ports folder
// ($FP7140_PORTS, default /etc/fp7140/ports), a link to the real device. The port is opened
// for one exchange and closed after it, so other objects and programs can use the same line
// between two commands.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace fp {

// Port failures travel as exceptions carrying the text the clients show.
class PortError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct CommTimeouts {
    unsigned readIntervalMs = 10;
    unsigned readTotalMultiplierMs = 0;
    unsigned readTotalConstantMs = 1200;
    unsigned writeTotalMultiplierMs = 1000;
    unsigned writeTotalConstantMs = 1000;
};

// Folder that holds the COM<n> entries.
std::string PortsFolder();
std::string PortDevicePath(int portNumber);

class TBaseCommPort {
  public:
    TBaseCommPort(int portNumber, std::uint8_t byteSize, std::uint8_t parity, std::uint8_t stopBits,
                  std::uint32_t baudRate);
    virtual ~TBaseCommPort();
    TBaseCommPort(const TBaseCommPort&) = delete;
    TBaseCommPort& operator=(const TBaseCommPort&) = delete;

    void Open();
    void Close();
    bool Active() const { return handle_ >= 0; }

    // Discards whatever waits in either direction.
    void Purge();
    // The two transfer primitives are virtual so that a test can break the line on purpose.
    virtual std::size_t WriteBuffer(const std::uint8_t* bytes, std::size_t count);
    virtual std::uint8_t ReadByte();

    int PortNumber() const { return portNumber_; }
    std::uint32_t BaudRate() const { return baudRate_; }
    std::uint8_t ByteSize() const { return byteSize_; }
    std::uint8_t Parity() const { return parity_; }
    std::uint8_t StopBits() const { return stopBits_; }
    const CommTimeouts& Timeouts() const { return timeouts_; }

  protected:
    int portNumber_;
    std::uint32_t baudRate_;
    std::uint8_t stopBits_;
    std::uint8_t parity_;
    std::uint8_t byteSize_;
    CommTimeouts timeouts_;

  private:
    int handle_ = -1;
    // Bytes already taken from the line but not yet handed out by ReadByte.
    std::uint8_t readAhead_[256];
    std::size_t readAheadStart_ = 0;
    std::size_t readAheadEnd_ = 0;
};

} // namespace fp
