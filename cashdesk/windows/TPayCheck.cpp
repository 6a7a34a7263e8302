/*
 * Asks for the amount the customer pays against a receipt total. Ask stores the total and clears
 * the field. Enter in the field or OK runs OkClick, which checks the text with ReadPayment against
 * that total. The window closes with the amount only when ReadPayment accepts it.
 */
#include "TPayCheck.h"

#include "CashdeskTexts.h"
#include "Dialogs.h"
#include "ReceiptClosing.h"
#include "TLastBonError.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include "RegionalFormats.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk {

TPayCheck::TPayCheck(TLastBonError& message) : message_(message) {
    setObjectName("TPayCheck");
    setWindowTitle(text::PayCheckCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    layout->addWidget(new QLabel(text::PayCheckText, this));
    amount_ = new QLineEdit(this);
    amount_->setObjectName("Amount");
    layout->addWidget(amount_);
    const shopui::parts::Buttons buttons = shopui::parts::AddOkCancel(this, layout);
    buttons.ok->setAutoDefault(false); // Enter in the field is OK, once
    connect(amount_, &QLineEdit::returnPressed, this, &TPayCheck::OkClick);
    connect(buttons.ok, &QPushButton::clicked, this, &TPayCheck::OkClick);
}

std::optional<Decimal> TPayCheck::Ask(const Decimal& total) {
    // The total is kept for OkClick. The field is emptied on every showing, so an amount from the
    // last payment never appears.
    total_ = total;
    amount_->clear();
    amount_->setFocus();
    // Any close other than accept, such as Esc or Cancel, gives nothing.
    if (shopui::Dialogs::Current().Exec(*this) != QDialog::Accepted) return std::nullopt;
    return paid_;
}

void TPayCheck::OkClick() {
    const PaymentEntry entry = ReadPayment(amount_->text().toStdString(), total_);
    // When ReadPayment gives no amount, its refusal is shown and the typed text is selected so the
    // next keystroke replaces it. The window stays open.
    if (!entry.amount) {
        message_.ShowMessage(entry.refusal);
        amount_->selectAll();
        return;
    }
    // Stored before accept so that Ask can return it once Exec ends.
    paid_ = *entry.amount;
    accept();
}

} // namespace cashdesk
