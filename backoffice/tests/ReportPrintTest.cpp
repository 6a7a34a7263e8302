// Printing a list of the back office on a computer without a printer: the pages go into a PDF
// in the program folder's "reports", and the information window names the file.

#include "ReportPrint.h"
#include "ReportTexts.h"
#include "TInfo.h"
#include "TestOffice.h"

#include "TableModel.h"

#include <QPrinterInfo>
#include <QTableView>
#include <gtest/gtest.h>

using namespace backoffice;

namespace {

// The one record type the table model shows: a single text column.
struct Line {
    std::string text;
};

} // namespace

TEST(ReportPrint, WithoutAPrinterTheReportGoesIntoAPdfTheMessageNames) {
    // With a default printer, PrintReport would print on paper rather than into a PDF.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this computer has a printer: the report would go onto paper";
    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    // Records the information messages instead of showing them; the record is removed before any
    // ASSERT can leave the test, so no pointer to the destroyed local stays installed.
    shopui::Dialogs::Install(&dialogs);
    QTableView view;
    shopui::RecordTableModel<Line> model(
        {{"Ред", 20, shopui::Left, shopui::Field(&Line::text, shopui::AsText)}}, &view);
    model.SetRecords({{"Първи ред"}, {"Втори ред"}});
    view.setModel(&model);
    shopui::TPrintGrid grid;
    grid.DBGrid = &view;
    TInfo info;
    const auto first = PrintReport(grid, {"Справка за проба ", "trial"}, info);
    // Printing twice with the same title checks that the second print does not overwrite the first
    // file.
    const auto second = PrintReport(grid, {"Справка за проба ", "trial"}, info);
    shopui::Dialogs::Install(nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second) << "each print keeps its own file";
    EXPECT_EQ(first->parent_path(), office.Home() / "reports");
    ASSERT_EQ(dialogs.Of("TInfo").size(), 2u);
    // The message is the heading, a line break, the written-to text and the file's full path.
    EXPECT_EQ(dialogs.Of("TInfo")[0].text.toStdString(), std::string(reporttext::PdfHeading) +
                                                             "\n" + reporttext::PdfWritten +
                                                             first->string());
    // The PDF's text must carry the program name, the title, the start and end markers and both
    // rows.
    const QString text = officetest::PdfText(QString::fromStdString(first->string()));
    for (const char* part : {"TAVREN Магазин 1.0", "Справка за проба", "Начало на печата на",
                             "Първи ред", "Втори ред", "Край на справката", "Край на печата на"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}
