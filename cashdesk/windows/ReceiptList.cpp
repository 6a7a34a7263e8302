#include "ReceiptList.h"

#include "WindowTexts.h"

namespace cashdesk {

std::vector<shopui::Column<ReceiptLine>> ReceiptListColumns() {
    using shopui::AsText;
    using shopui::Field;
    using shopui::Fixed;
    using shopui::Left;
    using shopui::Percent;
    using shopui::Right;
    using shopui::Stretch;
    // The till's grid has always given every column but the first the grid's standard width.
    constexpr int Standard = 100;
    return {
        {text::ReceiptName, Stretch, Left, Field(&ReceiptLine::name, AsText)},
        {text::ReceiptDescription, Standard, Left, Field(&ReceiptLine::description, AsText)},
        {text::ReceiptPrice, Standard, Right, Field(&ReceiptLine::price, Fixed(2, 8))},
        {text::ReceiptQuantity, Standard, Right, Field(&ReceiptLine::quantity, Fixed(3, 7))},
        {text::ReceiptTaxGroup, Standard, Left, Field(&ReceiptLine::taxGroup, AsText)},
        {text::ReceiptGroup, Standard, Left, Field(&ReceiptLine::groupNumber, AsText)},
        {text::ReceiptLineTotal, Standard, Right, Field(&ReceiptLine::lineTotal, Fixed(2, 8))},
        {text::ReceiptDiscount, Standard, Right, Field(&ReceiptLine::discount, Percent(2, 8))},
    };
}

} // namespace cashdesk
