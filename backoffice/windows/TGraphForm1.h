#pragma once
// The back office's sales charts, "Графики на продажбите".

#include <QDialog>

namespace backoffice {

class ShopLink;
class TInfo;

class TGraphForm1 : public QDialog {
  public:
    TGraphForm1(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally on the open shop.
    void Run();

  private:
    ShopLink& shop_;
    TInfo& info_;
};

} // namespace backoffice
