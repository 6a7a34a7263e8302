#pragma once
// The identification window, the program's main window: the operator types his password alone.
// At start it decides whether the sale window opens at once or after the takeover of a running
// period; from the sale window ("СМЯНА") it hands the till to the next operator.

#include "Identification.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace cashdesk {

class TillWindows;

class TIdentification : public QDialog {
  public:
    TIdentification(TillWindows& windows, ShopConnection connection);

    // The operator change of the sale window: the window shown modally. True when another
    // operator took over.
    bool ChangeOperator();

    QLineEdit* Password() const { return password_; }
    QPushButton* OkButton() const { return ok_; }

    // Closing the window at start ends the program.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void OkClick();

    TillWindows& w_;
    ShopConnection connection_;
    bool changed_ = false;
    QLineEdit* password_;
    QPushButton* ok_;
};

} // namespace cashdesk
