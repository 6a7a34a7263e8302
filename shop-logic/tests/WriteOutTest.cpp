// Write-out lines, their reversal and recording, and scrap, on real shop databases.

#include "ShopCheck.h"
#include "ShopFixture.h"
#include "WriteOutLines.h"

#include <thread>

using namespace shopdata;
using namespace shoplogic;
using logictest::D;

namespace {

const PeriodOpener kTill{1, "Каса", 2, 7};

class WriteOutTest : public logictest::ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        if (IsSkipped()) return;
        // The shop's period is open, as at any till that has sold.
        Transaction tx = Db().Begin();
        AppendThroughInsertProcedure(tx, "REPORTS",
                                     {{"REPORT", D("0.00")},
                                      {"NONFISCALREPORT", D("0.00")},
                                      {"EXPENSE", D("0.00")},
                                      {"FINISHED", "NOT"},
                                      {"OPERATOR_ID", 1}});
        tx.Commit();
    }
    OutgoingArticle Article(std::int64_t key, const std::string& articul) {
        return {key, "380" + articul, articul, "Артикул " + articul, "описание"};
    }
    std::string Stock(std::int64_t key) {
        return Scalar("SELECT LIST(COL) FROM AVAIBILITYES WHERE ITEM_ID = ?", {key});
    }
    // HAVE/OUTGOING/BROKE/REMIND of the article's sheet rows.
    std::string Sheet(std::int64_t key) {
        return Scalar("SELECT LIST(HAVE || '/' || OUTGOING || '/' || BROKE || '/' || REMIND) "
                      "FROM AVAILABILITY_TEMP WHERE ITEM_ID = ?",
                      {std::to_string(key)});
    }
    // OUTCOL/OUTPTR/TILL/MAGAZIN_ID of the article's WRITE_OUT rows.
    std::string Rows(std::int64_t key) {
        return Scalar("SELECT LIST(OUTCOL || '/' || OUTPTR || '/' || COALESCE(CAST(TILL AS "
                      "VARCHAR(10)), '') || '/' || COALESCE(CAST(MAGAZIN_ID AS VARCHAR(10)), '')) "
                      "FROM (SELECT * FROM WRITE_OUT WHERE ITEM_ID = ? ORDER BY ID)",
                      {key});
    }
    void ExpectClean() {
        const std::vector<std::string> problems = CheckShopDatabase(Db());
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    }
};

} // namespace

// A write-out line moves stock, sheet and the pending row in one booking, magnitudes only; one
// that would take the stock below zero, or of an article without a stock row, books nothing.
TEST_P(WriteOutTest, AWriteOutLineBooksAllOrNothing) {
    struct Case {
        const char* stock; // nullptr: no stock row
        const char* quantity;
        OutgoingResult result;
        const char* stockAfter;
        const char* sheet;
        const char* rows;
    } cases[] = {
        {"10", "2", OutgoingResult::Booked, "8.000", "10.000/2.000/0.000/8.000", "2.000/0/2/7"},
        {"10", "-2,5", OutgoingResult::Booked, "7.500", "10.000/2.500/0.000/7.500", "2.500/0/2/7"},
        {"3", "3", OutgoingResult::Booked, "0.000", "3.000/3.000/0.000/0.000", "3.000/0/2/7"},
        {"3", "5", OutgoingResult::NotEnoughStock, "3.000", "", ""},
        {"-1", "1", OutgoingResult::NotEnoughStock, "-1.000", "", ""},
        {nullptr, "1", OutgoingResult::NoStockRow, "", "", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stock ? c.stock : "no stock row") + " less " + c.quantity);
        const std::string articul = "10" + std::to_string(n++);
        const std::int64_t key =
            AddArticle(articul, c.stock ? std::optional(D(c.stock)) : std::nullopt);
        EXPECT_EQ(WriteOutLine(Db(), kTill, Article(key, articul), D(c.quantity)), c.result);
        EXPECT_EQ(Stock(key), c.stockAfter);
        EXPECT_EQ(Sheet(key), c.sheet);
        EXPECT_EQ(Rows(key), c.rows);
    }
    ExpectClean();
}

// The sheet row is the article's one row, whatever its date: a write-out after midnight adds to
// it instead of opening a second one, and it always moves with the stock.
TEST_P(WriteOutTest, AWriteOutBooksIntoTheArticlesOneSheetRowWhateverItsDate) {
    const std::int64_t key = AddArticle("2001", D("10"));
    ASSERT_EQ(WriteOutLine(Db(), kTill, Article(key, "2001"), D("1")), OutgoingResult::Booked);
    {
        Transaction tx = Db().Begin();
        tx.Execute("UPDATE AVAILABILITY_TEMP SET ADATE = DATEADD(-1 DAY TO ADATE)");
        tx.Commit();
    }
    ASSERT_EQ(WriteOutLine(Db(), kTill, Article(key, "2001"), D("4")), OutgoingResult::Booked);
    EXPECT_EQ(Stock(key), "5.000");
    EXPECT_EQ(Sheet(key), "10.000/5.000/0.000/5.000");
}

// Writing out 2 of a stock of 10, then cancelling: the stock is 10 again and the sheet row the
// write-out opened is gone; a sheet row that records other movements stays with them.
TEST_P(WriteOutTest, CancellingPutsBackExactlyWhatTheLinesTook) {
    const std::int64_t a = AddArticle("3001", D("10")), b = AddArticle("3002", D("10"));
    ASSERT_EQ(WriteOutLine(Db(), kTill, Article(a, "3001"), D("2")), OutgoingResult::Booked);
    ASSERT_EQ(WriteOutLine(Db(), kTill, Article(b, "3002"), D("1")), OutgoingResult::Booked);
    ASSERT_EQ(WriteOutLine(Db(), kTill, Article(b, "3002"), D("2")), OutgoingResult::Booked);
    ASSERT_EQ(ScrapLines(Db(), kTill, {{Article(b, "3002"), "", D("1")}}), OutgoingResult::Booked);
    EXPECT_EQ(Sheet(a), "10.000/2.000/0.000/8.000");

    const PendingWriteOuts list = ReadPendingWriteOuts(Db());
    ASSERT_EQ(list.articles.size(), 2u);
    EXPECT_EQ(list.articles[1].quantity, D("3"));
    EXPECT_EQ(list.articles[1].rows.size(), 2u);
    EXPECT_EQ(list.total, D("5"));

    EXPECT_EQ(CancelPendingWriteOuts(Db(), kTill, a), D("2"));
    EXPECT_EQ(Stock(a), "10.000");
    EXPECT_EQ(Sheet(a), "");
    EXPECT_EQ(Stock(b), "6.000");

    EXPECT_EQ(CancelPendingWriteOuts(Db(), kTill), D("3"));
    EXPECT_EQ(Stock(b), "9.000");
    EXPECT_EQ(Sheet(b), "10.000/0.000/1.000/9.000"); // the scrap stays
    EXPECT_TRUE(ReadPendingWriteOuts(Db()).Empty());
    EXPECT_EQ(CancelPendingWriteOuts(Db(), kTill), D("0"));
    ExpectClean();
}

// Recording marks the rows listed and no others: a line staged after the list was read stays
// pending, and the back office's rows (no till) are neither listed, recorded nor cancelled.
TEST_P(WriteOutTest, RecordingMarksExactlyTheListedRows) {
    const std::int64_t key = AddArticle("4001", D("10"));
    {
        Transaction tx = Db().Begin();
        tx.Execute("INSERT INTO WRITE_OUT (ITEM_ID, OUTCOL, OUTPTR) VALUES (?, 4, 0)", {key});
        tx.Commit();
    }
    ASSERT_EQ(WriteOutLine(Db(), kTill, Article(key, "4001"), D("1")), OutgoingResult::Booked);
    const PendingWriteOuts listed = ReadPendingWriteOuts(Db());
    EXPECT_EQ(listed.total, D("1"));
    ASSERT_EQ(WriteOutLine(Db(), kTill, Article(key, "4001"), D("2")), OutgoingResult::Booked);

    EXPECT_EQ(RecordWriteOuts(Db(), listed.Rows()), 1u);
    EXPECT_EQ(RecordWriteOuts(Db(), listed.Rows()), 0u); // recorded already
    EXPECT_EQ(Rows(key), "4.000/0//,1.000/1/2/7,2.000/0/2/7");
    EXPECT_EQ(ReadPendingWriteOuts(Db()).total, D("2"));

    EXPECT_EQ(CancelPendingWriteOuts(Db(), kTill), D("2"));
    EXPECT_EQ(Stock(key), "9.000");
    EXPECT_EQ(Rows(key), "4.000/0//,1.000/1/2/7");
}

// Scrap takes every line off or none: stock 1 less 3 is -2 (no check), and an article without
// a stock row among the lines refuses them all.
TEST_P(WriteOutTest, ScrapBooksAllLinesOrNone) {
    const std::int64_t a = AddArticle("5001", D("1")), b = AddArticle("5002", D("4"));
    const std::int64_t none = AddArticle("5003", std::nullopt);
    EXPECT_EQ(ScrapLines(Db(), kTill,
                         {{Article(b, "5002"), "", D("1")},
                          {Article(a, "5001"), "", D("1")},
                          {Article(none, "5003"), "", D("1")}}),
              OutgoingResult::NoStockRow);
    EXPECT_EQ(Stock(a) + "|" + Stock(b) + "|" + Stock(none), "1.000|4.000|");
    EXPECT_EQ(Sheet(a) + Sheet(b) + Sheet(none), "");

    EXPECT_EQ(ScrapLines(Db(), kTill,
                         {{Article(b, "5002"), "", D("-1")}, {Article(a, "5001"), "", D("3")}}),
              OutgoingResult::Booked);
    EXPECT_EQ(Stock(a) + "|" + Stock(b), "-2.000|3.000");
    EXPECT_EQ(Sheet(a), "1.000/0.000/3.000/-2.000");
    EXPECT_EQ(Sheet(b), "4.000/0.000/1.000/3.000");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM WRITE_OUT"), "0");
    ExpectClean();
}

// Two stations cancelling the same pending list at once, and one recording while another
// cancels: every row is put back once at most, and what is put back matches what is gone.
TEST_P(WriteOutTest, StationsCancellingAndRecordingAtOnceMoveStockBackOnce) {
    constexpr int kRounds = 8;
    const std::int64_t a = AddArticle("6001", D("100")), b = AddArticle("6002", D("100"));
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(WriteOutLine(Db(), kTill, Article(a, "6001"), D("1")),
                      OutgoingResult::Booked);
            ASSERT_EQ(WriteOutLine(Db(), kTill, Article(b, "6002"), D("2")),
                      OutgoingResult::Booked);
        }
        const bool oneRecords = round % 2 == 1;
        const std::vector<std::int64_t> listed = ReadPendingWriteOuts(Db()).Rows();
        Decimal putBack[2] = {Decimal(0, 3), Decimal(0, 3)};
        std::size_t recorded = 0;
        std::string failure[2];
        auto station = [&](int which) {
            try {
                Database db = Connect();
                if (oneRecords && which == 1)
                    recorded = RecordWriteOuts(db, listed);
                else
                    putBack[which] = CancelPendingWriteOuts(db, kTill);
            } catch (const DatabaseError& e) {
                failure[which] = e.what();
                for (auto c : e.Codes())
                    failure[which] += " " + std::to_string(c);
            } catch (const std::exception& e) {
                failure[which] = e.what();
            }
        };
        std::thread first(station, 0), second(station, 1);
        first.join();
        second.join();
        EXPECT_EQ(failure[0] + failure[1], "");
        EXPECT_TRUE(ReadPendingWriteOuts(Db()).Empty());
        const std::string recordedSum =
            Scalar("SELECT COALESCE(SUM(OUTCOL), 0) FROM WRITE_OUT WHERE OUTPTR = 1");
        // The stock lacks exactly what stays recorded.
        const Decimal out = D("200") - D(Stock(a).c_str()) - D(Stock(b).c_str());
        EXPECT_EQ(out, D(recordedSum.c_str()));
        if (!oneRecords) {
            EXPECT_EQ(putBack[0] + putBack[1], D("9"));
        } else {
            EXPECT_TRUE(recorded == 0 || recorded == listed.size()) << recorded;
        }
        ExpectClean();
    }
}

// Two stations writing out the last pieces of an article at once: the stock check holds under
// the stock row's lock, so exactly the stock is written out and it never goes below zero.
TEST_P(WriteOutTest, TwoStationsNeverWriteOutMoreThanTheStock) {
    constexpr int kTries = 8;
    const std::int64_t key = AddArticle("7001", D("5"));
    int booked[2] = {0, 0};
    std::string failure[2];
    auto station = [&](int which) {
        try {
            Database db = Connect();
            for (int i = 0; i < kTries; ++i)
                if (WriteOutLine(db, kTill, Article(key, "7001"), D("1")) == OutgoingResult::Booked)
                    ++booked[which];
        } catch (const std::exception& e) {
            failure[which] = e.what();
        }
    };
    std::thread first(station, 0), second(station, 1);
    first.join();
    second.join();
    EXPECT_EQ(failure[0] + failure[1], "");
    EXPECT_EQ(booked[0] + booked[1], 5);
    EXPECT_EQ(Stock(key), "0.000");
    EXPECT_EQ(Sheet(key), "5.000/5.000/0.000/0.000");
    EXPECT_EQ(ReadPendingWriteOuts(Db()).total, D("5"));
    ExpectClean();
}

INSTANTIATE_TEST_SUITE_P(Engines, WriteOutTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });
