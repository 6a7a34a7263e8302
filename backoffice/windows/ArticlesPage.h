#pragma once
// The articles page of the catalogue window: the filters above the article list, the list with
// its cells edited in place (Enter saves the cell, Esc cancels it), its title clicks sorting,
// and its context menu (the bulk changes of the selected articles, deletion, a new article).

#include "QueryModel.h"

#include "Period.h"

#include <QWidget>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QAction;

namespace shopui {
class Grid;
}

namespace backoffice {

class ShopLink;
class TInfo;
class TNewArticul;

// The list's columns, in the order of ArticleField.
std::vector<shopui::QueryColumn> ArticleColumns();
// The list's statement with its orders, without a filter.
shopui::GridQuery ArticleListQuery();

class ArticlesPage : public QWidget {
  public:
    ArticlesPage(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // The window is shown: everything read afresh, filters cleared.
    void Activate();
    // The list read again, keeping the current row.
    void Reread();
    // Saves an edit in progress (leaving the page, closing the window).
    void SavePending();

    shopui::Grid& List() const { return *grid_; }
    QComboBox& GroupFilter() const { return *groupFilter_; }
    QLineEdit& PriceFilter() const { return *priceFilter_; }
    QLineEdit& DescriptionFilter() const { return *descriptionFilter_; }
    QCheckBox& GroupCheck() const { return *groupCheck_; }
    QCheckBox& PriceCheck() const { return *priceCheck_; }
    QCheckBox& DescriptionCheck() const { return *descriptionCheck_; }
    // The context menu as the right click shows it, its entries enabled for the selection.
    QMenu& ContextMenu();
    bool Editing() const;

    // The menu's entries.
    void DeleteSelected();
    void NewArticle();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ApplyFilters();
    void FillGroups();
    void Saved();
    void Bulk(int change);
    void DatabaseFailed();
    shoplogic::PeriodOpener Station() const;
    template <class Work> bool Guard(Work&& work);

    ShopLink& shop_;
    TInfo& info_;
    shopui::QueryModel* model_;
    shopui::Grid* grid_;
    QComboBox* groupFilter_;
    QLineEdit* priceFilter_;
    QLineEdit* descriptionFilter_;
    QCheckBox* groupCheck_;
    QCheckBox* priceCheck_;
    QCheckBox* descriptionCheck_;
    QMenu* menu_;
    std::vector<QAction*> bulkActions_;
    QAction* deleteAction_;
    QAction* newAction_;
    TNewArticul* newArticle_ = nullptr;
    bool filling_ = false;
    std::optional<std::pair<QString, QString>> notice_;
};

} // namespace backoffice
