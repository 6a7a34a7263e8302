/*
 * Runs the manual write-out window. An article is found by barcode, by article number or by the F1
 * search, and its catalogue row is shown. A typed quantity is then booked at once as a pending
 * line through the shoplogic write-out functions. The list below is re-read from the database
 * after every add, removal and correction, so it shows whatever pending lines that read returns,
 * not only this window's own. loaded_ holds the article on screen and is the only thing that lets
 * a quantity be added. closing_ stops a second take-back while the window is closing.
 */
#include "TArtOut.h"

#include "CashdeskTexts.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "TLastBonError.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include "Columns.h"
#include "RegionalFormats.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace cashdesk {

using namespace shopdata;
using shoplogic::OutgoingResult;
using shoplogic::PendingWriteOut;

namespace {

// ITEMS.BARCODE holds 20 characters: a longer code matches no article.
constexpr std::size_t kBarcodeColumn = 20;

// The columns LookUpByKey reads back by name; a column added to one place must be added to the
// other.
constexpr const char* kItemColumns =
    "ID, BARCODE, ARTICUL, ITEM, DESCRIPTION, GRP_NAME, GRP_NUM, INVOICE, BUY_PRICE, PRICE";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A null price shows as an empty field rather than 0.00; any other value is shown with two
// decimals.
QString Money(const Value& value) {
    return value.IsNull() ? QString() : Q(FormatFixed(value.AsDecimal(), 2));
}

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Del, or the numeric pad's decimal key (a point or, in a Bulgarian layout, a comma).
bool IsRemoveKey(const QKeyEvent* key) {
    if (key->key() == Qt::Key_Delete) return true;
    return (key->modifiers() & Qt::KeypadModifier) &&
           (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma);
}

// The shown article fields take no focus, so Tab moves only among the barcode, article number and
// quantity fields.
QLineEdit* ReadOnly(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

} // namespace

TArtOut::TArtOut(SaleSession& session, TLastBonError& message)
    : QDialog(nullptr), session_(session), message_(message) {
    setObjectName("TArtOut");
    setWindowTitle(text::ArtOutCaption);
    resize(820, 560);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* prompt = new QLabel(text::ArtOutPrompt, this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);

    auto* grid = new QGridLayout;
    barcode_ = new QLineEdit(this);
    barcode_->setObjectName("Barcode");
    barcode_->setMaxLength(30);
    articleNumber_ = new QLineEdit(this);
    articleNumber_->setObjectName("ArticleNumber");
    articleNumber_->setMaxLength(30);
    name_ = ReadOnly(this, "Name");
    description_ = ReadOnly(this, "Description");
    groupName_ = ReadOnly(this, "GroupName");
    groupNumber_ = ReadOnly(this, "GroupNumber");
    taxGroup_ = ReadOnly(this, "TaxGroup");
    buyPrice_ = ReadOnly(this, "BuyPrice");
    price_ = ReadOnly(this, "Price");
    quantity_ = new QLineEdit(this);
    quantity_->setObjectName("Quantity");
    quantity_->setMaxLength(10);
    const std::pair<const char*, QLineEdit*> fields[] = {
        {text::LabelBarcode, barcode_},    {text::ArtOutArticleNumber, articleNumber_},
        {text::LabelName, name_},          {text::LabelDescription, description_},
        {text::LabelGroup, groupName_},    {text::ArtOutGroupNumber, groupNumber_},
        {text::ArtOutTaxGroup, taxGroup_}, {text::ArtOutBuyPrice, buyPrice_},
        {text::ArtOutPrice, price_},       {text::ArtOutQuantityLabel, quantity_},
    };
    // Two label and field pairs per grid row. For example, at 0 the barcode goes to row 0, columns
    // 0 and 1; at 1 the article number goes to row 0, columns 2 and 3; at 9 the quantity goes to
    // row 4, columns 2 and 3.
    int at = 0;
    for (const auto& [label, field] : fields) {
        grid->addWidget(new QLabel(label, this), at / 2, (at % 2) * 2);
        grid->addWidget(field, at / 2, (at % 2) * 2 + 1);
        ++at;
    }
    layout->addLayout(grid);

    list_ = new QTableView(this);
    list_->setObjectName("Pending");
    model_ = new shopui::RecordTableModel<PendingWriteOut>(
        {
            {text::LabelBarcode, 14, shopui::Left,
             shopui::Field(&PendingWriteOut::barcode, shopui::AsText)},
            {text::LabelArticle, 12, shopui::Left,
             shopui::Field(&PendingWriteOut::articleNumber, shopui::AsText)},
            {text::LabelName, shopui::Stretch, shopui::Left,
             shopui::Field(&PendingWriteOut::name, shopui::AsText)},
            {text::LabelDescription, 16, shopui::Left,
             shopui::Field(&PendingWriteOut::description, shopui::AsText)},
            {text::QuantityColumn, 10, shopui::Right,
             shopui::Field(&PendingWriteOut::quantity, shopui::Fixed(3, 10))},
        },
        list_);
    list_->setModel(model_);
    shopui::parts::ShowRowList(*list_, *model_);
    layout->addWidget(list_, 1);

    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch();
    totalRow->addWidget(new QLabel(text::TotalQuantity, this));
    total_ = shopui::parts::AmountLabel(this, "Total");
    totalRow->addWidget(total_);
    layout->addLayout(totalRow);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(text::ButtonOk, this);
    ok_->setObjectName("OK");
    record_ = new QPushButton(text::ButtonRecord, this);
    record_->setObjectName("Record");
    cancel_ = new QPushButton(text::ButtonCancel, this);
    cancel_->setObjectName("Cancel");
    for (QPushButton* button : {ok_, record_, cancel_}) {
        // Enter belongs to the fields: no button takes it on its own.
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    connect(ok_, &QPushButton::clicked, this, &TArtOut::AddLine);
    connect(record_, &QPushButton::clicked, this, &TArtOut::Record);
    connect(cancel_, &QPushButton::clicked, this, &TArtOut::Cancel);
    // A double click on a pending row takes it back and puts its quantity in the entry again (see
    // Correct).
    connect(list_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Correct(index.row()); });
    // The filter handles Enter, Esc, the arrows and the remove keys in these three fields and in
    // the list.
    for (QObject* watched : {static_cast<QObject*>(barcode_), static_cast<QObject*>(articleNumber_),
                             static_cast<QObject*>(quantity_), static_cast<QObject*>(list_)})
        watched->installEventFilter(this);
}

// The operator and till identity handed to every write-out call, read from the session each time.
shoplogic::PeriodOpener TArtOut::Station() const {
    const OperatorContext& op = session_.Operator();
    return {op.number, op.name, session_.Till().tillNumber, session_.Till().shopNumber};
}

// closing_ is reset so that a Cancel in this opening is not skipped because of the last one. If
// FormShow fails, the window is not shown and the answer is false.
bool TArtOut::Ask() {
    closing_ = false;
    if (!shopui::Guarded(this, [&] { FormShow(); })) return false;
    return shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
}

// Pending lines already in the database, for example ones left after a failed cancel, show from
// the start.
void TArtOut::FormShow() {
    ClearEntry();
    Refresh();
    if (model_->rowCount() > 0) list_->selectRow(0);
}

bool TArtOut::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Taken before any key is handled: Esc in the article number or quantity field only clears the
    // entry while a code is typed, and cancels the window once both codes are empty.
    const bool codesEmpty = barcode_->text().isEmpty() && articleNumber_->text().isEmpty();
    if (watched == barcode_) {
        if (IsEnter(key)) {
            // An empty barcode field makes Enter mean "record the list"; a typed code is looked
            // up.
            barcode_->text().isEmpty() ? Record() : LookUpByBarcode();
        } else if (key->key() == Qt::Key_F1) {
            // With no search set, F1 is swallowed and does nothing.
            if (!search) return true;
            if (const auto found = search(barcode_->text())) LookUpByKey(found->key);
        } else if (key->key() == Qt::Key_Escape) {
            Cancel();
        } else if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right) {
            MoveSelection(1);
        } else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left) {
            MoveSelection(-1);
        } else if (IsRemoveKey(key) && barcode_->text().isEmpty()) {
            RemoveSelected();
        } else {
            return false;
        }
        return true;
    }
    if (watched == articleNumber_) {
        if (IsEnter(key)) {
            articleNumber_->text().isEmpty() ? Record() : LookUpByArticleNumber();
        } else if (key->key() == Qt::Key_Escape) {
            codesEmpty ? Cancel() : ClearEntry();
        } else if (IsRemoveKey(key) && articleNumber_->text().isEmpty()) {
            RemoveSelected();
        } else {
            return false;
        }
        return true;
    }
    if (watched == quantity_) {
        if (IsEnter(key)) {
            // The OK button is enabled only while an article is shown, so Enter before a lookup
            // does nothing.
            if (ok_->isEnabled()) AddLine();
        } else if (key->key() == Qt::Key_Escape) {
            codesEmpty ? Cancel() : ClearEntry();
        } else {
            return false;
        }
        return true;
    }
    // In the list, the remove key always deletes the selected line.
    if (watched == list_ && IsRemoveKey(key)) {
        RemoveSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TArtOut::LookUpByBarcode() {
    const std::string code = barcode_->text().toStdString();
    std::optional<std::int64_t> key;
    // A database failure is shown by Guarded and ends the lookup, with no "not found" message.
    if (!shopui::Guarded(this, [&] {
            // A code longer than the column cannot match. The query is skipped, key stays empty,
            // and the operator is told that the article was not found.
            if (columns::CharacterCount(code) > kBarcodeColumn) return;
            // Of several articles with the same barcode, the lowest ID is taken. The full row is
            // then read again by key.
            const auto row = session_.Db().Lookups().QueryFirst(
                "SELECT FIRST 1 ID FROM ITEMS WHERE BARCODE = ? ORDER BY ID", {code});
            if (row) key = (*row)["ID"].AsInt();
        }))
        return;
    if (key)
        LookUpByKey(*key);
    else
        Show(std::nullopt);
}

void TArtOut::LookUpByArticleNumber() {
    const std::string number = articleNumber_->text().toStdString();
    std::optional<std::int64_t> key;
    // A failure ends the lookup without a "not found" message. A match goes through LookUpByKey
    // like a barcode match, with the lowest ID winning among duplicates.
    if (!shopui::Guarded(this, [&] {
            const auto row = session_.Db().Lookups().QueryFirst(
                "SELECT FIRST 1 ID FROM ITEMS WHERE ARTICUL = ? ORDER BY ID", {number});
            if (row) key = (*row)["ID"].AsInt();
        }))
        return;
    if (key)
        LookUpByKey(*key);
    else
        Show(std::nullopt);
}

// Fills a Loaded from the catalogue row inside the guard; found stays empty when no row has the
// key, and Show then reports the article as missing.
void TArtOut::LookUpByKey(std::int64_t key) {
    std::optional<Loaded> found;
    if (!shopui::Guarded(this, [&] {
            const auto row = session_.Db().Lookups().QueryFirst(
                std::string("SELECT ") + kItemColumns + " FROM ITEMS WHERE ID = ?", {key});
            if (!row) return;
            Loaded l;
            l.article.key = (*row)["ID"].AsInt();
            l.article.barcode = (*row)["BARCODE"].AsString();
            l.article.articleNumber = (*row)["ARTICUL"].AsString();
            l.article.name = (*row)["ITEM"].AsString();
            l.article.description = (*row)["DESCRIPTION"].AsString();
            l.groupName = Q((*row)["GRP_NAME"].AsString());
            l.groupNumber = Q((*row)["GRP_NUM"].AsString());
            l.taxGroup = Q((*row)["INVOICE"].AsString());
            l.buyPrice = Money((*row)["BUY_PRICE"]);
            l.price = Money((*row)["PRICE"]);
            found = std::move(l);
        }))
        return;
    Show(found);
}

void TArtOut::Show(const std::optional<Loaded>& found) {
    if (!found) {
        message_.ShowMessage(text::ArtOutNotFound, text::ArtOutNotFoundCaption);
        ClearEntry();
        return;
    }
    // The code fields are overwritten with the catalogue's own values. An article found by article
    // number therefore also shows its barcode, and the other way round.
    loaded_ = found;
    barcode_->setText(Q(found->article.barcode));
    articleNumber_->setText(Q(found->article.articleNumber));
    name_->setText(Q(found->article.name));
    description_->setText(Q(found->article.description));
    groupName_->setText(found->groupName);
    groupNumber_->setText(found->groupNumber);
    taxGroup_->setText(found->taxGroup);
    buyPrice_->setText(found->buyPrice);
    price_->setText(found->price);
    quantity_->setEnabled(true);
    ok_->setEnabled(true);
    quantity_->setFocus();
    quantity_->selectAll();
}

// Nothing happens without a loaded article. The typed text must parse, and its size rounded to
// three decimals must not be zero. For example, "0.0004" becomes 0.000 and is refused, and the
// sign plays no part in this check.
void TArtOut::AddLine() {
    if (!loaded_) return;
    const std::optional<Decimal> typed = ParseTypedNumber(quantity_->text().toStdString());
    if (!typed || typed->Abs().Rounded(3).IsZero()) {
        message_.ShowMessage(text::BadQuantity, text::QuantityCaption);
        quantity_->setFocus();
        quantity_->selectAll();
        return;
    }
    // Left as Booked if the guarded call throws; in that case the function returns before result
    // is read, and the entry stays as typed.
    OutgoingResult result = OutgoingResult::Booked;
    if (!shopui::Guarded(this, [&] {
            result = shoplogic::WriteOutLine(session_.Db(), Station(), loaded_->article, *typed);
        }))
        return;
    // On too little stock the entry is kept, so the quantity can be lowered and Enter pressed
    // again.
    if (result == OutgoingResult::NotEnoughStock) {
        message_.ShowMessage(shoplogic::text::WriteOutOverStock,
                             shoplogic::text::WriteOutOverStockCaption);
        quantity_->setFocus();
        quantity_->selectAll();
        return;
    }
    if (result == OutgoingResult::NoStockRow) {
        // Nothing can be taken off an article that has no stock: said, not passed over.
        message_.ShowMessage(shoplogic::text::NoStockRow, shoplogic::text::NoStockRowCaption);
    }
    // Reached both for a booked line and for an article with no stock row. The entry is cleared,
    // and the last row of the re-read list is selected.
    ClearEntry();
    shopui::Guarded(this, [&] { Refresh(); });
    if (model_->rowCount() > 0) list_->selectRow(model_->rowCount() - 1);
}

// Takes back the selected line's article by passing the station and that article's key. The
// selection then stays at the same row number, clamped to the shorter list. For example, removing
// row 3 of 4 leaves 3 rows and selects row 2.
void TArtOut::RemoveSelected() {
    const int row = list_->currentIndex().row();
    if (row < 0 || row >= model_->rowCount()) return;
    const std::int64_t key = model_->Records()[static_cast<std::size_t>(row)].articleKey;
    shopui::Guarded(this, [&] {
        shoplogic::CancelPendingWriteOuts(session_.Db(), Station(), key);
        Refresh();
    });
    if (model_->rowCount() > 0) list_->selectRow(std::min(row, model_->rowCount() - 1));
    barcode_->setFocus();
}

// Takes the row's article lines back, then loads the article again and offers the returned
// quantity for entry once more.
void TArtOut::Correct(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const std::int64_t key = model_->Records()[static_cast<std::size_t>(row)].articleKey;
    Decimal putBack(0, 3);
    if (!shopui::Guarded(this, [&] {
            putBack = shoplogic::CancelPendingWriteOuts(session_.Db(), Station(), key);
            Refresh();
        }))
        return;
    // Lines another station took back or recorded meanwhile are not entered again.
    if (putBack.IsZero()) return;
    LookUpByKey(key);
    // The key check covers an article that has left the catalogue. Show then clears the entry, and
    // the quantity is not filled in.
    if (loaded_ && loaded_->article.key == key) {
        // The returned quantity is written with three decimals, for example 2.500, and is selected
        // so that typing replaces it.
        quantity_->setText(Q(putBack.ToString(3)));
        quantity_->selectAll();
    }
}

// Records the rows of the last read list, not a fresh read. On a failure the window stays open
// with its lines still pending.
void TArtOut::Record() {
    const std::vector<std::int64_t> rows = pending_.Rows();
    if (!shopui::Guarded(this, [&] { shoplogic::RecordWriteOuts(session_.Db(), rows); })) return;
    // Any Cancel that follows before the next Ask returns at once, so the recorded lines are not
    // taken back.
    closing_ = true;
    accept();
}

// closing_ makes a second Cancel, from Esc, the close box or the Cancel button, do nothing.
void TArtOut::Cancel() {
    if (closing_) return;
    closing_ = true;
    // A failure is shown; the lines then stay pending, each with its stock, for the next
    // cancel or recording at any till.
    shopui::Guarded(this, [&] { shoplogic::CancelPendingWriteOuts(session_.Db(), Station()); });
    ClearEntry();
    // The base class reject is called directly, because the override calls Cancel and would return
    // here.
    QDialog::reject();
}

void TArtOut::reject() {
    Cancel();
}

// Leaves the window waiting for a code: no article is loaded, the quantity field and OK are
// disabled, and the focus goes to the barcode field.
void TArtOut::ClearEntry() {
    loaded_.reset();
    for (QLineEdit* field :
         {name_, description_, groupName_, groupNumber_, taxGroup_, buyPrice_, price_, quantity_})
        field->clear();
    barcode_->clear();
    articleNumber_->clear();
    quantity_->setEnabled(false);
    ok_->setEnabled(false);
    barcode_->setFocus();
}

// pending_ keeps the rows and the total from this read; Record later uses its row keys.
void TArtOut::Refresh() {
    pending_ = shoplogic::ReadPendingWriteOuts(session_.Db());
    model_->SetRecords(pending_.articles);
    total_->setText(Q(FormatQuantity(pending_.total)));
}

// The result is clamped to the list. For example, with no current row (-1) a step of +1 selects
// row 0, and at the last row +1 stays there.
void TArtOut::MoveSelection(int by) {
    const int rows = model_->rowCount();
    if (rows == 0) return;
    const int row = std::clamp(list_->currentIndex().row() + by, 0, rows - 1);
    list_->selectRow(row);
}

} // namespace cashdesk
