// The back office's deliveries, write-outs and scrap on a real shop database: lines staged as
// the office's own pending rows, recorded as one booking that moves the stock, today's day
// report, the expiry quantities and the period sheet together, and the delivery's expense tied
// to its lines by the key its insert returned. A till's pending rows are never the office's.

#include "GoodsMovement.h"
#include "ArticleCatalogue.h"
#include "MovementTexts.h"
#include "TestOffice.h"

#include "DeliveryLines.h"
#include "ShopCheck.h"
#include "WriteOutLines.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace backoffice;
using shopdata::Database;
using shopdata::Decimal;
namespace mt = backoffice::movementtext;

namespace {

class GoodsMovementTest : public ::testing::TestWithParam<shoptest::Engine> {
  protected:
    void SetUp() override {
        if (GetParam() == shoptest::Engine::Server && !shoptest::ServerAddress())
            GTEST_SKIP() << "no server (TAVREN_TEST_FB_SERVER)";
        office = std::make_unique<officetest::TestOffice>(GetParam());
        db = std::make_unique<Database>(office->ConnectShop());
        water = Add("3800100", "W1", "Вода", "10");
        juice = Add("3800200", "J1", "Сок", "5");
    }
    // A catalogue article with its stock (and the period sheet's row the stock made).
    std::int64_t Add(const std::string& barcode, const std::string& number, const std::string& name,
                     const std::string& quantity) {
        NewArticleForm f;
        f.barcode = barcode;
        f.articleNumber = number;
        f.name = name;
        f.description = name + " 1 л";
        f.groupId = std::stoll(Q("SELECT MIN(ID) FROM GROUPS"));
        f.taxGroup = "Б";
        f.buyPrice = "0,80";
        f.price = "1,20";
        f.quantity = quantity;
        const NewArticleResult r = AddCatalogueArticle(*db, shoplogic::PeriodOpener{}, f);
        EXPECT_FALSE(r.refusal);
        return r.key;
    }
    void Run(const std::string& sql, const shopdata::Params& params = {}) {
        shopdata::Transaction tx = db->Begin();
        tx.Execute(sql, params);
        tx.Commit();
    }
    std::string Q(const std::string& sql, const shopdata::Params& params = {}) {
        return office->ShopScalar(sql, params);
    }
    std::string Stock(std::int64_t article) {
        return Q("SELECT COL FROM AVAIBILITYES WHERE ITEM_ID = ?", {article});
    }
    MovementArticle Article(std::int64_t key) {
        auto a = FindByKey(*db, key);
        EXPECT_TRUE(a);
        return *a;
    }
    void Stage(MovementKind kind, std::int64_t article, const std::string& quantity) {
        const StagedLine s = AddLine(*db, kind, Article(article), quantity);
        ASSERT_FALSE(s.refusal) << s.refusal->text;
    }
    RecordedMovement Record(MovementKind kind,
                            const std::optional<shoplogic::ExpenseForm>& invoice = std::nullopt) {
        return RecordMovement(*db, kind, ReadPendingMovement(*db, kind), invoice);
    }
    std::string Report(std::int64_t article) {
        return Q("SELECT COUNT(*) || ':' || COALESCE(HAVE, 0) || '/' || COALESCE(INCOMM, 0) || '/' "
                 "|| COALESCE(OUTCOING, 0) || '/' || COALESCE(BROKE, 0) || '/' || "
                 "COALESCE(REMIND, 0) FROM AVAILABILITY_REPORT WHERE ITEM_ID = ? AND ADATE = "
                 "CURRENT_DATE GROUP BY HAVE, INCOMM, OUTCOING, BROKE, REMIND",
                 {article});
    }
    std::string Expiry(std::int64_t article) {
        return Q("SELECT LIST(EXTRACT(YEAR FROM APPLICABILITY_DATE) || '=' || APPLICABILITY_COL) "
                 "FROM APPLICABILITY WHERE ITEM_ID = ?",
                 {article});
    }
    void ExpectConsistent() {
        EXPECT_EQ(shopdata::CheckShopDatabase(*db), std::vector<std::string>{});
    }

    std::unique_ptr<officetest::TestOffice> office;
    std::unique_ptr<Database> db;
    std::int64_t water = 0, juice = 0;
};

// A delivery, a write-out and a scrap of one article on one day: each moves the stock once by
// its group's sum, the day's first movement makes the day report row (HAVE = the stock before),
// the later ones update it, the expiry quantity and the sheet's REMIND follow the stock.
TEST_P(GoodsMovementTest, MovementsBookStockDayReportExpiryAndMarks) {
    Stage(MovementKind::Delivery, water, "3");
    Stage(MovementKind::Delivery, water, "4,5");
    Stage(MovementKind::Delivery, juice, "2");
    PendingMovement list = ReadPendingMovement(*db, MovementKind::Delivery);
    ASSERT_EQ(list.groups.size(), 2u);
    EXPECT_EQ(list.groups[0].quantity.ToString(3), "7.500");
    EXPECT_EQ(list.totalQuantity.ToString(3), "9.500");
    EXPECT_EQ(list.total.ToString(3), "7.600"); // 9.5 × 0.80
    EXPECT_EQ(Stock(water), "10.000");          // nothing moves before the recording

    const RecordedMovement d = RecordMovement(*db, MovementKind::Delivery, list);
    ASSERT_FALSE(d.refusal);
    EXPECT_EQ(Stock(water), "17.500");
    EXPECT_EQ(Report(water), "1:10.000/7.500/0.000/0.000/17.500");
    EXPECT_EQ(Expiry(water), "1800=7.500");
    // "Не": one paid expense of type 1 for the total, every line pointing to it.
    EXPECT_EQ(Q("SELECT EXPENSE_TYPE || '/' || PAYED || '/' || EXPENSE_SUM || '/' || "
                "COALESCE(OFFICE_CODE, 0) FROM EXPENSES WHERE ID = ?",
                {d.expenseKey}),
              "1/1/7.600/0");
    EXPECT_EQ(
        Q("SELECT COUNT(*) FROM SUPPLY WHERE SUPPLYPTR = 1 AND EXPENSE_ID = ?", {d.expenseKey}),
        "3");
    EXPECT_TRUE(ReadPendingMovement(*db, MovementKind::Delivery).Empty());

    // Write-out lines recorded as scrap are scrap; the second movement updates the row.
    Stage(MovementKind::WriteOut, water, "2");
    ASSERT_FALSE(Record(MovementKind::WriteOut).refusal);
    Stage(MovementKind::WriteOut, water, "0,5");
    const RecordedMovement s = Record(MovementKind::Scrap);
    ASSERT_FALSE(s.refusal);
    EXPECT_EQ(s.missingExpiry, 0);
    EXPECT_EQ(Stock(water), "15.000");
    EXPECT_EQ(Report(water), "1:10.000/7.500/2.000/0.500/15.000");
    EXPECT_EQ(Expiry(water), "1800=5.000");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM WRITE_OUT WHERE OUTPTR = 1"), "2");
    // The sheet row of the period (10 came in with the new article): HAVE and REMIND moved with
    // the stock, its columns did not.
    EXPECT_EQ(Q("SELECT HAVE || '/' || REMIND || '/' || COALESCE(INCOMM, 0) FROM "
                "AVAILABILITY_TEMP WHERE ITEM_ID = ?",
                {std::to_string(water)}),
              "5.000/15.000/10.000");
    // No period was opened, no turnover touched.
    EXPECT_EQ(Q("SELECT COUNT(*) FROM REPORTS"), "0");
    ExpectConsistent();
}

TEST_P(GoodsMovementTest, QuantitiesAndStockChecksOfAStagedLine) {
    struct Case {
        const char* typed;
        const char* staged;  // the quantity staged, or nullptr
        const char* refusal; // the text of the refusal
    };
    const Case cases[] = {
        {"", nullptr, mt::NoQuantity},
        {"  ", nullptr, mt::NoQuantity},
        {"десет", nullptr, mt::NoQuantity},
        {"1'; DELETE FROM ITEMS; --", nullptr, mt::NoQuantity},
        {"0", nullptr, mt::NoQuantity},
        {"1,2345", nullptr, mt::QuantityTooBig},
        {"1000000", nullptr, mt::QuantityTooBig},
        {"-2", "2.000", nullptr},
        {"1,5", "1.500", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const StagedLine s = AddLine(*db, MovementKind::Delivery, Article(water), c.typed);
        if (c.staged) {
            EXPECT_FALSE(s.refusal);
            EXPECT_EQ(s.quantity.ToString(3), c.staged);
        } else {
            ASSERT_TRUE(s.refusal);
            EXPECT_EQ(s.refusal->caption, mt::NoQuantityHeading);
            EXPECT_EQ(s.refusal->text, c.refusal);
        }
    }
    EXPECT_EQ(Q("SELECT SUM(SUPPLYCOL) FROM SUPPLY"), "3.500");

    // A write-out of the stock less what is staged passes; one unit more does not.
    Stage(MovementKind::WriteOut, juice, "3");
    Stage(MovementKind::WriteOut, juice, "2");
    const StagedLine over = AddLine(*db, MovementKind::Scrap, Article(juice), "0,001");
    ASSERT_TRUE(over.refusal);
    EXPECT_EQ(over.refusal->caption, mt::OverStockHeading);
    EXPECT_EQ(over.refusal->text, mt::OverStock);
    EXPECT_EQ(Q("SELECT SUM(OUTCOL) FROM WRITE_OUT"), "5.000");
}

// An article without a stock row gets one at its first delivery; a write-out of an article
// without an expiry row of its date still moves the stock and reports the missing row.
TEST_P(GoodsMovementTest, FirstDeliveryMakesTheStockRowAndMissingExpiryIsReported) {
    Run("INSERT INTO ITEMS (ID, ITEM, DESCRIPTION, BARCODE, ARTICUL, BUY_PRICE, PRICE, GRP_NUM, "
        "GRP_NAME, INVOICE) SELECT GEN_ID(GEN_ITEMS_ID, 1), 'Хляб', 'Бял', '3800300', "
        "'B1', 1, 2, GROUPNUMBER, GROUPNAME, 'Б' FROM GROUPS ROWS 1");
    const std::int64_t bread = std::stoll(Q("SELECT ID FROM ITEMS WHERE ARTICUL = 'B1'"));
    auto found = FindByBarcode(*db, "3800300");
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->latestExpiry);
    EXPECT_TRUE(AddLine(*db, MovementKind::WriteOut, *found, "1").refusal); // no stock at all
    Stage(MovementKind::Delivery, bread, "6");
    ASSERT_FALSE(Record(MovementKind::Delivery).refusal);
    EXPECT_EQ(Stock(bread), "6.000");
    EXPECT_EQ(Report(bread), "1:0.000/6.000/0.000/0.000/6.000");

    // Juice came by the till's catalogue entry: no expiry rows at all.
    Stage(MovementKind::WriteOut, juice, "1");
    const RecordedMovement w = Record(MovementKind::WriteOut);
    ASSERT_FALSE(w.refusal);
    EXPECT_EQ(w.missingExpiry, 1);
    EXPECT_EQ(Stock(juice), "4.000");
    ExpectConsistent();
}

// The till's pending rows have moved the stock already: the office neither lists, removes,
// cancels nor records them.
TEST_P(GoodsMovementTest, TheTillsPendingRowsAreNotTheOffices) {
    const shoplogic::PeriodOpener till{1, "Мария Иванова", 1, 1};
    shoplogic::OutgoingArticle out{water, "3800100", "W1", "Вода", "Вода 1 л"};
    ASSERT_EQ(shoplogic::WriteOutLine(*db, till, out, Decimal(1, 0)),
              shoplogic::OutgoingResult::Booked);
    EXPECT_EQ(Stock(water), "9.000");
    EXPECT_TRUE(ReadPendingMovement(*db, MovementKind::WriteOut).Empty());
    Stage(MovementKind::WriteOut, water, "9"); // the till's line is not counted as staged
    EXPECT_EQ(RemoveArticleLines(*db, MovementKind::WriteOut, water), 1);
    Stage(MovementKind::WriteOut, water, "2");
    ASSERT_FALSE(Record(MovementKind::WriteOut).refusal);
    EXPECT_EQ(Stock(water), "7.000");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM WRITE_OUT WHERE OUTPTR <> 1 AND TILL = 1"), "1");
    Stage(MovementKind::WriteOut, water, "1");
    EXPECT_EQ(CancelMovement(*db, MovementKind::WriteOut,
                             ReadPendingMovement(*db, MovementKind::WriteOut)),
              1);
    EXPECT_EQ(Q("SELECT COUNT(*) FROM WRITE_OUT WHERE OUTPTR <> 1"), "1");
    ExpectConsistent();
}

// A correction replaces its group only when the new quantity is staged, with the group's expiry
// date; rows recorded meanwhile refuse it and the recording of a changed list books nothing.
TEST_P(GoodsMovementTest, CorrectionsAndChangedListsBookNothingHalfway) {
    Stage(MovementKind::Delivery, water, "3");
    Run("UPDATE SUPPLY SET APPLICABILITY = '2027-05-01'");
    Stage(MovementKind::Delivery, water, "1");
    PendingMovement list = ReadPendingMovement(*db, MovementKind::Delivery);
    ASSERT_EQ(list.groups.size(), 2u);
    const MovementGroup dated = list.groups[0];
    const Correction correction{dated.rows, dated.expiry};
    const StagedLine c = AddLine(*db, MovementKind::Delivery, Article(water), "5", correction);
    ASSERT_FALSE(c.refusal);
    list = ReadPendingMovement(*db, MovementKind::Delivery);
    ASSERT_EQ(list.groups.size(), 2u);
    EXPECT_EQ(list.groups[1].quantity.ToString(3), "5.000");
    EXPECT_EQ(list.groups[1].expiry, dated.expiry);
    // The next line has no expiry date again.
    Stage(MovementKind::Delivery, juice, "1");
    EXPECT_EQ(ReadPendingMovement(*db, MovementKind::Delivery).groups.back().expiry, NoExpiry());

    // The old rows are gone: correcting them again is refused and writes nothing.
    const StagedLine again = AddLine(*db, MovementKind::Delivery, Article(water), "7", correction);
    ASSERT_TRUE(again.refusal);
    EXPECT_EQ(again.refusal->text, mt::ListChanged);

    // Another office cancels a line of the list this one is about to record.
    list = ReadPendingMovement(*db, MovementKind::Delivery);
    Run("DELETE FROM SUPPLY WHERE ID = ?", {list.groups[0].rows[0]});
    const RecordedMovement r = RecordMovement(*db, MovementKind::Delivery, list);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->text, mt::ListChanged);
    EXPECT_EQ(Stock(water), "10.000");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM EXPENSES"), "0");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM SUPPLY WHERE SUPPLYPTR = 1"), "0");

    // A failure in the middle of the recording: nothing booked, the list still pending.
    list = ReadPendingMovement(*db, MovementKind::Delivery);
    Run("CREATE EXCEPTION TEST_FAIL 'forced'");
    Run("CREATE TRIGGER TEST_FAIL_EXPIRY FOR APPLICABILITY BEFORE INSERT AS BEGIN "
        "IF (NEW.ITEM_ID = " +
        std::to_string(juice) + ") THEN EXCEPTION TEST_FAIL; END");
    EXPECT_THROW(RecordMovement(*db, MovementKind::Delivery, list), shopdata::DatabaseError);
    EXPECT_EQ(Stock(water), "10.000");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM EXPENSES"), "0");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM AVAILABILITY_REPORT"), "0");
    EXPECT_EQ(ReadPendingMovement(*db, MovementKind::Delivery).Rows(), list.Rows());
    ExpectConsistent();
}

// "Да": the invoice's expense is written in the recording's booking, with its contragent, and
// the lines point to the key its insert returned, not to the newest expense.
TEST_P(GoodsMovementTest, TheInvoiceIsWrittenWithTheLinesItPaysFor) {
    Run("INSERT INTO EXPENSES (ID, EXPENSE_SUM, EXPENSE_TYPE, PAYED) VALUES (900000, 1, 2, 1)");
    Stage(MovementKind::Delivery, water, "10");
    shoplogic::ExpenseForm form;
    form.byInvoice = true;
    form.paid = false;
    form.invoice = "0000123";
    form.date = shopdata::Today();
    form.bulstat = "175000004";
    form.company = "Доставчик' ООД";
    form.amount = "1"; // the recording writes the delivery's own total
    const RecordedMovement r = Record(MovementKind::Delivery, form);
    ASSERT_FALSE(r.refusal);
    EXPECT_NE(r.expenseKey, 900000);
    EXPECT_EQ(Q("SELECT E.EXPENSE_SUM || '/' || E.PAYED || '/' || E.EXPENSE_DOC || '/' || "
                "C.OFICENAME FROM EXPENSES E JOIN CONTRAGENTS C ON C.ID = E.OFFICE_CODE "
                "WHERE E.ID = ?",
                {r.expenseKey}),
              "8.000/0/0000123/Доставчик' ООД");
    EXPECT_EQ(Q("SELECT LIST(DISTINCT EXPENSE_ID) FROM SUPPLY"), std::to_string(r.expenseKey));

    // A form the expense window would refuse refuses the recording.
    Stage(MovementKind::Delivery, water, "1");
    form.invoice.clear();
    const RecordedMovement refused = Record(MovementKind::Delivery, form);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(Stock(water), "20.000");
}

// A till sells the article 200 times on the server while the office records deliveries and
// write-outs of it: the stock is exact, the sheet follows it and the till's pending line stays.
TEST_P(GoodsMovementTest, RecordingWhileATillSellsLosesNothing) {
    if (GetParam() != shoptest::Engine::Server) GTEST_SKIP() << "tills share a server";
    Run("UPDATE AVAIBILITYES SET COL = 1000");
    Run("UPDATE AVAILABILITY_TEMP SET REMIND = 1000, HAVE = 1000 - COALESCE(INCOMM, 0)");
    const shoplogic::PeriodOpener station{1, "Мария Иванова", 1, 1};
    shoplogic::OutgoingArticle out{water, "3800100", "W1", "Вода", "Вода 1 л"};
    ASSERT_EQ(shoplogic::WriteOutLine(*db, station, out, Decimal(5, 0)),
              shoplogic::OutgoingResult::Booked);
    constexpr int kSales = 200, kRecordings = 10;
    std::atomic<bool> failed = false;
    std::thread till([&] {
        Database own = office->ConnectShop();
        for (int i = 0; i < kSales; ++i)
            if (!officetest::SellAtTill(own, 1, {"3800100"})) failed = true;
    });
    Database own = office->ConnectShop();
    for (int i = 0; i < kRecordings; ++i) {
        const MovementKind kind = i % 2 ? MovementKind::WriteOut : MovementKind::Delivery;
        const StagedLine s = AddLine(own, kind, *FindByKey(own, water), "3");
        if (s.refusal) failed = true;
        if (RecordMovement(own, kind, ReadPendingMovement(own, kind)).refusal) failed = true;
    }
    till.join();
    EXPECT_FALSE(failed.load());
    // 1000, less the till's write-out 5, less 200 sold, plus 5 × 3 delivered, less 5 × 3.
    EXPECT_EQ(Stock(water), "795.000");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM WRITE_OUT WHERE OUTPTR <> 1 AND TILL = 1"), "1");
    EXPECT_EQ(
        Q("SELECT INCOMM || '/' || OUTCOING FROM AVAILABILITY_REPORT WHERE ITEM_ID = ?", {water}),
        "15.000/15.000");
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Engines, GoodsMovementTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });

} // namespace
