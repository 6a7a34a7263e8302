// A grid over a record table model: a refill changes the texts in place, so what the user had
// selected stays selected while its row is still there.

#include "TableModel.h"

#include <QHeaderView>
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
        {"Сума", 9, shopui::Right, shopui::Field(&Payment::amount, shopui::Fixed(2, 9))},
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

// A title wider than its column's texts goes onto two header lines, split where the title
// splits a word, else as evenly as its blanks allow.
TEST(TableModel, TitlesWiderThanTheirTextsTakeTwoLines) {
    const std::pair<const char*, const char*> cases[] = {
        {"Коли- чество:", "Коли-\nчество:"},
        {"Данъч- на Ставка:", "Данъч-\nна Ставка:"},
        {"Сума за плащане:", "Сума за\nплащане:"},
        {"Отсъпка от цената в %", "Отсъпка от\nцената в %"},
        {"Група номер:", "Група\nномер:"},
        {"Сума", "Сума"},
    };
    for (const auto& [title, lines] : cases)
        EXPECT_EQ(shopui::TwoLineTitle(QString::fromUtf8(title)), QString::fromUtf8(lines));
}

// Every column is as wide as its title and its texts in the view's font, and follows the font.
TEST(TableModel, ColumnsFitTheirTitlesAndTheirTexts) {
    struct Line {
        std::string who;
        shopdata::Decimal amount;
        std::string group;
    };
    shopui::RecordTableModel<Line> model({
        {"Кой", shopui::Stretch, shopui::Left, shopui::Field(&Line::who, shopui::AsText)},
        {"Сума за плащане:", 9, shopui::Right, shopui::Field(&Line::amount, shopui::Fixed(2, 9))},
        {"Група номер:", 3, shopui::Left, shopui::Field(&Line::group, shopui::AsText)},
    });
    model.SetRecords({{"Мария", Money(123456), "007"}});
    QTableView view;
    view.setModel(&model);
    view.resize(600, 200);
    QHeaderView* header = view.horizontalHeader();
    for (const int pointSize : {9, 16}) {
        SCOPED_TRACE(pointSize);
        QFont font("Courier", pointSize);
        font.setStyleHint(QFont::TypeWriter);
        view.setFont(font);
        model.ApplyWidths(view);
        EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Stretch);
        EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Кой");
        for (int column = 1; column < model.columnCount(); ++column) {
            const QString shown = model.headerData(column, Qt::Horizontal).toString();
            EXPECT_EQ(shown.count('\n'), 1) << shown.toStdString();
            EXPECT_GE(header->sectionSize(column), shopui::HeaderWidth(*header, shown));
            const QString text = model.index(0, column).data().toString();
            EXPECT_GT(header->sectionSize(column), view.fontMetrics().horizontalAdvance(text))
                << text.toStdString();
        }
    }
}
