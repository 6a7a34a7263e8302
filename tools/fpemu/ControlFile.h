#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Faults are switched while the emulator runs through a control file: the controller writes a
// file aside and renames it to the control path; the emulator reads it, applies its lines and
// deletes it. The deletion tells the controller that the lines are in force.
namespace fpemu {

enum class TControlKind {
    PaperOut,
    PaperIn,
    Off,
    On,
    Nak,     // count: well-formed frames to refuse with NAK
    Corrupt, // count: answers to send with a broken layout
    SlowSyn, // count: milliseconds between SYN bytes, 0 for the normal spacing
    FramesLogOn,
    FramesLogOff,
    Reset,
    // A printer that refuses every command with a status error, until switched off again.
    FiscalMemoryErrorOn,
    FiscalMemoryErrorOff,
    RamErrorOn,
    RamErrorOff,
    // Counted like Nak: so many answers that are not the answer the client waits for.
    WrongSequence, // count: answers carrying another sequence number
    WrongCommand,  // count: answers carrying another command
    Truncate,      // count: answers that stop in the middle
    NakAfterSyn,   // count: frames refused with a NAK after a while of SYN bytes
    // The customer display's and the cash drawer's cables.
    DisplayUnplug,
    DisplayPlug,
    DrawerUnplug,
    DrawerPlug,
};

struct TControlCommand {
    TControlKind kind = TControlKind::On;
    int count = 0;
};

// One line of a control file. Blank lines and lines starting with "#" give nothing and are not
// an error; an unknown line sets `unknown`.
std::optional<TControlCommand> ParseControlLine(std::string_view line, bool& unknown);

class TControlFile {
  public:
    explicit TControlFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& Path() const { return path_; }

    // The text of a control file that has arrived, if any.
    std::optional<std::string> Read() const;

    // Deletes the file just read.
    void Acknowledge() const;

  private:
    std::filesystem::path path_;
};

} // namespace fpemu
