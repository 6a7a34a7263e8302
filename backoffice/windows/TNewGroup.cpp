/*
 * Builds the new-group window, which stays on top and is centred, with Ok enabled only while both
 * the name and the number are filled in. Save passes both texts as typed to AddGroup and closes
 * with Accepted when the guarded call succeeds. A database failure shows the general message and
 * leaves the window open. A GroupRefused caught around the guard shows each of its headings with
 * the same text, and the window stays open too. Ask empties both fields on each opening.
 */
#include "TNewGroup.h"

#include "ArticleGroups.h"
#include "BulkChanges.h"
#include "GroupTexts.h"
#include "OfficeTexts.h"
#include "ShopLink.h"
#include "TInfo.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "Theme.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

namespace t = groupstext;

TNewGroup::TNewGroup(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), shop_(shop), info_(info) {
    setObjectName("TNewGroup");
    setWindowTitle(t::NewGroupCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    layout->addWidget(new QLabel(t::NewGroupHeading, this));
    auto* form = new QFormLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName("Name");
    name_->setMaxLength(30); // GROUPS.GROUPNAME
    number_ = new QLineEdit(this);
    number_->setObjectName("Number");
    // Longer than the three digits stored, so that a number over 999 is told as such.
    number_->setMaxLength(10);
    form->addRow(t::NewGroupName, name_);
    form->addRow(t::NewGroupNumber, number_);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(t::NewGroupOk, this);
    ok_->setObjectName("OK");
    cancel_ = new QPushButton(t::Cancel, this);
    cancel_->setObjectName("Cancel");
    cancel_->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
    // Ok is the default, so Enter in either field clicks it. Cancel's autoDefault is off, so it
    // does not take over Enter when it has focus.
    ok_->setDefault(true);
    // Starts disabled; only a text change that leaves both fields filled enables it.
    ok_->setEnabled(false);
    for (QLineEdit* field : {name_, number_})
        connect(field, &QLineEdit::textChanged, this, [this] {
            ok_->setEnabled(!name_->text().isEmpty() && !number_->text().isEmpty());
        });
    connect(ok_, &QPushButton::clicked, this, &TNewGroup::Save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

bool TNewGroup::Ask() {
    name_->clear();
    number_->clear();
    name_->setFocus();
    return shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
}

void TNewGroup::Save() {
    // Returns without doing anything when the fields are incomplete or the shop is not open, so
    // nothing is attempted on a closed database.
    if (!ok_->isEnabled() || !shop_.IsOpen()) return;
    try {
        const bool saved = shopui::GuardedWith(
            [&] {
                AddGroup(shop_.Db(), name_->text().toStdString(), number_->text().toStdString());
            },
            [&](const std::exception&) {
                info_.ShowMessage(QString(text::DatabaseHeading), QString(text::DatabaseFailed));
            });
        // Only a successful call closes the window; Ask then returns true.
        if (saved) accept();
    } catch (const GroupRefused& refused) {
        // Every heading of the refusal is shown in turn, each with the same text.
        for (const std::string& heading : refused.Headings())
            info_.ShowMessage(heading, refused.Text());
    }
}

} // namespace backoffice
