#pragma once
// The main menu: the till's functions as a list driven by the numeric pad. Enter or a double
// click chooses, Esc closes; "2" and "8" move down and up and wrap around, "1" and "7" jump to
// the last and the first item.

#include "OperatorContext.h"

#include <QDialog>

class QListWidget;

namespace cashdesk {

class TMenuForm : public QDialog {
  public:
    explicit TMenuForm(QWidget* parent = nullptr);

    // Shows the menu on `start`; the item chosen, nothing after Esc.
    std::optional<MenuItem> Ask(MenuItem start = MenuItem::Search);

    QListWidget* List() const { return list_; }
    MenuItem Current() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QListWidget* list_;
};

} // namespace cashdesk
