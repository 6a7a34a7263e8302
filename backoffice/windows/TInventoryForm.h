#pragma once
// The back office's the stock report, "ТАВРЕН [ Електронни отчети - Отчет на наличностите ]": the
// articles with their stock and its value at purchase and sale prices, under group, price,
// description and stock filters, with the totals, printed.

#include <QDialog>
#include <QString>

namespace backoffice {

class ShopLink;
class TInfo;

class TInventoryForm : public QDialog {
  public:
    TInventoryForm(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally.
    void Run();
    // "Принт" prints into this PDF file instead of the printer (tests).
    void SetPrintFile(const QString& pdf) { printFile_ = pdf; }

  private:
    QString printFile_;
};

} // namespace backoffice
