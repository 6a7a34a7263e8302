#include "TAddOperator.h"

#include "Dialogs.h"

namespace backoffice {

TAddOperator::TAddOperator(shopdata::Database& admin, ShopLink& shop, FiscalPrinter& printer,
                           TInfo& info, QWidget* parent)
    : QDialog(parent), admin_(admin), shop_(shop), printer_(printer), info_(info) {
    setObjectName("TAddOperator");
}

void TAddOperator::Ask() {
    shopui::Dialogs::Current().Exec(*this);
}

} // namespace backoffice
