// The sales charts opened on the demo shop with two weeks of history, as a user would try them:
// each view drawn, dates entered with Enter, articles chosen from the keyboard, boxes ticked,
// "Принт" into a PDF. What the charts draw is what SalesChart computes, on the shop's own days.

#include "ChartParts.h"
#include "DemoShopWindows.h"
#include "OfficeTexts.h"
#include "QtDates.h"
#include "ShopLink.h"
#include "TGraphForm1.h"
#include "TInfo.h"
#include "TestOffice.h"

#include "DemoHistory.h"
#include "DemoShop.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>

using namespace backoffice;

namespace {

shopdata::Date DaysBefore(const shopdata::Date& d, int days) {
    return shopdata::Date(std::chrono::sys_days(d) - std::chrono::days(days));
}

// The heights a line is drawn with: the logic's values, or the series' points.
std::vector<double> Heights(const ChartLine& points) {
    std::vector<double> heights;
    for (const ChartPoint& p : points)
        heights.push_back(std::stod(p.value.ToString(3)));
    return heights;
}
std::vector<double> Heights(const LineChart* chart, int line) {
    std::vector<double> heights;
    for (const QPointF& p : chart->Series(line)->points())
        heights.push_back(p.y());
    return heights;
}
QString Name(const LineChart* chart, int line) {
    return chart->Series(line)->name();
}

// The article numbers a list offers.
QStringList Offered(const QComboBox* list) {
    QStringList articles;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        articles.append(list->model()->index(row, 0).data(Qt::UserRole + 1).toString());
    return articles;
}

class SalesChartsOnDemoShop : public officetest::DemoShopWindows {
  protected:
    SalesChartsOnDemoShop() {
        lastDay = shop.Db().Lookups().QuerySingle("SELECT MAX(ADATE) FROM RETAILS")[0].AsDate();
    }

    template <class Script> void Open(Script script) { DemoShopWindows::Open(window, script); }
    SalesChart Logic() { return SalesChart(shop.Db()); }
    // The articles sold most on `day`, by number.
    std::vector<std::string> BestSellers(const shopdata::Date& day, int count) {
        std::vector<std::string> articles;
        for (const shopdata::Row& row :
             shop.Db().Lookups().Query("SELECT ARTNUM FROM RETAILS WHERE ADATE = ? GROUP BY ARTNUM "
                                       "ORDER BY COUNT(*) DESC, ARTNUM",
                                       {day}))
            if (static_cast<int>(articles.size()) < count) articles.push_back(row[0].AsString());
        return articles;
    }

    TGraphForm1 window{shop, info};
    shopdata::Date lastDay;
};

// Enter in a date picker, after its date was set.
void EnterDate(QDateEdit* field, const shopdata::Date& day) {
    field->setDate(shopui::ToQDate(day));
    QTest::keyClick(field, Qt::Key_Return);
}

// Types `article` into list `list` and chooses it with Enter.
void ChooseByKeyboard(QComboBox* list, const std::string& article) {
    list->lineEdit()->setFocus();
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), QString::fromStdString(article));
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
}

} // namespace

TEST_F(SalesChartsOnDemoShop, DayAndPeriodViewsDrawTheLogicsPointsFromTheShopsLastDayAndPrint) {
    window.SetPrintFile(Pdf("day.pdf"));
    const shopdata::Date first{lastDay.year(), lastDay.month(), std::chrono::day(1)};
    const shopdata::Date otherDay = DaysBefore(lastDay, 3);
    Open([&](TGraphForm1& w) {
        EXPECT_EQ(w.ShopName()->text().toStdString(), demo::ShopName);
        // The day view opens on the last day with sales, with its twelve intervals.
        EXPECT_EQ(w.View(), SalesChartView::Day);
        EXPECT_EQ(w.DayDate()->date(), shopui::ToQDate(lastDay));
        const ChartLine day = Logic().Day(lastDay);
        ASSERT_EQ(day.size(), 12u);
        EXPECT_EQ(Heights(w.DayChart(), 0), Heights(day));
        EXPECT_EQ(w.DayChart()->XLabels().front(), "00:00:00 - 02:00:00");
        EXPECT_EQ(w.DayChart()->TitleText(),
                  QString::fromUtf8("Продажби - ") +
                      QString::fromStdString(shopdata::FormatDate(lastDay)) +
                      QString::fromUtf8("\n Приходи по часове "));
        EXPECT_EQ(w.DayChart()->AxisTitleX(), QString::fromUtf8("Часове на продажбите"));
        EXPECT_EQ(w.DayChart()->AxisTitleY(), QString::fromUtf8("Суми в лв."));
        EXPECT_TRUE(w.ViewButton(SalesChartView::Day)->styleSheet().contains("color: red"));
        EXPECT_TRUE(w.ViewButton(SalesChartView::Period)->styleSheet().contains("color: white"));

        // Enter draws another day.
        EnterDate(w.DayDate(), otherDay);
        EXPECT_EQ(Heights(w.DayChart(), 0), Heights(Logic().Day(otherDay)));
        EXPECT_NE(Heights(w.DayChart(), 0), Heights(day));
        EnterDate(w.DayDate(), lastDay);
        w.Print();

        // The period view: the month of the last day up to it, one point per day.
        w.ViewButton(SalesChartView::Period)->click();
        EXPECT_TRUE(w.ViewButton(SalesChartView::Period)->styleSheet().contains("color: red"));
        EXPECT_TRUE(w.ViewButton(SalesChartView::Day)->styleSheet().contains("color: white"));
        EXPECT_EQ(w.PeriodStart()->date(), shopui::ToQDate(first));
        EXPECT_EQ(w.PeriodEnd()->date(), shopui::ToQDate(lastDay));
        EXPECT_EQ(Heights(w.PeriodChart(), 0), Heights(Logic().Period(first, lastDay)));
        // A changed date waits for Enter; then the chosen days alone are drawn, zeros included
        // for the days after the last sale.
        const shopdata::Date start = DaysBefore(lastDay, 3);
        const shopdata::Date end = DaysBefore(lastDay, -2);
        w.PeriodStart()->setDate(shopui::ToQDate(start));
        EXPECT_EQ(Heights(w.PeriodChart(), 0), Heights(Logic().Period(first, lastDay)));
        EnterDate(w.PeriodEnd(), end);
        const ChartLine period = Logic().Period(start, end);
        ASSERT_EQ(period.size(), 6u);
        EXPECT_EQ(Heights(w.PeriodChart(), 0), Heights(period));
        EXPECT_EQ(Heights(w.PeriodChart(), 0).back(), 0.0);
        EXPECT_EQ(w.PeriodChart()->XLabels().size(), 6);
        EXPECT_EQ(w.PeriodChart()->TitleText(),
                  QString::fromUtf8("Продажби - от ") +
                      QString::fromStdString(shopdata::FormatDate(start)) +
                      QString::fromUtf8(" до ") +
                      QString::fromStdString(shopdata::FormatDate(end)) +
                      QString::fromUtf8("\n Приходи по дни "));
        EXPECT_EQ(w.PeriodChart()->AxisTitleY(), QString::fromUtf8("Суми в лв"));
    });
    // The printed chart carries its two title lines and its axes' captions.
    const QString printed = officetest::PdfText(Pdf("day.pdf"));
    for (const std::string& text :
         {"Продажби - " + shopdata::FormatDate(lastDay), std::string("Приходи по часове"),
          std::string("Часове на продажбите"), std::string("Суми в лв.")})
        EXPECT_TRUE(printed.contains(QString::fromStdString(text))) << text << "\n"
                                                                    << printed.toStdString();
    EXPECT_EQ(dialogs.Of("TInfo").size(), 0u);
}

TEST_F(SalesChartsOnDemoShop, ArticleComparisonChoosesFromTheKeyboardAndNeverOffersAnArticleTwice) {
    const std::vector<std::string> best = BestSellers(lastDay, 3);
    ASSERT_EQ(best.size(), 3u);
    const shopdata::Date start = DaysBefore(lastDay, 4);
    window.SetPrintFile(Pdf("articles.pdf"));
    Open([&](TGraphForm1& w) {
        w.ViewButton(SalesChartView::Articles)->click();
        EXPECT_TRUE(w.ArticleStartBox()->isChecked());
        EXPECT_FALSE(w.ArticleEndBox()->isChecked());
        EXPECT_EQ(w.ArticleStart()->date(), shopui::ToQDate(lastDay));
        ChooseByKeyboard(w.ArticleList(0), best[0]);
        ChooseByKeyboard(w.ArticleList(1), best[1]);
        ASSERT_EQ(w.ChosenArticle(0), best[0]);
        ASSERT_EQ(w.ChosenArticle(1), best[1]);
        EXPECT_TRUE(w.ArticleBox(0)->isChecked());

        // The third list offers neither of the other two; each list keeps its own.
        const QStringList third = Offered(w.ArticleList(2));
        EXPECT_FALSE(third.contains(QString::fromStdString(best[0])));
        EXPECT_FALSE(third.contains(QString::fromStdString(best[1])));
        EXPECT_TRUE(third.contains(QString::fromStdString(best[2])));
        EXPECT_TRUE(Offered(w.ArticleList(0)).contains(QString::fromStdString(best[0])));
        EXPECT_FALSE(Offered(w.ArticleList(0)).contains(QString::fromStdString(best[1])));

        // One day by intervals, amounts and quantities, each line titled by its article.
        for (int i = 0; i < 2; ++i) {
            const SalesChart::ArticleLines lines = Logic().ArticleDay(best[i], lastDay);
            EXPECT_EQ(Heights(w.AmountsChart(), i), Heights(lines.amounts));
            EXPECT_EQ(Heights(w.QuantitiesChart(), i), Heights(lines.quantities));
            EXPECT_EQ(Name(w.AmountsChart(), i), QString::fromStdString(best[i]));
        }
        EXPECT_EQ(Name(w.AmountsChart(), 2), "n/a");
        EXPECT_TRUE(w.AmountsChart()->Series(2)->points().isEmpty());
        EXPECT_TRUE(w.AmountsChart()->TitleText().endsWith(
            QString::fromUtf8(" продавани на дата: ") +
            QString::fromStdString(shopdata::FormatDate(lastDay))));
        EXPECT_EQ(w.QuantitiesChart()->AxisTitleY(), QString::fromUtf8("Количества"));

        // Esc forgets the second choice: its line is emptied and the article offered again.
        QTest::keyClick(w.ArticleList(1)->lineEdit(), Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.ChosenArticle(1));
        EXPECT_FALSE(w.ArticleBox(1)->isChecked());
        EXPECT_EQ(Name(w.AmountsChart(), 1), "n/a");
        EXPECT_TRUE(w.QuantitiesChart()->Series(1)->points().isEmpty());
        EXPECT_TRUE(Offered(w.ArticleList(2)).contains(QString::fromStdString(best[1])));
        EXPECT_FALSE(Offered(w.ArticleList(2)).contains(QString::fromStdString(best[0])));

        // "крайна дата:" switches to days over the range; drawn again however often, the
        // points stay the logic's.
        w.ArticleStart()->setDate(shopui::ToQDate(start));
        w.ArticleEndBox()->click();
        w.ArticleEndBox()->click();
        w.ArticleEndBox()->click();
        const SalesChart::ArticleLines range = Logic().ArticlePeriod(best[0], start, lastDay);
        ASSERT_EQ(range.amounts.size(), 5u);
        EXPECT_EQ(Heights(w.AmountsChart(), 0), Heights(range.amounts));
        EXPECT_EQ(Heights(w.QuantitiesChart(), 0), Heights(range.quantities));
        EXPECT_EQ(w.AmountsChart()->AxisTitleX(), QString::fromUtf8("Дати"));

        // A double click shows the other chart; "Принт" prints the one on view.
        EXPECT_EQ(w.ArticleChartShown(), w.AmountsChart());
        QTest::mouseDClick(w.AmountsChart()->viewport(), Qt::LeftButton);
        EXPECT_EQ(w.ArticleChartShown(), w.QuantitiesChart());
        w.Print();
        QTest::mouseDClick(w.QuantitiesChart()->viewport(), Qt::LeftButton);
        EXPECT_EQ(w.ArticleChartShown(), w.AmountsChart());

        // Without "начална дата:" no line is drawn.
        w.ArticleStartBox()->click();
        EXPECT_TRUE(w.AmountsChart()->Series(0)->points().isEmpty());
        w.ArticleStartBox()->click();
        EXPECT_EQ(Heights(w.AmountsChart(), 0), Heights(range.amounts));

        // Leaving the view unticks the articles and the end date; the choices stay.
        w.ViewButton(SalesChartView::Day)->click();
        EXPECT_FALSE(w.ArticleBox(0)->isChecked());
        EXPECT_FALSE(w.ArticleEndBox()->isChecked());
        w.ViewButton(SalesChartView::Articles)->click();
        EXPECT_EQ(Name(w.AmountsChart(), 0), "n/a");
        EXPECT_EQ(w.ChosenArticle(0), best[0]);
    });
    const QString printed = officetest::PdfText(Pdf("articles.pdf"));
    for (const char* text : {"Сравнителна графика на продажбите по дни за избрани артикули,",
                             "продавани през периода:", "Количества", "Дати"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(dialogs.Of("TInfo").size(), 0u);
}

TEST_F(SalesChartsOnDemoShop, DayComparisonRedrawsOnlyTheLineWhoseDateChanged) {
    const std::vector<shopdata::Date> days = LastSalesDays(shop.Db(), 6);
    ASSERT_EQ(days.size(), 6u);
    const shopdata::Date newDay = DaysBefore(days.front(), 2);
    Open([&](TGraphForm1& w) {
        w.ViewButton(SalesChartView::Days)->click();
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(w.DayLineBox(i)->isChecked());
            EXPECT_EQ(w.DayLineDate(i)->date(), shopui::ToQDate(days[static_cast<std::size_t>(i)]));
            EXPECT_EQ(Heights(w.DaysChart(), i),
                      Heights(Logic().Day(days[static_cast<std::size_t>(i)])));
            EXPECT_EQ(Name(w.DaysChart(), i), QString::fromStdString(shopdata::FormatDate(
                                                  days[static_cast<std::size_t>(i)])));
        }
        // A new date for line 2 empties line 2 alone; Enter draws it for that date.
        w.DayLineDate(1)->setDate(shopui::ToQDate(newDay));
        EXPECT_FALSE(w.DayLineBox(1)->isChecked());
        EXPECT_EQ(Name(w.DaysChart(), 1), "n/a");
        EXPECT_TRUE(w.DaysChart()->Series(1)->points().isEmpty());
        EXPECT_EQ(Heights(w.DaysChart(), 2), Heights(Logic().Day(days[2])));
        QTest::keyClick(w.DayLineDate(1), Qt::Key_Return);
        EXPECT_TRUE(w.DayLineBox(1)->isChecked());
        EXPECT_EQ(Heights(w.DaysChart(), 1), Heights(Logic().Day(newDay)));
        EXPECT_EQ(Name(w.DaysChart(), 1), QString::fromStdString(shopdata::FormatDate(newDay)));
        // Unticking empties a line; ticking draws it again.
        w.DayLineBox(4)->click();
        EXPECT_EQ(Name(w.DaysChart(), 4), "n/a");
        EXPECT_TRUE(w.DaysChart()->Series(4)->points().isEmpty());
        w.DayLineBox(4)->click();
        EXPECT_EQ(Heights(w.DaysChart(), 4), Heights(Logic().Day(days[4])));
        EXPECT_EQ(w.DaysChart()->TitleText().section('\n', 0, 0),
                  QString::fromUtf8("Сравнителни продажби по часове за избрани дни"));
    });
    EXPECT_EQ(dialogs.Of("TInfo").size(), 0u);
}

// The connection is lost while the window is open: one message with the database's text for
// each action, the charts emptied rather than showing another day's points, the window there.
TEST_F(SalesChartsOnDemoShop, ADatabaseThatWentAwayIsShownOnceForEachAction) {
    Open([&](TGraphForm1& w) {
        ASSERT_FALSE(w.DayChart()->Series(0)->points().isEmpty());
        shop.Db().Detach();
        EnterDate(w.DayDate(), DaysBefore(lastDay, 1));
        EXPECT_TRUE(w.DayChart()->Series(0)->points().isEmpty());
        w.ViewButton(SalesChartView::Days)->click();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Name(w.DaysChart(), i), "n/a");
        w.ViewButton(SalesChartView::Articles)->click();
        EXPECT_TRUE(w.isVisible());
    });
    // The day, the six lines of days and the catalogue for the article lists.
    const auto shown = dialogs.Of("TInfo");
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& s : shown)
        EXPECT_TRUE(s.text.startsWith(QString::fromUtf8(backoffice::text::DatabaseHeading) + "\n"))
            << s.text.toStdString();
}

namespace {

class SalesChartsOnNewShop : public ::testing::Test {
  protected:
    SalesChartsOnNewShop() {
        shopui::Dialogs::Install(&dialogs);
        EXPECT_TRUE(shop.Open(office.ShopDatabaseName(), shoptest::TestCredentials()));
    }
    ~SalesChartsOnNewShop() override { shopui::Dialogs::Install(nullptr); }

    officetest::TestOffice office;
    officetest::OfficeDialogs dialogs;
    ShopLink shop;
    TInfo info;
    TGraphForm1 window{shop, info};
};

} // namespace

// A shop that never sold opens on today: the day, its month, the day comparison on today and
// the five days before it, each line twelve zero points.
TEST_F(SalesChartsOnNewShop, EveryViewOpensOnTodayWithZeroPoints) {
    const shopdata::Date today = shopdata::Today();
    const std::vector<double> zeros(12, 0.0);
    dialogs.Then([&](QDialog&) {
        EXPECT_EQ(window.DayDate()->date(), shopui::ToQDate(today));
        EXPECT_EQ(Heights(window.DayChart(), 0), zeros);
        window.ViewButton(SalesChartView::Period)->click();
        EXPECT_EQ(window.PeriodStart()->date(),
                  shopui::ToQDate(today).addDays(1 - shopui::ToQDate(today).day()));
        EXPECT_EQ(window.PeriodEnd()->date(), shopui::ToQDate(today));
        window.ViewButton(SalesChartView::Days)->click();
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(window.DayLineDate(i)->date(), shopui::ToQDate(DaysBefore(today, 5 - i)));
            EXPECT_EQ(Heights(window.DaysChart(), i), zeros);
        }
    });
    window.Run();
    EXPECT_EQ(dialogs.Of("TInfo").size(), 0u);
}
