/*
 * Shows the tax number the printer holds and writes the edited number back on Enter or OK. Ask
 * runs the dialog modally and returns true only after SaveClick has accepted it. When the printer
 * does not take the number, the dialog stays open with the field selected for another try.
 */
#include "TTaxNumForm.h"

#include "Dialogs.h"
#include "PrinterSettingsTexts.h"
#include "SaleSession.h"
#include "ShopTexts.h"
#include "TLastBonError.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk {

namespace st = settingstext;

TTaxNumForm::TTaxNumForm(SaleSession& session, TLastBonError& message)
    : QDialog(nullptr), session_(session), message_(message) {
    setObjectName("TTaxNumForm");
    setWindowTitle(st::TaxNumberCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    layout->addWidget(new QLabel(st::TaxNumberLabel, this));
    number_ = new QLineEdit(this);
    number_->setObjectName("Number");
    number_->setMaxLength(st::TaxNumberLength);
    layout->addWidget(number_);
    ok_ = shopui::parts::AddOkCancel(this, layout).ok;
    ok_->setAutoDefault(false); // Enter in a field saves; the button must not save twice
    // Enter in the field and the OK button both lead to the same save. With auto-default off, one
    // key press saves only once.
    connect(number_, &QLineEdit::returnPressed, this, &TTaxNumForm::SaveClick);
    connect(ok_, &QPushButton::clicked, this, &TTaxNumForm::SaveClick);
}

bool TTaxNumForm::Ask() {
    FormShow();
    const bool ok = shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
    // The field is emptied after each run, so the next Ask shows only what the printer reports
    // then.
    number_->clear();
    return ok;
}

void TTaxNumForm::FormShow() {
    std::string number;
    // The printer is pointed at the till's line before each read, as SaveClick does before each
    // write.
    session_.Printer().SetLine(session_.Till());
    // A failed read leaves the field empty rather than holding a partial number.
    if (!session_.Printer().GetTaxNumber(number)) number.clear();
    number_->setText(QString::fromStdString(number));
    number_->setFocus();
    number_->selectAll();
}

void TTaxNumForm::SaveClick() {
    PrinterClient& printer = session_.Printer();
    printer.SetLine(session_.Till());
    // A printer without paper still keeps a tax number; any other complaint means it is not
    // there to take it.
    const std::string status = printer.StatusCheck();
    const bool reachable = status.empty() || status == shoplogic::text::OutOfPaper;
    // SetTaxNumber is tried only when the status allows it. Either failure keeps the dialog open.
    if (!reachable || !printer.SetTaxNumber(number_->text().toStdString())) {
        message_.ShowMessage(st::TaxNumberFailed, st::TaxNumberFailedCaption);
        number_->setFocus();
        number_->selectAll();
        return;
    }
    accept();
}

} // namespace cashdesk
