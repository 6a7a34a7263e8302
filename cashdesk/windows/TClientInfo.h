#pragma once
// The customer-data window of an extended fiscal receipt. A known VAT number fills the fields
// from CLIENTS; a new customer is remembered on OK.

#include "ReceiptClosing.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace cashdesk {

class SaleSession;

class TClientInfo : public QDialog {
  public:
    explicit TClientInfo(SaleSession& session, QWidget* parent = nullptr);

    // The customer data when confirmed, nothing after "Отказ".
    std::optional<CustomerData> Ask();

    QLineEdit* Receiver() const { return receiver_; }
    QLineEdit* TaxNumber() const { return taxNumber_; }
    QLineEdit* Bulstat() const { return bulstat_; }
    QLineEdit* Firm() const { return firm_; }
    QLineEdit* Address1() const { return address1_; }
    QLineEdit* Address2() const { return address2_; }
    QPushButton* OkButton() const { return ok_; }

    void done(int result) override;

  private:
    void FieldChanged();
    void TaxNumberChanged(const QString& text);
    void OkClick();

    CustomerData Typed() const;
    void Fill(const CustomerData& customer);

    SaleSession& session_;
    std::optional<CustomerData> confirmed_;
    QLineEdit* receiver_;
    QLineEdit* taxNumber_;
    QLineEdit* bulstat_;
    QLineEdit* firm_;
    QLineEdit* address1_;
    QLineEdit* address2_;
    QPushButton* ok_;
};

} // namespace cashdesk
