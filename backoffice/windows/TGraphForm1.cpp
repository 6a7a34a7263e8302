#include "TGraphForm1.h"

namespace backoffice {

TGraphForm1::TGraphForm1(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info) {}

void TGraphForm1::Run() {}

} // namespace backoffice
