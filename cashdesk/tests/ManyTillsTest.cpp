// Many tills booking into one shop database at once: nothing lost, no receipt number twice, a
// booking that fails or a till that dies leaves nothing behind, and the exchanges with the
// database a scan and a receipt cost.

#include "DayEnd.h"
#include "DeliveryLines.h"
#include "ExpenseEntry.h"
#include "ReceiptClosing.h"
#include "ReceiptEntry.h"
#include "Schema.h"
#include "ShopCheck.h"
#include "TestTill.h"
#include "WriteOutLines.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <map>
#include <thread>

using namespace cashdesk;
using shopdata::Database;
using shopdata::Decimal;

namespace {

constexpr int kArticles = 12;

std::string Code(int i) {
    return std::to_string(4000 + i);
}

class ManyTills : public ::testing::TestWithParam<shoptest::Engine> {
  protected:
    void SetUp() override {
        if (GetParam() == shoptest::Engine::Server && !shoptest::ServerAddress())
            GTEST_SKIP() << "No Firebird server for this run";
        till = std::make_unique<tilltest::TestTill>(GetParam());
        till->SetTuningLine(shopdata::tuning::ScanAddsOne, "1");
        for (int i = 0; i < kArticles; ++i)
            keys.push_back(
                till->AddArticle({Code(i), "M-" + std::to_string(i), "Артикул " + std::to_string(i),
                                  "1.10", "Б", std::nullopt, "100000"}));
        op.number = 2;
        op.name = "Петър Петров";
    }
    // A receipt of these articles (indexes into the catalogue), rung up as the till does.
    Receipt RingUp(Database& db, const std::vector<int>& articles) {
        Receipt receipt;
        ReceiptEntry entry(db, till->Settings(), receipt);
        for (int i : articles) {
            const EntryOutcome o = entry.EnterText(Code(i));
            EXPECT_TRUE(o.kind == EntryOutcome::Added || o.kind == EntryOutcome::Raised) << i;
        }
        return receipt;
    }
    std::string Q(const std::string& sql) const { return till->Scalar(sql); }
    // Every article's stock is what it started with less what the journal holds for it.
    void ExpectStockMatchesJournal() {
        for (int i = 0; i < kArticles; ++i) {
            const std::string sold =
                till->Scalar("select coalesce(sum(COL), 0) from RETAILS where ARTNUM = ?",
                             {"M-" + std::to_string(i)});
            EXPECT_EQ(till->Stock(keys[static_cast<std::size_t>(i)]),
                      Decimal(100000, 0) - Decimal::FromString(sold))
                << "article " << i;
        }
    }

    std::unique_ptr<tilltest::TestTill> till;
    std::vector<std::int64_t> keys;
    OperatorContext op;
};

} // namespace

// A scan is one exchange with the database and a receipt's booking three (begin, one
// statement, commit), once the connection has prepared them, the longest receipt too, all its
// lines under one number.
TEST_P(ManyTills, AScanIsOneExchangeAndABookingThree) {
    Database db = till->Connect();
    // The first receipt of ten lines prepares its statement.
    BookReceipt(db, RingUp(db, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), op, till->Settings(), false);

    Receipt receipt;
    ReceiptEntry entry(db, till->Settings(), receipt);
    for (int i = 0; i < 10; ++i) {
        const std::uint64_t before = db.RoundTrips();
        entry.EnterText(Code(i));
        EXPECT_EQ(db.RoundTrips() - before, 1u) << "scan " << i;
    }
    const std::uint64_t before = db.RoundTrips();
    const BookingResult booked = BookReceipt(db, receipt, op, till->Settings(), false);
    EXPECT_EQ(db.RoundTrips() - before, 3u);
    EXPECT_EQ(booked.receiptNumber, 2);

    // 99 lines: the articles several times over, each line its own (scanned as new lines).
    Receipt full;
    for (int n = 0; n < 99; ++n) {
        ReceiptLine line = *RingUp(db, {n % kArticles}).CurrentLine();
        line.quantity = Decimal(n + 1, 3);
        ASSERT_TRUE(full.Append(line));
    }
    BookReceipt(db, full, op, till->Settings(), true); // prepares its statements
    const std::uint64_t fullBefore = db.RoundTrips();
    const BookingResult big = BookReceipt(db, full, op, till->Settings(), true);
    EXPECT_EQ(db.RoundTrips() - fullBefore, 3u); // 99 journal lines and 99 moves in one
    EXPECT_EQ(Q("select count(*) || '/' || count(distinct REPORT_ID) || '/' || sum(COL) "
                "from RETAILS where BON_NUMBER = " +
                std::to_string(big.receiptNumber)),
              "99/1/4.950");
    EXPECT_EQ(Q("select NONFISCALREPORT from REPORTS"), (full.Total() + full.Total()).ToString(2));
    ExpectStockMatchesJournal();
}

// Eight tills on one server selling overlapping articles, in different orders, many times.
TEST_P(ManyTills, EightTillsSellingTheSameArticlesLoseNothing) {
    constexpr int kTills = 8, kReceipts = 12;
    auto work = [&](int tillNumber) {
        Database db = till->Connect();
        OperatorContext cashier;
        cashier.number = tillNumber;
        cashier.name = "Каса " + std::to_string(tillNumber);
        for (int r = 0; r < kReceipts; ++r) {
            std::vector<int> articles;
            for (int k = 0; k < 5; ++k)
                articles.push_back((tillNumber * 3 + r + k * (1 + tillNumber % 3)) % kArticles);
            articles.push_back(0); // the best-seller in every receipt
            Receipt receipt = RingUp(db, articles);
            BookReceipt(db, receipt, cashier, till->Settings(), r % 2 == 0);
        }
    };
    std::vector<std::thread> tills;
    for (int t = 1; t <= kTills; ++t)
        tills.emplace_back(work, t);
    for (std::thread& t : tills)
        t.join();

    EXPECT_EQ(Q("select count(distinct BON_NUMBER) from RETAILS"),
              std::to_string(kTills * kReceipts));
    EXPECT_EQ(Q("select count(*) from (select BON_NUMBER from RETAILS "
                "group by BON_NUMBER having count(distinct OPERATOR_ID) > 1)"),
              "0");
    EXPECT_EQ(Q("select count(*) || '/' || max(FINISHED) from REPORTS"), "1/NOT");
    EXPECT_EQ(Q("select REPORT from REPORTS"), Q("select cast(sum(TOTAL_PRICE) as numeric(18,2)) "
                                                 "from RETAILS"));
    ExpectStockMatchesJournal();
    EXPECT_EQ(Q("select count(*) from (select ITEM_ID from AVAILABILITY_TEMP group by ITEM_ID "
                "having count(*) > 1)"),
              "0");
    EXPECT_EQ(Q("select count(*) from AVAILABILITY_TEMP where SOLDED <> HAVE - REMIND"), "0");
}

// Tills selling the best-seller while a station delivers it, another writes it out and a
// third pays expenses from the till: every movement lands once, in the article's one stock row
// and its one sheet row, and the period's EXPENSE is the sum of the expenses paid.
TEST_P(ManyTills, SalesDeliveriesWriteOutsAndExpensesAtOnceLoseNothing) {
    constexpr int kRounds = 10;
    till->OpenPeriod("0.00");
    {
        Database db = till->Connect();
        shopdata::RunBooking(db, [&](shopdata::Transaction& tx) {
            tx.Execute(
                "update TILLS set PRIMARY_SUM = ? where TILL_NUM = ? and MAGAZIN_ID = ?",
                {Decimal(100000, 0), till->Settings().tillNumber, till->Settings().shopNumber});
        });
    }
    const std::int64_t best = keys[0];
    auto sell = [&](int tillNumber) {
        Database db = till->Connect();
        OperatorContext cashier;
        cashier.number = tillNumber;
        cashier.name = "Каса " + std::to_string(tillNumber);
        for (int r = 0; r < kRounds; ++r)
            BookReceipt(db, RingUp(db, {0, 1 + r % 5, 0}), cashier, till->Settings(), false);
    };
    const shoplogic::PeriodOpener station{1, "Мария Иванова", till->Settings().tillNumber,
                                          till->Settings().shopNumber};
    auto deliver = [&] {
        Database db = till->Connect();
        for (int r = 0; r < kRounds; ++r) {
            shoplogic::DeliveryLine line;
            line.articleKey = best;
            line.barcode = Code(0);
            line.articleNumber = "M-0";
            line.name = "Артикул 0";
            line.numbers = {Decimal(80, 2), Decimal(110, 2), Decimal(3, 0)};
            const shoplogic::DeliveryResult added = shoplogic::AddDeliveryLine(db, station, line);
            EXPECT_FALSE(added.refusal) << added.refusal->text;
            if (r % 3 == 2)
                EXPECT_FALSE(shoplogic::RecordDelivery(db, station,
                                                       shoplogic::ReadPendingDelivery(db),
                                                       shoplogic::DeliveryKind::Purchase)
                                 .refusal);
        }
    };
    auto writeOut = [&] {
        Database db = till->Connect();
        const shoplogic::OutgoingArticle article{best, Code(0), "M-0", "Артикул 0", ""};
        for (int r = 0; r < kRounds; ++r)
            EXPECT_EQ(shoplogic::WriteOutLine(db, station, article, Decimal(-1, 0)),
                      shoplogic::OutgoingResult::Booked);
    };
    auto pay = [&] {
        Database db = till->Connect();
        for (int r = 0; r < kRounds; ++r) {
            shoplogic::ExpenseForm form;
            form.date = shopdata::Today();
            form.amount = "20";
            form.notes = "разход " + std::to_string(r);
            EXPECT_FALSE(shoplogic::SaveTillExpense(db, form, station).refusal);
        }
    };
    std::vector<std::thread> stations;
    stations.emplace_back(sell, 1);
    stations.emplace_back(sell, 2);
    stations.emplace_back(deliver);
    stations.emplace_back(writeOut);
    stations.emplace_back(pay);
    for (std::thread& t : stations)
        t.join();

    const auto number = [&](const std::string& sql) { return Decimal::FromString(Q(sql)); };
    const Decimal sold = number("select coalesce(sum(COL), 0) from RETAILS where ARTNUM = 'M-0'");
    EXPECT_EQ(sold, Decimal(2 * kRounds * 2, 0));
    const Decimal delivered = number("select sum(SUPPLYCOL) from SUPPLY");
    const Decimal writtenOut = number("select sum(OUTCOL) from WRITE_OUT");
    EXPECT_EQ(delivered, Decimal(3 * kRounds, 0));
    EXPECT_EQ(writtenOut, Decimal(kRounds, 0));
    EXPECT_EQ(till->Stock(best), Decimal(100000, 0) - sold + delivered - writtenOut);
    EXPECT_EQ(
        Q("select count(*) from AVAILABILITY_TEMP where ITEM_ID = '" + std::to_string(best) + "'"),
        "1");
    EXPECT_EQ(Q("select SOLDED || '/' || PAYED || '/' || OUTGOING || '/' || "
                "(HAVE + PAYED - SOLDED - OUTGOING - REMIND) from AVAILABILITY_TEMP "
                "where ITEM_ID = '" +
                std::to_string(best) + "'"),
              sold.ToString(3) + "/" + delivered.ToString(3) + "/" + writtenOut.ToString(3) +
                  "/0.000");
    EXPECT_EQ(Q("select count(*) from EXPENSES where EXPENSE_NOTES starting with 'разход'"),
              std::to_string(kRounds));
    EXPECT_EQ(Q("select EXPENSE from REPORTS"),
              Q("select cast(sum(EXPENSE_SUM) as numeric(18,2)) from EXPENSES where PAYED = 1"));
    Database db = till->Connect();
    EXPECT_EQ(shopdata::CheckShopDatabase(db), std::vector<std::string>{});
}

// A booking the database refuses half-way (here at its seventh line) leaves no line, no stock
// move and no turnover, and the next booking goes on above the numbers stored.
TEST_P(ManyTills, ABookingFailingHalfWayLeavesNothing) {
    Database db = till->Connect();
    const BookingResult first = BookReceipt(db, RingUp(db, {0}), op, till->Settings(), false);
    {
        Database ddl = till->Connect();
        shopdata::RunSqlScript(ddl, "CREATE EXCEPTION SEVENTH_LINE 'the seventh line';\n"
                                    "SET TERM ^ ;\n"
                                    "CREATE TRIGGER RETAILS_SEVENTH FOR RETAILS BEFORE INSERT AS\n"
                                    "BEGIN\n"
                                    "  IF ((SELECT COUNT(*) FROM RETAILS WHERE BON_NUMBER = "
                                    "NEW.BON_NUMBER) = 6) THEN EXCEPTION SEVENTH_LINE;\n"
                                    "END^\n"
                                    "SET TERM ; ^\n");
    }
    const std::string before = Q("select (select count(*) from RETAILS) || '/' || "
                                 "(select sum(COL) from AVAIBILITYES) || '/' || "
                                 "(select list(SOLDED) from AVAILABILITY_TEMP) || '/' || "
                                 "(select REPORT from REPORTS) from RDB$DATABASE");
    Receipt eight = RingUp(db, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_THROW(BookReceipt(db, eight, op, till->Settings(), false), shopdata::DatabaseError);
    EXPECT_EQ(Q("select (select count(*) from RETAILS) || '/' || "
                "(select sum(COL) from AVAIBILITYES) || '/' || "
                "(select list(SOLDED) from AVAILABILITY_TEMP) || '/' || "
                "(select REPORT from REPORTS) from RDB$DATABASE"),
              before);

    const BookingResult next = BookReceipt(db, RingUp(db, {1, 2}), op, till->Settings(), false);
    EXPECT_GT(next.receiptNumber, first.receiptNumber);
    EXPECT_EQ(Q("select count(*) || '/' || count(distinct BON_NUMBER) from RETAILS"), "3/2");
    ExpectStockMatchesJournal();
}

// Receipt numbers go on above the highest one stored: written by other means in a current
// database, or in a database of the schema before receipt numbers had their generator, which
// opening brings up to date.
TEST_P(ManyTills, NumbersGoOnAboveTheStoredOnes) {
    Database db = till->Connect();
    auto storeReceipt = [&](int number) {
        shopdata::RunBooking(db, [&](shopdata::Transaction& tx) {
            tx.Execute("INSERT INTO RETAILS (BON_NUMBER, ITEM, COL, TOTAL_PRICE) "
                       "VALUES (?, 'Стар бон', 0, 0)",
                       {number});
        });
    };
    storeReceipt(5000);
    EXPECT_EQ(BookReceipt(db, RingUp(db, {0}), op, till->Settings(), false).receiptNumber, 5001);

    {
        Database ddl = till->Connect();
        shopdata::RunSqlScript(ddl, "DROP SEQUENCE GEN_BON_NUMBER;\n"
                                    "COMMENT ON DATABASE IS 'TAVREN shop database, schema 3';\n");
    }
    storeReceipt(7000);
    Database reopened = till->Connect();
    EXPECT_TRUE(shopdata::UpgradeShopDatabase(reopened));
    EXPECT_EQ(shopdata::SchemaVersion(reopened),
              shopdata::CurrentSchemaVersion(shopdata::DatabaseKind::Shop));
    EXPECT_FALSE(shopdata::UpgradeShopDatabase(reopened));
    EXPECT_EQ(
        BookReceipt(reopened, RingUp(reopened, {1}), op, till->Settings(), false).receiptNumber,
        7001);
}

// The first sale of a period books into the period it opens, also when the day was closed after
// the sale began; a shop without any turnover record opens its first one.
TEST_P(ManyTills, EachReceiptLandsInThePeriodItOpens) {
    Database db = till->Connect();
    const BookingResult first = BookReceipt(db, RingUp(db, {0, 1}), op, till->Settings(), false);
    EXPECT_EQ(first.reportId, 1);
    CloseDay(db, op, till->Settings());
    const BookingResult second = BookReceipt(db, RingUp(db, {2}), op, till->Settings(), true);
    EXPECT_EQ(second.reportId, 2);
    EXPECT_EQ(Q("select list(distinct REPORT_ID) from RETAILS where BON_NUMBER = " +
                std::to_string(second.receiptNumber)),
              "2");
    EXPECT_EQ(Q("select list(FINISHED || ':' || REPORT || ':' || NONFISCALREPORT, ' ') from "
                "(select * from REPORTS order by REPORT_ID)"),
              "FINISHED:2.20:0.00 NOT:1.10:1.10");
}

// A sale that meets a day closure in progress waits for it, and then books into the period
// after it: a new movement sheet row with the stock as the closure left it, the turnover and the
// lines in the new period, nothing in the finished one.
TEST_P(ManyTills, ASaleWaitingForADayClosureBooksIntoTheNextPeriod) {
    Database db = till->Connect();
    const BookingResult first = BookReceipt(db, RingUp(db, {0}), op, till->Settings(), false);
    // A closure in progress, as CloseDay does it: the period finished, the sheet emptied.
    Database closing = till->Connect();
    shopdata::Transaction closure = closing.Begin();
    closure.Execute("UPDATE REPORTS SET FINISHED = 'FINISHED' WHERE REPORT_ID = ?",
                    {first.reportId});
    closure.Execute("DELETE FROM AVAILABILITY_TEMP");

    Receipt sale = RingUp(db, {0});
    std::optional<BookingResult> second;
    std::string failure;
    std::thread seller([&] {
        try {
            second = BookReceipt(db, sale, op, till->Settings(), false);
        } catch (const shopdata::DatabaseError& e) {
            failure = e.what();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    closure.Commit();
    seller.join();

    ASSERT_TRUE(second) << failure;
    EXPECT_NE(second->reportId, first.reportId);
    EXPECT_EQ(Q("select list(REPORT_ID || ':' || FINISHED || ':' || REPORT, ' ') from "
                "(select * from REPORTS order by REPORT_ID)"),
              std::to_string(first.reportId) + ":FINISHED:1.10 " +
                  std::to_string(second->reportId) + ":NOT:1.10");
    EXPECT_EQ(Q("select list(distinct REPORT_ID) from RETAILS where BON_NUMBER = " +
                std::to_string(second->receiptNumber)),
              std::to_string(second->reportId));
    EXPECT_EQ(Q("select count(*) || '/' || HAVE || '/' || SOLDED || '/' || REMIND from "
                "AVAILABILITY_TEMP group by HAVE, SOLDED, REMIND"),
              "1/99999.000/1.000/99998.000");
    ExpectStockMatchesJournal();
}

// A till killed in the middle of a booking through the server (the booking's statements sent,
// its locks held, no commit) leaves nothing of it; the server ends its transaction as the
// connection drops, and the other tills book the same articles without waiting out a timeout.
TEST_P(ManyTills, ATillKilledHalfWayLeavesNothing) {
    if (GetParam() != shoptest::Engine::Server) GTEST_SKIP() << "a server's client dies here";
    Database db = till->Connect();
    BookReceipt(db, RingUp(db, {0}), op, till->Settings(), false);
    const std::string before = Q("select (select count(*) from RETAILS) || '/' || "
                                 "(select sum(COL) from AVAIBILITYES) || '/' || "
                                 "(select REPORT from REPORTS) from RDB$DATABASE");

    QProcess holder;
    holder.start(BOOKING_HOLDER,
                 {QString::fromStdString(till->DatabaseName()), QString::fromStdString(Code(0)),
                  QString::fromStdString(Code(1))});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(holder.waitForReadyRead(30000)) << holder.readAllStandardError().toStdString();
    ASSERT_EQ(holder.readAllStandardOutput().trimmed().toStdString(), "held");
    holder.kill(); // SIGKILL
    ASSERT_TRUE(holder.waitForFinished());

    EXPECT_EQ(Q("select (select count(*) from RETAILS) || '/' || "
                "(select sum(COL) from AVAIBILITYES) || '/' || "
                "(select REPORT from REPORTS) from RDB$DATABASE"),
              before);
    const auto start = std::chrono::steady_clock::now();
    const BookingResult next = BookReceipt(db, RingUp(db, {0, 1}), op, till->Settings(), false);
    std::cout << "booked after the kill in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
              << " s\n";
    EXPECT_GT(next.receiptNumber, 1);
    EXPECT_EQ(Q("select count(*) from RETAILS where OPERATOR_ID = 9"), "0");
    ExpectStockMatchesJournal();
}

INSTANTIATE_TEST_SUITE_P(Engines, ManyTills,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });
