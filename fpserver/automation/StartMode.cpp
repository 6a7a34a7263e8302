/*
 * Scans the arguments after the program name, stripping every leading dash or slash, ignoring case
 * and words that are not switches; register or unregister wins over a bus start in any order, and
 * SETTINGS combines with any kind.
 */
#include "StartMode.h"

namespace fp {

StartMode ParseStartMode(const QStringList& arguments) {
    StartMode mode;
    for (int k = 1; k < arguments.size(); ++k) {
        QString a = arguments[k];
        if (!a.startsWith('/') && !a.startsWith('-')) continue;
        while (a.startsWith('-') || a.startsWith('/'))
            a.remove(0, 1);
        a = a.toUpper();
        if (a == "REGSERVER")
            mode.kind = StartMode::Register;
        else if (a == "UNREGSERVER")
            mode.kind = StartMode::Unregister;
        else if ((a == "AUTOMATION" || a == "EMBEDDING") && mode.kind == StartMode::ByHand)
            mode.kind = StartMode::ByBus;
        else if (a == "SETTINGS")
            mode.showSettings = true;
    }
    return mode;
}

} // namespace fp
