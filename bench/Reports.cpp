// The back office's reports on the large demo shop (a year of sales: 20 000 articles, about
// 1 000 000 sold lines, generated first and timed as `generate`), embedded and through the
// server, each beside the same SELECT run by isql-fb (the Firebird command-line tool; its time is
// the elapsed time it reports for executing the statement and fetching every row, the rows
// themselves discarded):
//
//  - sales_first_screen: the sales report opened without a filter, its first screen of rows;
//  - sales_month: the sales of the last month, every row fetched;
//  - turnover_days, turnover_hours, turnover_operators: the turnover report's views over the
//    whole year, every row (the day view with its totals in the same snapshot);
//  - stock: the stock report, every row and its two totals;
//  - stock_pdf: the stock report printed into a PDF (pages_per_s);
//  - chart_sales_day, chart_sales_year: the sales chart of the last day with sales by its twelve
//    intervals, and of the year up to it by days;
//  - chart_article_year: the amounts and quantities of the best-selling article over the year;
//  - chart_operators_day, chart_operators_year: the eight operators' lines of that day and of
//    the year;
//  - chart_flow_day, chart_flow_year, chart_flow_six_days: the customer flow (distinct receipts)
//    of the day, of the year by days, and of the last six days with sales compared;
//  - chart_last_days: the last six days with sales, where the charts open;
//  - movement_all_year: the goods movement report's page "Всички" over the year, every row.
//
// Each chart is one grouped SELECT (six for the six days), beside the same statements in isql.
//
// ms is the report's time, isql_ms the floor's, over_isql their ratio (the goal is at most 2).
// The embedded engine lets one process at a time open the file, so each report's connection is
// closed before isql runs. With the server, TAVREN_TEST_FB_SERVER ("127.0.0.1/3051"):
//   dir=$(mktemp -d); export TAVREN_TEST_FB_SERVER=$(shop-data/tests/firebird-server start $dir)
//   build/bin/bench_reports; shop-data/tests/firebird-server stop $dir

#include "BenchShop.h"
#include "ChartPoints.h"
#include "DemoHistory.h"
#include "DemoShop.h"
#include "MovementReport.h"
#include "QueryModel.h"
#include "SalesReport.h"
#include "StockReport.h"
#include "TPrintGrid.h"
#include "TurnoverReport.h"

#include <QApplication>
#include <QPrinter>
#include <QProcess>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

using namespace benchshop;
using namespace std::chrono;

double generatedSeconds = 0;
demo::HistorySummary generated;

struct LargeShopOnce {
    shoptest::TempFolder folder;
    CatalogueShops shops = LoadShops(folder, [](const std::string& name) {
        Database db = Database::Attach(name, shoptest::TestCredentials());
        db.SetForcedWrites(false);
        const auto start = steady_clock::now();
        demo::LoadShop(db);
        generated = demo::LoadHistory(db, demo::LargeHistory());
        generatedSeconds = duration<double>(steady_clock::now() - start).count();
        db.SetForcedWrites(true);
        std::cerr << "large shop generated in " << generatedSeconds << " s: " << generated.lines
                  << " sold lines\n";
    });
};
LargeShopOnce& TheLargeShop() {
    static LargeShopOnce* shop = new LargeShopOnce;
    return *shop;
}

// The statement a list runs in its first order, with its values written in.
std::string IsqlOf(const shopdata::GridQuery& q) {
    std::string sql = q.select;
    if (!q.where.empty()) sql += " WHERE " + q.where;
    if (!q.groupBy.empty()) sql += " " + q.groupBy;
    sql += " ORDER BY " + q.orders.front();
    return InlineParams(sql, q.params);
}

std::string Engine(std::size_t engine) {
    const auto& engines = TheLargeShop().shops.engines;
    return engine < engines.size() ? engines[engine].second : std::string();
}

// Times `report` (returning the rows it read) over the iterations on one connection, after a
// round that prepares it, then isql on `floor`.
template <class Report>
void Compare(benchmark::State& state, std::size_t engine, const std::vector<std::string>& floor,
             Report&& report) {
    const std::string database = Engine(engine);
    if (database.empty()) {
        state.SkipWithError("no server (TAVREN_TEST_FB_SERVER)");
        return;
    }
    double ms = 0;
    std::size_t rows = 0;
    {
        Database db = Database::Attach(database, shoptest::TestCredentials());
        rows = report(db);
        for (auto _ : state) {
            const auto start = steady_clock::now();
            benchmark::DoNotOptimize(report(db));
            ms += duration<double, std::milli>(steady_clock::now() - start).count();
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = ms / n;
    state.counters["rows"] = static_cast<double>(rows);
    if (const auto isql =
            IsqlElapsedMs(database, floor, TheLargeShop().folder.Path() / "report.sql")) {
        state.counters["isql_ms"] = *isql;
        state.counters["over_isql"] = ms / n / *isql;
    }
}

// A list as its window shows it: the first screen, or every row.
std::size_t Model(Database& db, const shopdata::GridQuery& query, bool allRows) {
    shopui::QueryModel model({}, nullptr);
    model.Open(db, query);
    if (allRows) model.FetchAll();
    return static_cast<std::size_t>(model.rowCount());
}

shopdata::Date DaysBefore(int days) {
    return std::chrono::year_month_day{std::chrono::sys_days(shopdata::Today()) -
                                       std::chrono::days(days)};
}

void SalesFirstScreen(benchmark::State& state, std::size_t engine) {
    const shopdata::GridQuery q = backoffice::SalesListQuery();
    std::string floor = IsqlOf(q);
    floor.insert(std::string("SELECT").size(),
                 " FIRST " + std::to_string(shopui::QueryModel::DefaultPageRows));
    Compare(state, engine, {floor}, [&](Database& db) { return Model(db, q, false); });
}

void SalesMonth(benchmark::State& state, std::size_t engine) {
    backoffice::SalesFilter filter;
    filter.start = DaysBefore(30);
    const shopdata::GridQuery q = backoffice::SalesListQuery(filter);
    Compare(state, engine, {IsqlOf(q)}, [&](Database& db) { return Model(db, q, true); });
}

void Turnover(benchmark::State& state, std::size_t engine, backoffice::TurnoverView view) {
    const backoffice::TurnoverRange year;
    const shopdata::GridQuery q = backoffice::TurnoverQuery(view, year);
    Compare(state, engine, {IsqlOf(q)}, [&](Database& db) -> std::size_t {
        switch (view) {
        case backoffice::TurnoverView::Days:
            return backoffice::ReadTurnoverDays(db, year).rows.size();
        case backoffice::TurnoverView::Hours:
            return backoffice::ReadTurnoverHours(db, year).size();
        case backoffice::TurnoverView::Operators:
            return backoffice::ReadTurnoverOperators(db, year).size();
        }
        return 0;
    });
}

void Stock(benchmark::State& state, std::size_t engine) {
    const backoffice::StockFilter none;
    const shopdata::GridQuery q = backoffice::StockListQuery(none);
    Compare(state, engine,
            {IsqlOf(q), "SELECT SUM(BUY_PRICE * COL), SUM(PRICE * COL) FROM ITEMS INNER JOIN "
                        "AVAIBILITYES ON AVAIBILITYES.ITEM_ID = ITEMS.ID"},
            [&](Database& db) {
                const std::size_t rows = Model(db, q, true);
                benchmark::DoNotOptimize(backoffice::ReadStockTotals(db, none));
                return rows;
            });
}

// The stock list (every article) printed into a PDF: pages per second.
void StockPdf(benchmark::State& state) {
    const std::string database = Engine(0);
    Database db = Database::Attach(database, shoptest::TestCredentials());
    std::vector<shopui::QueryColumn> columns = {
        {"Баркод", 14, shopui::Left, "BARCODE"},
        {"Артикул", 10, shopui::Left, "ARTICUL"},
        {"Име", 24, shopui::Left, "ITEM"},
        {"Описание", 30, shopui::Left, "DESCRIPTION"},
        {"Налични", 10, shopui::Right, "COL", shopui::Number(3)},
    };
    shopui::QueryModel model(columns, nullptr, shopui::QueryModel::AllRows);
    model.Open(db, backoffice::StockListQuery());
    QTableView view;
    view.setModel(&model);
    model.ApplyWidths(view);
    const auto pdf = TheLargeShop().folder.Path() / "stock.pdf";
    double seconds = 0;
    int pages = 0;
    for (auto _ : state) {
        shopui::TPrintGrid print;
        print.DBGrid = &view;
        print.RowNumbers = false;
        print.PrintOrientation = QPageLayout::Landscape;
        print.OnNextPageEvent = [&pages](int page) { pages = page; };
        QPrinter printer(QPrinter::HighResolution);
        printer.setResolution(600);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        const auto start = steady_clock::now();
        print.Print(printer);
        seconds += duration<double>(steady_clock::now() - start).count();
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = pages * static_cast<double>(state.iterations()) / seconds;
    state.counters["rows"] = model.rowCount();
}

// The days the charts are measured on: the shop's last day with sales, the year up to it, the
// last six days with sales and the best-selling article. Read once, before any measuring.
struct ChartInputs {
    shopdata::Date last;
    shopdata::Date yearStart;
    std::vector<shopdata::Date> sixDays;
    std::string article;
};
const ChartInputs& TheChartInputs() {
    static const ChartInputs inputs = [] {
        Database db = Database::Attach(Engine(0), shoptest::TestCredentials());
        ChartInputs in;
        in.last = *backoffice::LastSalesDay(db);
        in.yearStart =
            std::chrono::year_month_day{std::chrono::sys_days(in.last) - std::chrono::days(364)};
        in.sixDays = backoffice::LastSalesDays(db, 6);
        in.article = db.Lookups()
                         .QuerySingle("SELECT FIRST 1 ARTNUM FROM RETAILS GROUP BY ARTNUM ORDER "
                                      "BY COUNT(*) DESC")[0]
                         .AsString();
        return in;
    }();
    return inputs;
}

std::string IsqlOf(const backoffice::ChartStatement& s) {
    return InlineParams(s.sql, s.params);
}

// A chart's points: `points` returns the number of points it drew.
template <class Points>
void Chart(benchmark::State& state, std::size_t engine,
           const std::vector<backoffice::ChartStatement>& statements, Points&& points) {
    std::vector<std::string> floor;
    for (const auto& s : statements)
        floor.push_back(IsqlOf(s));
    Compare(state, engine, floor, [&](Database& db) { return points(db); });
}

std::size_t PointsOf(const backoffice::OperatorLines& lines) {
    std::size_t n = 0;
    for (const auto& line : lines)
        n += line.size();
    return n;
}

void ChartSalesDay(benchmark::State& state, std::size_t engine) {
    const ChartInputs& in = TheChartInputs();
    Chart(state, engine, {backoffice::chartsql::SalesDay(in.last)},
          [&](Database& db) { return backoffice::SalesChart(db).Day(in.last).size(); });
}

void ChartSalesYear(benchmark::State& state, std::size_t engine) {
    const ChartInputs& in = TheChartInputs();
    Chart(state, engine, {backoffice::chartsql::SalesPeriod(in.yearStart, in.last)},
          [&](Database& db) {
              return backoffice::SalesChart(db).Period(in.yearStart, in.last).size();
          });
}

void ChartArticleYear(benchmark::State& state, std::size_t engine) {
    const ChartInputs& in = TheChartInputs();
    Chart(state, engine, {backoffice::chartsql::ArticlePeriod(in.article, in.yearStart, in.last)},
          [&](Database& db) {
              const auto lines =
                  backoffice::SalesChart(db).ArticlePeriod(in.article, in.yearStart, in.last);
              return lines.amounts.size() + lines.quantities.size();
          });
}

void ChartOperatorsDay(benchmark::State& state, std::size_t engine) {
    const ChartInputs& in = TheChartInputs();
    Chart(state, engine, {backoffice::chartsql::OperatorsDay(in.last)},
          [&](Database& db) { return PointsOf(backoffice::OperatorChart(db).Day(in.last)); });
}

void ChartOperatorsYear(benchmark::State& state, std::size_t engine) {
    const ChartInputs& in = TheChartInputs();
    Chart(state, engine, {backoffice::chartsql::OperatorsPeriod(in.yearStart, in.last)},
          [&](Database& db) {
              return PointsOf(backoffice::OperatorChart(db).Period(in.yearStart, in.last));
          });
}

void ChartFlowDay(benchmark::State& state, std::size_t engine) {
    const ChartInputs& in = TheChartInputs();
    Chart(state, engine, {backoffice::chartsql::FlowDay(in.last)},
          [&](Database& db) { return backoffice::FlowChart(db).Day(in.last).size(); });
}

void ChartFlowYear(benchmark::State& state, std::size_t engine) {
    const ChartInputs& in = TheChartInputs();
    Chart(state, engine, {backoffice::chartsql::FlowPeriod(in.yearStart, in.last)},
          [&](Database& db) {
              return backoffice::FlowChart(db).Period(in.yearStart, in.last).size();
          });
}

void ChartFlowSixDays(benchmark::State& state, std::size_t engine) {
    const ChartInputs& in = TheChartInputs();
    std::vector<backoffice::ChartStatement> statements;
    for (const shopdata::Date& day : in.sixDays)
        statements.push_back(backoffice::chartsql::FlowDay(day));
    Chart(state, engine, statements, [&](Database& db) {
        const backoffice::FlowChart flow(db);
        std::size_t n = 0;
        for (const shopdata::Date& day : in.sixDays)
            n += flow.Day(day).size();
        return n;
    });
}

void ChartLastDays(benchmark::State& state, std::size_t engine) {
    const ChartInputs& in = TheChartInputs();
    std::vector<backoffice::ChartStatement> statements = {{"SELECT MAX(ADATE) FROM RETAILS", {}}};
    for (std::size_t i = in.sixDays.size() - 1; i > 0; --i)
        statements.push_back({"SELECT MAX(ADATE) FROM RETAILS WHERE ADATE < ?", {in.sixDays[i]}});
    Chart(state, engine, statements,
          [&](Database& db) { return backoffice::LastSalesDays(db, 6).size(); });
}

void MovementAllYear(benchmark::State& state, std::size_t engine) {
    const shopdata::GridQuery q =
        backoffice::MovementQuery(backoffice::MovementPage::All, backoffice::MovementFilter{});
    Compare(state, engine, {IsqlOf(q)}, [&](Database& db) { return Model(db, q, true); });
}

void Generate(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(TheLargeShop());
    state.counters["s"] = generatedSeconds;
    state.counters["lines"] = static_cast<double>(generated.lines);
    state.counters["lines_per_s"] = static_cast<double>(generated.lines) / generatedSeconds;
}

} // namespace

int main(int argc, char** argv) {
    shoptest::UsePrivateLockFolder();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TheLargeShop();
    TheChartInputs();
    benchmark::RegisterBenchmark("generate", Generate)->Iterations(1)->Unit(benchmark::kSecond);
    const char* engines[] = {"Embedded", "Server"};
    for (std::size_t e = 0; e < 2; ++e) {
        const std::string suffix = std::string("/") + engines[e];
        auto add = [&](const std::string& name, auto&& run) {
            benchmark::RegisterBenchmark((name + suffix).c_str(),
                                         [e, run](benchmark::State& s) { run(s, e); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        };
        add("sales_first_screen", SalesFirstScreen);
        add("sales_month", SalesMonth);
        add("turnover_days", [](benchmark::State& s, std::size_t en) {
            Turnover(s, en, backoffice::TurnoverView::Days);
        });
        add("turnover_hours", [](benchmark::State& s, std::size_t en) {
            Turnover(s, en, backoffice::TurnoverView::Hours);
        });
        add("turnover_operators", [](benchmark::State& s, std::size_t en) {
            Turnover(s, en, backoffice::TurnoverView::Operators);
        });
        add("stock", Stock);
        add("chart_sales_day", ChartSalesDay);
        add("chart_sales_year", ChartSalesYear);
        add("chart_article_year", ChartArticleYear);
        add("chart_operators_day", ChartOperatorsDay);
        add("chart_operators_year", ChartOperatorsYear);
        add("chart_flow_day", ChartFlowDay);
        add("chart_flow_year", ChartFlowYear);
        add("chart_flow_six_days", ChartFlowSixDays);
        add("chart_last_days", ChartLastDays);
        add("movement_all_year", MovementAllYear);
    }
    benchmark::RegisterBenchmark("stock_pdf", StockPdf)->Unit(benchmark::kSecond)->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
