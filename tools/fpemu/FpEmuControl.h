#pragma once

// Switches faults of a running fpemu from a test or a tool. Header-only on purpose: a test of
// any module can include it without linking the emulator.
//
//   fpemu::SendEmulatorControl(ports / "COM3.control", "paper out");
//
// Lines understood: "paper out", "paper in", "off", "on", "nak N", "corrupt N", "slow-syn MS",
// "frames-log on", "frames-log off", "reset", "fm-error on|off", "ram-error on|off",
// "wrong-sequence N", "wrong-command N", "truncate N", "nak-after-syn N", "display unplug",
// "display plug", "drawer unplug", "drawer plug" (an unplugged display or drawer refuses its
// commands with "Command not allowed in this context!"). Several lines may go in one call.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace fpemu {

// Writes the commands aside, renames them to the control path and waits until the emulator has
// taken the file (it deletes it once the lines are in force). False when that did not happen
// within the timeout; the file is then taken back so that it cannot act later by surprise.
inline bool SendEmulatorControl(const std::filesystem::path& controlPath, std::string_view commands,
                                std::chrono::milliseconds timeout = std::chrono::seconds(3)) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + timeout;
    std::error_code error;
    // An earlier command still waiting is not overwritten.
    while (std::filesystem::exists(controlPath, error)) {
        if (steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(milliseconds(5));
    }
    std::filesystem::path aside = controlPath;
    aside += ".new" + std::to_string(::getpid());
    {
        std::ofstream file(aside, std::ios::binary | std::ios::trunc);
        file << commands;
        if (commands.empty() || commands.back() != '\n') file << '\n';
        if (!file) return false;
    }
    std::filesystem::rename(aside, controlPath, error);
    if (error) {
        std::filesystem::remove(aside, error);
        return false;
    }
    while (std::filesystem::exists(controlPath, error)) {
        if (steady_clock::now() >= deadline) {
            std::filesystem::remove(controlPath, error);
            return false;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
}

} // namespace fpemu
