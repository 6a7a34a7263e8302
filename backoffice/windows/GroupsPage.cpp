#include "GroupsPage.h"

namespace backoffice {

GroupsPage::GroupsPage(ShopLink& shop, TInfo& info, QWidget* parent)
    : QWidget(parent), shop_(shop), info_(info) {
    setObjectName("GroupsPage");
}

void GroupsPage::Activate() {}

void GroupsPage::Reread() {}

void GroupsPage::SavePending() {}

} // namespace backoffice
