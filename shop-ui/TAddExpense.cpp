#include "TAddExpense.h"

#include "QtDates.h"

#include "DeliveryLines.h"
#include "Dialogs.h"
#include "ExpenseWindowTexts.h"
#include "Guarded.h"
#include "Theme.h"
#include "UiTexts.h"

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

namespace shopui {

using shoplogic::ExpenseForm;
using shoplogic::ExpenseLimits;

namespace {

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

// The dates an expense may carry: from the shop's first years up to ten years ahead.
const QDate FirstExpenseDate(2005, 1, 1);
constexpr int YearsAhead = 10;

} // namespace

TAddExpense::TAddExpense(DatabaseOf db, ShowMessage show, QWidget* parent)
    : QDialog(parent), db_(std::move(db)), show_(std::move(show)) {
    setObjectName("TAddExpense");
    setWindowTitle(text::ExpenseCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Theme::Bar(this, "bar.bmp"));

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
    form->addRow(QString(), address2_);
    form->addRow(text::ExpenseAmountLabel, amount_);
    form->addRow(text::ExpenseNotesLabel, notes_);
    layout->addLayout(form);

    paid_ = new QCheckBox(text::ExpensePaidBox, this);
    paid_->setObjectName("Paid");
    layout->addWidget(paid_);

    auto* buttons = new QHBoxLayout;
    save_ = new QPushButton(text::ExpenseSave, this);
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
    layout->addWidget(Theme::Bar(this, "bottom_bar.bmp"));

    for (QWidget* w :
         std::initializer_list<QWidget*>{invoice_, date_, bulstat_, taxNumber_, company_, address1_,
                                         address2_, amount_, notes_, byInvoice_, paid_})
        w->installEventFilter(this);
    for (QLineEdit* field : {invoice_, company_, amount_})
        connect(field, &QLineEdit::textChanged, this, &TAddExpense::FieldChanged);
    connect(bulstat_, &QLineEdit::textEdited, this, &TAddExpense::BulstatEdited);
    connect(notes_, &QPlainTextEdit::textChanged, this, &TAddExpense::NotesChanged);
    // Only the operator's own ticking asks for the cash; the window's changes of the boxes do not.
    connect(byInvoice_, &QCheckBox::clicked, this, &TAddExpense::ByInvoiceClicked);
    connect(paid_, &QCheckBox::clicked, this, &TAddExpense::PaidClicked);
    connect(save_, &QPushButton::clicked, this, &TAddExpense::SaveClick);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TAddExpense::AskOrdinary(const shoplogic::PeriodOpener& who,
                              const shopdata::TillSettings& till) {
    who_ = &who;
    till_ = &till;
    total_ = shopdata::Decimal(0, 2);
    return Ask(Mode::Ordinary);
}

bool TAddExpense::AskDelivery(const shoplogic::PeriodOpener& who,
                              const shopdata::TillSettings& till, const shopdata::Decimal& total,
                              std::function<void(shoplogic::PeriodBooking&)> alsoBook) {
    who_ = &who;
    till_ = &till;
    alsoBook_ = std::move(alsoBook);
    // Money is paid to the stotinka.
    total_ = total.Rounded(2);
    return Ask(Mode::Delivery);
}

std::optional<std::int64_t> TAddExpense::AskOfficeNew() {
    total_ = shopdata::Decimal(0, 2);
    if (!Ask(Mode::OfficeNew)) return std::nullopt;
    return added_;
}

std::optional<ExpenseForm> TAddExpense::AskOfficeDeliveryCost(const shopdata::Decimal& total) {
    total_ = total.Rounded(2);
    if (!Ask(Mode::OfficeDeliveryCost)) return std::nullopt;
    return collected_;
}

bool TAddExpense::AskOfficeChange(std::int64_t key) {
    std::optional<ExpenseForm> form;
    if (!Guarded(this, [&] { form = shoplogic::ReadExpenseForm(db_(), key); })) return false;
    if (!form) {
        Show(shoplogic::expensetext::Caption, shoplogic::expensetext::ExpenseGone);
        return false;
    }
    changed_ = key;
    mode_ = Mode::OfficeChange;
    Prepare();
    Preset(*form);
    const bool saved = Dialogs::Current().Exec(*this) == QDialog::Accepted;
    changed_ = 0;
    return saved;
}

bool TAddExpense::Ask(Mode mode) {
    mode_ = mode;
    added_.reset();
    collected_.reset();
    Prepare();
    const bool saved = Dialogs::Current().Exec(*this) == QDialog::Accepted;
    alsoBook_ = nullptr;
    who_ = nullptr;
    till_ = nullptr;
    return saved;
}

void TAddExpense::Prepare() {
    const QDate today = shopui::ToQDate(shopdata::Today());
    date_->setDateRange(FirstExpenseDate, today.addYears(YearsAhead));
    date_->setDate(today);
    const bool delivery = ForDelivery();
    // A new expense: not by invoice, paid (at the till cash out of the till). A delivery's: by
    // invoice (the box is not the user's to change), the delivery's total; at the till paid only
    // when the operator ticks it, in the back office paid unless he unticks it.
    byInvoice_->setChecked(delivery);
    byInvoice_->setVisible(!delivery);
    paid_->setChecked(mode_ != Mode::Delivery);
    ShowInvoiceFields(delivery);
    amount_->setReadOnly(delivery);
    if (delivery) amount_->setText(QStr(shopdata::FormatMoney(total_)));
    FieldChanged();
    (delivery ? invoice_ : amount_)->setFocus();
}

void TAddExpense::Preset(const ExpenseForm& form) {
    // An older expense keeps its date even when it lies outside the dates offered for new ones.
    const QDate date = shopui::ToQDate(form.date);
    date_->setDateRange(std::min(date, date_->minimumDate()), std::max(date, date_->maximumDate()));
    date_->setDate(date);
    byInvoice_->setChecked(form.byInvoice);
    paid_->setChecked(form.paid);
    ShowInvoiceFields(form.byInvoice);
    invoice_->setText(QStr(form.invoice));
    bulstat_->setText(QStr(form.bulstat));
    taxNumber_->setText(QStr(form.taxNumber));
    company_->setText(QStr(form.company));
    address1_->setText(QStr(form.address1));
    address2_->setText(QStr(form.address2));
    amount_->setText(QStr(form.amount));
    notes_->setPlainText(QStr(form.notes));
    FieldChanged();
    (form.byInvoice ? invoice_ : amount_)->setFocus();
}

void TAddExpense::ShowInvoiceFields(bool invoice) {
    for (QLineEdit* field : {invoice_, bulstat_, taxNumber_, company_, address1_, address2_})
        field->setEnabled(invoice);
    // At the till an expense without an invoice is of today; the back office enters expenses
    // after the fact and may date any of them.
    date_->setEnabled(invoice || !AtTill());
    paid_->setEnabled(invoice);
}

void TAddExpense::ByInvoiceClicked() {
    const bool invoice = byInvoice_->isChecked();
    if (!invoice) {
        for (QLineEdit* field : {invoice_, bulstat_, taxNumber_, company_, address1_, address2_})
            field->clear();
        if (AtTill()) date_->setDate(shopui::ToQDate(shopdata::Today()));
        if (!ForDelivery()) paid_->setChecked(true);
    }
    ShowInvoiceFields(invoice);
    FieldChanged();
    (invoice ? invoice_ : amount_)->setFocus();
}

void TAddExpense::PaidClicked() {
    // Only the till pays out of its cash.
    if (!AtTill() || !paid_->isChecked()) return;
    // What the till holds, as far as the open period shows it now; the save checks again.
    const shoplogic::ExpenseAmount typed = shoplogic::ParseExpenseAmount(
        mode_ == Mode::Delivery ? shopdata::FormatMoney(total_) : Std(amount_));
    if (!typed.amount) return; // the save says what is wrong with it
    std::optional<shoplogic::Refusal> refusal;
    Guarded(this, [&] { refusal = shoplogic::CheckTillCash(db_(), *till_, *typed.amount); });
    if (refusal) {
        show_(*refusal);
        paid_->setChecked(false);
    }
}

void TAddExpense::BulstatEdited(const QString& text) {
    std::optional<shoplogic::Contragent> known;
    if (!Guarded(this, [&] { known = shoplogic::FindContragent(db_(), text.toStdString()); }))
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
    bool complete = !amount_->text().trimmed().isEmpty();
    if (byInvoice_->isChecked())
        complete = complete && !invoice_->text().trimmed().isEmpty() &&
                   !company_->text().trimmed().isEmpty();
    save_->setEnabled(complete);
}

void TAddExpense::NotesChanged() {
    // The notes box holds 160 characters at the till, 8000 in the back office; what goes beyond
    // is not taken.
    const std::size_t limit = AtTill() ? ExpenseLimits::TillNotes : ExpenseLimits::OfficeNotes;
    const QString text = notes_->toPlainText();
    if (static_cast<std::size_t>(text.size()) <= limit) return;
    const QSignalBlocker block(notes_);
    notes_->setPlainText(text.left(static_cast<int>(limit)));
    notes_->moveCursor(QTextCursor::End);
}

bool TAddExpense::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (save_->isEnabled()) SaveClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

ExpenseForm TAddExpense::Form() const {
    ExpenseForm form;
    form.byInvoice = byInvoice_->isChecked();
    form.paid = paid_->isChecked();
    form.invoice = Std(invoice_);
    form.date = shopui::FromQDate(date_->date());
    form.bulstat = Std(bulstat_);
    form.taxNumber = Std(taxNumber_);
    form.address1 = Std(address1_);
    form.address2 = Std(address2_);
    form.amount = Std(amount_);
    form.notes = notes_->toPlainText().toStdString();
    form.company = Std(company_);
    return form;
}

void TAddExpense::SaveClick() {
    if (!save_->isEnabled()) return;
    const ExpenseForm form = Form();
    switch (mode_) {
    case Mode::Ordinary:
    case Mode::Delivery:
        SaveAtTill(form);
        return;
    case Mode::OfficeDeliveryCost:
        // Only collected: the delivery's recording writes the expense with its lines. What it
        // would refuse is said here, while the window is still open.
        if (auto refusal = shoplogic::CheckExpenseForm(form, ExpenseLimits::OfficeNotes)) {
            show_(*refusal);
            return;
        }
        collected_ = form;
        accept();
        return;
    case Mode::OfficeNew:
    case Mode::OfficeChange:
        SaveInOffice(form);
        return;
    }
}

void TAddExpense::SaveAtTill(const ExpenseForm& form) {
    shoplogic::SavedExpense saved;
    std::optional<std::string> refusedBy;
    const bool done = Guarded(this, [&] {
        try {
            saved = mode_ == Mode::Delivery
                        ? shoplogic::SaveTillDeliveryExpense(db_(), form, *who_, alsoBook_)
                        : shoplogic::SaveTillExpense(db_(), form, *who_);
        } catch (const shoplogic::BookingRefused& refused) {
            // The delivery's own part said no: its lines changed meanwhile.
            refusedBy = refused.Reason();
        }
    });
    if (!done) return;
    if (refusedBy) {
        if (auto refusal = shoplogic::DeliveryRefusal(*refusedBy))
            show_(*refusal);
        else
            Show(shoplogic::expensetext::Caption, text::ExpenseDeliveryChanged);
        reject();
        return;
    }
    if (saved.refusal) {
        show_(*saved.refusal);
        if (saved.refusal->text == shoplogic::expensetext::NoCash && paid_->isEnabled())
            paid_->setChecked(false);
        return;
    }
    accept();
}

void TAddExpense::SaveInOffice(const ExpenseForm& form) {
    const bool change = mode_ == Mode::OfficeChange;
    shoplogic::SavedExpense saved;
    // The contragent is registered in the same statement as the expense: a failure of either
    // saves neither. The window stays open with what was typed, for another try or "Отказ".
    const bool done = GuardedWith(
        [&] {
            saved = change ? shoplogic::ChangeOfficeExpense(db_(), changed_, form)
                           : shoplogic::SaveOfficeExpense(db_(), form);
        },
        [&](const std::exception&) {
            Show(change ? text::ExpenseChangeFailedHeading : text::ExpenseNewFailedHeading,
                 text::ExpenseSaveFailed);
        });
    if (!done) return;
    if (saved.refusal) {
        show_(*saved.refusal);
        // An expense deleted meanwhile cannot be changed any more.
        if (saved.refusal->text == shoplogic::expensetext::ExpenseGone) reject();
        return;
    }
    if (!change) added_ = saved.expenseKey;
    accept();
}

void TAddExpense::Show(const char* caption, const char* text) {
    show_(shoplogic::Refusal{caption, text});
}

void TAddExpense::done(int result) {
    // The next expense starts with empty fields.
    for (QLineEdit* field :
         {invoice_, bulstat_, taxNumber_, company_, address1_, address2_, amount_})
        field->clear();
    amount_->setReadOnly(false);
    notes_->clear();
    QDialog::done(result);
}

} // namespace shopui
