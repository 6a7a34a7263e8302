#pragma once
// The expense window, "Разход - основни параметри": money paid out of the till, or a supplier's
// invoice paid or still to be paid, with the company behind it found by its Булстат. Opened by
// "РАЗХОДИ" and the main menu (an ordinary expense) and by the delivery window when a delivery
// is recorded against an invoice (its lines are marked in the same booking as the expense).

#include "Decimal.h"
#include "Period.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace cashdesk {

class SaleSession;
class TLastBonError;

class TAddExpense : public QDialog {
  public:
    TAddExpense(SaleSession& session, TLastBonError& message);

    bool AskOrdinary(); // "РАЗХОДИ" and the main menu; true when saved
    // The delivery window's invoice route; true when saved (then the lines are marked).
    bool AskDelivery(const shopdata::Decimal& total,
                     std::function<void(shoplogic::PeriodBooking&)> alsoBook);

    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Mode { Ordinary, Delivery };
    bool Ask(Mode mode);
    void Prepare();
    void ByInvoiceClicked();
    void PaidClicked();
    void BulstatEdited(const QString& text);
    void FieldChanged();
    void NotesChanged();
    void SaveClick();

    SaleSession& session_;
    TLastBonError& message_;
    Mode mode_ = Mode::Ordinary;
    shopdata::Decimal total_;
    std::function<void(shoplogic::PeriodBooking&)> alsoBook_;

    QLineEdit* invoice_;
    QDateEdit* date_;
    QLineEdit* bulstat_;
    QLineEdit* taxNumber_;
    QLineEdit* company_;
    QLineEdit* address1_;
    QLineEdit* address2_;
    QLineEdit* amount_;
    QPlainTextEdit* notes_;
    QCheckBox* byInvoice_;
    QCheckBox* paid_;
    QPushButton* save_;
    QPushButton* cancel_;
};

} // namespace cashdesk
