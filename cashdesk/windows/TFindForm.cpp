#include "TFindForm.h"

#include "ArticleSearchTexts.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "TLastBonError.h"
#include "TableModel.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include "RegionalFormats.h"
#include "ShopTexts.h"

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

namespace cashdesk {

using shoplogic::MatchMode;
using shoplogic::SearchRow;
namespace searchtext = shoplogic::searchtext;

namespace {

// The longest text a searched column holds (the description): a longer key finds nothing.
constexpr int KeyChars = 60;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

std::vector<shopui::Column<SearchRow>> Columns() {
    const auto asText = [](const std::string& s) { return shopui::AsText(s); };
    return {
        {text::FindColumnBarcode, 13, shopui::Left, shopui::Field(&SearchRow::barcode, asText)},
        {text::FindColumnArticleNumber, 8, shopui::Left,
         shopui::Field(&SearchRow::articleNumber, asText)},
        {text::FindColumnName, shopui::Stretch, shopui::Left,
         shopui::Field(&SearchRow::name, asText)},
        {text::FindColumnDescription, 24, shopui::Left,
         shopui::Field(&SearchRow::description, asText)},
        {text::FindColumnPrice, 9, shopui::Right,
         shopui::Field(&SearchRow::price, shopui::Fixed(3, 0))},
        {text::QuantityColumn, 9, shopui::Right,
         shopui::Field(&SearchRow::stock, shopui::Fixed(3, 0))},
    };
}

} // namespace

TFindForm::TFindForm(SaleSession& session, TLastBonError& message)
    : session_(session), message_(message) {
    setObjectName("TFindForm");
    setWindowTitle(QString::fromUtf8(text::FindCaption));
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(820, 480);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));

    layout->addWidget(new QLabel(QString::fromUtf8(searchtext::KeyLabel), this));
    key_ = new QLineEdit(this);
    key_->setObjectName("Key");
    key_->setMaxLength(KeyChars);
    key_->installEventFilter(this);
    layout->addWidget(key_);

    auto* modes = new QHBoxLayout;
    auto* modeGroup = new QButtonGroup(this);
    auto addMode = [&](const char* caption, const char* hint, const char* objectName) {
        auto* button = new QRadioButton(QString::fromUtf8(caption), this);
        button->setObjectName(objectName);
        button->setToolTip(QString::fromUtf8(hint));
        button->setFocusPolicy(Qt::NoFocus);
        modeGroup->addButton(button);
        modes->addWidget(button);
        connect(button, &QRadioButton::clicked, this, &TFindForm::SearchAgain);
        return button;
    };
    startsWith_ = addMode(searchtext::StartsWith, searchtext::StartsWithHint, "StartsWith");
    anywhere_ = addMode(searchtext::Anywhere, searchtext::AnywhereHint, "Anywhere");
    endsWith_ = addMode(searchtext::EndsWith, searchtext::EndsWithHint, "EndsWith");
    anywhere_->setChecked(true);
    modes->addStretch();
    layout->addLayout(modes);

    auto* boxes = new QHBoxLayout;
    auto addBox = [&](const char* caption, const char* objectName, bool ticked) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setObjectName(objectName);
        box->setChecked(ticked);
        box->setFocusPolicy(Qt::NoFocus);
        boxes->addWidget(box);
        return box;
    };
    name_ = addBox(searchtext::NameBox, "NameBox", true);
    description_ = addBox(searchtext::DescriptionBox, "DescriptionBox", true);
    barcode_ = addBox(searchtext::BarcodeBox, "BarcodeBox", false);
    boxes->addStretch();
    layout->addLayout(boxes);
    connect(name_, &QCheckBox::clicked, this, &TFindForm::SearchAgain);
    connect(description_, &QCheckBox::clicked, this, &TFindForm::SearchAgain);
    connect(barcode_, &QCheckBox::clicked, this, &TFindForm::BarcodeClicked);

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
    // The current row changes before the selection follows it.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFindForm::RowChanged);
    connect(list_, &QTableView::clicked, this, [this] {
        key_->setFocus();
        key_->selectAll();
    });
    connect(list_, &QTableView::doubleClicked, this, [this] {
        if (state_ == KeyTyped) state_ = Searched;
        Choose();
    });

    selectedDescription_ = new QLabel(this);
    selectedDescription_->setObjectName("SelectedDescription");
    layout->addWidget(selectedDescription_);
    more_ = new QLabel(this);
    more_->setObjectName("MoreNote");
    more_->setWordWrap(true);
    more_->hide();
    layout->addWidget(more_);
    layout->addStretch();

    const shopui::parts::Buttons buttons = shopui::parts::AddOkCancel(this, layout);
    ok_ = buttons.ok;
    // Enter is the key field's: it searches first and chooses after.
    ok_->setAutoDefault(false);
    ok_->setEnabled(false);
    connect(ok_, &QPushButton::clicked, this, &TFindForm::Choose);
    connect(key_, &QLineEdit::textEdited, this, &TFindForm::KeyEdited);
}

QRadioButton* TFindForm::Mode(MatchMode mode) const {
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

QString TFindForm::SelectedDescription() const {
    return selectedDescription_->text();
}

std::optional<shoplogic::FoundArticle> TFindForm::Ask(const QString& key) {
    chosen_.reset();
    key_->setText(key);
    CloseList();
    state_ = key_->text().isEmpty() ? KeyEmpty : KeyTyped;
    key_->setFocus();
    key_->selectAll();
    shopui::Dialogs::Current().Exec(*this);
    CloseList();
    return std::exchange(chosen_, std::nullopt);
}

bool TFindForm::eventFilter(QObject* watched, QEvent* event) {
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
    case Qt::Key_Asterisk:
        if (!(key->modifiers() & Qt::KeypadModifier)) break;
        ShowStock();
        return true; // never typed into the key
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TFindForm::KeyEdited(const QString& text) {
    CloseList();
    state_ = text.isEmpty() ? KeyEmpty : KeyTyped;
}

void TFindForm::EnterPressed() {
    key_->selectAll();
    if (key_->text().isEmpty()) return;
    if (state_ == Searched) {
        Choose();
    } else if (state_ == KeyTyped && Search()) {
        state_ = Searched;
    }
}

bool TFindForm::Search() {
    shoplogic::SearchRequest request;
    request.key = key_->text().toStdString();
    request.mode = startsWith_->isChecked() ? MatchMode::StartsWith
                   : endsWith_->isChecked() ? MatchMode::EndsWith
                                            : MatchMode::Anywhere;
    request.fields = {name_->isChecked(), description_->isChecked(), barcode_->isChecked()};
    shoplogic::SearchResult result;
    const shoplogic::SearchOptions options = shoplogic::TillSearch;
    const bool read = shopui::Guarded(this, [&] {
        result = shoplogic::SearchArticles(session_.Db().Lookups(), request, options);
    });
    CloseList();
    if (!read) return false;
    if (result.rows.empty()) return true;
    model_->SetRecords(std::move(result.rows));
    list_->show();
    list_->selectRow(0);
    if (result.more) {
        more_->setText(QString::fromUtf8(searchtext::More).arg(options.limit));
        more_->show();
    }
    return true;
}

void TFindForm::SearchAgain() {
    if (!key_->text().isEmpty()) Search();
    key_->setFocus();
}

void TFindForm::BarcodeClicked(bool ticked) {
    name_->setEnabled(!ticked);
    description_->setEnabled(!ticked);
    anywhere_->setEnabled(!ticked);
    if (ticked && anywhere_->isChecked()) startsWith_->setChecked(true);
    SearchAgain();
}

void TFindForm::CloseList() {
    model_->SetRecords({});
    list_->hide();
    more_->hide();
    RowChanged();
}

void TFindForm::Move(int rows) {
    key_->selectAll();
    const int count = model_->rowCount();
    if (count == 0) return;
    const int current = list_->currentIndex().isValid() ? list_->currentIndex().row() : 0;
    list_->selectRow(std::clamp(current + rows, 0, count - 1));
}

void TFindForm::RowChanged() {
    const SearchRow* row = Selected();
    ok_->setEnabled(row != nullptr);
    selectedDescription_->setText(row ? Q(row->description) : QString());
}

const SearchRow* TFindForm::Selected() const {
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid() || !list_->selectionModel()->isRowSelected(current.row()))
        return nullptr;
    const auto& rows = model_->Records();
    const auto index = static_cast<std::size_t>(current.row());
    return index < rows.size() ? &rows[index] : nullptr;
}

void TFindForm::Choose() {
    const SearchRow* row = Selected();
    if (!row) return;
    chosen_ = row->Found();
    key_->clear();
    accept();
}

void TFindForm::ShowStock() {
    const SearchRow* row = Selected();
    if (!row) return;
    const SearchRow shown = *row;
    std::optional<shopdata::Decimal> stock;
    if (!shopui::Guarded(this,
                         [&] { stock = shoplogic::StockOf(session_.Db().Lookups(), shown.key); }))
        return;
    const QString text = QString::fromUtf8(text::FindStockBefore) + Q(shown.name) +
                         QString::fromUtf8(text::FindStockBetween) + Q(shown.description) +
                         QString::fromUtf8(text::FindStockAfter) +
                         Q(shopdata::FormatQuantity(stock.value_or(shopdata::Decimal(0, 3))));
    message_.ShowMessage(text, QString::fromUtf8(shoplogic::text::Message4Caption));
    key_->setFocus();
}

} // namespace cashdesk
