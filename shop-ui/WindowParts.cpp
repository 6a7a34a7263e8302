/*
 * Builds the pieces the small dialogs share and routes list keys. The widgets made here are owned
 * through their Qt parents. The button row, the amount label, the table view settings and the
 * eight header and footer fields are only created and connected; what OK, Enter, edit and clear do
 * comes from the caller, partly through std::function callbacks. The two key helpers handle Enter
 * and their own keys, then pass the rest to the numeric-pad mover, which steps with wrap-around
 * through WrappedRow.
 */
#include "WindowParts.h"

#include "TableModel.h"
#include "Theme.h"
#include "UiTexts.h"

#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace shopui::parts {

namespace {
// The row `step` rows on from `row`, round the ends of a list of `count`.
int WrappedRow(int row, int step, int count) {
    // A count of zero or less gives row 0 instead of a modulo by zero.
    if (count <= 0) return 0;
    // In C++ the inner % keeps the sign of a negative left side, so count is added and % taken
    // again to land in 0..count-1: row 0, step -1, count 6 gives -1, then 5, then 5, the last row.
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
        // Turning autoDefault off stops this button from becoming the dialog's default when it has
        // focus, so Enter does not land on it.
        b.secondOk->setAutoDefault(false);
        row->addWidget(b.secondOk);
    }
    b.cancel = new QPushButton(text::ButtonCancel, dialog);
    b.cancel->setObjectName("Cancel");
    b.cancel->setAutoDefault(false);
    row->addWidget(b.cancel);
    // Only Cancel is connected here; ok and secondOk come back unconnected.
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    layout->addLayout(row);
    // Added after the button row, so the bar sits below it.
    layout->addWidget(Theme::Bar(dialog, "bottom_bar.bmp"));
    return b;
}

QLabel* AmountLabel(QWidget* parent, const char* objectName) {
    QFont fixed("Courier");
    // The TypeWriter hint asks for a fixed-pitch font when Courier itself is missing, so every
    // digit has the same width.
    fixed.setStyleHint(QFont::TypeWriter);
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(fixed);
    return label;
}

bool MoveByNumericPad(QListWidget* list, const QKeyEvent* key) {
    // Without the keypad modifier the main-row 2 and 8 return false, and the caller does not
    // consume them.
    if (!(key->modifiers() & Qt::KeypadModifier)) return false;
    int step = 0;
    if (key->key() == Qt::Key_2) step = 1;
    if (key->key() == Qt::Key_8) step = -1;
    if (step == 0) return false;
    // currentRow is -1 when no row is current; clamping it to 0 makes 2 go to row 1 and 8 to the
    // last row.
    list->setCurrentRow(WrappedRow(std::max(0, list->currentRow()), step, list->count()));
    return true;
}

void ShowRowList(QTableView& view, TableModel& model) {
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.verticalHeader()->hide();
    // The view must already have `model` as its model for the widths to apply.
    model.ApplyWidths(view);
}

bool MenuListKey(QListWidget* list, QObject* watched, QEvent* event,
                 const std::function<void()>& choose) {
    // This is an event-filter helper, so events of other objects or of other types are left for
    // the caller.
    if (watched != list || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        choose();
        return true;
    }
    return MoveByNumericPad(list, key);
}

bool RecordListKey(QListWidget* list, const QKeyEvent* key, const std::function<void()>& edit,
                   const std::function<void()>& clear) {
    // Period and Comma count only from the keypad; from the main keyboard they return false
    // without running `clear`.
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        edit();
        return true;
    case Qt::Key_Delete:
        clear();
        return true;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        if (keypad) clear();
        return keypad;
    default:
        return MoveByNumericPad(list, key);
    }
}

std::array<QLineEdit*, 8> AddHeaderFooterLines(QDialog* dialog, QVBoxLayout* layout,
                                               const char* headerTitle, const char* footerTitle,
                                               const char* lineWord,
                                               const std::function<void()>& enter) {
    // The header's six lines, then the footer's two; what the printer keeps of a line.
    constexpr int HeaderLines = 6;
    constexpr int LineLength = 40;
    auto* header = new QGroupBox(headerTitle, dialog);
    auto* footer = new QGroupBox(footerTitle, dialog);
    auto* headerForm = new QFormLayout(header);
    auto* footerForm = new QFormLayout(footer);
    std::array<QLineEdit*, 8> lines{};
    for (int i = 0; i < 8; ++i) {
        const bool inHeader = i < HeaderLines;
        auto* edit = new QLineEdit(inHeader ? header : footer);
        edit->setObjectName(QString("Line%1").arg(i));
        edit->setMaxLength(LineLength);
        // Wide enough to show a whole line of the receipt.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(LineLength, 'M')));
        const QString label =
            QString::fromUtf8(lineWord) + QString::number(inHeader ? i + 1 : i - HeaderLines + 1);
        (inHeader ? headerForm : footerForm)->addRow(label, edit);
        lines[static_cast<std::size_t>(i)] = edit;
        // Every field runs the same `enter`, with the dialog as the connection's context.
        QObject::connect(edit, &QLineEdit::returnPressed, dialog, enter);
    }
    layout->addWidget(header);
    layout->addWidget(footer);
    return lines;
}

} // namespace shopui::parts
