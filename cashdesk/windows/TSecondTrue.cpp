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

TSecondTrue::TSecondTrue(QWidget* parent) : QDialog(parent) {
    setObjectName("TSecondTrue");
    setWindowTitle(text::SecondTrueCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* question = new QLabel(text::SecondTrueText, this);
    question->setAlignment(Qt::AlignCenter);
    layout->addWidget(question);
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

} // namespace cashdesk
