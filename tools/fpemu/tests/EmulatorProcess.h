#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// The real fpemu binary, started in a folder of its own and stopped with SIGTERM.
namespace fpemu_test {

class TEmulatorProcess {
  public:
    struct TSettings {
        int port = 4;
        bool fast = true;
        std::vector<std::string> arguments;   // further command line arguments
        std::vector<std::string> environment; // NAME=value added to the environment
        std::string portsSubfolder = "ports"; // inside the test's own folder
        // Runs before the emulator starts, with the ports folder (which may not exist yet).
        std::function<void(const std::filesystem::path&)> beforeStart;
    };

    TEmulatorProcess() : TEmulatorProcess(TSettings{}) {}
    explicit TEmulatorProcess(TSettings settings);
    ~TEmulatorProcess();
    TEmulatorProcess(const TEmulatorProcess&) = delete;
    TEmulatorProcess& operator=(const TEmulatorProcess&) = delete;

    // The folder of this test, created before the emulator starts (ports go below it).
    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path Ports() const { return folder_ / settings_.portsSubfolder; }
    std::filesystem::path Link() const;
    std::filesystem::path Journal() const;
    std::filesystem::path Display() const;
    std::filesystem::path ControlPath() const;
    const std::string& ReadyLine() const { return readyLine_; }

    // Switches faults through the control file and waits for the acknowledgement.
    bool Control(std::string_view commands) const;

    std::string JournalText() const;

    // SIGTERM, then the exit status (-1 when it did not end normally).
    int Stop();

  private:
    void Start();

    TSettings settings_;
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    std::string readyLine_;
};

// Reads a whole file (empty when missing).
std::string FileText(const std::filesystem::path& path);

// Makes a fresh empty folder under the system's temporary folder.
std::filesystem::path MakeTestFolder();

} // namespace fpemu_test
