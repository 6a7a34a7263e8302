#pragma once
// The lines of a receipt as a grid: the sale window's receipt list and the last receipt's lines.
// The column table says, for each column, which field of the line it shows and how.

#include "Receipt.h"
#include "TableModel.h"

#include <vector>

namespace cashdesk {

using ReceiptListModel = shopui::RecordTableModel<ReceiptLine>;

// In the order the till has always shown them: the name takes what the others leave, the
// amounts are right-aligned in a fixed number of characters.
std::vector<shopui::Column<ReceiptLine>> ReceiptListColumns();

} // namespace cashdesk
