/*
 * Shows one enquiry at a time as a read-only grid. Six query-backed grids sit in a stack: sales,
 * stock, delivery dates, turnovers, expenses, and the lines of one delivery. Current() picks the
 * grid in view from page_ and deliveryLines_. Ask fills the period, group and shop fields,
 * ShowPage sets which header parts show, and RunPage runs the page's statement from the enquiry
 * module into that grid's model. Period or group changes rerun only the pages that use them.
 * MoveInGrid gives the numeric pad's movement keys and reads more rows before a jump past the ones
 * already read.
 */
#include "TCheckUpWindow.h"

#include "Dialogs.h"
#include "EnquiryTexts.h"
#include "Guarded.h"
#include "QtDates.h"
#include "QueryModel.h"
#include "SaleSession.h"
#include "Theme.h"
#include "WindowParts.h"

#include "RegionalFormats.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace cashdesk {

using enquiry::Enquiry;
using shopui::QueryColumn;
namespace t = enquirytext;

namespace {

// Three decimals for every numeric column in these grids.
const shopui::ValueFormat Number = shopui::Number(3);

std::vector<QueryColumn> SalesColumns() {
    return {
        {t::SalesArtnum, 10, shopui::Left, "ARTNUM"},
        {t::SalesName, shopui::Stretch, shopui::Left, "ITEM"},
        {t::SalesDescription, 20, shopui::Left, "DESCRIPTION"},
        {t::SalesPrice, 10, shopui::Right, "PRICE", Number},
        {t::SalesQuantity, 10, shopui::Right, "SUMA1", Number},
        {t::SalesAmount, 11, shopui::Right, "SUMA", Number},
        {t::SalesTax, 3, shopui::Left, "INVOICE"},
    };
}

std::vector<QueryColumn> StockColumns() {
    return {
        {t::StockBarcode, 13, shopui::Left, "BARCODE"},
        {t::StockArtnum, 10, shopui::Left, "ARTNUM"},
        {t::StockName, shopui::Stretch, shopui::Left, "ITEM"},
        {t::StockDescription, 20, shopui::Left, "DESCRIPTION"},
        {t::StockBuyPrice, 10, shopui::Right, "BUY_PRICE", Number},
        {t::StockPrice, 10, shopui::Right, "PRICE", Number},
        {t::StockGroup, 4, shopui::Left, "GRP_NUM"},
        {t::StockGroupName, 14, shopui::Left, "GRP_NAME"},
        {t::StockQuantity, 10, shopui::Right, "COL", Number},
    };
}

std::vector<QueryColumn> DateColumns() {
    return {
        {t::DeliveryDate, 10, shopui::Left, "SUPLYDATE", shopui::DateValue},
        {t::DeliveryTotal, shopui::Stretch, shopui::Right, "SUPPLYCOL", Number},
    };
}

std::vector<QueryColumn> LineColumns() {
    return {
        {t::DeliveryArtnum, 10, shopui::Left, "SUPPLYARTNUM"},
        {t::DeliveryBarcode, 13, shopui::Left, "SUPPLYBARCODE"},
        {t::DeliveryName, shopui::Stretch, shopui::Left, "SUPPLYYITEM"},
        {t::DeliveryDescription, 20, shopui::Left, "SUPPLYDESCRIPTION"},
        {t::DeliveryQuantity, 10, shopui::Right, "SUPPLYCOL", Number},
        {t::DeliveryAccepted, 10, shopui::Right, "CASHIER_COUNT", Number},
    };
}

std::vector<QueryColumn> TurnoverColumns() {
    return {
        {t::TurnoverDate, 10, shopui::Left, "R_DATE", shopui::DateValue},
        {t::TurnoverReport, 11, shopui::Right, "REPORT", Number},
        {t::TurnoverNonFiscal, 11, shopui::Right, "NONFISCALREPORT", Number},
        {t::TurnoverExpense, 11, shopui::Right, "EXPENSE", Number},
        {t::TurnoverRemainder, 11, shopui::Right, "REMAINDER", Number},
        {t::TurnoverOperator, shopui::Stretch, shopui::Left, "NAME"},
    };
}

std::vector<QueryColumn> ExpenseColumns() {
    return {
        {t::ExpenseDate, 10, shopui::Left, "EXPENSE_DATE", shopui::DateValue},
        {t::ExpenseTime, 8, shopui::Left, "EXPENSE_TIME"},
        {t::ExpenseDoc, 14, shopui::Left, "EXPENSE_DOC"},
        {t::ExpenseSum, 11, shopui::Right, "EXPENSE_SUM", Number},
        {t::ExpenseOperator, 18, shopui::Left, "OPERATORNAME"},
        {t::ExpenseCompany, shopui::Stretch, shopui::Left, "OFICENAME"},
    };
}

// Movements has no page here: ShowPage shows it as sales, and it falls back to the sales caption.
const char* CaptionOf(Enquiry page) {
    switch (page) {
    case Enquiry::Sales:
        return t::SalesCaption;
    case Enquiry::Stock:
        return t::StockCaption;
    case Enquiry::Deliveries:
        return t::DeliveriesCaption;
    case Enquiry::Turnovers:
        return t::TurnoversCaption;
    case Enquiry::Expenses:
        return t::ExpensesCaption;
    case Enquiry::Movements:
        break;
    }
    return t::SalesCaption;
}

QDateEdit* DateField(QWidget* parent, const char* objectName) {
    auto* field = new QDateEdit(parent);
    field->setObjectName(objectName);
    field->setCalendarPopup(true);
    field->setDisplayFormat("dd.MM.yyyy");
    return field;
}

} // namespace

// Only numeric-pad keys move: 2 down, 8 up, 7 first, 1 last, and 3 and 9 a GridJump step down or
// up. With no current row, row 0 is the start. Returns true when the key was used or swallowed.
bool MoveInGrid(QTableView& grid, shopui::QueryModel& model, const QKeyEvent* key, bool jumps) {
    if (!(key->modifiers() & Qt::KeypadModifier)) return false;
    const int row = std::max(0, grid.currentIndex().row());
    int target = -1;
    switch (key->key()) {
    case Qt::Key_2:
        target = row + 1;
        break;
    case Qt::Key_8:
        target = row - 1;
        break;
    case Qt::Key_1:
        // The largest int stands for "the last row"; it is clamped once the rows are read.
        target = std::numeric_limits<int>::max();
        break;
    case Qt::Key_7:
        target = 0;
        break;
    case Qt::Key_3:
        target = row + GridJump;
        break;
    case Qt::Key_9:
        target = row - GridJump;
        break;
    default:
        return false;
    }
    const bool plain = key->key() == Qt::Key_2 || key->key() == Qt::Key_8;
    // Where only "2" and "8" move, the others do nothing (nor search the grid for a digit).
    if (!plain && !jumps) return true;
    // Rows below the ones read so far are read first, so "1" finds the real last row.
    if (target >= model.rowCount()) {
        if (!shopui::Guarded(&grid, [&] {
                // Asks for rows up to target + 1, except for the "1" key, where adding 1 to the
                // largest int would overflow. For example, "2" on row 9 of 10 read rows reads up
                // to 11 rows and then lands on row 10 if it exists.
                model.FetchUpTo(target < std::numeric_limits<int>::max() ? target + 1 : target);
            }))
            return true;
    }
    // An empty result swallows the key and moves nothing.
    if (model.rowCount() == 0) return true;
    target = std::clamp(target, 0, model.rowCount() - 1);
    // The column stays where it was, or is 0 when there is no current cell.
    const int column = std::max(0, grid.currentIndex().column());
    grid.setCurrentIndex(model.index(target, column));
    grid.scrollTo(model.index(target, column));
    return true;
}

TCheckUpWindow::TCheckUpWindow(SaleSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName("TCheckUpWindow");
    setModal(true);
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));

    auto* header = new QHBoxLayout;
    period_ = new QWidget(this);
    auto* periodLayout = new QHBoxLayout(period_);
    periodLayout->setContentsMargins(0, 0, 0, 0);
    from_ = DateField(period_, "From");
    to_ = DateField(period_, "To");
    periodLayout->addWidget(new QLabel(t::FromDate, period_));
    periodLayout->addWidget(from_);
    periodLayout->addWidget(new QLabel(t::ToDate, period_));
    periodLayout->addWidget(to_);
    header->addWidget(period_);
    groupBox_ = new QWidget(this);
    auto* groupLayout = new QHBoxLayout(groupBox_);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    group_ = new QComboBox(groupBox_);
    group_->setObjectName("Group");
    group_->setMinimumContentsLength(20);
    groupLayout->addWidget(new QLabel(t::Group, groupBox_));
    groupLayout->addWidget(group_);
    header->addWidget(groupBox_);
    shop_ = new QLabel(this);
    shop_->setObjectName("Shop");
    stand_ = new QLabel(this);
    stand_->setObjectName("Stand");
    header->addWidget(shop_);
    header->addWidget(stand_);
    header->addStretch();
    layout->addLayout(header);

    stack_ = new QStackedWidget(this);
    // The order of both arrays must match the GridIndex values, since grids_ and models_ are
    // indexed by them.
    const std::vector<QueryColumn> columns[GridCount] = {SalesColumns(),   StockColumns(),
                                                         DateColumns(),    TurnoverColumns(),
                                                         ExpenseColumns(), LineColumns()};
    const char* names[GridCount] = {"SalesGrid",     "StockGrid",    "DatesGrid",
                                    "TurnoversGrid", "ExpensesGrid", "LinesGrid"};
    for (int i = 0; i < GridCount; ++i) {
        auto* grid = new QTableView(stack_);
        grid->setObjectName(names[i]);
        auto* model = new shopui::QueryModel(columns[i], grid);
        grid->setModel(model);
        shopui::parts::ShowRowList(*grid, *model);
        // Keys in every grid pass through eventFilter, which acts only on the grid in view.
        grid->installEventFilter(this);
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &TCheckUpWindow::RowChanged);
        stack_->addWidget(grid);
        grids_[static_cast<std::size_t>(i)] = grid;
        models_[static_cast<std::size_t>(i)] = model;
    }
    // A double click on a delivery date opens its lines, like Enter does.
    connect(grids_[DatesGrid], &QTableView::doubleClicked, this,
            &TCheckUpWindow::OpenDeliveryLines);
    layout->addWidget(stack_, 1);

    description_ = new QLabel(this);
    description_->setObjectName("Description");
    layout->addWidget(description_);

    totals_ = new QWidget(this);
    auto* totalsLayout = new QHBoxLayout(totals_);
    totalsLayout->setContentsMargins(0, 0, 0, 0);
    totalAmount_ = shopui::parts::AmountLabel(totals_, "TotalAmount");
    totalQuantity_ = shopui::parts::AmountLabel(totals_, "TotalQuantity");
    totalsLayout->addStretch();
    totalsLayout->addWidget(new QLabel(t::TotalAmount, totals_));
    totalsLayout->addWidget(totalAmount_);
    totalsLayout->addWidget(new QLabel(t::TotalQuantity, totals_));
    totalsLayout->addWidget(totalQuantity_);
    layout->addWidget(totals_);

    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName("Notes");
    notes_->setReadOnly(true);
    notes_->setMaximumHeight(80);
    notes_->installEventFilter(this);
    layout->addWidget(notes_);

    button_ = new QPushButton(this);
    button_->setObjectName("Back");
    button_->setAutoDefault(false);
    layout->addWidget(button_, 0, Qt::AlignRight);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
    connect(button_, &QPushButton::clicked, this, &TCheckUpWindow::ButtonPressed);

    connect(from_, &QDateEdit::dateChanged, this, &TCheckUpWindow::PeriodChanged);
    connect(to_, &QDateEdit::dateChanged, this, &TCheckUpWindow::PeriodChanged);
    connect(group_, &QComboBox::currentIndexChanged, this, &TCheckUpWindow::GroupChanged);
    // Del or the keypad point in the group box resets it to no group.
    group_->installEventFilter(this);
}

TCheckUpWindow::~TCheckUpWindow() = default;

QTableView* TCheckUpWindow::Grid() const {
    return grids_[Current()];
}

shopui::QueryModel& TCheckUpWindow::Model() const {
    return *models_[Current()];
}

TCheckUpWindow::GridIndex TCheckUpWindow::Current() const {
    // The deliveries page shows either the dates grid or the lines grid, depending on
    // deliveryLines_.
    if (page_ == Enquiry::Deliveries && deliveryLines_) return LinesGrid;
    // The page's number is used as the grid index, clamped to the first five grids.
    return static_cast<GridIndex>(std::clamp(static_cast<int>(page_), 0, 4));
}

bool TCheckUpWindow::Ask(Enquiry page) {
    // While filling_ is set, the date and group signals fired by the set-up below do not run a
    // query.
    filling_ = true;
    const QDate today = QDate::currentDate();
    from_->setDate(today);
    to_->setDate(today);
    deliveryLines_ = false;
    group_->clear();
    // The empty first item means no group filter; CurrentGroup returns nothing for it.
    group_->addItem(QString());
    // Each group's number is stored as the item's data for CurrentGroup; a read failure leaves
    // only the empty item.
    shopui::Guarded(this, [&] {
        for (const enquiry::GroupChoice& g : enquiry::ReadGroups(session_.Db().Lookups()))
            group_->addItem(QString::fromStdString(g.name), QString::fromStdString(g.number));
    });
    group_->setCurrentIndex(0);
    shop_->setText(t::Shop + QString::fromStdString(session_.Till().shopName));
    stand_->setText(t::Stand + QString::number(session_.Till().shopNumber));
    filling_ = false;
    ShowPage(page);
    const bool ok = shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
    // Reads end with the window; the next one starts on the sales page.
    for (shopui::QueryModel* model : models_)
        model->Clear();
    page_ = Enquiry::Sales;
    return ok;
}

void TCheckUpWindow::ShowPage(Enquiry page) {
    // Movements is not shown in this window and becomes the sales page.
    page_ = page == Enquiry::Movements ? Enquiry::Sales : page;
    setWindowTitle(CaptionOf(page_));
    const bool sales = page_ == Enquiry::Sales;
    period_->setVisible(sales || page_ == Enquiry::Turnovers || page_ == Enquiry::Expenses);
    groupBox_->setVisible(sales || page_ == Enquiry::Stock);
    const bool headed =
        page_ == Enquiry::Stock || page_ == Enquiry::Deliveries || page_ == Enquiry::Turnovers;
    shop_->setVisible(headed);
    stand_->setVisible(headed);
    totals_->setVisible(sales);
    notes_->setVisible(page_ == Enquiry::Expenses);
    // The deliveries page always starts on its dates. ShowDeliveryDates runs the query, since Ask
    // has cleared deliveryLines_.
    if (page_ == Enquiry::Deliveries) {
        ShowDeliveryDates();
        return;
    }
    description_->setVisible(sales || page_ == Enquiry::Stock);
    button_->setText(t::Back);
    button_->setIcon(shopui::Theme::Picture(t::BackPicture));
    stack_->setCurrentWidget(Grid());
    RunPage();
    Grid()->setFocus();
}

void TCheckUpWindow::RunPage() {
    const GridIndex current = Current();
    shopdata::Database& db = session_.Db();
    shopui::Guarded(this, [&] {
        enquiry::Statement s;
        switch (current) {
        case SalesGrid:
            s = enquiry::SalesRows(CurrentPeriod(), CurrentGroup());
            break;
        case StockGrid:
            s = enquiry::Stock(CurrentGroup());
            break;
        case DatesGrid:
            s = enquiry::DeliveryDates();
            break;
        case TurnoversGrid:
            s = enquiry::Turnovers(CurrentPeriod());
            break;
        case ExpensesGrid:
            s = enquiry::Expenses(CurrentPeriod());
            break;
        case LinesGrid: {
            // The lines are those of the date on the dates grid's current row; a null date is
            // passed on as no date.
            const shopdata::Value date =
                models_[DatesGrid]->ValueAt(grids_[DatesGrid]->currentIndex().row(), "SUPLYDATE");
            s = enquiry::DeliveryLines(date.IsNull() ? std::nullopt : std::optional(date.AsDate()));
            break;
        }
        }
        models_[current]->Run(db, s.sql, s.params);
    });
    if (current == SalesGrid) RunTotals();
    QTableView* grid = grids_[current];
    // Puts the first row current after a read when none is, so the description and notes have a
    // row.
    if (models_[current]->rowCount() > 0 && !grid->currentIndex().isValid())
        grid->setCurrentIndex(models_[current]->index(0, 0));
    // Called directly, because the row-change signal does not fire when the current row stays the
    // same.
    RowChanged();
}

// The sales totals use the same period and group as the sales grid; a failure leaves the last
// shown values.
void TCheckUpWindow::RunTotals() {
    shopui::Guarded(this, [&] {
        const enquiry::Totals totals =
            enquiry::ReadSalesTotals(session_.Db().Lookups(), CurrentPeriod(), CurrentGroup());
        totalAmount_->setText(QString::fromStdString(totals.AmountText()));
        totalQuantity_->setText(QString::fromStdString(totals.QuantityText()));
    });
}

// Only sales, turnovers and expenses use the period, so the other pages ignore date changes.
void TCheckUpWindow::PeriodChanged() {
    if (filling_) return;
    if (page_ == Enquiry::Sales || page_ == Enquiry::Turnovers || page_ == Enquiry::Expenses)
        RunPage();
}

// Only sales and stock filter by group.
void TCheckUpWindow::GroupChanged() {
    if (filling_) return;
    if (page_ == Enquiry::Sales || page_ == Enquiry::Stock) RunPage();
}

// Needs a current date. Opening the lines sets deliveryLines_, so Current() and the key handling
// then work on the lines grid.
void TCheckUpWindow::OpenDeliveryLines() {
    if (page_ != Enquiry::Deliveries || deliveryLines_) return;
    if (!grids_[DatesGrid]->currentIndex().isValid()) return;
    deliveryLines_ = true;
    description_->show();
    button_->setText(t::Back);
    button_->setIcon(shopui::Theme::Picture(t::BackPicture));
    stack_->setCurrentWidget(grids_[LinesGrid]);
    RunPage();
    grids_[LinesGrid]->setFocus();
}

void TCheckUpWindow::ShowDeliveryDates() {
    // Read before it is cleared, to know whether the dates are already loaded.
    const bool fromLines = deliveryLines_;
    deliveryLines_ = false;
    description_->hide();
    // On the dates the button reads OK and closes the window; on the lines it reads Back.
    button_->setText(t::Ok);
    button_->setIcon(QIcon());
    stack_->setCurrentWidget(grids_[DatesGrid]);
    // Back from the lines the dates stay as they were, on the date that was opened.
    if (!fromLines) RunPage();
    grids_[DatesGrid]->setFocus();
}

void TCheckUpWindow::ButtonPressed() {
    // From a delivery's lines the button goes back to the dates; on every other page it closes
    // with OK.
    if (page_ == Enquiry::Deliveries && deliveryLines_) {
        ShowDeliveryDates();
        return;
    }
    accept();
}

void TCheckUpWindow::RowChanged() {
    const GridIndex current = Current();
    // The lines grid names its description column differently from the sales and stock grids.
    const char* field = current == LinesGrid ? "SUPPLYDESCRIPTION" : "DESCRIPTION";
    const int row = grids_[current]->currentIndex().row();
    if (current == SalesGrid || current == StockGrid || current == LinesGrid)
        description_->setText(
            t::DescriptionLead +
            QString::fromStdString(models_[current]->ValueAt(row, field).AsString()));
    if (current == ExpensesGrid)
        notes_->setPlainText(
            QString::fromStdString(models_[current]->ValueAt(row, "EXPENSE_NOTES").AsString()));
}

enquiry::Period TCheckUpWindow::CurrentPeriod() const {
    return {shopui::FromQDate(from_->date()), shopui::FromQDate(to_->date())};
}

// No group is chosen when the empty first item or no item is current, or when the item has no
// data.
enquiry::GroupFilter TCheckUpWindow::CurrentGroup() const {
    const QVariant number = group_->currentData();
    if (group_->currentIndex() <= 0 || !number.isValid()) return std::nullopt;
    return number.toString().toStdString();
}

bool TCheckUpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == group_) {
        const bool point = key->key() == Qt::Key_Period && (key->modifiers() & Qt::KeypadModifier);
        // Del or the keypad point clears the group; currentIndexChanged then reruns the page.
        if (key->key() == Qt::Key_Delete || point) {
            group_->setCurrentIndex(0);
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (watched == notes_) {
        // Tab from the read-only notes goes to the start of the period, so the focus does not stay
        // in the notes.
        if (key->key() == Qt::Key_Tab) {
            from_->setFocus();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    const GridIndex current = Current();
    // Keys in grids that are not in view are left to the dialog.
    if (watched != grids_[current]) return QDialog::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Escape:
        // Esc backs out of a delivery's lines to the dates; on any other grid it closes the
        // window.
        if (current == LinesGrid)
            ShowDeliveryDates();
        else
            reject();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter opens a delivery date's lines; on the other grids it is swallowed.
        if (current == DatesGrid) OpenDeliveryLines();
        return true;
    default: {
        // On both delivery grids only 2 and 8 move; on the other pages every pad key moves.
        const bool jumps = page_ != Enquiry::Deliveries;
        if (MoveInGrid(*grids_[current], *models_[current], key, jumps)) return true;
        return QDialog::eventFilter(watched, event);
    }
    }
}

} // namespace cashdesk
