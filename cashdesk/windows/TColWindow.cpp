/*
 * Takes the quantity for the current receipt line. Ask keeps the line's previous quantity, shows
 * the article's current stock and opens the dialog modally. OkClick passes the typed text and that
 * previous quantity to the session's ApplyQuantity. A refused quantity shows the session's message
 * and keeps the dialog open; any other outcome accepts. When the dialog ends without OK, Ask has
 * the session cancel the quantity, passing the outcome's newLine.
 */
#include "TColWindow.h"

#include "CashdeskTexts.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "TLastBonError.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk {

TColWindow::TColWindow(SaleSession& session, TLastBonError& message)
    : session_(session), message_(message) {
    setObjectName("TColWindow");
    setWindowTitle(text::QuantityCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    stock_ = new QLabel(this);
    layout->addWidget(stock_);
    quantity_ = new QLineEdit(this);
    quantity_->setObjectName("Quantity");
    layout->addWidget(quantity_);
    const shopui::parts::Buttons buttons = shopui::parts::AddOkCancel(this, layout);
    // Enter in the field is OK; the buttons take no Enter of their own, so it is checked once.
    buttons.ok->setAutoDefault(false);
    connect(quantity_, &QLineEdit::returnPressed, this, &TColWindow::OkClick);
    connect(buttons.ok, &QPushButton::clicked, this, &TColWindow::OkClick);
}

QString TColWindow::StockText() const {
    return stock_->text();
}

bool TColWindow::Ask(const EntryOutcome& outcome) {
    previous_ = outcome.previous;
    // Both are cleared first, so a failed stock read leaves the label empty instead of showing the
    // previous article's stock.
    quantity_->clear();
    stock_->clear();
    shopui::Guarded(this, [&] {
        stock_->setText(
            QString::fromUtf8(text::StockNow) +
            QString::fromStdString(shopdata::FormatQuantity(session_.Entry().CurrentStock())));
    });
    quantity_->setFocus();
    const bool ok = shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
    if (!ok) shopui::Guarded(this, [&] { session_.CancelQuantity(outcome.newLine); });
    return ok;
}

void TColWindow::OkClick() {
    QuantityOutcome result;
    // If ApplyQuantity does not finish under Guarded, the window stays open with the typed text
    // untouched.
    if (!shopui::Guarded(this, [&] {
            result = session_.ApplyQuantity(quantity_->text().toStdString(), previous_);
        }))
        return;
    if (result.kind == QuantityOutcome::NotEnoughStock ||
        result.kind == QuantityOutcome::BadNumber) {
        // The message is optional. Either way, the text is selected so the next typing replaces
        // it.
        if (result.message) message_.ShowMessage(*result.message);
        quantity_->selectAll();
        quantity_->setFocus();
        return; // stays open for another quantity
    }
    accept();
}

} // namespace cashdesk
