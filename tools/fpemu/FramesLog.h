#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

// A line per frame (or NAK, SYN, skipped bytes) that crosses the line, in hexadecimal, with the
// time and the direction: "<-" received from the client, "->" sent to it.
namespace fpemu {

class TFramesLog {
  public:
    void Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return file_.is_open(); }

    void Received(std::string_view bytes, std::string_view note = {});
    void Sent(std::string_view bytes, std::string_view note = {});

  private:
    void Write(std::string_view direction, std::string_view bytes, std::string_view note);

    std::ofstream file_;
};

} // namespace fpemu
