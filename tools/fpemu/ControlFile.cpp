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

std::optional<int> CountArgument(std::string_view text) {
    const auto value = ParseInteger(Trimmed(text));
    if (!value || *value < 0 || *value > 1000000) return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace

std::optional<TControlCommand> ParseControlLine(std::string_view line, bool& unknown) {
    unknown = false;
    line = Trimmed(line);
    if (line.empty() || line[0] == '#') return std::nullopt;
    const auto blank = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, blank);
    const std::string_view argument =
        blank == std::string_view::npos ? std::string_view{} : Trimmed(line.substr(blank));

    const auto simple = [&](TControlKind kind) -> std::optional<TControlCommand> {
        return TControlCommand{kind, 0};
    };
    const auto counted = [&](TControlKind kind) -> std::optional<TControlCommand> {
        if (const auto count = CountArgument(argument)) return TControlCommand{kind, *count};
        return std::nullopt;
    };

    std::optional<TControlCommand> command;
    if (word == "paper" && argument == "out")
        command = simple(TControlKind::PaperOut);
    else if (word == "paper" && argument == "in")
        command = simple(TControlKind::PaperIn);
    else if (word == "off" && argument.empty())
        command = simple(TControlKind::Off);
    else if (word == "on" && argument.empty())
        command = simple(TControlKind::On);
    else if (word == "nak")
        command = counted(TControlKind::Nak);
    else if (word == "corrupt")
        command = counted(TControlKind::Corrupt);
    else if (word == "slow-syn")
        command = counted(TControlKind::SlowSyn);
    else if (word == "frames-log" && argument == "on")
        command = simple(TControlKind::FramesLogOn);
    else if (word == "frames-log" && argument == "off")
        command = simple(TControlKind::FramesLogOff);
    else if (word == "reset" && argument.empty())
        command = simple(TControlKind::Reset);
    else if (word == "fm-error" && argument == "on")
        command = simple(TControlKind::FiscalMemoryErrorOn);
    else if (word == "fm-error" && argument == "off")
        command = simple(TControlKind::FiscalMemoryErrorOff);
    else if (word == "ram-error" && argument == "on")
        command = simple(TControlKind::RamErrorOn);
    else if (word == "ram-error" && argument == "off")
        command = simple(TControlKind::RamErrorOff);
    else if (word == "wrong-sequence")
        command = counted(TControlKind::WrongSequence);
    else if (word == "wrong-command")
        command = counted(TControlKind::WrongCommand);
    else if (word == "truncate")
        command = counted(TControlKind::Truncate);
    else if (word == "nak-after-syn")
        command = counted(TControlKind::NakAfterSyn);
    unknown = !command.has_value();
    return command;
}

std::optional<std::string> TControlFile::Read() const {
    std::ifstream file(path_, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void TControlFile::Acknowledge() const {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

} // namespace fpemu
