/*
 * Derives the operator-save options from the printer's tuning lines and decides whether operator
 * names can go to the printer; Number reads a tuning line as one whole integer, so a blank or
 * non-numeric line gives no value.
 */
#include "OfficeOperators.h"

#include "ConfigFiles.h"

#include <charconv>

namespace backoffice {

namespace {

// Only spaces at the two ends are trimmed, and from_chars must consume all the rest: " 42 " gives
// 42, while "4x", "" or a value outside int range gives nullopt.
std::optional<int> Number(const std::string& line) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const auto last = line.find_last_not_of(' ');
    int value = 0;
    const char* begin = line.data() + first;
    const char* end = line.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

} // namespace

shoplogic::OperatorSaveOptions OperatorSaveOptionsFromTuning(const FiscalPrinter& printer) {
    return {Number(printer.TuningLine(shopdata::tuning::ShopNumber)),
            Number(printer.TuningLine(shopdata::tuning::TillNumber)), true};
}

bool PrinterTakesOperators(FiscalPrinter& printer, bool local) {
    if (!local || printer.TuningLine(shopdata::tuning::FiscalPrinter) == "Off") return false;
    printer.CheckFiscalPrinter();
    // ok is taken before ClearError, because ClearError resets the error text the check may have
    // left.
    const bool ok = printer.IsOk();
    printer.ClearError();
    return ok;
}

} // namespace backoffice
