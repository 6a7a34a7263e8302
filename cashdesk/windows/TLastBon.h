#pragma once
// The reprint of the last receipt: its lines as booked, printed again after a confirmation.

#include "LastReceipt.h"
#include "ReceiptList.h"
#include "TSecondTrue.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace cashdesk {

class SaleSession;
class TClientInfo;

class TLastBon : public QDialog {
  public:
    // `clientInfo` asks for the customer of an extended receipt.
    TLastBon(SaleSession& session, TClientInfo& clientInfo);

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

    SaleSession& session_;
    TClientInfo& clientInfo_;
    TSecondTrue secondTrue_; // the confirmation before printing
    std::optional<LastReceipt> last_;
    QLabel* hint_;
    QTableView* lines_;
    ReceiptListModel* model_;
    QLabel* total_;
    QCheckBox* extended_;
    QPushButton* ok_;
};

} // namespace cashdesk
