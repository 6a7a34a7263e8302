#pragma once
// The bulk changes of the catalogue's selected articles: a new name, another group, a purchase
// price, a sale price or a tax group for all of them at once, each asked in its own small window
// (TNewName, TChangeGrp, TChangePrice1) and written as one transaction.

#include <cstdint>
#include <string>
#include <vector>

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

} // namespace backoffice
