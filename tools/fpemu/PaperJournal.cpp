/*
 * Keeps the printed paper as UTF-8 text lines of kWidth characters, appended to a file. Every
 * print method builds whole lines and passes them to Emit. Emit strips trailing blanks and writes
 * the line, and between StartRecording and StopRecording it also keeps a copy, so a caller can
 * collect the lines of one document.
 */
#include "PaperJournal.h"

#include "TextCoding.h"

#include <stdexcept>

namespace fpemu {

TPaperJournal::TPaperJournal(const std::filesystem::path& path)
    : file_(path, std::ios::binary | std::ios::app) {
    if (!file_) throw std::runtime_error("cannot open the journal " + path.string());
}

void TPaperJournal::Print(std::string_view text) {
    std::string rest(text);
    // Long text is wrapped by UTF-8 characters, not bytes, so a multibyte letter is never split.
    while (Utf8Length(rest) > kWidth) {
        std::string head = Utf8Left(rest, kWidth);
        rest.erase(0, head.size());
        Emit(std::move(head));
    }
    Emit(std::move(rest));
}

void TPaperJournal::PrintCentered(std::string_view text) {
    const std::string line = Utf8Left(text, kWidth);
    const std::size_t margin = (kWidth - Utf8Length(line)) / 2;
    Emit(std::string(margin, ' ') + line);
}

void TPaperJournal::PrintColumns(std::string_view left, std::string_view right) {
    const std::string rightPart = Utf8Left(right, kWidth);
    const std::size_t room = kWidth - Utf8Length(rightPart);
    // The left part is cut to leave at least one blank before the right part; a right part that
    // fills the whole width leaves no room for the left.
    std::string leftPart = Utf8Left(left, room > 0 ? room - 1 : 0);
    const std::size_t gap = kWidth - Utf8Length(leftPart) - Utf8Length(rightPart);
    Emit(leftPart + std::string(gap, ' ') + rightPart);
}

void TPaperJournal::PrintRule(char c) {
    Emit(std::string(kWidth, c));
}

void TPaperJournal::Feed(int lines) {
    for (int i = 0; i < lines; ++i)
        Emit({});
}

void TPaperJournal::Cut() {
    Emit(std::string(14, '~') + " cut here " + std::string(16, '~'));
}

void TPaperJournal::StartRecording() {
    recording_ = true;
    recorded_.clear();
}

std::vector<std::string> TPaperJournal::StopRecording() {
    recording_ = false;
    return std::move(recorded_);
}

void TPaperJournal::Flush() {
    file_.flush();
}

void TPaperJournal::Emit(std::string line) {
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    file_ << line << '\n';
    if (recording_) recorded_.push_back(std::move(line));
}

} // namespace fpemu
