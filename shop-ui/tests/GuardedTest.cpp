// The error contract of the windows: failures of the database and of files reach the error box
// with their own text; a fault of the program goes on up to whoever can see it.

#include "Guarded.h"
#include "ConfigFiles.h"
#include "Database.h"
#include "Decimal.h"
#include "ScriptedDialogs.h"
#include "TestShop.h"

#include <QApplication>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <typeindex>

using namespace shopuitest;

namespace {

// Scripted dialogs record each error box instead of showing it, so a case can count and read the
// boxes.
class GuardedTest : public ::testing::Test {
  protected:
    GuardedTest() {
        shopui::Dialogs::Install(&dialogs);
        // The error box's caption is compared with this display name.
        QApplication::setApplicationDisplayName("TAVREN Magazin");
    }
    // Uninstalling keeps later code from reporting into this fixture's dialogs after they are
    // destroyed.
    ~GuardedTest() override { shopui::Dialogs::Install(nullptr); }

    shoptest::TempFolder folder;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(GuardedTest, ShowsDatabaseAndFileFailuresAndLetsFaultsOfTheProgramThrough) {
    // The row has only ITEM and PRICE, with empty values, so asking for a misspelt column finds no
    // field.
    const shopdata::Row row(
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"ITEM", "PRICE"}),
        {shopdata::Value(), shopdata::Value()});
    struct Case {
        const char* what;
        std::function<void()> work;
        const char* shown; // part of the error box's text; nullptr: it must escape as `escapes`
        std::optional<std::type_index> escapes;
    };
    // The first three cases are database and file failures that must appear in the error box. The
    // last three are faults of the program that must escape with exactly the named exception type.
    const Case cases[] = {
        {"a database that is not there",
         [&] {
             // The temporary folder is new, so no database is there to attach.
             shopdata::Database::Attach((folder / "AD.GDB").string(), shoptest::TestCredentials());
         },
         "AD.GDB", std::nullopt},
        {"a configuration file that cannot be read",
         [&] { shopdata::ConfigFile::Load(folder / "tuning.ini"); }, "tuning.ini", std::nullopt},
        {"a file system failure", [&] { (void)std::filesystem::file_size(folder / "journal.txt"); },
         "journal.txt", std::nullopt},
        {"a misspelt column", [&] { (void)row["PRCIE"]; }, nullptr,
         std::type_index(typeid(std::out_of_range))},
        {"an amount out of range",
         [] { (void)(shopdata::Decimal(INT64_MAX, 0) + shopdata::Decimal(1, 0)); }, nullptr,
         std::type_index(typeid(std::overflow_error))},
        {"a text that is no number", [] { shopdata::Decimal::FromString("abc"); }, nullptr,
         std::type_index(typeid(std::invalid_argument))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is cleared so each case counts only its own boxes.
        dialogs.shown.clear();
        if (c.shown) {
            // Guarded gives false once the failure has been shown, here with no parent window.
            EXPECT_FALSE(shopui::Guarded(nullptr, c.work));
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].window, "error box");
            EXPECT_EQ(dialogs.shown[0].caption, "TAVREN Magazin");
            EXPECT_TRUE(dialogs.shown[0].text.contains(c.shown))
                << dialogs.shown[0].text.toStdString();
            continue;
        }
        std::optional<std::type_index> escaped;
        try {
            shopui::Guarded(nullptr, c.work);
        } catch (const std::exception& e) {
            // typeid of the caught reference gives the thrown type itself, so a subclass would not
            // match. If nothing escapes, `escaped` stays empty and the comparison fails.
            escaped = std::type_index(typeid(e));
        }
        EXPECT_EQ(escaped, c.escapes);
        // A fault that escapes must not also have shown a box.
        EXPECT_TRUE(dialogs.shown.empty());
    }
}
