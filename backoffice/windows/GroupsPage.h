#pragma once
// The groups page of the catalogue window: the list of groups, whose names and numbers are
// edited in place (Enter saves, Esc cancels), and beside it the articles of the current group.
// Ins adds a group (TNewGroup), Shift+Del deletes the selected groups after a question; rows
// are never added in the list itself.

#include "QueryModel.h"

#include <QWidget>
#include <string>

namespace shopui {
class Grid;
}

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

    // Ins: a new group in TNewGroup; the list keeps its current group.
    void AddGroup();
    // Shift+Del: the selected groups (or the current one) deleted after the question.
    void DeleteGroups();

    shopui::Grid* GroupGrid() const { return groups_; }
    shopui::Grid* ArticleGrid() const { return articles_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    shopdata::Value SaveCell(const shopdata::Row& row, const shopui::QueryColumn& column,
                             const QString& text);
    void ShowArticlesOfCurrent();
    void DatabaseFailed();
    template <class Work> bool Guard(Work&& work);

    ShopLink& shop_;
    TInfo& info_;
    shopui::QueryModel* groupModel_;
    shopui::QueryModel* articleModel_;
    shopui::Grid* groups_;
    shopui::Grid* articles_;
    std::string shownNumber_;
};

} // namespace backoffice
