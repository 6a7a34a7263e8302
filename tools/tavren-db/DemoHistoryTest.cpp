// The demo shop's history, written on a short run of days into real shop databases: what the
// till and the day closure would have left behind, and the same rows from the same seed.

#include "DemoHistory.h"
#include "DemoShop.h"

#include "ShopCheck.h"
#include "TestShop.h"

#include <gtest/gtest.h>

#include <string>

using namespace shopdata;

namespace {

// A shop with the demo catalogue filled up to 400 articles and five closed days behind it.
struct ShortHistory {
    shoptest::TempFolder folder;
    Database db;
    demo::HistorySummary summary;

    explicit ShortHistory(std::uint32_t seed, const std::string& file = "AD.GDB")
        : db(Database::Attach(
              shoptest::NewDatabase(DatabaseKind::Shop, shoptest::Engine::Embedded, folder, file),
              shoptest::TestCredentials())) {
        demo::LoadShop(db);
        demo::HistoryParams p;
        p.days = 5;
        p.articles = 400;
        p.linesPerDay = 60;
        p.seed = seed;
        p.daysPerTransaction = 2;
        summary = demo::LoadHistory(db, p);
    }

    std::vector<Row> Query(const std::string& sql, const Params& params = {}) {
        Transaction tx = db.Begin();
        std::vector<Row> rows = tx.Query(sql, params);
        tx.Commit();
        return rows;
    }

    // Every row of the tables the history writes, as text.
    std::string Dump() {
        std::string text;
        for (const char* sql :
             {"SELECT * FROM RETAILS ORDER BY ID", "SELECT * FROM REPORTS ORDER BY REPORT_ID",
              "SELECT * FROM AVAILABILITY_REPORT ORDER BY ID", "SELECT * FROM SUPPLY ORDER BY ID",
              "SELECT * FROM WRITE_OUT ORDER BY ID",
              "SELECT ID, EXPENSE_SUM, EXPENSE_DOC, "
              "REPORT_ID FROM EXPENSES ORDER BY ID",
              "SELECT ITEM_ID, COL FROM AVAIBILITYES ORDER BY ITEM_ID"})
            for (const Row& r : Query(sql)) {
                for (std::size_t i = 0; i < r.Size(); ++i)
                    text += (r[i].IsNull() ? std::string("-") : r[i].AsString()) + "|";
                text += "\n";
            }
        return text;
    }
};

TEST(DemoHistory, ClosedDaysAddUpAsTheTillAndTheDayClosureLeaveThem) {
    ShortHistory shop(7);
    EXPECT_EQ(CheckShopDatabase(shop.db), std::vector<std::string>{});
    EXPECT_EQ(shop.summary.days, 5);
    EXPECT_EQ(shop.summary.articles, 400);
    EXPECT_GT(shop.summary.lines, 5 * 40);
    EXPECT_GT(shop.summary.deliveries, 0);

    // Each day before today: one finished record whose turnover is the sum of its own lines,
    // its fiscal part at most that, its till expenses those charged to it.
    const auto days = shop.Query(
        "SELECT R.R_DATE, R.FINISHED, R.REPORT, R.NONFISCALREPORT, R.EXPENSE, "
        "(SELECT SUM(TOTAL_PRICE) FROM RETAILS T WHERE T.REPORT_ID = R.REPORT_ID), "
        "(SELECT SUM(TOTAL_PRICE) FROM RETAILS T WHERE T.ADATE = R.R_DATE), "
        "(SELECT COALESCE(SUM(EXPENSE_SUM), 0) FROM EXPENSES E WHERE E.REPORT_ID = R.REPORT_ID) "
        "FROM REPORTS R ORDER BY R.R_DATE");
    ASSERT_EQ(days.size(), 5u);
    Decimal turnover(0, 2);
    for (std::size_t d = 0; d < days.size(); ++d) {
        const Row& r = days[d];
        SCOPED_TRACE(r[0].AsString());
        EXPECT_EQ(r[0].AsDate(), Date{std::chrono::sys_days(Today()) - std::chrono::days(5 - d)});
        EXPECT_EQ(r[1].AsString(), "FINISHED");
        EXPECT_EQ(r[2].AsDecimal(), r[5].AsDecimal());
        EXPECT_EQ(r[2].AsDecimal(), r[6].AsDecimal());
        EXPECT_LE(r[3].AsDecimal(), r[2].AsDecimal());
        EXPECT_EQ(r[4].AsDecimal(), r[7].AsDecimal());
        turnover += r[2].AsDecimal();
    }
    EXPECT_EQ(turnover, shop.summary.turnover);
    EXPECT_TRUE(shop.Query("SELECT 1 FROM AVAILABILITY_TEMP").empty());
    EXPECT_TRUE(shop.Query("SELECT 1 FROM RETAILS WHERE ADATE >= CURRENT_DATE").empty());

    // The archived sheet: each row follows from its own columns, sold quantities are the
    // day's lines of the article, each day starts where the one before ended, and the last
    // row of each article is its stock.
    EXPECT_TRUE(shop.Query("SELECT ID FROM AVAILABILITY_REPORT WHERE REMIND <> HAVE + INCOMM + "
                           "PAYED - OUTCOING - BROKE - SOLDED - PERSONAL")
                    .empty());
    EXPECT_TRUE(shop.Query("SELECT A.ID FROM AVAILABILITY_REPORT A WHERE A.SOLDED <> "
                           "COALESCE((SELECT SUM(T.COL) FROM RETAILS T WHERE T.ARTNUM = A.ARTNUM "
                           "AND T.ADATE = A.ADATE), 0)")
                    .empty());
    EXPECT_TRUE(shop.Query("SELECT A.ID FROM AVAILABILITY_REPORT A JOIN AVAILABILITY_REPORT B "
                           "ON B.ITEM_ID = A.ITEM_ID AND B.ADATE = (SELECT MAX(C.ADATE) FROM "
                           "AVAILABILITY_REPORT C WHERE C.ITEM_ID = A.ITEM_ID AND C.ADATE < "
                           "A.ADATE) WHERE A.HAVE <> B.REMIND")
                    .empty());
    EXPECT_TRUE(shop.Query("SELECT A.ID FROM AVAILABILITY_REPORT A JOIN AVAIBILITYES S ON "
                           "S.ITEM_ID = A.ITEM_ID WHERE A.ADATE = (SELECT MAX(C.ADATE) FROM "
                           "AVAILABILITY_REPORT C WHERE C.ITEM_ID = A.ITEM_ID) AND "
                           "S.COL <> A.REMIND")
                    .empty());
    EXPECT_TRUE(shop.Query("SELECT ID FROM AVAIBILITYES WHERE COL < 0").empty());
    // Non-fiscal receipts, write-outs and staff consumption all occur.
    EXPECT_FALSE(shop.Query("SELECT 1 FROM AVAILABILITY_REPORT WHERE OUTCOING > 0").empty());
    EXPECT_FALSE(shop.Query("SELECT 1 FROM AVAILABILITY_REPORT WHERE PERSONAL > 0").empty());
    EXPECT_FALSE(shop.Query("SELECT 1 FROM AVAILABILITY_REPORT WHERE INCOMM > 0").empty());
}

TEST(DemoHistory, TheSameSeedGivesTheSameRows) {
    ShortHistory first(11, "FIRST.GDB"), second(11, "SECOND.GDB"), other(12, "OTHER.GDB");
    const std::string rows = first.Dump();
    EXPECT_EQ(rows, second.Dump());
    EXPECT_NE(rows, other.Dump());
}

} // namespace
