#include "TDayClosure.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "TReportWindow.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk {

TDayClosure::TDayClosure(SaleSession& session) : QDialog(nullptr), session_(session) {
    setObjectName("TDayClosure");
    setWindowTitle(text::DayClosureCaption);
    // Nothing of the sale window may cover the question before the day is cleared.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto value = [this](const char* objectName) {
        return shopui::parts::AmountLabel(this, objectName);
    };
    auto* figures = new QFormLayout;
    turnover_ = value("Turnover");
    till_ = value("Till");
    available_ = value("Available");
    figures->addRow(text::TurnoverLabel, turnover_);
    figures->addRow(text::TillLabel, till_);
    figures->addRow(text::AvailableLabel, available_);
    layout->addLayout(figures);
    auto* warning = new QLabel(text::DayClosureWarning, this);
    warning->setWordWrap(true);
    layout->addWidget(warning);

    const shopui::parts::Buttons buttons = shopui::parts::AddOkCancel(this, layout, true);
    // Enter closes the day, as the warning says.
    buttons.ok->setDefault(true);
    connect(buttons.ok, &QPushButton::clicked, this, &TDayClosure::CloseDayClick);
    connect(buttons.secondOk, &QPushButton::clicked, this, &TDayClosure::CloseDayClick);
}

bool TDayClosure::Ask() {
    result_ = {};
    if (!shopui::Guarded(this, [&] { FormShow(); })) return false;
    return shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
}

void TDayClosure::FormShow() {
    const TurnoverFigures f = ReadFiscalTurnover(session_.Db(), session_.Till());
    turnover_->setText(TurnoverAmount(f.turnover));
    till_->setText(TurnoverAmount(f.till));
    available_->setText(TurnoverAmount(f.Available()));
}

void TDayClosure::CloseDayClick() {
    // A database failure leaves the period open and the window up: the operator tries again
    // or cancels, and nothing has gone to the printer.
    if (shopui::Guarded(
            this, [&] { result_ = CloseDay(session_.Db(), session_.Operator(), session_.Till()); }))
        accept();
}

QString TDayClosure::Value(const char* name) const {
    const auto* label = findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

} // namespace cashdesk
