/*
 * Finds the program's configuration files and reads and writes them line by line. Load keeps each
 * line as raw code page 1251 bytes, together with the file's line end style and whether its last
 * line ends with one, so Save can write unchanged lines back byte for byte. Line and SetLine
 * convert between those bytes and UTF-8 at the edge. Save writes a temporary file beside the
 * target, copies the target's permissions to it and renames it into place. The remaining functions
 * give each file's creation lines and read its known lines into structs.
 */
#include "ConfigFiles.h"

#include "Cp1251.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace shopdata {

namespace {

// Only ASCII letters are folded (adding 32 turns 'A'..'Z' into 'a'..'z'); other bytes must match
// exactly.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return false;
    }
    return true;
}

} // namespace

fs::path ProgramFolder() {
    const char* home = std::getenv("TAVREN_HOME");
    // An empty TAVREN_HOME counts as unset.
    return home && *home ? fs::path(home) : fs::path("/opt/tavren");
}

fs::path DataFolder() {
    return ProgramFolder() / "DATA";
}

fs::path ConfigPath(std::string_view fileName) {
    return ConfigPath(ProgramFolder(), fileName);
}

fs::path ConfigPath(const fs::path& folder, std::string_view fileName) {
    fs::path exact = folder / fileName;
    std::error_code ec;
    // An exact match skips the folder scan; otherwise "Params.ini" is found when "params.ini" is
    // asked for.
    if (fs::exists(exact, ec)) return exact;
    // If the folder cannot be read, ec is set, the loop does nothing and the exact path is
    // returned.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (SameIgnoringAsciiCase(entry.path().filename().string(), fileName)) return entry.path();
    // When no file matches, the requested name is returned, so a new file is created with it.
    return exact;
}

ConfigFile ConfigFile::Load(const fs::path& path) {
    // Binary mode keeps the \r bytes and the code page bytes as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError("Cannot open file \"" + path.string() + "\"");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw FileError("Cannot read file \"" + path.string() + "\"");
    const std::string text = buffer.str();

    ConfigFile file;
    file.path_ = path;
    std::size_t firstBreak = text.find('\n');
    if (firstBreak != std::string::npos)
        file.lineEnd_ = (firstBreak > 0 && text[firstBreak - 1] == '\r') ? "\r\n" : "\n";
    // "a\nb" gives false, so Save writes no ending after "b"; an empty file gives true and no
    // lines.
    file.finalLineEnd_ = text.empty() || text.back() == '\n';
    std::size_t start = 0;
    // A final newline adds no empty line: "a\n" gives one line, "a\n\n" gives "a" and "".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        file.lines_.push_back(std::move(line));
        start = end + 1;
    }
    return file;
}

ConfigFile ConfigFile::Create(const fs::path& path, std::vector<std::string> lines) {
    ConfigFile file;
    file.path_ = path;
    for (const std::string& line : lines)
        file.lines_.push_back(Utf8ToCp1251(line));
    return file;
}

std::string ConfigFile::Line(std::size_t index) const {
    return index < lines_.size() ? Cp1251ToUtf8(lines_[index]) : std::string();
}

void ConfigFile::SetLine(std::size_t index, std::string_view utf8) {
    if (index >= lines_.size()) lines_.resize(index + 1);
    lines_[index] = Utf8ToCp1251(utf8);
}

void ConfigFile::Save() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        text += lines_[i];
        // With three lines and no final ending, only the first two get a line end.
        if (i + 1 < lines_.size() || finalLineEnd_) text += lineEnd_;
    }
    fs::path temporary = path_;
    // The process id keeps temporary files of two processes writing the same file apart.
    temporary += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing first makes a full disk show up in the stream state before the rename is
        // attempted.
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw FileError("Cannot write file \"" + path_.string() + "\"");
        }
    }
    std::error_code ec;
    auto existing = fs::status(path_, ec);
    if (!ec && fs::exists(existing))
        fs::permissions(temporary, existing.permissions(), ec); // keep who may read and write it
    // The rename replaces the old file in one step, and on failure the old file is left as it was.
    fs::rename(temporary, path_, ec);
    if (ec) {
        fs::remove(temporary, ec);
        throw FileError("Cannot write file \"" + path_.string() + "\"");
    }
}

namespace tuning {
std::vector<std::string> CreationLines(std::string_view tillNumber, std::string_view shopNumber,
                                       std::string_view shopName) {
    // Fifteen lines whose positions match tuning::Line; port and baud rate are left empty.
    return {"[Fiscal Printer]",
            "Off",
            "[Till Number]",
            std::string(tillNumber),
            "[MAGAZIN]",
            std::string(shopNumber),
            std::string(shopName),
            "[Slave Display]",
            "Off",
            "[Drawer]",
            "Off",
            "[Port number]",
            "",
            "[bps]",
            ""};
}
} // namespace tuning

namespace params {
std::vector<std::string> CreationLines(std::string_view user, std::string_view password,
                                       std::string_view shopDatabase) {
    // The administrators' database line (8) is not created, so it reads as empty.
    return {"[Local Database Parameters]",
            std::string(UserPrefix) + std::string(user),
            std::string(PasswordPrefix) + std::string(password),
            "",
            "[Local DataBase]",
            std::string(shopDatabase)};
}
} // namespace params

bool ParamsIni::MissingCredentials() const {
    // True only when a line is exactly the prefix; a missing line reads as empty and does not
    // count as missing credentials.
    return userLine == params::UserPrefix || passwordLine == params::PasswordPrefix;
}

ParamsIni ReadParamsIni(const ConfigFile& file) {
    // Lines the file lacks come back as empty strings.
    return ParamsIni{file.Line(params::User), file.Line(params::Password),
                     file.Line(params::ShopDatabase), file.Line(params::AdminDatabase)};
}

std::string ReadDataIni(const ConfigFile& file) {
    return file.Line(dataini::Database);
}

LocationIni ReadLocationIni(const ConfigFile& file) {
    // The comparison is exact: "local" or "Local " selects remote mode.
    return LocationIni{file.Line(location::Mode) == "Local", file.Line(location::StatusText)};
}

} // namespace shopdata
