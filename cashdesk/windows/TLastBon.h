#pragma once
// The reprint of the last receipt: its lines as booked, printed again after a confirmation.

#include "LastReceipt.h"
#include "ReceiptList.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace cashdesk {

class SaleSession;
class TillWindows;

class TLastBon : public QDialog {
  public:
    explicit TLastBon(TillWindows& windows);

    // Shows the last receipt; true when it was printed again.
    bool Ask();

    QTableView* Lines() const { return lines_; }
    QPushButton* OkButton() const { return ok_; }
    QCheckBox* Extended() const { return extended_; }
    QString Hint() const;
    QString TotalText() const;

  private:
    void FormShow();
    void OkClick();

    TillWindows& w_;
    SaleSession& session_;
    std::optional<LastReceipt> last_;
    QLabel* hint_;
    QTableView* lines_;
    ReceiptListModel* model_;
    QLabel* total_;
    QCheckBox* extended_;
    QPushButton* ok_;
};

} // namespace cashdesk
