#pragma once
// The report of the fiscal memory over a period of closed days: from and to, each as day,
// month and year typed into fields of their own.

#include <QDialog>

class QLineEdit;

namespace cashdesk {

class SaleSession;
class TLastBonError;

class TMonthFiscalClosure : public QDialog {
  public:
    // `message` shows why the report was refused.
    TMonthFiscalClosure(SaleSession& session, TLastBonError& message);

    // True when the window was closed with OK (the report was asked for, or refused with a
    // message).
    bool Ask();

    // "FromDay", "FromMonth", "FromYear", "ToDay", "ToMonth", "ToYear".
    QLineEdit* Field(const char* name) const;

  private:
    void OkClick();

    SaleSession& session_;
    TLastBonError& message_;
};

} // namespace cashdesk
