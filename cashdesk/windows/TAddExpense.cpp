/*
 * Runs one expense window in two modes: an ordinary till expense, or a delivery's invoice whose
 * amount is fixed and whose booking also runs a callback from the caller. AskOrdinary and
 * AskDelivery set the total and the callback, Ask sets the mode, and Prepare resets the boxes for
 * that mode before the modal run. The run ends in SaveClick, which packs every field into an
 * ExpenseForm for the logic's save call. Field edits keep the save button's state current, a
 * Булстат lookup fills in the company, and ticking Paid checks the till's cash before the save
 * checks it again.
 */
#include "TAddExpense.h"

#include "DeliveryLines.h"
#include "Dialogs.h"
#include "ExpenseEntry.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "TLastBonError.h"
#include "Theme.h"
#include "WindowTexts.h"

#include "RegionalFormats.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace cashdesk {

using shoplogic::ExpenseForm;
using shoplogic::ExpenseLimits;

namespace {

// Builds a named line edit capped at one of the ExpenseLimits sizes. The cast is needed because
// QLineEdit takes an int length.
QLineEdit* Field(QWidget* parent, const char* name, std::size_t length) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(static_cast<int>(length));
    return field;
}

std::string Std(const QLineEdit* field) {
    return field->text().toStdString();
}

QString QStr(const std::string& text) {
    return QString::fromStdString(text);
}

// Converts the picked date to the logic's date field by field. QDate gives the month and day as
// int, so they are cast to unsigned for the chrono types.
shopdata::Date DateOf(const QDate& d) {
    return std::chrono::year_month_day{std::chrono::year{d.year()},
                                       std::chrono::month{static_cast<unsigned>(d.month())},
                                       std::chrono::day{static_cast<unsigned>(d.day())}};
}

// The reverse of DateOf, used to put the logic's dates into the date box.
QDate QDateOf(const shopdata::Date& d) {
    return QDate(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                 static_cast<int>(static_cast<unsigned>(d.day())));
}

} // namespace

// Builds the widgets once. Everything that depends on the mode is set by Prepare on each run, not
// here.
TAddExpense::TAddExpense(SaleSession& session, TLastBonError& message)
    : QDialog(nullptr), session_(session), message_(message) {
    setObjectName("TAddExpense");
    setWindowTitle(text::ExpenseCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));

    byInvoice_ = new QCheckBox(text::ExpenseByInvoiceBox, this);
    byInvoice_->setObjectName("ByInvoice");
    layout->addWidget(byInvoice_);

    invoice_ = Field(this, "Invoice", ExpenseLimits::Invoice);
    date_ = new QDateEdit(this);
    date_->setObjectName("Date");
    date_->setCalendarPopup(true);
    date_->setDisplayFormat("dd.MM.yyyy");
    bulstat_ = Field(this, "Bulstat", ExpenseLimits::Bulstat);
    taxNumber_ = Field(this, "TaxNumber", ExpenseLimits::TaxNumber);
    company_ = Field(this, "Company", ExpenseLimits::CompanyField);
    // The column holds 29 characters a line.
    address1_ = Field(this, "Address1", ExpenseLimits::Address);
    address2_ = Field(this, "Address2", ExpenseLimits::Address);
    amount_ = Field(this, "Amount", ExpenseLimits::Amount);
    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName("Notes");
    notes_->setTabChangesFocus(true);

    auto* form = new QFormLayout;
    form->addRow(text::ExpenseInvoiceLabel, invoice_);
    form->addRow(text::ExpenseDateLabel, date_);
    form->addRow(text::ExpenseBulstatLabel, bulstat_);
    form->addRow(text::ExpenseTaxNumberLabel, taxNumber_);
    form->addRow(text::ExpenseCompanyLabel, company_);
    form->addRow(text::ExpenseAddressLabel, address1_);
    // The empty label places the second address line under the first, in the field column.
    form->addRow(QString(), address2_);
    form->addRow(text::ExpenseAmountLabel, amount_);
    form->addRow(text::ExpenseNotesLabel, notes_);
    layout->addLayout(form);

    paid_ = new QCheckBox(text::ExpensePaidBox, this);
    paid_->setObjectName("Paid");
    layout->addWidget(paid_);

    auto* buttons = new QHBoxLayout;
    save_ = new QPushButton(text::ButtonRecord, this);
    save_->setObjectName("Save");
    cancel_ = new QPushButton(text::ButtonCancel, this);
    cancel_->setObjectName("Cancel");
    // Enter is the window's own (it saves only when the save button is enabled), never a default
    // button's.
    for (QPushButton* button : {save_, cancel_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    // Every input gets this window's filter, so Enter pressed in any of them reaches eventFilter
    // before the widget sees it.
    for (QWidget* w :
         std::initializer_list<QWidget*>{invoice_, date_, bulstat_, taxNumber_, company_, address1_,
                                         address2_, amount_, notes_, byInvoice_, paid_})
        w->installEventFilter(this);
    // Only the amount, invoice and company decide whether saving is allowed, so only their edits
    // re-check the save button. ByInvoiceClicked and Prepare call FieldChanged themselves.
    for (QLineEdit* field : {invoice_, company_, amount_})
        connect(field, &QLineEdit::textChanged, this, &TAddExpense::FieldChanged);
    // textEdited fires only for the operator's typing, not for setText or clear. The lookup
    // therefore does not run when the window itself fills or empties the field.
    connect(bulstat_, &QLineEdit::textEdited, this, &TAddExpense::BulstatEdited);
    connect(notes_, &QPlainTextEdit::textChanged, this, &TAddExpense::NotesChanged);
    // Only the operator's own ticking asks for the cash; the window's changes of the boxes do not.
    connect(byInvoice_, &QCheckBox::clicked, this, &TAddExpense::ByInvoiceClicked);
    connect(paid_, &QCheckBox::clicked, this, &TAddExpense::PaidClicked);
    connect(save_, &QPushButton::clicked, this, &TAddExpense::SaveClick);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// An ordinary expense books no delivery lines and has no preset total. Resetting both drops
// whatever an earlier delivery run left behind.
bool TAddExpense::AskOrdinary() {
    alsoBook_ = nullptr;
    total_ = shopdata::Decimal(0, 2);
    return Ask(Mode::Ordinary);
}

// The callback is held only for this run: Ask drops it when the window closes, so a later ordinary
// expense can never call it.
bool TAddExpense::AskDelivery(const shopdata::Decimal& total,
                              std::function<void(shoplogic::PeriodBooking&)> alsoBook) {
    alsoBook_ = std::move(alsoBook);
    // Money is paid to the stotinka.
    total_ = total.Rounded(2);
    return Ask(Mode::Delivery);
}

bool TAddExpense::Ask(Mode mode) {
    mode_ = mode;
    Prepare();
    // Exec goes through the replaceable dialog object. Only an Accepted result counts as saved,
    // and in this window accept is reached only through SaveClick.
    const bool saved = shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
    alsoBook_ = nullptr;
    return saved;
}

void TAddExpense::Prepare() {
    // Each run starts dated today, whatever date the previous run picked.
    date_->setDate(QDateOf(shopdata::Today()));
    const bool delivery = mode_ == Mode::Delivery;
    // Ordinary: cash out of the till, not by invoice, paid. Delivery: by invoice (the box is not
    // the operator's to change), the delivery's total, paid only when he ticks it.
    byInvoice_->setChecked(delivery);
    byInvoice_->setVisible(!delivery);
    // In ordinary mode Paid is ticked and locked, so the expense always takes cash from the till.
    // In delivery mode it starts unticked and can be changed.
    paid_->setChecked(!delivery);
    paid_->setEnabled(delivery);
    for (QLineEdit* field : {invoice_, bulstat_, taxNumber_, company_, address1_, address2_})
        field->setEnabled(delivery);
    date_->setEnabled(delivery);
    // A delivery's amount is its rounded total, shown read-only. done makes the field writable
    // again for the next run.
    amount_->setReadOnly(delivery);
    if (delivery) amount_->setText(QStr(shopdata::FormatMoney(total_)));
    // Re-checks the save button against the freshly set fields. For example, an ordinary run
    // starts with an empty amount, so Save starts disabled.
    FieldChanged();
    (delivery ? invoice_ : amount_)->setFocus();
}

// Reached only through the operator's click. In delivery mode the box is hidden and this does not
// run. Unticking wipes the invoice fields and resets the date, so nothing typed for an invoice is
// saved with a plain cash expense.
void TAddExpense::ByInvoiceClicked() {
    const bool invoice = byInvoice_->isChecked();
    for (QLineEdit* field : {invoice_, bulstat_, taxNumber_, company_, address1_, address2_}) {
        if (!invoice) field->clear();
        field->setEnabled(invoice);
    }
    date_->setEnabled(invoice);
    if (!invoice) date_->setDate(QDateOf(shopdata::Today()));
    paid_->setEnabled(invoice);
    // Without an invoice Paid is locked. In ordinary mode it is also ticked again, and setChecked
    // emits no clicked signal, so no cash check runs here.
    if (!invoice && mode_ != Mode::Delivery) paid_->setChecked(true);
    FieldChanged();
    (invoice ? invoice_ : amount_)->setFocus();
}

void TAddExpense::PaidClicked() {
    if (!paid_->isChecked()) return;
    // What the till holds, as far as the open period shows it now; the save checks again.
    const shoplogic::ExpenseAmount typed = shoplogic::ParseExpenseAmount(
        mode_ == Mode::Delivery ? shopdata::FormatMoney(total_) : Std(amount_));
    if (!typed.amount) return; // the save says what is wrong with it
    std::optional<shoplogic::Refusal> refusal;
    // If the database fails, Guarded shows the error and refusal stays empty. The box then stays
    // ticked and the save's own check decides.
    shopui::Guarded(this, [&] {
        refusal = shoplogic::CheckTillCash(session_.Db(), session_.Till(), *typed.amount);
    });
    if (refusal) {
        message_.ShowMessage(*refusal);
        // Unticking after a refusal stops the form from paying out money the till does not hold.
        paid_->setChecked(false);
    }
}

// Runs on every keystroke in the Булстат field. A hit fills the company, tax number and addresses;
// a miss clears them, so details from an earlier match never stay beside a different number. On a
// database failure the fields are left as they were.
void TAddExpense::BulstatEdited(const QString& text) {
    std::optional<shoplogic::Contragent> known;
    if (!shopui::Guarded(
            this, [&] { known = shoplogic::FindContragent(session_.Db(), text.toStdString()); }))
        return;
    if (known) {
        company_->setText(QStr(known->company));
        taxNumber_->setText(QStr(known->taxNumber));
        address1_->setText(QStr(known->address1));
        address2_->setText(QStr(known->address2));
    } else {
        for (QLineEdit* field : {company_, taxNumber_, address1_, address2_})
            field->clear();
    }
}

void TAddExpense::FieldChanged() {
    // Example: by invoice, with amount "10", invoice "123" and a company of only spaces, trimming
    // makes the company empty and Save stays disabled.
    bool complete = !amount_->text().trimmed().isEmpty();
    if (byInvoice_->isChecked())
        complete = complete && !invoice_->text().trimmed().isEmpty() &&
                   !company_->text().trimmed().isEmpty();
    save_->setEnabled(complete);
}

void TAddExpense::NotesChanged() {
    // The notes box holds 160 characters at the till; what goes beyond is not taken.
    const QString text = notes_->toPlainText();
    // Text longer than TillNotes is cut to its first TillNotes characters. The blocker stops
    // setPlainText from calling this slot again.
    if (static_cast<std::size_t>(text.size()) <= ExpenseLimits::TillNotes) return;
    const QSignalBlocker block(notes_);
    notes_->setPlainText(text.left(static_cast<int>(ExpenseLimits::TillNotes)));
    // Puts the cursor at the end, so typing continues after the kept text.
    notes_->moveCursor(QTextCursor::End);
}

bool TAddExpense::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter saves when Save is enabled and is swallowed either way. It therefore never inserts
        // a line break in the notes.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (save_->isEnabled()) SaveClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAddExpense::SaveClick() {
    // Covers the Enter path, which calls here directly, as well as the button.
    if (!save_->isEnabled()) return;
    ExpenseForm form;
    form.byInvoice = byInvoice_->isChecked();
    form.paid = paid_->isChecked();
    form.invoice = Std(invoice_);
    form.date = DateOf(date_->date());
    form.bulstat = Std(bulstat_);
    form.taxNumber = Std(taxNumber_);
    form.address1 = Std(address1_);
    form.address2 = Std(address2_);
    form.amount = Std(amount_);
    form.notes = notes_->toPlainText().toStdString();
    form.company = Std(company_);
    // The signed-in operator and this till's and shop's numbers go with the form as the booking's
    // opener.
    const OperatorContext& op = session_.Operator();
    const shoplogic::PeriodOpener who{op.number, op.name, session_.Till().tillNumber,
                                      session_.Till().shopNumber};
    shoplogic::SavedExpense saved;
    std::optional<std::string> refusedBy;
    // Three outcomes are possible. Guarded shows a database failure, and done stays false.
    // BookingRefused is caught inside the lambda, so Guarded never shows it as an error box.
    // Otherwise saved holds the result or a refusal.
    const bool done = shopui::Guarded(this, [&] {
        try {
            saved = mode_ == Mode::Delivery
                        ? shoplogic::SaveTillDeliveryExpense(session_.Db(), form, who, alsoBook_)
                        : shoplogic::SaveTillExpense(session_.Db(), form, who);
        } catch (const shoplogic::BookingRefused& refused) {
            // The delivery's own part said no: its lines changed meanwhile.
            refusedBy = refused.Reason();
        }
    });
    if (!done) return;
    if (refusedBy) {
        // A reason that DeliveryRefusal recognises becomes its refusal; any other reason gets the
        // general changed-delivery message. Either way the window closes rejected, so Ask returns
        // false.
        if (auto refusal = shoplogic::DeliveryRefusal(*refusedBy))
            message_.ShowMessage(*refusal);
        else
            message_.ShowMessage(text::ExpenseDeliveryChanged, shoplogic::expensetext::Caption);
        reject();
        return;
    }
    // A refusal keeps the window open for correction. When the refusal is the no-cash text and
    // Paid can be changed, which is only by invoice, Paid is unticked so the expense can be saved
    // as unpaid.
    if (saved.refusal) {
        message_.ShowMessage(*saved.refusal);
        if (saved.refusal->text == shoplogic::expensetext::NoCash && paid_->isEnabled())
            paid_->setChecked(false);
        return;
    }
    accept();
}

// Runs on every close, whether accepted or rejected. The date and check boxes are set again by
// Prepare, so only the texts and the amount's read-only state are reset here.
void TAddExpense::done(int result) {
    // The next expense starts with empty fields.
    for (QLineEdit* field :
         {invoice_, bulstat_, taxNumber_, company_, address1_, address2_, amount_})
        field->clear();
    amount_->setReadOnly(false);
    notes_->clear();
    QDialog::done(result);
}

} // namespace cashdesk
