#pragma once
// The back office's operator charts, "Графики на Операторите".

#include <QDialog>

namespace backoffice {

class ShopLink;
class TInfo;

class TGraphForm2 : public QDialog {
  public:
    TGraphForm2(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally on the open shop.
    void Run();

  private:
    ShopLink& shop_;
    TInfo& info_;
};

} // namespace backoffice
