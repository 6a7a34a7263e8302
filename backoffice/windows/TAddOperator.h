#pragma once
// The back office's operators window: the till operators' places with their rights, the staff
// consumption rule, and the back office's administrators.

#include <QDialog>

namespace shopdata {
class Database;
}

namespace backoffice {

class FiscalPrinter;
class ShopLink;
class TInfo;

class TAddOperator : public QDialog {
  public:
    TAddOperator(shopdata::Database& admin, ShopLink& shop, FiscalPrinter& printer, TInfo& info,
                 QWidget* parent = nullptr);

    // Modal; returns when the window closes.
    void Ask();

  private:
    shopdata::Database& admin_;
    ShopLink& shop_;
    FiscalPrinter& printer_;
    TInfo& info_;
};

} // namespace backoffice
