#pragma once
// Another group for the selected articles, chosen from the groups other than that of the
// article under the catalogue's cursor. Enter and a double click act as "Ok", Esc as "Отказ",
// the numeric pad's 2 and 8 move through the list. With no other group "Ok" stays disabled: an
// empty group is never written into the articles.

#include "Database.h"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

class QPushButton;

namespace shopui {
class Grid;
class QueryModel;
} // namespace shopui

namespace backoffice {

class ShopLink;

class TChangeGrp : public QDialog {
  public:
    TChangeGrp(ShopLink& shop, QWidget* parent = nullptr);

    // What "Ok" does with the chosen group's key; the window closes when it answers true.
    void SetSave(std::function<bool(std::int64_t groupId)> save) { save_ = std::move(save); }
    // Modal, the groups read afresh without the one named `currentGroupName`; true when saved.
    // A database error reading the groups goes on to the caller.
    bool Ask(const std::string& currentGroupName);

    shopui::Grid* Groups() const { return grid_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Ok();
    void UpdateOk();

    ShopLink& shop_;
    std::function<bool(std::int64_t)> save_;
    shopui::QueryModel* model_;
    shopui::Grid* grid_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace backoffice
