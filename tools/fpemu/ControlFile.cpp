/*
 * Parses the emulator's control lines and reads or removes its control file. ParseControlLine
 * trims a line and splits it at the first blank into a word and a trimmed argument. It then
 * matches them against a table of words with a fixed argument and a table of words that take a
 * count. Read returns the whole file as text, or nothing when it cannot be opened, and Acknowledge
 * deletes the file.
 */
#include "ControlFile.h"

#include "Decimal.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace fpemu {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Takes 0 to 1000000 inclusive after trimming: " 12 " gives 12, while "-1" or "1000001" give
// nothing, so a counted word with such an argument ends up unknown.
std::optional<int> CountArgument(std::string_view text) {
    const auto value = ParseInteger(Trimmed(text));
    if (!value || *value < 0 || *value > 1000000) return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace

// Blank lines and lines starting with # give nothing with unknown left false; any other line sets
// unknown exactly when no table entry matched.
std::optional<TControlCommand> ParseControlLine(std::string_view line, bool& unknown) {
    unknown = false;
    line = Trimmed(line);
    if (line.empty() || line[0] == '#') return std::nullopt;
    const auto blank = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, blank);
    // Without a blank the argument is empty, which the fixed entries with "" need: "off" gives
    // Off, while "off now" matches nothing.
    const std::string_view argument =
        blank == std::string_view::npos ? std::string_view{} : Trimmed(line.substr(blank));

    // The lines with a fixed argument (none, "on", "out", ...) and those that take a count.
    struct TFixedLine {
        std::string_view word, argument;
        TControlKind kind;
    };
    static constexpr TFixedLine fixedLines[] = {
        {"paper", "out", TControlKind::PaperOut},
        {"paper", "in", TControlKind::PaperIn},
        {"off", "", TControlKind::Off},
        {"on", "", TControlKind::On},
        {"frames-log", "on", TControlKind::FramesLogOn},
        {"frames-log", "off", TControlKind::FramesLogOff},
        {"reset", "", TControlKind::Reset},
        {"fm-error", "on", TControlKind::FiscalMemoryErrorOn},
        {"fm-error", "off", TControlKind::FiscalMemoryErrorOff},
        {"ram-error", "on", TControlKind::RamErrorOn},
        {"ram-error", "off", TControlKind::RamErrorOff},
        {"display", "unplug", TControlKind::DisplayUnplug},
        {"display", "plug", TControlKind::DisplayPlug},
        {"drawer", "unplug", TControlKind::DrawerUnplug},
        {"drawer", "plug", TControlKind::DrawerPlug},
    };
    struct TCountedLine {
        std::string_view word;
        TControlKind kind;
    };
    static constexpr TCountedLine countedLines[] = {
        {"nak", TControlKind::Nak},
        {"corrupt", TControlKind::Corrupt},
        {"slow-syn", TControlKind::SlowSyn},
        {"wrong-sequence", TControlKind::WrongSequence},
        {"wrong-command", TControlKind::WrongCommand},
        {"truncate", TControlKind::Truncate},
        {"nak-after-syn", TControlKind::NakAfterSyn},
    };

    std::optional<TControlCommand> command;
    for (const TFixedLine& fixed : fixedLines)
        if (word == fixed.word && argument == fixed.argument)
            command = TControlCommand{fixed.kind, 0};
    // Both loops run to the end, so a later match would overwrite an earlier one, but no word
    // appears in both tables; "nak 3" gives Nak with count 3, and fixed lines always carry 0.
    for (const TCountedLine& counted : countedLines)
        if (word == counted.word)
            if (const auto count = CountArgument(argument))
                command = TControlCommand{counted.kind, *count};
    unknown = !command.has_value();
    return command;
}

std::optional<std::string> TControlFile::Read() const {
    // Binary mode hands line endings through unchanged; Trimmed strips a trailing \r when a line
    // is parsed.
    std::ifstream file(path_, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void TControlFile::Acknowledge() const {
    // The error_code overload keeps a missing or undeletable file from throwing.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

} // namespace fpemu
