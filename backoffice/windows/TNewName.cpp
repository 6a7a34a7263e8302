/*
 * Asks for one name of at most 30 characters. Ok passes the text to the save_ callback and closes
 * with Accepted only when the callback answers true, or at once when no callback is set. Ask
 * empties the field before and after the window is shown, so a name never carries over to the next
 * opening.
 */
#include "TNewName.h"

#include "BulkChanges.h"
#include "GroupTexts.h"

#include "Dialogs.h"
#include "Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

namespace t = groupstext;

TNewName::TNewName(QWidget* parent) : QDialog(parent) {
    setObjectName("TNewName");
    setWindowTitle(t::NewNameCaption);
    SmallWindowLook(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    layout->addWidget(new QLabel(t::NewNamePrompt, this));
    field_ = new QLineEdit(this);
    field_->setObjectName("Name");
    field_->setMaxLength(30); // ITEMS.ITEM
    layout->addWidget(field_);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(t::Ok, this);
    ok_->setObjectName("OK");
    cancel_ = new QPushButton(t::Cancel, this);
    cancel_->setObjectName("Cancel");
    cancel_->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
    ok_->setDefault(true);
    connect(field_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
    connect(ok_, &QPushButton::clicked, this, &TNewName::Ok);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

bool TNewName::Ask() {
    field_->clear();
    // Disabled here explicitly, because clearing an already empty field emits no textChanged.
    ok_->setEnabled(false);
    field_->setFocus();
    const bool saved = shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
    field_->clear();
    return saved;
}

void TNewName::Ok() {
    if (!ok_->isEnabled()) return;
    // A false answer keeps the window open with the name still in the field.
    if (!save_ || save_(field_->text())) accept();
}

} // namespace backoffice
