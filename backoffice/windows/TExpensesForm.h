#pragma once
// The expenses register, "ТАВРЕН [ Електронни отчети - Отчет на разходите ]": the shop's
// expenses under filters, the income and expense totals, each expense's note and delivery
// lines, paid and liability marks, adding, changing, deleting and printing.

#include <QDialog>

namespace shopui {
class TAddExpense;
}

namespace backoffice {

class ShopLink;
class TInfo;

class TExpensesForm : public QDialog {
  public:
    TExpensesForm(ShopLink& shop, TInfo& info, shopui::TAddExpense& expense,
                  QWidget* parent = nullptr);

    // Shows the window modally (maximized).
    void Run();
};

} // namespace backoffice
