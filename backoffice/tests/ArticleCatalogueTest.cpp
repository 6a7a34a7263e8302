// The catalogue's articles on a real shop database: a cell saved writes only its column (and a
// barcode or number its stock row's copy, checked against every other article), a new article
// is one booking with its stock row and the group's counter, deletions keep each article whole
// or remove it whole, and the list shows every article once whatever the filter.

#include "ArticleCatalogue.h"
#include "ArticleFilter.h"
#include "ArticleTexts.h"
#include "TestOffice.h"

#include "QueryModel.h"
#include "ShopCheck.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace backoffice;
using shopdata::Database;
using shopdata::Decimal;
namespace t = backoffice::text::articles;

namespace {

class ArticleCatalogueTest : public ::testing::TestWithParam<shoptest::Engine> {
  protected:
    static bool NoServer() {
        return GetParam() == shoptest::Engine::Server && !shoptest::ServerAddress();
    }
    void SetUp() override {
        if (NoServer()) GTEST_SKIP() << "no server (TAVREN_TEST_FB_SERVER)";
        office = std::make_unique<officetest::TestOffice>(GetParam());
        db = std::make_unique<Database>(office->ConnectShop());
        // Group "025" without a counter beside the shop's first group "001".
        Run("INSERT INTO GROUPS (ID, GROUPNAME, GROUPNUMBER, LASTNUMBER) VALUES "
            "(GEN_ID(GEN_GROUPS_ID, 1), 'Напитки', '025', NULL)");
    }
    void Run(const std::string& sql, const shopdata::Params& params = {}) {
        shopdata::Transaction tx = db->Begin();
        tx.Execute(sql, params);
        tx.Commit();
    }
    std::string Q(const std::string& sql, const shopdata::Params& params = {}) {
        return office->ShopScalar(sql, params);
    }
    std::int64_t GroupId(const char* number) {
        return std::stoll(Q("SELECT ID FROM GROUPS WHERE GROUPNUMBER = ?", {number}));
    }
    NewArticleForm Form(const std::string& barcode, const std::string& number,
                        const std::string& name = "Вода") {
        NewArticleForm f;
        f.barcode = barcode;
        f.articleNumber = number;
        f.name = name;
        f.description = name + " 0,5 л";
        f.groupId = GroupId("001");
        f.taxGroup = "Б";
        f.buyPrice = "0,80";
        f.price = "1,20";
        f.quantity = "10";
        return f;
    }
    std::int64_t Add(const NewArticleForm& form) {
        const NewArticleResult r = AddCatalogueArticle(*db, station, form);
        EXPECT_FALSE(r.refusal) << r.refusal->text;
        return r.key;
    }

    std::unique_ptr<officetest::TestOffice> office;
    std::unique_ptr<Database> db;
    shoplogic::PeriodOpener station{0, "", 0, 0};
};

// Barcodes: any number of articles without one, never two with one barcode; article numbers:
// never two alike, an empty one included. The stock row's copy follows each saved code.
TEST_P(ArticleCatalogueTest, CodesStayUniqueAndTheirStockCopiesFollow) {
    const std::int64_t a = Add(Form("", "A1"));
    const std::int64_t b = Add(Form("", "B1"));
    const std::int64_t c = Add(Form("3800001", "C1"));
    struct Case {
        std::int64_t article;
        ArticleField field;
        const char* typed;
        const char* refusedWith; // nullptr: saved
    };
    const Case cases[] = {
        {a, ArticleField::Barcode, "", nullptr}, // both without a barcode
        {b, ArticleField::Barcode, "", nullptr},
        {a, ArticleField::Barcode, "3800001", t::BarcodeOfAnother},
        {a, ArticleField::Barcode, "3800002", nullptr},
        {a, ArticleField::ArticleNumber, "C1", t::NumberOfAnother},
        {a, ArticleField::ArticleNumber, "", nullptr},
        {b, ArticleField::ArticleNumber, "", t::NumberOfAnother}, // a second empty number
        {c, ArticleField::ArticleNumber, "C1", nullptr},          // its own number again
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(ArticleFieldColumn(k.field)) + " '" + k.typed + "'");
        try {
            const SavedField saved = SaveArticleField(*db, station, k.article, k.field, k.typed);
            EXPECT_EQ(k.refusedWith, nullptr);
            EXPECT_FALSE(saved.notice);
        } catch (const ArticleRefused& refused) {
            ASSERT_NE(k.refusedWith, nullptr) << refused.Notice().text;
            EXPECT_EQ(refused.Notice(), (ArticleNotice{t::ArticleAttention, k.refusedWith}));
        }
    }
    EXPECT_EQ(Q("SELECT BARCODE || '/' || ARTICUL FROM ITEMS WHERE ID = ?", {a}), "3800002/");
    EXPECT_EQ(Q("SELECT BARCODE || '/' || ARTNUM FROM AVAIBILITYES WHERE ITEM_ID = ?", {a}),
              "3800002/");
    EXPECT_EQ(Q("SELECT BARCODE || '/' || ARTNUM FROM AVAIBILITYES WHERE ITEM_ID = ?", {b}), "/B1");

    // An article without a stock row: saved, and said so.
    Run("DELETE FROM AVAIBILITYES WHERE ITEM_ID = ?", {c});
    const SavedField saved = SaveArticleField(*db, station, c, ArticleField::Barcode, "3800009");
    ASSERT_TRUE(saved.notice);
    EXPECT_EQ(*saved.notice, (ArticleNotice{t::ArticleMessage006, t::NoStockRowForBarcode}));
    EXPECT_EQ(Q("SELECT BARCODE FROM ITEMS WHERE ID = ?", {c}), "3800009");
}

// Numbers typed into the list: "," is ".", and what is no number or does not fit the column is
// refused with nothing written. Texts too long for their columns are refused too.
TEST_P(ArticleCatalogueTest, TypedValuesAreReadOrRefused) {
    const std::int64_t a = Add(Form("", "A1"));
    static const std::string tooLong(31, 'x');
    struct Case {
        ArticleField field;
        const char* typed;
        const char* stored; // nullptr: refused, the column keeps what it held
    };
    const Case cases[] = {
        {ArticleField::Price, "1,5", "1.500"},
        {ArticleField::Price, "2.25", "2.250"},
        {ArticleField::Price, "abc", nullptr},
        {ArticleField::Price, "1000000", nullptr}, // PRICE is NUMERIC(9,3)
        {ArticleField::Price, "-1", nullptr},
        {ArticleField::Price, "1,2345", nullptr},
        {ArticleField::BuyPrice, "1000000", "1000000.000"},
        {ArticleField::MinStore, "3,5", "3.500"},
        {ArticleField::Name, "Д'Артаниан \"Б\"", "Д'Артаниан \"Б\""},
        {ArticleField::Name, tooLong.c_str(), nullptr},
        {ArticleField::TaxGroup, "Г", "Г"},
        {ArticleField::TaxGroup, "В", nullptr}, // not an active tax group
        {ArticleField::GroupName, "Напитки", "Напитки"},
        {ArticleField::GroupName, "Няма такава", nullptr},
    };
    for (const Case& k : cases) {
        const char* column = ArticleFieldColumn(k.field);
        SCOPED_TRACE(std::string(column) + " '" + k.typed + "'");
        const std::string before =
            Q(std::string("SELECT COALESCE(") + column + ", '') FROM ITEMS WHERE ID = ?", {a});
        try {
            SaveArticleField(*db, station, a, k.field, k.typed);
            ASSERT_NE(k.stored, nullptr);
            EXPECT_EQ(Q(std::string("SELECT ") + column + " FROM ITEMS WHERE ID = ?", {a}),
                      k.stored);
        } catch (const ArticleRefused& refused) {
            EXPECT_EQ(k.stored, nullptr) << refused.Notice().text;
            EXPECT_EQ(
                Q(std::string("SELECT COALESCE(") + column + ", '') FROM ITEMS WHERE ID = ?", {a}),
                before);
        }
    }
    EXPECT_EQ(Q("SELECT UPPERCASE_NAME FROM ITEMS WHERE ID = ?", {a}), "Д'АРТАНИАН \"Б\"");
    EXPECT_EQ(Q("SELECT GRP_NUM FROM ITEMS WHERE ID = ?", {a}), "025");
}

// The list writes the one column edited: a price a till's delivery set after the list was read
// stays when the name of the same article is saved.
TEST_P(ArticleCatalogueTest, ASavedCellLeavesWhatOthersChangedMeanwhile) {
    const std::int64_t a = Add(Form("", "A1"));
    Database till = office->ConnectShop();
    {
        shopdata::Transaction tx = till.Begin();
        tx.Execute("UPDATE ITEMS SET PRICE = 3.5 WHERE ID = ?", {a});
        tx.Commit();
    }
    SaveArticleField(*db, station, a, ArticleField::Name, "Минерална вода");
    SaveArticleField(*db, station, a, ArticleField::Description, "газирана");
    EXPECT_EQ(Q("SELECT PRICE || ' ' || ITEM || ' ' || UPPERCASE_DESCRIPTION FROM ITEMS WHERE "
                "ID = ?",
                {a}),
              "3.500 Минерална вода ГАЗИРАНА");
}

// Automatic numbers come from the group's counter under its lock; a typed one leaves the
// counter alone; a taken barcode or number is "Съобщение 17" with the text for which.
TEST_P(ArticleCatalogueTest, NewArticlesTakeTheGroupsNumbersAndRefuseTakenCodes) {
    NewArticleForm f = Form("", "");
    f.groupId = GroupId("025");
    f.automaticNumber = true;
    struct Step {
        bool automatic;
        const char* typed;
        const char* number;  // as registered
        const char* counter; // the group's LASTNUMBER afterwards
    };
    const Step steps[] = {
        {true, "", "2500001", "2500001"},        // empty LASTNUMBER: the group number and 00001
        {true, "2500001", "2500002", "2500002"}, // the shown proposal does not count
        {false, "777", "777", "2500002"},        // typed: the counter stays
        {true, "", "2500003", "2500003"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.number);
        f.automaticNumber = s.automatic;
        f.articleNumber = s.typed;
        const NewArticleResult r = AddCatalogueArticle(*db, station, f);
        ASSERT_FALSE(r.refusal) << r.refusal->text;
        EXPECT_EQ(r.articleNumber, s.number);
        EXPECT_EQ(Q("SELECT ARTICUL FROM ITEMS WHERE ID = ?", {r.key}), s.number);
        EXPECT_EQ(Q("SELECT LASTNUMBER FROM GROUPS WHERE GROUPNUMBER = '025'"), s.counter);
    }
    EXPECT_EQ(AutomaticNumber({0, "x", "025", ""}), "2500001");
    EXPECT_EQ(AutomaticNumber({0, "x", "025", "2500001"}), "2500002");

    Add(Form("3800001", "X1"));
    struct Taken {
        const char* barcode;
        const char* number;
        const char* text;
    };
    const Taken taken[] = {{"3800001", "NEW", t::NewBarcodeTaken},
                           {"3800777", "X1", t::NewNumberTaken},
                           {"3800001", "X1", t::NewBothTaken}};
    const std::string count = Q("SELECT COUNT(*) FROM ITEMS");
    for (const Taken& k : taken) {
        const NewArticleResult r = AddCatalogueArticle(*db, station, Form(k.barcode, k.number));
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(*r.refusal, (ArticleNotice{t::NewArticleMessage17, k.text}));
    }
    EXPECT_EQ(Q("SELECT COUNT(*) FROM ITEMS"), count);

    // A new article: its stock row with the quantity, its delivery on the period's sheet, its
    // name with "'" as typed.
    NewArticleForm q = Form("3800500", "Q1", "Д'Артаниан");
    q.quantity = "12,5";
    q.minStore = "2";
    const std::int64_t key = Add(q);
    EXPECT_EQ(
        Q("SELECT ITEM || '|' || UPPERCASE_NAME || '|' || MINSTORE FROM ITEMS WHERE ID = ?", {key}),
        "Д'Артаниан|Д'АРТАНИАН|2.000");
    EXPECT_EQ(Q("SELECT COL || ' ' || BARCODE || ' ' || ARTNUM FROM AVAIBILITYES WHERE ITEM_ID = ?",
                {key}),
              "12.500 3800500 Q1");
    EXPECT_EQ(shopdata::CheckShopDatabase(*db), std::vector<std::string>{});

    // No group at all: "Съобщение Г001".
    const NewArticleForm last = Form("", "Z9");
    Run("DELETE FROM GROUPS");
    const NewArticleResult none = AddCatalogueArticle(*db, station, last);
    ASSERT_TRUE(none.refusal);
    EXPECT_EQ(none.refusal->heading, t::NewArticleMessageG001);
}

// Two stations saving one barcode at the same moment: one article gets it.
TEST_P(ArticleCatalogueTest, TwoStationsSavingOneBarcodeLeaveItOnOneArticle) {
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 6; ++i)
        ids.push_back(Add(Form("", "N" + std::to_string(i))));
    for (int round = 0; round < 3; ++round) {
        const std::string code = "55500" + std::to_string(round);
        std::atomic<int> saved = 0;
        auto station2 = [&](std::int64_t id) {
            Database own = office->ConnectShop();
            try {
                SaveArticleField(own, station, id, ArticleField::Barcode, code);
                ++saved;
            } catch (const ArticleRefused&) {
            }
        };
        std::thread one(station2, ids[static_cast<std::size_t>(round * 2)]);
        std::thread two(station2, ids[static_cast<std::size_t>(round * 2 + 1)]);
        one.join();
        two.join();
        EXPECT_EQ(saved.load(), 1);
        EXPECT_EQ(Q("SELECT COUNT(*) FROM ITEMS WHERE BARCODE = ?", {code}), "1");
        EXPECT_EQ(Q("SELECT COUNT(*) FROM AVAIBILITYES WHERE BARCODE = ?", {code}), "1");
    }
}

// A deletion takes the article with its stock row; one that moved since the day closure stays
// whole, and the next ones are still deleted.
TEST_P(ArticleCatalogueTest, DeletionTakesEachArticleWholeOrLeavesItWhole) {
    const std::int64_t a = Add(Form("", "A1")); // its delivery is on the period's sheet
    const std::int64_t m = Add(Form("", "M1"));
    NewArticleForm quiet = Form("", "B1");
    quiet.quantity = "0";
    const std::int64_t b = Add(quiet);
    // One of m sold since the day closure.
    Run("UPDATE AVAILABILITY_TEMP SET SOLDED = 1, REMIND = REMIND - 1 WHERE ITEM_ID = ?",
        {std::to_string(m)});
    Run("UPDATE AVAIBILITYES SET COL = COL - 1 WHERE ITEM_ID = ?", {m});

    const DeletionResult r = DeleteArticles(*db, station, {a, m, b});
    EXPECT_EQ(r.deleted, (std::vector<std::int64_t>{a, b}));
    ASSERT_EQ(r.failed.size(), 1u);
    EXPECT_EQ(r.failed[0].first, m);
    EXPECT_EQ(r.failed[0].second, t::ArticleMovedToday);
    EXPECT_EQ(Q("SELECT COUNT(*) FROM ITEMS WHERE ID IN (?, ?, ?)", {a, m, b}), "1");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM AVAIBILITYES WHERE ITEM_ID IN (?, ?, ?)", {a, m, b}), "1");
    EXPECT_EQ(Q("SELECT LIST(ITEM_ID) FROM AVAILABILITY_TEMP"), std::to_string(m));
    EXPECT_EQ(shopdata::CheckShopDatabase(*db), std::vector<std::string>{});
}

// The list: every article once, filtered or not (one without a stock row, one with two expiry
// dates); "1,5" finds the prices whose text starts with 1.5; the description in capitals.
TEST_P(ArticleCatalogueTest, TheListShowsEveryArticleOnce) {
    NewArticleForm f = Form("", "P1", "Сок");
    f.price = "1,5";
    const std::int64_t p1 = Add(f);
    f.articleNumber = "P2";
    f.price = "1,55";
    f.description = "ябълков сок";
    const std::int64_t p2 = Add(f);
    f.articleNumber = "P3";
    f.price = "11,5";
    const std::int64_t p3 = Add(f);
    Run("DELETE FROM AVAIBILITYES WHERE ITEM_ID = ?", {p3});
    for (int i = 0; i < 2; ++i)
        Run("INSERT INTO APPLICABILITY (ID, ITEM_ID, ARTNUM, APPLICABILITY_COL) VALUES "
            "(GEN_ID(GEN_APPLICABILITY_ID, 1), ?, 'P2', 1)",
            {p2});

    std::vector<shopui::QueryColumn> columns = {{"ID", 5, shopui::Left, "ID"}};
    shopui::QueryModel model(columns);
    model.Open(*db, {ArticleListSelect, "", {}, "", ArticleListOrders()});
    model.FetchAll();
    EXPECT_EQ(model.rowCount(), 3);
    struct Case {
        ArticleFilter filter;
        std::vector<std::int64_t> found;
    };
    const Case cases[] = {
        {{"", "1,5", ""}, {p1, p2}},     {{"", "", "ЯБЪЛ"}, {p2, p3}},
        {{"", "", "ябълков"}, {p2, p3}}, {{"Общи стоки", "1.5", "сок"}, {p1, p2}},
        {{"Напитки", "", ""}, {}},
    };
    for (const Case& k : cases) {
        auto [condition, values] = FilterCondition(k.filter);
        model.SetFilter(condition, values);
        model.FetchAll();
        std::vector<std::int64_t> found;
        for (int r = 0; r < model.rowCount(); ++r)
            found.push_back(model.KeyAt(r).AsInt());
        EXPECT_EQ(found, k.found) << condition;
    }
    for (std::size_t order = 0; order < ArticleListOrders().size(); ++order) {
        model.SetFilter("");
        model.SortBy(static_cast<int>(order));
        model.FetchAll();
        EXPECT_EQ(model.rowCount(), 3) << ArticleListOrders()[order];
    }
}

// New articles and deletions from the back office while tills book receipts on the same
// server: the shop stays consistent and every article has exactly one stock row.
TEST_P(ArticleCatalogueTest, NewArticlesAndDeletionsWhileTillsSell) {
    constexpr int kSold = 6, kTills = 3, kReceipts = 8, kNew = 12;
    std::vector<std::string> codes;
    for (int i = 0; i < kSold; ++i) {
        NewArticleForm f = Form("470" + std::to_string(i), "S" + std::to_string(i));
        f.quantity = "1000";
        Add(f);
        codes.push_back(f.barcode);
    }
    std::atomic<bool> failed = false;
    auto till = [&](int number) {
        Database own = office->ConnectShop();
        for (int r = 0; r < kReceipts; ++r) {
            std::vector<std::string> lines;
            for (int k = 0; k < 3; ++k)
                lines.push_back(codes[static_cast<std::size_t>((number + r + k) % kSold)]);
            if (!officetest::SellAtTill(own, number, lines)) failed = true;
        }
    };
    auto office2 = [&] {
        Database own = office->ConnectShop();
        std::vector<std::int64_t> added;
        for (int i = 0; i < kNew; ++i) {
            NewArticleForm f = Form("", "");
            f.groupId = GroupId("025");
            f.automaticNumber = true;
            const NewArticleResult r = AddCatalogueArticle(own, station, f);
            if (r.refusal) failed = true;
            added.push_back(r.key);
            if (i % 2 == 1) {
                const DeletionResult d = DeleteArticles(own, station, {added[added.size() - 2]});
                if (d.deleted.size() != 1) failed = true;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 1; t <= kTills; ++t)
        threads.emplace_back(till, t);
    threads.emplace_back(office2);
    for (std::thread& th : threads)
        th.join();
    EXPECT_FALSE(failed.load());
    EXPECT_EQ(shopdata::CheckShopDatabase(*db), std::vector<std::string>{});
    EXPECT_EQ(Q("SELECT COUNT(*) FROM ITEMS I WHERE (SELECT COUNT(*) FROM AVAIBILITYES A WHERE "
                "A.ITEM_ID = I.ID) <> 1"),
              "0");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM ITEMS WHERE GRP_NUM = '025'"), std::to_string(kNew / 2));
    EXPECT_EQ(Q("SELECT COUNT(DISTINCT ARTICUL) FROM ITEMS"), Q("SELECT COUNT(*) FROM ITEMS"));
    EXPECT_EQ(Q("SELECT COUNT(DISTINCT BON_NUMBER) FROM RETAILS"),
              std::to_string(kTills * kReceipts));
}

INSTANTIATE_TEST_SUITE_P(Engines, ArticleCatalogueTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });

} // namespace
