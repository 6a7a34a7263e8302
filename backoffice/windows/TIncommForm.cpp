/*
 * Runs the window in which the office stages delivery, write-out or scrap lines before booking
 * them: an article is found by barcode, article number or the search window, a quantity is typed,
 * and AddLine stages it in the shop database. The list shows what ReadPendingMovement returns,
 * read again by Refresh after each change, so pending lines live in the database rather than in
 * the window. Record books the whole pending movement, asking for an invoice on deliveries, and
 * Cancel drops it; each closes the window on success. Run loops so F1 can hand the window over to
 * the search and bring it back with the chosen article.
 */
#include "TIncommForm.h"

#include "BulkChanges.h"
#include "MovementTexts.h"
#include "OfficeTexts.h"
#include "ShopLink.h"
#include "TInfo.h"
#include "TSearchForm.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "TAddExpense.h"
#include "TableModel.h"
#include "Theme.h"
#include "WindowParts.h"

#include "RegionalFormats.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace backoffice {

namespace mt = movementtext;
using shopdata::Decimal;

namespace {

// ITEMS.BARCODE and ITEMS.ARTICUL hold 20 and 32 characters; a quantity up to 999999,999.
constexpr int BarcodeChars = 20;
constexpr int ArticleNumberChars = 32;
constexpr int QuantityChars = 12;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Both the main Return key and the keypad Enter count.
bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Display fields take no focus, so focus moves skip them.
QLineEdit* ReadOnly(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

// maxLength stops typing at the column width given.
QLineEdit* Entry(QWidget* parent, const char* name, int chars) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(chars);
    return field;
}

// Delivery breaks out to the shared return, so any value without a case of its own also gets the
// delivery prompt.
const char* PromptOf(MovementKind kind) {
    switch (kind) {
    case MovementKind::WriteOut:
        return mt::PromptWriteOut;
    case MovementKind::Scrap:
        return mt::PromptScrap;
    case MovementKind::Delivery:
        break;
    }
    return mt::PromptDelivery;
}

} // namespace

TIncommForm::TIncommForm(ShopLink& shop, TInfo& info, TSearchForm& search,
                         shopui::TAddExpense& expense, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info), search_(search), expense_(expense) {
    setObjectName("TIncommForm");
    setWindowTitle(mt::Caption);
    // No title bar and no close box: the window is left by "Ok" or "Отказ".
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    CentreOnScreen(this);
    setMinimumSize(860, 620); // the centring on show fits the window to its contents
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* caption = new QLabel(mt::Caption, this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    prompt_ = new QLabel(this);
    prompt_->setObjectName("Prompt");
    prompt_->setWordWrap(true);
    layout->addWidget(prompt_);

    barcode_ = Entry(this, "Barcode", BarcodeChars);
    articleNumber_ = Entry(this, "ArticleNumber", ArticleNumberChars);
    quantity_ = Entry(this, "Quantity", QuantityChars);
    groupName_ = ReadOnly(this, "GroupName");
    groupNumber_ = ReadOnly(this, "GroupNumber");
    name_ = ReadOnly(this, "Name");
    description_ = ReadOnly(this, "Description");
    buyPrice_ = ReadOnly(this, "BuyPrice");
    price_ = ReadOnly(this, "Price");
    taxGroup_ = ReadOnly(this, "TaxGroup");
    auto* fields = new QGridLayout;
    const std::pair<const char*, QLineEdit*> rows[] = {
        {mt::BarcodeLabel, barcode_},
        {mt::ArticleNumberLabel, articleNumber_},
        {mt::QuantityLabel, quantity_},
        {mt::GroupLabel, groupName_},
        {mt::GroupNumberLabel, groupNumber_},
        {mt::NameLabel, name_},
        {mt::DescriptionLabel, description_},
        {mt::BuyPriceLabel, buyPrice_},
        {mt::PriceLabel, price_},
        {mt::TaxGroupLabel, taxGroup_},
    };
    // Fields are laid three to a row, each label one grid row above its field: at 4 gives label
    // row 2, field row 3, column 1; the tenth, at 9, lands in rows 6 and 7, column 0.
    int at = 0;
    for (const auto& [label, field] : rows) {
        fields->addWidget(new QLabel(label, this), at / 3 * 2, at % 3);
        fields->addWidget(field, at / 3 * 2 + 1, at % 3);
        ++at;
    }
    layout->addLayout(fields);

    list_ = new QTableView(this);
    list_->setObjectName("Pending");
    // The expiry date is carried with each group but not shown.
    model_ = new shopui::RecordTableModel<MovementGroup>(
        {
            {mt::ColumnArticleNumber, 12, shopui::Left,
             shopui::Field(&MovementGroup::articleNumber, shopui::AsText)},
            {mt::ColumnName, 26, shopui::Left, shopui::Field(&MovementGroup::name, shopui::AsText)},
            {mt::ColumnDescription, shopui::Stretch, shopui::Left,
             shopui::Field(&MovementGroup::description, shopui::AsText)},
            {mt::ColumnQuantity, 11, shopui::Right,
             shopui::Field(&MovementGroup::quantity, shopui::Fixed(3, 0))},
        },
        list_);
    list_->setModel(model_);
    shopui::parts::ShowRowList(*list_, *model_);
    layout->addWidget(list_, 1);
    selectedName_ = new QLabel(this);
    selectedName_->setObjectName("SelectedName");
    layout->addWidget(selectedName_);

    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(mt::TotalQuantityLabel, this));
    totalQuantity_ = shopui::parts::AmountLabel(this, "TotalQuantity");
    totals->addWidget(totalQuantity_);
    totals->addStretch();
    // Kept as a member so FormShow can hide it for kinds other than delivery.
    totalLabel_ = new QLabel(mt::TotalLabel, this);
    totals->addWidget(totalLabel_);
    total_ = shopui::parts::AmountLabel(this, "Total");
    totals->addWidget(total_);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(mt::Ok, this);
    ok_->setObjectName("OK");
    cancel_ = new QPushButton(mt::Cancel, this);
    cancel_->setObjectName("Cancel");
    for (QPushButton* button : {ok_, cancel_}) {
        // Enter belongs to the fields: no button takes it on its own.
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    // OK books the pending movement; Отказ drops it, asking first when lines are pending.
    connect(ok_, &QPushButton::clicked, this, &TIncommForm::Record);
    connect(cancel_, &QPushButton::clicked, this, &TIncommForm::Cancel);
    // A double click loads that row's article for correction.
    connect(list_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Correct(index.row()); });
    // A single click sends focus back to the barcode so typing goes on there.
    connect(list_, &QTableView::clicked, this, [this] { barcode_->setFocus(); });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TIncommForm::SelectionChanged);
    // A code typed anew is a new article to look up: the one loaded is let go.
    for (QLineEdit* code : {barcode_, articleNumber_})
        connect(code, &QLineEdit::textEdited, this, [this] {
            // textEdited comes from typing only, not from Load's setText, so loading an article
            // does not release it.
            if (loaded_) ReleaseArticle();
        });
    // eventFilter routes Enter, Esc, arrows, Delete and F1 for the three entries and the list.
    for (QObject* watched : {static_cast<QObject*>(barcode_), static_cast<QObject*>(articleNumber_),
                             static_cast<QObject*>(quantity_), static_cast<QObject*>(list_)})
        watched->installEventFilter(this);
    // Starts with no article and the quantity field disabled.
    ReleaseArticle();
}

// Any exception becomes the general database failure message and a false result; the exception's
// own text is not shown.
template <class Work> bool TIncommForm::ShopGuarded(Work&& work) {
    return shopui::GuardedWith(std::forward<Work>(work), [this](const std::exception&) {
        info_.ShowMessage(QString(text::DatabaseHeading), QString(text::DatabaseFailed));
    });
}

// Each pass shows the window; the loop ends unless F1 set searching_. The search's choice is
// loaded through Select before the window shows again; with no choice it shows again without an
// article.
void TIncommForm::Run(MovementKind kind) {
    // The entries that open it are offered only while a shop is open.
    if (!shop_.IsOpen()) return;
    kind_ = kind;
    for (;;) {
        searching_ = false;
        // A pending list that cannot be read ends the run without showing the window.
        if (!FormShow()) break;
        shopui::Dialogs::Current().Exec(*this);
        if (!searching_) break;
        // F1: the search in the window's place, then the window again with the article.
        if (const std::optional<std::int64_t> key = search_.Choose()) Select(*key);
    }
    searching_ = false;
    // Leaves the entry fields blank for the next Run.
    ClearEntry();
}

bool TIncommForm::FormShow() {
    prompt_->setText(PromptOf(kind_));
    // Total and its label show for deliveries only.
    const bool delivery = kind_ == MovementKind::Delivery;
    totalLabel_->setVisible(delivery);
    total_->setVisible(delivery);
    if (!ShopGuarded([&] { Refresh(); })) return false;
    // Selects the first row when rows exist and none is current.
    if (model_->rowCount() > 0 && SelectedRow() < 0) list_->selectRow(0);
    // A code typed with its article loaded (the search's choice) waits for its quantity.
    if (quantity_->isEnabled() &&
        (!barcode_->text().isEmpty() || !articleNumber_->text().isEmpty())) {
        quantity_->setFocus();
        quantity_->selectAll();
    } else {
        barcode_->setFocus();
    }
    return true;
}

bool TIncommForm::eventFilter(QObject* watched, QEvent* event) {
    // Any key released in the list sends focus back to the barcode; returning false lets the list
    // still handle the key.
    if (watched == list_ && event->type() == QEvent::KeyRelease) {
        barcode_->setFocus();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Esc uses this: with both codes empty it cancels the whole movement, otherwise it only clears
    // the entry.
    const bool codesEmpty = barcode_->text().isEmpty() && articleNumber_->text().isEmpty();
    // Keys CodeFieldKey does not take go on to QDialog.
    if (watched == barcode_ || watched == articleNumber_)
        return CodeFieldKey(static_cast<QLineEdit*>(watched), key) ||
               QDialog::eventFilter(watched, event);
    if (watched == quantity_) {
        if (IsEnter(key)) {
            // Enter in the quantity stages the line.
            AddLine();
        } else if (key->key() == Qt::Key_Escape) {
            codesEmpty ? Cancel() : ClearEntry();
        } else {
            return QDialog::eventFilter(watched, event);
        }
        return true;
    }
    if (watched == list_) {
        if (key->key() == Qt::Key_Delete) {
            // Delete in the list removes every line of the selected article.
            RemoveSelected();
        } else if (key->key() == Qt::Key_Escape) {
            codesEmpty ? Cancel() : ClearEntry();
        } else {
            return QDialog::eventFilter(watched, event);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Enter works through these cases in order. Example: a barcode typed, nothing loaded, so Enter
// looks it up; Enter with the article loaded and a quantity typed stages it; Enter on both empty
// code fields with lines pending books them.
bool TIncommForm::CodeFieldKey(QLineEdit* field, const QKeyEvent* key) {
    const bool codesEmpty = barcode_->text().isEmpty() && articleNumber_->text().isEmpty();
    if (IsEnter(key)) {
        if (loaded_ && !quantity_->text().trimmed().isEmpty()) {
            // An article loaded and its quantity typed: staged as Enter in the quantity does.
            AddLine();
        } else if (loaded_) {
            quantity_->setFocus();
        } else if (!field->text().isEmpty()) {
            // Looks up by the field Enter was pressed in.
            field == barcode_ ? LookUpByBarcode() : LookUpByNumber();
        } else if (codesEmpty && !pending_.Empty()) {
            Record();
        }
        return true;
    }
    switch (key->key()) {
    case Qt::Key_F1:
        // Only the barcode field opens the search; elsewhere F1 goes on to the field.
        if (field != barcode_) return false;
        // The window gives way to the search; Run brings it back with the article chosen.
        searching_ = true;
        // QDialog::done bypasses the reject override, so the pending lines are not cancelled while
        // the search runs.
        QDialog::done(QDialog::Rejected);
        return true;
    case Qt::Key_Escape:
        codesEmpty ? Cancel() : ClearEntry();
        return true;
    // Up and Down move the list's selection while typing stays in the code field.
    case Qt::Key_Up:
        MoveSelection(-1);
        return true;
    case Qt::Key_Down:
        MoveSelection(1);
        return true;
    case Qt::Key_Delete:
        // With text in either code, Delete edits it; only with both empty does it remove the
        // selected article's lines.
        if (!codesEmpty) return false;
        RemoveSelected();
        return true;
    default:
        return false;
    }
}

// A database failure leaves the fields as they are; an article not found is released and told.
void TIncommForm::LookUpByBarcode() {
    std::optional<MovementArticle> found;
    const std::string code = barcode_->text().toStdString();
    if (!ShopGuarded([&] { found = FindByBarcode(shop_.Db(), code); })) return;
    Load(found, mt::BarcodeNotFound);
}

void TIncommForm::LookUpByNumber() {
    std::optional<MovementArticle> found;
    const std::string number = articleNumber_->text().toStdString();
    if (!ShopGuarded([&] { found = FindByNumber(shop_.Db(), number); })) return;
    Load(found, mt::NumberNotFound);
}

// Loads by key, for the search's choice and for Correct; a key not found is told with the barcode
// message.
void TIncommForm::Select(std::int64_t key) {
    std::optional<MovementArticle> found;
    if (!ShopGuarded([&] { found = FindByKey(shop_.Db(), key); })) return;
    Load(found, mt::BarcodeNotFound);
}

// Loading an article drops any correction in progress, which is why Correct sets correction_ only
// after Select returns.
void TIncommForm::Load(const std::optional<MovementArticle>& found, const char* notFound) {
    if (!found) {
        ReleaseArticle();
        info_.ShowMessage(QString(mt::NotFoundHeading), QString(notFound));
        return;
    }
    loaded_ = found;
    correction_.reset();
    barcode_->setText(Q(found->barcode));
    articleNumber_->setText(Q(found->articleNumber));
    groupName_->setText(Q(found->groupName));
    groupNumber_->setText(Q(found->groupNumber));
    name_->setText(Q(found->name));
    description_->setText(Q(found->description));
    buyPrice_->setText(Q(shopdata::FormatFixed(found->buyPrice, 3)));
    price_->setText(Q(shopdata::FormatFixed(found->price, 3)));
    taxGroup_->setText(Q(found->taxGroup));
    // Long names and descriptions show their beginning.
    for (QLineEdit* field : {groupName_, name_, description_})
        field->setCursorPosition(0);
    // The quantity field opens only with an article loaded.
    quantity_->setEnabled(true);
    quantity_->setFocus();
    quantity_->selectAll();
}

// The typed codes stay; ClearEntry empties them as well.
void TIncommForm::ReleaseArticle() {
    loaded_.reset();
    correction_.reset();
    for (QLineEdit* field :
         {groupName_, groupNumber_, name_, description_, buyPrice_, price_, taxGroup_, quantity_})
        field->clear();
    quantity_->setEnabled(false);
}

// correction_ goes with the line, so a corrected group is handed over with the quantity typed.
void TIncommForm::AddLine() {
    if (!loaded_) return;
    const std::string typed = quantity_->text().toStdString();
    StagedLine staged;
    // Qualified to call the namespace function, not this member of the same name.
    if (!ShopGuarded(
            [&] { staged = backoffice::AddLine(shop_.Db(), kind_, *loaded_, typed, correction_); }))
        return;
    // The field shows the quantity as it is taken: its magnitude with three decimals. A text
    // that is no quantity stays as typed, to be put right.
    if (!staged.quantity.IsZero()) quantity_->setText(Q(FormatQuantity(staged.quantity)));
    // A refused line keeps the entry for correction, and the list is read again as it may have
    // changed.
    if (staged.refusal) {
        ShowRefusal(*staged.refusal);
        ShopGuarded([&] { Refresh(); });
        if (quantity_->isEnabled()) {
            quantity_->setFocus();
            quantity_->selectAll();
        }
        return;
    }
    // The entry is cleared before the list is read, then the last row is selected.
    ClearEntry();
    ShopGuarded([&] { Refresh(); });
    if (model_->rowCount() > 0) list_->selectRow(model_->rowCount() - 1);
}

// Rows of the model follow pending_.groups one for one, so the selected row indexes the group
// directly.
void TIncommForm::RemoveSelected() {
    const int row = SelectedRow();
    if (row < 0) return;
    const std::int64_t article = pending_.groups[static_cast<std::size_t>(row)].articleKey;
    // Removal and reading share one guard: if removal throws, the list is not read again.
    ShopGuarded([&] {
        RemoveArticleLines(shop_.Db(), kind_, article);
        Refresh();
    });
    // Removing the last of five rows, row 4, selects min(4, 3), the new last row.
    if (model_->rowCount() > 0) list_->selectRow(std::min(row, model_->rowCount() - 1));
    barcode_->setFocus();
}

void TIncommForm::Correct(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const MovementGroup group = pending_.groups[static_cast<std::size_t>(row)];
    Select(group.articleKey);
    // A failed lookup, or a different article found, starts no correction.
    if (!loaded_ || loaded_->key != group.articleKey) return;
    // The group's rows stay until the new quantity is staged; Esc leaves them as they are.
    correction_ = Correction{group.rows, group.expiry};
    quantity_->setText(Q(FormatQuantity(group.quantity)));
    quantity_->setFocus();
    quantity_->selectAll();
}

void TIncommForm::Record() {
    if (pending_.Empty()) return;
    std::optional<shoplogic::ExpenseForm> invoice;
    if (kind_ == MovementKind::Delivery &&
        info_.Ask(QString(mt::InvoiceQuestionHeading), QString(mt::InvoiceQuestion))) {
        // The invoice is asked for the pending total rounded to two decimals.
        invoice = expense_.AskOfficeDeliveryCost(pending_.total.Rounded(2));
        // The invoice window cancelled: nothing is recorded, the list waits.
        if (!invoice) {
            barcode_->setFocus();
            return;
        }
    }
    RecordedMovement recorded;
    // The failure message is the expense one for deliveries, the general database one otherwise.
    const bool written = shopui::GuardedWith(
        [&] { recorded = RecordMovement(shop_.Db(), kind_, pending_, invoice); },
        [this](const std::exception&) {
            if (kind_ == MovementKind::Delivery)
                info_.ShowMessage(QString(mt::ExpenseFailedHeading), QString(mt::ExpenseFailed));
            else
                info_.ShowMessage(QString(text::DatabaseHeading), QString(text::DatabaseFailed));
        });
    if (!written) {
        // Nothing was booked: the list stays pending as it is shown.
        barcode_->setFocus();
        return;
    }
    if (recorded.refusal) {
        // Nothing was booked; rows of the list changed meanwhile, so it is read again.
        ShowRefusal(*recorded.refusal);
        ShopGuarded([&] { Refresh(); });
        barcode_->setFocus();
        return;
    }
    // Lines without an expiry are warned about, but the movement stays booked and the window
    // closes.
    if (recorded.missingExpiry > 0)
        info_.ShowMessage(QString(mt::MissingExpiryHeading), QString(mt::MissingExpiry));
    // Closes with Accepted; searching_ is false, so Run's loop ends.
    QDialog::accept();
}

// Asks only when lines are pending; a no keeps the window with focus on the barcode.
void TIncommForm::Cancel() {
    if (!pending_.Empty()) {
        if (!info_.Ask(QString(mt::CancelHeading), QString(mt::CancelQuestion))) {
            barcode_->setFocus();
            return;
        }
        // A failed cancellation keeps the window open.
        if (!ShopGuarded([&] { CancelMovement(shop_.Db(), kind_, pending_); })) return;
    }
    QDialog::reject();
}

// Esc and any other rejection go through Cancel, asking and dropping pending lines as the button
// does.
void TIncommForm::reject() {
    Cancel();
}

void TIncommForm::ClearEntry() {
    ReleaseArticle();
    barcode_->clear();
    articleNumber_->clear();
    barcode_->setFocus();
}

// The model, totals and OK state are all set from the pending movement just read; OK is enabled
// only while lines are pending.
void TIncommForm::Refresh() {
    pending_ = ReadPendingMovement(shop_.Db(), kind_);
    model_->SetRecords(pending_.groups);
    totalQuantity_->setText(Q(FormatQuantity(pending_.totalQuantity)));
    total_->setText(Q(shopdata::FormatFixed(pending_.total, 3)));
    ok_->setEnabled(!pending_.Empty());
    // A correction whose rows another office recorded or took back meanwhile is over.
    if (correction_) {
        // If any row of the correction is missing from the pending rows, the correction ends.
        const std::vector<std::int64_t> rows = pending_.Rows();
        for (std::int64_t r : correction_->rows)
            if (std::find(rows.begin(), rows.end(), r) == rows.end()) {
                correction_.reset();
                break;
            }
    }
    // The selected row's name is shown again, as the rows may have moved.
    SelectionChanged();
}

// Example: with nothing selected (-1), Down selects row 0; Up from the first row and Down from the
// last stay where they are.
void TIncommForm::MoveSelection(int by) {
    const int rows = model_->rowCount();
    if (rows == 0) return;
    list_->selectRow(std::clamp(SelectedRow() + by, 0, rows - 1));
}

// A current index past the rows, left over after the list shrank, counts as no selection.
int TIncommForm::SelectedRow() const {
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid() || current.row() >= model_->rowCount()) return -1;
    return current.row();
}

void TIncommForm::SelectionChanged() {
    const int row = SelectedRow();
    selectedName_->setText(row < 0 ? QString()
                                   : Q(pending_.groups[static_cast<std::size_t>(row)].name));
}

// The caption and text come with the refusal itself.
void TIncommForm::ShowRefusal(const Refusal& refusal) {
    info_.ShowMessage(refusal.caption, refusal.text);
}

} // namespace backoffice
