// The back office's grid model on the catalogue of 100 000 articles (ITEMS with their stock
// rows), beside the very same SELECT fetched through the database layer alone in the same run:
//
//  - grid_first_screen/{Embedded,Server}: opening the list in name order, its first page of rows
//    (100, one statement with "ROWS 1 TO 101").
//  - grid_all_rows/{Embedded,Server}: a list read whole in one statement (page size
//    QueryModel::AllRows), as a list kept for printing is.
//  - grid_first_screen_then_all_rows/{Embedded,Server}: the list opened on its first screen and
//    then read to its end (one more statement for the rest, which sorts the rows again: the
//    floor's single statement sorts them once, so this one comes near 2 when the sort is most of
//    the work).
//  - grid_resort/{Embedded,Server}: the open list sorted by price instead: its new first page.
//
// ms is the model's time per run, floor_ms the same statements' (the same SQL and values, the
// same rows) through Transaction::Query on the same connection, over_floor the ratio (the goal
// is at most 1.5). The floor of the two all-rows runs is one statement reading every row.
//
// With the server, TAVREN_TEST_FB_SERVER ("127.0.0.1/3051"):
//   dir=$(mktemp -d); export TAVREN_TEST_FB_SERVER=$(shop-data/tests/firebird-server start $dir)
//   build/bin/bench_grid; shop-data/tests/firebird-server stop $dir

#include "BenchShop.h"
#include "QueryModel.h"

#include <benchmark/benchmark.h>

namespace {

using namespace benchshop;
using namespace std::chrono;

enum Order { ByName, ByPriceDown };

shopui::GridQuery Catalogue() {
    return {"SELECT I.ID, I.BARCODE, I.ARTICUL, I.ITEM, I.DESCRIPTION, I.GRP_NUM, I.PRICE, "
            "I.BUY_PRICE, A.COL FROM ITEMS I JOIN AVAIBILITYES A ON A.ITEM_ID = I.ID",
            "",
            {},
            "",
            {"I.ITEM, I.ID", "I.PRICE DESC, I.ID"}};
}

std::string Statement(Order order) {
    const shopui::GridQuery q = Catalogue();
    return q.select + " ORDER BY " + q.orders[order];
}

std::vector<shopui::QueryColumn> Columns() {
    return {
        {"Баркод", 13, shopui::Left, "BARCODE"},
        {"Арт. номер", 10, shopui::Left, "ARTICUL"},
        {"Име", 30, shopui::Left, "ITEM"},
        {"Описание", shopui::Stretch, shopui::Left, "DESCRIPTION"},
        {"г.No", 4, shopui::Left, "GRP_NUM"},
        {"Цена1", 9, shopui::Right, "BUY_PRICE", shopui::Number(3)},
        {"Цена2", 9, shopui::Right, "PRICE", shopui::Number(3)},
        {"Нал.", 9, shopui::Right, "COL", shopui::Number(3)},
    };
}

// The first page as the model reads it: one row more than a page tells whether more follow.
std::vector<Row> FirstPage(Database& db, Order order) {
    return db.Lookups().Query(Statement(order) + " ROWS ? TO ?",
                              {1, shopui::QueryModel::DefaultPageRows + 1});
}

void FirstScreen(benchmark::State& state, std::size_t engine) {
    CompareWithFloor(
        state, engine,
        [](Database& db) {
            shopui::QueryModel model(Columns());
            model.Open(db, Catalogue(), ByName);
            return static_cast<std::size_t>(model.rowCount());
        },
        [](Database& db) {
            return std::min<std::size_t>(FirstPage(db, ByName).size(),
                                         shopui::QueryModel::DefaultPageRows);
        });
}

// `pageRows` QueryModel::AllRows: a list read whole, as for printing. DefaultPageRows: the
// list's first screen and then the rest, as when the user goes to its end.
void AllRows(benchmark::State& state, std::size_t engine, int pageRows) {
    CompareWithFloor(
        state, engine,
        [pageRows](Database& db) {
            shopui::QueryModel model(Columns(), nullptr, pageRows);
            model.Open(db, Catalogue(), ByName);
            model.FetchAll();
            return static_cast<std::size_t>(model.rowCount());
        },
        [](Database& db) { return db.Lookups().Query(Statement(ByName)).size(); });
}

void Resort(benchmark::State& state, std::size_t engine) {
    shopui::QueryModel* model = nullptr;
    CompareWithFloor(
        state, engine,
        [&](Database& db) {
            if (!model) {
                model = new shopui::QueryModel(Columns());
                model->Open(db, Catalogue(), ByName);
            }
            model->SortBy(model->Order() == ByName ? ByPriceDown : ByName);
            return static_cast<std::size_t>(model->rowCount());
        },
        [&](Database& db) {
            // The order the model has just been sorted in.
            return std::min<std::size_t>(FirstPage(db, static_cast<Order>(model->Order())).size(),
                                         shopui::QueryModel::DefaultPageRows);
        });
    delete model;
}

} // namespace

int main(int argc, char** argv) {
    shoptest::UsePrivateLockFolder();
    benchmark::Initialize(&argc, argv);
    TheCatalogueShops();
    const char* engines[] = {"Embedded", "Server"};
    for (std::size_t e = 0; e < 2; ++e) {
        const std::string suffix = std::string("/") + engines[e];
        benchmark::RegisterBenchmark(("grid_first_screen" + suffix).c_str(),
                                     [e](benchmark::State& s) { FirstScreen(s, e); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        benchmark::RegisterBenchmark(
            ("grid_all_rows" + suffix).c_str(),
            [e](benchmark::State& s) { AllRows(s, e, shopui::QueryModel::AllRows); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(
            ("grid_first_screen_then_all_rows" + suffix).c_str(),
            [e](benchmark::State& s) { AllRows(s, e, shopui::QueryModel::DefaultPageRows); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("grid_resort" + suffix).c_str(),
                                     [e](benchmark::State& s) { Resort(s, e); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
