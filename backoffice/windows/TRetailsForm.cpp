#include "TRetailsForm.h"

namespace backoffice {

TRetailsForm::TRetailsForm(ShopLink&, TInfo&, QWidget* parent) : QDialog(parent) {}

void TRetailsForm::Run() {}

} // namespace backoffice
