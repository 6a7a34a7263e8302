#pragma once
// The till float: the money the till starts each day with. The field shows the stored amount,
// selected, so that typing replaces it; Enter stores the new one.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace cashdesk {

class TillWindows;

class TPrimarySum : public QDialog {
  public:
    explicit TPrimarySum(TillWindows& windows);

    // True when a new float was stored; Esc leaves the stored one.
    bool Ask();

    QLineEdit* Amount() const { return amount_; }
    QPushButton* OkButton() const { return ok_; }

  private:
    void FormShow();
    void SaveFloatClick();

    TillWindows& w_;
    QLineEdit* amount_;
    QPushButton* ok_;
};

} // namespace cashdesk
