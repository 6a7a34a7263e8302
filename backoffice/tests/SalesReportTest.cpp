// The sales report on a real shop database: a small shop of seven listed sales lines and one of
// a deleted article, each filter alone and all eight together as a table of cases against the
// lines picked by hand, inclusive bounds, the price "1.5", texts with quotes, "%" and "_", every
// title sort, and sorting by receipt number keeping the default order inside each receipt.

#include "SalesReport.h"
#include "TestOffice.h"

#include "Cp1251.h"
#include "QueryModel.h"

#include <gtest/gtest.h>
#include <map>

using namespace backoffice;
using shopdata::Decimal;

namespace {

shopdata::Date D(const char* text) {
    return *shopdata::ParseDate(text);
}
shopdata::TimeOfDay T(const char* text) {
    return *shopdata::ParseTime(text);
}

// On the embedded engine, and on the server of the test run when there is one.
class SalesReportTest : public ::testing::TestWithParam<shoptest::Engine> {
  protected:
    static bool NoServer() {
        return GetParam() == shoptest::Engine::Server && !shoptest::ServerAddress();
    }
    SalesReportTest()
        : office(NoServer() ? shoptest::Engine::Embedded : GetParam()), db(office.ConnectShop()) {
        shopdata::Transaction tx = db.Begin();
        tx.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER) VALUES ('Млечни', '002')");
        tx.Execute("INSERT INTO GROUPS (GROUPNAME, GROUPNUMBER) VALUES ('Хлебни', '003')");
        // The catalogue as it is now: the milk was renamed and repriced after its sales, so the
        // list must show the name and price the receipt carried.
        const struct {
            const char* articul;
            const char* item;
            const char* description;
            const char* groupNumber;
            const char* group;
            const char* price;
        } articles[] = {
            {"A1", "Мляко 1л", "Прясно мляко 3%", "002", "Млечни", "1.600"},
            {"A2", "Кисело", "Кисело мляко", "002", "Млечни", "1.550"},
            {"B1", "Хляб", "Бял хляб 'Добруджа'", "003", "Хлебни", "15.000"},
        };
        for (const auto& a : articles)
            tx.Execute("INSERT INTO ITEMS (BARCODE, ARTICUL, ITEM, UPPERCASE_NAME, DESCRIPTION, "
                       "UPPERCASE_DESCRIPTION, GRP_NUM, GRP_NAME, PRICE, BUY_PRICE, PREFERENCE, "
                       "INVOICE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 5, 'Б')",
                       {std::string("380") + a.articul, a.articul, a.item,
                        shopdata::UpperCase(a.item), a.description,
                        shopdata::UpperCase(a.description), a.groupNumber, a.group,
                        Decimal::FromString(a.price)});
        // The sales lines, in the order they were written: lines of one moment are listed so.
        // "d1" is of an article deleted since.
        const struct {
            const char* name;
            int bon;
            const char* date;
            const char* time;
            const char* operatorName;
            const char* articul;
            const char* item;
            const char* description;
            const char* price;
            const char* quantity;
        } lines[] = {
            {"b1", 1, "10.03.2026", "00:00:00", "Мария Иванова", "B1", "Хляб",
             "Бял хляб 'Добруджа'", "15.000", "1"},
            {"m1", 1, "10.03.2026", "00:00:00", "Мария Иванова", "A1", "Мляко", "Прясно мляко 3%",
             "1.500", "2"},
            {"k1", 2, "10.03.2026", "02:00:00", "Петър Петров", "A2", "Кисело", "Кисело мляко",
             "1.550", "1"},
            {"m2", 3, "10.03.2026", "10:00:00", "Мария Иванова", "A1", "Мляко", "Прясно мляко 3%",
             "1.500", "1"},
            {"d1", 3, "10.03.2026", "10:00:00", "Мария Иванова", "D1", "Изтрит", "Изтрит артикул",
             "1.500", "1"},
            {"m3", 1, "11.03.2026", "10:00:00", "Мария Иванова", "A1", "Мляко", "Прясно мляко 3%",
             "1.500", "3"},
            {"k2", 1, "11.03.2026", "10:00:00", "Мария Иванова", "A2", "Кисело", "Кисело мляко",
             "1.550", "1"},
            // Within the last second of the end time the filter is given.
            {"b2", 2, "11.03.2026", "23:59:30.5", "Петър Петров", "B1", "Хляб",
             "Бял хляб 'Добруджа'", "15.000", "1"},
        };
        for (const auto& l : lines) {
            const Decimal price = Decimal::FromString(l.price);
            const Decimal quantity = Decimal::FromString(l.quantity);
            names[(*tx.QueryFirst(
                "INSERT INTO RETAILS (BON_NUMBER, ADATE, ATIME, ITEM, DESCRIPTION, GRP_NUM, "
                "PRICE, COL, NETO_PRICE, BRUTO, OPERATORNAME, TOTAL_PRICE, ARTNUM, RATE) "
                "VALUES (?, ?, ?, ?, ?, '002', ?, ?, ?, ?, ?, ?, ?, 20) RETURNING ID",
                {l.bon, D(l.date), T(l.time), l.item, l.description, price, quantity, price, price,
                 l.operatorName, price * quantity, l.articul}))[0]
                      .AsInt()] = l.name;
        }
        tx.Commit();
    }
    void SetUp() override {
        if (NoServer()) GTEST_SKIP() << "no server (TAVREN_TEST_FB_SERVER)";
    }

    // The names of the listed lines in the list's order `order`.
    std::string Listed(const SalesFilter& filter, int order = 0) {
        shopui::QueryModel list({{"", 1, shopui::Left, "ID"}});
        list.Open(db, SalesListQuery(filter), order);
        list.FetchAll();
        std::string listed;
        for (int row = 0; row < list.rowCount(); ++row)
            listed += (listed.empty() ? "" : " ") + names[list.KeyAt(row).AsInt()];
        return listed;
    }

    officetest::TestOffice office;
    shopdata::Database db;
    std::map<std::int64_t, std::string> names;
};

TEST_P(SalesReportTest, EachFilterAloneAndAllTogetherListTheLinesPickedByHand) {
    const auto with = [](auto set) {
        SalesFilter f;
        set(f);
        return f;
    };
    const struct {
        const char* what;
        SalesFilter filter;
        const char* listed;
    } cases[] = {
        // Without a filter, in date, time and entry order; the deleted article's line is not
        // there.
        {"none", {}, "b1 m1 k1 m2 m3 k2 b2"},
        {"start date", with([](SalesFilter& f) { f.start = D("11.03.2026"); }), "m3 k2 b2"},
        {"end date", with([](SalesFilter& f) { f.end = D("10.03.2026"); }), "b1 m1 k1 m2"},
        {"start time inclusive", with([](SalesFilter& f) { f.startTime = T("02:00:00"); }),
         "k1 m2 m3 k2 b2"},
        {"end time inclusive", with([](SalesFilter& f) { f.endTime = T("10:00:00"); }),
         "b1 m1 k1 m2 m3 k2"},
        {"end time takes its whole second", with([](SalesFilter& f) { f.endTime = T("23:59:30"); }),
         "b1 m1 k1 m2 m3 k2 b2"},
        {"end time a second earlier", with([](SalesFilter& f) { f.endTime = T("23:59:29"); }),
         "b1 m1 k1 m2 m3 k2"},
        {"one day by both bounds", with([](SalesFilter& f) { f.start = f.end = D("10.03.2026"); }),
         "b1 m1 k1 m2"},
        {"operator", with([](SalesFilter& f) { f.operatorName = "Петър Петров"; }), "k1 b2"},
        {"group", with([](SalesFilter& f) { f.group = "Хлебни"; }), "b1 b2"},
        // The price's text begins with what was typed: 1.500 and 1.550, not 15.000.
        {"price 1.5", with([](SalesFilter& f) { f.price = "1.5"; }), "m1 k1 m2 m3 k2"},
        {"price with a comma", with([](SalesFilter& f) { f.price = "1,55"; }), "k1 k2"},
        {"price 15", with([](SalesFilter& f) { f.price = "15"; }), "b1 b2"},
        {"whole price", with([](SalesFilter& f) { f.price = "15.000"; }), "b1 b2"},
        {"price with letters", with([](SalesFilter& f) { f.price = "1.5лв"; }), ""},
        {"price with a percent sign", with([](SalesFilter& f) { f.price = "1%"; }), ""},
        {"empty price", with([](SalesFilter& f) { f.price = ""; }), "b1 m1 k1 m2 m3 k2 b2"},
        {"description in small letters", with([](SalesFilter& f) { f.description = "мляко"; }),
         "m1 k1 m2 m3 k2"},
        {"description with a quote", with([](SalesFilter& f) { f.description = "'добруджа'"; }),
         "b1 b2"},
        {"percent sign matches itself", with([](SalesFilter& f) { f.description = "3%"; }),
         "m1 m2 m3"},
        {"underscore matches itself", with([](SalesFilter& f) { f.description = "3_"; }), ""},
        {"operator with a quote", with([](SalesFilter& f) { f.operatorName = "O'Brien"; }), ""},
        // An operator's name may be longer than the sales lines' column.
        {"operator name longer than a line keeps",
         with([](SalesFilter& f) { f.operatorName = "Мария Иванова-Петрова-Стоянова"; }), ""},
        {"all eight", with([](SalesFilter& f) {
             f.start = D("11.03.2026");
             f.end = D("11.03.2026");
             f.startTime = T("10:00:00");
             f.endTime = T("10:00:00");
             f.operatorName = "Мария Иванова";
             f.group = "Млечни";
             f.price = "1.5";
             f.description = "кисело";
         }),
         "k2"},
        // Texts longer than any price or description, or with a sign the shop's code page
        // lacks, match nothing, without a database error.
        {"price with a euro sign", with([](SalesFilter& f) { f.price = "1.5€"; }), ""},
        {"description with a sign outside the code page",
         with([](SalesFilter& f) { f.description = "мляко ☺"; }), ""},
        {"operator outside the code page", with([](SalesFilter& f) { f.operatorName = "☺"; }), ""},
        {"long price", with([](SalesFilter& f) { f.price = std::string(500, '1'); }), ""},
        {"long description", with([](SalesFilter& f) { f.description = std::string(250, 'я'); }),
         ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Listed(c.filter), c.listed) << c.what;
}

TEST_P(SalesReportTest, TitlesSortByTheirColumnThenTheDefaultOrder) {
    // By receipt number: receipt 1 of both days, then 2, then 3, each in date, time and entry
    // order.
    EXPECT_EQ(Listed({}, SalesOrder(SalesColumn::Bon)), "b1 m1 m3 k2 k1 b2 m2");
    EXPECT_EQ(Listed({}, SalesOrder(SalesColumn::Price)), "m1 m2 m3 k1 k2 b1 b2");
    EXPECT_EQ(Listed({}, SalesOrder(SalesColumn::Operator)), "b1 m1 m2 m3 k2 k1 b2");
    EXPECT_EQ(SalesOrder(SalesColumn::Quantity), -1);
    // Every other title sorts (its clause runs), filtered as well.
    SalesFilter milk;
    milk.group = "Млечни";
    for (int column = 0; column < SalesColumnCount; ++column)
        if (const int order = SalesOrder(static_cast<SalesColumn>(column)); order >= 0)
            EXPECT_EQ(Listed(milk, order).size(), std::string("m1 k1 m2 m3 k2").size()) << column;
}

TEST_P(SalesReportTest, RowsShowTheReceiptsValuesBesideTheCataloguesAndTheListsHaveTheirNames) {
    shopui::QueryModel list({{"", 1, shopui::Left, "ID"}});
    list.Open(db, SalesListQuery({}));
    ASSERT_EQ(names[list.KeyAt(1).AsInt()], "m1");
    const auto field = [&](SalesColumn c) { return list.ValueAt(1, SalesField(c)).AsString(); };
    EXPECT_EQ(field(SalesColumn::Item), "Мляко");
    EXPECT_EQ(field(SalesColumn::Price), "1.500");
    EXPECT_EQ(field(SalesColumn::Barcode), "380A1");
    EXPECT_EQ(field(SalesColumn::GroupName), "Млечни");
    EXPECT_EQ(field(SalesColumn::Date), "10.03.2026");
    EXPECT_EQ(field(SalesColumn::Total), "3.000");
    EXPECT_EQ(field(SalesColumn::Discount), "5.00");

    const std::vector<std::string> operators = SalesOperators(db);
    EXPECT_EQ(operators, (std::vector<std::string>{"Мария Иванова", "Петър Петров"}));
    const std::vector<std::string> groups = SalesGroups(db);
    EXPECT_EQ(groups, (std::vector<std::string>{"Общи стоки", "Млечни", "Хлебни"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, SalesReportTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });

} // namespace
