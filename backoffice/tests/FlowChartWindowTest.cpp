// The customer-flow charts opened on the demo shop with its history, as a new user would try
// them: each view chosen, dates entered and confirmed with Enter, boxes ticked, "Принт" into a
// PDF. The window draws exactly the points the logic computes.

#include "ChartParts.h"
#include "DemoShopWindows.h"
#include "FlowChartTexts.h"
#include "OfficeTexts.h"
#include "QtDates.h"
#include "ReportParts.h"
#include "ShopLink.h"
#include "TGraphForm3.h"
#include "TInfo.h"
#include "TestOffice.h"

#include "DemoHistory.h"
#include "DemoShop.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace backoffice;
namespace ft = flowcharttext;

namespace {

QString Shown(const shopdata::Date& d) {
    return shopui::ToQDate(d).toString("dd.MM.yyyy");
}

QStringList Drawn(const LineChart* chart, int line) {
    QStringList values;
    for (const QPointF& p : chart->Series(line)->points())
        values.append(QString::number(p.y(), 'f', 0));
    return values;
}
QStringList Computed(const ChartLine& line) {
    QStringList values;
    for (const ChartPoint& p : line)
        values.append(QString::fromStdString(p.value.ToString(0)));
    return values;
}
bool Empty(const LineChart* chart) {
    for (int k = 0; k < chart->LineCount(); ++k)
        if (chart->Series(k)->count() != 0) return false;
    return true;
}

class FlowChartWindow : public officetest::DemoShopWindows {
  protected:
    // Ten closed days are history enough for these windows.
    static void SetUpTestSuite() { LoadDemo(10); }

    FlowChartWindow() { lastDay = *LastSalesDay(shop.Db()); }

    void Open(const std::function<void(TGraphForm3&)>& script) {
        TGraphForm3 window(shop, info);
        window.SetPrintFile(pdf);
        DemoShopWindows::Open(window, script);
    }

    QString pdf = Pdf("flow.pdf");
    shopdata::Date lastDay;
};

} // namespace

// On opening: the day view of the last day with sales is drawn, its button red; the period
// holds that day's month up to it, the comparison the last six days with sales.
TEST_F(FlowChartWindow, OpensOnTheShopsOwnDaysWithTheLastDayDrawn) {
    const ChartLine expected = FlowChart(shop.Db()).Day(lastDay);
    const std::vector<shopdata::Date> six = LastSalesDays(shop.Db(), 6);
    ASSERT_EQ(six.size(), 6u);
    Open([&](TGraphForm3& w) {
        EXPECT_EQ(w.View(), FlowView::Day);
        EXPECT_TRUE(w.ViewButton(FlowView::Day)->styleSheet().contains("color: red"));
        for (FlowView other : {FlowView::Period, FlowView::Compare})
            EXPECT_TRUE(w.ViewButton(other)->styleSheet().contains("color: white"));
        EXPECT_EQ(w.DayDate()->date(), shopui::ToQDate(lastDay));
        EXPECT_EQ(Drawn(w.Chart(FlowView::Day), 0), Computed(expected));
        EXPECT_EQ(w.Chart(FlowView::Day)->XLabels().size(), 12);
        EXPECT_EQ(w.Chart(FlowView::Day)->TitleText(),
                  ft::DayTitle + Shown(lastDay) + "\n" + ft::DaySubtitle);
        EXPECT_EQ(w.StartDate()->date(),
                  shopui::ToQDate(lastDay).addDays(1 - shopui::ToQDate(lastDay).day()));
        EXPECT_EQ(w.EndDate()->date(), shopui::ToQDate(lastDay));
        for (int line = 1; line <= 6; ++line)
            EXPECT_EQ(w.LineDate(line)->date(),
                      shopui::ToQDate(six[static_cast<std::size_t>(line - 1)]));

        // Another day: the chart is emptied until Enter computes it.
        w.DayDate()->setDate(shopui::ToQDate(six[0]));
        EXPECT_TRUE(Empty(w.Chart(FlowView::Day)));
        QTest::keyClick(w.DayDate(), Qt::Key_Enter);
        EXPECT_EQ(Drawn(w.Chart(FlowView::Day), 0), Computed(FlowChart(shop.Db()).Day(six[0])));
    });
    EXPECT_EQ(dialogs.Of("TInfo").size(), 0u);
}

// A database that went away while the six lines are computed: one message with the
// database's own text, not one per line; the window stays.
TEST_F(FlowChartWindow, ALostDatabaseIsShownOnceAndTheWindowStays) {
    Open([&](TGraphForm3& w) {
        shop.Db().Detach();
        w.ViewButton(FlowView::Compare)->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(Empty(w.Chart(FlowView::Compare)));
    });
    const auto shown = dialogs.Of("TInfo");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QString(text::DatabaseHeading) + "\n" +
                                         text::DatabaseFailed + "\n"))
        << shown[0].text.toStdString();
}

// The period view draws the chosen days only; a changed date unticks its box and empties the
// chart, Enter ticks it and computes the new range. Choosing it empties the day chart.
TEST_F(FlowChartWindow, ThePeriodViewDrawsTheChosenDaysOnly) {
    const shopdata::Date start = std::chrono::sys_days(lastDay) - std::chrono::days(3);
    const FlowChart logic(shop.Db());
    Open([&](TGraphForm3& w) {
        w.ViewButton(FlowView::Period)->click();
        EXPECT_TRUE(Empty(w.Chart(FlowView::Day)));
        EXPECT_TRUE(w.ViewButton(FlowView::Period)->styleSheet().contains("color: red"));

        w.StartDate()->setDate(shopui::ToQDate(start));
        EXPECT_FALSE(w.StartBox()->isChecked());
        EXPECT_TRUE(w.EndBox()->isChecked());
        EXPECT_TRUE(Empty(w.Chart(FlowView::Period)));
        QTest::keyClick(w.StartDate(), Qt::Key_Return);
        EXPECT_TRUE(w.StartBox()->isChecked());

        const ChartLine expected = logic.Period(start, lastDay);
        ASSERT_EQ(expected.size(), 4u);
        EXPECT_EQ(Drawn(w.Chart(FlowView::Period), 0), Computed(expected));
        EXPECT_EQ(w.Chart(FlowView::Period)->XLabels(),
                  (QStringList{
                      Shown(start), Shown(std::chrono::sys_days(start) + std::chrono::days(1)),
                      Shown(std::chrono::sys_days(start) + std::chrono::days(2)), Shown(lastDay)}));
        EXPECT_EQ(w.Chart(FlowView::Period)->TitleText(), ft::PeriodTitle + Shown(start) + " - " +
                                                              Shown(lastDay) + "\n" +
                                                              ft::PeriodSubtitle);

        w.EndBox()->setChecked(false);
        EXPECT_TRUE(Empty(w.Chart(FlowView::Period)));
    });
    EXPECT_EQ(dialogs.Of("TInfo").size(), 0u);
}

// The comparison: six lines, each its date's; a line's date changed titles it "n/a" and empties
// it alone, Enter draws it for the new date, and two lines on one date each keep their points.
TEST_F(FlowChartWindow, EachComparisonLineIsItsOwnDatesAlone) {
    const FlowChart logic(shop.Db());
    Open([&](TGraphForm3& w) {
        w.ViewButton(FlowView::Compare)->click();
        LineChart* chart = w.Chart(FlowView::Compare);
        EXPECT_TRUE(Empty(w.Chart(FlowView::Day)));
        std::vector<QStringList> drawn;
        for (int line = 1; line <= 6; ++line) {
            const shopdata::Date day = backoffice::reportparts::DateOf(w.LineDate(line));
            EXPECT_EQ(chart->Series(line - 1)->name(), Shown(day));
            EXPECT_EQ(Drawn(chart, line - 1), Computed(logic.Day(day)));
            drawn.push_back(Drawn(chart, line - 1));
        }

        w.LineDate(4)->setDate(w.LineDate(1)->date());
        EXPECT_FALSE(w.LineBox(4)->isChecked());
        EXPECT_EQ(chart->Series(3)->name(), ft::Unused);
        EXPECT_EQ(chart->Series(3)->count(), 0);
        for (int other : {0, 1, 2, 4, 5})
            EXPECT_EQ(Drawn(chart, other), drawn[static_cast<std::size_t>(other)]);

        QTest::keyClick(w.LineDate(4), Qt::Key_Return);
        EXPECT_TRUE(w.LineBox(4)->isChecked());
        EXPECT_EQ(chart->Series(3)->name(), w.LineDate(1)->date().toString("dd.MM.yyyy"));
        EXPECT_EQ(Drawn(chart, 3), drawn[0]);
        EXPECT_EQ(Drawn(chart, 0), drawn[0]);
    });
    EXPECT_EQ(dialogs.Of("TInfo").size(), 0u);
}

TEST_F(FlowChartWindow, PrintPutsTheChartOnViewWithItsTitleAndCaptionsIntoAPdf) {
    Open([&](TGraphForm3& w) { w.PrintButton()->click(); });
    EXPECT_EQ(dialogs.Of("TInfo").size(), 0u);
    const QString text = officetest::PdfText(pdf);
    for (const QString& part : {ft::DayTitle + Shown(lastDay), QString(ft::DaySubtitle),
                                QString(ft::AxisX), QString(ft::AxisY)})
        EXPECT_TRUE(text.contains(part.simplified())) << part.toStdString() << "\n"
                                                      << text.toStdString();
}
