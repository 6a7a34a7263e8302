#pragma once
// The goods-movement window, "ТАВРЕН [ Въвеждане на доставка ]": deliveries, write-outs and
// scrap entered as a list of pending lines and recorded with "Ok".
//
// An article is looked up by its barcode, its article number or in the article search (F1 in
// the barcode field: the window gives way to the search and comes back with the article loaded);
// Enter in the quantity field stages a line, and so does Enter in a code field while an article
// is loaded and a quantity typed, exactly the same way. A double-click loads a group for
// correction: its rows are replaced only when its quantity is staged again, so Esc keeps the
// line. "Ok" (or Enter in an empty code field) records the whole list at once; a delivery asks
// first whether the invoice is to be entered. "Отказ" (or Esc with no code typed) takes the
// office's pending lines back after a question. Everything written goes through the operations
// of GoodsMovement.h.

#include "GoodsMovement.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace shopui {
class TAddExpense;
template <class Record> class RecordTableModel;
} // namespace shopui

namespace backoffice {

class ShopLink;
class TInfo;
class TSearchForm;

class TIncommForm : public QDialog {
  public:
    TIncommForm(ShopLink& shop, TInfo& info, TSearchForm& search, shopui::TAddExpense& expense,
                QWidget* parent = nullptr);

    // Shows the window modally for the movement kind of the main window's entry.
    void Run(MovementKind kind);
    // Loads the article `key` as the search hands it over.
    void Select(std::int64_t key);

    // Esc and a close request outside the fields cancel as "Отказ" does.
    void reject() override;

    QLabel* Prompt() const { return prompt_; }
    QLineEdit* Barcode() const { return barcode_; }
    QLineEdit* ArticleNumber() const { return articleNumber_; }
    QLineEdit* Quantity() const { return quantity_; }
    QLineEdit* NameField() const { return name_; }
    QTableView* List() const { return list_; }
    // The name of the selected group's article, below the list.
    QLabel* SelectedName() const { return selectedName_; }
    QLabel* TotalQuantity() const { return totalQuantity_; }
    QLabel* Total() const { return total_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // The pending list as the window shows it.
    const PendingMovement& Pending() const { return pending_; }
    // The article the entry fields hold, if any.
    const std::optional<MovementArticle>& Loaded() const { return loaded_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool FormShow();
    bool CodeFieldKey(QLineEdit* field, const QKeyEvent* key);
    void LookUpByBarcode();
    void LookUpByNumber();
    // Loads the article found, or says there is none (`notFound`) and closes the quantity.
    void Load(const std::optional<MovementArticle>& found, const char* notFound);
    void ReleaseArticle();
    void AddLine();
    void RemoveSelected();
    void Correct(int row);
    void Record();
    void Cancel();
    void ClearEntry();
    void Refresh();
    void MoveSelection(int by);
    void SelectionChanged();
    int SelectedRow() const;
    void ShowRefusal(const Refusal& refusal);
    template <class Work> bool ShopGuarded(Work&& work);

    ShopLink& shop_;
    TInfo& info_;
    TSearchForm& search_;
    shopui::TAddExpense& expense_;
    MovementKind kind_ = MovementKind::Delivery;
    PendingMovement pending_;
    std::optional<MovementArticle> loaded_;
    // The group a double-click loaded; its rows go when the new quantity is staged.
    std::optional<Correction> correction_;
    // F1 ended the window's turn to let the search in; Run shows it again.
    bool searching_ = false;

    QLabel* prompt_;
    QLineEdit* barcode_;
    QLineEdit* articleNumber_;
    QLineEdit* quantity_;
    QLineEdit* groupName_;
    QLineEdit* groupNumber_;
    QLineEdit* name_;
    QLineEdit* description_;
    QLineEdit* buyPrice_;
    QLineEdit* price_;
    QLineEdit* taxGroup_;
    QTableView* list_;
    shopui::RecordTableModel<MovementGroup>* model_;
    QLabel* selectedName_;
    QLabel* totalQuantity_;
    QLabel* totalLabel_;
    QLabel* total_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace backoffice
