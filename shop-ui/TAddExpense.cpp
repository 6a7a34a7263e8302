#include "TAddExpense.h"

namespace shopui {

TAddExpense::TAddExpense(DatabaseOf, ShowMessage, QWidget* parent) : QDialog(parent) {}

bool TAddExpense::AskOrdinary(const shoplogic::PeriodOpener&, const shopdata::TillSettings&) {
    return false;
}

bool TAddExpense::AskDelivery(const shoplogic::PeriodOpener&, const shopdata::TillSettings&,
                              const shopdata::Decimal&,
                              std::function<void(shoplogic::PeriodBooking&)>) {
    return false;
}

std::optional<std::int64_t> TAddExpense::AskOfficeNew() {
    return std::nullopt;
}

std::optional<shoplogic::ExpenseForm> TAddExpense::AskOfficeDeliveryCost(const shopdata::Decimal&) {
    return std::nullopt;
}

bool TAddExpense::AskOfficeChange(std::int64_t) {
    return false;
}

void TAddExpense::done(int result) {
    QDialog::done(result);
}

bool TAddExpense::eventFilter(QObject* watched, QEvent* event) {
    return QDialog::eventFilter(watched, event);
}

} // namespace shopui
