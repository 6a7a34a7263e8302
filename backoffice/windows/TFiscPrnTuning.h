#pragma once
// The menu of the fiscal printer's settings from the back office: port and peripherals, tax
// rates, header and footer, tax number, date and time.

#include <QDialog>

namespace backoffice {

class FiscalPrinter;
class ShopLink;
class TInfo;

class TFiscPrnTuning : public QDialog {
  public:
    TFiscPrnTuning(ShopLink& shop, FiscalPrinter& printer, TInfo& info, QWidget* parent = nullptr);

    // Modal; returns when the menu closes.
    void Ask();

  private:
    ShopLink& shop_;
    FiscalPrinter& printer_;
    TInfo& info_;
};

} // namespace backoffice
