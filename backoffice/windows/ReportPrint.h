#pragma once
// Printing a list of the back office: the shared header (the product line, the title and when
// the printing began) and footer (the end of the report and when the printing ended) around
// the table TPrintGrid draws, sent to the default printer without a dialog. On a computer
// without a printer the pages go into a PDF file in $TAVREN_HOME/reports/ instead, and the
// information window names the file.

#include "TPrintGrid.h"

#include <QString>
#include <filesystem>
#include <optional>

class QPrinter;

namespace shopui {
class QueryModel;
}

namespace backoffice {

class TInfo;

struct ReportPrint {
    QString title;    // header line 2, bold, 12 point
    QString fileStem; // the PDF's name before its date and time ("sales")
    // The date and time on the operator view's title line goes onto the product line.
    bool startedOnFirstLine = false;
};

// Adds the shared header and footer to `grid` (whose DBGrid, orientation, margins and row
// numbers the caller has set) and prints it. `pdf`, when set, prints into that file (tests, or
// a caller that asked for a file); otherwise the default printer, or a new PDF in
// $TAVREN_HOME/reports/ when there is none. A failure is shown in `info`. Returns the PDF file
// written, if any.
std::optional<std::filesystem::path> PrintReport(shopui::TPrintGrid& grid,
                                                 const ReportPrint& report, TInfo& info,
                                                 const QString& pdf = {});

// Prints every row of `printed` (a list read whole) as a table in its columns' widths, without
// row numbers, through PrintReport with `grid`'s orientation, margins and fonts.
std::optional<std::filesystem::path> PrintList(shopui::QueryModel& printed,
                                               shopui::TPrintGrid& grid, const ReportPrint& report,
                                               TInfo& info, const QString& pdf = {});

// Aims `printer` where a print of the back office goes: into `pdf` when set; otherwise the
// default printer, or a new PDF in $TAVREN_HOME/reports/ named by `fileStem` when there is
// none. Returns the PDF file aimed at, if any.
std::optional<std::filesystem::path> AimPrinter(QPrinter& printer, const QString& fileStem,
                                                const QString& pdf);
// After a print aimed by AimPrinter: a PDF written for want of a printer is named to the user.
void TellPdfWritten(TInfo& info, const std::optional<std::filesystem::path>& file,
                    const QString& pdf);

// Where a report without a printer goes: $TAVREN_HOME/reports/<stem>-<yyyyMMdd-hhmmss>.pdf
// (the folder is made when missing).
std::filesystem::path ReportPdfPath(const QString& fileStem);

} // namespace backoffice
