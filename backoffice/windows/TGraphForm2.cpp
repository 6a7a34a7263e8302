/*
 * Charts sales for each of ChartOperators operators, one line per operator, read through
 * OperatorChart from the open shop's database, either for the start date alone or, with the end
 * box ticked, for the range from start to end. The two checkboxes act as commands: ticking the
 * start box computes the day, ticking the end box computes the range, and editing the start date
 * unticks both and empties the lines. Compute keeps the lines it read in last_, so the operator
 * boxes show or hide a line without reading again. While quiet_ is set, every toggle and date
 * handler returns at once, which lets Run, done and SetQuietly set widgets without starting a
 * computation.
 */
#include "TGraphForm2.h"

#include "ChartParts.h"
#include "ReportParts.h"

#include "OfficeTexts.h"
#include "OperatorChartTexts.h"
#include "ShopLink.h"
#include "TInfo.h"
#include "WaitCursor.h"

#include "Dialogs.h"
#include "Guarded.h"

#include "QtDates.h"
#include <QCheckBox>

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace backoffice {

namespace ot = operatorcharttext;

namespace {

// Dates are shown with a two-digit day and month and a four-digit year, the form used in both
// chart titles.
QString Shown(const QDateEdit* field) {
    return field->date().toString("dd.MM.yyyy");
}

// Line titles are numbered from 1: index 0 gives the LineTitle text followed by "1".
QString LineTitle(int index) {
    return QString(ot::LineTitle) + QString::number(index + 1);
}

// Both charts have ChartOperators lines, the same Y axis title and a legend; only the object name
// and the X axis title differ.
LineChart* NewChart(QWidget* parent, const char* name, const char* axisX) {
    auto* chart = new LineChart(ChartOperators, parent);
    chart->setObjectName(name);
    chart->SetAxisTitles(axisX, ot::AxisY);
    chart->SetLegendShown(true);
    return chart;
}

} // namespace

TGraphForm2::TGraphForm2(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info) {
    setObjectName("TGraphForm2");
    setWindowTitle(ot::Caption);
    auto* layout = new QVBoxLayout(this);
    shopName_ = reportparts::AddHead(this, layout, ot::Heading);

    startBox_ = new QCheckBox(ot::StartDate, this);
    startBox_->setObjectName("StartBox");
    endBox_ = new QCheckBox(ot::EndDate, this);
    endBox_->setObjectName("EndBox");
    start_ = reportparts::DateField(this, "StartDate");
    end_ = reportparts::DateField(this, "EndDate");
    auto* range = new QHBoxLayout;
    range->addWidget(startBox_);
    range->addWidget(start_);
    range->addSpacing(20);
    range->addWidget(endBox_);
    range->addWidget(end_);
    range->addStretch();
    layout->addLayout(range);
    for (QDateEdit* field : {start_, end_}) {
        // Enter in a date and a changed date work on the boxes, so the dates are always open.
        field->setEnabled(true);
        field->installEventFilter(this);
    }
    connect(startBox_, &QCheckBox::toggled, this, [this](bool on) { StartTicked(on); });
    connect(endBox_, &QCheckBox::toggled, this, [this](bool on) { EndTicked(on); });
    connect(start_, &QDateEdit::dateChanged, this, [this] { StartChanged(); });
    connect(end_, &QDateEdit::dateChanged, this, [this] { EndChanged(); });

    charts_ = new QStackedWidget(this);
    dayChart_ = NewChart(charts_, "DayChart", ot::DayAxisX);
    periodChart_ = NewChart(charts_, "PeriodChart", ot::PeriodAxisX);
    charts_->addWidget(dayChart_);
    charts_->addWidget(periodChart_);
    layout->addWidget(charts_, 1);

    auto* operators = new QHBoxLayout;
    for (int i = 0; i < ChartOperators; ++i) {
        auto* box = new QCheckBox(QString(ot::OperatorBox) + QString::number(i + 1), this);
        box->setObjectName(QString("Operator%1").arg(i + 1));
        box->setChecked(true);
        opBoxes_[static_cast<std::size_t>(i)] = box;
        operators->addWidget(box);
        // i is captured by value, so each box drives only its own line.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { OperatorTicked(i, on); });
    }
    operators->addStretch();
    layout->addLayout(operators);

    const reportparts::PrintClose buttons =
        reportparts::AddPrintClose(this, layout, [this] { Print(); });
    print_ = buttons.print;
    close_ = buttons.close;
}

// Does nothing without an open shop; otherwise it resets the window to its starting state on each
// showing and opens it modally and maximized.
void TGraphForm2::Run() {
    if (!shop_.IsOpen()) return;
    shopName_->setText(QString::fromStdString(shop_.StatusText()));
    // The charts open on the shop's own last day of sales.
    shopdata::Date day = shopdata::Today();
    // A failure to read the last day of sales is shown, and today's date stays in place.
    shopui::GuardedWith(
        [&] {
            if (const auto last = LastSalesDay(shop_.Db())) day = *last;
        },
        [&](const std::exception& e) {
            info_.ShowMessage(QString(text::DatabaseHeading),
                              QString(text::DatabaseFailed) + "\n" + e.what());
        });
    // The dates and boxes are set quietly, so none of this reads anything; the one computation
    // comes from ticking the start box at the end.
    quiet_ = true;
    start_->setDate(shopui::ToQDate(day));
    end_->setDate(shopui::ToQDate(day));
    startBox_->setChecked(false);
    endBox_->setChecked(false);
    for (QCheckBox* box : opBoxes_)
        box->setChecked(true);
    quiet_ = false;
    last_.reset();
    EmptyLines();
    WriteTitles();
    charts_->setCurrentWidget(dayChart_);
    startBox_->setChecked(true); // computes the day's lines

    reportparts::Maximize(this);
    shopui::Dialogs::Current().Exec(*this);
}

// Any page other than the period chart counts as the day chart.
LineChart* TGraphForm2::ChartOnView() const {
    return charts_->currentWidget() == periodChart_ ? periodChart_ : dayChart_;
}

// Restores quiet_ to its earlier value rather than clearing it, so a call made inside an already
// quiet stretch does not end that stretch.
void TGraphForm2::SetQuietly(QCheckBox* box, bool on) {
    const bool was = quiet_;
    quiet_ = true;
    box->setChecked(on);
    quiet_ = was;
}

// Unticking the start drops the lines read and empties both charts.
void TGraphForm2::StartTicked(bool on) {
    if (quiet_) return;
    if (on) {
        Compute();
        return;
    }
    last_.reset();
    EmptyLines();
}

// Ticking the end first ticks the start quietly, so Compute reads a range; unticking it recomputes
// the day while the start is ticked, or else empties the charts.
void TGraphForm2::EndTicked(bool on) {
    if (quiet_) return;
    if (on) {
        // A range needs its start.
        SetQuietly(startBox_, true);
        Compute();
    } else if (startBox_->isChecked()) {
        Compute();
    } else {
        last_.reset();
        EmptyLines();
    }
}

void TGraphForm2::StartChanged() {
    if (quiet_) return;
    // Nothing drawn belongs to the new date until a box is ticked again.
    SetQuietly(startBox_, false);
    SetQuietly(endBox_, false);
    last_.reset();
    EmptyLines();
    WriteTitles();
}

void TGraphForm2::EndChanged() {
    if (quiet_) return;
    WriteTitles();
    endBox_->setChecked(false); // the day's lines again, when the start is ticked
}

void TGraphForm2::OperatorTicked(int index, bool on) {
    if (quiet_) return;
    // Ticking an operator draws nothing unless the start box is ticked; unticking always reaches
    // DrawLine, which clears that line.
    if (on && !startBox_->isChecked()) return;
    DrawLine(index);
}

void TGraphForm2::WriteTitles() {
    dayChart_->SetTitle(ot::DayTitle + Shown(start_), ot::DaySubtitle);
    periodChart_->SetTitle(ot::PeriodTitle + Shown(start_) + ot::PeriodDash + Shown(end_),
                           ot::PeriodSubtitle);
}

void TGraphForm2::EmptyLines() {
    // An emptied line keeps its operator's title while its box is ticked.
    for (int i = 0; i < ChartOperators; ++i) {
        const QString title =
            opBoxes_[static_cast<std::size_t>(i)]->isChecked() ? LineTitle(i) : ot::Unused;
        dayChart_->ClearLine(i, title);
        periodChart_->ClearLine(i, title);
    }
}

// Reads first, then empties both charts whatever the outcome: after a failure the charts stay
// empty with last_ unset, otherwise the new lines are kept and drawn.
void TGraphForm2::Compute() {
    WriteTitles();
    const bool period = endBox_->isChecked();
    charts_->setCurrentWidget(period ? periodChart_ : dayChart_);
    const shopdata::Date start = reportparts::DateOf(start_);
    const shopdata::Date end = reportparts::DateOf(end_);
    OperatorLines lines;
    bool read = false;
    {
        // The wait cursor lasts only for the read and ends before the charts are redrawn.
        WaitCursor wait;
        read = shopui::GuardedWith(
            [&] {
                const OperatorChart chart(shop_.Db());
                lines = period ? chart.Period(start, end) : chart.Day(start);
            },
            [&](const std::exception& e) {
                info_.ShowMessage(QString(text::DatabaseHeading),
                                  QString(text::DatabaseFailed) + "\n" + e.what());
            });
    }
    last_.reset();
    EmptyLines();
    if (!read) return;
    last_ = std::move(lines);
    // Records which chart the kept lines were read for, so DrawLine puts them on that chart.
    lastIsPeriod_ = period;
    for (int i = 0; i < ChartOperators; ++i)
        DrawLine(i);
}

// An unticked operator's line is cleared on both charts under the Unused title; a ticked one is
// drawn only when lines have been read, taking entry index of last_.
void TGraphForm2::DrawLine(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (!opBoxes_[i]->isChecked()) {
        dayChart_->ClearLine(index, ot::Unused);
        periodChart_->ClearLine(index, ot::Unused);
        return;
    }
    if (!last_) return;
    LineChart* chart = lastIsPeriod_ ? periodChart_ : dayChart_;
    chart->SetLine(index, LineTitle(index), (*last_)[i]);
}

// Enter in a date ticks its box and consumes the key; when that box is already ticked, setChecked
// emits no toggle, so nothing is recomputed.
bool TGraphForm2::eventFilter(QObject* watched, QEvent* event) {
    if (reportparts::IsEnter(event)) {
        if (watched == start_) {
            startBox_->setChecked(true);
            return true;
        }
        if (watched == end_) {
            endBox_->setChecked(true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Prints whichever chart is on view, passing printFile_ on to PrintChart.
void TGraphForm2::Print() {
    if (!shop_.IsOpen()) return;
    PrintChart(*ChartOnView(), "operators", info_, printFile_);
}

// Closing drops the lines read and unticks both boxes quietly, so it neither empties nor
// recomputes the charts.
void TGraphForm2::done(int result) {
    last_.reset();
    SetQuietly(startBox_, false);
    SetQuietly(endBox_, false);
    QDialog::done(result);
}

} // namespace backoffice
