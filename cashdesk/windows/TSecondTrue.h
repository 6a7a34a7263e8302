#pragma once
// The confirmation before a fiscal receipt is printed again: OK or "Отказ".

#include <QDialog>

namespace cashdesk {

class TSecondTrue : public QDialog {
  public:
    explicit TSecondTrue(QWidget* parent = nullptr);
    // True when the cashier confirmed.
    bool Ask();
};

} // namespace cashdesk
