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
    // Widths in characters of the list's typewriter face: the amounts in their fixed width, a
    // description of the usual length; the name takes the rest.
    return {
        {text::ReceiptName, Stretch, Left, Field(&ReceiptLine::name, AsText)},
        {text::ReceiptDescription, 26, Left, Field(&ReceiptLine::description, AsText)},
        {text::ReceiptPrice, 8, Right, Field(&ReceiptLine::price, Fixed(2, 8))},
        {text::ReceiptQuantity, 7, Right, Field(&ReceiptLine::quantity, Fixed(3, 7))},
        {text::ReceiptTaxGroup, 1, Left, Field(&ReceiptLine::taxGroup, AsText)},
        {text::ReceiptGroup, 3, Left, Field(&ReceiptLine::groupNumber, AsText)},
        {text::ReceiptLineTotal, 8, Right, Field(&ReceiptLine::lineTotal, Fixed(2, 8))},
        {text::ReceiptDiscount, 8, Right, Field(&ReceiptLine::discount, Percent(2, 8))},
    };
}

} // namespace cashdesk
