/*
 * Edits the fiscal printer's tax rates for the four tax groups; each group has a box for whether
 * it is in use, its name and a rate field. Ask fills them from the database's tax groups and from
 * the optional rates passed in, runs the window modally, and reports whether a save succeeded.
 * SaveClick gathers the ticks and the typed texts and hands them to SaveRates with the printer and
 * the database, then shows the result message and moves the focus according to the outcome. Enter
 * in a rate field or on a box saves, and neither button is auto-default, so one Enter saves once.
 */
#include "TInvoices.h"

#include "FiscalPrinter.h"
#include "FiscalSettingsTexts.h"
#include "PrinterSettings.h"
#include "ShopLink.h"
#include "TInfo.h"
#include "WaitCursor.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "TaxRates.h"
#include "Theme.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

namespace {
// The printer keeps whole rates from 0 to 99.
constexpr int RateLength = 2;
} // namespace

TInvoices::TInvoices(ShopLink& shop, FiscalPrinter& printer, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), printer_(printer), info_(info) {
    setObjectName("TInvoices");
    setWindowTitle(fptext::InvoicesCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* heading = new QLabel(fptext::InvoicesHeading, this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* warning = new QLabel(fptext::InvoicesWarning, this);
    warning->setObjectName("Warning");
    warning->setWordWrap(true);
    layout->addWidget(warning);
    auto* note = new QLabel(fptext::InvoicesNote, this);
    note->setObjectName("Note");
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* groups = new QHBoxLayout;
    // Index g runs from 0 to 3, in step with TaxGroupLetters and with boxes_, names_ and rates_.
    for (std::size_t g = 0; g < 4; ++g) {
        auto* group = new QGroupBox(QString::fromUtf8(fptext::InvoicesGroup) +
                                        QString::fromUtf8(shoplogic::TaxGroupLetters[g]),
                                    this);
        auto* row = new QHBoxLayout(group);
        auto* box = new QCheckBox(group);
        box->setObjectName(QString("Box%1").arg(g));
        auto* name = new QLabel(group);
        name->setObjectName(QString("Name%1").arg(g));
        // The name gets at least half the width of ten 'M's.
        name->setMinimumWidth(name->fontMetrics().horizontalAdvance(QString(10, 'M')) / 2);
        auto* rate = new QLineEdit(group);
        rate->setObjectName(QString("Rate%1").arg(g));
        rate->setMaxLength(RateLength);
        // Room for three digits plus a margin of 16 pixels.
        rate->setMaximumWidth(rate->fontMetrics().horizontalAdvance("000") + 16);
        row->addWidget(box);
        row->addWidget(name, 1);
        row->addWidget(rate);
        groups->addWidget(group);
        boxes_[g] = box;
        names_[g] = name;
        rates_[g] = rate;
        // Watched so that Enter on a box saves (see eventFilter).
        box->installEventFilter(this);
        connect(box, &QCheckBox::clicked, this, [this, g] { BoxClicked(g); });
        connect(rate, &QLineEdit::returnPressed, this, &TInvoices::SaveClick);
    }
    layout->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(fptext::ButtonOk, this);
    ok_->setObjectName("OK");
    ok_->setAutoDefault(false); // Enter in a field saves; the button must not save twice
    close_ = new QPushButton(fptext::ButtonClose, this);
    close_->setObjectName("Close");
    // Not auto-default either, so Enter in a field does not also close the window.
    close_->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(close_);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
    connect(ok_, &QPushButton::clicked, this, &TInvoices::SaveClick);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

// saved_ is reset on each call. If reading the tax groups fails, Guarded reports it, the window is
// not shown and false is returned. Once a save succeeds, the result stays true even if a later
// save fails.
bool TInvoices::Ask(const std::optional<std::array<int, 4>>& rates) {
    saved_ = false;
    if (!shopui::Guarded(this, [&] { FormShow(rates); })) return false;
    shopui::Dialogs::Current().Exec(*this);
    return saved_;
}

void TInvoices::FormShow(const std::optional<std::array<int, 4>>& rates) {
    const shoplogic::TaxGroups groups = shoplogic::ReadTaxGroups(shop_.Db());
    for (std::size_t g = 0; g < 4; ++g) {
        boxes_[g]->setChecked(groups[g].inUse);
        rates_[g]->setEnabled(groups[g].inUse);
        names_[g]->setEnabled(groups[g].inUse);
        names_[g]->setText(QString::fromStdString(groups[g].name));
        // Without rates, every field starts empty.
        rates_[g]->setText(rates ? QString::number((*rates)[g]) : QString());
    }
    FocusFirstEnabled();
}

void TInvoices::FocusFirstEnabled() {
    for (QLineEdit* rate : rates_)
        if (rate->isEnabled()) {
            rate->setFocus();
            // The text is selected, so typing replaces it. If no rate field is enabled, the first
            // box gets the focus.
            rate->selectAll();
            return;
        }
    boxes_[0]->setFocus();
}

void TInvoices::BoxClicked(std::size_t group) {
    const bool inUse = boxes_[group]->isChecked();
    // Unticking disables the name and rate but keeps the typed rate.
    rates_[group]->setEnabled(inUse);
    names_[group]->setEnabled(inUse);
    if (inUse) {
        rates_[group]->setFocus();
        rates_[group]->selectAll();
    }
}

void TInvoices::SaveClick() {
    shoplogic::TaxRatesEntry entry;
    for (std::size_t g = 0; g < 4; ++g) {
        entry.ticked[g] = boxes_[g]->isChecked();
        entry.typed[g] = rates_[g]->text().toStdString();
    }
    RatesSaveResult result;
    bool done = false;
    {
        // The wait cursor is scoped, so it is gone before the message shows.
        const WaitCursor wait;
        done = shopui::Guarded(this, [&] { result = SaveRates(printer_, shop_.Db(), entry); });
    }
    // Guarded has already reported the failure.
    if (!done) return;
    // The message is shown for every outcome, including a refusal.
    info_.ShowMessage(result.message.heading, result.message.text);
    using Outcome = shoplogic::TaxRatesSave::Outcome;
    if (result.save.outcome == Outcome::BadRate) {
        // The offending group's rate gets the focus with its text selected for retyping, and
        // saved_ is left unchanged.
        QLineEdit* rate = rates_[static_cast<std::size_t>(result.save.group)];
        rate->setFocus();
        rate->selectAll();
        return;
    }
    if (result.save.outcome == Outcome::Saved) {
        saved_ = true;
        for (std::size_t g = 0; g < 4; ++g)
            rates_[g]->setText(QString::number(result.save.rates[g]));
    }
    FocusFirstEnabled();
}

bool TInvoices::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (QCheckBox* box : boxes_)
            if (watched == box && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                // Enter on any box saves, just as it does in a rate field, and the key is
                // consumed.
                SaveClick();
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace backoffice
