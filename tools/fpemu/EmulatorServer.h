#pragma once

#include "ControlFile.h"
#include "CustomerDisplay.h"
#include "EmulatorOptions.h"
#include "FiscalPrinter.h"
#include "FrameCodec.h"
#include "FramesLog.h"
#include "PaperJournal.h"
#include "PtyPort.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

// The emulator's main loop: reads request frames from the pseudo-terminal, lets the printer
// execute them and sends the answers the way a printer on a serial line does (NAK for a broken
// frame, SYN while working, answers at the line speed), with the faults of the control file.
namespace fpemu {

class TEmulatorServer {
  public:
    using TClock = std::chrono::steady_clock;

    // Creates the ports folder, opens the pseudo-terminal and puts the COM link in place.
    explicit TEmulatorServer(const TEmulatorOptions& options);
    ~TEmulatorServer();

    const std::string& SlavePath() const { return port_.SlavePath(); }

    // Serves until `stop` becomes true.
    void Run(const std::atomic<bool>& stop);

  private:
    struct TFaults {
        bool off = false;
        int naks = 0;
        int corruptions = 0;
        int corruptionVariant = 0;
        bool fiscalMemoryError = false;
        bool ramError = false;
        int wrongSequences = 0;
        int wrongCommands = 0;
        int truncations = 0;
        int naksAfterSyn = 0;
        std::chrono::milliseconds synInterval;
    };

    struct TLastAnswer {
        bool valid = false;
        std::uint8_t sequence = 0;
        std::uint8_t command = 0;
        std::string data;
        std::string frame;
    };

    void PollControl(bool now);
    void Apply(const TControlCommand& command);
    void Handle(const TFrameReader::TEvent& event);
    void Answer(const TFrameReader::TEvent& event);
    void Deliver(std::string frame, std::size_t requestSize, std::chrono::milliseconds busy);
    // Sleeps until the deadline while watching the control file; false when the emulator is
    // stopping or the printer was switched off meanwhile.
    bool WaitUntil(TClock::time_point deadline);
    std::string Corrupted(std::string frame);
    // Applies the counted faults that change an answer on its way out; the note says which.
    std::string Falsified(std::string frame, std::string_view& note);
    // The answer of a printer whose RAM or fiscal memory failed: nothing is done.
    bool RefusedByStatusFault(const TFrameReader::TEvent& event);
    void Send(std::string_view bytes, std::string_view note = {});

    TEmulatorOptions options_;
    TPaperJournal journal_;
    TCustomerDisplay display_;
    TFiscalPrinter printer_;
    TPtyPort port_;
    std::unique_ptr<TPortLink> link_;
    TControlFile control_;
    TFramesLog framesLog_;
    TFrameReader reader_;
    TFaults faults_;
    TLastAnswer last_;
    TClock::time_point nextControlPoll_{};
    const std::atomic<bool>* stop_ = nullptr;
};

} // namespace fpemu
