/*
 * Prints back-office reports through TPrintGrid and decides where the pages go. PrintReport fills
 * the grid's header and footer and aims a 600-dpi QPrinter with AimPrinter. It prints under an
 * exception guard, then TellPdfWritten names any PDF made because no printer was installed.
 * PrintList wraps a model in a short-lived table view for PrintReport, and ReportPdfPath picks a
 * fresh file name in the reports folder.
 */
#include "ReportPrint.h"

#include "ReportTexts.h"
#include "TInfo.h"
#include "WaitCursor.h"

#include "ConfigFiles.h"
#include "Guarded.h"
#include "QueryModel.h"

#include <QDate>
#include <QDateTime>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTableView>
#include <QTime>

namespace backoffice {

namespace fs = std::filesystem;
namespace rt = reporttext;

fs::path ReportPdfPath(const QString& fileStem) {
    const fs::path folder = shopdata::ProgramFolder() / "reports";
    // Does nothing when the folder exists and throws when it cannot be made; inside PrintReport's
    // guard, that becomes the print-failure message.
    fs::create_directories(folder);
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss");
    fs::path file = folder / (fileStem + "-" + stamp + ".pdf").toStdString();
    // Two prints within one second each keep their own file.
    for (int n = 2; fs::exists(file); ++n)
        file = folder / (fileStem + "-" + stamp + "-" + QString::number(n) + ".pdf").toStdString();
    return file;
}

std::optional<fs::path> PrintList(shopui::QueryModel& printed, shopui::TPrintGrid& grid,
                                  const ReportPrint& report, TInfo& info, const QString& pdf) {
    // Lives only for this call; the grid reads its rows and widths while printing.
    QTableView view;
    view.setModel(&printed);
    printed.ApplyWidths(view);
    grid.DBGrid = &view;
    grid.RowNumbers = false;
    auto file = PrintReport(grid, report, info, pdf);
    // Cleared before the view is destroyed on return, so the grid keeps no pointer to a dead view.
    grid.DBGrid = nullptr;
    return file;
}

std::optional<fs::path> AimPrinter(QPrinter& printer, const QString& fileStem, const QString& pdf) {
    std::optional<fs::path> file;
    // A requested file wins even when a printer is installed.
    if (!pdf.isEmpty()) {
        file = pdf.toStdString();
    } else {
        const QPrinterInfo installed = QPrinterInfo::defaultPrinter();
        if (installed.isNull())
            file = ReportPdfPath(fileStem);
        else
            printer.setPrinterName(installed.printerName());
    }
    // Both PDF cases end here; with a real printer, file stays empty and the printer keeps its own
    // output format.
    if (file) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file->string()));
    }
    return file;
}

void TellPdfWritten(TInfo& info, const std::optional<fs::path>& file, const QString& pdf) {
    // Only a PDF that AimPrinter chose itself is named; a caller that passed pdf already knows the
    // file.
    if (file && pdf.isEmpty())
        info.ShowMessage(QString(rt::PdfHeading),
                         QString(rt::PdfWritten) + QString::fromStdString(file->string()));
}

std::optional<fs::path> PrintReport(shopui::TPrintGrid& grid, const ReportPrint& report,
                                    TInfo& info, const QString& pdf) {
    // Taken once, so the start line in the header and the end line in the footer show the same
    // moment.
    const QString now = QDate::currentDate().toString("dd.MM.yyyy") + " " +
                        QTime::currentTime().toString("hh:mm:ss");
    grid.Header().Clear();
    grid.Footer().Clear();
    // Pieces of a line go one after the other: the time goes with the line it is printed on.
    const QString started = rt::PrintStarted + now;
    grid.AddHeader(0, rt::ProductLine, shopui::AlignBoundLeft, shopui::fsUnderline, 8);
    if (report.startedOnFirstLine) grid.AddHeader(0, started, shopui::AlignBoundRight, {}, 8);
    grid.AddHeader(1, report.title, shopui::AlignBoundLeft, shopui::fsBold, 12);
    if (!report.startedOnFirstLine) grid.AddHeader(1, started, shopui::AlignBoundRight, {}, 8);
    grid.AddFooter(0, rt::ReportEnd, shopui::AlignBoundLeft, shopui::fsBold, 8);
    grid.AddFooter(0, rt::PrintEnded + now, shopui::AlignBoundRight, {}, 8);

    std::optional<fs::path> file;
    QPrinter printer(QPrinter::HighResolution);
    // The margins are in the printer's pixels at this resolution.
    printer.setResolution(600);
    const bool ok = shopui::GuardedWith(
        [&] {
            // Aiming happens inside the guard, so a failure to make the reports folder is shown as
            // a print failure.
            file = AimPrinter(printer, report.fileStem, pdf);
            // The wait cursor lasts only while the grid prints and ends with the lambda.
            WaitCursor wait;
            grid.Print(printer);
        },
        [&](const std::exception& e) {
            info.ShowMessage(QString(rt::PrintFailedHeading), QString(rt::PrintFailed) + e.what());
        });
    // On failure no file is named, even if a PDF was aimed at.
    if (!ok) return std::nullopt;
    TellPdfWritten(info, file, pdf);
    return file;
}

} // namespace backoffice
