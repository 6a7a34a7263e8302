#pragma once
// The end of a working period at the till: the choice of fiscal report, the day closure with
// the printer's daily report, the operators' report, the report over a period of closed days,
// the two turnover views and the till float.

#include "OperatorContext.h"
#include "Period.h"
#include "PrinterClient.h"
#include "PrinterPanel.h"
#include "TillSettings.h"

#include "Database.h"
#include "Decimal.h"

#include <array>
#include <optional>
#include <string>

namespace cashdesk {

using shopdata::Decimal;
// The turnover windows read the period's figures.
using shoplogic::ReadFiscalTurnover;
using shoplogic::ReadTillRow;
using shoplogic::ReadWholeTurnover;
using shoplogic::TurnoverFigures;

enum class FiscalReport { None, Operator, Day, Month };

struct FiscalQuestionRow {
    const char* text;
    FiscalReport choice;
};
inline constexpr std::array<FiscalQuestionRow, 3> FiscalQuestionRows{{
    {"Отчет оператори (без нулиране)", FiscalReport::Operator},
    {"Дневен Фискален отчет", FiscalReport::Day},
    {"Фискален отчет за период", FiscalReport::Month},
}};

struct DayClosureResult {
    std::int64_t reportId = 0; // the record that was finished
    bool newRecord = false;    // no period was open: a finished record with no turnover
    std::int64_t archived = 0; // movement rows moved into AVAILABILITY_REPORT
};

// The database part of the day closure, in one transaction: the open turnover record is
// finished (or a finished one made), the period's movements are archived and emptied. A sale
// booked on another till meanwhile waits for it and then opens the next period; one booked
// before it is in the archive.
DayClosureResult CloseDay(shopdata::Database& db, const OperatorContext& op,
                          const TillSettings& till);

// The printer's daily report with clearing after a closure, when the switch is on and the
// printer answers. `closure` is set to 1 before and receives the printer's closure number.
// True when the printer printed it.
bool DayReport(PrinterPanel& panel, PrinterClient& printer, const TillSettings& till, int& closure);

// The operators' report (no clearing); the message when the till has no printer.
std::optional<Refusal> OperatorsReport(PrinterClient& printer, const TillSettings& till);

// Day, month and year as typed; a year longer than two characters loses its first two.
struct PeriodDate {
    std::string day, month, year;
    std::string Text() const; // "dd.mm.yy"
};
std::string ShortenedYear(const std::string& year);
// The report from the fiscal memory over a period. The message when the printer is switched
// off or the till has none; nothing is printed then.
std::optional<Refusal> PrintPeriodReport(PrinterPanel& panel, PrinterClient& printer,
                                         const TillSettings& till, PeriodDate from, PeriodDate to);

// The till float: this till's TILLS.PRIMARY_SUM (0 without a row).
Decimal ReadFloat(shopdata::Database& db, const TillSettings& till);
// Stores the typed float; a text that is no amount (or a negative one) is refused with a
// message and the stored float stays.
std::optional<Refusal> SaveFloat(shopdata::Database& db, const TillSettings& till,
                                 const std::string& typed);

} // namespace cashdesk
