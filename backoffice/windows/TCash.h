#pragma once
// The catalogue window: the groups page it opens on, with the articles of the current group,
// and the articles page with its filters, its context menu and the bulk changes. Each page is a
// widget of its own; this window switches between them, names the shop and saves a pending edit
// of the page it leaves.

#include <QDialog>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace backoffice {

class ArticlesPage;
class GroupsPage;
class ShopLink;
class TInfo;

class TCash : public QDialog {
  public:
    TCash(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Modal: opens on the groups page with every article and group read afresh and the filters
    // cleared; returns when the window closes.
    void Ask();

    ArticlesPage& Articles() const { return *articles_; }
    GroupsPage& Groups() const { return *groups_; }
    QPushButton* ArticlesButton() const { return articlesButton_; }
    QPushButton* GroupsButton() const { return groupsButton_; }
    QPushButton* CloseButton() const { return close_; }
    bool OnArticles() const;

  protected:
    void done(int result) override;

  private:
    void ShowArticles();
    void ShowGroups();

    ShopLink& shop_;
    TInfo& info_;
    QLabel* shopName_;
    QStackedWidget* pages_;
    ArticlesPage* articles_;
    GroupsPage* groups_;
    QPushButton* articlesButton_;
    QPushButton* groupsButton_;
    QPushButton* close_;
};

} // namespace backoffice
