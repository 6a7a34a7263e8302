#pragma once
// The choice of fiscal report: the operators' report, the daily report that closes the day, or
// the report of the fiscal memory over a period. A list driven by the numeric pad like the
// main menu: "2" and "8" move down and up and wrap around; Enter, OK or a double click choose.

#include "DayEnd.h"

#include <QDialog>
#include <optional>

class QListWidget;

namespace cashdesk {

class TFiscalQuestion : public QDialog {
  public:
    explicit TFiscalQuestion(QWidget* parent = nullptr);

    // Shows the list on its first row; the report chosen, nothing after Cancel.
    std::optional<FiscalReport> Ask();

    QListWidget* List() const { return list_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormShow();
    void Choose();

    QListWidget* list_;
    FiscalReport chosen_ = FiscalReport::None;
};

} // namespace cashdesk
