/*
 * Runs the modal article search and returns the chosen row. A search panel owns the key, the
 * modes, the boxes and the result list, and reports clicks and keys back through its Calls
 * callbacks. state_ tells whether the key is empty, typed or searched: Enter searches in KeyTyped
 * and chooses in Searched, while any edit of the key closes the list and falls back. RowChanged
 * keeps OK and the description label in step with the selection. Choose stores the row in chosen_,
 * which Ask returns once the dialog closes.
 */
#include "TFindForm.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "TLastBonError.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include "RegionalFormats.h"
#include "ShopTexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace cashdesk {

using shoplogic::MatchMode;
using shoplogic::SearchRow;

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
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

    search_ = std::make_unique<shopui::SearchPanel>(
        this, layout,
        shopui::SearchColumnTitles{text::FindColumnBarcode, text::FindColumnArticleNumber,
                                   text::FindColumnName, text::FindColumnDescription,
                                   text::FindColumnPrice, text::QuantityColumn},
        shopui::SearchPanel::Calls{
            .searchAgain = [this] { SearchAgain(); },
            .barcodeClicked = [this](bool ticked) { BarcodeClicked(ticked); },
            .rowChanged = [this] { RowChanged(); },
            .enter = [this] { EnterPressed(); },
            .stock = [this] { ShowStock(); },
            .upOrDown = [this] { Key()->selectAll(); },
        });
    QLineEdit* key = search_->Key();
    // Clicking a row selects the key text, so the next keystroke replaces the key.
    connect(search_->List(), &QTableView::clicked, key, &QLineEdit::selectAll);
    connect(search_->List(), &QTableView::doubleClicked, this, [this] {
        // A row can only be double-clicked in a shown list, so a typed key counts as searched.
        if (state_ == KeyTyped) state_ = Searched;
        Choose();
    });

    selectedDescription_ = new QLabel(this);
    selectedDescription_->setObjectName("SelectedDescription");
    layout->addWidget(selectedDescription_);
    layout->addWidget(search_->MoreNote());
    layout->addStretch();

    const shopui::parts::Buttons buttons = shopui::parts::AddOkCancel(this, layout);
    ok_ = buttons.ok;
    // Enter is the key field's: it searches first and chooses after.
    ok_->setAutoDefault(false);
    ok_->setEnabled(false);
    connect(ok_, &QPushButton::clicked, this, &TFindForm::Choose);
    connect(key, &QLineEdit::textEdited, this, &TFindForm::KeyEdited);
}

QString TFindForm::SelectedDescription() const {
    return selectedDescription_->text();
}

std::optional<shoplogic::FoundArticle> TFindForm::Ask(const QString& key) {
    chosen_.reset();
    Key()->setText(key);
    CloseList();
    // A prefilled key starts as typed, so the first Enter searches it.
    state_ = Key()->text().isEmpty() ? KeyEmpty : KeyTyped;
    Key()->setFocus();
    Key()->selectAll();
    shopui::Dialogs::Current().Exec(*this);
    CloseList();
    // chosen_ is set only in Choose, just before accept; exchange returns it and leaves it empty
    // for the next Ask.
    return std::exchange(chosen_, std::nullopt);
}

void TFindForm::KeyEdited(const QString& text) {
    CloseList();
    state_ = text.isEmpty() ? KeyEmpty : KeyTyped;
}

// The state moves to Searched only when the database was read, so after a failure the next Enter
// searches again.
void TFindForm::EnterPressed() {
    Key()->selectAll();
    if (Key()->text().isEmpty()) return;
    if (state_ == Searched) {
        Choose();
    } else if (state_ == KeyTyped && Search()) {
        state_ = Searched;
    }
}

bool TFindForm::Search() {
    const shoplogic::SearchRequest request = search_->Request();
    shoplogic::SearchResult result;
    const shoplogic::SearchOptions options = shoplogic::TillSearch;
    const bool read = shopui::Guarded(this, [&] {
        result = shoplogic::SearchArticles(session_.Db().Lookups(), request, options);
    });
    // The list is closed even on a failed read, so no rows of an earlier key stay shown.
    CloseList();
    if (!read) return false;
    search_->ShowResult(std::move(result), options.limit);
    return true;
}

// Runs on mode and box clicks; state_ is left as it was, and an empty key only gets the focus
// back.
void TFindForm::SearchAgain() {
    if (!Key()->text().isEmpty()) Search();
    Key()->setFocus();
}

void TFindForm::BarcodeClicked(bool ticked) {
    NameBox()->setEnabled(!ticked);
    DescriptionBox()->setEnabled(!ticked);
    QRadioButton* anywhere = Mode(MatchMode::Anywhere);
    anywhere->setEnabled(!ticked);
    // A checked Anywhere would stay selected while disabled, so StartsWith takes over.
    if (ticked && anywhere->isChecked()) Mode(MatchMode::StartsWith)->setChecked(true);
    SearchAgain();
}

void TFindForm::CloseList() {
    search_->CloseList();
    // OK and the description follow whatever selection the panel has after closing.
    RowChanged();
}

void TFindForm::RowChanged() {
    const SearchRow* row = search_->Selected();
    ok_->setEnabled(row != nullptr);
    selectedDescription_->setText(row ? Q(row->description) : QString());
}

void TFindForm::Choose() {
    const SearchRow* row = search_->Selected();
    if (!row) return;
    // Copied out before accept because Ask reads chosen_ only after Exec returns.
    chosen_ = row->Found();
    Key()->clear();
    accept();
}

void TFindForm::ShowStock() {
    const SearchRow* row = search_->Selected();
    if (!row) return;
    // The row is copied before the database read, and the message uses these values.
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
    Key()->setFocus();
}

} // namespace cashdesk
