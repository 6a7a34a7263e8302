// The operator charts opened on the demo shop with its history, as a new user would try them:
// the dates entered and confirmed with Enter, the boxes ticked and unticked, "Принт" into a
// PDF. The window draws exactly the lines the logic computes.

#include "ChartParts.h"
#include "DemoShopWindows.h"
#include "OfficeTexts.h"
#include "OperatorChartTexts.h"
#include "QtDates.h"
#include "ShopLink.h"
#include "TGraphForm2.h"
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
namespace ot = operatorcharttext;

namespace {

QString Shown(const shopdata::Date& d) {
    return shopui::ToQDate(d).toString("dd.MM.yyyy");
}

// A line as drawn and as computed, its values to three decimals.
QStringList Drawn(const LineChart& chart, int line) {
    QStringList values;
    for (const QPointF& p : chart.Series(line)->points())
        values.append(QString::number(p.y(), 'f', 3));
    return values;
}
QStringList Computed(const ChartLine& line) {
    QStringList values;
    for (const ChartPoint& p : line)
        values.append(QString::fromStdString(p.value.ToString(3)));
    return values;
}

class OperatorChartWindow : public officetest::DemoShopWindows {
  protected:
    // Ten closed days are history enough for these windows.
    static void SetUpTestSuite() { LoadDemo(10); }

    OperatorChartWindow() { lastDay = *LastSalesDay(shop.Db()); }

    void Open(const std::function<void(TGraphForm2&)>& script) {
        TGraphForm2 window(shop, info);
        window.SetPrintFile(pdf);
        DemoShopWindows::Open(window, script);
    }
    // Every line of `chart` equals the logic's.
    void ExpectLines(const LineChart& chart, const OperatorLines& lines) {
        for (int k = 0; k < ChartOperators; ++k) {
            SCOPED_TRACE(k + 1);
            EXPECT_EQ(chart.Series(k)->name(), QString(ot::LineTitle) + QString::number(k + 1));
            EXPECT_EQ(Drawn(chart, k), Computed(lines[static_cast<std::size_t>(k)]));
        }
    }
    static bool Empty(const LineChart& chart) {
        for (int k = 0; k < chart.LineCount(); ++k)
            if (chart.Series(k)->count() != 0) return false;
        return true;
    }

    QString pdf = Pdf("operators.pdf");
    shopdata::Date lastDay;
};

} // namespace

TEST_F(OperatorChartWindow, OpensOnTheLastDayWithSalesWithEveryOperatorsLine) {
    const OperatorLines expected = OperatorChart(shop.Db()).Day(lastDay);
    Open([&](TGraphForm2& w) {
        EXPECT_EQ(w.ShopName()->text(), QString(demo::ShopName));
        EXPECT_TRUE(w.StartBox()->isChecked());
        EXPECT_FALSE(w.EndBox()->isChecked());
        EXPECT_EQ(w.StartDate()->date(), shopui::ToQDate(lastDay));
        EXPECT_EQ(w.EndDate()->date(), shopui::ToQDate(lastDay));
        ASSERT_EQ(w.ChartOnView(), w.DayChart());
        ExpectLines(*w.DayChart(), expected);
        EXPECT_EQ(w.DayChart()->XLabels().size(), 12);
        EXPECT_EQ(w.DayChart()->TitleText(),
                  ot::DayTitle + Shown(lastDay) + "\n" + ot::DaySubtitle);
        EXPECT_EQ(w.DayChart()->AxisTitleX(), ot::DayAxisX);
    });
    EXPECT_EQ(dialogs.Of("TInfo").size(), 0u);
}

// The date boxes' interlocks: a changed start empties everything until a box is ticked again;
// Enter in a date ticks its box; ticking the end computes the range (and ticks the start); a
// changed end goes back to the start's day.
TEST_F(OperatorChartWindow, DatesAndTheirBoxesWorkTogether) {
    const shopdata::Date first = std::chrono::sys_days(lastDay) - std::chrono::days(4);
    const OperatorChart logic(shop.Db());
    Open([&](TGraphForm2& w) {
        w.StartDate()->setDate(shopui::ToQDate(first));
        EXPECT_FALSE(w.StartBox()->isChecked());
        EXPECT_FALSE(w.EndBox()->isChecked());
        EXPECT_TRUE(Empty(*w.DayChart()));

        QTest::keyClick(w.StartDate(), Qt::Key_Return);
        EXPECT_TRUE(w.StartBox()->isChecked());
        ExpectLines(*w.DayChart(), logic.Day(first));

        w.StartBox()->setChecked(false);
        w.EndBox()->setChecked(true);
        EXPECT_TRUE(w.StartBox()->isChecked());
        ASSERT_EQ(w.ChartOnView(), w.PeriodChart());
        ExpectLines(*w.PeriodChart(), logic.Period(first, lastDay));
        EXPECT_EQ(w.PeriodChart()->XLabels().size(), 5);
        EXPECT_EQ(w.PeriodChart()->TitleText(), ot::PeriodTitle + Shown(first) + " - " +
                                                    Shown(lastDay) + "\n" + ot::PeriodSubtitle);

        const shopdata::Date end = std::chrono::sys_days(lastDay) - std::chrono::days(1);
        w.EndDate()->setDate(shopui::ToQDate(end));
        EXPECT_FALSE(w.EndBox()->isChecked());
        EXPECT_EQ(w.ChartOnView(), w.DayChart());
        ExpectLines(*w.DayChart(), logic.Day(first));

        QTest::keyClick(w.EndDate(), Qt::Key_Enter);
        EXPECT_TRUE(w.EndBox()->isChecked());
        ExpectLines(*w.PeriodChart(), logic.Period(first, end));

        w.StartBox()->setChecked(false);
        EXPECT_TRUE(Empty(*w.DayChart()));
        EXPECT_TRUE(Empty(*w.PeriodChart()));
    });
    EXPECT_EQ(dialogs.Of("TInfo").size(), 0u);
}

// Unticking "Опер. 3" titles line 3 "n/a" and empties it in both charts, the others stay;
// ticking it again draws it from the last computation, without the database. A database that
// went away is then shown with its own text and the window stays.
TEST_F(OperatorChartWindow, AnOperatorsBoxHidesAndRedrawsItsLineAlone) {
    const OperatorLines expected = OperatorChart(shop.Db()).Day(lastDay);
    Open([&](TGraphForm2& w) {
        w.OperatorBox(3)->setChecked(false);
        for (LineChart* chart : {w.DayChart(), w.PeriodChart()}) {
            EXPECT_EQ(chart->Series(2)->name(), ot::Unused);
            EXPECT_EQ(chart->Series(2)->count(), 0);
        }
        for (int k : {0, 1, 3, 7})
            EXPECT_EQ(Drawn(*w.DayChart(), k), Computed(expected[static_cast<std::size_t>(k)]));

        shop.Db().Detach();
        w.OperatorBox(3)->setChecked(true);
        ExpectLines(*w.DayChart(), expected);
        EXPECT_EQ(dialogs.Of("TInfo").size(), 0u);

        w.EndBox()->setChecked(true); // the range needs the database
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(Empty(*w.PeriodChart()));
    });
    const auto shown = dialogs.Of("TInfo");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QString(text::DatabaseHeading) + "\n" +
                                         text::DatabaseFailed + "\n"))
        << shown[0].text.toStdString();
    EXPECT_GT(shown[0].text.size(),
              QString(text::DatabaseHeading).size() + QString(text::DatabaseFailed).size() + 2);
}

TEST_F(OperatorChartWindow, PrintPutsTheChartOnViewWithItsTitleAndCaptionsIntoAPdf) {
    Open([&](TGraphForm2& w) {
        w.EndBox()->setChecked(true);
        w.PrintButton()->click();
    });
    EXPECT_EQ(dialogs.Of("TInfo").size(), 0u);
    const QString text = officetest::PdfText(pdf);
    for (const QString& part :
         {ot::PeriodTitle + Shown(lastDay) + " - " + Shown(lastDay), QString(ot::PeriodSubtitle),
          QString(ot::PeriodAxisX), QString(ot::AxisY)})
        EXPECT_TRUE(text.contains(part.simplified())) << part.toStdString() << "\n"
                                                      << text.toStdString();
}
