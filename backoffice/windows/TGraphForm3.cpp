#include "TGraphForm3.h"

namespace backoffice {

TGraphForm3::TGraphForm3(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info) {}

void TGraphForm3::Run() {}

} // namespace backoffice
