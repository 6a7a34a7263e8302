/*
 * Hosts the groups page and the articles page in one stack, switched by two checkable buttons
 * whose states it sets itself. Ask names the shop, activates both pages and opens on the groups
 * page. Switching saves the pending edit of the page being left only when the page actually
 * changes, then rereads and focuses the page shown. Every way of closing saves both pages first.
 */
#include "TCash.h"

#include "ArticlesPage.h"
#include "CatalogueTexts.h"
#include "GroupsPage.h"
#include "ShopLink.h"

#include "Dialogs.h"
#include "Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace backoffice {

TCash::TCash(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info) {
    setObjectName("TCash");
    setWindowTitle(text::CatalogueCaption);
    resize(1100, 720);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* heading = new QLabel(text::CatalogueHeading, this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    shopName_ = new QLabel(this);
    shopName_->setObjectName("ShopName");
    layout->addWidget(shopName_);

    auto* buttons = new QHBoxLayout;
    articlesButton_ = new QPushButton(text::ArticlesButton, this);
    articlesButton_->setObjectName("Articles");
    groupsButton_ = new QPushButton(text::GroupsButton, this);
    groupsButton_->setObjectName("Groups");
    // The buttons are checkable but not grouped, so ShowArticles, ShowGroups and Ask each set both
    // states to keep exactly one checked.
    for (QPushButton* b : {articlesButton_, groupsButton_}) {
        b->setCheckable(true);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    pages_ = new QStackedWidget(this);
    groups_ = new GroupsPage(shop_, info_, pages_);
    articles_ = new ArticlesPage(shop_, info_, pages_);
    pages_->addWidget(groups_);
    pages_->addWidget(articles_);
    layout->addWidget(pages_, 1);

    close_ = new QPushButton(text::CloseButton, this);
    close_->setObjectName("Close");
    close_->setAutoDefault(false);
    layout->addWidget(close_, 0, Qt::AlignRight);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    connect(articlesButton_, &QPushButton::clicked, this, &TCash::ShowArticles);
    connect(groupsButton_, &QPushButton::clicked, this, &TCash::ShowGroups);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

bool TCash::OnArticles() const {
    return pages_->currentWidget() == articles_;
}

void TCash::Ask() {
    // The shop name is taken from the link's status text each time the window opens.
    shopName_->setText(QString::fromStdString(shop_.StatusText()));
    articles_->Activate();
    groups_->Activate();
    pages_->setCurrentWidget(groups_);
    groupsButton_->setChecked(true);
    articlesButton_->setChecked(false);
    groups_->setFocus();
    shopui::Dialogs::Current().Exec(*this);
}

// Clicking the button of the page already shown skips the save but still rereads and refocuses
// that page.
void TCash::ShowArticles() {
    if (!OnArticles()) groups_->SavePending();
    pages_->setCurrentWidget(articles_);
    articlesButton_->setChecked(true);
    groupsButton_->setChecked(false);
    articles_->Reread();
    articles_->setFocus();
}

void TCash::ShowGroups() {
    if (OnArticles()) articles_->SavePending();
    pages_->setCurrentWidget(groups_);
    groupsButton_->setChecked(true);
    articlesButton_->setChecked(false);
    groups_->Reread();
    groups_->setFocus();
}

// Qt routes both accept, from the Close button, and reject, from Esc or the title bar, through
// done. Pending edits on both pages are therefore saved on every way out.
void TCash::done(int result) {
    // "Затвори" saves what is being edited on either page.
    articles_->SavePending();
    groups_->SavePending();
    QDialog::done(result);
}

} // namespace backoffice
