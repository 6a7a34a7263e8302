/*
 * Builds a modal turnover report with three views: by day, by hour interval and by operator. Each
 * view has its own query model and grid on a stacked page. A view button calls ShowView, which
 * reads that view's model with TurnoverQuery(view, Range()) and, for days, fills the totals panel
 * from the first row. The start and end boxes and dates go through RangeChanged, and showing_
 * keeps RangeChanged from reading while Run resets the widgets. Print reads its own all-rows copy
 * of the current view and passes it to PrintList, and done empties every model when the window
 * closes.
 */
#include "TReprtsForm.h"

#include "ReportParts.h"

#include "OfficeTexts.h"
#include "ReportIntervals.h"
#include "ReportPrint.h"
#include "ReportTexts.h"
#include "ShopLink.h"
#include "TInfo.h"
#include "TurnoverReportTexts.h"
#include "WaitCursor.h"

#include "Dialogs.h"
#include "Grid.h"
#include "Guarded.h"
#include "QueryModel.h"
#include "TPrintGrid.h"
#include "Theme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace backoffice {

namespace tt = turnovertext;
namespace rt = reporttext;

namespace {

// The button at position i shows Views[i], while the models, lists and names arrays are indexed by
// Index(view), so these rely on Index(Views[i]) being i.
constexpr TurnoverView Views[] = {TurnoverView::Days, TurnoverView::Hours, TurnoverView::Operators};

// A null slot shows as an empty cell; any other value is passed to IntervalLabel as an int.
QString IntervalValue(const shopdata::Value& slot) {
    if (slot.IsNull()) return {};
    return QString::fromStdString(IntervalLabel(static_cast<int>(slot.AsInt())));
}

// Operators breaks out of the switch to the final return, so that return also serves any value the
// switch does not list.
std::vector<shopui::QueryColumn> Columns(TurnoverView view) {
    using shopui::Left;
    using shopui::Right;
    switch (view) {
    case TurnoverView::Days:
        return {
            {tt::Number, 6, Right, "REPORT_ID"},
            {tt::Date, 10, Left, "R_DATE", shopui::DateValue},
            {tt::Time, 8, Left, "R_TIME"},
            {tt::Fiscal, 12, Right, "NONFISCALREPORT", shopui::Number(3)},
            {tt::NonFiscal, 12, Right, "REPORT", shopui::Number(3)},
            {tt::Expense, 12, Right, "EXPENSE", shopui::Number(3)},
            {tt::Remainder, 12, Right, "SUMA", shopui::Number(3)},
            {tt::Finished, 10, Left, "FINISHED"},
        };
    case TurnoverView::Hours:
        return {
            {tt::Date, 10, Left, "ADATE", shopui::DateValue},
            {tt::Interval, 14, Left, "SLOT", IntervalValue},
            {tt::Sum, 12, Right, "SUMA", shopui::Number(3)},
            {tt::Operator, 25, Left, "OPERATORNAME"},
        };
    case TurnoverView::Operators:
        break;
    }
    return {
        {tt::Date, 10, Left, "ADATE", shopui::DateValue},
        {tt::Operator, 25, Left, "OPERATORNAME"},
        {tt::Sum, 12, Right, "SUMA", shopui::Number(3)},
    };
}

} // namespace

TReprtsForm::TReprtsForm(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info) {
    setObjectName("TReprtsForm");
    setWindowTitle(tt::Caption);
    auto* layout = new QVBoxLayout(this);
    shopName_ = reportparts::AddHead(this, layout, tt::Heading);

    // Captions and names are indexed by button position, so both must keep the order of Views.
    const char* captions[] = {tt::ByDays, tt::ByHours, tt::ByOperators};
    const char* names[] = {"ByDays", "ByHours", "ByOperators"};
    reportparts::AddViewButtons(this, layout, captions, names, buttons_,
                                [this](int i) { ShowView(Views[i]); });

    startBox_ = new QCheckBox(rt::StartDate, this);
    startBox_->setObjectName("StartBox");
    endBox_ = new QCheckBox(rt::EndDate, this);
    endBox_->setObjectName("EndBox");
    start_ = reportparts::DateField(this, "StartDate");
    end_ = reportparts::DateField(this, "EndDate");
    auto* range = new QHBoxLayout;
    range->addWidget(startBox_);
    range->addWidget(start_);
    range->addWidget(endBox_);
    range->addWidget(end_);
    range->addStretch();
    layout->addLayout(range);
    // Ticking a box and changing a date both end in RangeChanged, which enables the fields first
    // and reads only when showing_ is false.
    for (QCheckBox* box : {startBox_, endBox_})
        connect(box, &QCheckBox::toggled, this, [this] { RangeChanged(); });
    for (QDateEdit* field : {start_, end_})
        connect(field, &QDateEdit::dateChanged, this, [this] { RangeChanged(); });

    pages_ = new QStackedWidget(this);
    // Days reads all rows so that ShowTotals can take its sums from the first row; the other views
    // use the default page size.
    for (TurnoverView view : Views) {
        // The day list is read whole: its totals are sums over the rows of that one statement.
        auto* model = new shopui::QueryModel(Columns(view), this,
                                             view == TurnoverView::Days
                                                 ? shopui::QueryModel::AllRows
                                                 : shopui::QueryModel::DefaultPageRows);
        // Only the day list gets a key field (REPORT_ID).
        if (view == TurnoverView::Days) model->SetKeyField("REPORT_ID");
        models_[Index(view)] = model;
        auto* list = new shopui::Grid(model, pages_);
        // Each grid is named "List" plus the view's button name, for example "ListByDays".
        list->setObjectName(QString("List") + names[Index(view)]);
        lists_[Index(view)] = list;
        pages_->addWidget(list);
    }
    layout->addWidget(pages_, 1);

    totalsPanel_ = new QWidget(this);
    auto* totals = new QGridLayout(totalsPanel_);
    const char* totalTexts[] = {tt::Income, tt::Expenses, tt::Difference};
    const char* totalNames[] = {"Income", "Expenses", "Difference"};
    // Three rows, each with a caption in column 0 and a right-aligned value in column 1.
    for (int i = 0; i < 3; ++i) {
        totals->addWidget(new QLabel(totalTexts[i], totalsPanel_), i, 0);
        auto* value = new QLabel(totalsPanel_);
        value->setObjectName(totalNames[i]);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Wide enough for 15 characters: 11 integer digits, a point and 3 decimals.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance("00000000000.000"));
        totals_[static_cast<std::size_t>(i)] = value;
        totals->addWidget(value, i, 1);
    }
    totals->setColumnStretch(2, 1);
    layout->addWidget(totalsPanel_);

    const reportparts::PrintClose buttons =
        reportparts::AddPrintClose(this, layout, [this] { Print(); });
    print_ = buttons.print;
    close_ = buttons.close;
}

// Returns without showing the window if no shop is open.
void TReprtsForm::Run() {
    if (!shop_.IsOpen()) return;
    shopName_->setText(QString::fromStdString(shop_.StatusText()));
    // setChecked(false) emits toggled only when the box was ticked, so the fields are disabled
    // explicitly. showing_ stops the date changes from reading the database in the meantime.
    showing_ = true;
    startBox_->setChecked(false);
    endBox_->setChecked(false);
    start_->setDate(QDate::currentDate());
    end_->setDate(QDate::currentDate());
    start_->setEnabled(false);
    end_->setEnabled(false);
    for (shopui::QueryModel* model : models_)
        model->Clear();
    showing_ = false;
    // Called after showing_ is cleared, so the day view is read once with no range.
    ShowView(TurnoverView::Days);
    reportparts::Maximize(this);
    shopui::Dialogs::Current().Exec(*this);
}

// An unticked box leaves that end of the range at the TurnoverRange default.
TurnoverRange TReprtsForm::Range() const {
    TurnoverRange range;
    if (startBox_->isChecked()) range.start = reportparts::DateOf(start_);
    if (endBox_->isChecked()) range.end = reportparts::DateOf(end_);
    return range;
}

// The button and page change even when no shop is open; only the reading is skipped.
void TReprtsForm::ShowView(TurnoverView view) {
    view_ = view;
    reportparts::MarkChosen(buttons_, static_cast<int>(Index(view)));
    pages_->setCurrentWidget(lists_[Index(view)]);
    totalsPanel_->setVisible(view == TurnoverView::Days);
    if (!shop_.IsOpen()) return;
    shopui::QueryModel& model = Model(view);
    {
        WaitCursor wait;
        const bool read = shopui::GuardedWith(
            [&] { model.Open(shop_.Db(), TurnoverQuery(view, Range())); },
            [&](const std::exception& e) {
                info_.ShowMessage(QString(text::DatabaseHeading),
                                  QString(text::DatabaseFailed) + "\n" + e.what());
            });
        // On a failed read the model is emptied, so rows from an earlier range do not stay on
        // screen.
        if (!read) model.Clear();
    }
    // Also runs after a failure: with no rows the totals are blank and the difference is 0.
    if (view == TurnoverView::Days) ShowTotals();
    lists_[Index(view)]->setFocus();
}

void TReprtsForm::ShowTotals() {
    // Taken from the listed rows, which carry the sums of the whole list: the totals are those
    // of the rows shown. No record: no totals, a difference of 0.
    const shopui::QueryModel& model = Model(TurnoverView::Days);
    TurnoverTotals totals;
    if (model.rowCount() > 0) totals = TotalsOfDayRow(model.RowAt(0));
    // A missing income or expense shows as blank; the difference is always written with 3
    // decimals.
    const auto shown = [](const std::optional<shopdata::Decimal>& d) {
        return d ? QString::fromStdString(d->ToString(3)) : QString();
    };
    totals_[0]->setText(shown(totals.income));
    totals_[1]->setText(shown(totals.expenses));
    totals_[2]->setText(QString::fromStdString(totals.difference.ToString(3)));
}

void TReprtsForm::RangeChanged() {
    start_->setEnabled(startBox_->isChecked());
    end_->setEnabled(endBox_->isChecked());
    // The fields are enabled before this check, so they follow their boxes even while Run resets
    // them.
    if (showing_) return;
    if (view_ == TurnoverView::Hours) {
        // The hours are computed again only when "По часове" is pressed.
        Model(TurnoverView::Hours).Clear();
        return;
    }
    // Days and Operators are read again with the new range.
    ShowView(view_);
}

void TReprtsForm::Print() {
    if (!shop_.IsOpen()) return;
    // The print list has the view's columns and every row of the list as it stands (an emptied
    // hour view prints empty).
    shopui::QueryModel printed(Columns(view_), nullptr, shopui::QueryModel::AllRows);
    // An hour view with no rows, whether emptied by RangeChanged or empty when read, is not read
    // again, so the print is empty.
    const bool listed = !(view_ == TurnoverView::Hours && Model(view_).rowCount() == 0);
    // A failed read shows the database message and prints nothing.
    if (listed &&
        !shopui::GuardedWith([&] { printed.Open(shop_.Db(), TurnoverQuery(view_, Range())); },
                             [&](const std::exception& e) {
                                 info_.ShowMessage(QString(text::DatabaseHeading),
                                                   QString(text::DatabaseFailed) + "\n" + e.what());
                             }))
        return;
    shopui::TPrintGrid grid;
    ReportPrint report;
    report.fileStem = "turnover";
    // Days prints landscape with zero right and bottom margins; the other two views print portrait
    // with margins of 60 and 160.
    if (view_ == TurnoverView::Days) {
        grid.PrintOrientation = QPageLayout::Landscape;
        grid.RightMargin = 0;
        grid.BottomMargin = 0;
        report.title = tt::TitleDays;
    } else {
        grid.PrintOrientation = QPageLayout::Portrait;
        grid.RightMargin = 60;
        grid.BottomMargin = 160;
        report.title = view_ == TurnoverView::Hours ? tt::TitleHours : tt::TitleOperators;
        // Only the operator print sets startedOnFirstLine.
        report.startedOnFirstLine = view_ == TurnoverView::Operators;
    }
    PrintList(printed, grid, report, info_, printFile_);
}

// Every way of closing empties all three models before the base class ends the dialog.
void TReprtsForm::done(int result) {
    for (shopui::QueryModel* model : models_)
        model->Clear();
    QDialog::done(result);
}

} // namespace backoffice
