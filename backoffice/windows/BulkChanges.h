#pragma once
// The bulk changes of the catalogue's selected articles: a new name, another group, a purchase
// price, a sale price or a tax group for all of them at once, each asked in its own small window
// (TNewName, TChangeGrp, TChangePrice1) and written as one transaction.

#include <cstdint>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace backoffice {

class ShopLink;
class TInfo;

enum class BulkChange { Name, Group, BuyPrice, Price, TaxGroup };

// Shows the window of `change` for the articles with these keys; `currentGroupName` is the
// group of the article under the list's cursor (the group window does not offer it). True when
// the articles were changed.
bool RunBulkChange(BulkChange change, ShopLink& shop, TInfo& info,
                   const std::vector<std::int64_t>& articles, const std::string& currentGroupName,
                   QWidget* parent);

// The look of the small windows of the catalogue: no title bar, on top of the other windows.
void SmallWindowLook(QDialog* window);
// The window opens in the middle of its screen each time it is shown.
void CentreOnScreen(QWidget* window);

} // namespace backoffice
