// The back office's article list on the catalogue of 100 000 articles, beside the very same
// statements through the database layer alone in the same run:
//
//  - catalogue_save_reread/{Embedded,Server}: a name saved in a cell of the list (its UPDATE of
//    the one column), the list read again in name order and the cursor put back on the article
//    (found on the first page). The floor: the same UPDATE in a transaction of its own and the
//    same first page of the same SELECT.
//  - catalogue_description_filter/{Embedded,Server}: the list filtered by a text in the
//    description (compared in capitals, which reads every article): its first page. The floor:
//    the same SELECT with the same condition and values.
//
// ms is the list's time per run, floor_ms the floor's, over_floor the ratio (the goal is at
// most 1.5).
//
// With the server, TAVREN_TEST_FB_SERVER ("127.0.0.1/3051"):
//   dir=$(mktemp -d); export TAVREN_TEST_FB_SERVER=$(shop-data/tests/firebird-server start $dir)
//   build/bin/bench_catalogue_list; shop-data/tests/firebird-server stop $dir

#include "ArticleCatalogue.h"
#include "ArticleFilter.h"
#include "ArticlesPage.h"
#include "BenchShop.h"
#include "QueryModel.h"

#include <benchmark/benchmark.h>

namespace {

using namespace benchshop;
using namespace std::chrono;

constexpr int kByName = 4; // the list's order of the "Име" title

std::string Statement(const std::string& where = {}) {
    const shopui::GridQuery q = backoffice::ArticleListQuery();
    return q.select + (where.empty() ? "" : " WHERE (" + where + ")") + " ORDER BY " +
           q.orders[where.empty() ? kByName : 0] + " ROWS ? TO ?";
}

void SaveReread(benchmark::State& state, std::size_t engine) {
    std::unique_ptr<shopui::QueryModel> model;
    std::int64_t key = 0;
    int round = 0;
    const auto name = [&round] { return "Артикул " + std::to_string(round++ % 2); };
    CompareWithFloor(
        state, engine,
        [&](Database& db) {
            if (!model) {
                model = std::make_unique<shopui::QueryModel>(backoffice::ArticleColumns());
                model->Open(db, backoffice::ArticleListQuery(), kByName);
                key = model->KeyAt(50).AsInt();
            }
            backoffice::SaveArticleField(db, {}, key, backoffice::ArticleField::Name, name());
            model->Reread();
            if (model->FindKey(key) < 0) return std::size_t{0};
            return static_cast<std::size_t>(model->rowCount());
        },
        [&](Database& db) {
            shopdata::RunBooking(db, [&](Transaction& tx) {
                const std::string n = name();
                tx.QueryFirst("UPDATE ITEMS SET ITEM = ?, UPPERCASE_NAME = ? WHERE ID = ? "
                              "RETURNING ITEM",
                              {n, shopdata::UpperCase(n), key});
                tx.Commit();
            });
            return std::min<std::size_t>(
                db.Lookups()
                    .Query(Statement(), {1, shopui::QueryModel::DefaultPageRows + 1})
                    .size(),
                shopui::QueryModel::DefaultPageRows);
        });
}

void DescriptionFilter(benchmark::State& state, std::size_t engine) {
    backoffice::ArticleFilter filter;
    filter.description = "артикул 10999";
    const auto [condition, values] = backoffice::FilterCondition(filter);
    CompareWithFloor(
        state, engine,
        [&](Database& db) {
            shopui::QueryModel model(backoffice::ArticleColumns());
            model.Open(db, backoffice::ArticleListQuery());
            model.SetFilter(condition, values);
            return static_cast<std::size_t>(model.rowCount());
        },
        [&](Database& db) {
            shopdata::Params params = values;
            params.push_back(1);
            params.push_back(shopui::QueryModel::DefaultPageRows + 1);
            return std::min<std::size_t>(db.Lookups().Query(Statement(condition), params).size(),
                                         shopui::QueryModel::DefaultPageRows);
        });
}

} // namespace

int main(int argc, char** argv) {
    shoptest::UsePrivateLockFolder();
    benchmark::Initialize(&argc, argv);
    TheCatalogueShops();
    const char* engines[] = {"Embedded", "Server"};
    for (std::size_t e = 0; e < 2; ++e) {
        const std::string suffix = std::string("/") + engines[e];
        benchmark::RegisterBenchmark(("catalogue_save_reread" + suffix).c_str(),
                                     [e](benchmark::State& s) { SaveReread(s, e); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        benchmark::RegisterBenchmark(("catalogue_description_filter" + suffix).c_str(),
                                     [e](benchmark::State& s) { DescriptionFilter(s, e); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
