/*
 * Builds the window for a new buy price, sale price or tax group and runs it modally. The
 * constructor lays out a prompt, a text field and a drop-down, and connects edits in either input
 * to UpdateOk and the buttons to Ok and reject. Ask sets the mode, fills the drop-down from the
 * database only in tax mode, shows just one of the two inputs, and resets both once the dialog
 * returns. Ok passes the text, with commas turned into points, and the chosen key or -1 to the
 * save callback.
 */
#include "TChangePrice1.h"

#include "BulkChanges.h"
#include "GroupTexts.h"
#include "ShopLink.h"

#include "Dialogs.h"
#include "Theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

namespace t = groupstext;

TChangePrice1::TChangePrice1(ShopLink& shop, QWidget* parent) : QDialog(parent), shop_(shop) {
    setObjectName("TChangePrice1");
    setWindowTitle(t::ChangePriceCaption);
    SmallWindowLook(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    prompt_ = new QLabel(this);
    prompt_->setObjectName("Prompt");
    layout->addWidget(prompt_);
    field_ = new QLineEdit(this);
    field_->setObjectName("Value");
    field_->setMaxLength(30);
    layout->addWidget(field_);
    taxGroups_ = new QComboBox(this);
    taxGroups_->setObjectName("TaxGroups");
    layout->addWidget(taxGroups_);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(t::Ok, this);
    ok_->setObjectName("OK");
    cancel_ = new QPushButton(t::Cancel, this);
    cancel_->setObjectName("Cancel");
    // With auto-default off, Cancel does not become the default button when it has the focus, so
    // Enter keeps going to Ok.
    cancel_->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
    ok_->setDefault(true);
    connect(field_, &QLineEdit::textChanged, this, &TChangePrice1::UpdateOk);
    // This also fires when Ask clears or resets the drop-down, so the button's state follows those
    // changes too.
    connect(taxGroups_, &QComboBox::currentIndexChanged, this, &TChangePrice1::UpdateOk);
    connect(ok_, &QPushButton::clicked, this, &TChangePrice1::Ok);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

bool TChangePrice1::Ask(Mode mode) {
    mode_ = mode;
    const bool tax = mode == Mode::TaxGroup;
    prompt_->setText(mode == Mode::BuyPrice    ? t::BuyPricePrompt
                     : mode == Mode::SalePrice ? t::SalePricePrompt
                                               : t::TaxGroupPrompt);
    field_->clear();
    taxGroups_->clear();
    if (tax) {
        shopdata::Transaction& read = shop_.Db().Lookups();
        for (const shopdata::Row& rate :
             read.Query("SELECT ID, RATE_CHAR FROM RATES WHERE RATE_STATUS = 1 ORDER BY ID"))
            taxGroups_->addItem(QString::fromStdString(rate["RATE_CHAR"].AsString()),
                                QVariant::fromValue<qlonglong>(rate["ID"].AsInt()));
    }
    // Adding items to an empty drop-down makes the first one current, so -1 is set afterwards to
    // leave no tax group chosen.
    taxGroups_->setCurrentIndex(-1);
    field_->setVisible(!tax);
    taxGroups_->setVisible(tax);
    // Both inputs are now empty, so Ok starts disabled in every mode.
    UpdateOk();
    if (tax)
        taxGroups_->setFocus();
    else
        field_->setFocus();
    const bool saved = shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
    // The next opening starts empty, with no tax group chosen.
    mode_ = Mode::None;
    field_->clear();
    taxGroups_->setCurrentIndex(-1);
    return saved;
}

void TChangePrice1::UpdateOk() {
    // In price mode the drop-down is empty with index -1, so only the field counts; in tax mode
    // the field is hidden and cleared, so only the choice counts.
    ok_->setEnabled(!field_->text().isEmpty() || taxGroups_->currentIndex() >= 0);
}

void TChangePrice1::Ok() {
    // Ok is checked again here because Ok() can be reached by other paths than a click on the
    // button.
    if (!ok_->isEnabled()) return;
    QString price = field_->text();
    // For example, "12,50" becomes "12.50"; the text is not checked as a number here.
    price.replace(',', '.');
    const std::int64_t rate =
        taxGroups_->currentIndex() >= 0 ? taxGroups_->currentData().toLongLong() : -1;
    // If no callback is set, the window closes at once; a callback that answers false keeps the
    // window open with its input.
    if (!save_ || save_(price, rate)) accept();
}

} // namespace backoffice
