#pragma once
// The quantity window: shows the stock of the current line's article and takes the quantity.
// A quantity above the stock keeps it open with a message; Esc leaves the line as it was (and
// takes a line added just for this window off again).

#include "Receipt.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace cashdesk {

class SaleSession;
class TLastBonError;
struct EntryOutcome;

class TColWindow : public QDialog {
  public:
    // `message` shows why a quantity was refused.
    TColWindow(SaleSession& session, TLastBonError& message);

    // Opens the window for the current line as the entry asked. True when it closed with OK.
    bool Ask(const EntryOutcome& outcome);

    QLineEdit* Quantity() const { return quantity_; }
    QString StockText() const;

  private:
    void OkClick();

    SaleSession& session_;
    TLastBonError& message_;
    Decimal previous_{0, 3};
    QLabel* stock_;
    QLineEdit* quantity_;
};

} // namespace cashdesk
