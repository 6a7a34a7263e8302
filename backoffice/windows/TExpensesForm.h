#pragma once
// The expenses register, "ТАВРЕН [ Електронни отчети - Отчет на разходите ]": the shop's
// expenses under filters, the income and expense totals, each expense's note and delivery
// lines, paid and liability marks, adding, changing, deleting and printing.

#include "ExpenseRegister.h"
#include "ExpenseTexts.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace shopui {
class Grid;
class QueryModel;
class TAddExpense;
} // namespace shopui

namespace backoffice {

class ShopLink;
class TInfo;

class TExpensesForm : public QDialog {
  public:
    TExpensesForm(ShopLink& shop, TInfo& info, shopui::TAddExpense& expense,
                  QWidget* parent = nullptr);

    // Shows the window modally (maximized): every expense of the open shop, no box ticked, the
    // contragents and the totals read afresh.
    void Run();

    // The context menu's entries and the keys that run them. The marks act on the current row.
    void MarkCurrent(bool paid);
    void AddExpense();
    void ChangeCurrent();
    void DeleteSelected();
    // "Принт": the list as it is filtered, on the printer, or into this PDF file when one is
    // set (an empty name: the printer again).
    void Print();
    void SetPrintFile(const QString& pdf) { printFile_ = pdf; }

    QCheckBox* Box(ExpenseBox box) const { return boxes_[static_cast<std::size_t>(box)]; }
    QDateEdit* StartDate() const { return start_; }
    QDateEdit* EndDate() const { return end_; }
    QComboBox* Firms() const { return firms_; }
    shopui::Grid* List() const { return list_; }
    shopui::QueryModel& Model() const { return *model_; }
    shopui::QueryModel& LinesModel() const { return *linesModel_; }
    QPlainTextEdit* Notes() const { return notes_; }
    // The four totals in the order of ExpenseTotals.
    QLabel* Total(int which) const { return totals_[static_cast<std::size_t>(which)]; }
    QLabel* ShopName() const { return shopName_; }
    // The context menu as the right click shows it.
    QMenu& ContextMenu() const { return *menu_; }
    QAction* MarkLiabilityAction() const { return markLiability_; }
    QAction* MarkPaidAction() const { return markPaid_; }
    QAction* AddAction() const { return add_; }
    QAction* DeleteAction() const { return delete_; }
    QAction* ChangeAction() const { return change_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* CloseButton() const { return close_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    void BoxClicked(ExpenseBox box, bool on);
    // The widgets as the boxes' state has them, then the list and the totals read again.
    void ShowBoxes();
    void Refresh();
    // The list and its totals; the cursor on `key`, else on the first row. A failure is shown
    // with `heading` and `text`.
    void ReadList(const shopdata::Value& key, const char* heading = expensetext::Message001212,
                  const char* text = expensetext::ListFailed);
    void ShowDetails();
    // The list and totals read again, the expense `key` current.
    void Reselect(std::int64_t key);
    ExpenseFilter Filter() const;
    template <class Work> bool Guard(const char* heading, const char* text, Work&& work);

    ShopLink& shop_;
    TInfo& info_;
    shopui::TAddExpense& expense_;
    ExpenseBoxes state_;
    std::vector<ContragentChoice> contragents_;
    std::array<QCheckBox*, ExpenseBoxCount> boxes_{};
    QDateEdit* start_;
    QDateEdit* end_;
    QComboBox* firms_;
    QLabel* shopName_;
    shopui::QueryModel* model_;
    shopui::Grid* list_;
    std::array<QLabel*, 4> totals_{};
    QPlainTextEdit* notes_;
    shopui::QueryModel* linesModel_;
    shopui::Grid* lines_;
    QMenu* menu_;
    QAction* markLiability_;
    QAction* markPaid_;
    QAction* add_;
    QAction* delete_;
    QAction* change_;
    QPushButton* print_;
    QPushButton* close_;
    QString printFile_;
    bool showing_ = false; // the widgets are being set from the state: no reading meanwhile
};

} // namespace backoffice
