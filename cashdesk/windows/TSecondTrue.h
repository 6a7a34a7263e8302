#pragma once
// The confirmation before a fiscal receipt is printed again: OK or "Отказ".

#include <QDialog>

class QLabel;

namespace cashdesk {

class TSecondTrue : public QDialog {
  public:
    explicit TSecondTrue(QWidget* parent = nullptr);
    // True when the cashier confirmed.
    bool Ask();
    // The same window asking `question` this once; the usual question is shown again after.
    bool Ask(const QString& question);

  private:
    QLabel* question_;
};

} // namespace cashdesk
