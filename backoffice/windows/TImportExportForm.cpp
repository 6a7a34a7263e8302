#include "TImportExportForm.h"

namespace backoffice {

TImportExportForm::TImportExportForm(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info) {}

void TImportExportForm::Run() {}

} // namespace backoffice
