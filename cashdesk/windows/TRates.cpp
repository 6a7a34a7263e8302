/*
 * Edits the four tax groups' use and rates against both the stored tax groups and the printer.
 * FormShow ticks the boxes from ReadTaxGroups and fills the rates from them, then overwrites the
 * rates with the printer's own when GetTaxes succeeds. SaveClick collects every box and rate and
 * hands them to SaveTaxRates, with a callback that sends the rates through SetTaxes. Each outcome
 * is reported in the shared message window and the window stays open. Ask returns whether any save
 * succeeded during the showing.
 */
#include "TRates.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "PrinterSettingsTexts.h"
#include "SaleSession.h"
#include "TLastBonError.h"
#include "TaxRates.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk {

namespace st = settingstext;

TRates::TRates(SaleSession& session, TLastBonError& message)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint), session_(session),
      message_(message) {
    setObjectName("TRates");
    setWindowTitle(st::RatesCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* grid = new QGridLayout;
    // Group g is row g of the grid, named Box<g> and Rate<g>, and labelled with
    // TaxGroupLetters[g]. Box and Rate look them up by the same index.
    for (std::size_t g = 0; g < 4; ++g) {
        const QString letter = QString::fromUtf8(shoplogic::TaxGroupLetters[g]);
        auto* box = new QCheckBox(QString::fromUtf8(st::RatesGroupPrefix) + letter +
                                      QString::fromUtf8(st::RatesGroupSuffix),
                                  this);
        box->setObjectName(QString("Box%1").arg(g));
        auto* rate = new QLineEdit(this);
        rate->setObjectName(QString("Rate%1").arg(g));
        rate->setMaxLength(40);
        grid->addWidget(box, static_cast<int>(g), 0);
        grid->addWidget(rate, static_cast<int>(g), 1);
        boxes_[g] = box;
        rates_[g] = rate;
        // g is captured by value, so each box reports its own group.
        connect(box, &QCheckBox::clicked, this, [this, g] { BoxClicked(static_cast<int>(g)); });
        // Enter in any rate field saves all four groups, not just that one.
        connect(rate, &QLineEdit::returnPressed, this, &TRates::SaveClick);
    }
    layout->addLayout(grid);
    auto* warning = new QLabel(st::RatesWarning, this);
    warning->setWordWrap(true);
    layout->addWidget(warning);
    ok_ = shopui::parts::AddOkCancel(this, layout).ok;
    ok_->setAutoDefault(false); // Enter in a field saves; the button must not save twice
    connect(ok_, &QPushButton::clicked, this, &TRates::SaveClick);
}

bool TRates::Ask() {
    // Reset for each showing. Once a save succeeds, a later refused try in the same showing still
    // leaves it true, however the window is closed.
    saved_ = false;
    // When reading fails, the window is not shown and Ask returns false.
    if (!shopui::Guarded(this, [&] { FormShow(); })) return false;
    shopui::Dialogs::Current().Exec(*this);
    return saved_;
}

void TRates::FormShow() {
    const shoplogic::TaxGroups groups = shoplogic::ReadTaxGroups(session_.Db());
    for (std::size_t g = 0; g < 4; ++g) {
        boxes_[g]->setChecked(groups[g].inUse);
        rates_[g]->setEnabled(groups[g].inUse);
        // Every rate is filled, even when its group is unused and its field disabled.
        rates_[g]->setText(QString::number(groups[g].rate));
    }
    // The printer's own rates are what stands; RATES may lag behind a printer set elsewhere.
    std::array<int, 4> printer{};
    // The printer line is set from the till before each printer call, here and in SaveClick.
    session_.Printer().SetLine(session_.Till());
    // When GetTaxes fails, the stored rates stay in the fields. The boxes always keep the stored
    // in-use flags.
    if (session_.Printer().GetTaxes(printer))
        for (std::size_t g = 0; g < 4; ++g)
            rates_[g]->setText(QString::number(printer[g]));
    FocusFirstEnabled();
}

void TRates::FocusFirstEnabled() {
    // Focus goes to the first enabled rate field with its text selected. When all four are
    // disabled, the first box gets it.
    for (QLineEdit* rate : rates_)
        if (rate->isEnabled()) {
            rate->setFocus();
            rate->selectAll();
            return;
        }
    boxes_[0]->setFocus();
}

void TRates::BoxClicked(int group) {
    QLineEdit* rate = rates_[static_cast<std::size_t>(group)];
    // The rate field follows its box. Example: ticking group 2 enables Rate2, focuses it and
    // selects its text.
    rate->setEnabled(boxes_[static_cast<std::size_t>(group)]->isChecked());
    if (rate->isEnabled()) {
        rate->setFocus();
        rate->selectAll();
    }
}

void TRates::SaveClick() {
    shoplogic::TaxRatesEntry entry;
    for (std::size_t g = 0; g < 4; ++g) {
        // A group counts as ticked only when its box is checked and its field is enabled. The
        // typed text is still sent for all four.
        entry.ticked[g] = boxes_[g]->isChecked() && rates_[g]->isEnabled();
        entry.typed[g] = rates_[g]->text().toStdString();
    }
    shoplogic::TaxRatesSave save;
    PrinterClient& printer = session_.Printer();
    printer.SetLine(session_.Till());
    if (!shopui::Guarded(this, [&] {
            save =
                shoplogic::SaveTaxRates(session_.Db(), entry, [&](const std::array<int, 4>& rates) {
                    return printer.SetTaxes(rates);
                });
        }))
        return;
    using Outcome = shoplogic::TaxRatesSave::Outcome;
    switch (save.outcome) {
    // The message names the letter of the group whose rate was refused. Focus goes to that field,
    // and the return skips FocusFirstEnabled.
    case Outcome::BadRate: {
        const auto g = static_cast<std::size_t>(save.group);
        message_.ShowMessage(QString::fromUtf8(st::RatesBadRate) +
                                 QString::fromUtf8(shoplogic::TaxGroupLetters[g]) +
                                 QString::fromUtf8(st::RatesBadRateEnd),
                             st::RatesCaption);
        rates_[g]->setFocus();
        rates_[g]->selectAll();
        return;
    }
    case Outcome::PrinterRefused: {
        QString text = QString::fromUtf8(st::RatesRefused);
        // The printer's last error text is added on a line of its own, but only when it is not
        // empty.
        const std::string why = printer.LastErrorMessage();
        if (!why.empty()) text += "\n" + QString::fromStdString(why);
        message_.ShowMessage(text, st::RatesCaption);
        break;
    }
    case Outcome::Saved:
        saved_ = true;
        // The fields show the rates SaveTaxRates reports as stored, which can differ from what was
        // typed.
        for (std::size_t g = 0; g < 4; ++g)
            rates_[g]->setText(QString::number(save.rates[g]));
        message_.ShowMessage(st::RatesSaved, st::RatesCaption);
        break;
    }
    FocusFirstEnabled();
}

} // namespace cashdesk
