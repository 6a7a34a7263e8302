#pragma once
// What a till reads from "tuning.ini" at start: the printer line, the customer display, the
// drawer, the till and shop numbers and the scanner rule.

#include "ConfigFiles.h"

#include <string>

namespace shopdata {

struct TillSettings {
    bool fiscalPrinter = false; // line 1 is not "Off"
    int tillNumber = 0;
    int shopNumber = 0;
    std::string shopName;
    bool slaveDisplay = false; // line 8 is not "Off"
    bool drawer = false;       // line 10 is not "Off"
    int drawerPulse = 0;       // the number of line 10; "On" counts as 0
    int port = 0;              // line 12; missing or no number gives 0
    int baudRate = 0;          // line 14
    // Line 16: the staff consumption rule, 1 to 4; 0 when the line holds none of them.
    int staffConsumption = 0;
    bool scanAddsOne = false; // line 18 is "1"

    static TillSettings Read(const ConfigFile& tuning);
    // "tuning.ini" of the program folder; throws FileError naming the file when it
    // cannot be read.
    static TillSettings Load();
};

// A whole number written in a configuration line, 0 when the line holds none.
int ConfigNumber(const std::string& line);

} // namespace shopdata
