/*
 * The article search dialog builds a shared search panel and hands it callbacks for searching, the
 * barcode box, row changes, Enter, stock and Esc. Choose resets the dialog, runs it modally and
 * returns the key that Take stored. searched_ records whether the list matches the key as typed:
 * Search and ShowStock set it, while editing the key, Esc and Choose clear it. EnterPressed uses
 * it to choose between searching and taking. Each database read goes through ShopGuarded, which
 * reports a failure in the info window.
 */
#include "TSearchForm.h"

#include "BulkChanges.h"
#include "OfficeTexts.h"
#include "SearchTexts.h"
#include "ShopLink.h"
#include "TInfo.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "Theme.h"
#include "WindowParts.h"

#include "RegionalFormats.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace backoffice {

using shoplogic::SearchRow;
namespace st = searchtext;

namespace {

// Reads the bytes as UTF-8, as QString::fromStdString does.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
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

    // The panel owns the key field, mode buttons, boxes and list. The dialog reaches them only
    // through search_, and reacts to the panel only through these calls.
    search_ = std::make_unique<shopui::SearchPanel>(
        this, layout,
        shopui::SearchColumnTitles{st::ColumnBarcode, st::ColumnArticleNumber, st::ColumnName,
                                   st::ColumnDescription, st::ColumnPrice, st::ColumnStock},
        shopui::SearchPanel::Calls{
            .searchAgain = [this] { Search(); },
            .barcodeClicked = [this](bool ticked) { BarcodeClicked(ticked); },
            .rowChanged = [this] { RowChanged(); },
            .enter = [this] { EnterPressed(); },
            .stock = [this] { ShowStock(); },
            .escape = [this] { EscPressed(); },
        });
    QLineEdit* key = search_->Key();
    // A double click takes the row, the same as the OK button.
    connect(search_->List(), &QTableView::doubleClicked, this, &TSearchForm::Take);

    layout->addWidget(search_->MoreNote());
    layout->addStretch();

    const shopui::parts::Buttons buttons = shopui::parts::AddOkCancel(this, layout);
    ok_ = buttons.ok;
    ok_->setText(st::Ok);
    buttons.cancel->setText(st::Cancel);
    // Enter is the key field's: it searches first and takes the row after.
    ok_->setAutoDefault(false);
    // OK starts disabled. RowChanged enables it only while the panel reports a selected row.
    ok_->setEnabled(false);
    connect(ok_, &QPushButton::clicked, this, &TSearchForm::Take);
    // textEdited fires only for the user's own typing, not for clear(). Typing therefore marks the
    // shown list as stale, and the next Enter searches instead of taking the old selection.
    connect(key, &QLineEdit::textEdited, this, [this] { searched_ = false; });
}

// The list is closed both before and after the modal run. std::exchange returns the chosen key and
// leaves chosen_ empty for the next call.
std::optional<std::int64_t> TSearchForm::Choose() {
    chosen_.reset();
    Key()->clear();
    CloseList();
    searched_ = false;
    Key()->setFocus();
    // Returns when Take accepts or Esc or Cancel rejects. Only Take sets chosen_.
    shopui::Dialogs::Current().Exec(*this);
    CloseList();
    return std::exchange(chosen_, std::nullopt);
}

// The result tells callers whether the work ran without an exception. On false they show nothing
// new.
template <class Work> bool TSearchForm::ShopGuarded(Work&& work) {
    return shopui::GuardedWith(std::forward<Work>(work), [this](const std::exception&) {
        info_.ShowMessage(QString(text::DatabaseHeading), QString(text::DatabaseFailed));
    });
}

// Typing "хляб" and pressing Enter searches and sets searched_. A second Enter, with a row
// selected, takes it.
void TSearchForm::EnterPressed() {
    if (searched_ && ok_->isEnabled())
        Take();
    else
        Search();
}

void TSearchForm::Search() {
    Key()->setFocus();
    // An empty key leaves the current list and searched_ as they are.
    if (Key()->text().isEmpty()) return;
    const shoplogic::SearchRequest request = search_->Request();
    const shoplogic::SearchOptions options = shoplogic::BackOfficeSearch;
    shoplogic::SearchResult result;
    const bool read = ShopGuarded(
        [&] { result = shoplogic::SearchArticles(shop_.Db().Lookups(), request, options); });
    // The old list is closed even when the read failed, so no stale rows stay shown, and the OK
    // state is checked again.
    CloseList();
    if (!read) return;
    searched_ = true;
    search_->ShowResult(std::move(result), options.limit);
}

void TSearchForm::BarcodeClicked(bool ticked) {
    // The barcodes are searched alone; unticking goes back to name and description.
    NameBox()->setChecked(!ticked);
    DescriptionBox()->setChecked(!ticked);
    NameBox()->setEnabled(!ticked);
    DescriptionBox()->setEnabled(!ticked);
    // Searches at once so the list follows the boxes. With an empty key nothing happens.
    Search();
}

void TSearchForm::CloseList() {
    search_->CloseList();
    RowChanged();
}

void TSearchForm::RowChanged() {
    ok_->setEnabled(search_->Selected() != nullptr);
}

void TSearchForm::Take() {
    const SearchRow* row = search_->Selected();
    if (!row) return;
    // The key is stored before accept() so that Choose can return it.
    chosen_ = row->key;
    Key()->clear();
    accept();
}

void TSearchForm::ShowStock() {
    const SearchRow* row = search_->Selected();
    if (!row) return;
    // A copy is taken so the heading and text do not rely on the panel's row storage during the
    // read and the message.
    const SearchRow shown = *row;
    std::optional<shopdata::Decimal> stock;
    // When the read fails, nothing is shown and searched_ keeps its value.
    if (!ShopGuarded([&] { stock = shoplogic::StockOf(shop_.Db().Lookups(), shown.key); })) return;
    // An article with no stock figure is shown as 0 to three decimal places.
    info_.ShowMessage(QString(st::StockHeading) + Q(shown.articleNumber),
                      QString(st::StockBefore) + Q(shown.description) + QString(st::StockBetween) +
                          Q(shopdata::FormatQuantity(stock.value_or(shopdata::Decimal(0, 3)))));
    // The next Enter takes the article whose stock was shown.
    searched_ = true;
    Key()->setFocus();
}

void TSearchForm::EscPressed() {
    // Esc works in two steps: a shown list is closed and the key emptied, and only an Esc with no
    // list rejects the dialog.
    if (!List()->isHidden()) {
        Key()->clear();
        searched_ = false;
        CloseList();
        return;
    }
    reject();
}

} // namespace backoffice
