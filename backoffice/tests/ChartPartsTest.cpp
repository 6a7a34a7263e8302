// The chart every chart window draws in: its lines, its axes following what the lines hold, and
// its printing onto a landscape page or into a PDF.

#include "ChartParts.h"
#include "ReportTexts.h"
#include "TInfo.h"
#include "TestOffice.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace backoffice;
using namespace std::chrono;

namespace {

// Twelve points labelled "interval 0" to "interval 11", worth from + i * 1000 at three decimals,
// so from 500 gives 0.5 up to 11.5. No point carries a day.
ChartLine Intervals(int from) {
    ChartLine line;
    for (int i = 0; i < 12; ++i)
        line.push_back(
            {"interval " + std::to_string(i), shopdata::Decimal(from + i * 1000, 3), {}});
    return line;
}

// One point for each of count days from first, labelled with its formatted date. Point i is worth
// i at no decimals and carries its day, so the chart can put it on a date axis.
ChartLine Days(const shopdata::Date& first, int count) {
    ChartLine line;
    for (int i = 0; i < count; ++i) {
        const shopdata::Date day{sys_days(first) + days(i)};
        line.push_back({shopdata::FormatDate(day), shopdata::Decimal(i, 0), day});
    }
    return line;
}

// The inner chart's first horizontal axis, or null when it has none.
QAbstractAxis* XAxis(LineChart& chart) {
    return chart.chart()->axes(Qt::Horizontal).value(0);
}

} // namespace

TEST(ChartParts, LinesAreTitledAndTheXAxisFollowsWhatTheyHold) {
    // Every line starts with no points and the name "n/a".
    LineChart chart(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(chart.Series(i)->name(), "n/a");

    chart.SetAxisTitles("Часове", "Суми в лв.");
    chart.SetLine(0, "1001", Intervals(0));
    chart.SetLine(2, "1003", Intervals(500));
    // Lines whose points carry no day get a category axis with one label per point.
    ASSERT_NE(qobject_cast<QBarCategoryAxis*>(XAxis(chart)), nullptr);
    EXPECT_EQ(chart.XLabels().size(), 12);
    EXPECT_EQ(chart.XLabels().front(), "interval 0");
    EXPECT_EQ(chart.Series(2)->count(), 12);
    // The last point of Intervals(500) is 500 + 11 * 1000 = 11500 at three decimals, which is
    // 11.5.
    EXPECT_DOUBLE_EQ(chart.Series(2)->at(11).y(), 11.5);
    EXPECT_EQ(XAxis(chart)->titleText(), "Часове");

    // The article view turns to a period: the same chart gets a date axis, titles kept.
    const shopdata::Date first{year{2026}, month{3}, day{15}};
    // Once the points carry days, the same chart swaps to a date axis and keeps the axis title set
    // earlier.
    chart.SetLine(0, "1001", Days(first, 6));
    chart.ClearLine(2);
    ASSERT_NE(qobject_cast<QDateTimeAxis*>(XAxis(chart)), nullptr);
    EXPECT_EQ(XAxis(chart)->titleText(), "Часове");
    EXPECT_EQ(chart.XLabels(), QStringList({"15.03.2026", "16.03.2026", "17.03.2026", "18.03.2026",
                                            "19.03.2026", "20.03.2026"}));
    EXPECT_EQ(chart.Series(2)->name(), "n/a");
    EXPECT_EQ(chart.Series(2)->count(), 0);
    const auto* days = static_cast<QDateTimeAxis*>(XAxis(chart));
    // The date range only has to cover the first and last day; it may reach further.
    EXPECT_LE(days->min().date(), QDate(2026, 3, 15));
    EXPECT_GE(days->max().date(), QDate(2026, 3, 20));

    // ClearLines empties every series.
    chart.ClearLines();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(chart.Series(i)->count(), 0);
}

TEST(ChartParts, APrintedChartShowsItsTitleLinesAndAxisCaptions) {
    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    // Scripted dialogs record the messages PrintChart gives, so they can be checked below.
    shopui::Dialogs::Install(&dialogs);
    LineChart chart(2);
    // The chart is given a size and shown before printing.
    chart.resize(1000, 600);
    chart.SetTitle("Продажби - 12.03.2026", " Приходи по часове ");
    chart.SetAxisTitles("Часове на продажбите", "Суми в лв.");
    chart.SetLine(0, "3801111000104", Intervals(250));
    chart.show();
    TInfo info;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("chart.pdf");
    // Given a file path, PrintChart writes the PDF there; the result is true on success.
    const auto written = PrintChart(chart, "chart", info, pdf);
    ASSERT_TRUE(written);
    const QString text = officetest::PdfText(pdf);
    for (const char* part : {"Продажби - 12.03.2026", "Приходи по часове", "Часове на продажбите",
                             "Суми в лв.", "3801111000104", "n/a"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();

    // No printer: a file in the program folder's reports, named to the user.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // Without a path and with no default printer, the chart goes to a file under the program
        // folder's reports, and the TInfo message holds its full path.
        const auto file = PrintChart(chart, "sales-chart", info);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->parent_path(), office.Home() / "reports");
        ASSERT_FALSE(dialogs.Of("TInfo").empty());
        EXPECT_TRUE(
            dialogs.Of("TInfo").back().text.contains(QString::fromStdString(file->string())));
    }
    // A file that cannot be written is said so, and nothing is claimed.
    EXPECT_FALSE(PrintChart(chart, "chart", info, "/nonexistent-folder/x/chart.pdf"));
    // The failure message is the heading, a line break, then the failure text.
    EXPECT_TRUE(dialogs.Of("TInfo").back().text.startsWith(QString(reporttext::PrintFailedHeading) +
                                                           "\n" + reporttext::PrintFailed));
    // The dialogs are taken out again so later tests do not see this test's script.
    shopui::Dialogs::Install(nullptr);
}
