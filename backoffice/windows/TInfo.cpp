/*
 * Builds the message window once and reuses it for plain messages and for yes/no questions.
 * ShowMessage and Ask fill the same heading and text labels, show or hide the "Да" button, and run
 * the window modally through the shared dialog runner. Every close goes through done, which puts
 * the buttons back into message form, so a question never leaves its "Да" button or changed Close
 * caption behind for the next message.
 */
#include "TInfo.h"

#include "OfficeTexts.h"

#include "Dialogs.h"
#include "Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TInfo::TInfo(QWidget* parent) : QDialog(parent) {
    setObjectName("TInfo");
    setWindowTitle(text::InfoCaption);
    setMinimumSize(480, 210);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    heading_ = new QLabel(this);
    heading_->setObjectName("Heading");
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    heading_->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading_);
    text_ = new QLabel(this);
    text_->setObjectName("Text");
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text_, 1);
    auto* buttons = new QHBoxLayout;
    yes_ = new QPushButton(text::InfoYes, this);
    yes_->setObjectName("Yes");
    close_ = new QPushButton(text::InfoClose, this);
    close_->setObjectName("Close");
    buttons->addStretch();
    buttons->addWidget(yes_);
    buttons->addWidget(close_);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
    connect(yes_, &QPushButton::clicked, this, &QDialog::accept);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    yes_->hide();
    // Close is the default at first, so Enter on a plain message closes it.
    close_->setDefault(true);
}

void TInfo::ShowMessage(const QString& heading, const QString& text) {
    heading_->setText(heading);
    text_->setText(text);
    yes_->hide();
    close_->setDefault(true);
    // Close has the focus, so Enter and Esc both end the message. The dialog's result is not used.
    close_->setFocus();
    shopui::Dialogs::Current().Exec(*this);
}

void TInfo::ShowMessage(const std::string& heading, const std::string& text) {
    ShowMessage(QString::fromStdString(heading), QString::fromStdString(text));
}

bool TInfo::Ask(const QString& heading, const QString& text) {
    heading_->setText(heading);
    text_->setText(text);
    yes_->show();
    // Close becomes the negative answer; done restores its caption once the window closes.
    close_->setText(text::InfoNo);
    yes_->setDefault(true);
    yes_->setFocus();
    // Only "Да" accepts. Close, Esc and a close request all reject, so each counts as a no.
    return shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
}

QString TInfo::Heading() const {
    return heading_->text();
}

QString TInfo::Text() const {
    return text_->text();
}

void TInfo::done(int result) {
    // Closing puts the window back as a plain message window.
    yes_->hide();
    close_->setText(text::InfoClose);
    close_->setDefault(true);
    heading_->setAlignment(Qt::AlignCenter);
    // The reset runs before QDialog::done, so whatever shows next starts out as a plain message.
    QDialog::done(result);
}

} // namespace backoffice
