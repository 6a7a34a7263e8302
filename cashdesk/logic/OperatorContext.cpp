/*
 * Implements the operator's right checks and the side-menu and main-menu gates. Rights are texts
 * indexed 1 to 14, and access "0" passes every check made here. Granted goes through at(), so an
 * index outside 0 to 14 throws std::out_of_range.
 */
#include "OperatorContext.h"

#include "CashdeskTexts.h"

namespace cashdesk {

// Granted treats an empty right as refused, while the checks that compare Right(ptr) with "0" let
// an empty right in.
bool OperatorContext::Granted(int ptr) const {
    return shoplogic::Granted(rights.at(ptr));
}

// Ten of the fourteen rights are taken; 2, 8, 9 and 11 are not.
bool OperatorContext::TakenAtTheTill(int ptr) {
    switch (ptr) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 10:
    case 12:
    case 13:
    case 14:
        return true;
    default:
        return false;
    }
}

// Access "2" turns deliveries on and settings off, and keeps write-out and expenses as they were.
// Access "3" turns all four off. Any other level, "0" included, turns all four on.
SideMenuGates GatesForAccess(const std::string& access, SideMenuGates current) {
    if (access == "2") {
        current.deliveries = true;
        current.settings = false;
        return current;
    }
    if (access == "3") return SideMenuGates{false, false, false, false};
    return SideMenuGates{true, true, true, true};
}

const char* MenuItemText(MenuItem item) {
    switch (item) {
    case MenuItem::Search:
        return text::MainMenuSearch;
    case MenuItem::Reprint:
        return text::MainMenuReprint;
    case MenuItem::DayTurnover:
        return text::MainMenuDayTurnover;
    case MenuItem::OperatorChange:
        return text::MainMenuOperatorChange;
    case MenuItem::FiscalClosure:
        return text::MainMenuFiscalClosure;
    case MenuItem::Deliveries:
        return text::MainMenuDeliveries;
    case MenuItem::WriteOut:
        return text::MainMenuWriteOut;
    case MenuItem::Expenses:
        return text::MainMenuExpenses;
    case MenuItem::Enquiries:
        return text::MainMenuEnquiries;
    case MenuItem::Settings:
        return text::MainMenuSettings;
    case MenuItem::Exit:
        return text::MainMenuExit;
    }
    return "";
}

// PTR1 "1" with PTR3 "" opens deliveries. With neither right granted, the first refusal comes.
// PTR1 "1" with PTR3 "0" gives the manual-delivery refusal.
std::optional<Refusal> CheckDeliveries(const OperatorContext& op) {
    if (op.access == "0") return std::nullopt;
    if (!op.Granted(1) && !op.Granted(3))
        return Refusal{text::NoDeliveryRightsCaption, text::NoDeliveryRights};
    if (op.Right(3) == "0") return Refusal{text::NoManualDeliveryCaption, text::NoManualDelivery};
    return std::nullopt;
}

std::optional<Refusal> CheckManualWriteOut(const OperatorContext& op) {
    if (op.access == "0" || op.Right(10) != "0") return std::nullopt;
    return Refusal{text::NoManualWriteOutCaption, text::NoManualWriteOut};
}

std::optional<Refusal> CheckScrap(const OperatorContext& op) {
    if (op.access == "0" || op.Right(5) != "0") return std::nullopt;
    return Refusal{text::NoScrapCaption, text::NoScrap};
}

// Access "3" is refused write-out before any right is read. Settings are refused to "2" and "3"
// whatever their rights.
std::optional<Refusal> CheckMenuItem(const OperatorContext& op, MenuItem item) {
    switch (item) {
    case MenuItem::Deliveries:
        return CheckDeliveries(op);
    case MenuItem::WriteOut:
        if (op.access == "3") return Refusal{text::NoWriteOutCaption, text::NoWriteOut};
        return CheckManualWriteOut(op);
    case MenuItem::Settings:
        if (op.access == "2" || op.access == "3")
            return Refusal{text::NoSettingsCaption, text::NoSettings};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace cashdesk
