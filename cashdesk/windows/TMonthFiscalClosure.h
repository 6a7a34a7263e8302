#pragma once
// The report of the fiscal memory over a period of closed days: from and to, each as day,
// month and year typed into fields of their own.

#include <QDialog>

class QLineEdit;

namespace cashdesk {

class TillWindows;

class TMonthFiscalClosure : public QDialog {
  public:
    explicit TMonthFiscalClosure(TillWindows& windows);

    // True when the window was closed with OK (the report was asked for, or refused with a
    // message).
    bool Ask();

    // "FromDay", "FromMonth", "FromYear", "ToDay", "ToMonth", "ToYear".
    QLineEdit* Field(const char* name) const;

  private:
    void OkClick();

    TillWindows& w_;
};

} // namespace cashdesk
