#pragma once
// The till's settings menu: eight set-up tasks in a list driven by the numeric pad. OK, a
// double click or Enter runs the selected row; Esc closes; "2" and "8" move down and up and wrap
// around. While a row's window (or device test) runs the menu is out of sight; it comes back on
// the same row afterwards.

#include "SettingsMenu.h"

#include <QDialog>
#include <functional>
#include <optional>

class QListWidget;
class QPushButton;

namespace cashdesk {

class SaleSession;
class TLastBonError;

class TTuning : public QDialog {
  public:
    TTuning(SaleSession& session, TLastBonError& message);

    // The windows of the rows, set by the owner: row 0 operators, 1 rates, 2 header and
    // footer, 3 tax number, 4 date and time, 7 till float. Each shows its window modally.
    std::function<void()> operators, rates, headerFooter, taxNumber, dateTime, tillFloat;
    // Called when a failed printer check switches the till's printer off (and changes the
    // printer panel's lamp), so that the sale window shows it.
    std::function<void()> printerSwitchedOff;

    void Ask(); // modal; returns when the menu closes

    QListWidget* List() const { return list_; }
    QPushButton* OkButton() const { return ok_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The selected row: its messages and printer check while the menu is shown; a task that
    // runs closes the menu for Ask to run it.
    void RunSettingsTask();
    void RunTask(SettingsRow row);
    void Show(const Refusal& message);

    SaleSession& session_;
    TLastBonError& message_;
    QListWidget* list_;
    QPushButton* ok_;
    std::optional<SettingsRow> pending_;
};

} // namespace cashdesk
