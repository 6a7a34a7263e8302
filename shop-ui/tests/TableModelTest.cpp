// A grid over a record table model: a refill changes the texts in place, so what the user had
// selected stays selected while its row is still there.

#include "TableModel.h"

#include <QTableView>
#include <gtest/gtest.h>

namespace {

struct Payment {
    std::string who;
    shopdata::Decimal amount;
};

std::vector<shopui::Column<Payment>> PaymentColumns() {
    return {
        {"Кой", shopui::Stretch, shopui::Left, shopui::Field(&Payment::who, shopui::AsText)},
        {"Сума", 80, shopui::Right, shopui::Field(&Payment::amount, shopui::Fixed(2, 9))},
    };
}

shopdata::Decimal Money(std::int64_t cents) {
    return shopdata::Decimal(cents, 2);
}

} // namespace

TEST(TableModel, RefillKeepsTheSelectedRowWhileItIsThere) {
    shopui::RecordTableModel<Payment> model(PaymentColumns());
    QTableView view;
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    model.SetRecords({{"Мария", Money(150)}, {"Петър", Money(2000)}, {"Иван", Money(5)}});
    view.selectRow(1);

    model.SetRecords({{"Мария", Money(150)}, {"Петър", Money(2500)}, {"Иван", Money(5)}});
    EXPECT_EQ(model.index(1, 1).data().toString(), "    25.00");
    EXPECT_EQ(view.currentIndex().row(), 1);
    EXPECT_TRUE(view.selectionModel()->isRowSelected(1, {}));

    model.SetRecords(
        {{"Мария", Money(150)}, {"Петър", Money(2500)}, {"Иван", Money(5)}, {"Елена", Money(99)}});
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.index(3, 0).data().toString(), "Елена");
    EXPECT_TRUE(view.selectionModel()->isRowSelected(1, {}));

    model.SetRecords({{"Мария", Money(150)}});
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_FALSE(view.selectionModel()->hasSelection());
}
