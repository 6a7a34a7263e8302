/*
 * Edits the printer's eight header and footer lines. FormShow loads the stored lines from
 * HeaderFooterFile into the fields. SaveClick sends each field to the printer, saves the typed
 * text with a per-line accepted flag, and accepts only when every line was taken. Ask empties the
 * fields after each showing.
 */
#include "THeaderFooter.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "HeaderFooterFile.h"
#include "PrinterSettingsTexts.h"
#include "SaleSession.h"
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

namespace {
constexpr int HeaderLines = 6;

QString LineName(int index) {
    const bool header = index < HeaderLines;
    return QString::fromUtf8(header ? st::HeaderTitle : st::FooterTitle) + " " +
           QString::fromUtf8(st::HeaderFooterLine) +
           QString::number(header ? index + 1 : index - HeaderLines + 1);
}
} // namespace

THeaderFooter::THeaderFooter(SaleSession& session, TLastBonError& message)
    : QDialog(nullptr), session_(session), message_(message) {
    setObjectName("THeaderFooter");
    setWindowTitle(st::HeaderFooterCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    lines_ = shopui::parts::AddHeaderFooterLines(this, layout, st::HeaderTitle, st::FooterTitle,
                                                 st::HeaderFooterLine, [this] { SaveClick(); });
    ok_ = shopui::parts::AddOkCancel(this, layout).ok;
    ok_->setAutoDefault(false); // Enter in a field saves; the button must not save twice
    connect(ok_, &QPushButton::clicked, this, &THeaderFooter::SaveClick);
}

bool THeaderFooter::Ask() {
    // When the file cannot be read, Guarded reports it and the window is not shown.
    if (!shopui::Guarded(this, [&] { FormShow(); })) return false;
    const bool ok = shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
    // Cleared whether the dialog was accepted or not; FormShow reloads them the next time.
    for (QLineEdit* line : lines_)
        line->clear();
    return ok;
}

void THeaderFooter::FormShow() {
    const shoplogic::HeaderFooterFile::Lines stored = shoplogic::HeaderFooterFile().Load();
    // stored has the same positions as lines_.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        lines_[i]->setText(QString::fromStdString(stored[i]));
    lines_[0]->setFocus();
    lines_[0]->selectAll();
}

void THeaderFooter::SaveClick() {
    shoplogic::HeaderFooterFile::Lines typed;
    std::array<bool, 8> accepted{};
    PrinterClient& printer = session_.Printer();
    printer.SetLine(session_.Till());
    QStringList refused;
    const PrinterClient::Series series(printer); // one Init for the eight lines
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        typed[i] = lines_[i]->text().toStdString();
        // Every line is sent even after a refusal, so the message can name all refused lines.
        accepted[i] = printer.SetHeaderAndFooter(static_cast<int>(i), typed[i]);
        if (!accepted[i]) refused << LineName(static_cast<int>(i));
    }
    // When the save fails the window stays open, and refused lines are not reported.
    if (!shopui::Guarded(this, [&] { shoplogic::HeaderFooterFile().Save(typed, accepted); }))
        return;
    if (!refused.isEmpty()) {
        message_.ShowMessage(QString::fromUtf8(st::HeaderFooterRefused) + "\n" + refused.join("\n"),
                             st::HeaderFooterCaption);
        // Focus goes to the first refused line.
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (!accepted[i]) {
                lines_[i]->setFocus();
                lines_[i]->selectAll();
                break;
            }
        return;
    }
    accept();
}

} // namespace cashdesk
