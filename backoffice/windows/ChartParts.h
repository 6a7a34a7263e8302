#pragma once
// The chart of the back office's chart windows: a Qt Charts line chart with a title of two
// lines, the captions of both axes and one line per series, drawn from the points the logic
// computed (ChartPoints.h). Points by interval stand on a category axis with the intervals'
// labels; points by day on a date axis. Printing renders the chart as shown onto a landscape
// page of the default printer, or into a PDF in $TAVREN_HOME/reports/ when there is none, as
// the reports do.

#include "ChartPoints.h"

#include <QChartView>
#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

class QAbstractAxis;
class QChart;
class QLineSeries;
class QValueAxis;

namespace backoffice {

class TInfo;

class LineChart : public QChartView {
  public:
    // `lines` series, each titled "n/a" and empty at first.
    LineChart(int lines, QWidget* parent = nullptr);

    // The title: two lines, the second under the first.
    void SetTitle(const QString& first, const QString& second);
    // The captions of the x and the y axis.
    void SetAxisTitles(const QString& x, const QString& y);
    // The legend with the series' titles: hidden, or below the chart.
    void SetLegendShown(bool shown);
    // The decimals of the y axis' labels (2 unless told; counts take 0).
    void SetValueDecimals(int decimals);
    // The format of the days on a date axis ("dd.MM.yyyy" unless told).
    void SetDayFormat(const QString& format);

    // Draws series `line` (0-based) with its title and points; the axes take the points'
    // labels (intervals) or days and stretch to hold every line drawn.
    void SetLine(int line, const QString& title, const ChartLine& points);
    // Empties series `line` and titles it (by default "n/a").
    void ClearLine(int line, const QString& title = QStringLiteral("n/a"));
    // Empties every series, titled "n/a".
    void ClearLines();

    int LineCount() const { return static_cast<int>(series_.size()); }
    QLineSeries* Series(int line) const { return series_.at(static_cast<std::size_t>(line)); }
    QString TitleText() const; // both lines, joined by "\n"
    QString AxisTitleX() const { return xTitle_; }
    QString AxisTitleY() const { return yTitle_; }
    // The x labels of the category axis (intervals), or the days shown (days), in order.
    QStringList XLabels() const;

  private:
    void Rescale();

    std::vector<QLineSeries*> series_;
    std::vector<ChartLine> points_;
    QAbstractAxis* xAxis_ = nullptr;
    QValueAxis* yAxis_ = nullptr;
    QString titleText_;
    QString xTitle_;
    QString yTitle_;
    QString dayFormat_ = QStringLiteral("dd.MM.yyyy");
};

// Prints `chart` as shown on one landscape page: the default printer, or a new PDF in
// $TAVREN_HOME/reports/ named by `fileStem` when there is none (the information window names
// it). `pdf`, when set, prints into that file (tests). A failure is shown in `info`. Returns
// the PDF written, if any.
std::optional<std::filesystem::path> PrintChart(QChartView& chart, const QString& fileStem,
                                                TInfo& info, const QString& pdf = {});

} // namespace backoffice
