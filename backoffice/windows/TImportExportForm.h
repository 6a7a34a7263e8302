#pragma once
// The back office's goods movement report, "ТАВРЕН [ Електронни отчети - Отчет по движения на
// стоките ]".

#include <QDialog>

namespace backoffice {

class ShopLink;
class TInfo;

class TImportExportForm : public QDialog {
  public:
    TImportExportForm(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally on the open shop.
    void Run();

  private:
    ShopLink& shop_;
    TInfo& info_;
};

} // namespace backoffice
