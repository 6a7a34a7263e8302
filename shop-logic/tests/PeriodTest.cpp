// The period lock and the opening of a period, on real shop databases.

#include "Period.h"
#include "ExpenseEntry.h"
#include "ShopCheck.h"
#include "ShopFixture.h"

#include <set>
#include <thread>
#include <vector>

using namespace shopdata;
using namespace shoplogic;
using logictest::D;

namespace {

class PeriodTest : public logictest::ShopFixture {
  protected:
    // One booking that opens (or finds) the period, as a receipt does.
    std::int64_t Book(Database& db, const PeriodOpener& opener) {
        return RunPeriodBooking(db,
                                [&](Transaction& tx, const std::optional<TurnoverRecord>& newest) {
                                    return OpenPeriod(tx, newest, opener);
                                });
    }
    void Set(const std::string& sql, std::int64_t reportId) {
        RunBooking(Db(), [&](Transaction& tx) { tx.Execute(sql, {reportId}); });
    }
};

} // namespace

// A sale books into the open period; after a day closure, in a new shop, and on a record whose
// turnover was never set, it opens a new one carrying the operator, till and shop.
TEST_P(PeriodTest, OpensANewPeriodOnlyWhenNoneIsOpenForSales) {
    const PeriodOpener opener{7, "Мария Иванова", 3, 2};
    EXPECT_FALSE(ReadOpenTurnover(Db()));

    const std::int64_t first = Book(Db(), opener);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM REPORTS"), "1");
    EXPECT_EQ(Scalar("SELECT OPERATOR_ID || '/' || OPERATOR_NAME || '/' || TILL || '/' || "
                     "MAGAZIN_ID || '/' || FINISHED || '/' || REPORT || '/' || NONFISCALREPORT "
                     "FROM REPORTS WHERE REPORT_ID = ?",
                     {first}),
              "7/Мария Иванова/3/2/NOT/0.00/0.00");
    ASSERT_TRUE(ReadOpenTurnover(Db()));
    EXPECT_EQ(ReadOpenTurnover(Db())->reportId, first);

    EXPECT_EQ(Book(Db(), opener), first) << "the open period is used again";

    Set("UPDATE REPORTS SET FINISHED = 'FINISHED' WHERE REPORT_ID = ?", first);
    EXPECT_FALSE(ReadOpenTurnover(Db()));
    const std::int64_t second = Book(Db(), opener);
    EXPECT_GT(second, first);

    Set("UPDATE REPORTS SET REPORT = NULL WHERE REPORT_ID = ?", second);
    EXPECT_GT(Book(Db(), opener), second);
}

// The back office's bookings take the lock but never start a period: after a day closure their
// REPORT_ID is empty and no record is added; one that would add turnover is a programming error.
TEST_P(PeriodTest, ABookingThatOpensNoPeriodLeavesTheTurnoverRecordsAlone) {
    const std::int64_t first = Book(Db(), PeriodOpener{7, "Мария Иванова", 3, 2});
    auto officeBooking = [](const char* column) {
        PeriodBooking booking{PeriodOpener{}};
        booking.opensPeriod = false;
        booking.Part([column](BookingBlock& b) {
            b.Add(std::string("UPDATE TILLS SET ") + column + " = " + column + " WHERE 1 = 0;");
        });
        return booking;
    };
    EXPECT_EQ(BookInPeriod(Db(), officeBooking("TILL_NUM"))["REPORT_ID"].AsInt(), first);
    Set("UPDATE REPORTS SET FINISHED = 'FINISHED' WHERE REPORT_ID = ?", first);
    EXPECT_TRUE(BookInPeriod(Db(), officeBooking("TILL_NUM"))["REPORT_ID"].IsNull());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM REPORTS"), "1");

    PeriodBooking withTurnover = officeBooking("TILL_NUM");
    withTurnover.AddToTurnover("REPORT", D("1.00"));
    EXPECT_THROW(BookInPeriod(Db(), withTurnover), DatabaseError);
}

// Two tills booking at once in a shop without any turnover record: one period between them,
// and each booking sees what the other committed (no receipt number is taken twice).
TEST_P(PeriodTest, BookingsOfTwoConnectionsFollowOneAnother) {
    constexpr int kPerConnection = 15;
    auto till = [&](int tillNumber) {
        Database db = Connect();
        for (int i = 0; i < kPerConnection; ++i)
            RunPeriodBooking(db, [&](Transaction& tx, const std::optional<TurnoverRecord>& newest) {
                const std::int64_t report = OpenPeriod(tx, newest, {1, "Каса", tillNumber, 1});
                auto last = tx.QueryFirst("SELECT MAX(BON_NUMBER) FROM RETAILS");
                const std::int64_t next = (*last)[0].IsNull() ? 1 : (*last)[0].AsInt() + 1;
                tx.Execute("INSERT INTO RETAILS (BON_NUMBER, REPORT_ID, TILL) VALUES (?, ?, ?)",
                           {next, report, tillNumber});
            });
    };
    std::thread a(till, 1), b(till, 2);
    a.join();
    b.join();

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM REPORTS"), "1");
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT BON_NUMBER) || '/' || COUNT(*) || '/' || "
                     "MAX(BON_NUMBER) FROM RETAILS"),
              "30/30/30");
}

// The float and the turnovers the till's windows show, NULLs counting as 0.
TEST_P(PeriodTest, TurnoverFiguresOfTheOpenPeriodAndTheTillFloat) {
    TillSettings till;
    till.tillNumber = 3;
    till.shopNumber = 2;
    EXPECT_EQ(ReadWholeTurnover(Db(), till).Available(), D("0.00")) << "a new shop holds nothing";

    RunBooking(Db(), [&](Transaction& tx) {
        AppendThroughInsertProcedure(tx, "REPORTS",
                                     {{"REPORT", D("120.50")},
                                      {"NONFISCALREPORT", D("100.00")},
                                      {"EXPENSE", Null},
                                      {"FINISHED", "NOT"}});
        tx.Execute("INSERT INTO TILLS (PRIMARY_SUM, TILL_NUM, MAGAZIN_ID) VALUES (50, 3, 2)");
        tx.Execute("INSERT INTO TILLS (PRIMARY_SUM, TILL_NUM, MAGAZIN_ID) VALUES (999, 4, 2)");
    });
    const TurnoverFigures fiscal = ReadFiscalTurnover(Db(), till);
    EXPECT_EQ(fiscal.turnover, D("100.00"));
    EXPECT_EQ(fiscal.till, D("50.00"));
    const TurnoverFigures whole = ReadWholeTurnover(Db(), till);
    EXPECT_EQ(whole.turnover, D("120.50"));
    EXPECT_EQ(whole.expenses, D("0.00"));
    EXPECT_EQ(whole.Available(), D("170.50"));
}

// The first period of a new shop takes key 1 (two tills opening it at once meet on that key);
// the generator of the keys is moved past it, so the period after the day closure gets key 2.
TEST_P(PeriodTest, TheFirstPeriodsKeyIsNeverDrawnAgain) {
    const PeriodOpener opener{7, "Мария", 3, 2};
    auto book = [&] {
        PeriodBooking booking(opener);
        booking.AddToTurnover("REPORT", D("1.00"));
        return BookInPeriod(Db(), booking)["REPORT_ID"].AsInt();
    };
    EXPECT_EQ(book(), 1);
    EXPECT_EQ(CheckShopDatabase(Db()), std::vector<std::string>{});
    Set("UPDATE REPORTS SET FINISHED = 'FINISHED' WHERE REPORT_ID = ?", 1);
    EXPECT_EQ(book(), 2);
    EXPECT_EQ(CheckShopDatabase(Db()), std::vector<std::string>{});
}

// A booking that spends the till's cash checks it under the turnover lock: float + turnover −
// expenses − the amount may reach 0, not below; a refusal leaves nothing, not even the period it
// would have opened.
TEST_P(PeriodTest, ABookingThatSpendsCashIsRefusedWhenTheTillDoesNotHoldIt) {
    const PeriodOpener opener{7, "Мария", 3, 2};
    auto pay = [&](const char* amount) {
        PeriodBooking booking(opener);
        ExpenseRow row;
        row.sum = D(amount);
        row.date = Today();
        row.notes = "бележка '" + std::string(amount) + "'";
        row.till = 3;
        AddExpense(booking, row);
        booking.RequireCash(D(amount), 3, 2);
        booking.AddToTurnover("EXPENSE", D(amount));
        return BookInPeriod(Db(), booking);
    };
    try {
        pay("0.01");
        FAIL() << "an empty till paid";
    } catch (const BookingRefused& refused) {
        EXPECT_EQ(refused.Reason(), PeriodBooking::kNoCash);
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM REPORTS"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM EXPENSES"), "0");

    RunBooking(Db(), [&](Transaction& tx) {
        AppendThroughInsertProcedure(
            tx, "REPORTS", {{"REPORT", D("50.00")}, {"EXPENSE", D("90.00")}, {"FINISHED", "NOT"}});
        tx.Execute("INSERT INTO TILLS (PRIMARY_SUM, TILL_NUM, MAGAZIN_ID) VALUES (100, 3, 2)");
        tx.Execute("INSERT INTO TILLS (PRIMARY_SUM, TILL_NUM, MAGAZIN_ID) VALUES (999, 3, 5)");
    });
    EXPECT_THROW(pay("60.01"), BookingRefused);
    const Row paid = pay("60.00");
    EXPECT_EQ(Scalar("SELECT EXPENSE FROM REPORTS"), "150.00");
    EXPECT_EQ(Scalar("SELECT EXPENSE_NOTES || '/' || TILL || '/' || EXPENSE_SUM FROM EXPENSES "
                     "WHERE ID = ?",
                     {paid["EXPENSE_ID"].AsInt()}),
              "бележка '60.00'/3/60.000");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM EXPENSES"), "1");
    EXPECT_EQ(CheckShopDatabase(Db()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Engines, PeriodTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });
