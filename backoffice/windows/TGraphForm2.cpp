#include "TGraphForm2.h"

namespace backoffice {

TGraphForm2::TGraphForm2(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info) {}

void TGraphForm2::Run() {}

} // namespace backoffice
