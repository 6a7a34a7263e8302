/*
 * Builds a modal confirmation window: a themed top and bottom bar around a centred, word-wrapped
 * question, with OK and Cancel buttons. Both Ask overloads run it through the shared
 * Dialogs::Current().Exec and report whether OK was chosen. The overload that takes a question
 * changes the label only for that one run.
 */
#include "TSecondTrue.h"

#include "CashdeskTexts.h"
#include "Dialogs.h"
#include "Theme.h"
#include "WindowTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk {

// OK is the default button, so Enter accepts. OK maps to accept and Cancel to reject, and Ask
// compares the result against Accepted.
TSecondTrue::TSecondTrue(QWidget* parent) : QDialog(parent) {
    setObjectName("TSecondTrue");
    setWindowTitle(text::SecondTrueCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    question_ = new QLabel(text::SecondTrueText, this);
    question_->setObjectName("Question");
    question_->setAlignment(Qt::AlignCenter);
    question_->setWordWrap(true);
    layout->addWidget(question_);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(text::ButtonOk, this);
    ok->setObjectName("OK");
    ok->setDefault(true);
    auto* cancel = new QPushButton(text::ButtonCancel, this);
    cancel->setObjectName("Cancel");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
}

bool TSecondTrue::Ask() {
    return shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
}

// The standard question is restored whichever button closed the window, so a later plain Ask()
// shows it again.
bool TSecondTrue::Ask(const QString& question) {
    question_->setText(question);
    const bool confirmed = Ask();
    question_->setText(text::SecondTrueText);
    return confirmed;
}

} // namespace cashdesk
