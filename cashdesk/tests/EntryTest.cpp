// Ringing up articles against a real shop database.

#include "ReceiptEntry.h"
#include "TestTill.h"

#include <gtest/gtest.h>

using namespace cashdesk;
using shopdata::Decimal;
using tilltest::Article;

// Each test gets its own till, a connection to it, the till's settings, an empty receipt and a
// ReceiptEntry built from those. Members start in declaration order, so till comes before db,
// which the constructor fills from till.Connect(). Entry is declared after db, settings and
// receipt because it is built from them.
class Entry : public ::testing::Test {
  protected:
    Entry() : db(till.Connect()) {}
    // Tests call this after entry is built and expect it to change how a scan behaves, so entry
    // must read this same settings object.
    void ScanAddsOne(bool on) { settings.scanAddsOne = on; }
    tilltest::TestTill till;
    shopdata::Database db;
    TillSettings settings = till.Settings();
    Receipt receipt;
    ReceiptEntry entry{db, settings, receipt};
};

TEST_F(Entry, RepeatedScanRaisesTheQuantityOfOneLine) {
    till.AddArticle({"3800001000012", "A-1", "Хляб", "1.45"});
    ScanAddsOne(true);
    EXPECT_EQ(entry.EnterText("3800001000012").kind, EntryOutcome::Added);
    EXPECT_EQ(entry.EnterText("3800001000012").kind, EntryOutcome::Raised);
    ASSERT_EQ(receipt.Size(), 1u);
    EXPECT_EQ(receipt.Lines()[0].QuantityText(), "  2.000");
    EXPECT_EQ(receipt.TotalText(), "2.90");
    EXPECT_TRUE(receipt.printable);
}

// The sixth field gives a 10 percent discount. The line keeps the unit price 5.00 while its total
// is 2 × 5.00 × 0.90 = 9.00.
TEST_F(Entry, DiscountShowsFullPriceAndDiscountedTotal) {
    till.AddArticle({"111", "A-2", "Кафе", "5.00", "Б", "10"});
    ScanAddsOne(true);
    entry.EnterText("111");
    entry.EnterText("111");
    const ReceiptLine& line = receipt.Lines().at(0);
    EXPECT_EQ(line.PriceText(), "    5.00");
    EXPECT_EQ(line.TotalText(), "    9.00");
    EXPECT_EQ(line.DiscountText(), " 10.00 %");
    EXPECT_EQ(receipt.TotalText(), "9.00");
}

// The seventh field sets the stock. With "0", 333 gives NoStock; with "0.5", 444 gives a half
// line; with none, 555 gives NoStockRow. 222 and 12'34 use the default.
TEST_F(Entry, LookupOutcomes) {
    till.AddArticle({"222", "ART-77", "Вода", "0.80"});
    till.AddArticle({"333", "A-3", "Сирене", "9.00", "Б", std::nullopt, "0"});
    till.AddArticle({"444", "A-4", "Домати", "3.20", "Б", std::nullopt, "0.5"});
    till.AddArticle({"555", "A-5", "Услуга", "2.00", "Б", std::nullopt, std::nullopt});
    till.AddArticle({"12'34", "A-6", "Кавички", "1.00"});
    ScanAddsOne(true);

    // An article number is found when no barcode matches.
    EXPECT_EQ(entry.EnterText("ART-77").kind, EntryOutcome::Added);
    EXPECT_EQ(receipt.Lines().back().name, "Вода");

    // An unknown code adds no line and returns a message for the caller to show.
    const EntryOutcome missing = entry.EnterText("999");
    EXPECT_EQ(missing.kind, EntryOutcome::NotFound);
    EXPECT_EQ(missing.message->caption, "ТАВРЕН [ Съобщение 2 ]");
    EXPECT_EQ(missing.message->text, "Регистрирайте новия артикул чрез доставка!");

    // Only 0.80 for water has been added so far; a refused article leaves the receipt unchanged.
    const EntryOutcome empty = entry.EnterText("333");
    EXPECT_EQ(empty.kind, EntryOutcome::NoStock);
    EXPECT_EQ(empty.message->caption, "ТАВРЕН [Съобщение 3]");
    EXPECT_EQ(empty.message->text, "Недостатъчно количество");

    EXPECT_EQ(entry.EnterText("444").kind, EntryOutcome::Added);
    EXPECT_EQ(receipt.Lines().back().QuantityText(), "  0.500");
    // A weighed article scanned again adds what is left, and there is nothing left.
    EXPECT_EQ(entry.EnterText("444").kind, EntryOutcome::NotEnoughStock);
    EXPECT_EQ(receipt.Lines().back().QuantityText(), "  0.500");

    // No line is added when the article has no stock row at all.
    EXPECT_EQ(entry.EnterText("555").kind, EntryOutcome::NoStockRow);

    // Quotes are data, never SQL.
    EXPECT_EQ(entry.EnterText("12'34").kind, EntryOutcome::Added);
    // These texts are looked up as plain codes. The ITEMS count below shows that the catalogue
    // still holds the five articles.
    EXPECT_EQ(entry.EnterText("' OR '1'='1").kind, EntryOutcome::NotFound);
    EXPECT_EQ(entry.EnterText("'; DELETE FROM ITEMS; --").kind, EntryOutcome::NotFound);
    // Longer than any barcode or article number: simply not in the catalogue.
    EXPECT_EQ(entry.EnterText(std::string(500, '7')).kind, EntryOutcome::NotFound);
    EXPECT_EQ(till.Scalar("select count(*) from ITEMS"), "5");

    // Water, tomatoes and 12'34 are the only lines; 1.60 is 0.5 × 3.20.
    EXPECT_EQ(receipt.Size(), 3u);
    EXPECT_EQ(receipt.TotalText(), "3.40"); // 0.80 + 1.60 + 1.00
}

// The printer knows the groups А..Г (and their Latin letters); an article in any other cannot be
// registered on it, so it is not sold at all.
TEST_F(Entry, OnlyArticlesOfThePrintersTaxGroupsAreSold) {
    ScanAddsOne(true);
    const struct {
        const char* group;
        EntryOutcome::Kind kind;
    } cases[] = {{"А", EntryOutcome::Added},      {"Г", EntryOutcome::Added},
                 {"D", EntryOutcome::Added},      {"Д", EntryOutcome::BadTaxGroup},
                 {"", EntryOutcome::BadTaxGroup}, {"Z", EntryOutcome::BadTaxGroup}};
    // n gives each case its own barcode, 900 to 905, so no case finds another case's article.
    int n = 0;
    for (const auto& c : cases) {
        const std::string code = "90" + std::to_string(n++);
        till.AddArticle({code, "T-" + code, "Стока", "1.00", c.group});
        const EntryOutcome o = entry.EnterText(code);
        EXPECT_EQ(o.kind, c.kind) << c.group;
        if (c.kind == EntryOutcome::BadTaxGroup) {
            EXPECT_TRUE(o.message) << c.group;
        }
    }
    // Only the groups А, Г and D add lines.
    EXPECT_EQ(receipt.Size(), 3u);
}

TEST_F(Entry, QuantityWindow) {
    // The stock is 5 and the key is kept to read it again at the end. Turning scanAddsOne off
    // makes every scan ask for a quantity.
    const auto key = till.AddArticle({"666", "A-7", "Ориз", "2.00", "Б", std::nullopt, "5"});
    ScanAddsOne(false);

    EntryOutcome o = entry.EnterText("666");
    ASSERT_EQ(o.kind, EntryOutcome::AskQuantity);
    EXPECT_TRUE(o.newLine);
    EXPECT_EQ(entry.CurrentStock(), Decimal(5, 0));

    // The cases run in order on the same line. Each refused entry leaves it at 1.000, empty text
    // keeps it, and "2,5" is read with a comma as the decimal point.
    const struct {
        const char* typed;
        QuantityOutcome::Kind kind;
        const char* quantity;
    } cases[] = {
        {"abc", QuantityOutcome::BadNumber, "  1.000"},
        {"-2", QuantityOutcome::BadNumber, "  1.000"},
        {"0", QuantityOutcome::BadNumber, "  1.000"},
        {"99999999999999999999", QuantityOutcome::BadNumber, "  1.000"},
        {"6", QuantityOutcome::NotEnoughStock, "  1.000"},
        {"", QuantityOutcome::Unchanged, "  1.000"},
        {"2,5", QuantityOutcome::Set, "  2.500"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(entry.ApplyQuantity(c.typed, o.previous).kind, c.kind) << c.typed;
        EXPECT_EQ(receipt.Lines()[0].QuantityText(), c.quantity) << c.typed;
    }
    // 6 is more than the 5 in stock.
    EXPECT_EQ(entry.ApplyQuantity("6", o.previous).message->text,
              "Няма достатъчна наличност от този артикул!");
    // 2.500 × 2.00 = 5.00.
    EXPECT_EQ(receipt.TotalText(), "5.00");

    // Scanning it again asks how many more: 2.5 on top of 2.5 is all the stock.
    o = entry.EnterText("666");
    ASSERT_EQ(o.kind, EntryOutcome::AskQuantity);
    EXPECT_FALSE(o.newLine);
    EXPECT_EQ(o.previous, Decimal(2500, 3));
    // The typed amount is added to o.previous: 2.5 + 2.6 = 5.1 is over the stock of 5, while 2.5 +
    // 2.5 = 5.0 is accepted.
    EXPECT_EQ(entry.ApplyQuantity("2.6", o.previous).kind, QuantityOutcome::NotEnoughStock);
    EXPECT_EQ(entry.ApplyQuantity("2.5", o.previous).kind, QuantityOutcome::Set);
    EXPECT_EQ(receipt.Lines()[0].QuantityText(), "  5.000");

    // A new line whose quantity window is cancelled goes again.
    till.AddArticle({"777", "A-8", "Боб", "3.00"});
    o = entry.EnterText("777");
    ASSERT_EQ(receipt.Size(), 2u);
    // newLine is true, so cancelling removes the line just added. The rice line alone remains:
    // 5.000 × 2.00 = 10.00.
    entry.CancelQuantity(o.newLine);
    EXPECT_EQ(receipt.Size(), 1u);
    EXPECT_EQ(receipt.TotalText(), "10.00");
    EXPECT_EQ(till.Stock(key), Decimal(5, 0)); // nothing is booked while ringing up
}

// Articles B1 to B100 are written straight into the database, each priced 1.00 with 10 in stock.
TEST_F(Entry, TheHundredthArticleIsRefused) {
    {
        auto tx = db.Begin();
        for (int i = 1; i <= 100; ++i) {
            const std::string code = "B" + std::to_string(i);
            // The key returned here becomes the ITEM_ID of the article's stock row.
            auto key = shopdata::AppendThroughInsertProcedure(
                tx, "ITEMS",
                {{"BARCODE", code}, {"ITEM", code}, {"PRICE", Decimal(100, 2)}, {"INVOICE", "Б"}});
            tx.Execute("insert into AVAIBILITYES (BARCODE, COL, ITEM_ID) values (?, 10, ?)",
                       {code, key});
        }
        tx.Commit();
    }
    ScanAddsOne(true);
    for (int i = 1; i <= 99; ++i)
        ASSERT_EQ(entry.EnterText("B" + std::to_string(i)).kind, EntryOutcome::Added) << i;
    // With 99 lines already on the receipt, a new article is refused with a message. The receipt
    // stays at 99 lines and 99 × 1.00 = 99.00.
    const EntryOutcome full = entry.EnterText("B100");
    EXPECT_EQ(full.kind, EntryOutcome::ReceiptFull);
    EXPECT_TRUE(full.message.has_value());
    EXPECT_EQ(receipt.Size(), 99u);
    EXPECT_EQ(receipt.TotalText(), "99.00");
    // An article already on the receipt can still be raised.
    EXPECT_EQ(entry.EnterText("B5").kind, EntryOutcome::Raised);
}
