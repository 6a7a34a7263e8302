/*
 * Builds the customer-flow window as three pages in a stacked widget, one per FlowView, each with
 * its own LineChart and chosen by the view buttons. Run fills every date from the database while
 * quiet_ is set, then opens on the day view. ShowView, Enter in a date field and ticking a box
 * compute charts through FlowChart inside Read, which shows a database failure and returns false.
 * A date changed by hand retitles and clears the day chart, or unticks its period or line box,
 * which clears the period chart or that line.
 */
#include "TGraphForm3.h"

#include "ChartParts.h"
#include "ReportParts.h"

#include "FlowChartTexts.h"
#include "OfficeTexts.h"
#include "ShopLink.h"
#include "TInfo.h"
#include "WaitCursor.h"

#include "Dialogs.h"
#include "Guarded.h"

#include "QtDates.h"
#include <QCheckBox>

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace backoffice {

namespace ft = flowcharttext;

namespace {

// Views is in enum order, so a view's place here equals Index(view); the button, page and chart
// arrays all rely on this.
constexpr FlowView Views[] = {FlowView::Day, FlowView::Period, FlowView::Compare};

// Date as "dd.MM.yyyy", used in the chart titles and line names.
QString Shown(const QDateEdit* field) {
    return field->date().toString("dd.MM.yyyy");
}

} // namespace

TGraphForm3::TGraphForm3(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info) {
    setObjectName("TGraphForm3");
    setWindowTitle(ft::Caption);
    auto* layout = new QVBoxLayout(this);
    shopName_ = reportparts::AddHead(this, layout, ft::Heading);

    // Captions and names line up with Views by index; names also give the charts their object
    // names, e.g. "DayViewChart".
    const char* captions[] = {ft::DayView, ft::PeriodView, ft::CompareView};
    const char* names[] = {"DayView", "PeriodView", "CompareView"};
    reportparts::AddViewButtons(this, layout, captions, names, buttons_,
                                [this](int i) { ShowView(Views[i]); });

    pages_ = new QStackedWidget(this);
    std::array<QVBoxLayout*, 3> pageLayouts{};
    // Pages are added in Views order, so page i belongs to Views[i], which Choose relies on when
    // it calls setCurrentIndex.
    for (FlowView view : Views) {
        auto* page = new QWidget(pages_);
        pageLayouts[Index(view)] = new QVBoxLayout(page);
        pageLayouts[Index(view)]->setContentsMargins(0, 0, 0, 0);
        pages_->addWidget(page);
        // Only the comparison chart holds CompareLines (6) lines and shows a legend; the day and
        // period charts hold one line each.
        auto* chart = new LineChart(view == FlowView::Compare ? CompareLines : 1, page);
        chart->setObjectName(QString(names[Index(view)]) + "Chart");
        chart->SetAxisTitles(ft::AxisX, ft::AxisY);
        chart->SetLegendShown(view == FlowView::Compare);
        chart->SetValueDecimals(0); // customers are counted whole
        if (view == FlowView::Period) chart->SetDayFormat(ft::PeriodDayFormat);
        charts_[Index(view)] = chart;
    }
    layout->addWidget(pages_, 1);

    // The day: its date.
    day_ = reportparts::ViewDateField(this, "DayDate");
    // The filter makes Enter in this field compute the day (see eventFilter).
    day_->installEventFilter(this);
    // A hand-edited day clears its chart; the chart is drawn again only by Enter or the day
    // button.
    connect(day_, &QDateEdit::dateChanged, this, [this] {
        if (quiet_) return;
        WriteTitles();
        Chart(FlowView::Day)->ClearLines();
    });
    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(new QLabel(ft::Day, this));
    dayRow->addWidget(day_);
    dayRow->addStretch();
    pageLayouts[0]->addLayout(dayRow);

    // The period: its two dates, each with its box.
    startBox_ = new QCheckBox(ft::Start, this);
    startBox_->setObjectName("StartBox");
    endBox_ = new QCheckBox(ft::End, this);
    endBox_->setObjectName("EndBox");
    start_ = reportparts::ViewDateField(this, "StartDate");
    end_ = reportparts::ViewDateField(this, "EndDate");
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(startBox_);
    periodRow->addWidget(start_);
    periodRow->addSpacing(20);
    periodRow->addWidget(endBox_);
    periodRow->addWidget(end_);
    periodRow->addStretch();
    pageLayouts[1]->addLayout(periodRow);
    // Both boxes share one handler, which computes only when both are ticked.
    for (QCheckBox* box : {startBox_, endBox_})
        connect(box, &QCheckBox::toggled, this, [this](bool on) { PeriodTicked(on); });
    const std::pair<QDateEdit*, QCheckBox*> periodFields[] = {{start_, startBox_}, {end_, endBox_}};
    for (const auto& [field, box] : periodFields) {
        field->installEventFilter(this);
        // Unticking the box runs PeriodTicked(false), which clears the period chart; Enter in the
        // field ticks the box again.
        connect(field, &QDateEdit::dateChanged, this, [this, box = box] {
            if (quiet_) return;
            WriteTitles();
            box->setChecked(false);
        });
    }

    // The comparison: six dates, each with its line's box.
    auto* lines = new QGridLayout;
    // Line i goes to row i/3 and columns (i%3)*2 and (i%3)*2+1, e.g. i=4 lands in row 1, columns 2
    // and 3, giving two rows of three box-and-date pairs.
    for (int i = 0; i < CompareLines; ++i) {
        const auto at = static_cast<std::size_t>(i);
        auto* box = new QCheckBox(QString(ft::LineBox) + QString::number(i + 1), this);
        box->setObjectName(QString("LineBox%1").arg(i + 1));
        QDateEdit* field =
            reportparts::ViewDateField(this, QString("LineDate%1").arg(i + 1).toUtf8().constData());
        field->installEventFilter(this);
        lineBoxes_[at] = box;
        lineDates_[at] = field;
        lines->addWidget(box, i / 3, (i % 3) * 2);
        lines->addWidget(field, i / 3, (i % 3) * 2 + 1);
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { LineTicked(i, on); });
        // Unticking runs LineTicked(false), which clears only this line.
        connect(field, &QDateEdit::dateChanged, this, [this, box] {
            if (!quiet_) box->setChecked(false);
        });
    }
    // The empty column 6 takes the spare width, keeping the pairs to the left.
    lines->setColumnStretch(6, 1);
    pageLayouts[2]->addLayout(lines);

    // Each chart is added after its page's date rows, so it sits below them.
    for (FlowView view : Views)
        pageLayouts[Index(view)]->addWidget(charts_[Index(view)], 1);

    const reportparts::PrintClose buttons =
        reportparts::AddPrintClose(this, layout, [this] { Print(); });
    print_ = buttons.print;
    close_ = buttons.close;
}

void TGraphForm3::Run() {
    // A closed shop returns without showing the window.
    if (!shop_.IsOpen()) return;
    shopName_->setText(QString::fromStdString(shop_.StatusText()));
    // The views open on the shop's own days: the day on the last day with sales, the period on
    // that day's month up to it, the comparison on the last six days with sales; today in a shop
    // that never sold.
    const shopdata::Date today = shopdata::Today();
    // Today stays in place when the shop has no sales day or the read fails.
    shopdata::Date last = today;
    std::vector<shopdata::Date> lastDays;
    Read([&] {
        if (const auto day = LastSalesDay(shop_.Db())) last = *day;
        lastDays = LastSalesDays(shop_.Db(), CompareLines);
    });
    // With quiet_ set, the setDate and setChecked calls below neither untick boxes nor compute.
    quiet_ = true;
    day_->setDate(shopui::ToQDate(last));
    // First day of the month: for 17.03, addDays(1 - 17) gives 01.03.
    start_->setDate(shopui::ToQDate(last).addDays(1 - shopui::ToQDate(last).day()));
    end_->setDate(shopui::ToQDate(last));
    startBox_->setChecked(true);
    endBox_->setChecked(true);
    for (int i = 0; i < CompareLines; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Days past the number of sales days found take today.
        lineDates_[at]->setDate(shopui::ToQDate(at < lastDays.size() ? lastDays[at] : today));
        lineBoxes_[at]->setChecked(true);
    }
    quiet_ = false;
    // The charts can still hold lines from an earlier Run, so all are cleared before the day view
    // is computed.
    for (LineChart* chart : charts_)
        chart->ClearLines();
    WriteTitles();
    ShowView(FlowView::Day);

    reportparts::Maximize(this);
    shopui::Dialogs::Current().Exec(*this);
}

template <class Work> bool TGraphForm3::Read(Work&& work) {
    // The hourglass is shown for the whole of `work`; GuardedWith calls the handler with the
    // exception, which shows the database heading and e.what().
    WaitCursor wait;
    return shopui::GuardedWith(std::forward<Work>(work), [&](const std::exception& e) {
        info_.ShowMessage(QString(text::DatabaseHeading),
                          QString(text::DatabaseFailed) + "\n" + e.what());
    });
}

void TGraphForm3::SetQuietly(QCheckBox* box, bool on) {
    // The previous value is restored rather than false, so a call made while quiet_ is already set
    // leaves it set.
    const bool was = quiet_;
    quiet_ = true;
    box->setChecked(on);
    quiet_ = was;
}

void TGraphForm3::Choose(FlowView view) {
    view_ = view;
    reportparts::MarkChosen(buttons_, static_cast<int>(Index(view)));
    for (FlowView v : Views) {
        // Only the chosen view keeps its lines; the other charts are emptied.
        if (v != view) charts_[Index(v)]->ClearLines();
    }
    pages_->setCurrentIndex(static_cast<int>(Index(view)));
}

void TGraphForm3::ShowView(FlowView view) {
    Choose(view);
    // The page changes even on a closed shop; only the computing needs the shop.
    if (!shop_.IsOpen()) return;
    switch (view) {
    case FlowView::Day:
        ComputeDay();
        break;
    case FlowView::Period:
        // The button computes the range as its dates stand, so both boxes are ticked.
        SetQuietly(startBox_, true);
        // Quiet ticking keeps PeriodTicked from computing the range a second time.
        SetQuietly(endBox_, true);
        ComputePeriod();
        break;
    case FlowView::Compare:
        // All six lines, whatever their boxes: each line drawn has its box ticked.
        for (QCheckBox* box : lineBoxes_)
            SetQuietly(box, true);
        ComputeCompare();
        break;
    }
}

void TGraphForm3::WriteTitles() {
    // Titles are built from the fields as they stand, so they are rewritten before each
    // computation and after each date edit.
    Chart(FlowView::Day)->SetTitle(ft::DayTitle + Shown(day_), ft::DaySubtitle);
    Chart(FlowView::Period)
        ->SetTitle(ft::PeriodTitle + Shown(start_) + ft::PeriodDash + Shown(end_),
                   ft::PeriodSubtitle);
    Chart(FlowView::Compare)->SetTitle(ft::CompareTitle, ft::CompareSubtitle);
}

void TGraphForm3::ComputeDay() {
    WriteTitles();
    LineChart* chart = Chart(FlowView::Day);
    // Clearing first leaves an empty chart rather than an old line when the read fails.
    chart->ClearLines();
    const shopdata::Date day = reportparts::DateOf(day_);
    ChartLine points;
    if (Read([&] { points = FlowChart(shop_.Db()).Day(day); }))
        chart->SetLine(0, Shown(day_), points);
}

void TGraphForm3::ComputePeriod() {
    WriteTitles();
    LineChart* chart = Chart(FlowView::Period);
    chart->ClearLines();
    // The chosen days only, start to end.
    const shopdata::Date start = reportparts::DateOf(start_);
    const shopdata::Date end = reportparts::DateOf(end_);
    ChartLine points;
    if (Read([&] { points = FlowChart(shop_.Db()).Period(start, end); }))
        chart->SetLine(0, Shown(start_) + ft::PeriodDash + Shown(end_), points);
}

void TGraphForm3::ComputeCompare() {
    WriteTitles();
    Chart(FlowView::Compare)->ClearLines();
    // One hourglass covers all six reads.
    WaitCursor wait;
    for (int i = 0; i < CompareLines; ++i)
        if (!ComputeLine(i)) return; // one message is enough
}

bool TGraphForm3::ComputeLine(int index) {
    const auto at = static_cast<std::size_t>(index);
    LineChart* chart = Chart(FlowView::Compare);
    // The line is marked ft::Unused first, so a failed read leaves it that way.
    chart->ClearLine(index, ft::Unused);
    // Each line is computed for its own date: two lines on one date each keep their points.
    const shopdata::Date day = reportparts::DateOf(lineDates_[at]);
    ChartLine points;
    if (!Read([&] { points = FlowChart(shop_.Db()).Day(day); })) return false;
    chart->SetLine(index, Shown(lineDates_[at]), points);
    return true;
}

void TGraphForm3::PeriodTicked(bool on) {
    if (quiet_) return;
    if (!on) {
        Chart(FlowView::Period)->ClearLines();
        return;
    }
    // Ticking one box while the other is unticked computes nothing; the range is computed once
    // both are ticked.
    if (startBox_->isChecked() && endBox_->isChecked()) ComputePeriod();
}

void TGraphForm3::LineTicked(int index, bool on) {
    if (quiet_) return;
    if (on) {
        ComputeLine(index);
        return;
    }
    // Unticking empties only this line; the other lines stay drawn.
    Chart(FlowView::Compare)->ClearLine(index, ft::Unused);
}

bool TGraphForm3::eventFilter(QObject* watched, QEvent* event) {
    // Enter is consumed here, so it goes no further. Ticking an already ticked box emits no
    // toggled signal, so nothing is recomputed in that case.
    if (reportparts::IsEnter(event)) {
        if (watched == day_) {
            ComputeDay();
            return true;
        }
        if (watched == start_ || watched == end_) {
            (watched == start_ ? startBox_ : endBox_)->setChecked(true);
            return true;
        }
        for (int i = 0; i < CompareLines; ++i)
            if (watched == lineDates_[static_cast<std::size_t>(i)]) {
                // Ticking runs LineTicked, which computes this line alone.
                lineBoxes_[static_cast<std::size_t>(i)]->setChecked(true);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void TGraphForm3::Print() {
    if (!shop_.IsOpen()) return;
    // view_ is the view last set by Choose, so the chart printed is the one on view.
    PrintChart(*Chart(view_), "flow", info_, printFile_);
}

} // namespace backoffice
