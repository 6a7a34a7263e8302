// fptool: talks to a fiscal printer through the frame layer, for service people and the demo.
//
//   fptool [--port N] [--baud B] [--firmware F] [--model M] COMMAND [ARGS]
//     receipt            a sample fiscal receipt: three articles, cash payment with change
//     status             the six status bytes and the last error
//     report [KIND]      the daily report (kind 0: with clearing; 2: without)
//     display TEXT       the customer display
//     raw CMD [DATA]     any command; CMD in decimal or 0x.., prints the answer
//
// Texts are given in UTF-8 and go to the printer in Windows-1251.

#include "Cp1251.h"
#include "FP7140.h"
#include "PrinterText.h"
#include "ServerSettings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every bad option, missing argument or unknown command ends here, and main returns the 2 as the
// exit status.
int Usage() {
    std::fprintf(stderr,
                 "usage: fptool [--port N] [--baud B] [--firmware F] [--model M] COMMAND [ARGS]\n"
                 "  receipt | status | report [KIND] | display TEXT | raw CMD [DATA]\n"
                 "The port is the entry COM<N> of $FP7140_PORTS (default /etc/fp7140/ports).\n");
    return 2;
}

// Passes ok straight through so calls can be wrapped in a condition. On failure it prints the
// printer's last message, converted from Windows-1251 to UTF-8, or "no answer" when that message
// is empty.
bool Report(fp::TFP7140& printer, bool ok, const char* what) {
    if (!ok) {
        const std::string reason =
            printer.LastErrorMessage.empty() ? "no answer" : printer.LastErrorMessage;
        std::fprintf(stderr, "fptool: %s failed: %s\n", what,
                     shopdata::Cp1251ToUtf8(reason).c_str());
    }
    return ok;
}

// The line texts and tax letters of a sale as the automation layer prepares them.
std::string LineText(const char* utf8) {
    std::string text = shopdata::Utf8ToCp1251(utf8);
    // Only the desk model gets the further move into the printer code page; other models take
    // plain Windows-1251.
    return fp::PrinterModel() == fp::PrinterDesk ? fp::ToPrinterCodePage(text) : text;
}

std::uint8_t TaxLetter(char latin) {
    // Bulgarian firmware wants Cyrillic tax letters, with 'A' at 0xC0, so 'B' becomes 0xC1, and on
    // the desk model it becomes 0x81. Other firmware sends the Latin byte unchanged.
    if (fp::FirmwareType() != fp::FirmwareBulgarian) return static_cast<std::uint8_t>(latin);
    const auto cyrillic = static_cast<std::uint8_t>(0xC0 + (latin - 'A'));
    return fp::PrinterModel() == fp::PrinterDesk ? cyrillic - 0x40 : cyrillic;
}

int SampleReceipt(fp::TFP7140& printer) {
    struct Line {
        const char* name;
        char tax;
        double price, quantity;
    };
    const Line lines[] = {
        {"Хляб Добруджа", 'B', 1.45, 2}, {"Мляко 3% 1 л", 'B', 2.79, 1}, {"Вестник", 'A', 1.20, 1}};
    // Each step stops the sample at its first failure and returns 1; the remaining calls are not
    // made.
    if (!Report(printer, printer.OpenFiscalCheck(1, "0000", 1), "opening the receipt")) return 1;
    double total = 0;
    for (const Line& l : lines) {
        if (!Report(
                printer,
                printer.SellQ(LineText(l.name), "", TaxLetter(l.tax), '+', l.price, l.quantity, 0),
                "a sale"))
            return 1;
        // The total is worked out here from the lines rather than read from the printer: 1.45 × 2
        // + 2.79 + 1.20 = 6.89, so 10.00 tendered prints change 3.11.
        total += l.price * l.quantity;
    }
    const double tendered = 10.00;
    if (!Report(printer, printer.Total(LineText("В брой"), "", 'P', '+', tendered), "the payment"))
        return 1;
    if (!Report(printer, printer.CloseFiscalCheck(), "closing the receipt")) return 1;
    std::printf("Receipt printed: total %s, paid %s, change %s\n",
                fp::FormatFixed(total, 15, 2).c_str(), fp::FormatFixed(tendered, 15, 2).c_str(),
                fp::FormatFixed(tendered - total, 15, 2).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int port = 1;
    std::uint32_t baud = 9600;
    int i = 1;
    // Options come in pairs and parsing stops at the first argument not starting with "--".
    // Firmware and model are set before the printer exists and before LineText and TaxLetter
    // consult them.
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
        if (i + 1 >= argc) return Usage();
        const std::string option = argv[i];
        const auto value = fp::ParseInteger(argv[i + 1]);
        // A value that ParseInteger rejects, or an option with no value, ends in usage.
        if (!value) return Usage();
        if (option == "--port")
            port = static_cast<int>(*value);
        else if (option == "--baud")
            baud = static_cast<std::uint32_t>(*value);
        else if (option == "--firmware")
            fp::SetFirmwareType(static_cast<int>(*value));
        else if (option == "--model")
            fp::SetPrinterModel(static_cast<int>(*value));
        else
            return Usage();
    }
    if (i >= argc) return Usage();
    const std::string command = argv[i++];
    // The printer is constructed outside the try, so only the commands' exceptions are caught and
    // reported.
    fp::TFP7140 printer(port, baud);
    try {
        if (command == "receipt") return SampleReceipt(printer);
        if (command == "status") {
            std::array<std::uint8_t, 6> s{};
            // The six bytes and the last error are printed even when the request fails; the exit
            // status then becomes 1.
            const bool ok = printer.GetPrinterStatus(true, s);
            std::printf("status %02X %02X %02X %02X %02X %02X, last error %d \"%s\"\n",
                        printer.StatusByte(0), printer.StatusByte(1), printer.StatusByte(2),
                        printer.StatusByte(3), printer.StatusByte(4), printer.StatusByte(5),
                        printer.LastErrorCode, printer.LastErrorMessage.c_str());
            return ok ? 0 : 1;
        }
        if (command == "report") {
            // With no kind given, kind 0 is used.
            const int kind = i < argc ? std::atoi(argv[i]) : 0;
            std::int32_t closure = 0;
            double total = 0, a = 0, b = 0, c = 0, d = 0;
            if (!Report(printer, printer.DailyReport(kind, closure, total, a, b, c, d),
                        "the report"))
                return 1;
            std::printf("closure %d: total %s, A %s, B %s, C %s, D %s\n", closure,
                        fp::FormatFixed(total, 15, 2).c_str(), fp::FormatFixed(a, 15, 2).c_str(),
                        fp::FormatFixed(b, 15, 2).c_str(), fp::FormatFixed(c, 15, 2).c_str(),
                        fp::FormatFixed(d, 15, 2).c_str());
            return 0;
        }
        // Without its text, display falls through to usage at the end.
        if (command == "display" && i < argc)
            return Report(printer, printer.DisplayTextEx(shopdata::Utf8ToCp1251(argv[i])),
                          "the display")
                       ? 0
                       : 1;
        if (command == "raw" && i < argc) {
            // Base 0 accepts decimal, 0x hex and leading-zero octal. Text that does not parse
            // gives 0, and the cast to uint8_t keeps the low byte, so 300 sends 44.
            const long code = std::strtol(argv[i], nullptr, 0);
            const std::string data =
                i + 1 < argc ? shopdata::Utf8ToCp1251(argv[i + 1]) : std::string();
            if (!Report(printer, printer.ExecuteCommand(static_cast<std::uint8_t>(code), data),
                        "the command"))
                return 1;
            // The answer is taken back out of the printer code page, then from Windows-1251 into
            // UTF-8 for the terminal.
            std::printf("%s\n",
                        shopdata::Cp1251ToUtf8(fp::FromPrinterCodePage(printer.GetFAnswer2String()))
                            .c_str());
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fptool: %s\n", e.what());
        return 1;
    }
    // Reached for an unknown command, and for display or raw given without their argument.
    return Usage();
}
