/*
 * Edits the till float for the session's till. FormShow reads the stored amount through ReadFloat,
 * formats it and selects it. Enter in the field or the OK button runs SaveFloatClick, which passes
 * the text to SaveFloat. The window closes only when the amount is stored; a refusal is shown in
 * the shared message window and the field is selected again.
 */
#include "TPrimarySum.h"

#include "CashdeskTexts.h"
#include "DayEnd.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "TLastBonError.h"
#include "Theme.h"
#include "WindowTexts.h"

#include "RegionalFormats.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk {

TPrimarySum::TPrimarySum(SaleSession& session, TLastBonError& message)
    : QDialog(nullptr), session_(session), message_(message) {
    setObjectName("TPrimarySum");
    setWindowTitle(text::FloatCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    layout->addWidget(new QLabel(text::FloatHeading, this));
    amount_ = new QLineEdit(this);
    amount_->setObjectName("Amount");
    layout->addWidget(amount_);
    layout->addWidget(new QLabel(text::FloatHint, this));
    ok_ = new QPushButton(text::ButtonOk, this);
    ok_->setObjectName("OK");
    ok_->setAutoDefault(false); // Enter in the field stores; the button must not store twice
    layout->addWidget(ok_, 0, Qt::AlignCenter);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    connect(amount_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
    connect(amount_, &QLineEdit::returnPressed, this, &TPrimarySum::SaveFloatClick);
    connect(ok_, &QPushButton::clicked, this, &TPrimarySum::SaveFloatClick);
}

bool TPrimarySum::Ask() {
    // When reading the stored float fails, the window is not shown and Ask returns false.
    if (!shopui::Guarded(this, [&] { FormShow(); })) return false;
    return shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
}

void TPrimarySum::FormShow() {
    const Decimal stored = ReadFloat(session_.Db(), session_.Till());
    amount_->setText(QString::fromStdString(shopdata::FormatMoney(stored)));
    // Set explicitly because the text may equal what the field held before, in which case no
    // textChanged signal runs.
    ok_->setEnabled(!amount_->text().isEmpty());
    amount_->setFocus();
    amount_->selectAll();
}

void TPrimarySum::SaveFloatClick() {
    // Enter in the field still arrives here while OK is disabled, so the empty case is checked
    // again.
    if (amount_->text().isEmpty()) return;
    // A quote would end the statement's text: the till has always shown it as "`" instead.
    amount_->setText(amount_->text().replace('\'', '`'));
    std::optional<Refusal> refusal;
    // When Guarded reports a failure, the window stays open with the text as sent.
    if (!shopui::Guarded(this, [&] {
            refusal = SaveFloat(session_.Db(), session_.Till(), amount_->text().toStdString());
        }))
        return;
    if (refusal) {
        message_.ShowMessage(*refusal);
        amount_->setFocus();
        amount_->selectAll();
        return;
    }
    // Cleared before accept. The next showing refills it from what was stored.
    amount_->clear();
    accept();
}

} // namespace cashdesk
