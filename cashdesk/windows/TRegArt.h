#pragma once
// The delivery window: the operator scans or types the code of each delivered article, checks
// its prices and types the quantity; OK books the line (the stock rises at once) and the line
// waits in the pending list, shared with the other tills, until "Запис" records the delivery
// (against an invoice, as a purchase from the till's cash, or on consignment) or "Отказ"
// cancels it. A code that is not in the catalogue registers a new article, for an operator
// allowed to.
//
// Keys: Enter looks up the code typed (barcode, else article number) and books the line once OK
// is enabled; F1 in the barcode field opens the article search; the arrows in the entry fields
// move through the pending list; Del or the keypad's "." in the list reverses the selected line,
// a double click takes it back into the fields for correction; Esc in an entry field with the
// article number empty cancels the pending lines, else it clears the entry.

#include "ArticleSearch.h"
#include "DeliveryLines.h"
#include "NewArticle.h"
#include "TableModel.h"

#include "Decimal.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace cashdesk {

class SaleSession;
class TLastBonError;
class TSecondTrue;
class TSol_OR_Supply;

using PendingListModel = shopui::RecordTableModel<shoplogic::PendingLine>;

class TRegArt : public QDialog {
  public:
    TRegArt(SaleSession& session, TLastBonError& message, TSecondTrue& question);
    ~TRegArt() override;

    // F1 in the barcode field: the article search; the chosen article or nothing.
    std::function<std::optional<shoplogic::FoundArticle>(const QString& key)> search;
    // "Запис" by invoice: opens the expense window in delivery mode with the delivery total;
    // `alsoBook` adds the marking of the lines to the expense's booking. True when saved.
    std::function<bool(const shopdata::Decimal& total,
                       std::function<void(shoplogic::PeriodBooking&)> alsoBook)>
        recordByInvoice;
    void Ask(); // modal; returns when the window closes

    // The parts the tests reach, by the names the window gives them too.
    QLineEdit* BarCode() const { return barcode_; }
    QLineEdit* ArticleNumber() const { return number_; }
    QLineEdit* ItemName() const { return name_; }
    QLineEdit* Description() const { return description_; }
    QComboBox* Groups() const { return groups_; }
    QComboBox* TaxGroups() const { return taxGroups_; }
    QLineEdit* BuyPrice() const { return buyPrice_; }
    QLineEdit* Price() const { return price_; }
    QLineEdit* Quantity() const { return quantity_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* RecordButton() const { return record_; }
    QPushButton* CancelButton() const { return cancel_; }
    QTableView* PendingList() const { return list_; }
    QLabel* TotalQuantity() const { return totalQuantity_; }
    QLabel* Total() const { return total_; }
    const shoplogic::PendingDelivery& Pending() const { return pending_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class State { WaitingForCode, Existing, New };

    void FormShow();
    shoplogic::PeriodOpener Station() const;
    bool MayTypeNumbers() const;  // ACCESS 2 and below
    bool MayChangePrices() const; // all but ACCESS 3
    bool MayRegister() const;     // ACCESS 0 or PTR4
    // The look-ups: by barcode (else article number), by article number, by the search's key.
    void Selected1();
    void Selected5();
    void Selected2();
    void Found(const std::optional<shoplogic::DeliveryArticle>& article, bool pricesOpen);
    void LoadExisting(const shoplogic::DeliveryArticle& article, bool pricesOpen);
    void StartNewArticle();
    void ReadGroups();
    void ProposeNumber();
    void AddDeliveryLine();
    void RemoveDeliveryLine();
    void Correction(int row);
    void CancelDelivery();
    void RecordDelivery();
    void ReadList();
    void WaitForCode();
    void UpdateOk();
    void MoveInList(int step);
    const shoplogic::PendingLine* SelectedLine() const;
    void Refused(const shoplogic::Refusal& refusal);

    SaleSession& session_;
    TLastBonError& message_;
    TSecondTrue& question_;
    TSol_OR_Supply* kind_;

    State state_ = State::WaitingForCode;
    std::optional<shoplogic::DeliveryArticle> article_;
    bool pricesOpen_ = false;
    std::vector<shoplogic::ArticleGroup> groupRows_;
    std::optional<std::string> proposedFrom_;
    std::optional<std::string> proposal_;
    shoplogic::PendingDelivery pending_;

    QLineEdit* barcode_;
    QLineEdit* number_;
    QLineEdit* name_;
    QLineEdit* description_;
    QComboBox* groups_;
    QComboBox* taxGroups_;
    QLineEdit* buyPrice_;
    QLineEdit* price_;
    QLineEdit* quantity_;
    QPushButton* ok_;
    QPushButton* record_;
    QPushButton* cancel_;
    QTableView* list_;
    PendingListModel* model_;
    QLabel* totalQuantity_;
    QLabel* total_;
};

} // namespace cashdesk
