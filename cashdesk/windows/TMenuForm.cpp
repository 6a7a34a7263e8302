/*
 * A modal list of the menu items, one row per MenuItem value in enum order. Ask starts it on a
 * given item and returns the chosen row as a MenuItem after an accept. An event filter on the list
 * turns Enter, keypad 1 and 7 and the other numeric pad keys into choosing and moving.
 */
#include "TMenuForm.h"

#include "CashdeskTexts.h"
#include "Dialogs.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace cashdesk {

TMenuForm::TMenuForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TMenuForm");
    setWindowTitle(text::MenuCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    list_ = new QListWidget(this);
    list_->setObjectName("Menu");
    // Rows are added in order 0 to MenuItemCount - 1, so a row index equals its MenuItem value.
    // Current and Ask depend on that.
    for (int i = 0; i < MenuItemCount; ++i)
        list_->addItem(QString::fromUtf8(MenuItemText(static_cast<MenuItem>(i))));
    layout->addWidget(list_);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

MenuItem TMenuForm::Current() const {
    // With no current row, currentRow is -1 and is clamped to the first item.
    return static_cast<MenuItem>(std::max(0, list_->currentRow()));
}

std::optional<MenuItem> TMenuForm::Ask(MenuItem start) {
    list_->setCurrentRow(static_cast<int>(start));
    list_->setFocus();
    if (shopui::Dialogs::Current().Exec(*this) != QDialog::Accepted) return std::nullopt;
    return Current();
}

bool TMenuForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only keypad digits are taken over. A 1 or 7 from the main keyboard returns false and goes on
    // to the list as usual.
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return true;
    case Qt::Key_1:
        // Keypad 1 jumps to the last row, MenuItemCount - 1.
        if (keypad) list_->setCurrentRow(MenuItemCount - 1);
        return keypad;
    case Qt::Key_7:
        if (keypad) list_->setCurrentRow(0);
        return keypad;
    default:
        // The remaining keypad moves are left to MoveByNumericPad. Keys it does not handle go on
        // to the base filter.
        if (shopui::parts::MoveByNumericPad(list_, key)) return true;
        return QDialog::eventFilter(watched, event);
    }
}

} // namespace cashdesk
