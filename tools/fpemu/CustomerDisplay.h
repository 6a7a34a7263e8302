#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The two-line customer display. Its text is kept in a small UTF-8 file (upper line, then lower
// line) that the window and the tests read.
namespace fpemu {

class TCustomerDisplay {
  public:
    static constexpr std::size_t kWidth = 20;

    explicit TCustomerDisplay(std::filesystem::path path);

    // Texts are UTF-8; each is cut to the display's width.
    void ShowUpper(std::string_view text);
    void ShowLower(std::string_view text);
    // A text of up to two display lines: the first 20 characters above, the rest below.
    void ShowBoth(std::string_view text);
    void Clear();

    const std::string& Upper() const { return upper_; }
    const std::string& Lower() const { return lower_; }

  private:
    void Save() const;

    std::filesystem::path path_;
    std::string upper_;
    std::string lower_;
};

} // namespace fpemu
