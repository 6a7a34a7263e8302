/*
 * Keeps the two display lines in memory and rewrites the whole file after every change, already at
 * construction, so the file exists from the start and always holds both lines, upper then lower.
 */
#include "CustomerDisplay.h"

#include "TextCoding.h"

#include <fstream>
#include <system_error>

namespace fpemu {

TCustomerDisplay::TCustomerDisplay(std::filesystem::path path) : path_(std::move(path)) {
    Save();
}

void TCustomerDisplay::ShowUpper(std::string_view text) {
    upper_ = Utf8Left(text, kWidth);
    Save();
}

void TCustomerDisplay::ShowLower(std::string_view text) {
    lower_ = Utf8Left(text, kWidth);
    Save();
}

void TCustomerDisplay::ShowBoth(std::string_view text) {
    upper_ = Utf8Left(text, kWidth);
    // The lower line takes the text from where the upper line's bytes end, so nothing is shown
    // twice.
    lower_ = Utf8Left(std::string_view(text).substr(upper_.size()), kWidth);
    Save();
}

void TCustomerDisplay::Clear() {
    upper_.clear();
    lower_.clear();
    Save();
}

void TCustomerDisplay::Save() const {
    // Written aside and renamed, so a reader never sees half a display.
    std::filesystem::path temporary = path_;
    temporary += ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << upper_ << '\n' << lower_ << '\n';
    }
    std::error_code ignored;
    std::filesystem::rename(temporary, path_, ignored);
}

} // namespace fpemu
