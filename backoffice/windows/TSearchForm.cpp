#include "TSearchForm.h"

namespace backoffice {

TSearchForm::TSearchForm(ShopLink&, TInfo&, QWidget* parent) : QDialog(parent) {}

std::optional<std::int64_t> TSearchForm::Choose() {
    return std::nullopt;
}

} // namespace backoffice
