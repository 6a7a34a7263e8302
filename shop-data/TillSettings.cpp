/*
 * Turns the lines of the till's tuning file into a TillSettings. Read takes each setting from its
 * fixed line, trims blanks off both ends except for the shop name, and turns numbers through
 * ConfigNumber. Load finds the file in the program folder and hands it to Read.
 */
#include "TillSettings.h"

#include <cctype>

namespace shopdata {

// Reads only the leading digits after blanks: " 12abc" gives 12, while "-5" or "" give 0.
int ConfigNumber(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
        ++i;
    long long value = 0;
    bool digits = false;
    for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
        digits = true;
        value = value * 10 + (line[i] - '0');
        if (value > 1000000000) return 0; // no setting of the till is that large
    }
    return digits ? static_cast<int>(value) : 0;
}

namespace {
std::string Trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start])))
        ++start;
    return s.substr(start);
}
} // namespace

TillSettings TillSettings::Read(const ConfigFile& file) {
    TillSettings t;
    auto line = [&](std::size_t n) { return Trimmed(file.Line(n)); };
    t.fiscalPrinter = line(tuning::FiscalPrinter) != "Off";
    t.tillNumber = ConfigNumber(line(tuning::TillNumber));
    t.shopNumber = ConfigNumber(line(tuning::ShopNumber));
    t.shopName = file.Line(tuning::ShopName);
    t.slaveDisplay = line(tuning::SlaveDisplay) != "Off";
    const std::string drawer = line(tuning::Drawer);
    t.drawer = drawer != "Off";
    // Any text but "Off" sets drawer; "On" gives a pulse of 0, "10" a pulse of 10, and "Off" also
    // leaves the pulse at 0.
    t.drawerPulse = drawer == "On" ? 0 : ConfigNumber(drawer);
    t.port = ConfigNumber(line(tuning::PortNumber));
    t.baudRate = ConfigNumber(line(tuning::BaudRate));
    const std::string rule = line(tuning::StaffConsumption);
    // After trimming it must be one digit from 1 to 4: " 4 " gives 4, "12" and "2a" give 0.
    t.staffConsumption = rule.size() == 1 && rule[0] >= '1' && rule[0] <= '4' ? rule[0] - '0' : 0;
    t.scanAddsOne = line(tuning::ScanAddsOne) == "1";
    return t;
}

TillSettings TillSettings::Load() {
    return Read(ConfigFile::Load(ConfigPath(tuning::FileName)));
}

} // namespace shopdata
