// The end of the day: closing the period in the database, the printer's reports, the turnover
// views and the till float.

#include "DayEnd.h"
#include "LastReceipt.h"
#include "SaleSession.h"
#include "TestTill.h"

#include "RegionalFormats.h"

#include <gtest/gtest.h>
#include <thread>

using namespace cashdesk;
using shopdata::Decimal;

namespace {

class DayEnd : public ::testing::Test {
  protected:
    DayEnd() {
        till.SetTuningLine(shopdata::tuning::ScanAddsOne, "1");
        // Bread is 1.45 in group Б and milk 2.10 in group Г.
        bread = till.AddArticle({"1001", "A-1", "Хляб", "1.45", "Б"});
        milk = till.AddArticle({"1002", "A-2", "Мляко", "2.10", "Г"});
        op.number = 2;
        op.name = "Петър Петров";
    }
    // Books one receipt the way the till does, without a printer.
    BookingResult Sell(shopdata::Database& db, std::initializer_list<const char*> codes) {
        // The settings are read again for each sale, so tuning lines a test sets first take
        // effect.
        TillSettings settings = till.Settings();
        Receipt receipt;
        ReceiptEntry entry(db, settings, receipt);
        for (const char* code : codes)
            entry.EnterText(code);
        return BookReceipt(db, receipt, op, settings, false);
    }
    std::string Q(const std::string& sql) const { return till.Scalar(sql); }

    tilltest::TestTill till;
    std::int64_t bread = 0;
    std::int64_t milk = 0;
    OperatorContext op;
};

} // namespace

TEST_F(DayEnd, ClosureFinishesThePeriodAndArchivesItsMovements) {
    auto db = till.Connect();
    // 2 x 1.45 + 2.10 = 5.00 in the period's REPORT.
    const BookingResult first = Sell(db, {"1001", "1001", "1002"});
    const std::string openedAt = Q("select R_DATE from REPORTS");

    // Finishes the existing record (so newRecord is false) and archives its two movement rows, one
    // per article.
    const DayClosureResult r = CloseDay(db, op, till.Settings());
    EXPECT_EQ(r.reportId, first.reportId);
    EXPECT_FALSE(r.newRecord);
    EXPECT_EQ(r.archived, 2);
    EXPECT_EQ(Q("select FINISHED || '/' || REPORT || '/' || char_length(R_TIME) from REPORTS"),
              "FINISHED/5.00/8");
    EXPECT_EQ(Q("select R_DATE from REPORTS"), openedAt); // the day the period was opened
    EXPECT_EQ(Q("select count(*) from AVAILABILITY_TEMP"), "0");
    // Bread's archived row copies the movement row (100 on hand, 2 sold, 98 left), leaves MONEY
    // and MAGAZIN_ID empty and is dated today.
    EXPECT_EQ(Q("select TITLE || '/' || HAVE || '/' || SOLDED || '/' || REMIND || '/' || ITEM_ID "
                "|| '/' || ARTNUM || '/' || coalesce(MONEY, 'empty') || '/' || "
                "coalesce(MAGAZIN_ID, 'empty') || '/' || iif(ADATE = current_date, 'today', ADATE) "
                "from AVAILABILITY_REPORT "
                "where ITEM_ID = " +
                std::to_string(bread)),
              "Хляб/100.000/2.000/98.000/" + std::to_string(bread) + "/A-1/empty/empty/today");
    EXPECT_EQ(Q("select count(*) from AVAILABILITY_REPORT where MONEY is null and MAGAZIN_ID is "
                "null"),
              "2");

    // The next sale opens the next period.
    const BookingResult next = Sell(db, {"1002"});
    // A sale after the closure opens a new record with a higher id; milk's new movement row starts
    // from the 99 left.
    EXPECT_GT(next.reportId, first.reportId);
    EXPECT_EQ(Q("select FINISHED from REPORTS where REPORT_ID = " + std::to_string(next.reportId)),
              "NOT");
    EXPECT_EQ(Q("select HAVE || '/' || SOLDED from AVAILABILITY_TEMP"), "99.000/1.000");
}

TEST_F(DayEnd, ClosureWithoutAPeriodLeavesAFinishedEmptyRecord) {
    auto db = till.Connect();
    // With no period there is nothing to finish, so a finished record is created with zero
    // amounts, team 1 and the operator's number.
    const DayClosureResult r = CloseDay(db, op, till.Settings());
    EXPECT_TRUE(r.newRecord);
    EXPECT_EQ(r.archived, 0);
    EXPECT_EQ(Q("select NONFISCALREPORT || '/' || TEAM || '/' || OPERATOR_ID || '/' || FINISHED "
                "|| '/' || iif(R_DATE = current_date, 'today', R_DATE) from REPORTS"),
              "0.00/1/2/FINISHED/today");
    EXPECT_EQ(Q("select count(*) from AVAILABILITY_REPORT"), "0");
}

TEST_F(DayEnd, AFailureHalfWayLeavesThePeriodAsItWas) {
    auto db = till.Connect();
    Sell(db, {"1001", "1002"});
    {
        auto tx = db.Begin();
        tx.Execute("CREATE EXCEPTION TEST_REFUSED 'refused by the test'");
        tx.Commit();
        tx = db.Begin();
        tx.Execute("CREATE TRIGGER TEST_NO_ARCHIVE FOR AVAILABILITY_REPORT BEFORE INSERT AS "
                   "BEGIN IF (NEW.TITLE = 'Мляко') THEN EXCEPTION TEST_REFUSED; END");
        tx.Commit();
    }
    // The trigger refuses the milk's archive row; the whole closure rolls back, leaving the period
    // open, both movement rows in place and the archive empty.
    EXPECT_THROW(CloseDay(db, op, till.Settings()), shopdata::DatabaseError);
    EXPECT_EQ(Q("select FINISHED from REPORTS"), "NOT");
    EXPECT_EQ(Q("select count(*) from AVAILABILITY_TEMP"), "2");
    EXPECT_EQ(Q("select count(*) from AVAILABILITY_REPORT"), "0");
}

TEST_F(DayEnd, FloatAndTurnoverViews) {
    // Till number 2 has no TILLS row, so its float reads as 0.
    till.SetTuningLine(shopdata::tuning::TillNumber, "2"); // a till without a TILLS row
    const TillSettings settings = till.Settings();
    auto db = till.Connect();
    EXPECT_EQ(ReadFloat(db, settings), Decimal(0, 0));

    // No value back means saved. The first save creates the row for till 2, shop 1.
    ASSERT_FALSE(SaveFloat(db, settings, "100").has_value());
    EXPECT_EQ(Q("select PRIMARY_SUM || '/' || TILL_NUM || '/' || MAGAZIN_ID from TILLS where "
                "TILL_NUM = 2"),
              "100.00/2/1");
    // A second save updates that row: "150,50" gives 150.50, still in one row.
    ASSERT_FALSE(SaveFloat(db, settings, "150,50").has_value());
    EXPECT_EQ(Q("select count(*) || '/' || max(PRIMARY_SUM) from TILLS where TILL_NUM = 2"),
              "1/150.50");
    // Each refused entry comes back with the float window's caption.
    for (const char* bad : {"abc", "12a", "-5", "", "1'00"}) {
        const auto refused = SaveFloat(db, settings, bad);
        ASSERT_TRUE(refused.has_value()) << bad;
        EXPECT_EQ(refused->caption, "ТАВРЕН [ Въвеждане на оборотна сума в касата ]");
    }
    EXPECT_EQ(ReadFloat(db, settings).ToString(2), "150.50");

    // No period open: no turnover, the float alone is available.
    TurnoverFigures fiscal = ReadFiscalTurnover(db, settings);
    EXPECT_EQ(fiscal.turnover.ToString(2), "0.00");
    EXPECT_EQ(fiscal.Available().ToString(2), "150.50");

    Sell(db, {"1001"});
    {
        auto tx = db.Begin();
        tx.Execute("UPDATE REPORTS SET NONFISCALREPORT = 1.00, EXPENSE = 0.40");
        tx.Commit();
    }
    fiscal = ReadFiscalTurnover(db, settings);
    // Fiscal view: 1.00 + 150.50 = 151.50; the expense is not subtracted here.
    EXPECT_EQ(fiscal.Available().ToString(2), "151.50");
    const TurnoverFigures whole = ReadWholeTurnover(db, settings);
    EXPECT_EQ(whole.turnover.ToString(2), "1.45");
    EXPECT_EQ(whole.expenses.ToString(2), "0.40");
    // Whole turnover: 1.45 + 150.50 - 0.40 = 151.55.
    EXPECT_EQ(whole.Available().ToString(2), "151.55");
}

// The list's wrapping at both ends is the numeric pad's, tested with the window parts.
TEST(FiscalQuestion, RowsAndShortenedYears) {
    EXPECT_STREQ(FiscalQuestionRows[0].text, "Отчет оператори (без нулиране)");
    // A four-digit year keeps its last two digits, and a two-digit year stays as it is.
    EXPECT_EQ(ShortenedYear("2026"), "26");
    EXPECT_EQ(ShortenedYear("26"), "26");
}

TEST_F(DayEnd, ReportsOnThePrinter) {
    auto db = till.Connect();
    // Without a printer the operators' report is refused and nothing is asked.
    PrinterClient none;
    const auto refused = OperatorsReport(none, till.Settings());
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->text,
              "Внимание, фискалния принтер не е активиран! Активирайте принтера и пробвайте "
              "отново.");
    PrinterPanel off;
    off.StartUp(till.Settings(), none);
    // A value back means refused, here because the panel was started without a printer.
    ASSERT_TRUE(
        PrintPeriodReport(off, none, till.Settings(), {"01", "01", "2026"}, {"31", "12", "2026"})
            .has_value());

    till.UsePrinter();
    auto printer = till.NewPrinter();
    std::vector<std::string> errors;
    printer->SetErrorSink([&](const std::string& m) { errors.push_back(m); });
    PrinterPanel panel;
    panel.StartUp(till.Settings(), *printer);
    ASSERT_TRUE(panel.stateOk);

    // A second client sells and prints one bread, so the day report has 1.45 to show.
    SaleSession session(till.Settings(), till.Connect(), till.NewPrinter("seller"));
    session.Operator() = op;
    session.Panel().StartUp(session.Till(), session.Printer());
    ASSERT_TRUE(session.EnterText("1001").kind == EntryOutcome::Added);
    ASSERT_TRUE(session.Close({}).printed);

    EXPECT_FALSE(OperatorsReport(*printer, till.Settings()).has_value());
    std::size_t before = till.Emulator().JournalText().size();
    // The period is closed in the database before the printer's day report is made; the report
    // returns closure number 1.
    CloseDay(db, op, till.Settings());
    int closure = 0;
    ASSERT_TRUE(DayReport(panel, *printer, till.Settings(), closure));
    EXPECT_EQ(closure, 1);
    std::string paper = tilltest::PaperSince(till, before);
    EXPECT_NE(paper.find("Z-ОТЧЕТ № 0001"), std::string::npos) << paper;
    EXPECT_NE(paper.find("1.45"), std::string::npos) << paper;

    // A second day, then the period over both closures.
    CloseDay(db, op, till.Settings());
    ASSERT_TRUE(DayReport(panel, *printer, till.Settings(), closure));
    EXPECT_EQ(closure, 2);
    before = till.Emulator().JournalText().size();
    // Today's day, month and year as numbers without leading zeros. A period from today to today
    // covers both closures.
    const auto today = shopdata::Today();
    const PeriodDate day{std::to_string(static_cast<unsigned>(today.day())),
                         std::to_string(static_cast<unsigned>(today.month())),
                         std::to_string(static_cast<int>(today.year()))};
    // No value back means the report was printed.
    EXPECT_FALSE(PrintPeriodReport(panel, *printer, till.Settings(), day, day).has_value());
    paper = tilltest::PaperSince(till, before);
    EXPECT_NE(paper.find("ОТЧЕТ НА ФИСКАЛНАТА ПАМЕТ"), std::string::npos) << paper;
    EXPECT_NE(paper.find("ЗАПИСИ"), std::string::npos) << paper;
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A till keeps selling while another closes the day: every sale is either in the archive of
// the closed period or in the next one.
TEST(DayEndUnderLoad, NoSaleFallsBetweenThePeriods) {
    if (!shoptest::ServerAddress()) GTEST_SKIP() << "No Firebird server for this run";
    tilltest::TestTill till(shoptest::Engine::Server);
    const auto milk = till.AddArticle({"1", "A-1", "Мляко", "1.99", "Б", std::nullopt, "1000"});
    TillSettings settings = till.Settings();
    settings.scanAddsOne = true;
    OperatorContext op;
    op.number = 1;
    op.name = "Каса";
    // 60 single-milk receipts, while the other connection closes the day three times, 40 ms apart.
    constexpr int kReceipts = 60;
    std::thread seller([&] {
        auto db = till.Connect();
        Receipt receipt;
        ReceiptEntry entry(db, settings, receipt);
        for (int i = 0; i < kReceipts; ++i) {
            entry.EnterText("1");
            BookReceipt(db, receipt, op, settings, false);
            receipt.Clear();
        }
    });
    {
        auto db = till.Connect();
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            CloseDay(db, op, settings);
        }
    }
    seller.join();
    const Decimal archived = Decimal::FromString(
        till.Scalar("select coalesce(sum(SOLDED), 0) from AVAILABILITY_REPORT"));
    const Decimal open =
        Decimal::FromString(till.Scalar("select coalesce(sum(SOLDED), 0) from AVAILABILITY_TEMP"));
    // Each sale is either archived or still in the open period: 60 in all.
    EXPECT_EQ(archived + open, Decimal(kReceipts, 0));
    // Summed over every period record: 60 x 1.99 = 119.40.
    EXPECT_EQ(till.Scalar("select sum(REPORT) from REPORTS"), "119.40");
    // 1000 - 60 = 940 left.
    EXPECT_EQ(till.Stock(milk), Decimal(1000 - kReceipts, 0));
}
