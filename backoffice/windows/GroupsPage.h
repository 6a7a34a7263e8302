#pragma once
// The groups page of the catalogue window.

#include <QWidget>

namespace backoffice {

class ShopLink;
class TInfo;

class GroupsPage : public QWidget {
  public:
    GroupsPage(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // The window is shown: everything read afresh, filters cleared.
    void Activate();
    // The list read again, keeping the current row.
    void Reread();
    // Saves an edit in progress (leaving the page, closing the window).
    void SavePending();

  private:
    ShopLink& shop_;
    TInfo& info_;
};

} // namespace backoffice
