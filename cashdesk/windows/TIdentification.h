#pragma once
// The identification window, the program's main window: the operator types his password alone.
// It reports who logged in (at start, or a takeover of a running period) and that it was closed
// without a password; what follows is its owner's decision.

#include "Identification.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace cashdesk {

class TIdentification : public QDialog {
  public:
    // `op` is the till's operator, set by a known password; `connection` the window's own
    // database, opened for each try.
    TIdentification(OperatorContext& op, ShopConnection connection);

    // At start and after the day's closure: shown without waiting; nobody works at the till.
    void ShowForStart();
    // The operator change of the sale window: the window shown modally. True when another
    // operator took over.
    bool ChangeOperator();

    QLineEdit* Password() const { return password_; }
    QPushButton* OkButton() const { return ok_; }

    void reject() override;

    // A known password, once the window has closed: Started or Takeover. The answer is whether
    // that operator has the till now.
    std::function<bool(IdentifyResult)> onIdentified;
    // Closed without a known password (Esc, "Отказ").
    std::function<void()> onCancelled;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void OkClick();

    OperatorContext& op_;
    ShopConnection connection_;
    bool changing_ = false; // an operator works at the till: this is a change
    bool changed_ = false;
    QLineEdit* password_;
    QPushButton* ok_;
};

} // namespace cashdesk
