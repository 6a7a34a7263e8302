#pragma once
// The goods-movement window, "ТАВРЕН [ Въвеждане на доставка ]": deliveries, write-outs and
// scrap entered as a list of pending lines and recorded with "Ok".

#include "GoodsMovement.h"

#include <QDialog>

namespace shopui {
class TAddExpense;
}

namespace backoffice {

class ShopLink;
class TInfo;
class TSearchForm;

class TIncommForm : public QDialog {
  public:
    TIncommForm(ShopLink& shop, TInfo& info, TSearchForm& search, shopui::TAddExpense& expense,
                QWidget* parent = nullptr);

    // Shows the window modally for the movement kind of the main window's entry.
    void Run(MovementKind kind);
    // Loads the article `key` as the search hands it over.
    void Select(std::int64_t key);
};

} // namespace backoffice
