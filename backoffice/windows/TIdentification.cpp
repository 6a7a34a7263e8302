/*
 * Builds the administrator password window. It has no parent, and SetWindows gives it the windows
 * it hands over to, each of which may be null. OkClick checks the admin database, then logs in
 * through session_.LogIn under a wait cursor. A failed login clears the field and waits for
 * another try. A successful one hides the window, opens server selection or the main window or
 * shows a message, and then calls End. End closes the shop and the session and calls onEnded, both
 * after a login and on Esc.
 */
#include "TIdentification.h"

#include "OfficeSession.h"
#include "SessionTexts.h"
#include "TForm1.h"
#include "TInfo.h"
#include "TSelectServer.h"
#include "TSplash.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "Theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TIdentification::TIdentification(OfficeSession& session, ShopLink& shop, TInfo& info)
    : QDialog(nullptr), session_(session), shop_(shop), info_(info) {
    setObjectName("TIdentification");
    setWindowTitle(text::IdentificationCaption);
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp", 60));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(text::AdminPasswordLabel, this));
    password_ = new QLineEdit(this);
    password_->setObjectName("Password");
    password_->setEchoMode(QLineEdit::Password);
    password_->setMaxLength(20);
    row->addWidget(password_, 1);
    ok_ = new QPushButton(text::ButtonOk, this);
    ok_->setObjectName("OK");
    ok_->setDefault(true); // Enter in the field, while the button is enabled
    ok_->setEnabled(false);
    row->addWidget(ok_);
    layout->addLayout(row);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    // An empty field disables OK, so Enter does nothing.
    connect(password_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
    connect(ok_, &QPushButton::clicked, this, &TIdentification::OkClick);
}

// Each pointer may be null; every use checks it first.
void TIdentification::SetWindows(TForm1* main, TSelectServer* select, TSplash* splash) {
    main_ = main;
    select_ = select;
    splash_ = splash;
}

void TIdentification::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The splash is hidden once this window appears.
    if (splash_) splash_->hide();
    password_->setFocus();
}

void TIdentification::reject() {
    // Esc and closing go through End, so the shop and session are also closed when the window is
    // cancelled.
    End();
}

void TIdentification::End() {
    hide();
    shop_.Close();
    session_.Close();
    // QDialog::done is called directly because this class overrides reject, and calling reject
    // here would run End again.
    QDialog::done(QDialog::Rejected);
    // onEnded is called only when set.
    if (onEnded) onEnded();
}

void TIdentification::OkClick() {
    if (password_->text().isEmpty()) return;
    if (!session_.AdminConnected()) {
        shopui::Dialogs::Current().Message(this, QApplication::applicationDisplayName(),
                                           text::NoAdminDatabase);
        return;
    }
    const std::string typed = password_->text().toStdString();
    Login login = Login::WrongPassword;
    // Guarded catches exceptions, so the cursor is restored in every case; a caught exception
    // leaves ran false.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ran = shopui::Guarded(this, [&] { login = session_.LogIn(typed, shop_); });
    QApplication::restoreOverrideCursor();
    // The typed password is cleared after every attempt.
    password_->clear();
    // An exception, a wrong password and a missing admin database all keep the window open.
    if (!ran || login == Login::WrongPassword || login == Login::NoAdminDatabase) {
        password_->setFocus(); // no message: another try
        return;
    }
    hide();
    switch (login) {
    case Login::Remote:
        // Ask on the server selection window runs before End closes the shop and session.
        if (select_) select_->Ask();
        break;
    case Login::LocalOpened:
        if (main_) main_->Serve(false);
        break;
    case Login::LocalFailed:
        info_.ShowMessage(QString(text::LinkStatus), QString(text::LocalShopFailed));
        break;
    default:
        break;
    }
    // End runs after each of the login outcomes above.
    End();
}

} // namespace backoffice
