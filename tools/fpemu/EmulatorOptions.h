#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The command line of fpemu.
namespace fpemu {

struct TEmulatorOptions {
    std::filesystem::path portsFolder;
    int port = 0;
    std::filesystem::path journal;   // default <ports>/COM<n>.journal
    std::filesystem::path framesLog; // empty: no frames log at start
    std::filesystem::path control;   // default <ports>/COM<n>.control
    std::filesystem::path display;   // <ports>/COM<n>.display
    bool window = false;
    bool fast = false; // no pacing at the line speed
    int firmware = 0;  // the firmware numbering of the server's settings; 3 Serbian, 4 Kenyan

    std::string PortName() const { return "COM" + std::to_string(port); }
    std::filesystem::path Link() const { return portsFolder / PortName(); }
    // Where "frames-log on" writes when no --frames-log was given.
    std::filesystem::path DefaultFramesLog() const {
        return portsFolder / (PortName() + ".frames");
    }
};

// Fills in the defaults. On a mistake gives nothing and sets the message.
std::optional<TEmulatorOptions> ParseEmulatorOptions(int argc, char** argv, std::string& error);

std::string EmulatorUsage();

} // namespace fpemu
