// Speed of the shop database layer on a catalogue of 100 000 articles: looking an article up by
// barcode and by article number, and booking a receipt of ten lines in one transaction, through
// the embedded engine and through a Firebird server on loopback. Beside the receipt runs the
// floor: the same ten journal rows as plain INSERTs straight through the client library, and
// the same INSERTs through our layer; the gap between those two is the layer's own cost.
//
// Server runs need TAVREN_TEST_FB_SERVER ("127.0.0.1/3051"), for example:
//   dir=$(mktemp -d); export TAVREN_TEST_FB_SERVER=$(shop-data/tests/firebird-server start $dir)
//   build/bin/bench_shopdata_booking; shop-data/tests/firebird-server stop $dir
// Synchronous writes are off in the bench databases, so the numbers show the engine and the
// layer rather than the disk; a shop's database keeps them on.

#include "Database.h"
#include "RegionalFormats.h"
#include "Schema.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <firebird/Interface.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace shopdata;

namespace {

// Catalogue size; Picks draws from 1 to Articles, so every drawn index has an article that
// BuildCatalogue built.
constexpr int Articles = 100000;
// Lines in each booked receipt, and the unit of items_per_second in the three receipt benchmarks,
// since SetItemsProcessed multiplies the iterations by it.
constexpr int LinesPerReceipt = 10;

// The password comes from TAVREN_TEST_FB_PASSWORD when that is set; the same parameters serve the
// layer and the plain client-library attachment.
ConnectionParams Credentials() {
    const char* password = std::getenv("TAVREN_TEST_FB_PASSWORD");
    return ConnectionParams{"SYSDBA", password ? password : "plumtrove", ""};
}

// Index i gives a 13-digit barcode: "380", then i as nine zero-padded digits, then a check digit
// from weights 1 and 3 alternating from the left. For i = 1, 380000000001 weighs 3·1 + 8·3 + 1·3 =
// 30, so the check digit is (10 − 0) % 10 = 0 and the barcode is 3800000000010.
std::string Barcode(int i) {
    // Twelve digits and the terminator fit in sixteen bytes for any i up to 999999999.
    char digits[16];
    std::snprintf(digits, sizeof digits, "380%09d", i);
    int sum = 0;
    for (int k = 0; k < 12; ++k)
        sum += (digits[k] - '0') * (k % 2 ? 3 : 1);
    return std::string(digits) + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Seven digits for every catalogue index: 1 gives 1000001 and 100000 gives 1100000.
std::string ArticleNumber(int i) {
    return std::to_string(1000000 + i);
}

// Fills a new database in one transaction, with one ITEMS row and one AVAIBILITYES stock row per
// article; it is timed and reported on stderr before any benchmark reads or books against it.
void BuildCatalogue(const std::string& name) {
    auto start = std::chrono::steady_clock::now();
    Database db = CreateShopDatabase(name, Credentials(), false);
    Transaction tx = db.Begin();
    for (int i = 1; i <= Articles; ++i) {
        std::string barcode = Barcode(i), article = ArticleNumber(i);
        // Prices repeat every 2000 articles: i = 1 gives 109 at scale 2, and i = 1999 gives 20089.
        Decimal price(99 + (i % 2000) * 10, 2);
        // RETURNING ID hands back the generated key, so the stock row can point at its article
        // through ITEM_ID.
        std::int64_t id =
            tx.QueryFirst("insert into ITEMS (BARCODE, ARTICUL, GRP_NUM, GRP_NAME, INVOICE, ITEM, "
                          "DESCRIPTION, PRICE, BUY_PRICE) values (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                          "RETURNING ID",
                          {barcode, article, "001", "Общи стоки", "Б", "Артикул " + article,
                           "Описание на артикул " + article, price, price})
                ->
                operator[](0)
                .AsInt();
        tx.Execute("insert into AVAIBILITYES (BARCODE, ARTNUM, COL, ITEM_ID) values (?, ?, ?, ?)",
                   {barcode, article, Decimal(1000000, 0), id});
    }
    tx.Commit();
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
    std::cerr << "catalogue of " << Articles << " articles built in " << seconds.count() << " s\n";
}

// Article numbers of the receipts, the same for every engine.
std::vector<int> Picks(int count) {
    // The fixed seed gives every call the same sequence, so each engine looks up and books the
    // same articles.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> article(1, Articles);
    std::vector<int> picks(count);
    for (int& p : picks)
        p = article(random);
    return picks;
}

// Times one lookup per iteration on the given column, cycling through 4096 fixed picks inside one
// transaction that stays open for the whole run and commits after it.
void LookUp(benchmark::State& state, const std::string& name, const char* column) {
    Database db = Database::Attach(name, Credentials());
    Transaction tx = db.Begin();
    // The column is spliced into the SQL text, so only the two column names that main passes
    // belong here.
    std::string sql = std::string("SELECT * FROM ITEMS WHERE ") + column + " = ?";
    bool byBarcode = std::string(column) == "BARCODE";
    std::vector<int> picks = Picks(4096);
    std::size_t k = 0;
    for (auto _ : state) {
        // k wraps modulo 4096, so a long run repeats the same picks in the same order.
        int i = picks[k++ % picks.size()];
        std::optional<Row> row = tx.QueryFirst(sql, {byBarcode ? Barcode(i) : ArticleNumber(i)});
        if (!row) state.SkipWithError("article not found");
        benchmark::DoNotOptimize(row);
    }
    tx.Commit();
}

// A receipt as the till books it: the open turnover record, the receipt number, and per line the
// journal row, the movement sheet and the stock, all in one transaction.
void BookReceipt(Database& db, const std::vector<int>& lines, Date day, TimeOfDay time) {
    RunBooking(db, [&](Transaction& tx) {
        // The latest turnover record is reused only while it is not marked FINISHED; otherwise a
        // new one is appended with FINISHED 'NOT', and later receipts of the run find and reuse
        // it.
        std::optional<Row> report =
            tx.QueryFirst("SELECT REPORT_ID FROM REPORTS WHERE REPORT_ID IN (SELECT "
                          "MAX(REPORT_ID) FROM REPORTS) AND FINISHED <> 'FINISHED'");
        std::int64_t reportId =
            report ? (*report)[0].AsInt()
                   : AppendThroughInsertProcedure(tx, "REPORTS",
                                                  {{"NONFISCALREPORT", Decimal(0, 2)},
                                                   {"OPERATOR_ID", 2},
                                                   {"R_DATE", day},
                                                   {"R_TIME", FormatTime(time)},
                                                   {"FINISHED", "NOT"},
                                                   {"MAGAZIN_ID", 1}});
        // The receipt number is one past the highest in the journal, read inside the same
        // transaction as the rows it numbers.
        std::int64_t bon =
            tx.QueryFirst("SELECT MAX(BON_NUMBER) FROM RETAILS")->operator[](0).AsInt() + 1;
        Decimal total;
        for (int i : lines) {
            Row item = *tx.QueryFirst("SELECT ID, ITEM, DESCRIPTION, GRP_NUM, PRICE, ARTICUL, "
                                      "INVOICE FROM ITEMS WHERE BARCODE = ?",
                                      {Barcode(i)});
            // Each line sells one unit at the catalogue price; the line totals are summed and
            // added to the report after the loop.
            Decimal price = item["PRICE"].AsDecimal(), quantity(1, 0);
            Decimal lineTotal = LineTotal(quantity, price);
            total += lineTotal;
            // NETO_PRICE is the price net of a rate of 20, rounded to two decimals, and the same
            // 20 is stored in RATE; ID is sent as Null.
            tx.Execute("insert into RETAILS (ID, BON_NUMBER, ADATE, ATIME, ITEM, DESCRIPTION, "
                       "GRP_NUM, PRICE, COL, INVOICE, NETO_PRICE, BRUTO, OPERATORNAME, "
                       "OPERATOR_ID, TOTAL_PRICE, ARTNUM, REPORT_ID, RATE) values (?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {Null, bon, day, time, item["ITEM"], item["DESCRIPTION"], item["GRP_NUM"],
                        price, quantity, item["INVOICE"],
                        NetPrice(price, Decimal(20, 0)).Rounded(2), price.Rounded(2),
                        "Георги Петров", 2, lineTotal, item["ARTICUL"], reportId, Decimal(20, 0)});
            std::string itemId = item["ID"].AsString();
            // ExecuteCounting returns the number of rows changed; zero means the article has no
            // AVAILABILITY_TEMP row yet, so one is appended instead.
            if (tx.ExecuteCounting(
                    "update AVAILABILITY_TEMP set SOLDED = SOLDED + ?, REMIND = REMIND - ? "
                    "where ITEM_ID = ?",
                    {quantity, quantity, itemId}) == 0) {
                // Stock is read before the AVAIBILITYES update below, so HAVE holds the stock
                // before this sale and REMIND the stock after it; swapping the two steps would
                // make both one unit low.
                Decimal stock =
                    tx.QueryFirst("SELECT COL FROM AVAIBILITYES WHERE ITEM_ID = ?", {item["ID"]})
                        ->
                        operator[](0)
                        .AsDecimal();
                AppendThroughInsertProcedure(tx, "AVAILABILITY_TEMP",
                                             {{"ADATE", day},
                                              {"BARCODE", Barcode(i)},
                                              {"TITLE", item["ITEM"]},
                                              {"HAVE", stock},
                                              {"SOLDED", quantity},
                                              {"REMIND", stock - quantity},
                                              {"INOMM", Decimal(0, 3)},
                                              {"ARTNUM", item["ARTICUL"]},
                                              {"ITEM_ID", itemId}});
            }
            tx.Execute("update AVAIBILITYES set COL = COL - ? where ITEM_ID = ?",
                       {quantity, item["ID"]});
        }
        // Adds the receipt total to both turnover columns, in the same transaction as the
        // receipt's lines.
        tx.Execute("update REPORTS set REPORT = REPORT + ?, NONFISCALREPORT = NONFISCALREPORT + ? "
                   "where REPORT_ID = ?",
                   {total, total, reportId});
    });
}

// Books one receipt per iteration on one attachment; the picks cycle through 640 fixed indices,
// ten per receipt, so the 65th receipt repeats the articles of the first.
void ReceiptBooking(benchmark::State& state, const std::string& name) {
    Database db = Database::Attach(name, Credentials());
    std::vector<int> picks = Picks(LinesPerReceipt * 64);
    // The day stays fixed for the run, while the time is read again for each receipt.
    Date day = Today();
    std::size_t k = 0;
    for (auto _ : state) {
        std::vector<int> lines;
        for (int l = 0; l < LinesPerReceipt; ++l)
            lines.push_back(picks[k++ % picks.size()]);
        BookReceipt(db, lines, day, CurrentTime());
    }
    state.SetItemsProcessed(state.iterations() * LinesPerReceipt);
}

// Ten columns bound in this order; the plain benchmark fills its message fields 0 to 9 by these
// same positions.
const char* JournalInsert =
    "insert into RETAILS (BON_NUMBER, ADATE, ATIME, ITEM, PRICE, COL, INVOICE, OPERATOR_ID, "
    "TOTAL_PRICE, ARTNUM) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Ten journal rows through our layer: statement cache, bound values, one commit.
void ReceiptInsertsThroughLayer(benchmark::State& state, const std::string& name) {
    Database db = Database::Attach(name, Credentials());
    Date day = Today();
    // Receipt numbers start at 5000000 here and at 7000000 in the plain benchmark, so the two
    // don't write the same BON_NUMBER.
    int bon = 5000000;
    for (auto _ : state) {
        // A new transaction per receipt, so each iteration is ten executes and one commit, the
        // same as in the plain benchmark.
        Transaction tx = db.Begin();
        ++bon;
        for (int l = 0; l < LinesPerReceipt; ++l)
            tx.Execute(JournalInsert,
                       {bon, day, TimeOfDay{12, 0, 0}, "Артикул", Decimal(199, 2), Decimal(1000, 3),
                        "Б", 2, Decimal(199, 2), ArticleNumber(l + 1)});
        tx.Commit();
    }
    state.SetItemsProcessed(state.iterations() * LinesPerReceipt);
}

// The same rows straight through the Firebird client library: the engine's floor.
void ReceiptInsertsPlain(benchmark::State& state, const std::string& name) {
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper status(master->getStatus());
    IProvider* provider = master->getDispatcher();
    IUtil* util = master->getUtilInterface();
    IXpbBuilder* dpb = util->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    ConnectionParams c = Credentials();
    // Attaches with the same user and password as the layer, and with UTF8 as the connection
    // character set.
    dpb->insertString(&status, isc_dpb_user_name, c.user.c_str());
    dpb->insertString(&status, isc_dpb_password, c.password.c_str());
    dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
    IAttachment* att = provider->attachDatabase(
        &status, name.c_str(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
    dpb->dispose();

    // Write, read committed with record versions, no waiting on locks; these parameters serve the
    // prepare and every receipt.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_nowait};
    ITransaction* tra = att->startTransaction(&status, sizeof tpb, tpb);
    // Prepared once in SQL dialect 3 under a short transaction that commits at once; the statement
    // stays usable in the later transactions.
    IStatement* stmt = att->prepare(&status, tra, 0, JournalInsert, 3, 0);
    tra->commit(&status);

    // The message exactly as the statement describes it, filled by hand.
    IMessageMetadata* meta = stmt->getInputMetadata(&status);
    // One buffer holds every input value at the offsets the metadata gives; the vector starts
    // zeroed, so each null indicator in it reads as not null.
    std::vector<unsigned char> message(meta->getMessageLength(&status));
    auto at = [&](unsigned i) { return message.data() + meta->getOffset(&status, i); };
    // VARCHAR fields take a two-byte length followed by the bytes; CHAR fields are first filled
    // with spaces to their declared byte length, then overwritten by the value.
    auto text = [&](unsigned i, const std::string& value) {
        if (meta->getType(&status, i) == SQL_VARYING) {
            auto len = static_cast<ISC_USHORT>(value.size());
            std::memcpy(at(i), &len, 2);
            std::memcpy(at(i) + 2, value.data(), value.size());
        } else {
            std::memset(at(i), ' ', meta->getLength(&status, i));
            std::memcpy(at(i), value.data(), value.size());
        }
    };
    // INTEGER parameters take four bytes and all others eight; values are unscaled, so 1990 in a
    // scale-3 column reads 1.990.
    auto integer = [&](unsigned i, ISC_INT64 value) {
        if (meta->getType(&status, i) == SQL_LONG) {
            auto v = static_cast<ISC_LONG>(value);
            std::memcpy(at(i), &v, 4);
        } else {
            std::memcpy(at(i), &value, 8);
        }
    };
    Date day = Today();
    ISC_DATE date =
        util->encodeDate(static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                         static_cast<unsigned>(day.day()));
    ISC_TIME noon = util->encodeTime(12, 0, 0, 0);
    // Fields 1 to 8 stay the same for every receipt and are written once; only the receipt number
    // (0) and the article number (9) change in the loop.
    std::memcpy(at(1), &date, 4);
    std::memcpy(at(2), &noon, 4);
    text(3, "Артикул");
    integer(4, 1990); // NUMERIC(18,3): 1.990
    // 1000 at scale 3 is the quantity 1.000, the same value the layer binds as Decimal(1000, 3).
    integer(5, 1000);
    text(6, "Б");
    integer(7, 2);
    integer(8, 1990);
    int bon = 7000000;
    for (auto _ : state) {
        // The prepare transaction was committed, so the pointer is reused for each receipt's new
        // transaction.
        tra = att->startTransaction(&status, sizeof tpb, tpb);
        integer(0, ++bon);
        for (int l = 0; l < LinesPerReceipt; ++l) {
            text(9, ArticleNumber(l + 1));
            stmt->execute(&status, tra, meta, message.data(), nullptr, nullptr);
        }
        tra->commit(&status);
    }
    state.SetItemsProcessed(state.iterations() * LinesPerReceipt);
    // Releases what was acquired, in reverse order: metadata, statement, attachment, provider,
    // then status.
    meta->release();
    stmt->free(&status);
    att->detach(&status);
    provider->release();
    status.dispose();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Without FIREBIRD_LOCK, the embedded engine's lock files go to a per-user folder under the
    // temp directory, named by the user id and created if it is missing.
    if (!std::getenv("FIREBIRD_LOCK")) {
        fs::path lock = fs::temp_directory_path() / ("tavren-fblock-" + std::to_string(getuid()));
        fs::create_directories(lock);
        setenv("FIREBIRD_LOCK", lock.c_str(), 1);
    }
    std::string pattern = (fs::temp_directory_path() / "tavren-bench-XXXXXX").string();
    // mkdtemp creates a unique folder by replacing the XXXXXX in place; if it fails, main returns
    // 1 before any benchmark is registered.
    if (!mkdtemp(pattern.data())) return 1;
    fs::path folder = pattern;
    // Opens the folder to every user, so a server process running as another user can create and
    // open server.fdb there.
    fs::permissions(folder, fs::perms::all);

    int rc = 0;
    try {
        fs::path embedded = folder / "embedded.fdb";
        BuildCatalogue(embedded.string());
        std::vector<std::pair<std::string, std::string>> engines = {
            {"Embedded", embedded.string()}};
        // Without a non-empty TAVREN_TEST_FB_SERVER, only the embedded runs are registered.
        if (const char* server = std::getenv("TAVREN_TEST_FB_SERVER"); server && *server) {
            // The server gets a copy of its own: the embedded engine of this process and the
            // server must not open the same file.
            fs::copy_file(embedded, folder / "server.fdb");
            // The server's database name is the server address, a colon, then the path of the
            // copy.
            engines.push_back(
                {"Server", std::string(server) + ":" + (folder / "server.fdb").string()});
        } else {
            std::cerr << "TAVREN_TEST_FB_SERVER is not set: no server runs\n";
        }
        for (const auto& [engine, name] : engines) {
            // Each lambda keeps its own copy of the database name.
            benchmark::RegisterBenchmark(
                ("bench_shopdata_lookup_by_barcode/" + engine).c_str(),
                [name = name](benchmark::State& s) { LookUp(s, name, "BARCODE"); });
            benchmark::RegisterBenchmark(
                ("bench_shopdata_lookup_by_article_number/" + engine).c_str(),
                [name = name](benchmark::State& s) { LookUp(s, name, "ARTICUL"); });
            benchmark::RegisterBenchmark(
                ("bench_shopdata_receipt_booking/" + engine).c_str(),
                [name = name](benchmark::State& s) { ReceiptBooking(s, name); })
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(
                ("bench_shopdata_receipt_inserts_layer/" + engine).c_str(),
                [name = name](benchmark::State& s) { ReceiptInsertsThroughLayer(s, name); })
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(
                ("bench_shopdata_receipt_inserts_plain/" + engine).c_str(),
                [name = name](benchmark::State& s) { ReceiptInsertsPlain(s, name); })
                ->Unit(benchmark::kMicrosecond);
        }
        // Runs inside the try, so an exception from building, copying or a benchmark is printed
        // and turns into exit code 1.
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::cerr << "bench_shopdata_booking: " << e.what() << "\n";
        rc = 1;
    }
    // Shutdown and the folder's removal happen on both paths; the error_code keeps a failed
    // removal from throwing.
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return rc;
}
