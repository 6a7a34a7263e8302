/*
 * Implements FiscalPrinter. It owns one PrinterClient, keeps an optional in-memory copy of the
 * tuning file, and points the client at the port and speed lines each time that copy is read or
 * rewritten. CheckFiscalPrinter turns the client's status message into the state, caption and
 * picture, keeps the message as the last error, and then calls onChecked.
 */
#include "FiscalPrinter.h"

#include "OfficeTexts.h"

#include "TillSettings.h"

#include <filesystem>

namespace backoffice {

using shopdata::ConfigFile;
namespace tuning = shopdata::tuning;

// A null client is replaced by a default one, so client_ is never null and no member has to check
// it.
FiscalPrinter::FiscalPrinter(std::unique_ptr<shoplogic::PrinterClient> client)
    : client_(client ? std::move(client) : std::make_unique<shoplogic::PrinterClient>()) {}

void FiscalPrinter::ReadTuning() {
    const std::filesystem::path path = shopdata::ConfigPath(tuning::FileName);
    // Without the file the copy is emptied, so TuningLine gives "" for every line.
    if (std::filesystem::exists(path))
        tuning_ = ConfigFile::Load(path);
    else
        tuning_.reset();
    client_->SetLine(shopdata::ConfigNumber(TuningLine(tuning::PortNumber)),
                     shopdata::ConfigNumber(TuningLine(tuning::BaudRate)));
}

std::string FiscalPrinter::TuningLine(std::size_t line) const {
    return tuning_ ? tuning_->Line(line) : std::string();
}

void FiscalPrinter::SetTuningLines(const std::vector<std::pair<std::size_t, std::string>>& lines) {
    // Changes go to a local copy that is saved before it replaces tuning_, so if Save throws, the
    // old copy stays.
    ConfigFile file = tuning_ ? *tuning_
                              : ConfigFile::Create(shopdata::ConfigPath(tuning::FileName),
                                                   tuning::CreationLines("", "", ""));
    for (const auto& [line, text] : lines)
        file.SetLine(line, text);
    file.Save();
    tuning_ = std::move(file);
    client_->SetLine(shopdata::ConfigNumber(TuningLine(tuning::PortNumber)),
                     shopdata::ConfigNumber(TuningLine(tuning::BaudRate)));
}

namespace {
bool Blank(const std::string& line) {
    // True for an empty line or one of only spaces, tabs and carriage returns; " \r" counts as
    // blank.
    return line.find_first_not_of(" \t\r") == std::string::npos;
}
} // namespace

bool FiscalPrinter::PortAndSpeedSet() const {
    return !Blank(TuningLine(tuning::PortNumber)) && !Blank(TuningLine(tuning::BaudRate));
}

bool FiscalPrinter::Init() {
    return client_->Init();
}

void FiscalPrinter::CheckFiscalPrinter() {
    const std::string message = client_->StatusCheck();
    // An empty status message is the only case that counts as a working printer with paper.
    if (message.empty()) {
        state_ = PrinterState::Ok;
        caption_ = text::CaptionFpOn;
        picture_ = text::PictureStatusWhite;
    } else {
        state_ = PrinterState::Error;
        caption_ = text::CaptionCheckFp;
        picture_.clear();
        lastError_ = message;
        // lastError_ is set before this test, so a printer out of paper is Ok yet still has its
        // message in LastError.
        if (message == text::OutOfPaper) {
            // The printer works; it only needs paper.
            state_ = PrinterState::Ok;
            caption_ = text::CaptionNoPaper;
            picture_ = text::PictureStatusYellow;
        } else if (message == text::ErrorReadingByte) {
            caption_ = text::CaptionMissed;
            picture_ = text::PictureStatusRed;
        }
    }
    if (onChecked) onChecked();
}

} // namespace backoffice
