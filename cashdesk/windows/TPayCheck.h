#pragma once
// The payment window: the amount the customer hands over.

#include "Receipt.h"

#include <QDialog>
#include <optional>

class QLineEdit;

namespace cashdesk {

class TLastBonError;

class TPayCheck : public QDialog {
  public:
    // `message` shows why an amount was refused.
    explicit TPayCheck(TLastBonError& message);

    // The amount paid for a receipt of `total`, nothing when the window was cancelled.
    std::optional<Decimal> Ask(const Decimal& total);

    QLineEdit* Amount() const { return amount_; }

  private:
    void OkClick();

    TLastBonError& message_;
    Decimal total_{0, 2};
    Decimal paid_{0, 2};
    QLineEdit* amount_;
};

} // namespace cashdesk
