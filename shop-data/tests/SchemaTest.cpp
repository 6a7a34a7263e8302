// The schema as the programs use it: the rows they expect, the work tables they fill by
// position, the day closure's exponent-form numbers, the administrators' database and the
// consistency checks of tavren-db.

#include "Schema.h"
#include "Cp1251.h"
#include "PasswordCoding.h"
#include "RegionalFormats.h"
#include "ShopCheck.h"
#include "TestShop.h"

#include <gtest/gtest.h>

using namespace shopdata;
using namespace shoptest;

namespace {

// Throws on text it does not take, so a wrong expected value fails loudly.
Decimal D(const char* text) {
    return Decimal::FromString(text);
}

Date Day(int y, unsigned m, unsigned d) {
    return Date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

// Dereferences the first row of QueryFirst, so the query must return a row (COUNT(*) without GROUP
// BY does), and reads its first column as an integer.
std::int64_t Count(Transaction& tx, const std::string& sql, const Params& params = {}) {
    return tx.QueryFirst(sql, params)->operator[](0).AsInt();
}

} // namespace

// Each test gets a fresh shop database copied into its own temporary folder and attached through
// the embedded engine. folder_ is declared before db_, so the Database is destroyed before the
// folder and its file are removed.
class ShopSchema : public ::testing::Test {
  protected:
    void SetUp() override {
        name_ = NewDatabase(DatabaseKind::Shop, Engine::Embedded, folder_, "AD.GDB");
        db_ = std::make_unique<Database>(Database::Attach(name_, TestCredentials()));
    }
    Database& Db() { return *db_; }

    // A receipt line as the closing of a receipt writes it.
    static void Sale(Transaction& tx, int bon, const Date& day, const char* time, int operatorId,
                     const char* operatorName, const char* article, const char* total,
                     const char* quantity = "1.000") {
        // ID is Null so the database assigns the key. PRICE and TOTAL_PRICE both take the line
        // total, while item name and invoice letter are fixed.
        tx.Execute("insert into RETAILS (ID, BON_NUMBER, ADATE, ATIME, ITEM, PRICE, COL, "
                   "INVOICE, OPERATORNAME, OPERATOR_ID, TOTAL_PRICE, ARTNUM) "
                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {Null, bon, day, time, "Артикул", total, quantity, "Б", operatorName, operatorId,
                    total, article});
    }

    TempFolder folder_;
    std::string name_;
    std::unique_ptr<Database> db_;
};

// The schema scripts seed four rate letters, eight free operator places, one consumption type,
// expense types 1 and 2 and group 1.
TEST_F(ShopSchema, HoldsTheRowsTheProgramsNeverInsert) {
    Transaction tx = Db().Begin();
    // The cast to OCTETS exposes the stored byte, showing RATE_CHAR holds code page 1251, where А
    // to Г are the bytes 0xC0 to 0xC3.
    std::vector<Row> rates = tx.Query(
        "SELECT RATE_CHAR, CAST(RATE_CHAR AS CHAR(1) CHARACTER SET OCTETS) AS RAW FROM RATES "
        "ORDER BY ID");
    ASSERT_EQ(rates.size(), 4u);
    const char* letters[] = {"А", "Б", "В", "Г"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rates[i]["RATE_CHAR"].AsString(), letters[i]);
        EXPECT_EQ(rates[i]["RAW"].AsString(), std::string(1, static_cast<char>(0xC0 + i)));
    }
    std::vector<Row> places = tx.Query("SELECT ID, NAME FROM OPERATORS ORDER BY ID");
    ASSERT_EQ(places.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(places[i]["ID"].AsInt(), i + 1);
        EXPECT_EQ(places[i]["NAME"].AsString(), "") << "a fresh place is free";
    }
    EXPECT_EQ(Count(tx, "SELECT COUNT(*) FROM CONSUMATION_TYPE"), 1);
    EXPECT_EQ(Count(tx, "SELECT COUNT(*) FROM EXPENSE_TYPES WHERE ID IN (1, 2)"), 2);
    EXPECT_EQ(Count(tx, "SELECT COUNT(*) FROM GROUPS WHERE ID = 1"), 1);
    // The keys given to those rows are behind the generators, so new rows do not collide.
    EXPECT_TRUE(CheckShopDatabase(Db()).empty());
    // The version recorded in the database must equal the one the scripts give for this kind.
    EXPECT_EQ(SchemaVersion(Db()), CurrentSchemaVersion(DatabaseKind::Shop));
}

// The report and chart statements insert into the work tables by position from a SELECT
// without a column list; column order and types must take exactly what they select.
TEST_F(ShopSchema, WorkTablesTakeThePositionalInsertsOfTheReports) {
    Transaction tx = Db().Begin();
    Date day = Day(2024, 3, 5);
    // Receipt 1 has two articles by operator 2 at 01:15:30, and receipt 2 has one by operator 3 at
    // 09:00:00, so only receipt 1 falls in the first two-hour slot.
    Sale(tx, 1, day, "01:15:30", 2, "Иван Стоянов", "200001", "3.50");
    Sale(tx, 1, day, "01:15:30", 2, "Иван Стоянов", "200002", "1.25");
    Sale(tx, 2, day, "09:00:00", 3, "Елена Димитрова", "200001", "2.00");
    // Dates are passed as day.month.year text, and the database converts them.
    Params range{"05.03.2024", "05.03.2024"};

    // Hours view of the turnover report.
    tx.Execute("insert into temptable  SELECT SUM(TOTAL_PRICE) AS SUMA, ADATE, ATIME, "
               "OPERATORNAME AS OPERATORNAEM FROM retails WHERE ADATE BETWEEN ? AND ? AND ATIME "
               "BETWEEN '00:00:01' AND '02:00:00' GROUP BY ADATE, ATIME, OPERATORNAME",
               range);
    // The first slot is labelled by overwriting ATIME with a 19-character text, so TEMPTABLE.ATIME
    // must be a text column at least that wide.
    tx.Execute("update temptable set ATIME='00:00:00 - 02:00:00'");
    // Regrouping merges the two lines of receipt 1 into one row: 3.50 + 1.25 = 4.75.
    tx.Execute("INSERT INTO HOWER_REPORT_TEMP SELECT SUM(SUMA) AS SUMA, ADATE, ATIME, OPERATORNAEM "
               "FROM TEMPTABLE GROUP BY ADATE, ATIME, OPERATORNAEM");
    Row hour = *tx.QueryFirst("SELECT * FROM HOWER_REPORT_TEMP");
    EXPECT_EQ(hour["SUMA"].AsDecimal(), D("4.75"));
    EXPECT_EQ(hour["ATIME"].AsString(), "00:00:00 - 02:00:00");
    // The SELECT aliases its fourth column OPERATORNAEM, but the positional insert lands it in the
    // table's OPERATORNAME.
    EXPECT_EQ(hour["OPERATORNAME"].AsString(), "Иван Стоянов");

    tx.Execute("INSERT INTO operator_report_temp SELECT OPERATORNAME, ADATE, SUM(TOTAL_PRICE) FROM "
               "RETAILS GROUP BY ADATE, OPERATORNAME");
    // Two operators on one day give two rows.
    EXPECT_EQ(Count(tx, "SELECT COUNT(*) FROM OPERATOR_REPORT_TEMP"), 2);

    // Day chart: the sale time first lands in INTERVAL as text, then becomes the label.
    tx.Execute(
        "INSERT INTO HOUER_TEMP SELECT ADATE, ATIME, SUM(TOTAL_PRICE) AS TOTAL_PRICE, ARTNUM "
        "AS ARTICUL, ATIME As interval FROM retails WHERE ADATE=? GROUP BY ADATE, ATIME, "
        "ARTNUM",
        {"05.03.2024"});
    // Every sale time in the first slot becomes the label 00:00:01, so the later GROUP BY INTERVAL
    // sums them.
    tx.Execute("UPDATE houer_temp SET INTERVAL='00:00:01' WHERE INTERVAL BETWEEN '00:00:01' and "
               "'02:00:00'");
    // A zero row gives the chart a point for the 02:00:01 slot even without sales.
    tx.Execute("INSERT INTO HOUER_TEMP (INTERVAL, ADATE, ATIME, TOTAL_PRICE) VALUES ('02:00:01', "
               "?, '02:00:01', '0.000')",
               {"05.03.2024"});
    // There are three points: 00:00:01 with 4.75, the zero row, and the 09:00:00 sale left
    // unlabelled. ORDER BY 2 sorts the HH:MM:SS text, which follows the time.
    std::vector<Row> points = tx.Query("SELECT SUM(TOTAL_PRICE) AS TOTAL_PRICE, INTERVAL FROM "
                                       "HOUER_TEMP WHERE ADATE=? GROUP BY INTERVAL ORDER BY 2",
                                       {"05.03.2024"});
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0]["INTERVAL"].AsString(), "00:00:01");
    EXPECT_EQ(points[0]["TOTAL_PRICE"].AsDecimal(), D("4.75"));

    // ARTS_TEMP1 takes a time as interval and ARTS_TEMP2 a date. Article 200001 sold at two times,
    // so each table gets two rows.
    tx.Execute(
        "INSERT INTO ARTS_TEMP1 SELECT ADATE, ATIME, SUM(TOTAL_PRICE) AS TOTAL_PRICE, ARTNUM "
        "AS ARTICUL, ATIME As interval, SUM(COL) AS COL FROM retails WHERE ADATE=? AND "
        "ARTNUM=? GROUP BY ADATE, ATIME, ARTNUM",
        {"05.03.2024", "200001"});
    tx.Execute(
        "INSERT INTO ARTS_TEMP2 SELECT ADATE, ATIME, SUM(TOTAL_PRICE) AS TOTAL_PRICE, ARTNUM "
        "AS ARTICUL, ADATE As interval, SUM(COL) AS COL FROM retails WHERE ADATE BETWEEN ? "
        "AND ? AND ARTNUM=? GROUP BY ADATE, ATIME, ARTNUM",
        {"05.03.2024", "05.03.2024", "200001"});
    EXPECT_EQ(Count(tx, "SELECT COUNT(*) FROM ARTS_TEMP1"), 2);
    EXPECT_EQ(Count(tx, "SELECT COUNT(*) FROM ARTS_TEMP2"), 2);

    // Operator 2 sold two articles in the first slot, and grouping by ARTNUM gives two rows. The
    // operator 3 insert adds one, with ATIME and interval null, which those columns must allow.
    tx.Execute("INSERT INTO OPERATORS_TEMP SELECT ADATE, '00:00:01' AS ATIME, SUM(TOTAL_PRICE) AS "
               "TOTAL_PRICE, '00:00:01' As interval, OPERATOR_ID AS OPERATOR_ID FROM retails "
               "WHERE ADATE=? AND ATIME BETWEEN '00:00:01' AND '02:00:00' AND OPERATOR_ID = 2 "
               "GROUP BY ADATE, ARTNUM, OPERATOR_ID",
               {"05.03.2024"});
    tx.Execute("INSERT INTO OPERATORS_TEMP SELECT ADATE, null AS ATIME, SUM(TOTAL_PRICE) AS "
               "TOTAL_PRICE, null As interval, OPERATOR_ID AS OPERATOR_ID FROM retails WHERE "
               "ADATE = ? AND OPERATOR_ID = 3 GROUP BY ADATE, OPERATOR_ID",
               {"05.03.2024"});
    EXPECT_EQ(Count(tx, "SELECT COUNT(*) FROM OPERATORS_TEMP"), 3);

    // HUMANS counts distinct receipts in the slot, while date and clock are text literals
    // converted on insert.
    tx.Execute("INSERT INTO VISITS_TEMP SELECT '05.03.2024' AS VISIT_ON, '00:00:01' AS "
               "VISIT_CLOCK, count(DISTINCT BON_NUMBER) AS HUMANS FROM RETAILS WHERE ADATE = "
               "'05.03.2024' AND ATIME BETWEEN '00:00:01' AND '02:00:00' GROUP BY ADATE");
    tx.Execute("INSERT INTO VISITS_TEMP (VISIT_ON, VISIT_CLOCK, HUMANS) VALUES ('05.03.2024', "
               "'02:00:01','0')");
    std::vector<Row> visits = tx.Query("SELECT * FROM VISITS_TEMP ORDER BY VISIT_CLOCK ASC");
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[0]["HUMANS"].AsInt(), 1) << "a receipt of several lines is one visit";
    // VISIT_ON reads back as a date, so the database converted the literal.
    EXPECT_EQ(visits[0]["VISIT_ON"].AsDate(), day);
}

// The day closure writes its numbers into the history in the exponent form and lets the
// database convert them; the history's day, month and year follow the date.
TEST_F(ShopSchema, DayClosureNumbersArriveExactly) {
    // Each quantity goes through FormatExponent into the numeric HAVE and REMIND columns and must
    // read back exactly equal.
    Transaction tx = Db().Begin();
    const char* quantities[] = {"12.5", "0.001", "-3.25", "123456.789", "0"};
    for (const char* q : quantities) {
        SCOPED_TRACE(q);
        std::string text = FormatExponent(D(q));
        // DDAY, DMONTH and DYEAR are not inserted, so the database fills them from ADATE. A leap
        // day checks that, and ITEM_ID goes in as text.
        tx.Execute("insert into AVAILABILITY_REPORT (ADATE, TITLE, HAVE, REMIND, ITEM_ID, MONEY) "
                   "values (?, ?, ?, ?, ?, ?)",
                   {"29.02.2024", "Проба", text, text, "5", Null});
        // The newest row is the one with the highest ID, which relies on keys rising with each
        // insert.
        Row r = *tx.QueryFirst("SELECT HAVE, REMIND, MONEY, DDAY, DMONTH, DYEAR FROM "
                               "AVAILABILITY_REPORT WHERE ID = (SELECT MAX(ID) FROM "
                               "AVAILABILITY_REPORT)");
        EXPECT_EQ(r["HAVE"].AsDecimal(), D(q));
        EXPECT_EQ(r["REMIND"].AsDecimal(), D(q));
        EXPECT_TRUE(r["MONEY"].IsNull());
        EXPECT_EQ(r["DDAY"].AsInt(), 29);
        EXPECT_EQ(r["DMONTH"].AsInt(), 2);
        EXPECT_EQ(r["DYEAR"].AsInt(), 2024);
    }
}

// Builds an administrators' database in its own folder, without the fixture.
TEST(AdminSchema, KeysAndTheServerRegistry) {
    TempFolder folder;
    std::string name = NewDatabase(DatabaseKind::Admin, Engine::Embedded, folder, "ADMIN.GDB");
    Database db = Database::Attach(name, TestCredentials());
    Transaction tx = db.Begin();
    // New administrators leave the key to the database; a 20-character password fits coded.
    std::string password = "Pa55word-Pa55word-20";
    ASSERT_EQ(password.size(), 20u);
    // Both rows pass ID as Null and store the same coded password.
    for (const char* who : {"Мария Иванова", "Петър Колев"})
        tx.Execute("insert into ADMINISTRATORS  (ID, ADMIN_NAME, ADMIN_PASS) values (?, ?, ?)",
                   {Null, who, EncodePassword(password)});
    // Two distinct keys for one coded form show that the database assigned different keys and the
    // coding is stable, so a lookup by ADMIN_PASS finds both.
    EXPECT_EQ(Count(tx, "SELECT COUNT(DISTINCT ID) FROM ADMINISTRATORS WHERE ADMIN_PASS = ?",
                    {EncodePassword(password)}),
              2);

    // An explicit key of 50 sits ahead of the generator, and the insert procedure must still
    // return a key above it.
    tx.Execute("INSERT INTO SERVERS_ACCESS (ID, SERVER_NUM, SERVER_IP) VALUES (50, 7, 'Local')");
    std::int64_t key = AppendThroughInsertProcedure(tx, "SERVERS_ACCESS",
                                                    {{"SERVER_NUM", 8},
                                                     {"SERVER_NAME", "Магазин Лозенец"},
                                                     {"SERVER_IP", "192.168.1.20"},
                                                     {"SERVER_PATH", "/opt/tavren/DATA/AD.GDB"},
                                                     {"SERVER_USER", EncodePassword("SYSDBA")},
                                                     {"SERVER_PASS", EncodePassword("plumtrove")},
                                                     {"TILLS", 1},
                                                     {"TILL_NUM", 1}});
    EXPECT_GT(key, 50);
    Row entry = *tx.QueryFirst("SELECT * FROM SERVERS_ACCESS WHERE ID = ?", {key});
    EXPECT_EQ(entry["SERVER_NAME"].AsString(), "Магазин Лозенец");
    // The stored server password decodes back, since it has only table characters.
    EXPECT_EQ(DecodePassword(entry["SERVER_PASS"].AsString()), "plumtrove");
    EXPECT_EQ(SchemaVersion(db), CurrentSchemaVersion(DatabaseKind::Admin));
}

// Semicolons inside line comments, block comments, quoted strings with doubled quotes and quoted
// names do not end a statement. SET TERM switches the terminator and is not returned itself.
// Comments, terminators and trailing blanks are stripped.
TEST(SqlScripts, SplitLikeIsql) {
    auto statements =
        SplitSqlScript("-- a comment; with a semicolon\n"
                       "CREATE TABLE T (S VARCHAR(5) DEFAULT ';');\n"
                       "/* block; comment */ INSERT INTO T VALUES ('it''s; fine');\n"
                       "SET TERM ^ ;\n"
                       "CREATE PROCEDURE P AS BEGIN INSERT INTO T VALUES ('x'); END^\n"
                       "SET TERM ; ^\n"
                       "SELECT \"S;\" FROM T;  \n");
    ASSERT_EQ(statements.size(), 4u);
    EXPECT_EQ(statements[0], "CREATE TABLE T (S VARCHAR(5) DEFAULT ';')");
    EXPECT_EQ(statements[1], "INSERT INTO T VALUES ('it''s; fine')");
    EXPECT_EQ(statements[2], "CREATE PROCEDURE P AS BEGIN INSERT INTO T VALUES ('x'); END");
    EXPECT_EQ(statements[3], "SELECT \"S;\" FROM T");
}

// Each fault is committed into a fresh copy of the shop and must be reported.
TEST_F(ShopSchema, ConsistencyCheckFindsEachFault) {
    // Each fault has its statements with parameters and a text the single reported problem must
    // contain.
    struct Fault {
        const char* name;
        std::vector<std::pair<const char*, Params>> statements;
        const char* reportMentions;
    };
    // AVAIBILITYES.COL is the stock and AVAILABILITY_TEMP the movement sheet. With HAVE 10 and
    // SOLDED 2, REMIND 8 fits but stock 9 does not, and REMIND 7 does not follow from 10 − 2. Key
    // 100 runs past GEN_RETAILS_ID.
    const std::vector<Fault> faults = {
        {"stock differs from the movement sheet",
         {{"INSERT INTO AVAIBILITYES (COL, ITEM_ID) VALUES (9, 5)", {}},
          {"INSERT INTO AVAILABILITY_TEMP (ITEM_ID, HAVE, SOLDED, REMIND) VALUES ('5', 10, 2, 8)",
           {}}},
         "differs from REMIND"},
        {"REMIND does not follow from the movements",
         {{"INSERT INTO AVAIBILITYES (COL, ITEM_ID) VALUES (7, 6)", {}},
          {"INSERT INTO AVAILABILITY_TEMP (ITEM_ID, HAVE, SOLDED, REMIND) VALUES ('6', 10, 2, 7)",
           {}}},
         "does not follow"},
        {"a receipt over two days",
         {{"insert into RETAILS (BON_NUMBER, ADATE, OPERATOR_ID) values (4, '01.03.2024', 1)", {}},
          {"insert into RETAILS (BON_NUMBER, ADATE, OPERATOR_ID) values (4, '02.03.2024', 1)", {}}},
         "Receipt 4"},
        {"a receipt of two operators",
         {{"insert into RETAILS (BON_NUMBER, ADATE, OPERATOR_ID) values (5, '01.03.2024', 1)", {}},
          {"insert into RETAILS (BON_NUMBER, ADATE, OPERATOR_ID) values (5, '01.03.2024', 2)", {}}},
         "Receipt 5"},
        {"a pending delivery line of no article",
         {{"INSERT INTO SUPPLY (ITEM_ID, SUPPLYCOL, SUPPLYPTR) VALUES (4242, 1, 0)", {}}},
         "Pending delivery line"},
        {"a pending write-out line of no article",
         {{"INSERT INTO WRITE_OUT (ITEM_ID, OUTCOL, OUTPTR) VALUES (4242, 1, 0)", {}}},
         "Pending write-out line"},
        {"a generator behind its keys",
         {{"INSERT INTO RETAILS (ID, BON_NUMBER) VALUES (100, 1)", {}}},
         "GEN_RETAILS_ID"},
    };
    // A recorded line of a deleted article is history, not a fault.
    {
        Transaction tx = Db().Begin();
        // SUPPLYPTR 1 marks the line as recorded, so an unknown article is accepted; the pending
        // faults use 0.
        tx.Execute("INSERT INTO SUPPLY (ITEM_ID, SUPPLYCOL, SUPPLYPTR) VALUES (4243, 1, 1)");
        tx.Commit();
    }
    EXPECT_TRUE(CheckShopDatabase(Db()).empty());

    // Each fault gets its own fresh database so faults cannot hide one another, and exactly one
    // problem must be reported.
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        TempFolder folder;
        Database db = Database::Attach(
            NewDatabase(DatabaseKind::Shop, Engine::Embedded, folder, "AD.GDB"), TestCredentials());
        Transaction tx = db.Begin();
        for (const auto& [sql, params] : f.statements)
            tx.Execute(sql, params);
        // Committed before the check, which is given the Database rather than this transaction.
        tx.Commit();
        std::vector<std::string> problems = CheckShopDatabase(db);
        // On a wrong count the first problem text, if any, is shown.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front());
        EXPECT_NE(problems.front().find(f.reportMentions), std::string::npos) << problems.front();
    }
}
