#pragma once
// The till float: the money the till starts each day with. The field shows the stored amount,
// selected, so that typing replaces it; Enter stores the new one.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace cashdesk {

class SaleSession;
class TLastBonError;

class TPrimarySum : public QDialog {
  public:
    // `message` shows why an amount was refused.
    TPrimarySum(SaleSession& session, TLastBonError& message);

    // True when a new float was stored; Esc leaves the stored one.
    bool Ask();

    QLineEdit* Amount() const { return amount_; }
    QPushButton* OkButton() const { return ok_; }

  private:
    void FormShow();
    void SaveFloatClick();

    SaleSession& session_;
    TLastBonError& message_;
    QLineEdit* amount_;
    QPushButton* ok_;
};

} // namespace cashdesk
