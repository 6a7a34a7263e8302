#include "TExpensesForm.h"

namespace backoffice {

TExpensesForm::TExpensesForm(ShopLink&, TInfo&, shopui::TAddExpense&, QWidget* parent)
    : QDialog(parent) {}

void TExpensesForm::Run() {}

} // namespace backoffice
