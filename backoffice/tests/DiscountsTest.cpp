// The customer discounts on a real shop database: what a saved discount stores and shows, what
// the till then takes off, that saving leaves the rest of the article as others left it, and
// the texts refused.

#include "Discounts.h"
#include "DiscountTexts.h"
#include "TPreferencesForm.h"
#include "TestOffice.h"

#include "ReceiptEntry.h"

#include <gtest/gtest.h>

using namespace backoffice;
using shopdata::Decimal;

namespace {

// On the embedded engine, and on the server of the test run when there is one.
class DiscountsTest : public ::testing::TestWithParam<shoptest::Engine> {
  protected:
    // A Server run without a configured server address is built on the embedded engine and then
    // skipped in SetUp.
    static bool NoServer() {
        return GetParam() == shoptest::Engine::Server && !shoptest::ServerAddress();
    }
    // office is declared before db, so the office exists when db connects to its shop.
    DiscountsTest()
        : office(NoServer() ? shoptest::Engine::Embedded : GetParam()), db(office.ConnectShop()) {}
    void SetUp() override {
        // The skip happens after construction, which is why the constructor has to fall back to
        // the embedded engine first.
        if (NoServer()) GTEST_SKIP() << "no server (TAVREN_TEST_FB_SERVER)";
    }

    // An article with a stock row of 10; its ID.
    std::int64_t AddArticle(const char* barcode, const char* name, const char* price) {
        shopdata::Transaction tx = db.Begin();
        // RETURNING ID gives the new article's ID. Every article gets buy price 1.2 and group 001.
        const std::int64_t id =
            (*tx.QueryFirst("INSERT INTO ITEMS (BARCODE, ARTICUL, ITEM, PRICE, BUY_PRICE, "
                            "INVOICE, GRP_NUM, GRP_NAME) VALUES (?, ?, ?, ?, ?, 'Б', '001', "
                            "'Общи стоки') RETURNING ID",
                            {barcode, std::string("A-") + barcode, name, Decimal::FromString(price),
                             Decimal::FromString("1.2")}))[0]
                .AsInt();
        // The stock row has the same barcode and a quantity of 10, so the till can find and sell
        // the article.
        tx.Execute("INSERT INTO AVAIBILITYES (ITEM_ID, BARCODE, COL) VALUES (?, ?, 10)",
                   {id, barcode});
        // The commit makes the article visible to other connections, such as the till connection
        // in the second test.
        tx.Commit();
        return id;
    }
    std::string Stored(std::int64_t id, const char* column) {
        // One column of the article, read back as text, e.g. PREFERENCE as "10.00".
        return office.ShopScalar(std::string("SELECT ") + column + " FROM ITEMS WHERE ID = ?",
                                 {id});
    }

    officetest::TestOffice office;
    shopdata::Database db;
};

TEST_P(DiscountsTest, TenPercentIsStoredShownAndTakenOffTheLineAtTheTill) {
    const std::int64_t id = AddArticle("3800000000011", "Кафе", "5.00");
    // SaveDiscount returns the stored value: Decimal(1000, 2) is 10.00.
    EXPECT_EQ(SaveDiscount(db, id, "10"), shopdata::Value(Decimal(1000, 2)));
    EXPECT_EQ(Stored(id, "PREFERENCE"), "10.00");

    shopui::QueryModel list(TPreferencesForm::Columns());
    list.Open(db, DiscountQuery());
    ASSERT_EQ(list.rowCount(), 1);
    // The display role adds " %"; the edit role gives the bare number for typing.
    EXPECT_EQ(list.index(0, DiscountPercent).data().toString(), "10.00 %");
    EXPECT_EQ(list.index(0, DiscountPercent).data(Qt::EditRole).toString(), "10.00");
    EXPECT_EQ(list.index(0, DiscountPrice).data().toString(), "5.000");
    EXPECT_EQ(list.index(0, DiscountBuyPrice).data().toString(), "1.200");
    // Only the percent column is editable.
    for (int column = 0; column < DiscountColumnCount; ++column)
        EXPECT_EQ(column == DiscountPercent, list.ColumnAt(column).editable) << column;

    // The till's entry of the article: 5.00 less 10 %.
    shopdata::TillSettings till;
    // With scanAddsOne, entering the barcode adds one unit of the article.
    till.scanAddsOne = true;
    cashdesk::Receipt receipt;
    cashdesk::ReceiptEntry entry(db, till, receipt);
    ASSERT_EQ(entry.EnterText("3800000000011").kind, cashdesk::EntryOutcome::Added);
    // One unit at 5.00 less 10 % is 4.50, that is Decimal(450, 2).
    EXPECT_EQ(receipt.Lines().at(0).lineTotal, Decimal(450, 2));
    EXPECT_EQ(receipt.TotalText(), "4.50");
}

// The list was read, then a till's delivery changed the price and another station the name:
// saving the discount keeps both.
TEST_P(DiscountsTest, SavingTheDiscountLeavesWhatOthersChangedMeanwhile) {
    const std::int64_t id = AddArticle("111", "Чай", "2.00");
    shopui::QueryModel list(TPreferencesForm::Columns());
    list.Open(db, DiscountQuery());
    {
        // A second connection commits a new price and name after the list was read, so the list's
        // row is out of date.
        shopdata::Database till = office.ConnectShop();
        shopdata::Transaction tx = till.Begin();
        tx.Execute("UPDATE ITEMS SET PRICE = 2.35, ITEM = 'Чай билков' WHERE ID = ?", {id});
        tx.Commit();
    }
    // The hook sends the edited text and the row's ID to SaveDiscount.
    list.SetSaveHook(
        [&](const shopdata::Row& row, const shopui::QueryColumn&, const QString& typed) {
            return SaveDiscount(db, row["ID"], typed.toStdString());
        });
    // A comma as the decimal mark and a trailing percent sign are accepted: "12,5 %" is stored as
    // 12.50.
    ASSERT_TRUE(list.setData(list.index(0, DiscountPercent), "12,5 %"));
    EXPECT_EQ(Stored(id, "PREFERENCE"), "12.50");
    // The price and name are still the other connection's, so saving did not write back the list's
    // out-of-date values.
    EXPECT_EQ(Stored(id, "PRICE"), "2.350");
    EXPECT_EQ(Stored(id, "ITEM"), "Чай билков");
    EXPECT_EQ(list.index(0, DiscountPercent).data().toString(), "12.50 %");
}

TEST_P(DiscountsTest, PercentsFromNoughtToAHundredWithTwoDecimalsAreTakenTheRestRefused) {
    const std::int64_t id = AddArticle("222", "Вода", "0.80");
    SaveDiscount(db, id, "5");
    const struct {
        const char* typed;
        const char* stored; // nullptr: refused, the 5.00 stays
    } cases[] = {
        {"10", "10.00"},  {"10,5", "10.50"}, {"12.25%", "12.25"}, {" 7 % ", "7.00"},
        {"0", "0.00"},    {"100", "100.00"}, {"abc", nullptr},    {"-1", nullptr},
        {"101", nullptr}, {"", nullptr},     {"%", nullptr},      {"10.555", nullptr},
        {"1e2", nullptr}, {"5'0", nullptr},  {"100.01", nullptr},
    };
    for (const auto& c : cases) {
        // The discount is reset to 5 before each case, so a refused case is checked against 5.00
        // and not against the case before it.
        SaveDiscount(db, id, "5");
        const std::string typed = c.typed;
        if (c.stored) {
            // Accepted text is 0 to 100 with at most two decimals, a point or comma, and optional
            // spaces and percent sign.
            EXPECT_NO_THROW(SaveDiscount(db, id, typed)) << c.typed;
            EXPECT_EQ(Stored(id, "PREFERENCE"), c.stored) << c.typed;
            continue;
        }
        // Refused text throws DiscountRefused with the NotAPercent text around what was typed.
        // Examples are three decimals, an exponent, a sign, or a value over 100.
        try {
            SaveDiscount(db, id, typed);
            ADD_FAILURE() << c.typed << " was taken";
        } catch (const DiscountRefused& refused) {
            EXPECT_EQ(QString::fromUtf8(refused.what()),
                      QString(discounttext::NotAPercent).arg(QString::fromStdString(typed)));
        }
        EXPECT_EQ(Stored(id, "PREFERENCE"), "5.00") << c.typed;
    }
    // An article deleted meanwhile: said so, nothing written.
    try {
        // No article has this ID, so it is refused with the ArticleGone text.
        SaveDiscount(db, id + 1000, "10");
        ADD_FAILURE() << "a missing article was saved";
    } catch (const DiscountRefused& refused) {
        EXPECT_STREQ(refused.what(), discounttext::ArticleGone);
    }
}

// Each instance is named after its engine.
INSTANTIATE_TEST_SUITE_P(Engines, DiscountsTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });

} // namespace
