#include "OperatorContext.h"

namespace cashdesk {

bool OperatorContext::Granted(int ptr) const {
    return shoplogic::Granted(rights.at(ptr));
}

bool OperatorContext::TakenAtTheTill(int ptr) {
    switch (ptr) {
    case 1: case 3: case 4: case 5: case 6: case 7: case 10: case 12: case 13: case 14:
        return true;
    default:
        return false;
    }
}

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
    case MenuItem::Search: return "Търсене по име";
    case MenuItem::Reprint: return "Повторно пускане бон";
    case MenuItem::DayTurnover: return "Дневен Оборот";
    case MenuItem::OperatorChange: return "Смяна на оператора";
    case MenuItem::FiscalClosure: return "Фисклно приключване";
    case MenuItem::Deliveries: return "Доставки";
    case MenuItem::WriteOut: return "Изписване";
    case MenuItem::Expenses: return "Разходи";
    case MenuItem::Enquiries: return "Справки";
    case MenuItem::Settings: return "Настройки";
    case MenuItem::Exit: return "Изход от \"ТАВРЕН\"";
    }
    return "";
}

std::optional<Refusal> CheckDeliveries(const OperatorContext& op) {
    if (op.access == "0") return std::nullopt;
    if (!op.Granted(1) && !op.Granted(3))
        return Refusal{"ТАВРЕН [ Съобщение ПД 1-2-3 ]",
                       "Регистрирането на нов артикул  и въвеждането на доставки не са включени "
                       "във вашите права!"};
    if (op.Right(3) == "0")
        return Refusal{"ТАВРЕН [ Съобщение ПП 0-0-3 ]",
                       "Ръчното въвеждане на доставка не е включено във вашите права!"};
    return std::nullopt;
}

std::optional<Refusal> CheckManualWriteOut(const OperatorContext& op) {
    if (op.access == "0" || op.Right(10) != "0") return std::nullopt;
    return Refusal{"ТАВРЕН [ Съобщение ПД 10 ]",
                   "Нямате права да въвеждате ръчно изписване на артикули!"};
}

std::optional<Refusal> CheckMenuItem(const OperatorContext& op, MenuItem item) {
    switch (item) {
    case MenuItem::Deliveries:
        return CheckDeliveries(op);
    case MenuItem::WriteOut:
        if (op.access == "3")
            return Refusal{"ТАВРЕН [ Съобщение 2 ]", "Изписването не е включено във вашите права!"};
        return CheckManualWriteOut(op);
    case MenuItem::Settings:
        if (op.access == "2" || op.access == "3")
            return Refusal{"ТАВРЕН [ Съобщение 3 ]", "Настройките не са включени във вашите права!"};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace cashdesk
