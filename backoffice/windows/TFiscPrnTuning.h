#pragma once
// The menu of the fiscal printer's settings from the back office: port and peripherals, tax
// rates, header and footer, tax number, date and time. Choosing a row hides the menu while the
// row's window is open and shows it again afterwards.

#include <QDialog>
#include <optional>

class QListWidget;
class QPushButton;

namespace shoplogic {
class SystemClock;
}

namespace backoffice {

class FiscalPrinter;
class ShopLink;
class TInfo;
class TPCP;
class TInvoices;
class THeaderFooter;
class TTaxNumber;
class TDateClock;

class TFiscPrnTuning : public QDialog {
  public:
    TFiscPrnTuning(ShopLink& shop, FiscalPrinter& printer, TInfo& info, QWidget* parent = nullptr);

    // Modal; returns when the menu closes.
    void Ask();

    QListWidget* List() const { return list_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CloseButton() const { return close_; }
    TPCP& Pcp() const { return *pcp_; }
    TInvoices& Invoices() const { return *invoices_; }
    THeaderFooter& HeaderFooter() const { return *headerFooter_; }
    TTaxNumber& TaxNumber() const { return *taxNumber_; }
    TDateClock& DateClock() const { return *dateClock_; }
    // The clock the date and time window reads and sets (the machine's unless replaced).
    void UseClock(shoplogic::SystemClock& clock);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Choose();
    void RunTask(int row);
    void ReadRatesAndShow();
    void ReadTaxNumberAndShow();

    ShopLink& shop_;
    FiscalPrinter& printer_;
    TInfo& info_;
    QListWidget* list_;
    QPushButton* ok_;
    QPushButton* close_;
    TPCP* pcp_;
    TInvoices* invoices_;
    THeaderFooter* headerFooter_;
    TTaxNumber* taxNumber_;
    TDateClock* dateClock_;
    std::optional<int> pending_;
};

} // namespace backoffice
