// The checks the till makes before it opens a function, and the side menu after each login.

#include "OperatorContext.h"

#include <gtest/gtest.h>

using namespace cashdesk;

namespace {
// Each pair is a PTR number and its value; a PTR that is not listed is never written into
// `rights`, which is how the cases below leave a right unset.
OperatorContext Op(const std::string& access, std::vector<std::pair<int, std::string>> rights) {
    OperatorContext op;
    op.access = access;
    for (auto& [ptr, value] : rights)
        op.rights[ptr] = value;
    return op;
}
// No refusal becomes "open", so each outcome in the table is compared as a single string.
std::string CaptionOf(const std::optional<Refusal>& r) {
    return r ? r->caption : "open";
}
} // namespace

TEST(Rights, DeliveriesAndWriteOut) {
    struct Case {
        OperatorContext op;
        const char* deliveries;
        const char* writeOut;
    } cases[] = {
        {Op("0", {}), "open", "open"},
        {Op("5", {}), "ТАВРЕН [ Съобщение ПД 1-2-3 ]", "open"}, // empty PTR10 is not "0"
        {Op("5", {{1, "1"}, {3, "0"}, {10, "0"}}), "ТАВРЕН [ Съобщение ПП 0-0-3 ]",
         "ТАВРЕН [ Съобщение ПД 10 ]"},
        {Op("5", {{3, "1"}, {10, "1"}}), "open", "open"},
        {Op("5", {{1, "1"}}), "open", "open"}, // PTR3 empty: only "0" refuses
    };
    // Each context is put through both checks, and its access level is streamed so that a failing
    // case can be identified. For example, access "5" with PTR1 "1", PTR3 "0" and PTR10 "0" must
    // give the "ПП 0-0-3" caption for deliveries and the "ПД 10" caption for write-out.
    for (const Case& c : cases) {
        EXPECT_EQ(CaptionOf(CheckDeliveries(c.op)), c.deliveries) << c.op.access;
        EXPECT_EQ(CaptionOf(CheckManualWriteOut(c.op)), c.writeOut) << c.op.access;
    }
    // Only the caption is compared in the table, so the refusal text is checked here on its own,
    // for a context with PTR3 set to "0".
    EXPECT_EQ(CheckDeliveries(Op("5", {{1, "1"}, {3, "0"}}))->text,
              "Ръчното въвеждане на доставка не е включено във вашите права!");
}

TEST(Rights, MainMenuChecks) {
    // Level "3" is refused write-out even with PTR10 "1". Settings are refused at "2" and "3" and
    // open at "0".
    EXPECT_EQ(CaptionOf(CheckMenuItem(Op("3", {{10, "1"}}), MenuItem::WriteOut)),
              "ТАВРЕН [ Съобщение 2 ]");
    EXPECT_EQ(CaptionOf(CheckMenuItem(Op("2", {}), MenuItem::Settings)), "ТАВРЕН [ Съобщение 3 ]");
    EXPECT_EQ(CaptionOf(CheckMenuItem(Op("3", {}), MenuItem::Settings)), "ТАВРЕН [ Съобщение 3 ]");
    EXPECT_EQ(CaptionOf(CheckMenuItem(Op("0", {}), MenuItem::Settings)), "open");
    EXPECT_EQ(CaptionOf(CheckMenuItem(Op("3", {}), MenuItem::Reprint)), "open");
    EXPECT_STREQ(MenuItemText(MenuItem::FiscalClosure), "Фисклно приключване");
    EXPECT_STREQ(MenuItemText(MenuItem::Exit), "Изход от \"ТАВРЕН\"");
}

TEST(Rights, SideMenuFollowsTheAccessLevel) {
    SideMenuGates g = GatesForAccess("3", {});
    EXPECT_FALSE(g.deliveries || g.writeOut || g.expenses || g.settings);
    // GatesForAccess takes the gates from the previous login, so passing `g` here carries level
    // 3's gates into level 2.
    g = GatesForAccess("2", g); // "unchanged" keeps what level 3 left
    EXPECT_TRUE(g.deliveries);
    EXPECT_FALSE(g.writeOut || g.expenses || g.settings);
    g = GatesForAccess("0", g);
    EXPECT_TRUE(g.deliveries && g.writeOut && g.expenses && g.settings);
}
