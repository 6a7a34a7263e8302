#pragma once
// The receipt taken off otherwise than by a sale (numeric-pad "/" in the sale window): scrapped
// as spoiled goods ("ИЗПИСВАНЕ БРАК"), or consumed by the staff ("КОНСУМАЦИЯ ПЕРСОНАЛ"), who are
// told what to pay into the till.

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace cashdesk {

class SaleSession;
class TLastBonError;

class TBROKEWin : public QDialog {
  public:
    TBROKEWin(SaleSession& session, TLastBonError& message);

    // Numeric-pad "/" with a receipt of lines. True when the receipt was scrapped and
    // emptied; false otherwise (the sale window then clears its barcode field).
    bool Ask();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OkClick();
    void Scrap();
    void Consumption();

    SaleSession& session_;
    TLastBonError& message_;
    QRadioButton* scrap_;
    QRadioButton* consumption_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace cashdesk
