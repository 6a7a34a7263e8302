// The numeric pad's movement through a list: "2" down and "8" up, round both ends; the keys of
// the main keyboard are left to the list.

#include "WindowParts.h"

#include <QKeyEvent>
#include <QListWidget>
#include <gtest/gtest.h>

TEST(WindowParts, NumericPadMovesThroughAListRoundBothEnds) {
    QListWidget list;
    list.addItems({"first", "second", "last"});
    struct Case {
        int from;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool used;
        int to;
    };
    const Case cases[] = {
        {0, Qt::Key_2, Qt::KeypadModifier, true, 1},  {2, Qt::Key_2, Qt::KeypadModifier, true, 0},
        {1, Qt::Key_8, Qt::KeypadModifier, true, 0},  {0, Qt::Key_8, Qt::KeypadModifier, true, 2},
        {-1, Qt::Key_2, Qt::KeypadModifier, true, 1}, // no row yet: as from the first
        {1, Qt::Key_2, Qt::NoModifier, false, 1},     // the "2" of the main keyboard
        {1, Qt::Key_5, Qt::KeypadModifier, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.key);
        list.setCurrentRow(c.from);
        const QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(shopui::parts::MoveByNumericPad(&list, &key), c.used);
        EXPECT_EQ(list.currentRow(), c.to);
    }
}
