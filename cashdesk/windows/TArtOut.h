#pragma once
// The manual write-out ("ИЗПИС."): articles taken off the stock one by one. Each line moves the
// stock at once and waits as a pending row, shared with the other tills, until "Запис" records
// the list or "Отказ" takes every pending line back.

#include "ArticleSearch.h"
#include "TableModel.h"
#include "WriteOutLines.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace cashdesk {

class SaleSession;
class TLastBonError;

class TArtOut : public QDialog {
  public:
    TArtOut(SaleSession& session, TLastBonError& message);

    // F1 in the barcode field: the article search; the chosen article (by key) or nothing.
    std::function<std::optional<shoplogic::FoundArticle>(const QString& key)> search;

    bool Ask(); // modal; true when recorded (closed with OK)

    // Esc and the window's close box cancel: every pending line is taken back.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The article being entered, as the catalogue has it.
    struct Loaded {
        shoplogic::OutgoingArticle article;
        QString groupName, groupNumber, taxGroup, buyPrice, price;
    };

    void FormShow();
    void LookUpByBarcode();
    void LookUpByArticleNumber();
    void LookUpByKey(std::int64_t key);
    // Shows the article found, or says there is none and clears the entry.
    void Show(const std::optional<Loaded>& found);
    void AddLine();
    void RemoveSelected();
    void Correct(int row);
    void Record();
    void Cancel();
    void ClearEntry();
    void Refresh();
    void MoveSelection(int by);
    shoplogic::PeriodOpener Station() const;

    SaleSession& session_;
    TLastBonError& message_;
    std::optional<Loaded> loaded_;
    shoplogic::PendingWriteOuts pending_;
    bool closing_ = false;

    QLineEdit* barcode_;
    QLineEdit* articleNumber_;
    QLineEdit* name_;
    QLineEdit* description_;
    QLineEdit* groupName_;
    QLineEdit* groupNumber_;
    QLineEdit* taxGroup_;
    QLineEdit* buyPrice_;
    QLineEdit* price_;
    QLineEdit* quantity_;
    QTableView* list_;
    shopui::RecordTableModel<shoplogic::PendingWriteOut>* model_;
    QLabel* total_;
    QPushButton* ok_;
    QPushButton* record_;
    QPushButton* cancel_;
};

} // namespace cashdesk
