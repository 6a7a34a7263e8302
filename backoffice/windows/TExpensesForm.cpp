/*
 * Builds the expenses register window and keeps its filters, list, totals and details in step. Box
 * clicks, date changes and firm choices update the ExpenseBoxes state. ShowBoxes then copies that
 * state back onto the widgets, and Refresh reads the list and totals again, followed by the
 * current expense's note and delivery lines. The showing_ flag marks the stretches where the code,
 * not the user, sets widgets, so that their signals read nothing meanwhile. Each database call
 * runs through Guard, which shows a message box when the work throws. The context menu and keys on
 * the list add, change, mark, delete or print, then read the list again.
 */
#include "TExpensesForm.h"

#include "ReportParts.h"

#include "ExpenseTexts.h"
#include "ShopLink.h"
#include "TInfo.h"
#include "WaitCursor.h"

#include "Dialogs.h"
#include "Grid.h"
#include "Guarded.h"
#include "QueryModel.h"
#include "ReportPrint.h"
#include "TAddExpense.h"
#include "TPrintGrid.h"
#include "Theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

namespace et = expensetext;

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The list's columns; the sum is drawn in green when the expense is paid, in red otherwise.
enum ListColumn { ColDate, ColSum, ColInvoice, ColTax, ColBulstat, ColCompany, ColAddress1 };

std::vector<shopui::QueryColumn> ListColumns() {
    using shopui::Left;
    using shopui::Right;
    // The last column stretches to take the width the fixed columns leave.
    return {
        {et::Date, 10, Left, "EXPENSE_DATE", shopui::DateValue},
        {et::Sum, 10, Right, "EXPENSE_SUM", shopui::Number(2)},
        {et::Invoice, 14, Left, "EXPENSE_DOC"},
        {et::TaxNumber, 14, Left, "TAXNUMBER"},
        {et::Bulstat, 14, Left, "BULSTAT"},
        {et::Company, 26, Left, "OFICENAME"},
        {et::Address1, 20, Left, "ADDRESS1"},
        {et::Address2, shopui::Stretch, Left, "ADDRESS2"},
    };
}

// The printed list's columns.
std::vector<shopui::QueryColumn> PrintColumns() {
    using shopui::Left;
    using shopui::Right;
    // Compared with the shown list, the sum moves to the last column, the operator's name is
    // added, and only the first address line is kept.
    return {
        {et::Date, 10, Left, "EXPENSE_DATE", shopui::DateValue},
        {et::Invoice, 14, Left, "EXPENSE_DOC"},
        {et::TaxNumber, 14, Left, "TAXNUMBER"},
        {et::Bulstat, 14, Left, "BULSTAT"},
        {et::Company, 26, Left, "OFICENAME"},
        {et::PrintAddress, 20, Left, "ADDRESS1"},
        {et::PrintOperator, 16, Left, "OPERATORNAME"},
        {et::PrintSum, 10, Right, "EXPENSE_SUM", shopui::Number(2)},
    };
}

std::vector<shopui::QueryColumn> LineColumns() {
    using shopui::Left;
    using shopui::Right;
    // Quantities are shown with three decimals and prices with two.
    return {
        {et::Date, 10, Left, "SUPLYDATE", shopui::DateValue},
        {et::Articul, 12, Left, "SUPPLYARTNUM"},
        {et::Name, 20, Left, "SUPPLYYITEM"},
        {et::Description, shopui::Stretch, Left, "SUPPLYDESCRIPTION"},
        {et::Quantity, 10, Right, "SUPPLYCOL", shopui::Number(3)},
        {et::Price, 10, Right, "SUPPLYMONEY", shopui::Number(2)},
    };
}

class ExpenseModel : public shopui::QueryModel {
  public:
    using shopui::QueryModel::QueryModel;
    // Only the sum column's text colour is changed, from the row's PAYED value; every other role
    // and column goes to the base model.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::ForegroundRole && index.isValid() && index.column() == ColSum)
            return QColor(IsPaid(ValueAt(index.row(), "PAYED")) ? Qt::darkGreen : Qt::red);
        return shopui::QueryModel::data(index, role);
    }
};

// Both tables are indexed by ExpenseBox, because the constructor casts each position to that enum;
// their order must follow it.
constexpr const char* BoxNames[ExpenseBoxCount] = {
    "StartBox",      "EndBox",   "FirmBox",   "ByInvoicesBox", "WithoutInvoicesBox",
    "DeliveriesBox", "OtherBox", "UnpaidBox", "PaidBox"};
constexpr const char* BoxTexts[ExpenseBoxCount] = {
    et::StartDate,  et::EndDate, et::ToFirm, et::ByInvoices, et::WithoutInvoices,
    et::Deliveries, et::Other,   et::Unpaid, et::Paid};

} // namespace

TExpensesForm::TExpensesForm(ShopLink& shop, TInfo& info, shopui::TAddExpense& expense,
                             QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info), expense_(expense) {
    setObjectName("TExpensesForm");
    setWindowTitle(et::Caption);
    auto* layout = new QVBoxLayout(this);
    shopName_ = reportparts::AddHead(this, layout, et::Heading);

    for (int i = 0; i < ExpenseBoxCount; ++i) {
        auto* box = new QCheckBox(BoxTexts[i], this);
        box->setObjectName(BoxNames[i]);
        boxes_[static_cast<std::size_t>(i)] = box;
        const auto which = static_cast<ExpenseBox>(i);
        // clicked, unlike toggled, is not emitted by setChecked, so ShowBoxes does not loop back
        // into BoxClicked.
        connect(box, &QCheckBox::clicked, this, [this, which](bool on) { BoxClicked(which, on); });
    }
    start_ = reportparts::DateField(this, "StartDate");
    end_ = reportparts::DateField(this, "EndDate");
    firms_ = new QComboBox(this);
    firms_->setObjectName("Firms");
    firms_->setMinimumContentsLength(36);
    // The filter catches Esc, Del and Backspace on the drop-down to empty the firm choice.
    firms_->installEventFilter(this);
    auto* filters = new QGridLayout;
    filters->addWidget(Box(ExpenseBox::Start), 0, 0);
    filters->addWidget(start_, 0, 1);
    filters->addWidget(Box(ExpenseBox::End), 0, 2);
    filters->addWidget(end_, 0, 3);
    filters->addWidget(Box(ExpenseBox::Firm), 1, 0);
    filters->addWidget(firms_, 1, 1, 1, 3);
    auto* kinds = new QHBoxLayout;
    for (ExpenseBox b :
         {ExpenseBox::ByInvoices, ExpenseBox::WithoutInvoices, ExpenseBox::Deliveries,
          ExpenseBox::Other, ExpenseBox::Unpaid, ExpenseBox::Paid})
        kinds->addWidget(Box(b));
    kinds->addStretch();
    // The row of kind boxes spans all five columns; column 4 stretches to take the spare width.
    filters->addLayout(kinds, 2, 0, 1, 5);
    filters->setColumnStretch(4, 1);
    layout->addLayout(filters);
    for (QDateEdit* field : {start_, end_})
        connect(field, &QDateEdit::dateChanged, this, [this] {
            if (!showing_) Refresh();
        });
    // activated comes only from a choice by the user, not from setCurrentIndex in ShowBoxes.
    connect(firms_, &QComboBox::activated, this, [this](int index) {
        if (showing_) return;
        state_.Choose(index, static_cast<int>(contragents_.size()));
        ShowBoxes();
        Refresh();
    });

    model_ = new ExpenseModel(ListColumns(), this);
    list_ = new shopui::Grid(model_, this);
    list_->setObjectName("List");
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter gives Insert and Shift+Del on the list to AddExpense and DeleteSelected.
    list_->installEventFilter(this);
    // The list gets stretch 3 against 2 for the details row below it.
    layout->addWidget(list_, 3);
    // Each move of the cursor reads that expense's note and delivery lines.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowDetails(); });
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { ChangeCurrent(); });

    auto* totals = new QGridLayout;
    const char* totalTexts[] = {et::Income, et::Expenses, et::Difference, et::Liabilities};
    const char* totalNames[] = {"Income", "Expenses", "Difference", "Liabilities"};
    // Income and Expenses go in rows 0 and 1 of columns 0–1, and Difference and Liabilities in
    // rows 0 and 1 of columns 2–3.
    for (int i = 0; i < 4; ++i) {
        totals->addWidget(new QLabel(totalTexts[i], this), i % 2, (i / 2) * 2);
        auto* value = new QLabel(this);
        value->setObjectName(totalNames[i]);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance("0000000000.00"));
        totals_[static_cast<std::size_t>(i)] = value;
        totals->addWidget(value, i % 2, (i / 2) * 2 + 1);
    }
    totals->setColumnStretch(4, 1);
    layout->addLayout(totals);

    auto* details = new QHBoxLayout;
    auto* notesColumn = new QVBoxLayout;
    notesColumn->addWidget(new QLabel(et::Notes, this));
    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName("Notes");
    notes_->setReadOnly(true);
    notesColumn->addWidget(notes_);
    details->addLayout(notesColumn, 1);
    auto* linesColumn = new QVBoxLayout;
    linesColumn->addWidget(new QLabel(et::DeliveryLines, this));
    linesModel_ = new shopui::QueryModel(LineColumns(), this);
    lines_ = new shopui::Grid(linesModel_, this);
    lines_->setObjectName("Lines");
    linesColumn->addWidget(lines_);
    details->addLayout(linesColumn, 2);
    layout->addLayout(details, 2);

    menu_ = new QMenu(this);
    markLiability_ = menu_->addAction(et::MarkLiability);
    markPaid_ = menu_->addAction(et::MarkPaid);
    add_ = menu_->addAction(et::AddExpense);
    add_->setShortcut(QKeySequence(Qt::Key_Insert));
    delete_ = menu_->addAction(et::DeleteExpenses);
    delete_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    change_ = menu_->addAction(et::ChangeExpense);
    connect(markLiability_, &QAction::triggered, this, [this] { MarkCurrent(false); });
    connect(markPaid_, &QAction::triggered, this, [this] { MarkCurrent(true); });
    connect(add_, &QAction::triggered, this, &TExpensesForm::AddExpense);
    connect(delete_, &QAction::triggered, this, &TExpensesForm::DeleteSelected);
    connect(change_, &QAction::triggered, this, &TExpensesForm::ChangeCurrent);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(list_->viewport()->mapToGlobal(at)); });

    const reportparts::PrintClose buttons = reportparts::AddPrintClose(
        this, layout, [this] { Print(); }, QDialog::Accepted);
    print_ = buttons.print;
    close_ = buttons.close;
}

template <class Work>
bool TExpensesForm::Guard(const char* heading, const char* text, Work&& work) {
    // Callers treat a false result as a failed read and leave things as they were; on a
    // std::exception the given heading and text are shown.
    return shopui::GuardedWith(std::forward<Work>(work), [&](const std::exception&) {
        info_.ShowMessage(QString(heading), QString(text));
    });
}

void TExpensesForm::Run() {
    // With no open shop, the window is not shown at all.
    if (!shop_.IsOpen()) return;
    shopName_->setText(Q(shop_.StatusText()));
    state_ = ExpenseBoxes{};
    // While showing_ is set, the date and firm resets below trigger no reading.
    showing_ = true;
    start_->setDate(QDate::currentDate());
    end_->setDate(QDate::currentDate());
    firms_->clear();
    contragents_.clear();
    model_->Clear();
    linesModel_->Clear();
    // One message when the shop cannot be read; the window opens empty all the same.
    const bool read = Guard(et::Message001212, et::ListFailed, [&] {
        contragents_ = ExpenseContragents(shop_.Db());
        for (const ContragentChoice& c : contragents_)
            firms_->addItem(Q(c.company) + "  " + Q(c.bulstat));
    });
    showing_ = false;
    ShowBoxes();
    // A null key puts the cursor on the first row; after a failed contragent read, the list is not
    // read at all.
    if (read) ReadList({});
    ShowDetails();
    reportparts::Maximize(this);
    list_->setFocus();
    shopui::Dialogs::Current().Exec(*this);
}

ExpenseFilter TExpensesForm::Filter() const {
    return state_.Filter(reportparts::DateOf(start_), reportparts::DateOf(end_), contragents_);
}

void TExpensesForm::BoxClicked(ExpenseBox box, bool on) {
    if (showing_) return;
    // The contragent count lets the state check the firm choice and decide whether the firm box
    // may be enabled.
    state_.Set(box, on, static_cast<int>(contragents_.size()));
    ShowBoxes();
    Refresh();
}

void TExpensesForm::ShowBoxes() {
    // Setting the widgets must not start a read from their signals.
    showing_ = true;
    for (int i = 0; i < ExpenseBoxCount; ++i)
        boxes_[static_cast<std::size_t>(i)]->setChecked(state_.ticked[static_cast<std::size_t>(i)]);
    start_->setEnabled(state_.Ticked(ExpenseBox::Start));
    end_->setEnabled(state_.Ticked(ExpenseBox::End));
    Box(ExpenseBox::Firm)->setEnabled(state_.firmEnabled);
    firms_->setEnabled(state_.firmEnabled);
    Box(ExpenseBox::WithoutInvoices)->setEnabled(state_.withoutInvoicesEnabled);
    firms_->setCurrentIndex(state_.chosen);
    showing_ = false;
}

void TExpensesForm::Refresh() {
    if (!shop_.IsOpen()) return;
    // The current expense stays current when it is still in the list.
    ReadList(list_->CurrentKey());
    ShowDetails();
}

void TExpensesForm::ReadList(const shopdata::Value& key, const char* heading, const char* text) {
    // The totals are cleared first, so a failed read leaves them blank rather than stale.
    for (QLabel* label : totals_)
        label->clear();
    // The list and its totals from one snapshot, so that they agree while the tills book.
    const ExpenseFilter filter = Filter();
    std::optional<ExpenseRegisterData> data;
    // On failure the shown list is left as it was.
    if (!Guard(heading, text, [&] { data = ReadExpenseRegister(shop_.Db(), filter); })) return;
    model_->Show(shop_.Db(), ExpenseListQuery(filter), 0, std::move(data->rows));
    // If the old key is missing or is no longer in the list, the cursor goes to the first row.
    if (key.IsNull() || !list_->SetCurrentKey(key)) list_->SetCurrentKey(model_->KeyAt(0));
    const ExpenseTotals& t = data->totals;
    // This order matches totals_: Income, Expenses, Difference, Liabilities.
    const shopdata::Decimal* figures[] = {&t.income, &t.expenses, &t.difference, &t.liabilities};
    for (std::size_t i = 0; i < totals_.size(); ++i)
        totals_[i]->setText(Q(figures[i]->ToString(2)));
}

void TExpensesForm::ShowDetails() {
    if (!shop_.IsOpen()) return;
    const shopdata::Value key = list_->CurrentKey();
    // With no current row the id is -1, and the details stay empty.
    const std::int64_t id = key.IsNull() ? -1 : key.AsInt();
    notes_->clear();
    if (id < 0) {
        linesModel_->Clear();
        return;
    }
    // A failed note read does not stop the lines from being read; an expense with no note shows an
    // empty text.
    Guard(et::ExpenseFailedHeading, et::DetailsFailed,
          [&] { notes_->setPlainText(Q(ExpenseNotes(shop_.Db(), id).value_or(std::string()))); });
    if (!Guard(et::LinesFailedHeading, et::DetailsFailed,
               [&] { linesModel_->Open(shop_.Db(), DeliveryLinesQuery(id)); }))
        linesModel_->Clear();
}

void TExpensesForm::Reselect(std::int64_t key) {
    // A failure here is shown under the refresh heading instead of the list one.
    ReadList(shopdata::Value(key), et::RefreshHeading, et::RefreshFailed);
    ShowDetails();
}

void TExpensesForm::MarkCurrent(bool paid) {
    const shopdata::Value key = list_->CurrentKey();
    if (key.IsNull() || !shop_.IsOpen()) return;
    bool marked = false;
    if (!Guard(et::Message001412, et::MarkFailed,
               [&] { marked = MarkExpense(shop_.Db(), key.AsInt(), paid); }))
        return;
    // A false result means the expense was not there to mark; the list is still read again so that
    // it shows this.
    if (!marked) info_.ShowMessage(QString(et::Message001412), QString(et::ExpenseGone));
    Reselect(key.AsInt());
}

void TExpensesForm::AddExpense() {
    // Nothing is read again when the add is cancelled.
    if (!shop_.IsOpen()) return;
    // The new expense is known by the key its insert returned, not by being the newest.
    if (const std::optional<std::int64_t> key = expense_.AskOfficeNew()) Reselect(*key);
}

void TExpensesForm::ChangeCurrent() {
    const shopdata::Value key = list_->CurrentKey();
    if (key.IsNull() || !shop_.IsOpen()) return;
    // The list is read again only when the change dialog reports a save.
    if (expense_.AskOfficeChange(key.AsInt())) Reselect(key.AsInt());
}

void TExpensesForm::DeleteSelected() {
    if (!shop_.IsOpen()) return;
    std::vector<shopdata::Value> keys = list_->SelectedKeys();
    const shopdata::Value current = list_->CurrentKey();
    // With no selection the current row is deleted; with neither, nothing happens.
    if (keys.empty() && !current.IsNull()) keys.push_back(current);
    if (keys.empty()) return;
    // The question changes with the count, so deleting a single selected row asks the one-row
    // question.
    const char* question = keys.size() > 1 ? et::ConfirmDeleteMany : et::ConfirmDeleteOne;
    if (!info_.Ask(QString(et::ConfirmHeading), QString(question))) return;
    std::vector<std::int64_t> ids;
    for (const shopdata::Value& k : keys)
        ids.push_back(k.AsInt());
    Guard(text::DatabaseHeading, text::DatabaseFailed, [&] { DeleteExpenses(shop_.Db(), ids); });
    // The list is read again whether or not the delete failed; a deleted current row moves the
    // cursor to the first row.
    Refresh();
}

void TExpensesForm::Print() {
    if (!shop_.IsOpen()) return;
    // The printed columns differ from the shown ones: a list of its own over the same filter,
    // read whole.
    shopui::QueryModel printed(PrintColumns(), nullptr, shopui::QueryModel::AllRows);
    // The whole list is read on its own, so the shown model and its cursor stay untouched.
    if (!Guard(et::Message001212, et::ListFailed,
               [&] { printed.Open(shop_.Db(), ExpenseListQuery(Filter())); }))
        return;
    shopui::TPrintGrid print;
    print.PrintOrientation = QPageLayout::Landscape;
    // An empty printFile_ sends the list to the printer; a file name writes a PDF instead.
    PrintList(printed, print, {et::PrintTitle, "expenses"}, info_, printFile_);
}

bool TExpensesForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == firms_) {
        // Esc, Del or Backspace empty the drop-down and untick its box.
        if (key->key() != Qt::Key_Escape && key->key() != Qt::Key_Delete &&
            key->key() != Qt::Key_Backspace)
            return false;
        // The firm choice is emptied and its box unticked in the state, then the widgets and the
        // list follow.
        state_.EmptyFirm();
        ShowBoxes();
        Refresh();
        return true;
    }
    if (watched != list_) return QDialog::eventFilter(watched, event);
    // Insert with any modifier held is passed on.
    if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
        AddExpense();
        return true;
    }
    // Every Del on the list is consumed, but only Shift+Del deletes; a plain Del does nothing.
    if (key->key() == Qt::Key_Delete) {
        if (key->modifiers() == Qt::ShiftModifier) DeleteSelected();
        return true;
    }
    return false;
}

void TExpensesForm::done(int result) {
    {
        // Both models are emptied under the wait cursor before the base class ends the modal loop.
        WaitCursor wait;
        model_->Clear();
        linesModel_->Clear();
    }
    QDialog::done(result);
}

} // namespace backoffice
