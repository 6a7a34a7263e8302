#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// The paper roll: every line the printer puts on paper is appended, as UTF-8, to the journal
// file, one document after another, so that a person (or a test) can read what was printed.
namespace fpemu {

class TPaperJournal {
  public:
    // Characters per printed line.
    static constexpr std::size_t kWidth = 40;

    explicit TPaperJournal(const std::filesystem::path& path);

    // A line longer than the paper continues on the next line.
    void Print(std::string_view text);
    void PrintCentered(std::string_view text);
    // Left text and right text on one line; the left one is cut when both do not fit.
    void PrintColumns(std::string_view left, std::string_view right);
    void PrintRule(char c = '-');
    void Feed(int lines);
    void Cut();

    // Everything printed between the two calls, for a duplicate of the receipt.
    void StartRecording();
    std::vector<std::string> StopRecording();

    // Makes what was printed visible in the file.
    void Flush();

  private:
    void Emit(std::string line);

    std::ofstream file_;
    bool recording_ = false;
    std::vector<std::string> recorded_;
};

} // namespace fpemu
