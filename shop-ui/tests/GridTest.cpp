// The back office's grid over the catalogue of a real shop database: orders from the list's
// own table, filters with bound values, the current article kept by its ID when the list is
// sorted or read again, cells saved through the caller's hook, CSV as the grid shows it, and
// the keys of the grid.

#include "Grid.h"
#include "QueryModel.h"

#include "ScriptedDialogs.h"
#include "TestShop.h"

#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace {

using shopdata::Decimal;
using shopdata::Value;

struct Article {
    const char* name;
    const char* price;
};

// On the embedded engine, and on the server of the test run when there is one.
class GridTest : public ::testing::TestWithParam<shoptest::Engine> {
  protected:
    static bool NoServer() {
        return GetParam() == shoptest::Engine::Server && !shoptest::ServerAddress();
    }
    GridTest()
        : db(shopdata::Database::Attach(
              shoptest::NewDatabase(shopdata::DatabaseKind::Shop,
                                    NoServer() ? shoptest::Engine::Embedded : GetParam(), folder,
                                    "grid.gdb"),
              shoptest::TestCredentials())) {}
    void SetUp() override {
        if (NoServer()) GTEST_SKIP() << "no server (TAVREN_TEST_FB_SERVER)";
    }

    // The articles with a stock row each; their IDs in the order given.
    std::vector<std::int64_t> AddArticles(const std::vector<Article>& articles) {
        std::vector<std::int64_t> ids;
        shopdata::Transaction tx = db.Begin();
        for (const Article& a : articles) {
            const std::int64_t id =
                (*tx.QueryFirst("INSERT INTO ITEMS (ITEM, PRICE) VALUES (?, ?) RETURNING ID",
                                {a.name, Decimal::FromString(a.price)}))[0]
                    .AsInt();
            tx.Execute("INSERT INTO AVAIBILITYES (COL, ITEM_ID) VALUES (?, ?)",
                       {Decimal(7, 0), id});
            ids.push_back(id);
        }
        tx.Commit();
        return ids;
    }
    // Six articles: by name Б..Ж, by price down the other way round.
    std::vector<std::int64_t> SixArticles() {
        return AddArticles({{"Брашно", "1"},
                            {"Вафла", "2"},
                            {"Грах", "3"},
                            {"Домати", "4"},
                            {"Ечемик", "5"},
                            {"Жито", "6"}});
    }

    static std::vector<shopui::QueryColumn> Columns() {
        return {
            {"Име", shopui::Stretch, shopui::Left, "ITEM", shopui::PlainValue, true, {}, 30},
            {"Цена", 9, shopui::Right, "PRICE", shopui::Number(3), true},
            {"Нал.", 9, shopui::Right, "COL", shopui::Number(3)},
            {"Отстъпка", 8, shopui::Right, "PREFERENCE", shopui::PercentValue(2), true,
             shopui::Number(2)},
        };
    }
    enum Order { ByName, ByPriceDown };
    static shopui::GridQuery Catalogue() {
        return {"SELECT I.ID, I.ITEM, I.PRICE, A.COL, I.PREFERENCE FROM ITEMS I "
                "JOIN AVAIBILITYES A ON A.ITEM_ID = I.ID",
                "",
                {},
                "",
                {"I.ITEM, I.ID", "I.PRICE DESC, I.ID"}};
    }
    QStringList Names() {
        model.FetchAll();
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names << model.index(row, 0).data().toString();
        return names;
    }
    QString Cell(int row, int column) const { return model.index(row, column).data().toString(); }

    shoptest::TempFolder folder;
    shopdata::Database db;
    shopui::QueryModel model{Columns(), nullptr, 2};
};

TEST_P(GridTest, SortsByTheListsOwnOrdersAndFiltersWithBoundValues) {
    SixArticles();
    AddArticles({{"Мляко 'Верея'", "2.5"}});
    model.Open(db, Catalogue());
    struct Case {
        int order;
        std::string condition;
        shopdata::Params values;
        QStringList names;
    } cases[] = {
        {ByName, "", {}, {"Брашно", "Вафла", "Грах", "Домати", "Ечемик", "Жито", "Мляко 'Верея'"}},
        {ByPriceDown,
         "",
         {},
         {"Жито", "Ечемик", "Домати", "Грах", "Мляко 'Верея'", "Вафла", "Брашно"}},
        {ByPriceDown, "I.PRICE < ?", {Decimal(3, 0)}, {"Мляко 'Верея'", "Вафла", "Брашно"}},
        // The value with a quote is a value, and text that reads like SQL finds nothing.
        {ByName, "I.ITEM = ?", {"Мляко 'Верея'"}, {"Мляко 'Верея'"}},
        {ByName, "I.ITEM LIKE ?", {"' OR 1=1 --%"}, {}},
        {ByName, "I.ITEM STARTING WITH ? AND I.PRICE > ?", {"Д", Decimal(1, 0)}, {"Домати"}},
    };
    for (const Case& c : cases) {
        model.SetFilter(c.condition, c.values);
        model.SortBy(c.order);
        EXPECT_EQ(Names(), c.names) << c.condition;
        EXPECT_EQ(model.Order(), c.order);
    }
    EXPECT_THROW(model.SortBy(2), std::out_of_range) << "only the list's own orders";
    EXPECT_THROW(model.SetFilter("NOSUCH = ?", {1}), shopdata::DatabaseError);
    EXPECT_EQ(Names(), QStringList{"Домати"}) << "a failed filter leaves the list as it was";

    // A fixed condition of the list stays under every filter.
    shopui::GridQuery cheap = Catalogue();
    cheap.where = "I.PRICE <= ?";
    cheap.params = {Decimal(3, 0)};
    model.Open(db, cheap, ByName);
    model.SetFilter("I.ITEM <> ?", {"Жито"});
    EXPECT_EQ(Names(), (QStringList{"Брашно", "Вафла", "Грах", "Мляко 'Верея'"}));
}

TEST_P(GridTest, KeepsTheCurrentArticleByItsIdWhenSortedAndReadAgain) {
    const std::vector<std::int64_t> ids = SixArticles();
    model.Open(db, Catalogue(), ByPriceDown);
    shopui::Grid grid(&model);
    // "Вафла" is fifth by price, beyond the first page of two, and second by name.
    ASSERT_TRUE(grid.SetCurrentKey(Value(ids[1])));
    EXPECT_EQ(grid.currentIndex().row(), 4);

    ASSERT_TRUE(grid.SortBy(ByName));
    EXPECT_EQ(grid.CurrentKey(), Value(ids[1]));
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(Cell(1, 0), "Вафла");
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(grid.currentIndex().row()));

    // Read again after another program changed the article: same article, new price.
    {
        shopdata::Transaction tx = db.Begin();
        tx.Execute("UPDATE ITEMS SET PRICE = ? WHERE ID = ?", {Decimal(95, 1), ids[1]});
        tx.Commit();
    }
    ASSERT_TRUE(grid.Reread());
    EXPECT_EQ(grid.CurrentKey(), Value(ids[1]));
    EXPECT_EQ(Cell(grid.currentIndex().row(), 1), "9.500");

    // Filtered away: the cursor goes to the first row.
    ASSERT_TRUE(grid.SetFilter("I.ID <> ?", {ids[1]}));
    EXPECT_EQ(grid.currentIndex().row(), 0);

    // A click on the price title sorts by price on the same article; the name title does not
    // sort.
    ASSERT_TRUE(grid.SetFilter(""));
    ASSERT_TRUE(grid.SetCurrentKey(Value(ids[4])));
    grid.SetTitleOrders({{1, ByPriceDown}});
    emit grid.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(model.Order(), ByName);
    emit grid.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(model.Order(), ByPriceDown);
    EXPECT_EQ(grid.CurrentKey(), Value(ids[4]));
    EXPECT_EQ(grid.currentIndex().row(), 2) << "after Вафла at 9.50 and Жито";

    shopuitest::ScriptedDialogs dialogs;
    shopui::Dialogs::Install(&dialogs);
    EXPECT_FALSE(grid.SetFilter("NOSUCH = 1"));
    EXPECT_EQ(dialogs.Of("error box").size(), 1u);
    shopui::Dialogs::Install(nullptr);
}

TEST_P(GridTest, SavesEditedCellsThroughTheHookAndKeepsTheOldValueWhenRefused) {
    const std::vector<std::int64_t> ids = SixArticles();
    model.Open(db, Catalogue());
    std::vector<QString> refusals;
    model.SetSaveHook(
        [&](const shopdata::Row& row, const shopui::QueryColumn& column, const QString& text) {
            // The statements of the columns that save, by field.
            const std::map<std::string, std::pair<const char*, const char*>> statements = {
                {"PRICE",
                 {"UPDATE ITEMS SET PRICE = ? WHERE ID = ?",
                  "SELECT PRICE FROM ITEMS WHERE ID = ?"}},
                {"PREFERENCE",
                 {"UPDATE ITEMS SET PREFERENCE = ? WHERE ID = ?",
                  "SELECT PREFERENCE FROM ITEMS WHERE ID = ?"}},
            };
            const auto statement = statements.find(column.field);
            if (statement == statements.end()) throw shopui::CellRefused("само числа");
            Decimal number;
            try {
                number = Decimal::FromString(text.toStdString());
            } catch (const std::exception&) {
                throw shopui::CellRefused("\"" + text + "\" не е число");
            }
            shopdata::Transaction tx = db.Begin();
            tx.Execute(statement->second.first, {number, row["ID"]});
            const Value stored = (*tx.QueryFirst(statement->second.second, {row["ID"]}))[0];
            tx.Commit();
            return stored;
        },
        [&](const QString& reason) { refusals.push_back(reason); });
    EXPECT_EQ(model.index(0, 1).data(Qt::EditRole).toString(), "1.000");
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);

    struct Case {
        int column;
        QString typed;
        bool saved;
        QString shown;
        QString refusal;
    } cases[] = {
        {1, "2.5", true, "2.500", ""},
        {1, "2,75", true, "2.750", ""},
        {1, "abc", false, "2.750", "\"abc\" не е число"},
        {3, "12,5", true, "12.50 %", ""},
        {0, "Ново име", false, "Брашно", "само числа"},
        {2, "99", false, "7.000", ""}, // not editable: nothing asked
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.setData(model.index(0, c.column), c.typed), c.saved)
            << c.typed.toStdString();
        EXPECT_EQ(Cell(0, c.column), c.shown) << c.typed.toStdString();
        EXPECT_EQ(model.LastRefusal(), c.refusal) << c.typed.toStdString();
    }
    EXPECT_EQ(refusals.size(), 2u);
    EXPECT_EQ(model.index(0, 3).data(Qt::EditRole).toString(), "12.50") << "edited without %";

    // The grid's editor of a name stops at the 30 characters ITEMS.ITEM holds.
    shopui::Grid grid(&model);
    grid.show();
    grid.setCurrentIndex(model.index(0, 0));
    grid.edit(model.index(0, 0));
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QString(40, 'x'));
    EXPECT_EQ(editor->text(), QString(30, 'x'));
    QTest::keyClick(editor, Qt::Key_Escape);
    shopdata::Transaction tx = db.Begin();
    EXPECT_EQ((*tx.QueryFirst("SELECT PRICE FROM ITEMS WHERE ID = ?", {ids[0]}))[0].AsDecimal(),
              Decimal::FromString("2.75"));
}

TEST_P(GridTest, ExportsCsvAsShownQuotingSeparatorsQuotesAndLineBreaks) {
    AddArticles({{"Хляб; бял", "1.2"},
                 {"Сирене \"Родопа\"", "12"},
                 {"Два\nреда", "3"},
                 {"Обикновен", "0.5"}});
    model.Open(db, Catalogue(), ByPriceDown);
    ASSERT_EQ(model.rowCount(), 2) << "the export reads the rest itself";
    const std::string expected = "Име;Цена;Нал.;Отстъпка\r\n"
                                 "\"Сирене \"\"Родопа\"\"\";12.000;7.000;\r\n"
                                 "\"Два\nреда\";3.000;7.000;\r\n"
                                 "\"Хляб; бял\";1.200;7.000;\r\n"
                                 "Обикновен;0.500;7.000;\r\n";
    EXPECT_EQ(model.Csv(), expected);

    shopui::Grid grid(&model);
    const QString path = QString::fromStdString((folder.Path() / "list.csv").string());
    ASSERT_TRUE(grid.ExportCsv(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), expected);

    shopuitest::ScriptedDialogs dialogs;
    shopui::Dialogs::Install(&dialogs);
    EXPECT_FALSE(
        grid.ExportCsv(QString::fromStdString((folder.Path() / "no/such/dir.csv").string())));
    EXPECT_EQ(dialogs.Of("error box").size(), 1u);
    shopui::Dialogs::Install(nullptr);
}

TEST_P(GridTest, NumericPadMovesAndWrapsAndSelectionGivesTheKeysInListOrder) {
    const std::vector<std::int64_t> ids = SixArticles();
    model.Open(db, Catalogue(), ByName);
    shopui::Grid grid(&model);
    grid.setCurrentIndex(model.index(0, 0));
    // Pages of two: "2" past the rows read reads the next page; at the end it wraps around.
    struct Step {
        Qt::Key key;
        int row;
    } steps[] = {{Qt::Key_2, 1}, {Qt::Key_2, 2}, {Qt::Key_8, 1},
                 {Qt::Key_8, 0}, {Qt::Key_8, 5}, {Qt::Key_2, 0}};
    for (const Step& s : steps) {
        QTest::keyClick(&grid, s.key, Qt::KeypadModifier);
        EXPECT_EQ(grid.currentIndex().row(), s.row);
    }
    EXPECT_EQ(grid.SelectedKeys(), std::vector<Value>{Value(ids[0])});

    // Shift with the arrows adds rows; the keys come in the order of the list.
    grid.setCurrentIndex(model.index(3, 0));
    QTest::keyClick(&grid, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyRelease(&grid, Qt::Key_Shift); // the application no longer thinks Shift is down
    EXPECT_EQ(grid.SelectedKeys(), (std::vector<Value>{ids[1], ids[2], ids[3]}));

    // The column menu hides and shows columns by their entries.
    grid.SetColumnMenu({"Артикул - Име"});
    const QList<QAction*> entries = grid.ColumnMenu()->actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->text(), "Артикул - Име");
    EXPECT_EQ(entries[1]->text(), "Цена");
    entries[1]->trigger();
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_FALSE(entries[1]->isChecked());
    entries[1]->trigger();
    EXPECT_FALSE(grid.isColumnHidden(1));
}

INSTANTIATE_TEST_SUITE_P(Engines, GridTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });

} // namespace
