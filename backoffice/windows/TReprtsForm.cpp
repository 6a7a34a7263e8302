#include "TReprtsForm.h"

namespace backoffice {

TReprtsForm::TReprtsForm(ShopLink&, TInfo&, QWidget* parent) : QDialog(parent) {}

void TReprtsForm::Run() {}

} // namespace backoffice
