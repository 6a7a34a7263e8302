/*
 * Shows the till's takeover figures to the incoming operator and asks yes or no. Ask reads the
 * figures through FormShow first; if reading fails, the dialog never opens and the takeover counts
 * as refused. Yes logs the stored figures with ConfirmTakeover and accepts only when that
 * succeeds. No, Esc or a failed read all lead to RefuseTakeover for the session's operator.
 */
#include "TConfirmForm.h"

#include "CashdeskTexts.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "Theme.h"
#include "WindowTexts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk {

namespace {
QString Money(const shopdata::Decimal& value) {
    return QString::fromStdString(shopdata::FormatMoney(value));
}
} // namespace

TConfirmForm::TConfirmForm(SaleSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName("TConfirmForm");
    setWindowTitle(text::ConfirmCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* question = new QLabel(text::ConfirmQuestion, this);
    question->setAlignment(Qt::AlignCenter);
    layout->addWidget(question);

    auto* figures = new QFormLayout;
    turnover_ = new QLabel(this);
    till_ = new QLabel(this);
    expenses_ = new QLabel(this);
    available_ = new QLabel(this);
    figures->addRow(text::TurnoverLabel, turnover_);
    figures->addRow(text::TillLabel, till_);
    figures->addRow(text::ExpensesLabel, expenses_);
    figures->addRow(text::AvailableLabel, available_);
    layout->addLayout(figures);

    auto* warning = new QLabel(text::ConfirmWarning, this);
    warning->setWordWrap(true);
    layout->addWidget(warning);

    auto* buttons = new QHBoxLayout;
    auto* yes = new QPushButton(text::ButtonYes, this);
    yes->setObjectName("Yes");
    yes->setDefault(true); // Enter answers yes
    auto* no = new QPushButton(text::ButtonNo, this);
    no->setObjectName("No");
    // Without autoDefault, focusing No does not make it the default button, so Enter keeps
    // answering yes.
    no->setAutoDefault(false);
    connect(yes, &QPushButton::clicked, this, &TConfirmForm::YesClick);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
}

bool TConfirmForm::Ask() {
    // FormShow runs under Guarded, and a failed read skips Exec because the && short-circuits.
    bool read = shopui::Guarded(this, [&] { FormShow(); });
    const bool confirmed = read && shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
    if (!confirmed) RefuseTakeover(session_.Operator());
    return confirmed;
}

void TConfirmForm::FormShow() {
    // Kept in figures_ so that YesClick and Figures() use exactly the values shown in the labels.
    figures_ = ReadTakeoverFigures(session_.Db(), session_.Till());
    turnover_->setText(Money(figures_.turnover));
    till_->setText(Money(figures_.till));
    expenses_->setText(Money(figures_.expenses));
    // Available is derived by TakeoverFigures from the values read, not read on its own.
    available_->setText(Money(figures_.Available()));
}

void TConfirmForm::YesClick() {
    // The cash is logged as shown, even if another till booked a sale meanwhile.
    if (shopui::Guarded(this, [&] {
            // If logging fails, the dialog stays open, so the operator can press yes again or
            // refuse.
            ConfirmTakeover(session_.Db(), session_.Till(), figures_, session_.Operator());
        }))
        accept();
}

} // namespace cashdesk
