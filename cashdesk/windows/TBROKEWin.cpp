/*
 * Runs the small window that takes the current receipt off otherwise than by a sale. Two radio
 * buttons choose between scrapping it and staff consumption, and OK or Enter carries out the
 * chosen one. The window closes with accept only after a scrap that booked. The consumption paths
 * either leave it open or close it with reject. Arrow and keypad keys switch the choice through
 * one event filter, and keys sent to the dialog itself go through the same filter.
 */
#include "TBROKEWin.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "OperatorContext.h"
#include "SaleSession.h"
#include "StaffConsumption.h"
#include "TLastBonError.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cashdesk {

TBROKEWin::TBROKEWin(SaleSession& session, TLastBonError& message)
    : QDialog(nullptr), session_(session), message_(message) {
    setObjectName("TBROKEWin");
    setWindowTitle(text::BrokeCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    layout->addWidget(new QLabel(text::BrokePrompt, this));
    scrap_ = new QRadioButton(text::BrokeScrap, this);
    scrap_->setObjectName("Scrap");
    consumption_ = new QRadioButton(text::BrokeConsumption, this);
    consumption_->setObjectName("Consumption");
    layout->addWidget(scrap_);
    layout->addWidget(consumption_);
    const shopui::parts::Buttons buttons = shopui::parts::AddOkCancel(this, layout);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &TBROKEWin::OkClick);
    // The arrows choose between the two instead of moving the focus.
    for (QWidget* w : {static_cast<QWidget*>(scrap_), static_cast<QWidget*>(consumption_),
                       static_cast<QWidget*>(ok_), static_cast<QWidget*>(cancel_)})
        w->installEventFilter(this);
}

bool TBROKEWin::Ask() {
    // Scrap is the default choice each time, and the focus starts on OK.
    if (session_.CurrentReceipt().Empty()) return false; // nothing to take off
    scrap_->setChecked(true);
    ok_->setFocus();
    return shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
}

bool TBROKEWin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keypad 4 and 6 act like Left and Right, so the choice can be made on the numeric pad.
        const bool pad = key->modifiers() & Qt::KeypadModifier;
        if (key->key() == Qt::Key_Left || (pad && key->key() == Qt::Key_4)) {
            scrap_->setChecked(true);
            return true;
        }
        if (key->key() == Qt::Key_Right || (pad && key->key() == Qt::Key_6)) {
            consumption_->setChecked(true);
            return true;
        }
        // Enter on Cancel cancels; Enter anywhere else, including the dialog itself, carries out
        // the choice.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == cancel_)
                reject();
            else
                OkClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TBROKEWin::keyPressEvent(QKeyEvent* event) {
    // The dialog itself is passed as watched, so Enter here always goes to OkClick.
    if (eventFilter(this, event)) return;
    QDialog::keyPressEvent(event);
}

void TBROKEWin::OkClick() {
    if (scrap_->isChecked())
        Scrap();
    else
        Consumption();
}

void TBROKEWin::Scrap() {
    // A refusal for this operator is shown and the window stays open, with nothing booked.
    if (const auto refusal = CheckScrap(session_.Operator())) {
        message_.ShowMessage(*refusal);
        return;
    }
    shoplogic::OutgoingResult result = shoplogic::OutgoingResult::Booked;
    if (!shopui::Guarded(this, [&] { result = ScrapReceipt(session_); })) return;
    if (result != shoplogic::OutgoingResult::Booked) {
        // Nothing was booked and the receipt stays as it was, to be scrapped again or sold.
        message_.ShowMessage(shoplogic::text::NoStockRow, shoplogic::text::NoStockRowCaption);
        return;
    }
    // The only path that accepts, so Ask returns true only after a booked scrap.
    accept();
}

void TBROKEWin::Consumption() {
    const ConsumptionAnswer answer =
        StaffConsumption(session_.Db(), session_.Till(), session_.CurrentReceipt());
    // A failed consumption reading is shown and the window stays open for another choice.
    if (answer.failed) {
        message_.ShowMessage(text::ConsumptionFailed, text::ConsumptionFailedCaption);
        return;
    }
    switch (answer.rule) {
    case ConsumptionRule::SalePrices:
        message_.ShowMessage(text::ConsumptionNotAllowed, text::ConsumptionNotAllowedCaption);
        // Consumption at sale prices is refused: the message is shown and the window closes
        // without accepting.
        reject();
        return;
    // The window stays open and nothing is shown.
    case ConsumptionRule::Free:
        return;
    case ConsumptionRule::BuyPrices:
    case ConsumptionRule::Discount:
        // When there is an amount, it is shown after the fixed text as what the staff pay; either
        // way the window stays open.
        if (answer.amount)
            message_.ShowMessage(QString(text::ConsumptionAmount) +
                                     QString::fromStdString(ConsumptionAmountText(*answer.amount)),
                                 text::ConsumptionCaption);
        return;
    }
}

} // namespace cashdesk
