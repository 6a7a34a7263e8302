#include "TInventoryForm.h"

namespace backoffice {

TInventoryForm::TInventoryForm(ShopLink&, TInfo&, QWidget* parent) : QDialog(parent) {}

void TInventoryForm::Run() {}

} // namespace backoffice
