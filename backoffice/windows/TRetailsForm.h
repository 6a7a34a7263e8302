#pragma once
// The back office's the sales report, "ТАВРЕН [ Електронни отчети - Отчет на продажбите ]": the
// receipt lines of the shop with their articles, under date, time, operator, group, price and
// description filters, sorted by any column, printed.

#include <QDialog>
#include <QString>

namespace backoffice {

class ShopLink;
class TInfo;

class TRetailsForm : public QDialog {
  public:
    TRetailsForm(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally.
    void Run();
    // "Принт" prints into this PDF file instead of the printer (tests).
    void SetPrintFile(const QString& pdf) { printFile_ = pdf; }

  private:
    QString printFile_;
};

} // namespace backoffice
