#pragma once
// The back office's sales charts, "Графики на продажбите": one day by two-hour intervals, a
// range by days, up to three articles compared (amounts and quantities) and up to six days
// compared. The window draws the points SalesChart computes; it writes nothing to the shop.

#include "ChartPoints.h"

#include <QDialog>
#include <QString>
#include <array>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QStackedWidget;
class QStandardItemModel;

namespace backoffice {

class LineChart;
class ShopLink;
class TInfo;

enum class SalesChartView { Day, Period, Articles, Days };

class TGraphForm1 : public QDialog {
  public:
    static constexpr int Articles = 3;
    static constexpr int DayLines = 6;

    TGraphForm1(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally on the open shop: the day view of the last day with sales.
    void Run();
    // "Принт" prints into this PDF file instead of the printer (tests).
    void SetPrintFile(const QString& pdf) { printFile_ = pdf; }

    // Computes and shows a view, as its button does.
    void ShowView(SalesChartView view);
    // "Принт": the chart on view.
    void Print();

    SalesChartView View() const { return view_; }
    QPushButton* ViewButton(SalesChartView view) const { return buttons_[Index(view)]; }
    QLabel* ShopName() const { return shopName_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* CloseButton() const { return close_; }

    // The day view.
    QDateEdit* DayDate() const { return dayDate_; }
    LineChart* DayChart() const { return dayChart_; }
    // The period view.
    QDateEdit* PeriodStart() const { return periodStart_; }
    QDateEdit* PeriodEnd() const { return periodEnd_; }
    LineChart* PeriodChart() const { return periodChart_; }
    // The comparison of articles: article `i` is 0..2.
    QCheckBox* ArticleBox(int i) const { return articleBoxes_.at(static_cast<std::size_t>(i)); }
    QComboBox* ArticleList(int i) const { return articleLists_.at(static_cast<std::size_t>(i)); }
    // The article chosen in list `i`, if any.
    std::optional<std::string> ChosenArticle(int i) const;
    QCheckBox* ArticleStartBox() const { return articleStartBox_; }
    QCheckBox* ArticleEndBox() const { return articleEndBox_; }
    QDateEdit* ArticleStart() const { return articleStart_; }
    QDateEdit* ArticleEnd() const { return articleEnd_; }
    LineChart* AmountsChart() const { return amounts_; }
    LineChart* QuantitiesChart() const { return quantities_; }
    // The article chart on view: amounts or quantities.
    LineChart* ArticleChartShown() const;
    // The comparison of days: line `i` is 0..5.
    QCheckBox* DayLineBox(int i) const { return dayBoxes_.at(static_cast<std::size_t>(i)); }
    QDateEdit* DayLineDate(int i) const { return dayDates_.at(static_cast<std::size_t>(i)); }
    LineChart* DaysChart() const { return daysChart_; }
    // The chart "Принт" prints.
    LineChart* ChartOnView() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static std::size_t Index(SalesChartView view) { return static_cast<std::size_t>(view); }
    QWidget* BuildDayPage();
    QWidget* BuildPeriodPage();
    QWidget* BuildArticlesPage();
    QWidget* BuildDaysPage();
    void SetStartDates();

    // Runs `work` with the hourglass; a database failure is shown and false returned.
    template <class Work> bool Compute(Work&& work);

    void ComputeDay();
    void ComputePeriod();
    // The article charts' titles and axes, by day or by range as "крайна дата:" says.
    void TitleArticleCharts();
    // False after a database failure (shown).
    bool ComputeArticle(int i);
    void ComputeArticles();
    void ClearArticle(int i);
    // The catalogue read into the article lists, once per showing of the window.
    void LoadCatalogue();
    // Article `i` was chosen in its list (or the list was cleared).
    void ArticleChosen(int i);
    // Enter in list `i`: an article number typed whole, or else the first article offered for
    // what was typed, is chosen.
    void ArticleTyped(int i);
    // Each list offers every article but those chosen in the other two.
    void NarrowLists();
    bool ComputeDayLine(int i);
    void ClearDayLine(int i);
    void ComputeDays();
    // Leaving the comparison of articles unticks its articles and the end date.
    void LeaveArticles();
    void SwitchArticleChart();

    ShopLink& shop_;
    TInfo& info_;
    SalesChartView view_ = SalesChartView::Day;
    std::array<QPushButton*, 4> buttons_{};
    QStackedWidget* pages_ = nullptr;
    QLabel* shopName_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* close_ = nullptr;
    QString printFile_;

    QDateEdit* dayDate_ = nullptr;
    LineChart* dayChart_ = nullptr;

    QDateEdit* periodStart_ = nullptr;
    QDateEdit* periodEnd_ = nullptr;
    LineChart* periodChart_ = nullptr;

    std::array<QCheckBox*, Articles> articleBoxes_{};
    std::array<QComboBox*, Articles> articleLists_{};
    std::array<QSortFilterProxyModel*, Articles> articleFilters_{};
    std::array<std::optional<std::string>, Articles> chosen_{};
    QStandardItemModel* catalogue_ = nullptr;
    bool catalogueLoaded_ = false;
    QCheckBox* articleStartBox_ = nullptr;
    QCheckBox* articleEndBox_ = nullptr;
    QDateEdit* articleStart_ = nullptr;
    QDateEdit* articleEnd_ = nullptr;
    QStackedWidget* articleCharts_ = nullptr;
    LineChart* amounts_ = nullptr;
    LineChart* quantities_ = nullptr;

    std::array<QCheckBox*, DayLines> dayBoxes_{};
    std::array<QDateEdit*, DayLines> dayDates_{};
    LineChart* daysChart_ = nullptr;

    bool showing_ = false; // the widgets are being set: nothing computed meanwhile
};

} // namespace backoffice
