#pragma once
// The kind of a delivery recorded without an invoice: bought now from the till's cash
// ("ПОКУПКА", chosen at first) or taken on consignment ("КОНСИГНАЦИЯ"). Left arrow or keypad 4
// chooses the purchase, Right arrow or keypad 6 the consignment, OK or Enter confirms.

#include "DeliveryLines.h"

#include <QDialog>
#include <optional>

class QRadioButton;

namespace cashdesk {

class TSol_OR_Supply : public QDialog {
  public:
    explicit TSol_OR_Supply(QWidget* parent = nullptr);

    // The kind confirmed; nothing when the window was closed without OK.
    std::optional<shoplogic::DeliveryKind> Ask();

    QRadioButton* Purchase() const { return purchase_; }
    QRadioButton* Consignment() const { return consignment_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QRadioButton* purchase_;
    QRadioButton* consignment_;
};

} // namespace cashdesk
