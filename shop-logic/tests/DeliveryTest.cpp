// Deliveries at a till and the articles they register, on real shop databases.

#include "DeliveryLines.h"
#include "ExpenseEntry.h"
#include "NewArticle.h"
#include "Period.h"
#include "ShopCheck.h"
#include "ShopFixture.h"
#include "StockMovement.h"

#include <thread>

using namespace shopdata;
using namespace shoplogic;
using logictest::D;

namespace {

const PeriodOpener kStation{1, "Мария Иванова", 3, 2};

// Another station on a thread of its own; what it throws fails the test.
template <class Work> std::thread Station(Work work) {
    return std::thread([work] {
        try {
            work();
        } catch (const shopdata::DatabaseError& e) {
            std::string codes;
            for (auto c : e.Codes())
                codes += " " + std::to_string(c);
            ADD_FAILURE() << e.what() << codes;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    });
}

class DeliveryTest : public logictest::ShopFixture {
  protected:
    // An open period, as a shop that has sold before has.
    void SetUp() override {
        ShopFixture::SetUp();
        if (IsSkipped()) return;
        RunBooking(Db(), [](Transaction& tx) {
            AppendThroughInsertProcedure(
                tx, "REPORTS", {{"REPORT", D("0")}, {"EXPENSE", D("0")}, {"FINISHED", "NOT"}});
        });
    }
    std::int64_t AddGroup(const std::string& number, const std::string& last) {
        return RunBooking(Db(), [&](Transaction& tx) {
            return tx
                .QuerySingle("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER, LASTNUMBER) "
                             "VALUES (?, ?, ?) RETURNING ID",
                             {"Група " + number, number, last})[0]
                .AsInt();
        });
    }
    // A line of an article of the catalogue.
    DeliveryLine Existing(std::int64_t key, const char* buy, const char* quantity) {
        DeliveryLine line;
        line.articleKey = key;
        line.articleNumber = Scalar("SELECT ARTICUL FROM ITEMS WHERE ID = ?", {key});
        line.barcode = "380" + line.articleNumber;
        line.name = "Артикул " + line.articleNumber;
        line.numbers = Numbers(buy, "2.50", quantity);
        return line;
    }
    // A line registering a new article in `group`, with the number the group proposes.
    DeliveryLine New(std::int64_t group, const std::string& barcode, const char* quantity) {
        DeliveryLine line;
        line.groupId = group;
        line.barcode = barcode;
        line.name = "Кисело мляко 'Елена'";
        line.description = "кофичка 400 г";
        line.taxGroup = "Б";
        line.numbers = Numbers("0,85", "1,20", quantity);
        line.proposedFrom = Scalar("SELECT LASTNUMBER FROM GROUPS WHERE ID = ?", {group});
        line.proposal = ProposeArticleNumber(*line.proposedFrom);
        line.articleNumber = line.proposal.value_or("");
        return line;
    }
    static DeliveryNumbers Numbers(const char* buy, const char* price, const char* quantity) {
        return std::get<DeliveryNumbers>(ReadDeliveryNumbers(buy, price, quantity));
    }
    std::int64_t Add(const DeliveryLine& line) {
        const DeliveryResult r = AddDeliveryLine(Db(), kStation, line);
        EXPECT_FALSE(r.refusal) << r.refusal->text;
        return r.articleKey;
    }
    std::string Stock(std::int64_t key) {
        return Scalar("SELECT LIST(COL) FROM AVAIBILITYES WHERE ITEM_ID = ?", {key});
    }
    // HAVE/INCOMM/PAYED/SOLDED/REMIND/MONEY of the article's sheet rows.
    std::string Sheet(std::int64_t key) {
        return Scalar("SELECT LIST(HAVE || '/' || INCOMM || '/' || PAYED || '/' || SOLDED || '/' "
                      "|| REMIND || '/' || MONEY) FROM AVAILABILITY_TEMP WHERE ITEM_ID = ?",
                      {std::to_string(key)});
    }
    std::string Pending() { return Scalar("SELECT COUNT(*) FROM SUPPLY WHERE SUPPLYPTR <> 1"); }
    // An open period with REPORT `turnover` and a float of 50 for the station's till.
    void OpenPeriodWithCash(const char* turnover) {
        RunBooking(Db(), [&](Transaction& tx) {
            tx.Execute("UPDATE REPORTS SET REPORT = ?", {D(turnover)});
            tx.Execute("INSERT INTO TILLS (PRIMARY_SUM, TILL_NUM, MAGAZIN_ID) VALUES (50, 3, 2)");
        });
    }
    void ExpectConsistent(Database& db) {
        const std::vector<std::string> problems = CheckShopDatabase(db);
        for (const std::string& p : problems)
            ADD_FAILURE() << p;
    }
};

} // namespace

TEST(NewArticleNumber, ProposalIsTheCounterPlusOneOrNothing) {
    const struct {
        const char* last;
        std::optional<std::string> proposal;
    } cases[] = {
        {"41", "42"},         {"100000", "100001"},
        {" 99 ", "100"},      {"0041", "42"},
        {"", std::nullopt},   {"4a", std::nullopt},
        {"-3", std::nullopt}, {"!!!ERROR!!!", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposeArticleNumber(c.last), c.proposal) << "LASTNUMBER \"" << c.last << "\"";
}

TEST(DeliveryNumbers, TypedCommasMagnitudesAndWhatAColumnHolds) {
    const struct {
        const char* buy;
        const char* price;
        const char* quantity;
        const char* read; // buy/price/quantity, or the refusal's text
    } cases[] = {
        {"1,500", "2,5", "3", "1.500/2.500/3.000"},
        {"", "2", "-4", "0.000/2.000/4.000"}, // consignment; quantities by magnitude
        {"999999,999", "0", "0,001", "999999.999/0.000/0.001"},
        {"1000000", "2", "1", text::BadDeliveryPrice},
        {"1,2345", "2", "1", text::BadDeliveryPrice},
        {"1", "две", "1", text::BadDeliveryPrice},
        {"1", "", "1", text::BadDeliveryPrice},
        {"1", "2", "0", text::BadDeliveryQuantity},
        {"1", "2", "10'", text::BadDeliveryQuantity},
    };
    for (const auto& c : cases) {
        const auto read = ReadDeliveryNumbers(c.buy, c.price, c.quantity);
        std::string got;
        if (const auto* n = std::get_if<DeliveryNumbers>(&read))
            got = n->buyPrice.ToString(3) + "/" + n->price.ToString(3) + "/" +
                  n->quantity.ToString(3);
        else
            got = std::get<Refusal>(read).text;
        EXPECT_EQ(got, c.read) << c.buy << " | " << c.price << " | " << c.quantity;
    }
}

// A new article takes the group's proposal or a number typed over it; only the proposal moves
// the counter. The row carries the till, the shop, the group and the names in capitals, and
// its delivery raises the stock and waits as a pending line of this till.
TEST_P(DeliveryTest, NewArticleTakesTheProposalAndMovesTheCounterOnlyForIt) {
    const struct {
        const char* typed; // empty: the proposal
        const char* counter;
    } cases[] = {{"", "42"}, {"100", "41"}};
    int n = 0;
    for (const auto& c : cases) {
        const std::int64_t group = AddGroup("01" + std::to_string(n), "41");
        DeliveryLine line = New(group, "38000000000" + std::to_string(n++), "10");
        if (*c.typed) line.articleNumber = c.typed;
        const std::int64_t key = Add(line);
        EXPECT_EQ(Scalar("SELECT LASTNUMBER FROM GROUPS WHERE ID = ?", {group}), c.counter);
        EXPECT_EQ(Scalar("SELECT ARTICUL || '|' || ITEM || '|' || UPPERCASE_NAME || '|' || "
                         "UPPERCASE_DESCRIPTION || '|' || GRP_NAME || '|' || GRP_NUM || '|' || "
                         "INVOICE || '|' || PRICE || '|' || BUY_PRICE || '|' || ITEM_HAVE || '|' "
                         "|| TILL || '|' || MAGAZIN_ID FROM ITEMS WHERE ID = ?",
                         {key}),
                  line.articleNumber +
                      "|Кисело мляко 'Елена'|КИСЕЛО МЛЯКО 'ЕЛЕНА'|КОФИЧКА 400 Г|Група 01" +
                      std::to_string(n - 1) + "|01" + std::to_string(n - 1) +
                      "|Б|1.200|0.850|10.000|3|2");
        EXPECT_EQ(Stock(key), "10.000");
        EXPECT_EQ(Sheet(key), "0.000/0.000/10.000/0.000/10.000/8.50");
        EXPECT_EQ(Scalar("SELECT SUPPLYCOL || '/' || SUPPLYMONEY || '/' || CASHIER_COUNT || '/' "
                         "|| CASHIER_PTR || '/' || SUPPLYPTR || '/' || TILL || '/' || MAGAZIN_ID "
                         "|| '/' || SUPPLYYITEM FROM SUPPLY WHERE ITEM_ID = ?",
                         {key}),
                  "10.000/8.500/10.000/1/0/3/2/Кисело мляко 'Елена'");
    }
    ExpectConsistent(Db());
}

// A barcode or article number already in the catalogue is refused, and nothing is written.
TEST_P(DeliveryTest, TakenBarcodeOrNumberIsRefusedWithNothingWritten) {
    const std::int64_t group = AddGroup("020", "41");
    AddArticle("42", D("5")); // barcode 38042
    const struct {
        const char* barcode;
        const char* number; // empty: the proposal, 42
        const char* refusal;
    } cases[] = {
        {"38042", "77", text::BarcodeTaken},
        {"4000000000017", "", text::ArticleNumberTaken},
        {"123456789012345678901", "78", text::NewBarcodeTooLong},
    };
    // The fixture's articles have no catalogue barcode: give this one its barcode.
    RunBooking(Db(), [](Transaction& tx) {
        tx.Execute("UPDATE ITEMS SET BARCODE = '38042' WHERE ARTICUL = '42'");
    });
    for (const auto& c : cases) {
        DeliveryLine line = New(group, c.barcode, "1");
        if (*c.number) line.articleNumber = c.number;
        const DeliveryResult r = AddDeliveryLine(Db(), kStation, line);
        ASSERT_TRUE(r.refusal) << c.barcode;
        EXPECT_EQ(r.refusal->text, c.refusal);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS"), "1");
        EXPECT_EQ(Pending(), "0");
        EXPECT_EQ(Scalar("SELECT LASTNUMBER FROM GROUPS WHERE ID = ?", {group}), "41");
    }
}

// Five delivered on a stock of three: the sheet row opens with HAVE 3, PAYED 5 and REMIND 8,
// the stock is 8, and only that article's prices change (not another row with its number).
// Cancelling brings the stock back to 3 and removes the sheet row it left without movements.
TEST_P(DeliveryTest, DeliveryRaisesStockAndCancellingTakesItBack) {
    const std::int64_t key = AddArticle("1001", D("3"));
    const std::int64_t twin = AddArticle("1001", std::nullopt);
    Add(Existing(key, "1,5", "5"));
    EXPECT_EQ(Stock(key), "8.000");
    EXPECT_EQ(Sheet(key), "3.000/0.000/5.000/0.000/8.000/7.50");
    EXPECT_EQ(Scalar("SELECT PRICE || '/' || BUY_PRICE FROM ITEMS WHERE ID = ?", {key}),
              "2.500/1.500");
    EXPECT_EQ(Scalar("SELECT PRICE || '/' || COALESCE(BUY_PRICE, 'NULL') FROM ITEMS WHERE ID = ?",
                     {twin}),
              "1.000/0.000");

    const PendingDelivery list = ReadPendingDelivery(Db());
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.totalQuantity, D("5"));
    EXPECT_EQ(list.total, D("7.5"));
    EXPECT_FALSE(list.lines[0].Consignment());
    EXPECT_EQ(CancelDelivery(Db(), kStation, list), 1);
    EXPECT_EQ(Stock(key), "3.000");
    EXPECT_EQ(Sheet(key), "");
    EXPECT_EQ(Pending(), "0");
    EXPECT_EQ(CancelDelivery(Db(), kStation, list), 0) << "a second cancel finds nothing";
    EXPECT_EQ(Stock(key), "3.000");
    ExpectConsistent(Db());
}

// Lines of one article at one buy price form one list line; a line bought for nothing is a
// consignment and its reversal takes it off PAYED, where it was booked. The back office's
// pending rows (no TILL) are neither listed nor reversed with the till's.
TEST_P(DeliveryTest, ListGroupsLinesAndReversalUndoesExactlyWhatALineBooked) {
    const std::int64_t key = AddArticle("2001", D("10"));
    {
        PeriodBooking sale(kStation);
        StockMove move;
        move.articleKey = key;
        move.articleNumber = move.code = "2001";
        move.stockChange = D("-1");
        move.recorded = D("1");
        sale.Part([move](BookingBlock& b) { MoveStock(b, move); }, MoveStockContexts);
        BookInPeriod(Db(), sale);
    }
    RunBooking(Db(), [&](Transaction& tx) {
        tx.Execute("INSERT INTO SUPPLY (ITEM_ID, SUPPLYCOL, SUPPLYMONEY, SUPPLYPTR) "
                   "VALUES (?, 7, 0, 0)",
                   {key});
    });
    Add(Existing(key, "", "4"));
    Add(Existing(key, "", "2"));
    Add(Existing(key, "1", "3"));
    EXPECT_EQ(Sheet(key), "10.000/0.000/9.000/1.000/18.000/9.00");

    const PendingDelivery list = ReadPendingDelivery(Db());
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_TRUE(list.lines[0].Consignment());
    EXPECT_EQ(list.lines[0].quantity, D("6"));
    EXPECT_EQ(list.lines[0].rows.size(), 2u);
    EXPECT_EQ(list.lines[1].amount, D("3"));
    EXPECT_EQ(list.totalQuantity, D("9"));
    EXPECT_EQ(list.total, D("3"));

    EXPECT_EQ(RemoveDeliveryLine(Db(), kStation, list.lines[0]), 2);
    EXPECT_EQ(Stock(key), "12.000");
    EXPECT_EQ(Sheet(key), "10.000/0.000/3.000/1.000/12.000/9.00");
    EXPECT_EQ(CancelDelivery(Db(), kStation, ReadPendingDelivery(Db())), 1);
    EXPECT_EQ(Stock(key), "9.000");
    EXPECT_EQ(Sheet(key), "10.000/0.000/0.000/1.000/9.000/9.00") << "the sale keeps the row";
    EXPECT_EQ(Pending(), "1") << "the back office's row";
    ExpectConsistent(Db());

    // The back office records its own rows the same way.
    const PendingDelivery office = ReadPendingDelivery(Db(), DeliveryOrigin::BackOffice);
    ASSERT_EQ(office.lines.size(), 1u);
    EXPECT_EQ(office.totalQuantity, D("7"));
    PeriodBooking booking(kStation);
    ExpenseRow expense;
    expense.type = 1;
    expense.date = Today();
    AddExpense(booking, expense);
    MarkDeliveryRecorded(booking, office, DeliveryOrigin::BackOffice);
    const std::int64_t id = BookInPeriod(Db(), booking)["EXPENSE_ID"].AsInt();
    EXPECT_EQ(Scalar("SELECT EXPENSE_ID FROM SUPPLY WHERE TILL IS NULL"), std::to_string(id));
    EXPECT_EQ(Pending(), "0");
}

// A purchase is paid from the till's cash under the period's lock: more than the till holds is
// refused and the lines stay pending; otherwise the expense is written (paid, type 1, the
// note, the till), the period's EXPENSE grows and the lines are recorded without an expense.
// A consignment's expense is unpaid, leaves the period alone and its key goes on the lines.
TEST_P(DeliveryTest, PurchaseNeedsTheCashConsignmentDoesNot) {
    OpenPeriodWithCash("20.00"); // 50 + 20 in the till
    const std::int64_t key = AddArticle("3001", D("0"));
    Add(Existing(key, "10", "8")); // 80.000

    const RecordResult refused =
        RecordDelivery(Db(), kStation, ReadPendingDelivery(Db()), DeliveryKind::Purchase);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->text, text::NoCashForPurchase);
    EXPECT_EQ(refused.refusal->caption, text::NoCashForPurchaseCaption);
    EXPECT_EQ(Pending(), "1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM EXPENSES"), "0");

    RemoveDeliveryLine(Db(), kStation, ReadPendingDelivery(Db()).lines[0]);
    Add(Existing(key, "10", "6.5")); // 65.000
    const RecordResult bought =
        RecordDelivery(Db(), kStation, ReadPendingDelivery(Db()), DeliveryKind::Purchase);
    ASSERT_FALSE(bought.refusal) << bought.refusal->text;
    const std::string note = std::string(text::DeliveryNotePrefix) + FormatDate(Today());
    EXPECT_EQ(Scalar("SELECT EXPENSE_SUM || '/' || EXPENSE_TYPE || '/' || PAYED || '/' || "
                     "OPERATORNAME || '/' || TILL || '/' || MAGAZIN_ID || '/' || EXPENSE_NOTES "
                     "FROM EXPENSES WHERE ID = ?",
                     {bought.expenseId}),
              "65.000/1/1/Мария Иванова/3/2/" + note);
    EXPECT_EQ(Scalar("SELECT EXPENSE FROM REPORTS"), "65.00");
    EXPECT_EQ(Pending(), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SUPPLY WHERE EXPENSE_ID IS NULL AND SUPPLYPTR = 1"),
              "1");

    Add(Existing(key, "10", "100"));
    const RecordResult consigned =
        RecordDelivery(Db(), kStation, ReadPendingDelivery(Db()), DeliveryKind::Consignment);
    ASSERT_FALSE(consigned.refusal);
    EXPECT_EQ(Scalar("SELECT EXPENSE_SUM || '/' || PAYED FROM EXPENSES WHERE ID = ?",
                     {consigned.expenseId}),
              "1000.000/0");
    EXPECT_EQ(Scalar("SELECT EXPENSE FROM REPORTS"), "65.00");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SUPPLY WHERE EXPENSE_ID = ?", {consigned.expenseId}),
              "1");
    EXPECT_EQ(Stock(key), "106.500");
    ExpectConsistent(Db());
}

// A big delivery (more rows than one statement can reach) is reversed and recorded whole: its
// booking goes out in as many statements as it needs, in one transaction.
TEST_P(DeliveryTest, ABigDeliveryIsReversedAndRecordedWhole) {
    constexpr int kLines = 150;
    const std::int64_t key = AddArticle("3002", D("0"));
    for (int i = 0; i < kLines; ++i)
        Add(Existing(key, "0", "1"));
    EXPECT_EQ(CancelDelivery(Db(), kStation, ReadPendingDelivery(Db())), kLines);
    EXPECT_EQ(Stock(key), "0.000");
    for (int i = 0; i < kLines; ++i)
        Add(Existing(key, "0", "1"));
    const RecordResult consigned =
        RecordDelivery(Db(), kStation, ReadPendingDelivery(Db()), DeliveryKind::Consignment);
    ASSERT_FALSE(consigned.refusal) << consigned.refusal->text;
    EXPECT_EQ(Pending(), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SUPPLY WHERE EXPENSE_ID = ?", {consigned.expenseId}),
              std::to_string(kLines));
    EXPECT_EQ(Stock(key), "150.000");
    ExpectConsistent(Db());
}

// Against an invoice: the expense and the marking are one booking; the note is appended to the
// expense's own notes and the lines get its key.
TEST_P(DeliveryTest, InvoiceRouteMarksTheLinesInTheExpensesBooking) {
    const std::int64_t key = AddArticle("4001", D("1"));
    Add(Existing(key, "2", "3"));
    const PendingDelivery list = ReadPendingDelivery(Db());
    PeriodBooking booking(kStation);
    ExpenseRow expense;
    expense.document = "0000012345";
    expense.sum = D("6.00");
    expense.type = 1;
    expense.date = Today();
    expense.notes = "Фактура от доставчика";
    AddExpense(booking, expense);
    MarkDeliveryRecorded(booking, list);
    const std::int64_t id = BookInPeriod(Db(), booking)["EXPENSE_ID"].AsInt();
    EXPECT_EQ(Scalar("SELECT EXPENSE_NOTES FROM EXPENSES WHERE ID = ?", {id}),
              "Фактура от доставчика\n" + std::string(text::DeliveryNotePrefix) +
                  FormatDate(Today()));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SUPPLY WHERE SUPPLYPTR = 1 AND EXPENSE_ID = ?", {id}),
              "1");

    // The same list again: its row is recorded already, so the whole booking is refused.
    PeriodBooking again(kStation);
    AddExpense(again, expense);
    MarkDeliveryRecorded(again, list);
    try {
        BookInPeriod(Db(), again);
        ADD_FAILURE() << "a recorded line was recorded again";
    } catch (const BookingRefused& refused) {
        EXPECT_EQ(refused.Reason(), kDeliveryChanged);
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM EXPENSES"), "1");
}

// A failure anywhere in a line's booking leaves nothing: here the SUPPLY row cannot be written,
// and there is no new article, no stock, no moved counter and no price change.
TEST_P(DeliveryTest, AFailingLineLeavesNothing) {
    const std::int64_t group = AddGroup("030", "41");
    const std::int64_t key = AddArticle("5001", D("3"));
    RunBooking(Db(), [](Transaction& tx) {
        tx.Execute("CREATE TRIGGER SUPPLY_FAILS FOR SUPPLY ACTIVE BEFORE INSERT POSITION 5 AS "
                   "BEGIN NEW.SUPPLYCOL = 1 / 0; END");
    });
    EXPECT_THROW(AddDeliveryLine(Db(), kStation, New(group, "3809999999999", "10")), DatabaseError);
    EXPECT_THROW(AddDeliveryLine(Db(), kStation, Existing(key, "9", "10")), DatabaseError);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS"), "1");
    EXPECT_EQ(Scalar("SELECT LASTNUMBER FROM GROUPS WHERE ID = ?", {group}), "41");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM AVAIBILITYES"), "1");
    EXPECT_EQ(Stock(key), "3.000");
    EXPECT_EQ(Sheet(key), "");
    EXPECT_EQ(Scalar("SELECT PRICE FROM ITEMS WHERE ID = ?", {key}), "1.000");
    ExpectConsistent(Db());
}

// Two tills registering at once from one group: each gets its own number, the counter ends at
// the last one handed out, and a till whose proposal was taken meanwhile is refused.
TEST_P(DeliveryTest, TwoTillsNeverRegisterOneNumber) {
    const std::int64_t group = AddGroup("040", "41");
    const DeliveryLine first = New(group, "3800000000101", "1");
    DeliveryLine second = New(group, "3800000000102", "1"); // proposed 42 as well
    std::optional<DeliveryResult> a, b;
    std::thread ta = Station([&] {
        Database db = Connect();
        a = AddDeliveryLine(db, kStation, first);
    });
    std::thread tb = Station([&] {
        Database db = Connect();
        b = AddDeliveryLine(db, kStation, second);
    });
    ta.join();
    tb.join();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->refusal.has_value(), b->refusal.has_value()) << "exactly one gets 42";
    const DeliveryResult& refused = a->refusal ? *a : *b;
    EXPECT_EQ(refused.refusal->text, text::ArticleNumberTaken);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE ARTICUL = '42'"), "1");
    EXPECT_EQ(Scalar("SELECT LASTNUMBER FROM GROUPS WHERE ID = ?", {group}), "42");

    // The refused till asks again and gets the next number.
    second = New(group, (a->refusal ? first : second).barcode, "1");
    EXPECT_EQ(second.articleNumber, "43");
    Add(second);
    EXPECT_EQ(Scalar("SELECT LASTNUMBER FROM GROUPS WHERE ID = ?", {group}), "43");
    ExpectConsistent(Db());
}

// Two stations cancelling one pending list at once, and one recording it while another
// cancels it: every row is reversed or recorded exactly once, so the stock moves back once.
TEST_P(DeliveryTest, StationsRacingOverOneListMoveTheStockBackOnce) {
    const std::int64_t a = AddArticle("6001", D("10")), b = AddArticle("6002", D("20"));
    auto deliver = [&] {
        for (int i = 0; i < 3; ++i) {
            Add(Existing(a, "1", "2"));
            Add(Existing(b, "0", "5"));
        }
        return ReadPendingDelivery(Db());
    };
    for (int round = 0; round < 3; ++round) {
        const PendingDelivery list = deliver();
        ASSERT_EQ(list.lines.size(), 2u);
        int reversed[2] = {0, 0};
        auto cancel = [&](int i) {
            try {
                Database db = Connect();
                reversed[i] = CancelDelivery(db, kStation, list);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        };
        std::thread t1 = Station([&] { cancel(0); }), t2 = Station([&] { cancel(1); });
        t1.join();
        t2.join();
        EXPECT_EQ(reversed[0] + reversed[1], 6);
        EXPECT_EQ(Stock(a) + "/" + Stock(b), "10.000/20.000");
    }
    OpenPeriodWithCash("1000.00");
    int purchases = 0;
    for (int round = 0; round < 4; ++round) {
        const PendingDelivery list = deliver();
        std::optional<RecordResult> recorded;
        int reversed = 0;
        std::thread t1 = Station([&] {
            Database db = Connect();
            recorded = RecordDelivery(db, kStation, list, DeliveryKind::Purchase);
        });
        std::thread t2 = Station([&] {
            Database db = Connect();
            reversed = CancelDelivery(db, kStation, list);
        });
        t1.join();
        t2.join();
        ASSERT_TRUE(recorded);
        if (recorded->refusal) {
            EXPECT_EQ(recorded->refusal->text, text::DeliveryChanged);
            EXPECT_EQ(reversed, 6);
        } else {
            EXPECT_EQ(reversed, 0);
            ++purchases;
        }
        EXPECT_EQ(Stock(a) + "/" + Stock(b), Decimal(10 + 6 * purchases, 0).ToString(3) + "/" +
                                                 Decimal(20 + 15 * purchases, 0).ToString(3));
        EXPECT_EQ(Pending(), "0");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM EXPENSES"), std::to_string(purchases));
    }
    ExpectConsistent(Db());
}

INSTANTIATE_TEST_SUITE_P(Engines, DeliveryTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });
