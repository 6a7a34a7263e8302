#pragma once
// The back office's customer-flow charts, "Графики на човекопотока".

#include <QDialog>

namespace backoffice {

class ShopLink;
class TInfo;

class TGraphForm3 : public QDialog {
  public:
    TGraphForm3(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally on the open shop.
    void Run();

  private:
    ShopLink& shop_;
    TInfo& info_;
};

} // namespace backoffice
