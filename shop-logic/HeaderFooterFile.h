#pragma once
// "HEAD_FOOT.fp" of the program folder: the header lines 1-6 and footer lines 1-2 the printer
// took at the last save, always eight lines in their places (header 0-5, footer 6-7), so that a
// line the printer refused never moves the lines after it.

#include <array>
#include <filesystem>
#include <string>

namespace shoplogic {

class HeaderFooterFile {
  public:
    static constexpr std::size_t LineCount = 8;
    using Lines = std::array<std::string, LineCount>;

    // "HEAD_FOOT.fp" in the program folder.
    static std::filesystem::path DefaultPath();

    explicit HeaderFooterFile(std::filesystem::path path = DefaultPath())
        : path_(std::move(path)) {}
    const std::filesystem::path& Path() const { return path_; }

    // The eight lines; all empty when there is no file. Throws shopdata::FileError when the
    // file is there but cannot be read.
    Lines Load() const;
    // Writes the eight lines of `lines` whose `accepted` is true; every other line keeps the text
    // the file had (empty without a file). Returns what the file now holds. Throws
    // shopdata::FileError naming the file when it cannot be written.
    Lines Save(const Lines& lines, const std::array<bool, LineCount>& accepted) const;

  private:
    std::filesystem::path path_;
};

} // namespace shoplogic
