// The database layer against a real shop database, once through the embedded engine and once
// through a Firebird server on loopback (skipped when scripts/test did not start one).

#include "Database.h"
#include "Cp1251.h"
#include "TestShop.h"

#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <thread>

using namespace shopdata;
using namespace shoptest;

namespace {

Decimal D(const char* text) {
    return Decimal::FromString(text);
}

} // namespace

class ShopDatabase : public ::testing::TestWithParam<Engine> {
  protected:
    static void TearDownTestSuite() {
        Names().clear();
        Folder().reset();
    }

    void SetUp() override {
        Engine engine = GetParam();
        if (engine == Engine::Server && !ServerAddress())
            GTEST_SKIP() << "No Firebird server for this run (TAVREN_TEST_FB_SERVER is not set)";
        auto& names = Names();
        if (!names.count(engine)) {
            if (!Folder()) Folder() = std::make_unique<TempFolder>();
            try {
                names[engine] = NewDatabase(DatabaseKind::Shop, engine, *Folder(),
                                            std::string(EngineName(engine)) + ".fdb");
            } catch (const DatabaseError& e) {
                if (engine == Engine::Server && e.IsNetworkError())
                    GTEST_SKIP() << "The Firebird server is not reachable: " << e.what();
                throw;
            }
        }
        name_ = names[engine];
        db_ = std::make_unique<Database>(Database::Attach(name_, TestCredentials()));
    }

    Database& Db() { return *db_; }
    const std::string& Name() const { return name_; }

    // A stock row of its own for a test, committed.
    std::int64_t NewStockRow(const Decimal& quantity) {
        Transaction tx = Db().Begin();
        std::int64_t id =
            AppendThroughInsertProcedure(tx, "AVAIBILITYES", {{"COL", quantity}, {"ITEM_ID", 1}});
        tx.Commit();
        return id;
    }

    Decimal StockOf(std::int64_t id) {
        Transaction tx = Db().Begin();
        return tx.QueryFirst("SELECT COL FROM AVAIBILITYES WHERE ID = ?", {id})
            ->
            operator[](0)
            .AsDecimal();
    }

  private:
    static std::map<Engine, std::string>& Names() {
        static std::map<Engine, std::string> names;
        return names;
    }
    static std::unique_ptr<TempFolder>& Folder() {
        static std::unique_ptr<TempFolder> folder;
        return folder;
    }

    std::string name_;
    std::unique_ptr<Database> db_;
};

INSTANTIATE_TEST_SUITE_P(Engines, ShopDatabase, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& info) { return EngineName(info.param); });

TEST_P(ShopDatabase, InsertProceduresAppendAboveEveryKey) {
    struct Case {
        const char* table;
        const char* key;
    };
    const Case cases[] = {{"REPORTS", "REPORT_ID"}, {"OPERATOR_CHANGES", "ID"},  {"ITEMS", "ID"},
                          {"AVAIBILITYES", "ID"},   {"AVAILABILITY_TEMP", "ID"}, {"SUPPLY", "ID"},
                          {"CLIENTS", "ID"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Transaction tx = Db().Begin();
        std::string table = c.table, key = c.key;
        // A row written with an explicit key far beyond the generator, as an import would.
        std::int64_t top = tx.QueryFirst("SELECT COALESCE(MAX(" + key + "), 0) FROM " + table)
                               ->
                               operator[](0)
                               .AsInt() +
                           1000;
        tx.Execute("INSERT INTO " + table + " (" + key + ") VALUES (?)", {top});
        std::int64_t count = tx.QueryFirst("SELECT COUNT(*) FROM " + table)->operator[](0).AsInt();

        std::int64_t first =
            tx.QueryFirst("EXECUTE PROCEDURE " + table + "_I")->operator[](0).AsInt();
        std::int64_t second =
            tx.QueryFirst("EXECUTE PROCEDURE " + table + "_I")->operator[](0).AsInt();

        EXPECT_GT(first, top);
        EXPECT_GT(second, first);
        EXPECT_EQ(tx.QueryFirst("SELECT MAX(" + key + ") FROM " + table)->operator[](0).AsInt(),
                  second);
        EXPECT_EQ(tx.QueryFirst("SELECT COUNT(*) FROM " + table)->operator[](0).AsInt(), count + 2);
        tx.Rollback();
    }
}

TEST_P(ShopDatabase, InsertsThatLeaveTheKeyOutGetOneFromTheDatabase) {
    struct Case {
        const char* table;
        const char* key;
        const char* insert;
        Params params;
    };
    const Case cases[] = {
        {"RETAILS",
         "ID",
         "insert into RETAILS (ID, BON_NUMBER, ADATE, ATIME, ITEM, COL) values (?, ?, ?, ?, ?, ?)",
         {Null, 1, Date{std::chrono::year(2024), std::chrono::March, std::chrono::day(5)},
          TimeOfDay{10, 15, 0}, "Хляб", D("1.000")}},
        {"AVAILABILITY_TEMP",
         "ID",
         "INSERT INTO AVAILABILITY_TEMP (ITEM_ID, SOLDED) VALUES (?, ?)",
         {"77", D("2.000")}},
        {"WRITE_OUT",
         "ID",
         "insert into WRITE_OUT ( OUTITEM, ITEM_ID, OUTCOL, OUTPTR) values (?, ?, ?, ?)",
         {"Бира", 1, D("1.000"), "0"}},
        {"TILLS",
         "ID",
         "insert into TILLS (ID, PRIMARY_SUM, TILL_NUM, MAGAZIN_ID) values (?, ?, ?, ?)",
         {Null, D("100.00"), Null, Null}},
        {"EXPENSES",
         "ID",
         "insert into expenses (EXPENSE_SUM, EXPENSE_TYPE, EXPENSE_DATE, EXPENSE_TIME, PAYED) "
         "values (?, ?, ?, ?, ?)",
         {"12.50", "1", "05.03.2024", "10:00:00", "1"}},
        {"CONTRAGENTS", "ID", "INSERT INTO CONTRAGENTS (OFICENAME) VALUES (?)", {"Родопа ЕООД"}},
        {"CONSUMATION_TYPE",
         "ID",
         "insert into CONSUMATION_TYPE ( CONS_TYPE, PERCENT_SIZE ) values ( ?, ? )",
         {3, "5.00"}},
        {"GROUPS",
         "ID",
         "insert into GROUPS (ID, GROUPNAME, GROUPNUMBER, LASTNUMBER) values (?, ?, ?, ?)",
         {Null, "Напитки", "042", "4200001"}},
        {"AVAILABILITY_REPORT",
         "ID",
         "insert into AVAILABILITY_REPORT (ADATE, TITLE, HAVE, ITEM_ID, MAGAZIN_ID) "
         "values (?, ?, ?, ?, ?)",
         {"05.03.2024", "Хляб", D("3.000"), "12", Null}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Transaction tx = Db().Begin();
        tx.Execute(c.insert, c.params);
        tx.Execute(c.insert, c.params);
        std::string table = c.table, key = c.key;
        Row r =
            *tx.QueryFirst("SELECT COUNT(*) AS N, COUNT(" + key + ") AS KEYED, COUNT(DISTINCT " +
                           key + ") AS DIFFERENT FROM " + table);
        EXPECT_GE(r["N"].AsInt(), 2);
        EXPECT_EQ(r["KEYED"].AsInt(), r["N"].AsInt()) << "a row was left without a key";
        EXPECT_EQ(r["DIFFERENT"].AsInt(), r["N"].AsInt()) << "two rows share a key";
        tx.Rollback();
    }
}

TEST_P(ShopDatabase, CyrillicTextRoundTripsThroughWin1251Storage) {
    // 30 characters: the column counts characters, as code page 1251 has one byte each.
    const std::string name = "Пълнозърнест хляб с ръж 500гр";
    const std::string description = "Ёжко «Звезда» №5 — €1, ъгъл ЮЯ, „кавички“";
    ASSERT_EQ(DecodeUtf8(name).size(), 29u);
    Transaction tx = Db().Begin();
    std::int64_t id = AppendThroughInsertProcedure(
        tx, "ITEMS", {{"ITEM", name + "а"}, {"DESCRIPTION", description}, {"INVOICE", "Б"}});

    Row row = *tx.QueryFirst(
        "SELECT ITEM, DESCRIPTION, INVOICE, CAST(ITEM AS VARCHAR(30) CHARACTER SET OCTETS) AS RAW "
        "FROM ITEMS WHERE ID = ?",
        {id});
    EXPECT_EQ(row["ITEM"].AsString(), name + "а");
    EXPECT_EQ(row["DESCRIPTION"].AsString(), description);
    EXPECT_EQ(row["INVOICE"].AsString(), "Б");
    EXPECT_EQ(row["RAW"].AsString(), Utf8ToCp1251(name + "а"));

    // A lookup by a Cyrillic value finds the row.
    EXPECT_TRUE(
        tx.QueryFirst("SELECT ID FROM ITEMS WHERE ITEM = ? AND INVOICE = ?", {name + "а", "Б"}));

    // A character code page 1251 lacks is refused by the engine, never stored as something else.
    EXPECT_THROW(tx.Execute("UPDATE ITEMS SET ITEM = ? WHERE ID = ?", {"Чай 茶", id}),
                 DatabaseError);
    // Text blobs convert the same way.
    tx.Execute("INSERT INTO EXPENSES (EXPENSE_NOTES) VALUES (?)", {description});
    EXPECT_EQ(
        tx.QueryFirst("SELECT EXPENSE_NOTES FROM EXPENSES WHERE EXPENSE_NOTES = ?", {description})
            ->
            operator[](0)
            .AsString(),
        description);
    tx.Rollback();
}

TEST_P(ShopDatabase, ColumnsReadBackExactly) {
    Transaction tx = Db().Begin();
    Date day{std::chrono::year(2024), std::chrono::December, std::chrono::day(31)};
    tx.Execute("insert into RETAILS (BON_NUMBER, ADATE, ATIME, PRICE, COL, TOTAL_PRICE, RATE, "
               "INVOICE) values (?, ?, ?, ?, ?, ?, ?, ?)",
               {987654, day, TimeOfDay{23, 59, 58}, D("1.005"), D("0.1"), D("0.1"), "20.000", "А"});
    tx.Execute("insert into RETAILS (BON_NUMBER, COL, TOTAL_PRICE) values (?, ?, ?)",
               {987654, D("0.2"), D("0.2")});
    Row r = *tx.QueryFirst("SELECT * FROM RETAILS WHERE BON_NUMBER = ? ORDER BY ID", {987654});
    EXPECT_EQ(r["PRICE"].AsDecimal(), D("1.005"));
    EXPECT_EQ(r["PRICE"].AsString(), "1.005");
    EXPECT_EQ(r["RATE"].AsDecimal(), D("20"));
    EXPECT_EQ(r["ADATE"].AsDate(), day);
    EXPECT_EQ(r["ADATE"].AsString(), "31.12.2024");
    EXPECT_EQ(r["ATIME"].AsString(), "23:59:58");
    EXPECT_EQ(r["INVOICE"].AsString(), "А");
    EXPECT_TRUE(r["OPERATORNAME"].IsNull());
    EXPECT_EQ(r["OPERATORNAME"].AsString(), "");
    EXPECT_EQ(r["REPORT_ID"].AsInt(), 0);
    // "Change the row, or add it when there is none" needs the count of changed rows.
    EXPECT_EQ(
        tx.ExecuteCounting("UPDATE RETAILS SET RATE = ? WHERE BON_NUMBER = ?", {D("9"), 987654}),
        2u);
    EXPECT_EQ(tx.ExecuteCounting("UPDATE RETAILS SET RATE = ? WHERE BON_NUMBER = ?", {D("9"), -1}),
              0u);

    // Sums of exact columns stay exact: 0.1 + 0.2 is 0.3, not 0.30000000000000004.
    Row sum = *tx.QueryFirst(
        "SELECT SUM(TOTAL_PRICE) AS SUMA, SUM(COL) * 3 AS TRIPLE FROM RETAILS WHERE BON_NUMBER = ?",
        {987654});
    EXPECT_EQ(sum["SUMA"].AsDecimal(), D("0.3"));
    EXPECT_EQ(sum["TRIPLE"].AsDecimal(), D("0.9"));
    tx.Rollback();
}

TEST_P(ShopDatabase, AppendThroughInsertProcedureWritesItsOwnNewRow) {
    Transaction tx = Db().Begin();
    Date today = Today();
    std::int64_t key = AppendThroughInsertProcedure(tx, "REPORTS",
                                                    {{"NONFISCALREPORT", D("0.00")},
                                                     {"OPERATOR_ID", 3},
                                                     {"R_DATE", today},
                                                     {"R_TIME", "08:00:00"},
                                                     {"FINISHED", "NOT"},
                                                     {"MAGAZIN_ID", 1}});
    Row last = *tx.QueryFirst("SELECT * FROM REPORTS WHERE REPORT_ID IN (SELECT MAX(REPORT_ID) "
                              "FROM REPORTS) AND FINISHED <> 'FINISHED'");
    EXPECT_EQ(last["REPORT_ID"].AsInt(), key);
    EXPECT_EQ(last["FINISHED"].AsString(), "NOT");
    EXPECT_EQ(last["R_DATE"].AsDate(), today);
    EXPECT_EQ(last["OPERATOR_ID"].AsInt(), 3);
    EXPECT_FALSE(last["REPORT"].IsNull()); // the procedure's default, 0
    EXPECT_EQ(last["REPORT"].AsDecimal(), D("0"));
    tx.Rollback();

    // The append and the filling are one piece of work: undone together.
    Transaction check = Db().Begin();
    EXPECT_FALSE(check.QueryFirst("SELECT 1 FROM REPORTS WHERE REPORT_ID = ?", {key}));
}

TEST_P(ShopDatabase, ALockFromAnotherTillIsMetByTheRetryHelper) {
    std::int64_t row = NewStockRow(D("10.000"));
    Database otherTill = Database::Attach(Name(), TestCredentials());
    const char* sale = "UPDATE AVAIBILITYES SET COL = COL - ? WHERE ID = ?";

    // The other till changes the row and has not committed yet.
    auto holder = std::make_unique<Transaction>(otherTill.Begin());
    holder->Execute(sale, {D("1.000"), row});

    // Without waiting, this till meets the lock at once.
    {
        Transaction tx = Db().Begin();
        try {
            tx.Execute(sale, {D("2.000"), row});
            FAIL() << "the update went through a row locked by another transaction";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.IsLockConflict()) << e.what();
        }
    }

    // A booking that gives up early reports the conflict after its last attempt.
    int attempts = 0;
    try {
        RunBooking(
            Db(),
            [&](Transaction& tx) {
                ++attempts;
                tx.Execute(sale, {D("2.000"), row});
            },
            RetryPolicy{3, std::chrono::milliseconds(1)});
        FAIL() << "the booking succeeded through a held lock";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.IsLockConflict());
    }
    EXPECT_EQ(attempts, 3);

    // The other till commits while this booking is retrying; the booking then goes through and
    // neither change is lost.
    std::atomic<int> tries{0};
    std::thread commitLater([&] {
        // Commits once the booking has met the lock; the deadline only keeps a broken booking
        // from hanging the test.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (tries.load() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        holder->Commit();
    });
    std::int64_t bonNumber = RunBooking(
        Db(),
        [&](Transaction& tx) {
            ++tries;
            tx.Execute(sale, {D("2.000"), row});
            return tx.QueryFirst("SELECT COALESCE(MAX(BON_NUMBER), 0) + 1 FROM RETAILS")
                ->
                operator[](0)
                .AsInt();
        },
        RetryPolicy{500, std::chrono::milliseconds(2)});
    commitLater.join();
    EXPECT_GE(tries.load(), 2);
    EXPECT_GE(bonNumber, 1);
    EXPECT_EQ(StockOf(row), D("7.000"));
}

// A booking that waits for rows: it queues behind the holder instead of failing, goes on as
// soon as the holder commits (repeated once on the committed row, no pause) and gives up when the
// holder never ends.
TEST_P(ShopDatabase, AWaitingBookingQueuesBehindTheHolder) {
    std::int64_t row = NewStockRow(D("10.000"));
    Database otherTill = Database::Attach(Name(), TestCredentials());
    const char* sale = "UPDATE AVAIBILITYES SET COL = COL - ? WHERE ID = ?";
    RetryPolicy waiting;
    waiting.lockWait = std::chrono::seconds(1);

    auto holder = std::make_unique<Transaction>(otherTill.Begin());
    holder->Execute(sale, {D("1.000"), row});
    EXPECT_THROW(RunBooking(
                     Db(),
                     [&](Transaction& tx) {
                         tx.Execute(sale, {D("2.000"), row});
                     },
                     waiting),
                 DatabaseError); // the lock wait ran out: no attempt after it

    waiting.lockWait = std::chrono::seconds(20);
    std::thread commitSoon([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        holder->Commit();
    });
    const std::uint64_t retriesBefore = Db().Retries();
    int attempts = 0;
    RunBooking(
        Db(),
        [&](Transaction& tx) {
            ++attempts;
            tx.Execute(sale, {D("2.000"), row});
        },
        waiting);
    commitSoon.join();
    EXPECT_EQ(attempts, 2); // waited, met the committed change, went through on it
    EXPECT_EQ(Db().Retries() - retriesBefore, 1u);
    EXPECT_EQ(StockOf(row), D("7.000"));
}

// A transaction that commits each statement as it ends: the statement's change is committed and
// its row free for others before the transaction ends; a statement that fails leaves nothing.
TEST_P(ShopDatabase, EachStatementCommitsAsItEnds) {
    std::int64_t row = NewStockRow(D("10.000"));
    Database otherTill = Database::Attach(Name(), TestCredentials());
    Transaction tx = Db().Begin({}, std::chrono::seconds(1), true);
    tx.Execute("UPDATE AVAIBILITYES SET COL = COL - 1 WHERE ID = ?", {row});
    RunBooking(otherTill, [&](Transaction& other) { // no wait: the row is free already
        other.Execute("UPDATE AVAIBILITYES SET COL = COL - 2 WHERE ID = ?", {row});
    });
    EXPECT_THROW(
        tx.Execute("UPDATE AVAIBILITYES SET COL = COL - 1 WHERE ID = ? AND 1 / 0 = 1", {row}),
        DatabaseError);
    tx.Rollback();
    EXPECT_EQ(StockOf(row), D("7.000"));
}

// The look-up transaction stays open and still reads what others commit after it began; its
// reads cost one exchange each, and a single row comes with its execution.
TEST_P(ShopDatabase, LookupsReadWhatOthersCommitInOneExchange) {
    std::int64_t row = NewStockRow(D("10.000"));
    const char* stock = "SELECT COL FROM AVAIBILITYES WHERE ID = ?";
    EXPECT_EQ(Db().Lookups().QuerySingle(stock, {row})[0].AsDecimal(), D("10.000"));

    Database otherTill = Database::Attach(Name(), TestCredentials());
    RunBooking(otherTill, [&](Transaction& tx) {
        tx.Execute("UPDATE AVAIBILITYES SET COL = 4 WHERE ID = ?", {row});
    });
    const std::uint64_t before = Db().RoundTrips();
    EXPECT_EQ(Db().Lookups().QuerySingle(stock, {row})[0].AsDecimal(), D("4.000"));
    EXPECT_EQ(Db().RoundTrips() - before, 1u);
    EXPECT_THROW(Db().Lookups().QuerySingle("SELECT COL FROM AVAIBILITYES WHERE ID = -1"),
                 DatabaseError);
    // Read-only: the look-ups never write.
    EXPECT_THROW(Db().Lookups().Execute("UPDATE AVAIBILITYES SET COL = 5 WHERE ID = ?", {row}),
                 DatabaseError);
    Db().Detach(); // ends the look-up transaction with the connection
}

// A snapshot reads the database as it was when it began, whatever others commit meanwhile, and
// never writes.
TEST_P(ShopDatabase, SnapshotSeesTheDatabaseAsItBegan) {
    std::int64_t row = NewStockRow(D("10.000"));
    const char* stock = "SELECT COL FROM AVAIBILITYES WHERE ID = ?";
    Transaction snapshot = Db().BeginSnapshot();
    EXPECT_EQ(snapshot.QuerySingle(stock, {row})[0].AsDecimal(), D("10.000"));

    Database otherTill = Database::Attach(Name(), TestCredentials());
    RunBooking(otherTill, [&](Transaction& tx) {
        tx.Execute("UPDATE AVAIBILITYES SET COL = COL - 6 WHERE ID = ?", {row});
    });
    EXPECT_EQ(snapshot.QuerySingle(stock, {row})[0].AsDecimal(), D("10.000"));
    EXPECT_THROW(snapshot.Execute("UPDATE AVAIBILITYES SET COL = 5 WHERE ID = ?", {row}),
                 DatabaseError);
    snapshot.Commit();
    EXPECT_EQ(StockOf(row), D("4.000"));
}

TEST_P(ShopDatabase, FailuresCarryTheEngineMessage) {
    Transaction tx = Db().Begin();
    try {
        tx.Query("SELECT * FROM AVAILABILITIES");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("Table unknown"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("AVAILABILITIES"), std::string::npos) << e.what();
    }
    // A failed statement leaves the transaction usable.
    EXPECT_TRUE(tx.QueryFirst("SELECT COUNT(*) FROM RATES"));
    try {
        tx.Execute("UPDATE ITEMS SET ITEM = ? WHERE ID = ?", {std::string(31, 'x'), 1});
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("truncation"), std::string::npos) << e.what();
    }
    EXPECT_THROW(tx.Execute("UPDATE ITEMS SET ITEM = ? WHERE ID = ?", {"x"}), DatabaseError);
}

TEST_P(ShopDatabase, ConnectsWithTheParameterLinesAsWritten) {
    ConnectionParams credentials = TestCredentials();
    Database db =
        Database::Attach(Name(), std::vector<std::string>{"user_name=" + credentials.user,
                                                          "password=" + credentials.password});
    Transaction tx = db.Begin();
    EXPECT_EQ(tx.QueryFirst("SELECT CURRENT_USER FROM RDB$DATABASE")->operator[](0).AsString(),
              "SYSDBA");
    if (GetParam() == Engine::Server) {
        // Through the server the password of the line is what counts.
        EXPECT_THROW(Database::Attach(
                         Name(), std::vector<std::string>{"user_name=SYSDBA", "password=wrong"}),
                     DatabaseError);
    }
}
