#pragma once
// The back office's article search, "ТАВРЕН [ приблизително търсене ]": an article found by a
// part of its name, its description or its barcode, handed to the goods-movement window.
//
// Enter searches, and once the list is read for the key as it stands, takes the selected row.
// A click on a mode or a box searches again at once, the same way as Enter. Ticking the barcode
// box unticks and disables the name and description boxes, so the barcodes are searched alone;
// with several boxes ticked name and description win over the barcode. Numeric-pad "*" shows
// the selected article's stock as it is at that moment. Esc closes a shown result first and the
// window after.

#include "ArticleSearch.h"
#include "SearchPanel.h"

#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>

class QPushButton;

namespace backoffice {

class ShopLink;
class TInfo;

class TSearchForm : public QDialog {
  public:
    TSearchForm(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Shows the window modally; the key of the chosen article, nothing when it was left with
    // "Отказ" or Esc.
    std::optional<std::int64_t> Choose();

    QLineEdit* Key() const { return search_->Key(); }
    QRadioButton* Mode(shoplogic::MatchMode mode) const { return search_->Mode(mode); }
    QCheckBox* NameBox() const { return search_->NameBox(); }
    QCheckBox* DescriptionBox() const { return search_->DescriptionBox(); }
    QCheckBox* BarcodeBox() const { return search_->BarcodeBox(); }
    QTableView* List() const { return search_->List(); }
    QPushButton* OkButton() const { return ok_; }
    // The rows the list shows.
    const std::vector<shoplogic::SearchRow>& Rows() const { return search_->Rows(); }
    // The list was read for the key as it stands (the next Enter takes the selected row).
    bool Searched() const { return searched_; }

  private:
    void EnterPressed();
    void Search();
    void BarcodeClicked(bool ticked);
    void CloseList();
    void RowChanged();
    void Take();
    void ShowStock();
    void EscPressed();
    template <class Work> bool ShopGuarded(Work&& work);

    ShopLink& shop_;
    TInfo& info_;
    bool searched_ = false;
    std::optional<std::int64_t> chosen_;

    std::unique_ptr<shopui::SearchPanel> search_;
    QPushButton* ok_;
};

} // namespace backoffice
