#include "ArticlesPage.h"

namespace backoffice {

ArticlesPage::ArticlesPage(ShopLink& shop, TInfo& info, QWidget* parent)
    : QWidget(parent), shop_(shop), info_(info) {
    setObjectName("ArticlesPage");
}

void ArticlesPage::Activate() {}

void ArticlesPage::Reread() {}

void ArticlesPage::SavePending() {}

} // namespace backoffice
