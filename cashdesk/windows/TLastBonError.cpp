/*
 * A fixed-size modal message window with one wrapped, centred text and an OK button that accepts.
 * ShowMessage is the usual entry: it sets the text, changes the caption only when a non-empty one
 * is given, and runs the window through Dialogs::Current().
 */
#include "TLastBonError.h"

#include "CashdeskTexts.h"
#include "Dialogs.h"
#include "OperatorContext.h"
#include "Theme.h"
#include "WindowTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk {

TLastBonError::TLastBonError(QWidget* parent) : QDialog(parent) {
    setObjectName("TLastBonError");
    setWindowTitle(text::FirstMessageCaption);
    // The size is fixed, so a long text wraps inside 460 by 200 rather than widening the window.
    setFixedSize(460, 200);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    text_ = new QLabel(this);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    layout->addWidget(text_, 1);
    auto* ok = new QPushButton(text::ButtonOk, this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
}

void TLastBonError::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

void TLastBonError::SetText(const QString& text) {
    text_->setText(text);
}

QString TLastBonError::Text() const {
    return text_->text();
}

void TLastBonError::ShowMessage(const QString& text, const QString& caption) {
    // An empty caption leaves the current window title, whatever caller set it.
    if (!caption.isEmpty()) SetCaption(caption);
    SetText(text);
    shopui::Dialogs::Current().Exec(*this);
}

void TLastBonError::ShowMessage(const Refusal& refusal) {
    // The refusal's caption and text are converted from std::string. A refusal with an empty
    // caption keeps the title already shown.
    ShowMessage(QString::fromStdString(refusal.text), QString::fromStdString(refusal.caption));
}

} // namespace cashdesk
