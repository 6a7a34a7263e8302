/*
 * Shows the day's turnover figures as right-aligned amount labels in a read-only dialog. The
 * public constructor delegates to the protected one with the fiscal turnover reader and no
 * expenses row; the protected one lets a derived window choose its object name, caption, expenses
 * row and reader. Ask fills the labels through FormShow before the dialog runs, and Value reads a
 * label back by its object name.
 */
#include "TReportWindow.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include "RegionalFormats.h"

#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk {

// rightJustified pads on the left and does not truncate, so a formatted "12.50" becomes four
// spaces plus "12.50", while anything longer than 9 characters is shown whole.
QString TurnoverAmount(const Decimal& value) {
    return QString::fromStdString(shopdata::FormatMoney(value)).rightJustified(9);
}

TReportWindow::TReportWindow(SaleSession& session)
    : TReportWindow(session, "TReportWindow", text::ReportCaption, false, ReadFiscalTurnover) {}

TReportWindow::TReportWindow(SaleSession& session, const char* name, const char* caption,
                             bool expenses, Reader read)
    : QDialog(nullptr), session_(session), read_(std::move(read)) {
    setObjectName(name);
    setWindowTitle(caption);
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
    // Without the expenses row, expenses_ stays null, and FormShow checks for that before writing
    // to it.
    if (expenses) {
        expenses_ = value("Expenses");
        figures->addRow(text::ExpensesLabel, expenses_);
    }
    figures->addRow(text::AvailableLabel, available_);
    layout->addLayout(figures);
    auto* exit = new QPushButton(text::ButtonExit, this);
    exit->setObjectName("Exit");
    exit->setDefault(true);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(exit, 0, Qt::AlignCenter);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
}

bool TReportWindow::Ask() {
    // If Guarded reports that filling the figures failed, the dialog is never shown and Ask
    // returns false.
    if (!shopui::Guarded(this, [&] { FormShow(); })) return false;
    return shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
}

void TReportWindow::FormShow() {
    const TurnoverFigures f = read_(session_.Db(), session_.Till());
    turnover_->setText(TurnoverAmount(f.turnover));
    till_->setText(TurnoverAmount(f.till));
    if (expenses_) expenses_->setText(TurnoverAmount(f.expenses));
    available_->setText(TurnoverAmount(f.Available()));
}

QString TReportWindow::Value(const char* name) const {
    const auto* label = findChild<QLabel*>(name);
    // An empty string when no label has that name, e.g. "Expenses" in a window built without the
    // expenses row.
    return label ? label->text() : QString();
}

} // namespace cashdesk
