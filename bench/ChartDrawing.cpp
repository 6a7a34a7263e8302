// Drawing a year of eight lines: the operator chart's period view over 365 days, eight lines of
// 365 points each, given to the chart (LineChart::SetLine) and drawn onto a 1280 × 800 image as
// a screen shows it, beside a floor measured in the same run: the same 2 920 points drawn as
// eight lines of antialiased segments by QPainter alone onto the same image.
//
//  - chart_lines_8x365: the points given to the chart and the chart drawn, the way a window
//    shows a newly computed period;
//  - chart_redraw_8x365: the chart drawn again with the same lines (a window repainted);
//  - floor_polylines_8x365: the segments alone.
//
// ms is the time per run; over_floor the ratio to the floor (there is no target: a chart draws
// axes, labels, markers and a legend the floor does not).
//   QT_QPA_PLATFORM=offscreen build/bin/bench_chart_drawing

#include "ChartParts.h"

#include <QApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace std::chrono;
using backoffice::ChartLine;

constexpr int Lines = 8;
constexpr int Days = 365;
constexpr QSize Size(1280, 800);

std::vector<ChartLine> YearOfLines() {
    std::vector<ChartLine> lines(Lines);
    const sys_days first = sys_days(year{2025} / January / 1);
    for (int k = 0; k < Lines; ++k)
        for (int d = 0; d < Days; ++d) {
            const shopdata::Date day{first + days(d)};
            // A takings-like curve: a weekly rhythm around each operator's own level.
            const long long units = 100000LL * (k + 1) + 37000LL * ((d * (k + 3)) % 7);
            lines[static_cast<std::size_t>(k)].push_back(
                {shopdata::FormatDate(day), shopdata::Decimal(units, 3), day});
        }
    return lines;
}

double floorMs = 0;

void Draw(backoffice::LineChart& chart, QImage& image) {
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.render(&painter, QRectF(QPointF(0, 0), QSizeF(Size)), chart.viewport()->rect());
}

void FloorPolylines(benchmark::State& state) {
    const std::vector<ChartLine> lines = YearOfLines();
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    std::vector<QList<QLineF>> polylines;
    for (const ChartLine& line : lines) {
        QList<QLineF> segments;
        for (std::size_t i = 1; i < line.size(); ++i)
            segments << QLineF(80 + (i - 1) * 3.2, 700 - line[i - 1].value.Truncated() / 2.0,
                               80 + i * 3.2, 700 - line[i].value.Truncated() / 2.0);
        polylines.push_back(segments);
    }
    double total = 0;
    for (auto _ : state) {
        const auto start = steady_clock::now();
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (std::size_t k = 0; k < polylines.size(); ++k) {
            painter.setPen(QPen(QColor::fromHsv(static_cast<int>(k) * 45, 200, 200), 2));
            painter.drawLines(polylines[k]);
        }
        painter.end();
        total += duration<double, std::milli>(steady_clock::now() - start).count();
    }
    floorMs = total / static_cast<double>(state.iterations());
    state.counters["ms"] = floorMs;
}

void ChartLines(benchmark::State& state, bool redrawOnly) {
    const std::vector<ChartLine> lines = YearOfLines();
    backoffice::LineChart chart(Lines);
    chart.resize(Size);
    chart.SetTitle("Продажби за периода: 01.01.2025 - 31.12.2025", " Приходи по дни ");
    chart.SetAxisTitles("Дати", "Суми в лв.");
    chart.SetLegendShown(true);
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    if (redrawOnly)
        for (int k = 0; k < Lines; ++k)
            chart.SetLine(k, QString("Оператор №%1").arg(k + 1),
                          lines[static_cast<std::size_t>(k)]);
    double total = 0;
    for (auto _ : state) {
        const auto start = steady_clock::now();
        if (!redrawOnly) {
            chart.ClearLines();
            for (int k = 0; k < Lines; ++k)
                chart.SetLine(k, QString("Оператор №%1").arg(k + 1),
                              lines[static_cast<std::size_t>(k)]);
        }
        Draw(chart, image);
        total += duration<double, std::milli>(steady_clock::now() - start).count();
    }
    const double ms = total / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    if (floorMs > 0) state.counters["over_floor"] = ms / floorMs;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("floor_polylines_8x365", FloorPolylines)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("chart_lines_8x365", [](benchmark::State& s) {
        ChartLines(s, false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("chart_redraw_8x365", [](benchmark::State& s) {
        ChartLines(s, true);
    })->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
