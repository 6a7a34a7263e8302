/*
 * Reads and rewrites the eight header and footer lines kept in a config file in the program
 * folder. Load gives empty lines when there is no file, and Save merges the accepted lines into
 * what Load returns before writing all eight back.
 */
#include "HeaderFooterFile.h"

#include "ConfigFiles.h"

#include <system_error>
#include <vector>

namespace shoplogic {

namespace {
constexpr const char* FileName = "HEAD_FOOT.fp";
}

std::filesystem::path HeaderFooterFile::DefaultPath() {
    return shopdata::ConfigPath(FileName);
}

HeaderFooterFile::Lines HeaderFooterFile::Load() const {
    Lines lines;
    std::error_code error;
    // The error_code overload does not throw: a file whose existence cannot be checked is treated
    // as missing and gives eight empty lines.
    if (!std::filesystem::exists(path_, error)) return lines;
    const shopdata::ConfigFile file = shopdata::ConfigFile::Load(path_);
    for (std::size_t i = 0; i < LineCount; ++i)
        lines[i] = file.Line(i);
    return lines;
}

HeaderFooterFile::Lines HeaderFooterFile::Save(const Lines& lines,
                                               const std::array<bool, LineCount>& accepted) const {
    Lines kept = Load();
    for (std::size_t i = 0; i < LineCount; ++i)
        if (accepted[i]) kept[i] = lines[i];
    // Written anew with exactly eight lines, whatever the old file held beyond them.
    shopdata::ConfigFile::Create(path_, std::vector<std::string>(kept.begin(), kept.end())).Save();
    return kept;
}

} // namespace shoplogic
