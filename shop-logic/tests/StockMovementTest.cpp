// Stock rows and the period's movement sheet moving together, on real shop databases.

#include "StockMovement.h"
#include "Period.h"
#include "ShopFixture.h"

#include <thread>

using namespace shopdata;
using namespace shoplogic;
using logictest::D;

namespace {

class StockMovementTest : public logictest::ShopFixture {
  protected:
    StockMove Move(std::int64_t key, const std::string& articul, const char* change,
                   SheetColumn column, const char* recorded) {
        StockMove m;
        m.articleKey = key;
        m.articleNumber = articul;
        m.code = articul;
        m.name = "Артикул " + articul;
        m.stockChange = D(change);
        m.column = column;
        m.recorded = D(recorded);
        return m;
    }
    void Book(Database& db, const StockMove& move) {
        PeriodBooking booking({1, "Каса", 1, 1});
        booking.Part([&](BookingBlock& b) { MoveStock(b, move); }, MoveStockContexts);
        BookInPeriod(db, booking);
    }
    std::string Stock(std::int64_t key) {
        return Scalar("SELECT LIST(COL) FROM AVAIBILITYES WHERE ITEM_ID = ?", {key});
    }
    std::string Sheet(std::int64_t key) {
        return Scalar("SELECT LIST(HAVE || '/' || SOLDED || '/' || PAYED || '/' || INCOMM || '/' "
                      "|| OUTGOING || '/' || BROKE || '/' || PERSONAL || '/' || REMIND) "
                      "FROM AVAILABILITY_TEMP WHERE ITEM_ID = ?",
                      {std::to_string(key)});
    }
};

} // namespace

// The first move of the period creates the article's sheet row with the stock before it; later
// moves of the period add to that one row.
TEST_P(StockMovementTest, FirstMoveOpensTheSheetRowLaterOnesAddToIt) {
    const std::int64_t key = AddArticle("1001", D("10.000"));
    Book(Db(), Move(key, "1001", "-2", SheetColumn::Sold, "2"));
    EXPECT_EQ(Stock(key), "8.000");
    //                  HAVE   SOLDED PAYED  INCOMM OUTGO  BROKE  PERS   REMIND
    EXPECT_EQ(Sheet(key), "10.000/2.000/0.000/0.000/0.000/0.000/0.000/8.000");

    Book(Db(), Move(key, "1001", "-0.5", SheetColumn::Sold, "0.5"));
    Book(Db(), Move(key, "1001", "4", SheetColumn::Paid, "4"));
    EXPECT_EQ(Stock(key), "11.500");
    EXPECT_EQ(Sheet(key), "10.000/2.500/4.000/0.000/0.000/0.000/0.000/11.500");
}

// Each kind of move lands in its own column of a new sheet row, the others stay 0.
TEST_P(StockMovementTest, EachKindIsRecordedInItsColumn) {
    struct Case {
        SheetColumn column;
        const char* change;
        const char* sheet; // HAVE/SOLDED/PAYED/INCOMM/OUTGOING/BROKE/PERSONAL/REMIND
    } cases[] = {
        {SheetColumn::Sold, "-1", "5.000/1.000/0.000/0.000/0.000/0.000/0.000/4.000"},
        {SheetColumn::Paid, "1", "5.000/0.000/1.000/0.000/0.000/0.000/0.000/6.000"},
        {SheetColumn::Delivered, "1", "5.000/0.000/0.000/1.000/0.000/0.000/0.000/6.000"},
        {SheetColumn::WrittenOut, "-1", "5.000/0.000/0.000/0.000/1.000/0.000/0.000/4.000"},
        {SheetColumn::Scrapped, "-1", "5.000/0.000/0.000/0.000/0.000/1.000/0.000/4.000"},
        {SheetColumn::Personal, "-1", "5.000/0.000/0.000/0.000/0.000/0.000/1.000/4.000"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string articul = "20" + std::to_string(n++);
        const std::int64_t key = AddArticle(articul, D("5"));
        Book(Db(), Move(key, articul, c.change, c.column, "1"));
        EXPECT_EQ(Sheet(key), c.sheet) << SheetColumnName(c.column);
    }
}

// An article without a stock row gets one; a typed article number never replaces the barcode
// of the stock row, a scanned code does.
TEST_P(StockMovementTest, StockRowIsCreatedWhenMissingAndTakesScannedCodes) {
    const std::int64_t fresh = AddArticle("3001", std::nullopt);
    Book(Db(), Move(fresh, "3001", "6", SheetColumn::Paid, "6"));
    EXPECT_EQ(Stock(fresh), "6.000");
    EXPECT_EQ(Sheet(fresh), "0.000/0.000/6.000/0.000/0.000/0.000/0.000/6.000");

    const std::int64_t key = AddArticle("3002", D("5"));
    Book(Db(), Move(key, "3002", "-1", SheetColumn::Sold, "1"));
    EXPECT_EQ(Scalar("SELECT BARCODE FROM AVAIBILITYES WHERE ITEM_ID = ?", {key}), "3803002");
    StockMove scanned = Move(key, "3002", "-1", SheetColumn::Sold, "1");
    scanned.code = "4000000000017";
    Book(Db(), scanned);
    EXPECT_EQ(Scalar("SELECT BARCODE FROM AVAIBILITYES WHERE ITEM_ID = ?", {key}), "4000000000017");
}

// Two connections moving the same article at once: every move counts, in the stock and in
// the one sheet row of the period.
TEST_P(StockMovementTest, TwoConnectionsMovingOneArticleLoseNothing) {
    constexpr int kPerConnection = 20;
    const std::int64_t key = AddArticle("4001", D("100"));
    auto till = [&] {
        Database db = Connect();
        for (int i = 0; i < kPerConnection; ++i)
            Book(db, Move(key, "4001", "-1", SheetColumn::Sold, "1"));
    };
    std::thread a(till), b(till);
    a.join();
    b.join();
    EXPECT_EQ(Stock(key), "60.000");
    EXPECT_EQ(Sheet(key), "100.000/40.000/0.000/0.000/0.000/0.000/0.000/60.000");
}

// A booking meeting a row that another connection holds and never releases gives up once its
// wait runs out, with nothing booked, instead of waiting again and again; once the holder ends
// the same booking goes through.
TEST_P(StockMovementTest, AHolderThatNeverEndsFailsTheBookingAfterItsWait) {
    const std::int64_t key = AddArticle("5001", D("10"));
    Database holderDb = Connect();
    Transaction holder = holderDb.Begin();
    holder.Execute("UPDATE AVAIBILITYES SET COL = COL WHERE ITEM_ID = ?", {key});

    Database db = Connect();
    PeriodBooking booking({1, "Каса", 1, 1});
    booking.lockWait = std::chrono::seconds(2);
    const StockMove sale = Move(key, "5001", "-1", SheetColumn::Sold, "1");
    booking.Part([&](BookingBlock& b) { MoveStock(b, sale); }, MoveStockContexts);
    const std::uint64_t retries = db.Retries();
    EXPECT_THROW(BookInPeriod(db, booking), DatabaseError);
    EXPECT_EQ(db.Retries(), retries);
    EXPECT_EQ(Stock(key), "10.000");
    EXPECT_EQ(Sheet(key), "");

    holder.Rollback();
    BookInPeriod(db, booking);
    EXPECT_EQ(Stock(key), "9.000");
}

// A booking too big for one statement goes in several, in one transaction: the values the
// first statement takes are carried to the later ones, and a failure in the last one leaves
// nothing of the earlier ones.
TEST_P(StockMovementTest, ABookingOfSeveralStatementsIsOneBooking) {
    const std::int64_t a = AddArticle("6001", D("1000")), b = AddArticle("6002", D("1000"));
    constexpr int kMoves = 300; // more table references than one statement takes
    auto booking = [&](bool failAtTheEnd) {
        PeriodBooking p({1, "Каса", 1, 1});
        p.Share("MARK", "INTEGER", "MARK = 40 + 2;");
        for (int i = 0; i < kMoves; ++i) {
            const StockMove move =
                Move(i % 2 ? a : b, i % 2 ? "6001" : "6002", "-1", SheetColumn::Sold, "1");
            p.Part([move](BookingBlock& block) { MoveStock(block, move); }, MoveStockContexts);
        }
        if (failAtTheEnd) p.Part([](BookingBlock& block) { block.Add("MARK = MARK / 0;"); });
        return p;
    };
    ASSERT_GT(booking(false).Blocks().size(), 1u);

    EXPECT_THROW(BookInPeriod(Db(), booking(true)), DatabaseError);
    EXPECT_EQ(Stock(a) + "/" + Stock(b), "1000.000/1000.000");
    EXPECT_EQ(Sheet(a), "");

    const Row out = BookInPeriod(Db(), booking(false));
    EXPECT_EQ(out["MARK"].AsInt(), 42);
    EXPECT_EQ(Stock(a) + "/" + Stock(b), "850.000/850.000");
    EXPECT_EQ(Sheet(a), "1000.000/150.000/0.000/0.000/0.000/0.000/0.000/850.000");
}

INSTANTIATE_TEST_SUITE_P(Engines, StockMovementTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });
