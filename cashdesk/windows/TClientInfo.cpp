/*
 * Builds the customer-data dialog: six length-capped line edits in a form, with OK enabled only
 * while ClientInfoComplete accepts the typed fields. Every text change re-evaluates OK and whether
 * the second address line is open. A user edit that makes the VAT number exactly TaxNumberLookup
 * characters long looks the customer up and fills the fields. Ask clears the stored result, runs
 * the dialog through the shared Dialogs runner and returns what OkClick stored. done clears all
 * fields on any close, so the next Ask starts with empty fields.
 */
#include "TClientInfo.h"

#include "CashdeskTexts.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk {

namespace {
// The printer's customer lines hold no more than these.
constexpr int NameLength = 29;
constexpr int TaxNumberLength = 14;
constexpr int BulstatLength = 20;
// The VAT number is looked up once it is this long; shorter ones are no VAT numbers.
constexpr int TaxNumberLookup = 10;
// The second address line opens when the first is nearly full.
constexpr int SecondAddressFrom = 27;

// setMaxLength also truncates text given through setText, so values filled in from the database
// never exceed the printer's caps.
QLineEdit* Field(QWidget* parent, const char* name, int length) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(length);
    return field;
}

std::string Std(const QLineEdit* field) {
    return field->text().toStdString();
}
} // namespace

TClientInfo::TClientInfo(SaleSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName("TClientInfo");
    setWindowTitle(text::ClientInfoCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    layout->addWidget(new QLabel(text::ClientInfoText, this));

    receiver_ = Field(this, "Receiver", NameLength);
    taxNumber_ = Field(this, "TaxNumber", TaxNumberLength);
    bulstat_ = Field(this, "Bulstat", BulstatLength);
    firm_ = Field(this, "Firm", NameLength);
    address1_ = Field(this, "Address1", NameLength);
    address2_ = Field(this, "Address2", NameLength);
    // Starts disabled; FieldChanged opens it once the first line passes SecondAddressFrom
    // characters.
    address2_->setEnabled(false);
    auto* form = new QFormLayout;
    form->addRow(text::ReceiverLabel, receiver_);
    form->addRow(text::TaxNumberLabel, taxNumber_);
    form->addRow(text::BulstatLabel, bulstat_);
    form->addRow(text::FirmLabel, firm_);
    form->addRow(text::AddressLabel, address1_);
    form->addRow(QString(), address2_);
    layout->addLayout(form);

    ok_ = shopui::parts::AddOkCancel(this, layout).ok;
    ok_->setEnabled(false);

    for (QLineEdit* field : {receiver_, taxNumber_, bulstat_, firm_, address1_, address2_})
        connect(field, &QLineEdit::textChanged, this, &TClientInfo::FieldChanged);
    // textEdited, unlike textChanged, fires only on user edits, so setting the VAT number from
    // code does not start another lookup.
    connect(taxNumber_, &QLineEdit::textEdited, this, &TClientInfo::TaxNumberChanged);
    connect(ok_, &QPushButton::clicked, this, &TClientInfo::OkClick);
}

std::optional<CustomerData> TClientInfo::Ask() {
    // Cleared first, so a close without OK returns nothing even if an earlier Ask was confirmed.
    confirmed_.reset();
    receiver_->setFocus();
    shopui::Dialogs::Current().Exec(*this);
    return confirmed_;
}

CustomerData TClientInfo::Typed() const {
    CustomerData c;
    c.receiver = Std(receiver_);
    c.taxNumber = Std(taxNumber_);
    c.bulstat = Std(bulstat_);
    c.firm = Std(firm_);
    c.address1 = Std(address1_);
    c.address2 = Std(address2_);
    return c;
}

void TClientInfo::Fill(const CustomerData& c) {
    // Blocks the VAT field's signals so its setText neither starts a lookup nor runs FieldChanged
    // halfway. The other fields still emit textChanged, and the closing FieldChanged call covers
    // the VAT field.
    const QSignalBlocker block(taxNumber_);
    receiver_->setText(QString::fromStdString(c.receiver));
    taxNumber_->setText(QString::fromStdString(c.taxNumber));
    bulstat_->setText(QString::fromStdString(c.bulstat));
    firm_->setText(QString::fromStdString(c.firm));
    address1_->setText(QString::fromStdString(c.address1));
    address2_->setText(QString::fromStdString(c.address2));
    FieldChanged();
}

void TClientInfo::FieldChanged() {
    // The line stays open while it holds text, so its text is never locked in when the first line
    // is shortened. For example, a first line of 28 characters opens it and 27 does not.
    address2_->setEnabled(address1_->text().size() > SecondAddressFrom ||
                          !address2_->text().isEmpty());
    ok_->setEnabled(ClientInfoComplete(Typed()));
}

void TClientInfo::TaxNumberChanged(const QString& text) {
    // Only an exact length of ten is looked up. Typing an eleventh character does nothing, and
    // deleting back to ten characters looks the number up again.
    if (text.size() != TaxNumberLookup) return;
    std::optional<CustomerData> known;
    // known is left empty unless the lookup finishes and finds the number, so in that case the
    // fields stay as typed.
    shopui::Guarded(this, [&] { known = FindClient(session_.Db(), text.toStdString()); });
    if (known) {
        Fill(*known);
        // Enables OK even when the stored record would not pass ClientInfoComplete, overriding
        // what Fill's FieldChanged call set.
        ok_->setEnabled(true);
    }
}

void TClientInfo::OkClick() {
    // OK is only enabled for complete data, or for a customer found by the VAT number.
    const CustomerData typed = Typed();
    // If remembering the customer fails, the dialog stays open and confirmed_ stays unset.
    if (!shopui::Guarded(this, [&] { RememberClient(session_.Db(), typed); })) return;
    confirmed_ = typed;
    accept();
}

void TClientInfo::done(int result) {
    // Any close other than accept, Esc included, drops a stored result; OkClick sets confirmed_
    // before accept reaches this method.
    if (result != QDialog::Accepted) confirmed_.reset();
    // The next customer starts with empty fields.
    for (QLineEdit* field : {receiver_, taxNumber_, bulstat_, firm_, address1_, address2_})
        field->clear();
    QDialog::done(result);
}

} // namespace cashdesk
