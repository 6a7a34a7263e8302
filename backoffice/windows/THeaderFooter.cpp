/*
 * Builds the header and footer dialog. Ask fills the eight fields from the stored file through
 * FormShow, runs the dialog modally and clears the fields when it closes. SaveClick sends the
 * typed lines through SaveHeaderFooter; with no message it accepts, otherwise it shows the message
 * and moves the focus to the first line the printer refused.
 */
#include "THeaderFooter.h"

#include "FiscalSettingsTexts.h"
#include "PrinterSettings.h"
#include "TInfo.h"
#include "WaitCursor.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "HeaderFooterFile.h"
#include "Theme.h"
#include "WindowParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

THeaderFooter::THeaderFooter(FiscalPrinter& printer, TInfo& info, QWidget* parent)
    : QDialog(parent), printer_(printer), info_(info) {
    setObjectName("THeaderFooter");
    setWindowTitle(fptext::HeaderFooterCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    // Enter in any line runs SaveClick through this callback.
    lines_ =
        shopui::parts::AddHeaderFooterLines(this, layout, fptext::HeaderTitle, fptext::FooterTitle,
                                            fptext::LineWord, [this] { SaveClick(); });
    auto* buttons = new QHBoxLayout;
    save_ = new QPushButton(fptext::ButtonClose, this);
    save_->setObjectName("Save");
    save_->setAutoDefault(false); // Enter in a field saves; the button must not save twice
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
    connect(save_, &QPushButton::clicked, this, &THeaderFooter::SaveClick);
}

bool THeaderFooter::Ask() {
    // When loading the stored lines fails, the dialog is not shown and Ask returns false.
    if (!shopui::Guarded(this, [&] { FormShow(); })) return false;
    const bool ok = shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
    // The fields are emptied after closing; the next Ask reloads them.
    for (QLineEdit* line : lines_)
        line->clear();
    return ok;
}

void THeaderFooter::FormShow() {
    const shoplogic::HeaderFooterFile::Lines stored = shoplogic::HeaderFooterFile().Load();
    // Stored lines and fields share one order: header 0-5, footer 6-7.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        lines_[i]->setText(QString::fromStdString(stored[i]));
    lines_[0]->setFocus();
    lines_[0]->selectAll();
}

void THeaderFooter::SaveClick() {
    shoplogic::HeaderFooterFile::Lines typed;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        typed[i] = lines_[i]->text().toStdString();
    HeaderFooterResult result;
    bool done = false;
    {
        const WaitCursor wait;
        done = shopui::Guarded(this, [&] { result = SaveHeaderFooter(printer_, typed); });
    }
    // A failure leaves the window open with the lines as typed.
    if (!done) return;
    if (!result.message) {
        accept();
        return;
    }
    info_.ShowMessage(result.message->heading, result.message->text);
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (!result.accepted[i]) {
            lines_[i]->setFocus();
            lines_[i]->selectAll();
            break;
        }
}

} // namespace backoffice
