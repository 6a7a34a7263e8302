/*
 * Asks which of two delivery kinds applies, using two radio buttons and the shared OK/Cancel
 * parts. Ask returns the checked kind, or nothing when the window was not accepted. Key presses on
 * both radio buttons and on OK pass through this dialog's event filter. That lets arrow keys and
 * keypad digits change the choice, and Return or Enter confirm it, wherever the focus sits.
 */
#include "TSol_OR_Supply.h"

#include "Dialogs.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cashdesk {

// The filter is installed on the three widgets that can hold focus, so their key presses reach
// eventFilter before the widgets handle them.
TSol_OR_Supply::TSol_OR_Supply(QWidget* parent) : QDialog(parent) {
    setObjectName("TSol_OR_Supply");
    setWindowTitle(text::DeliveryKindCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* prompt = new QLabel(text::DeliveryKindPrompt, this);
    prompt->setAlignment(Qt::AlignCenter);
    layout->addWidget(prompt);
    auto* kinds = new QHBoxLayout;
    purchase_ = new QRadioButton(text::DeliveryPurchase, this);
    purchase_->setObjectName("Purchase");
    consignment_ = new QRadioButton(text::DeliveryConsignment, this);
    consignment_->setObjectName("Consignment");
    kinds->addWidget(purchase_);
    kinds->addWidget(consignment_);
    layout->addLayout(kinds);
    const shopui::parts::Buttons buttons = shopui::parts::AddOkCancel(this, layout);
    buttons.ok->setDefault(true);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    for (QWidget* w : {static_cast<QWidget*>(purchase_), static_cast<QWidget*>(consignment_),
                       static_cast<QWidget*>(buttons.ok)})
        w->installEventFilter(this);
}

// The choice is reset to purchase on every call, so a previous run's answer never carries over.
// Anything other than a checked consignment counts as a purchase.
std::optional<shoplogic::DeliveryKind> TSol_OR_Supply::Ask() {
    purchase_->setChecked(true);
    purchase_->setFocus();
    if (shopui::Dialogs::Current().Exec(*this) != QDialog::Accepted) return std::nullopt;
    return consignment_->isChecked() ? shoplogic::DeliveryKind::Consignment
                                     : shoplogic::DeliveryKind::Purchase;
}

// The arrow keys move both the check and the focus, while keypad 4 and 6 move only the check. A 4
// or 6 from the main row breaks out of the switch to the default handling. Return and Enter accept
// from any watched widget. All other events and keys go to QDialog::eventFilter.
bool TSol_OR_Supply::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Left:
        purchase_->setChecked(true);
        purchase_->setFocus();
        return true;
    case Qt::Key_Right:
        consignment_->setChecked(true);
        consignment_->setFocus();
        return true;
    case Qt::Key_4:
        if (!keypad) break;
        purchase_->setChecked(true);
        return true;
    case Qt::Key_6:
        if (!keypad) break;
        consignment_->setChecked(true);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cashdesk
