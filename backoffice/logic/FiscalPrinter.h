#pragma once
// The fiscal printer of this computer as the back office sees it: one automation object of the
// printer server for the whole run, the copy of "tuning.ini" that gives its port and speed, and
// the printer state the main window keeps for the windows that talk to the printer (the
// operators window, the printer settings). A caller goes on with printer commands only while the
// state is not Error, and clears the error text when it is done.

#include "PrinterClient.h"

#include "ConfigFiles.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace backoffice {

enum class PrinterState { Ok, Error };

class FiscalPrinter {
  public:
    // Takes the automation object (one without an object answers every call with failure).
    explicit FiscalPrinter(std::unique_ptr<shoplogic::PrinterClient> client);

    shoplogic::PrinterClient& Client() { return *client_; }
    // True while the automation object exists.
    bool ServerAssigned() const { return client_->HasObject(); }

    // Reads "tuning.ini" of the program folder into the copy when the file exists; a file that
    // is there but cannot be read throws shopdata::FileError naming it. The client's line
    // follows lines 12 and 14 (an empty line gives 0).
    void ReadTuning();
    bool TuningPresent() const { return tuning_.has_value(); }
    // A line of the copy ("" without a file or without the line).
    std::string TuningLine(std::size_t line) const;
    // Changes a line of the copy and writes "tuning.ini" (created from its fifteen lines when
    // it is missing); the client's line follows. Throws shopdata::FileError on failure.
    void SetTuningLines(const std::vector<std::pair<std::size_t, std::string>>& lines);
    // Both the port (line 12) and the speed (line 14) are filled in.
    bool PortAndSpeedSet() const;

    // Init with the port and speed of the copy, stop bits 0, parity 0, byte size 8.
    bool Init();
    // Brings the printer state up to date: Init, the status waiting for the printer, the last
    // error message. A printer out of paper works (Ok, "NO PAPER"); "Error reading byte." is
    // "MISSED!"; any other text is Error, "Check FP". No automation object at all is Error too:
    // there is no printer to send anything to.
    void CheckFiscalPrinter();

    PrinterState State() const { return state_; }
    bool IsOk() const { return state_ == PrinterState::Ok; }
    // The last error text of the printer, kept until a caller is done with it.
    const std::string& LastError() const { return lastError_; }
    void ClearError() { lastError_.clear(); }
    // The caption and picture of the printer status ("FP is On", "NO PAPER", ...); empty
    // before the first check.
    const std::string& Caption() const { return caption_; }
    const std::string& Picture() const { return picture_; }

    // Called after every check, for the windows that show the caption.
    std::function<void()> onChecked;

  private:
    std::unique_ptr<shoplogic::PrinterClient> client_;
    std::optional<shopdata::ConfigFile> tuning_;
    PrinterState state_ = PrinterState::Ok;
    std::string lastError_;
    std::string caption_;
    std::string picture_;
};

} // namespace backoffice
