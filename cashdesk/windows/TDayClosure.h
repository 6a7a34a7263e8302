#pragma once
// The day closure: the open period's fiscal turnover, the till float and their sum, with the
// warning that confirming prints the daily report and clears the day. Either OK button closes
// the period in the database; the printer's report is the sale window's part afterwards.

#include "DayEnd.h"

#include <QDialog>

class QLabel;

namespace cashdesk {

class SaleSession;

class TDayClosure : public QDialog {
  public:
    explicit TDayClosure(SaleSession& session);

    // Shows the amounts; true when the period was closed in the database. "Отказ" changes
    // nothing.
    bool Ask();

    const DayClosureResult& Result() const { return result_; }
    QString Value(const char* name) const; // "Turnover", "Till", "Available"

  private:
    void FormShow();
    void CloseDayClick();

    SaleSession& session_;
    DayClosureResult result_;
    QLabel* turnover_;
    QLabel* till_;
    QLabel* available_;
};

} // namespace cashdesk
