/*
 * The dialog takes a tax number in a length-limited field. SaveClick writes it through
 * WriteTaxNumber: it accepts when no failure is returned, and otherwise shows the failure and
 * keeps the dialog open. Ask fills the field, runs the dialog modally and clears the field
 * afterwards.
 */
#include "TTaxNumber.h"

#include "FiscalSettingsTexts.h"
#include "PrinterSettings.h"
#include "TInfo.h"
#include "WaitCursor.h"

#include "Dialogs.h"
#include "Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TTaxNumber::TTaxNumber(FiscalPrinter& printer, TInfo& info, QWidget* parent)
    : QDialog(parent), printer_(printer), info_(info) {
    setObjectName("TTaxNumber");
    setWindowTitle(fptext::TaxNumberCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* heading = new QLabel(fptext::TaxNumberHeading, this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    layout->addWidget(new QLabel(fptext::TaxNumberPrompt, this));
    number_ = new QLineEdit(this);
    number_->setObjectName("Number");
    // The field itself refuses more characters than fptext::TaxNumberLength.
    number_->setMaxLength(fptext::TaxNumberLength);
    layout->addWidget(number_);
    auto* buttons = new QHBoxLayout;
    save_ = new QPushButton(fptext::ButtonClose, this);
    save_->setObjectName("Save");
    save_->setAutoDefault(false); // Enter in the field saves; the button must not save twice
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
    connect(number_, &QLineEdit::returnPressed, this, &TTaxNumber::SaveClick);
    connect(save_, &QPushButton::clicked, this, &TTaxNumber::SaveClick);
}

bool TTaxNumber::Ask(const std::string& number) {
    number_->setText(QString::fromStdString(number));
    number_->setFocus();
    number_->selectAll();
    // Only SaveClick's accept() gives Accepted. Esc rejects.
    const bool ok = shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
    number_->clear();
    return ok;
}

void TTaxNumber::SaveClick() {
    std::optional<InfoMessage> failure;
    {
        // Scoped so the cursor is restored before any message box appears.
        const WaitCursor wait;
        failure = WriteTaxNumber(printer_, number_->text().toStdString());
    }
    if (!failure) {
        accept();
        return;
    }
    info_.ShowMessage(failure->heading, failure->text);
    // The field is focused and selected again, so a retyped number replaces the rejected one.
    number_->setFocus();
    number_->selectAll();
}

} // namespace backoffice
