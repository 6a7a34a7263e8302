#pragma once
// How the server was started, from its command line switches ("/" or "-", any case).

#include <QStringList>

namespace fp {

struct StartMode {
    enum Kind { ByHand, ByBus, Register, Unregister } kind = ByHand;
    bool showSettings = false; // SETTINGS: open the settings window at once
};

StartMode ParseStartMode(const QStringList& arguments);

} // namespace fp
