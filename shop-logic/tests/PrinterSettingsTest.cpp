// The printer settings both programs share: the tax rates in RATES, changed only together with
// the printer; "HEAD_FOOT.fp" with its eight lines in their places; the computer clock set only
// from six fields that make a real date and time.

#include "HeaderFooterFile.h"
#include "ShopFixture.h"
#include "SystemClock.h"
#include "TaxRates.h"
#include "TestShop.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace shoplogic;
using namespace logictest;

TEST(TaxRateCheck, TakesWholeRatesFrom0To99Only) {
    const struct {
        const char* typed;
        std::optional<int> rate;
    } cases[] = {
        {"20", 20}, {"9", 9},   {"0", 0},    {"", 0},     {" 7 ", 7},
        {"99", 99}, {"07", 7},  {"100", {}}, {"7.5", {}}, {"7,5", {}},
        {"-1", {}}, {"+5", {}}, {"2O", {}},  {"1e1", {}}, {"020", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckRate(c.typed), c.rate) << '"' << c.typed << '"';
}

class TaxRatesTest : public ShopFixture {
  protected:
    std::string Rates() {
        return Scalar("SELECT LIST(RATE_CHAR || '=' || CAST(RATE_SIZE AS INTEGER) || ':' || "
                      "RATE_STATUS, ' ') FROM (SELECT * FROM RATES ORDER BY ID)");
    }
};

// The reference rows: А 0 in use, Б 20 in use, В 20 not in use, Г 9 in use.
TEST_P(TaxRatesTest, ReadsTheFourGroupsByLetter) {
    const TaxGroups groups = ReadTaxGroups(Db());
    const bool inUse[] = {true, true, false, true};
    const int rate[] = {0, 20, 20, 9};
    for (std::size_t g = 0; g < 4; ++g) {
        EXPECT_TRUE(groups[g].found) << g;
        EXPECT_EQ(groups[g].inUse, inUse[g]) << g;
        EXPECT_EQ(groups[g].rate, rate[g]) << g;
    }
    {
        auto tx = Db().Begin();
        tx.Execute("UPDATE RATES SET RATE_STATUS = NULL WHERE RATE_CHAR = ?", {"Г"});
        tx.Execute("DELETE FROM RATES WHERE RATE_CHAR = ?", {"А"});
        tx.Commit();
    }
    const TaxGroups changed = ReadTaxGroups(Db());
    EXPECT_FALSE(changed[0].found);
    EXPECT_FALSE(changed[3].inUse) << "an empty status is no group in use";
}

// RATES changes only when the printer took the rates; a refusal or a bad rate leaves it whole.
TEST_P(TaxRatesTest, RatesAreWrittenOnlyWhenThePrinterTookThem) {
    const std::string before = Rates();
    ASSERT_EQ(before, "А=0:1 Б=20:1 В=20:0 Г=9:1");
    const struct {
        TaxRatesEntry entry;
        bool printerTakes;
        TaxRatesSave::Outcome outcome;
        std::array<int, 4> sent;
        std::string after; // RATES afterwards; "" = unchanged
        bool printerAsked;
        int badGroup;
    } cases[] = {
        {{{true, true, false, true}, {"0", "20", "20", "9"}},
         false,
         TaxRatesSave::Outcome::PrinterRefused,
         {0, 20, 0, 9},
         "",
         true,
         -1},
        {{{true, true, true, true}, {"5", "7.5", "20", "9"}},
         true,
         TaxRatesSave::Outcome::BadRate,
         {},
         "",
         false,
         1},
        {{{true, true, true, true}, {"5", "20", "20", "100"}},
         true,
         TaxRatesSave::Outcome::BadRate,
         {},
         "",
         false,
         3},
        // a bad text in a group that is not ticked is not sent and not looked at
        {{{true, true, false, true}, {"", "18", "abc", "0"}},
         true,
         TaxRatesSave::Outcome::Saved,
         {0, 18, 0, 0},
         "А=0:0 Б=18:1 В=0:0 Г=0:0",
         true,
         -1},
        {{{true, true, true, false}, {"5", "20", "9", "9"}},
         true,
         TaxRatesSave::Outcome::Saved,
         {5, 20, 9, 0},
         "А=5:1 Б=20:1 В=9:1 Г=0:0",
         true,
         -1},
    };
    for (const auto& c : cases) {
        const std::string was = Rates();
        bool asked = false;
        std::array<int, 4> sent{};
        const TaxRatesSave save = SaveTaxRates(Db(), c.entry, [&](const std::array<int, 4>& r) {
            asked = true;
            sent = r;
            return c.printerTakes;
        });
        EXPECT_EQ(save.outcome, c.outcome);
        EXPECT_EQ(asked, c.printerAsked);
        if (asked) {
            EXPECT_EQ(sent, c.sent);
            EXPECT_EQ(save.rates, c.sent);
        }
        EXPECT_EQ(save.group, c.badGroup);
        EXPECT_EQ(Rates(), c.after.empty() ? was : c.after);
    }
}

// While the printer is asked the rows are held: another till's change waits or fails, and a
// refusal leaves the rows free and as they were.
TEST_P(TaxRatesTest, TheRowsAreHeldWhileThePrinterIsAsked) {
    shopdata::Database other = Connect();
    bool otherBlocked = false;
    SaveTaxRates(Db(), {{true, true, true, true}, {"1", "2", "3", "4"}},
                 [&](const std::array<int, 4>&) {
                     auto tx = other.Begin();
                     try {
                         tx.Execute("UPDATE RATES SET RATE_SIZE = 50 WHERE RATE_CHAR = ?", {"Б"});
                     } catch (const shopdata::DatabaseError& e) {
                         otherBlocked = e.IsLockConflict();
                     }
                     return false;
                 });
    EXPECT_TRUE(otherBlocked);
    EXPECT_EQ(Rates(), "А=0:1 Б=20:1 В=20:0 Г=9:1");
}

INSTANTIATE_TEST_SUITE_P(Engines, TaxRatesTest,
                         ::testing::Values(shoptest::Engine::Embedded, shoptest::Engine::Server),
                         [](const auto& info) { return shoptest::EngineName(info.param); });

namespace {
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

// Eight lines in their places, whatever was refused and however often it is saved.
TEST(HeaderFooterFileTest, KeepsEightLinesInTheirPlaces) {
    shoptest::TempFolder folder;
    const HeaderFooterFile file(folder / "HEAD_FOOT.fp");
    EXPECT_EQ(file.Load(), HeaderFooterFile::Lines{}) << "no file: eight empty lines";

    const HeaderFooterFile::Lines first = {"Магазин", "ул. Първа 1", "", "", "", "", "Чао", ""};
    std::array<bool, 8> all;
    all.fill(true);
    file.Save(first, all);
    const HeaderFooterFile::Lines second = {"Магазин 2", "ул. Втора 2", "тел. 123", "", "",
                                            "",          "Заповядайте", "пак"};
    file.Save(second, all);
    EXPECT_EQ(file.Load(), second);
    EXPECT_EQ(FileText(file.Path()), "\xCC\xE0\xE3\xE0\xE7\xE8\xED 2\n"
                                     "\xF3\xEB. \xC2\xF2\xEE\xF0\xE0 2\n"
                                     "\xF2\xE5\xEB. 123\n\n\n\n"
                                     "\xC7\xE0\xEF\xEE\xE2\xFF\xE4\xE0\xE9\xF2\xE5\n\xEF\xE0\xEA\n")
        << "eight lines in code page 1251";

    // Lines 3 and 7 refused: they keep the texts they had, the rest stay in their places.
    const HeaderFooterFile::Lines third = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З"};
    std::array<bool, 8> accepted = all;
    accepted[2] = false;
    accepted[6] = false;
    const HeaderFooterFile::Lines expected = {"А", "Б", "тел. 123",    "Г",
                                              "Д", "Е", "Заповядайте", "З"};
    EXPECT_EQ(file.Save(third, accepted), expected);
    EXPECT_EQ(file.Load(), expected);

    // A longer file from elsewhere is written back with its first eight lines only.
    std::ofstream(file.Path(), std::ios::binary | std::ios::app) << "9\n10\n";
    file.Save(third, all);
    EXPECT_EQ(FileText(file.Path()), "\xC0\n\xC1\n\xC2\n\xC3\n\xC4\n\xC5\n\xC6\n\xC7\n");
}

TEST(ClockFieldsTest, OnlySixFinishedFieldsMakingARealDateAndTimeSetTheClock) {
    const struct {
        std::array<const char*, 6> fields;
        const char* when; // "" = no date-time
    } cases[] = {
        {{"13", "12", "2026", "03", "04", "05"}, "13.12.2026 03:04:05"},
        {{"1", "2", "2027", "0", "0", "0"}, "01.02.2027 00:00:00"},
        {{"29", "02", "2028", "23", "59", "59"}, "29.02.2028 23:59:59"},
        {{"29", "02", "2027", "12", "00", "00"}, ""},
        {{"31", "04", "2026", "12", "00", "00"}, ""},
        {{"13", "12", "", "12", "00", "00"}, ""},  // the year being retyped
        {{"13", "12", "2", "12", "00", "00"}, ""}, // ... and half typed
        {{"13", "12", "0", "12", "00", "00"}, ""}, // never year 0
        {{"13", "12", "0000", "12", "00", "00"}, ""},
        {{"13", "12", "2026", "24", "00", "00"}, ""},
        {{"13", "12", "2026", "12", "60", "00"}, ""},
        {{"13", "12", "2026", "12", "00", "6O"}, ""}, // a letter O
        {{"1a", "12", "2026", "12", "00", "00"}, ""},
        {{"13", "-1", "2026", "12", "00", "00"}, ""},
        {{"13", "12", "2026", "12", "00", ""}, ""},
        {{"00", "12", "2026", "12", "00", "00"}, ""},
    };
    for (const auto& c : cases) {
        std::array<QString, 6> fields;
        for (std::size_t i = 0; i < 6; ++i)
            fields[i] = QString::fromUtf8(c.fields[i]);
        const auto when = ClockFromFields(fields);
        const std::string got =
            when ? when->toString("dd.MM.yyyy hh:mm:ss").toStdString() : std::string();
        EXPECT_EQ(got, c.when) << c.fields[0] << "." << c.fields[1] << "." << c.fields[2] << " "
                               << c.fields[3] << ":" << c.fields[4] << ":" << c.fields[5];
    }
}
