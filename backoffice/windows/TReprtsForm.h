#pragma once
// The back office's the turnover report, "ТАВРЕН [ Електронни отчети - Отчет на оборотите ]": the
// turnover records by day, the sales by two-hour interval and by operator, each within a date
// range, printed.

#include <QDialog>
#include <QString>

namespace backoffice {

class ShopLink;
class TInfo;

class TReprtsForm : public QDialog {
  public:
    TReprtsForm(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally.
    void Run();
    // "Принт" prints into this PDF file instead of the printer (tests).
    void SetPrintFile(const QString& pdf) { printFile_ = pdf; }

  private:
    QString printFile_;
};

} // namespace backoffice
