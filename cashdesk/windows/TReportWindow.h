#pragma once
// The day's turnover at a glance (F4, and "Дневен Оборот" of the main menu): what the fiscal
// printer registered in the open period, the till float and what the till should hold.
// Read-only; "Изход" closes it.

#include "DayEnd.h"

#include <QDialog>
#include <functional>

class QLabel;

namespace cashdesk {

class SaleSession;

// An amount as the day-end windows show it: two decimals, right-aligned in 9 characters.
QString TurnoverAmount(const Decimal& value);

class TReportWindow : public QDialog {
  public:
    explicit TReportWindow(SaleSession& session);

    // Reads the figures and shows them; true when the window was left with "Изход".
    bool Ask();

    QString Value(const char* name) const; // "Turnover", "Till", "Expenses", "Available"

  protected:
    using Reader = std::function<TurnoverFigures(shopdata::Database&, const TillSettings&)>;
    TReportWindow(SaleSession& session, const char* name, const char* caption, bool expenses,
                  Reader read);

  private:
    void FormShow();

    SaleSession& session_;
    Reader read_;
    QLabel* turnover_;
    QLabel* till_;
    QLabel* expenses_ = nullptr;
    QLabel* available_;
};

} // namespace cashdesk
