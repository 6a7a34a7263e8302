#include "ChartParts.h"

#include "ReportPrint.h"
#include "ReportTexts.h"
#include "TInfo.h"
#include "WaitCursor.h"

#include "Guarded.h"
#include "QtDates.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <system_error>

namespace backoffice {

namespace fs = std::filesystem;
namespace rt = reporttext;

namespace {

// Drawing needs no exactness: the figures themselves stay decimal.
double Drawn(const shopdata::Decimal& value) {
    return static_cast<double>(value.Units()) / std::pow(10.0, value.Scale());
}

qint64 DayMs(const shopdata::Date& day) {
    // Noon: a day's point never slips into its neighbour through a change of the clock.
    return QDateTime(shopui::ToQDate(day), QTime(12, 0)).toMSecsSinceEpoch();
}

bool ByDays(const std::vector<ChartLine>& lines) {
    for (const ChartLine& line : lines)
        if (!line.empty()) return line.front().day.has_value();
    return false;
}

// A round step for the y axis holding `top`: 1, 2 or 5 times a power of ten.
double NiceTop(double top) {
    if (top <= 0) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(top)));
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (top <= step * power) return step * power;
    return 10 * power;
}

} // namespace

LineChart::LineChart(int lines, QWidget* parent) : QChartView(parent) {
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    yAxis_ = new QValueAxis(chart);
    yAxis_->setLabelFormat("%.2f");
    yAxis_->setRange(0, 1);
    chart->addAxis(yAxis_, Qt::AlignLeft);
    // Eight colours told apart at a glance (the theme's own repeat after five).
    static const QColor colours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28),
                                     QColor(0x2c, 0xa0, 0x2c), QColor(0xff, 0x7f, 0x0e),
                                     QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
                                     QColor(0xe3, 0x77, 0xc2), QColor(0x17, 0xbe, 0xcf)};
    for (int i = 0; i < lines; ++i) {
        auto* series = new QLineSeries(chart);
        series->setName(QStringLiteral("n/a"));
        series->setPen(QPen(colours[i % 8], 2));
        series->setPointsVisible(true);
        chart->addSeries(series);
        series->attachAxis(yAxis_);
        series_.push_back(series);
        points_.emplace_back();
    }
}

void LineChart::SetTitle(const QString& first, const QString& second) {
    chart()->setTitle("<b>" + first.toHtmlEscaped() + "</b><br>" + second.toHtmlEscaped());
    titleText_ = first + "\n" + second;
}

QString LineChart::TitleText() const {
    return titleText_;
}

void LineChart::SetAxisTitles(const QString& x, const QString& y) {
    xTitle_ = x;
    yTitle_ = y;
    if (xAxis_) xAxis_->setTitleText(x);
    yAxis_->setTitleText(y);
}

void LineChart::SetLegendShown(bool shown) {
    chart()->legend()->setVisible(shown);
}

void LineChart::SetValueDecimals(int decimals) {
    yAxis_->setLabelFormat(QString("%.%1f").arg(decimals));
}

void LineChart::SetDayFormat(const QString& format) {
    dayFormat_ = format;
    if (auto* days = qobject_cast<QDateTimeAxis*>(xAxis_)) days->setFormat(format);
}

void LineChart::SetLine(int line, const QString& title, const ChartLine& points) {
    const auto index = static_cast<std::size_t>(line);
    points_.at(index) = points;
    QLineSeries* series = series_.at(index);
    series->setName(title);
    Rescale();
    const bool days = qobject_cast<QDateTimeAxis*>(xAxis_) != nullptr;
    QList<QPointF> drawn;
    drawn.reserve(static_cast<qsizetype>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ChartPoint& p = points[i];
        const double x =
            days && p.day ? static_cast<double>(DayMs(*p.day)) : static_cast<double>(i);
        drawn.append(QPointF(x, Drawn(p.value)));
    }
    series->replace(drawn);
}

void LineChart::ClearLine(int line, const QString& title) {
    const auto index = static_cast<std::size_t>(line);
    points_.at(index).clear();
    series_.at(index)->setName(title);
    series_.at(index)->clear();
    Rescale();
}

void LineChart::ClearLines() {
    for (int i = 0; i < LineCount(); ++i)
        ClearLine(i);
}

QStringList LineChart::XLabels() const {
    if (auto* categories = qobject_cast<QBarCategoryAxis*>(xAxis_)) return categories->categories();
    QStringList days;
    for (const ChartLine& line : points_)
        for (const ChartPoint& p : line)
            if (!days.contains(QString::fromStdString(p.label)))
                days.append(QString::fromStdString(p.label));
    return days;
}

void LineChart::Rescale() {
    // The x axis follows what the lines hold: intervals on categories, days on dates. A chart
    // switched from one to the other (the article view's day and period) gets the other axis.
    const bool days = ByDays(points_);
    const bool haveDays = qobject_cast<QDateTimeAxis*>(xAxis_) != nullptr;
    if (!xAxis_ || days != haveDays) {
        if (xAxis_) {
            for (QLineSeries* series : series_)
                series->detachAxis(xAxis_);
            chart()->removeAxis(xAxis_);
            delete xAxis_;
        }
        if (days) {
            auto* axis = new QDateTimeAxis(chart());
            axis->setFormat(dayFormat_);
            axis->setLabelsAngle(-60);
            xAxis_ = axis;
        } else {
            auto* axis = new QBarCategoryAxis(chart());
            axis->setLabelsAngle(-60);
            xAxis_ = axis;
        }
        xAxis_->setTitleText(xTitle_);
        chart()->addAxis(xAxis_, Qt::AlignBottom);
        for (QLineSeries* series : series_)
            series->attachAxis(xAxis_);
        // Points already drawn were placed for the other axis.
        for (std::size_t i = 0; i < series_.size(); ++i)
            if (points_[i].empty()) series_[i]->clear();
    }

    double top = 0;
    for (const ChartLine& line : points_)
        for (const ChartPoint& p : line)
            top = std::max(top, Drawn(p.value));
    double bottom = 0;
    for (const ChartLine& line : points_)
        for (const ChartPoint& p : line)
            bottom = std::min(bottom, Drawn(p.value));
    yAxis_->setRange(bottom < 0 ? -NiceTop(-bottom) : 0, NiceTop(top * 1.05));
    yAxis_->setTickCount(6);

    if (auto* categories = qobject_cast<QBarCategoryAxis*>(xAxis_)) {
        // Every interval line has the same labels; the longest line names them.
        const ChartLine* longest = nullptr;
        for (const ChartLine& line : points_)
            if (!longest || line.size() > longest->size()) longest = &line;
        QStringList labels;
        if (longest)
            for (const ChartPoint& p : *longest)
                labels.append(QString::fromStdString(p.label));
        if (labels != categories->categories()) {
            categories->clear();
            categories->append(labels);
        }
        return;
    }
    auto* dates = static_cast<QDateTimeAxis*>(xAxis_);
    qint64 first = 0, last = 0;
    int count = 0;
    for (const ChartLine& line : points_)
        for (const ChartPoint& p : line)
            if (p.day) {
                const qint64 ms = DayMs(*p.day);
                first = count == 0 ? ms : std::min(first, ms);
                last = count == 0 ? ms : std::max(last, ms);
                ++count;
            }
    if (count == 0) return;
    // Points stand at noon, ticks on them: a label names the day of the point above it (noon
    // keeps a change of the clock from moving a tick into the day before). The ticks are spread
    // evenly over the days, as many as fit, each on a day; one day stands between its
    // neighbours.
    constexpr qint64 day = 24LL * 3600 * 1000;
    const qint64 dayCount = (last - first + day / 2) / day + 1;
    if (dayCount == 1) {
        dates->setRange(QDateTime::fromMSecsSinceEpoch(first - day),
                        QDateTime::fromMSecsSinceEpoch(last + day));
        dates->setTickCount(3);
        return;
    }
    // Up to 16 days a tick on each; longer ranges a tick every few days, the axis running on
    // past the last day to the tick that ends the last step.
    qint64 ticks = dayCount, step = 1;
    if (dayCount > 16) {
        qint64 best = -1;
        for (qint64 t = 16; t >= 8; --t) {
            const qint64 k = (dayCount - 1 + t - 2) / (t - 1);
            const qint64 beyond = k * (t - 1) - (dayCount - 1);
            if (best < 0 || beyond < best) {
                best = beyond;
                ticks = t;
                step = k;
            }
        }
    }
    dates->setRange(QDateTime::fromMSecsSinceEpoch(first),
                    QDateTime::fromMSecsSinceEpoch(first + (ticks - 1) * step * day));
    dates->setTickCount(static_cast<int>(ticks));
}

std::optional<fs::path> PrintChart(QChartView& chart, const QString& fileStem, TInfo& info,
                                   const QString& pdf) {
    std::optional<fs::path> file;
    const bool ok = shopui::GuardedWith(
        [&] {
            QPrinter printer(QPrinter::HighResolution);
            printer.setPageOrientation(QPageLayout::Landscape);
            file = AimPrinter(printer, fileStem, pdf);
            WaitCursor wait;
            QPainter painter;
            if (!painter.begin(&printer))
                throw std::system_error(
                    std::make_error_code(std::errc::io_error),
                    "the printer could not be started: " +
                        (file ? file->string() : printer.printerName().toStdString()));
            // The chart as shown, drawn again at the page's resolution: its lines and texts stay
            // sharp, and the texts stay text in a PDF.
            const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
            const QRectF target(0, 0, page.width(), page.height());
            chart.render(&painter, target, chart.viewport()->rect(), Qt::KeepAspectRatio);
            painter.end();
        },
        [&](const std::exception& e) {
            info.ShowMessage(QString(rt::PrintFailedHeading), QString(rt::PrintFailed) + e.what());
        });
    if (!ok) return std::nullopt;
    TellPdfWritten(info, file, pdf);
    return file;
}

} // namespace backoffice
