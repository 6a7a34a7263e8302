#pragma once
// The operator at the till, held by the sale window from one identification to the next, and
// the checks of his rights before a function of the till opens.

#include "Rights.h"

#include <array>
#include <optional>
#include <string>

namespace cashdesk {

struct OperatorContext {
    int number = 0; // OPERATORS.ID: RETAILS.OPERATOR_ID, REPORTS.OPERATOR_ID, printer operator
    std::string name;
    int pendingNumber = 0; // identified, takeover not yet confirmed
    std::string pendingName;
    std::string access; // OPERATORS.ACCESS as text: "0" administrator, "2", "3" restricted
    // PTR1 .. PTR14 as texts; PTR2, PTR8, PTR9 and PTR11 are never taken over and stay empty.
    std::array<std::string, 15> rights{};
    // The pending operator's level and rights; they become the context's only when he confirms
    // the takeover, so a refused takeover leaves the working operator with his own rights.
    std::string pendingAccess;
    std::array<std::string, 15> pendingRights{};

    bool Identified() const { return number != 0 || !name.empty(); }
    const std::string& Right(int ptr) const { return rights.at(ptr); }
    // Neither "0" nor empty.
    bool Granted(int ptr) const;
    // The rights the till takes from an OPERATORS row.
    static bool TakenAtTheTill(int ptr);
};

using shoplogic::Refusal;

// The four side-menu commands that depend on the access level.
struct SideMenuGates {
    bool deliveries = true; // "ДОСТАВКИ"
    bool writeOut = true;   // "ИЗПИС."
    bool expenses = true;   // "РАЗХОДИ"
    bool settings = true;   // "НАСТР."
};
// The labels after an identification; "unchanged" entries keep `current`.
SideMenuGates GatesForAccess(const std::string& access, SideMenuGates current);

// The functions of the main menu, in list order.
enum class MenuItem {
    Search = 0,
    Reprint = 1,
    DayTurnover = 2,
    OperatorChange = 3,
    FiscalClosure = 4,
    Deliveries = 5,
    WriteOut = 6,
    Expenses = 7,
    Enquiries = 8,
    Settings = 9,
    Exit = 10,
};
inline constexpr int MenuItemCount = 11;
const char* MenuItemText(MenuItem item);

// Empty when the operator may open the function; the message otherwise.
std::optional<Refusal> CheckDeliveries(const OperatorContext& op);
std::optional<Refusal> CheckManualWriteOut(const OperatorContext& op);
// Scrap of the receipt ("ИЗПИСВАНЕ БРАК"): the administrator, or PTR5 other than "0".
std::optional<Refusal> CheckScrap(const OperatorContext& op);
// The checks the main menu makes before it opens an item (deliveries and write-out included).
std::optional<Refusal> CheckMenuItem(const OperatorContext& op, MenuItem item);

} // namespace cashdesk
