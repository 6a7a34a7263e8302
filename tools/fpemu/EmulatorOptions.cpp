/*
 * Turns fpemu's command line into a TEmulatorOptions and supplies the usage text. Each argument is
 * either a flag or a name whose value follows after "=" or comes as the next argument. Once all
 * arguments are read, the required folder and port are checked. The file paths left empty are then
 * derived from them.
 */
#include "EmulatorOptions.h"

#include "Decimal.h"

#include <string_view>

namespace fpemu {

std::string EmulatorUsage() {
    return "usage: fpemu --ports DIR --port N [--journal FILE] [--frames-log FILE]\n"
           "             [--control FILE] [--fast] [--firmware N] [--window]\n"
           "  --ports DIR        folder of the COM<N> links (created when missing)\n"
           "  --port N           serve COM<N>\n"
           "  --journal FILE     paper journal (default DIR/COM<N>.journal)\n"
           "  --frames-log FILE  log every frame in hexadecimal\n"
           "  --control FILE     control file for faults (default DIR/COM<N>.control)\n"
           "  --fast             answer at once instead of at the line speed\n"
           "  --firmware N       firmware type as in the server settings (3: Serbian answers,\n"
           "                     4: Kenyan answers)\n"
           "  --window           show the paper journal and the customer display\n";
}

std::optional<TEmulatorOptions> ParseEmulatorOptions(int argc, char** argv, std::string& error) {
    TEmulatorOptions options;
    bool havePorts = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view name = argv[i];
        std::string value;
        bool inlineValue = false;
        // Splits "--port=3" into name and value, so both spellings reach the same branches.
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            value = std::string(name.substr(equals + 1));
            name = name.substr(0, equals);
            inlineValue = true;
        }
        // Consumes the following argument as the value unless it came inline. A name at the very
        // end has no value and ends parsing with an error.
        const auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        if (name == "--window") {
            options.window = true;
        } else if (name == "--fast") {
            options.fast = true;
        } else if (name == "--ports") {
            if (!takeValue()) return std::nullopt;
            options.portsFolder = value;
            // An empty folder value counts as no folder at all.
            havePorts = !value.empty();
        } else if (name == "--port" || name == "--firmware") {
            if (!takeValue()) return std::nullopt;
            const auto number = ParseInteger(value);
            // Both numbers must lie in 0..255, and a port must also be at least 1, so a port of 0
            // below always means --port was not given.
            if (!number || *number < 0 || *number > 255 || (name == "--port" && *number < 1)) {
                error = "bad number for " + std::string(name) + ": " + value;
                return std::nullopt;
            }
            (name == "--port" ? options.port : options.firmware) = static_cast<int>(*number);
        } else if (name == "--journal" || name == "--frames-log" || name == "--control") {
            if (!takeValue()) return std::nullopt;
            auto& target = name == "--journal"      ? options.journal
                           : name == "--frames-log" ? options.framesLog
                                                    : options.control;
            // A later occurrence of an option replaces an earlier one.
            target = value;
        } else {
            error = "unknown argument " + std::string(argv[i]);
            return std::nullopt;
        }
    }
    if (!havePorts || options.port == 0) {
        error = "--ports and --port are required";
        return std::nullopt;
    }
    // Defaults are filled in only after the loop, so argument order does not matter: --ports
    // /tmp/p --port 3 gives /tmp/p/COM3.journal and /tmp/p/COM3.control.
    const std::string base = options.PortName();
    if (options.journal.empty()) options.journal = options.portsFolder / (base + ".journal");
    if (options.control.empty()) options.control = options.portsFolder / (base + ".control");
    // The display path has no option of its own and is always set here.
    options.display = options.portsFolder / (base + ".display");
    return options;
}

} // namespace fpemu
