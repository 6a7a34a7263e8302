#include "TSearchForm.h"

#include "BulkChanges.h"
#include "OfficeTexts.h"
#include "SearchTexts.h"
#include "ShopLink.h"
#include "TInfo.h"

#include "ArticleSearchTexts.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "TableModel.h"
#include "Theme.h"
#include "WindowParts.h"

#include "RegionalFormats.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace backoffice {

using shoplogic::MatchMode;
using shoplogic::SearchRow;
namespace st = searchtext;
namespace shared = shoplogic::searchtext;

namespace {

// The longest text a searched column holds (the description): a longer key finds nothing.
constexpr int KeyChars = 60;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

std::vector<shopui::Column<SearchRow>> Columns() {
    const auto asText = [](const std::string& s) { return shopui::AsText(s); };
    return {
        {st::ColumnBarcode, 13, shopui::Left, shopui::Field(&SearchRow::barcode, asText)},
        {st::ColumnArticleNumber, 8, shopui::Left,
         shopui::Field(&SearchRow::articleNumber, asText)},
        {st::ColumnName, shopui::Stretch, shopui::Left, shopui::Field(&SearchRow::name, asText)},
        {st::ColumnDescription, 24, shopui::Left, shopui::Field(&SearchRow::description, asText)},
        {st::ColumnPrice, 9, shopui::Right, shopui::Field(&SearchRow::price, shopui::Fixed(3, 0))},
        {st::ColumnStock, 9, shopui::Right, shopui::Field(&SearchRow::stock, shopui::Fixed(3, 0))},
    };
}

} // namespace

TSearchForm::TSearchForm(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info) {
    setObjectName("TSearchForm");
    setWindowTitle(st::Caption);
    SmallWindowLook(this);
    CentreOnScreen(this);
    setModal(true);
    setMinimumSize(820, 480); // the centring on show fits the window to its contents
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    // Without a title bar the caption stands at the top of the window.
    auto* caption = new QLabel(st::Caption, this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);

    layout->addWidget(new QLabel(shared::KeyLabel, this));
    key_ = new QLineEdit(this);
    key_->setObjectName("Key");
    key_->setMaxLength(KeyChars);
    key_->installEventFilter(this);
    layout->addWidget(key_);

    auto* modes = new QHBoxLayout;
    auto* modeGroup = new QButtonGroup(this);
    auto addMode = [&](const char* caption, const char* hint, const char* objectName) {
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(objectName);
        button->setToolTip(hint);
        button->setFocusPolicy(Qt::NoFocus);
        modeGroup->addButton(button);
        modes->addWidget(button);
        connect(button, &QRadioButton::clicked, this, &TSearchForm::Search);
        return button;
    };
    startsWith_ = addMode(shared::StartsWith, shared::StartsWithHint, "StartsWith");
    anywhere_ = addMode(shared::Anywhere, shared::AnywhereHint, "Anywhere");
    endsWith_ = addMode(shared::EndsWith, shared::EndsWithHint, "EndsWith");
    anywhere_->setChecked(true);
    modes->addStretch();
    layout->addLayout(modes);

    auto* boxes = new QHBoxLayout;
    auto addBox = [&](const char* caption, const char* objectName, bool ticked) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(objectName);
        box->setChecked(ticked);
        box->setFocusPolicy(Qt::NoFocus);
        boxes->addWidget(box);
        return box;
    };
    name_ = addBox(shared::NameBox, "NameBox", true);
    description_ = addBox(shared::DescriptionBox, "DescriptionBox", true);
    barcode_ = addBox(shared::BarcodeBox, "BarcodeBox", false);
    boxes->addStretch();
    layout->addLayout(boxes);
    connect(name_, &QCheckBox::clicked, this, &TSearchForm::Search);
    connect(description_, &QCheckBox::clicked, this, &TSearchForm::Search);
    connect(barcode_, &QCheckBox::clicked, this, &TSearchForm::BarcodeClicked);

    list_ = new QTableView(this);
    list_->setObjectName("List");
    model_ = new shopui::RecordTableModel<SearchRow>(Columns(), list_);
    list_->setModel(model_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The cursor stays in the key; Up and Down there move through the list.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->verticalHeader()->hide();
    model_->ApplyWidths(*list_);
    list_->hide();
    layout->addWidget(list_, 1);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TSearchForm::RowChanged);
    connect(list_, &QTableView::clicked, this, [this] { key_->setFocus(); });
    connect(list_, &QTableView::doubleClicked, this, &TSearchForm::Take);

    more_ = new QLabel(this);
    more_->setObjectName("MoreNote");
    more_->setWordWrap(true);
    more_->hide();
    layout->addWidget(more_);
    layout->addStretch();

    const shopui::parts::Buttons buttons = shopui::parts::AddOkCancel(this, layout);
    ok_ = buttons.ok;
    ok_->setText(st::Ok);
    buttons.cancel->setText(st::Cancel);
    // Enter is the key field's: it searches first and takes the row after.
    ok_->setAutoDefault(false);
    ok_->setEnabled(false);
    connect(ok_, &QPushButton::clicked, this, &TSearchForm::Take);
    connect(key_, &QLineEdit::textEdited, this, [this] { searched_ = false; });
}

QRadioButton* TSearchForm::Mode(MatchMode mode) const {
    switch (mode) {
    case MatchMode::StartsWith:
        return startsWith_;
    case MatchMode::EndsWith:
        return endsWith_;
    case MatchMode::Anywhere:
        break;
    }
    return anywhere_;
}

const std::vector<SearchRow>& TSearchForm::Rows() const {
    return model_->Records();
}

std::optional<std::int64_t> TSearchForm::Choose() {
    chosen_.reset();
    key_->clear();
    CloseList();
    searched_ = false;
    key_->setFocus();
    shopui::Dialogs::Current().Exec(*this);
    CloseList();
    return std::exchange(chosen_, std::nullopt);
}

template <class Work> bool TSearchForm::ShopGuarded(Work&& work) {
    return shopui::GuardedWith(std::forward<Work>(work), [this](const std::exception&) {
        info_.ShowMessage(QString(text::DatabaseHeading), QString(text::DatabaseFailed));
    });
}

bool TSearchForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != key_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EnterPressed();
        return true;
    case Qt::Key_Up:
        Move(-1);
        return true;
    case Qt::Key_Down:
        Move(1);
        return true;
    case Qt::Key_Escape:
        EscPressed();
        return true;
    case Qt::Key_Asterisk:
        if (!(key->modifiers() & Qt::KeypadModifier)) break;
        ShowStock();
        return true; // never typed into the key
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TSearchForm::EnterPressed() {
    if (searched_ && ok_->isEnabled())
        Take();
    else
        Search();
}

void TSearchForm::Search() {
    key_->setFocus();
    if (key_->text().isEmpty()) return;
    shoplogic::SearchRequest request;
    request.key = key_->text().toStdString();
    request.mode = startsWith_->isChecked() ? MatchMode::StartsWith
                   : endsWith_->isChecked() ? MatchMode::EndsWith
                                            : MatchMode::Anywhere;
    request.fields = {name_->isChecked(), description_->isChecked(), barcode_->isChecked()};
    const shoplogic::SearchOptions options = shoplogic::BackOfficeSearch;
    shoplogic::SearchResult result;
    const bool read = ShopGuarded(
        [&] { result = shoplogic::SearchArticles(shop_.Db().Lookups(), request, options); });
    CloseList();
    if (!read) return;
    searched_ = true;
    if (result.rows.empty()) return;
    model_->SetRecords(std::move(result.rows));
    list_->show();
    list_->selectRow(0);
    if (result.more) {
        more_->setText(QString(shared::More).arg(options.limit));
        more_->show();
    }
}

void TSearchForm::BarcodeClicked(bool ticked) {
    // The barcodes are searched alone; unticking goes back to name and description.
    name_->setChecked(!ticked);
    description_->setChecked(!ticked);
    name_->setEnabled(!ticked);
    description_->setEnabled(!ticked);
    Search();
}

void TSearchForm::CloseList() {
    model_->SetRecords({});
    list_->hide();
    more_->hide();
    RowChanged();
}

void TSearchForm::Move(int rows) {
    const int count = model_->rowCount();
    if (count == 0) return;
    const int current = list_->currentIndex().isValid() ? list_->currentIndex().row() : 0;
    list_->selectRow(std::clamp(current + rows, 0, count - 1));
}

void TSearchForm::RowChanged() {
    ok_->setEnabled(Selected() != nullptr);
}

const SearchRow* TSearchForm::Selected() const {
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid() || !list_->selectionModel()->isRowSelected(current.row()))
        return nullptr;
    const auto& rows = model_->Records();
    const auto index = static_cast<std::size_t>(current.row());
    return index < rows.size() ? &rows[index] : nullptr;
}

void TSearchForm::Take() {
    const SearchRow* row = Selected();
    if (!row) return;
    chosen_ = row->key;
    key_->clear();
    accept();
}

void TSearchForm::ShowStock() {
    const SearchRow* row = Selected();
    if (!row) return;
    const SearchRow shown = *row;
    std::optional<shopdata::Decimal> stock;
    if (!ShopGuarded([&] { stock = shoplogic::StockOf(shop_.Db().Lookups(), shown.key); })) return;
    info_.ShowMessage(QString(st::StockHeading) + Q(shown.articleNumber),
                      QString(st::StockBefore) + Q(shown.description) + QString(st::StockBetween) +
                          Q(shopdata::FormatQuantity(stock.value_or(shopdata::Decimal(0, 3)))));
    // The next Enter takes the article whose stock was shown.
    searched_ = true;
    key_->setFocus();
}

void TSearchForm::EscPressed() {
    if (!list_->isHidden()) {
        key_->clear();
        searched_ = false;
        CloseList();
        return;
    }
    reject();
}

} // namespace backoffice
