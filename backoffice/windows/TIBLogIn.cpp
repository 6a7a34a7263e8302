/*
 * Builds the database login dialog. OK is enabled only while both fields hold text, but Enter in
 * either field saves regardless. Save stores the pair through SaveDatabaseLogin and accepts only
 * when no exception is raised. A double-click in a field fills in text::UsualUser and
 * text::UsualPassword. Ask empties both fields before each showing.
 */
#include "TIBLogIn.h"

#include "OfficeSession.h"
#include "SessionTexts.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "Theme.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TIBLogIn::TIBLogIn(QWidget* parent) : QDialog(parent) {
    setObjectName("TIBLogIn");
    setWindowTitle(text::IBLogInCaption);
    setMinimumWidth(520);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* heading = new QLabel(text::IBLogInHeading, this);
    heading->setWordWrap(true);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto* form = new QFormLayout;
    user_ = new QLineEdit(this);
    user_->setObjectName("User");
    // Both fields take at most 20 characters.
    user_->setMaxLength(20);
    password_ = new QLineEdit(this);
    password_->setObjectName("Password");
    password_->setMaxLength(20);
    password_->setEchoMode(QLineEdit::Password);
    form->addRow(text::IBUserLabel, user_);
    form->addRow(text::IBPasswordLabel, password_);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(text::ButtonOk, this);
    ok_->setObjectName("OK");
    auto* cancel = new QPushButton(text::IBCancel, this);
    cancel->setObjectName("Cancel");
    for (QPushButton* b : {ok_, cancel}) {
        // Enter belongs to the fields, which save with it.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    // Rerun on each edit, and once at the end of the constructor, so OK starts disabled.
    const auto enable = [this] {
        ok_->setEnabled(!user_->text().isEmpty() && !password_->text().isEmpty());
    };
    connect(user_, &QLineEdit::textChanged, this, enable);
    connect(password_, &QLineEdit::textChanged, this, enable);
    connect(ok_, &QPushButton::clicked, this, &TIBLogIn::Save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The filter handles double-click and Enter in the two fields.
    for (QLineEdit* field : {user_, password_})
        field->installEventFilter(this);
    enable();
}

bool TIBLogIn::Ask() {
    // Values from an earlier showing are not kept.
    user_->clear();
    password_->clear();
    user_->setFocus();
    return shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
}

bool TIBLogIn::eventFilter(QObject* watched, QEvent* event) {
    // The double-click is consumed, so the field does not also act on it.
    if (event->type() == QEvent::MouseButtonDblClick) {
        user_->setText(text::UsualUser);
        password_->setText(text::UsualPassword);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter saves even with a field empty: the next start asks again.
            Save();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TIBLogIn::Save() {
    // On an exception the dialog stays open with the values as typed.
    if (shopui::Guarded(this, [&] {
            SaveDatabaseLogin(user_->text().toStdString(), password_->text().toStdString());
        }))
        accept();
}

} // namespace backoffice
