#pragma once
// The search window: finds an article by a part of its name, its description or its barcode and
// hands the chosen one to the window that asked, by its key. The first Enter searches, the
// second takes the selected row; typing closes the list again. Numeric-pad "*" shows the
// selected article's stock as it is at that moment.
//
// The barcode box searches the barcodes alone: ticking it runs that search and disables the name
// and description boxes and "Навсякъде . . . " (a barcode is looked for from its start or its
// end); while it stays ticked, Enter and the mode buttons search the barcodes again. Unticking
// it searches by name and description again.

#include "ArticleSearch.h"
#include "SearchPanel.h"

#include <QDialog>
#include <memory>
#include <optional>

class QPushButton;

namespace cashdesk {

class SaleSession;
class TLastBonError;

class TFindForm : public QDialog {
  public:
    // `message` shows the stock asked for with "*".
    TFindForm(SaleSession& session, TLastBonError& message);

    // Shows the search with `key` as its key (the sale window's barcode field text, or empty);
    // the chosen article, or nothing when cancelled.
    std::optional<shoplogic::FoundArticle> Ask(const QString& key);

    // The search states: key empty, typed but not searched, searched.
    enum State { KeyEmpty = 0, KeyTyped = 1, Searched = 2 };
    State CurrentState() const { return state_; }

    QLineEdit* Key() const { return search_->Key(); }
    QRadioButton* Mode(shoplogic::MatchMode mode) const { return search_->Mode(mode); }
    QCheckBox* NameBox() const { return search_->NameBox(); }
    QCheckBox* DescriptionBox() const { return search_->DescriptionBox(); }
    QCheckBox* BarcodeBox() const { return search_->BarcodeBox(); }
    QTableView* List() const { return search_->List(); }
    QPushButton* OkButton() const { return ok_; }
    // The description of the selected row, shown below the list.
    QString SelectedDescription() const;
    // The note that the list holds only the first rows found.
    QLabel* MoreNote() const { return search_->MoreNote(); }

  private:
    void KeyEdited(const QString& text);
    void EnterPressed();
    // False when the database could not be read (the error box said why).
    bool Search();
    // A click on a mode or a box: the same key searched again at once.
    void SearchAgain();
    void BarcodeClicked(bool ticked);
    void CloseList();
    void RowChanged();
    void Choose();
    void ShowStock();

    SaleSession& session_;
    TLastBonError& message_;
    State state_ = KeyEmpty;
    std::optional<shoplogic::FoundArticle> chosen_;

    std::unique_ptr<shopui::SearchPanel> search_;
    QLabel* selectedDescription_;
    QPushButton* ok_;
};

} // namespace cashdesk
