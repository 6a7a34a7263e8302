#include "TIdentification.h"

#include "CashdeskTexts.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "TConfirmForm.h"
#include "TTAVREN.h"
#include "TWaitWindow.h"
#include "Theme.h"
#include "TillWindows.h"
#include "WindowTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk {

TIdentification::TIdentification(TillWindows& windows, ShopConnection connection)
    : QDialog(nullptr), w_(windows), connection_(std::move(connection)) {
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

void TIdentification::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    w_.wait.hide();
    password_->setFocus();
}

bool TIdentification::ChangeOperator() {
    changed_ = false;
    password_->clear();
    shopui::Dialogs::Current().Exec(*this);
    return changed_;
}

void TIdentification::reject() {
    password_->clear();
    if (!w_.sale.Shown()) {
        // No operator at the till yet: the program ends.
        QDialog::reject();
        w_.sale.Exit();
        return;
    }
    w_.sale.OperatorNotChanged();
    QDialog::reject();
}

void TIdentification::OkClick() {
    if (password_->text().isEmpty()) return;
    const std::string typed = password_->text().toStdString();
    password_->clear();
    const bool saleShown = w_.sale.Shown();
    SaleSession& session = w_.session;

    IdentifyResult result = IdentifyResult::WrongPassword;
    if (!shopui::Guarded(
            this, [&] { result = Identify(connection_, typed, saleShown, session.Operator()); }))
        return;

    switch (result) {
    case IdentifyResult::WrongPassword:
        password_->setFocus(); // no message: another try
        return;
    case IdentifyResult::Started:
        done(QDialog::Accepted);
        w_.sale.OperatorStarted();
        changed_ = true;
        return;
    case IdentifyResult::Takeover:
        // The new operator's rights hold from now on, whether or not he takes the till over.
        done(QDialog::Accepted);
        w_.sale.RightsChanged();
        if (w_.confirm.Ask()) {
            w_.sale.TakeoverConfirmed();
            changed_ = true;
        } else if (!saleShown) {
            w_.sale.Exit(); // refused at start: nobody takes the till, the program ends
        } else {
            w_.sale.OperatorNotChanged();
        }
        return;
    }
}

} // namespace cashdesk
