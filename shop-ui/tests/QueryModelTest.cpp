// A read-only grid over a bound SELECT on a real shop database: its formats, rows read a page
// at a time as the grid asks for them, and a re-run with new parameters.

#include "QueryModel.h"

#include "ScriptedDialogs.h"
#include "TestShop.h"

#include <gtest/gtest.h>

namespace {

using shopdata::Value;
using namespace std::chrono;

class QueryModelTest : public ::testing::Test {
  protected:
    QueryModelTest()
        : db(shopdata::Database::Attach(shoptest::NewDatabase(shopdata::DatabaseKind::Shop,
                                                              shoptest::Engine::Embedded, folder,
                                                              "query.gdb"),
                                        shoptest::TestCredentials())) {}

    // Movements on the 1st to the `days`th of March, one a day, the quantity the day's number.
    void AddDays(int days) {
        shopdata::Transaction tx = db.Begin();
        for (int day = 1; day <= days; ++day)
            tx.Execute("INSERT INTO AVAILABILITY_REPORT (ADATE, TITLE, HAVE) VALUES (?, ?, ?)",
                       {Value(2026y / March / day), "Ден " + std::to_string(day), day});
        tx.Commit();
    }

    static std::vector<shopui::QueryColumn> Columns() {
        return {
            {"Дата", 10, shopui::Left, "ADATE", shopui::DateValue},
            {"Име", shopui::Stretch, shopui::Left, "TITLE"},
            {"Кол", 9, shopui::Right, "HAVE", shopui::Number(3)},
        };
    }
    static constexpr const char* Select =
        "SELECT ADATE, TITLE, HAVE FROM AVAILABILITY_REPORT WHERE ADATE BETWEEN ? AND ? "
        "ORDER BY ADATE";

    QString Cell(int row, int column) const { return model.index(row, column).data().toString(); }

    shoptest::TempFolder folder;
    shopdata::Database db;
    shopui::QueryModel model{Columns(), nullptr, 3};
};

TEST_F(QueryModelTest, ShowsNumbersWithThreeDecimalsAndDatesAsDayMonthYear) {
    {
        shopdata::Transaction tx = db.Begin();
        tx.Execute("INSERT INTO AVAILABILITY_REPORT (ADATE, TITLE, HAVE) VALUES (?, ?, ?)",
                   {Value(2026y / March / 5), "Хляб", Value(shopdata::Decimal::FromString("2.5"))});
        tx.Execute("INSERT INTO AVAILABILITY_REPORT (ADATE, TITLE, HAVE) VALUES (?, NULL, NULL)",
                   {Value(2026y / March / 6)});
        tx.Commit();
    }
    model.Run(db, Select, {Value(2026y / March / 1), Value(2026y / March / 31)});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(Cell(0, 0), "05.03.2026");
    EXPECT_EQ(Cell(0, 1), "Хляб");
    EXPECT_EQ(Cell(0, 2), "2.500");
    EXPECT_EQ(model.index(0, 2).data(Qt::TextAlignmentRole).toInt(),
              static_cast<int>(shopui::Right));
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(Cell(1, 2), "") << "NULL is an empty cell, not 0.000";
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Кол");
}

TEST_F(QueryModelTest, ReadsRowsAPageAtATimeAsTheGridAsks) {
    AddDays(7);
    model.Run(db, Select, {Value(2026y / March / 1), Value(2026y / March / 31)});
    // Pages of three: 3, 6, 7, and nothing more to ask for.
    const std::pair<int, bool> pages[] = {{3, true}, {6, true}, {7, false}};
    for (const auto& [rows, more] : pages) {
        EXPECT_EQ(model.rowCount(), rows);
        EXPECT_EQ(model.canFetchMore(), more);
        model.fetchMore();
    }
    EXPECT_EQ(model.rowCount(), 7);
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(Cell(row, 1), QString("Ден %1").arg(row + 1)) << "each row once, in order";

    // A page that ends exactly at the last row leaves nothing to fetch.
    model.Run(db, Select, {Value(2026y / March / 1), Value(2026y / March / 6)});
    EXPECT_EQ(model.rowCount(), 3);
    model.fetchMore();
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_FALSE(model.canFetchMore());

    model.Run(db, Select, {Value(2026y / March / 1), Value(2026y / March / 31)});
    model.FetchUpTo(5);
    EXPECT_EQ(model.rowCount(), 6);
    model.FetchAll();
    EXPECT_EQ(model.rowCount(), 7);

    // A list read whole takes every row at once.
    shopui::QueryModel whole(Columns(), nullptr, shopui::QueryModel::AllRows);
    whole.Run(db, Select, {Value(2026y / March / 1), Value(2026y / March / 31)});
    EXPECT_EQ(whole.rowCount(), 7);
    EXPECT_FALSE(whole.canFetchMore());
}

TEST_F(QueryModelTest, RunsAgainWithNewParametersAndKeepsItsRowsWhenAStatementFails) {
    AddDays(7);
    model.Run(db, Select, {Value(2026y / March / 1), Value(2026y / March / 31)});
    model.FetchAll();
    model.Run(db, Select, {Value(2026y / March / 6), Value(2026y / March / 7)});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(Cell(0, 1), "Ден 6");
    EXPECT_FALSE(model.canFetchMore());

    EXPECT_THROW(model.Run(db, "SELECT NOSUCH FROM AVAILABILITY_REPORT"), shopdata::DatabaseError);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(Cell(1, 1), "Ден 7");

    model.Run(db, Select, {Value(2026y / April / 1), Value(2026y / April / 30)});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore());
}

// A page that fails as the grid scrolls is shown in the error box; the rows read stay, and the
// grid stops asking until the statement runs again.
TEST_F(QueryModelTest, APageThatFailsIsShownAndTheRowsReadStay) {
    shopuitest::ScriptedDialogs dialogs;
    shopui::Dialogs::Install(&dialogs);
    AddDays(7);
    // The fifth row divides by zero when it is fetched.
    const char* failing = "SELECT ADATE, TITLE, 1 / (HAVE - 5) AS HAVE FROM AVAILABILITY_REPORT "
                          "WHERE ADATE BETWEEN ? AND ? ORDER BY ADATE";
    const shopdata::Params march{Value(2026y / March / 1), Value(2026y / March / 31)};
    model.Run(db, failing, march);
    ASSERT_EQ(model.rowCount(), 3);
    model.fetchMore();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_FALSE(model.canFetchMore());
    EXPECT_EQ(dialogs.Of("error box").size(), 1u);

    model.Run(db, failing, march);
    EXPECT_THROW(model.FetchAll(), shopdata::DatabaseError) << "a caller that reads on is told";
    EXPECT_EQ(model.rowCount(), 3);
    shopui::Dialogs::Install(nullptr);
}

} // namespace
