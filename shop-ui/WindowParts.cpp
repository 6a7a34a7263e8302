#include "WindowParts.h"

#include "Theme.h"
#include "UiTexts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace shopui::parts {

namespace {
// The row `step` rows on from `row`, round the ends of a list of `count`.
int WrappedRow(int row, int step, int count) {
    if (count <= 0) return 0;
    return ((row + step) % count + count) % count;
}
} // namespace

Buttons AddOkCancel(QDialog* dialog, QVBoxLayout* layout, bool secondOk) {
    Buttons b;
    auto* row = new QHBoxLayout;
    b.ok = new QPushButton(text::ButtonOk, dialog);
    b.ok->setObjectName("OK");
    row->addWidget(b.ok);
    if (secondOk) {
        b.secondOk = new QPushButton(text::ButtonOk, dialog);
        b.secondOk->setObjectName("ReportOK");
        b.secondOk->setAutoDefault(false);
        row->addWidget(b.secondOk);
    }
    b.cancel = new QPushButton(text::ButtonCancel, dialog);
    b.cancel->setObjectName("Cancel");
    b.cancel->setAutoDefault(false);
    row->addWidget(b.cancel);
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    layout->addLayout(row);
    layout->addWidget(Theme::Bar(dialog, "bottom_bar.bmp"));
    return b;
}

QLabel* AmountLabel(QWidget* parent, const char* objectName) {
    QFont fixed("Courier");
    fixed.setStyleHint(QFont::TypeWriter);
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(fixed);
    return label;
}

bool MoveByNumericPad(QListWidget* list, const QKeyEvent* key) {
    if (!(key->modifiers() & Qt::KeypadModifier)) return false;
    int step = 0;
    if (key->key() == Qt::Key_2) step = 1;
    if (key->key() == Qt::Key_8) step = -1;
    if (step == 0) return false;
    list->setCurrentRow(WrappedRow(std::max(0, list->currentRow()), step, list->count()));
    return true;
}

bool MenuListKey(QListWidget* list, QObject* watched, QEvent* event,
                 const std::function<void()>& choose) {
    if (watched != list || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        choose();
        return true;
    }
    return MoveByNumericPad(list, key);
}

} // namespace shopui::parts
