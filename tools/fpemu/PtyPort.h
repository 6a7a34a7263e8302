#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

// The printer's end of the serial line: the master side of a pseudo-terminal, plus one fd of
// the slave side that stays open for the whole run. The client opens and closes the slave for
// every command; without our own slave fd the master would see a hang-up in between. The slave
// fd also tells the line speed the client set, since the terminal settings belong to the tty.
namespace fpemu {

class TPtyPort {
  public:
    // Opens the pair; throws std::system_error when the system has no pseudo-terminals.
    TPtyPort();
    ~TPtyPort();
    TPtyPort(const TPtyPort&) = delete;
    TPtyPort& operator=(const TPtyPort&) = delete;

    const std::string& SlavePath() const { return slavePath_; }
    int MasterFd() const { return master_; }

    // Bits per second the client configured (a default before it set any).
    int LineBaud() const;

    // Appends what the client sent; false when the line is hung up for the moment.
    bool Read(std::string& into);

    // Writes all bytes or gives up after the timeout (nobody reading).
    bool Write(std::string_view bytes, std::chrono::milliseconds timeout);

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

// The entry COM<n> in the ports folder, pointing at the slave. A stale entry is replaced; the
// entry is removed again at the end, unless someone else has taken it over meanwhile.
class TPortLink {
  public:
    TPortLink(std::filesystem::path link, std::filesystem::path target);
    ~TPortLink();
    TPortLink(const TPortLink&) = delete;
    TPortLink& operator=(const TPortLink&) = delete;

  private:
    std::filesystem::path link_;
    std::filesystem::path target_;
};

} // namespace fpemu
