#include "TDayClosure.h"

#include "Dialogs.h"
#include "SaleSession.h"
#include "TReportWindow.h"
#include "Theme.h"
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
    layout->addWidget(Theme::Bar(this, "bar.bmp"));
    QFont fixed("Courier");
    fixed.setStyleHint(QFont::TypeWriter);
    auto value = [&](const char* objectName) {
        auto* label = new QLabel(this);
        label->setObjectName(objectName);
        label->setFont(fixed);
        return label;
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

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(text::ButtonOk, this);
    ok->setObjectName("OK");
    ok->setDefault(true); // Enter closes the day, as the warning says
    auto* report = new QPushButton(text::ButtonOk, this);
    report->setObjectName("ReportOK");
    report->setAutoDefault(false);
    auto* cancel = new QPushButton(text::ButtonCancel, this);
    cancel->setObjectName("Cancel");
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TDayClosure::CloseDayClick);
    connect(report, &QPushButton::clicked, this, &TDayClosure::CloseDayClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(report);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->addWidget(Theme::Bar(this, "bottom_bar.bmp"));
}

bool TDayClosure::Ask() {
    result_ = {};
    if (!Guarded(this, [&] { FormShow(); })) return false;
    return Dialogs::Current().Exec(*this) == QDialog::Accepted;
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
    if (Guarded(this, [&] { result_ = CloseDay(session_.Db(), session_.Operator(), session_.Till()); }))
        accept();
}

QString TDayClosure::Value(const char* name) const {
    const auto* label = findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

} // namespace cashdesk
