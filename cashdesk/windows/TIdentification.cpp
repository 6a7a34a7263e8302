/*
 * Asks for the operator's password, either shown without waiting at start or run modally to change
 * the operator. OkClick passes the typed password to Identify over the window's own connection,
 * with changing_ telling which case applies. A wrong password keeps the window open; any other
 * result closes it and goes to onIdentified. Closing without a known password goes through reject
 * and onCancelled.
 */
#include "TIdentification.h"

#include "CashdeskTexts.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "Theme.h"
#include "WindowTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk {

TIdentification::TIdentification(OperatorContext& op, ShopConnection connection)
    : QDialog(nullptr), op_(op), connection_(std::move(connection)) {
    setObjectName("TIdentification");
    setWindowTitle(text::IdentificationCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp", 60));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(text::PasswordLabel, this));
    password_ = new QLineEdit(this);
    password_->setObjectName("Password");
    password_->setEchoMode(QLineEdit::Password); // every typed character shows as a bullet
    row->addWidget(password_);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(text::ButtonOk, this);
    ok_->setObjectName("OK");
    ok_->setDefault(true);
    ok_->setEnabled(false);
    auto* cancel = new QPushButton(text::ButtonCancel, this);
    cancel->setObjectName("Cancel");
    cancel->setAutoDefault(false);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    connect(password_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
    connect(ok_, &QPushButton::clicked, this, &TIdentification::OkClick);
    connect(cancel, &QPushButton::clicked, this, &TIdentification::reject);
}

// Focus is set after the base showEvent, so each showing, modal or not, starts in the password
// field.
void TIdentification::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    password_->setFocus();
}

void TIdentification::ShowForStart() {
    changing_ = false;
    password_->clear();
    // Returns at once; the outcome comes through onIdentified or onCancelled.
    show();
    raise();
    activateWindow();
}

bool TIdentification::ChangeOperator() {
    changing_ = true;
    changed_ = false;
    password_->clear();
    // OkClick sets changed_ before Exec returns; a cancel leaves it false.
    shopui::Dialogs::Current().Exec(*this);
    return changed_;
}

void TIdentification::reject() {
    password_->clear();
    QDialog::reject();
    if (onCancelled) onCancelled();
}

void TIdentification::OkClick() {
    if (password_->text().isEmpty()) return;
    const std::string typed = password_->text().toStdString();
    // Cleared before the lookup, so the password leaves the field whatever the outcome.
    password_->clear();

    IdentifyResult result = IdentifyResult::WrongPassword;
    // A database failure is reported by Guarded and the window stays open.
    if (!shopui::Guarded(this, [&] { result = Identify(connection_, typed, changing_, op_); }))
        return;
    if (result == IdentifyResult::WrongPassword) {
        password_->setFocus(); // no message: another try
        return;
    }
    done(QDialog::Accepted);
    // The window is closed first; without a handler, changed_ stays false.
    changed_ = onIdentified && onIdentified(result);
}

} // namespace cashdesk
