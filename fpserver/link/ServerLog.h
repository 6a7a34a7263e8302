#pragma once
// The server's diagnostic log: one line per event, appended to a text file that sits beside
// the program and bears its name with ".log".

#include <string>
#include <string_view>

namespace fp {

void WriteLog(std::string_view text);
// Where the lines go; the default is the running program's path with ".log".
std::string LogFilePath();
void SetLogFilePath(std::string path);

} // namespace fp
