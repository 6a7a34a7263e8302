#pragma once
// The takeover of a running period: the incoming operator confirms the cash shown, and the
// confirmation is logged in OPERATOR_CHANGES.

#include "Identification.h"

#include <QDialog>

class QLabel;

namespace cashdesk {

class SaleSession;

class TConfirmForm : public QDialog {
  public:
    explicit TConfirmForm(SaleSession& session, QWidget* parent = nullptr);

    // Reads the figures, shows them and waits for "Да" or "Не". True when the takeover was
    // confirmed and logged (the pending operator is the operator now); otherwise the pending
    // operator is forgotten and nothing is logged.
    bool Ask();

    const TakeoverFigures& Figures() const { return figures_; }

  private:
    void FormShow();
    void YesClick();

    SaleSession& session_;
    TakeoverFigures figures_;
    QLabel* turnover_;
    QLabel* till_;
    QLabel* expenses_;
    QLabel* available_;
};

} // namespace cashdesk
