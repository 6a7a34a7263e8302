#include "TIncommForm.h"

namespace backoffice {

TIncommForm::TIncommForm(ShopLink&, TInfo&, TSearchForm&, shopui::TAddExpense&, QWidget* parent)
    : QDialog(parent) {}

void TIncommForm::Run(MovementKind) {}

void TIncommForm::Select(std::int64_t) {}

} // namespace backoffice
