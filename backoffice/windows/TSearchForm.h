#pragma once
// The back office's article search, "ТАВРЕН [ приблизително търсене ]": an article found by a
// part of its name, its description or its barcode, handed to the goods-movement window.

#include <QDialog>
#include <cstdint>
#include <optional>

namespace backoffice {

class ShopLink;
class TInfo;

class TSearchForm : public QDialog {
  public:
    TSearchForm(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally; the key of the chosen article, nothing when it was left with
    // "Отказ" or Esc.
    std::optional<std::int64_t> Choose();
};

} // namespace backoffice
