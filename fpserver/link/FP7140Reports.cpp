// Reports: the daily closure, fiscal memory by dates and by records, the diagnostic print
// and the items and operators reports.

#include "FP7140.h"

#include "CommandCodes.h"
#include "FP7140Internal.h"
#include "PrinterText.h"

namespace fp {

using namespace fp7140_detail;

// Shared by DailyReport and DayliReportExp, which differ only in the command code. The kind is
// sent as decimal text.
bool TFP7140::DailyReportWith(std::uint8_t command, std::int32_t kind, std::int32_t& closure,
                              double& fmTotal, double& taxA, double& taxB, double& taxC,
                              double& taxD) {
    if (!ExecuteCommand(command, std::to_string(kind))) return false;
    // The closure number is the four digits at the start of the answer. The amounts are fields 2
    // to 6; field 1 is never read.
    closure = DigitsAt(0, 4);
    fmTotal = AmountField(2);
    taxA = AmountField(3);
    taxB = AmountField(4);
    taxC = AmountField(5);
    taxD = AmountField(6);
    return true;
}

bool TFP7140::DailyReport(std::int32_t kind, std::int32_t& closure, double& fmTotal, double& taxA,
                          double& taxB, double& taxC, double& taxD) {
    return DailyReportWith(cmd::DailyReport, kind, closure, fmTotal, taxA, taxB, taxC, taxD);
}

bool TFP7140::DayliReportExp(std::int32_t kind, std::int32_t& closure, double& fmTotal,
                             double& taxA, double& taxB, double& taxC, double& taxD) {
    return DailyReportWith(cmd::DailyReportExp, kind, closure, fmTotal, taxA, taxB, taxC, taxD);
}

bool TFP7140::DailyReportSr(std::int32_t kind, bool clearOperators, bool clearQuantities,
                            std::int32_t& closure, double& fmTotal, NineTaxes& taxes) {
    // Kind 0 with both clear flags set gives "0NA". Each flag adds its letter only when true, N
    // before A.
    std::string data = std::to_string(kind);
    if (clearOperators) data += "N";
    if (clearQuantities) data += "A";
    if (!ExecuteCommand(cmd::DailyReport, data)) return false;
    std::vector<std::string> fields;
    SplitToni(GetFAnswer2String(), ",", &fields);
    double values[10];
    // The number and all ten amounts are parsed before any output is written. An answer with fewer
    // than eleven fields throws out_of_range and leaves every output unchanged.
    const auto number = static_cast<std::int32_t>(StrToInt(Piece(fields, 0)));
    WrittenFields(fields, 1, values, 10);
    closure = number;
    // Field 1 is the FM total and fields 2 to 10 fill the nine taxes.
    fmTotal = values[0];
    for (int k = 0; k < 9; ++k)
        taxes[k] = values[k + 1];
    return true;
}

bool TFP7140::PrintFiscalMemoryByDates(std::string_view fromDate, std::string_view toDate) {
    // Each date is parsed by ParseDayDate, rewritten by FormatDdMmYy and joined with a comma.
    // PrintFiscMemByDatesShort builds the same data for another command.
    const std::string data =
        FormatDdMmYy(ParseDayDate(fromDate)) + "," + FormatDdMmYy(ParseDayDate(toDate));
    return ExecuteCommand(cmd::MemoryByDates, data);
}

bool TFP7140::PrintFiscMemByDatesShort(std::string_view fromDate, std::string_view toDate) {
    const std::string data =
        FormatDdMmYy(ParseDayDate(fromDate)) + "," + FormatDdMmYy(ParseDayDate(toDate));
    return ExecuteCommand(cmd::MemoryShortByDates, data);
}

bool TFP7140::PrintMemoryRecords(std::int32_t startRecord, std::int32_t endRecord) {
    // Each record number is zero-padded to four digits; records 12 to 150 give "0012,0150".
    return ExecuteCommand(cmd::MemoryRecords,
                          ZeroPadded(startRecord, 4) + "," + ZeroPadded(endRecord, 4));
}

bool TFP7140::ShortRepMemByRec(std::int32_t startRecord, std::int32_t endRecord) {
    return ExecuteCommand(cmd::MemoryShortByRecords,
                          ZeroPadded(startRecord, 4) + "," + ZeroPadded(endRecord, 4));
}

bool TFP7140::PrintDiagnostic() {
    return ExecuteCommand(cmd::PrintDiagnostic);
}
bool TFP7140::ItemsReport_Daily() {
    // The argument "0" selects this report, and ItemsReport sends "1".
    return ExecuteCommand(cmd::ItemsReport, "0");
}
bool TFP7140::ItemsReport() {
    return ExecuteCommand(cmd::ItemsReport, "1");
}
bool TFP7140::PrintOperatorInfo() {
    return ExecuteCommand(cmd::OperatorsReport);
}

bool TFP7140::ClearOperatorInfo(std::int32_t operatorCode, std::string_view password) {
    // The password is cut to PasswordLength: 6 on the desk model, 8 on the others.
    return ExecuteCommand(cmd::ClearOperatorInfo,
                          std::to_string(operatorCode) + "," + Cut(password, PasswordLength()));
}

} // namespace fp
