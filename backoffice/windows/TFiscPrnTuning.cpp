#include "TFiscPrnTuning.h"

#include "Dialogs.h"

namespace backoffice {

TFiscPrnTuning::TFiscPrnTuning(ShopLink& shop, FiscalPrinter& printer, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), printer_(printer), info_(info) {
    setObjectName("TFiscPrnTuning");
}

void TFiscPrnTuning::Ask() {
    shopui::Dialogs::Current().Exec(*this);
}

} // namespace backoffice
