/*
 * Builds a sales chart window with four views, each a page of a stack chosen by the view buttons.
 * The views show one day, a period, up to Articles articles over a day or a range, and DayLines
 * separate days. Every database read goes through Compute, which shows a wait cursor and reports a
 * failure in a single message; the Compute... methods then set or clear chart lines. showing_ is
 * raised while Run, LoadCatalogue and LeaveArticles set boxes and lists from code, so their
 * toggled handlers start no reads. The article page keeps one chosen_ value per list, and
 * NarrowLists stops each list from offering another list's article.
 */
#include "TGraphForm1.h"

#include "ChartParts.h"
#include "ReportParts.h"

#include "OfficeTexts.h"
#include "ReportTexts.h"
#include "SalesChartTexts.h"
#include "ShopLink.h"
#include "TInfo.h"
#include "WaitCursor.h"

#include "Dialogs.h"
#include "Guarded.h"

#include "QtDates.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace backoffice {

namespace st = salescharttext;
namespace rt = reporttext;

namespace {

// The same order as the view buttons and the pages, so button i selects Views[i].
constexpr SalesChartView Views[] = {SalesChartView::Day, SalesChartView::Period,
                                    SalesChartView::Articles, SalesChartView::Days};

// The article number of a catalogue row in the article lists.
constexpr int ArticleRole = Qt::UserRole + 1;

// Dates as FormatDate writes them; used in chart titles and line names.
QString Shown(const shopdata::Date& d) {
    return QString::fromStdString(shopdata::FormatDate(d));
}

// One article list: the catalogue without the articles chosen in the other lists.
class OtherChoicesFilter : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Returns early when the list is unchanged, so NarrowLists does not refilter every list each
    // time. invalidateFilter reruns filterAcceptsRow over every catalogue row.
    void Exclude(std::vector<QString> articles) {
        if (articles == excluded_) return;
        excluded_ = std::move(articles);
        invalidateFilter();
    }

  protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        // A linear search per row. With n catalogue rows and k excluded articles, a refilter costs
        // about n times k comparisons, and k stays below Articles.
        if (excluded_.empty()) return true;
        const QString article = sourceModel()->index(row, 0, parent).data(ArticleRole).toString();
        return std::find(excluded_.begin(), excluded_.end(), article) == excluded_.end();
    }

  private:
    std::vector<QString> excluded_;
};

// Enter in a date picker, once the picker has taken what was typed.
template <class Slot> void OnEnter(QDateEdit* field, QObject* context, Slot slot) {
    // Connects to the first line edit found inside the picker. If there is none, Enter does
    // nothing for that field.
    if (auto* edit = field->findChild<QLineEdit*>())
        QObject::connect(edit, &QLineEdit::returnPressed, context, slot);
}

} // namespace

TGraphForm1::TGraphForm1(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info) {
    setObjectName("TGraphForm1");
    setWindowTitle(st::Caption);
    auto* layout = new QVBoxLayout(this);
    shopName_ = reportparts::AddHead(this, layout, st::Heading);

    const char* captions[] = {st::DayView, st::PeriodView, st::ArticlesView, st::DaysView};
    const char* names[] = {"DayView", "PeriodView", "ArticlesView", "DaysView"};
    // Button index i maps to Views[i].
    reportparts::AddViewButtons(this, layout, captions, names, buttons_,
                                [this](int i) { ShowView(Views[i]); });

    pages_ = new QStackedWidget(this);
    pages_->addWidget(BuildDayPage());
    pages_->addWidget(BuildPeriodPage());
    pages_->addWidget(BuildArticlesPage());
    pages_->addWidget(BuildDaysPage());
    layout->addWidget(pages_, 1);

    const reportparts::PrintClose buttons =
        reportparts::AddPrintClose(this, layout, [this] { Print(); });
    print_ = buttons.print;
    close_ = buttons.close;
}

QWidget* TGraphForm1::BuildDayPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* inputs = new QHBoxLayout;
    dayDate_ = reportparts::ViewDateField(page, "DayDate");
    inputs->addWidget(new QLabel(st::Date, page));
    inputs->addWidget(dayDate_);
    inputs->addStretch();
    layout->addLayout(inputs);
    // A chart with room for one line, index 0.
    dayChart_ = new LineChart(1, page);
    dayChart_->setObjectName("DayChart");
    dayChart_->SetLegendShown(false);
    dayChart_->SetAxisTitles(st::DayAxisX, st::DayAxisY);
    layout->addWidget(dayChart_, 1);
    // The day chart redraws on Enter or on showing the view, not on every date change.
    OnEnter(dayDate_, this, [this] { ComputeDay(); });
    return page;
}

QWidget* TGraphForm1::BuildPeriodPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* inputs = new QHBoxLayout;
    periodStart_ = reportparts::ViewDateField(page, "PeriodStart");
    periodEnd_ = reportparts::ViewDateField(page, "PeriodEnd");
    inputs->addWidget(new QLabel(rt::StartDate, page));
    inputs->addWidget(periodStart_);
    inputs->addWidget(new QLabel(rt::EndDate, page));
    inputs->addWidget(periodEnd_);
    inputs->addStretch();
    layout->addLayout(inputs);
    periodChart_ = new LineChart(1, page);
    periodChart_->setObjectName("PeriodChart");
    periodChart_->SetLegendShown(false);
    periodChart_->SetAxisTitles(st::PeriodAxisX, st::PeriodAxisY);
    layout->addWidget(periodChart_, 1);
    // A changed date waits for Enter: the range is often typed one date after the other.
    for (QDateEdit* field : {periodStart_, periodEnd_})
        OnEnter(field, this, [this] { ComputePeriod(); });
    return page;
}

QWidget* TGraphForm1::BuildArticlesPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* inputs = new QGridLayout;
    catalogue_ = new QStandardItemModel(this);
    for (int i = 0; i < Articles; ++i) {
        const auto at = static_cast<std::size_t>(i);
        auto* box = new QCheckBox(QString(st::Article) + QString::number(i + 1), page);
        box->setObjectName(QString("ArticleBox%1").arg(i + 1));
        articleBoxes_[at] = box;

        // Each list has its own filter over the one shared catalogue model. Excluding one list's
        // choice therefore changes only the other lists' views.
        auto* filter = new OtherChoicesFilter(this);
        filter->setSourceModel(catalogue_);
        articleFilters_[at] = filter;
        auto* list = new QComboBox(page);
        list->setObjectName(QString("ArticleList%1").arg(i + 1));
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setMaxVisibleItems(20);
        // The catalogue may hold tens of thousands of articles: the list's width is not taken
        // from its items and its rows are laid out as one height.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(60);
        auto* rows = new QListView(list);
        rows->setUniformItemSizes(true);
        list->setView(rows);
        list->setModel(filter);
        // Typing any part of the number, the name or the description offers the matching
        // articles.
        auto* completer = new QCompleter(filter, list);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchContains);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setMaxVisibleItems(20);
        list->setCompleter(completer);
        // -1 shows no article until one is chosen.
        list->setCurrentIndex(-1);
        list->lineEdit()->setPlaceholderText(st::ChooseArticle);
        list->lineEdit()->installEventFilter(this);
        // Both the combo box and its line edit are filtered, so Esc reaches eventFilter wherever
        // the focus is in the list.
        list->installEventFilter(this);
        articleLists_[at] = list;

        inputs->addWidget(box, i, 0);
        inputs->addWidget(list, i, 1);
        // activated fires only on a user's pick, not on setCurrentIndex, so the index changes made
        // by NarrowLists do not re-enter ArticleChosen.
        connect(list, &QComboBox::activated, this, [this, i] { ArticleChosen(i); });
        connect(list->lineEdit(), &QLineEdit::returnPressed, this, [this, i] { ArticleTyped(i); });
        connect(box, &QCheckBox::toggled, this, [this, i](bool ticked) {
            // Ticks set by Run or LeaveArticles while showing_ is raised draw nothing.
            if (showing_) return;
            if (ticked)
                ComputeArticle(i);
            else
                ClearArticle(i);
        });
    }

    articleStartBox_ = new QCheckBox(rt::StartDate, page);
    articleStartBox_->setObjectName("ArticleStartBox");
    articleEndBox_ = new QCheckBox(rt::EndDate, page);
    articleEndBox_->setObjectName("ArticleEndBox");
    articleStart_ = reportparts::ViewDateField(page, "ArticleStart");
    // The end field is made with DateField rather than ViewDateField. It stays disabled until its
    // box is ticked.
    articleEnd_ = reportparts::DateField(page, "ArticleEnd");
    auto* range = new QHBoxLayout;
    range->addWidget(articleStartBox_);
    range->addWidget(articleStart_);
    range->addWidget(articleEndBox_);
    range->addWidget(articleEnd_);
    range->addStretch();
    inputs->addLayout(range, Articles, 0, 1, 2);
    inputs->setColumnStretch(2, 1);
    layout->addLayout(inputs);

    connect(articleStartBox_, &QCheckBox::toggled, this, [this](bool ticked) {
        // The field's enabled state follows the box even while showing_ is raised.
        articleStart_->setEnabled(ticked);
        if (showing_) return;
        if (ticked) {
            ComputeArticles();
            return;
        }
        // Without a start date no article line can be drawn, so every line is cleared.
        for (int i = 0; i < Articles; ++i)
            ClearArticle(i);
    });
    connect(articleEndBox_, &QCheckBox::toggled, this, [this](bool ticked) {
        articleEnd_->setEnabled(ticked);
        // Ticking or unticking the end box both recompute, switching the lines between a single
        // day and a range.
        if (!showing_) ComputeArticles();
    });
    for (QDateEdit* field : {articleStart_, articleEnd_})
        OnEnter(field, this, [this] { ComputeArticles(); });

    articleCharts_ = new QStackedWidget(page);
    // Article i draws line i in both charts. Double-clicking swaps which chart is shown.
    amounts_ = new LineChart(Articles, articleCharts_);
    amounts_->setObjectName("AmountsChart");
    quantities_ = new LineChart(Articles, articleCharts_);
    quantities_->setObjectName("QuantitiesChart");
    for (LineChart* chart : {amounts_, quantities_}) {
        chart->SetLegendShown(true);
        chart->viewport()->installEventFilter(this);
        chart->setToolTip(st::SwitchHint);
        articleCharts_->addWidget(chart);
    }
    layout->addWidget(articleCharts_, 1);
    // Sets the titles at once from the fields' initial dates.
    TitleArticleCharts();
    return page;
}

QWidget* TGraphForm1::BuildDaysPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* inputs = new QGridLayout;
    for (int i = 0; i < DayLines; ++i) {
        const auto at = static_cast<std::size_t>(i);
        auto* box = new QCheckBox(QString(st::DayLine) + QString::number(i + 1), page);
        box->setObjectName(QString("DayLineBox%1").arg(i + 1));
        QDateEdit* field = reportparts::ViewDateField(
            page, QString("DayLineDate%1").arg(i + 1).toUtf8().constData());
        dayBoxes_[at] = box;
        dayDates_[at] = field;
        // Three lines to a row: box, date.
        inputs->addWidget(box, i / 3, (i % 3) * 2);
        inputs->addWidget(field, i / 3, (i % 3) * 2 + 1);

        connect(box, &QCheckBox::toggled, this, [this, i](bool ticked) {
            if (showing_) return;
            if (ticked)
                ComputeDayLine(i);
            else
                ClearDayLine(i);
        });
        // A line whose date changed no longer shows that date: it is unticked and emptied
        // until Enter draws it for the new date.
        connect(field, &QDateEdit::dateChanged, this, [this, box] {
            // Unticking clears the line through the toggled handler. While showing_ is raised,
            // SetStartDates is moving the dates, and the ticks stay.
            if (!showing_) box->setChecked(false);
        });
        OnEnter(field, this, [this, box, i] {
            // Enter on a ticked line redraws it; on an unticked line, ticking draws it through the
            // toggled handler.
            if (box->isChecked())
                ComputeDayLine(i);
            else
                box->setChecked(true);
        });
    }
    inputs->setColumnStretch(DayLines, 1);
    layout->addLayout(inputs);
    daysChart_ = new LineChart(DayLines, page);
    daysChart_->setObjectName("DaysChart");
    daysChart_->SetLegendShown(true);
    daysChart_->SetTitle(st::DaysTitle, QString());
    daysChart_->SetAxisTitles(st::DaysAxisX, st::DaysAxisY);
    layout->addWidget(daysChart_, 1);
    return page;
}

void TGraphForm1::Run() {
    // Without an open shop the window does not show at all.
    if (!shop_.IsOpen()) return;
    shopName_->setText(QString::fromStdString(shop_.StatusText()));
    // showing_ covers the whole reset, so unticking boxes and setting dates start no reads. The
    // first read comes from ShowView below.
    showing_ = true;
    for (QCheckBox* box : articleBoxes_)
        box->setChecked(false);
    for (auto& choice : chosen_)
        choice.reset();
    // The catalogue is emptied and reloaded when the articles view next opens, so articles of an
    // earlier shop do not remain.
    catalogue_->clear();
    catalogueLoaded_ = false;
    for (QComboBox* list : articleLists_) {
        list->setCurrentIndex(-1);
        list->clearEditText();
    }
    NarrowLists();
    // Start ticked and end unticked: the article view opens on a single day.
    articleStartBox_->setChecked(true);
    articleEndBox_->setChecked(false);
    articleStart_->setEnabled(true);
    articleEnd_->setEnabled(false);
    for (QCheckBox* box : dayBoxes_)
        box->setChecked(true);
    articleCharts_->setCurrentWidget(amounts_);
    for (LineChart* chart : {dayChart_, periodChart_, amounts_, quantities_, daysChart_})
        chart->ClearLines();
    SetStartDates();
    showing_ = false;
    // Called after showing_ drops, so it draws the day chart.
    ShowView(SalesChartView::Day);
    reportparts::Maximize(this);
    shopui::Dialogs::Current().Exec(*this);
}

void TGraphForm1::SetStartDates() {
    // The charts open on the shop's own days: the last day with sales, its month, the last six
    // days with sales; today in a shop that never sold.
    std::optional<shopdata::Date> last;
    std::vector<shopdata::Date> days;
    // If the read fails, last and days stay empty and the dates fall back to today.
    Compute([&] {
        last = LastSalesDay(shop_.Db());
        days = LastSalesDays(shop_.Db(), DayLines);
    });
    const shopdata::Date end = last.value_or(shopdata::Today());
    // The first of end's month. With last sales on day 17, the period runs from day 1 to day 17 of
    // that month.
    const shopdata::Date first{end.year(), end.month(), std::chrono::day(1)};
    dayDate_->setDate(shopui::ToQDate(end));
    periodStart_->setDate(shopui::ToQDate(first));
    periodEnd_->setDate(shopui::ToQDate(end));
    articleStart_->setDate(shopui::ToQDate(end));
    articleEnd_->setDate(shopui::ToQDate(end));
    // A young shop has fewer days with sales: the lines before them take the days before.
    if (days.empty()) days.push_back(end);
    // Pads at the front with calendar days. If DayLines were 6 and two sales days were found, the
    // four days before the earlier one are added, oldest first.
    while (days.size() < static_cast<std::size_t>(DayLines))
        days.insert(days.begin(),
                    shopdata::Date(std::chrono::sys_days(days.front()) - std::chrono::days(1)));
    for (int i = 0; i < DayLines; ++i)
        dayDates_[static_cast<std::size_t>(i)]->setDate(
            shopui::ToQDate(days[days.size() - DayLines + static_cast<std::size_t>(i)]));
}

template <class Work> bool TGraphForm1::Compute(Work&& work) {
    WaitCursor wait;
    // Returns false when the work threw. The message gives the exception text under the database
    // heading.
    return shopui::GuardedWith(std::forward<Work>(work), [&](const std::exception& e) {
        info_.ShowMessage(QString(text::DatabaseHeading),
                          QString(text::DatabaseFailed) + "\n" + e.what());
    });
}

void TGraphForm1::ShowView(SalesChartView view) {
    // Leaving the article view unticks its boxes and clears its lines. Coming back keeps the
    // chosen articles but draws nothing until they are ticked again.
    if (view_ == SalesChartView::Articles && view != SalesChartView::Articles) LeaveArticles();
    view_ = view;
    reportparts::MarkChosen(buttons_, static_cast<int>(Index(view)));
    pages_->setCurrentIndex(static_cast<int>(Index(view)));
    // The page switches even without an open shop; nothing is read then.
    if (!shop_.IsOpen()) return;
    // The view's first field takes the keys, so that a date or an article can be typed at once.
    switch (view) {
    case SalesChartView::Day:
        ComputeDay();
        dayDate_->setFocus();
        break;
    case SalesChartView::Period:
        ComputePeriod();
        periodStart_->setFocus();
        break;
    case SalesChartView::Articles:
        LoadCatalogue();
        ComputeArticles();
        articleLists_[0]->setFocus();
        break;
    case SalesChartView::Days:
        ComputeDays();
        dayDates_[0]->setFocus();
        break;
    }
}

void TGraphForm1::ComputeDay() {
    if (!shop_.IsOpen()) return;
    const shopdata::Date day = reportparts::DateOf(dayDate_);
    // The title is set before the read, so it names the chosen day even when the read fails.
    dayChart_->SetTitle(st::DayTitle + Shown(day), st::DayTitle2);
    ChartLine points;
    // On failure the old line is cleared rather than left showing another day.
    if (Compute([&] { points = SalesChart(shop_.Db()).Day(day); }))
        dayChart_->SetLine(0, Shown(day), points);
    else
        dayChart_->ClearLine(0);
}

void TGraphForm1::ComputePeriod() {
    if (!shop_.IsOpen()) return;
    const shopdata::Date start = reportparts::DateOf(periodStart_);
    const shopdata::Date end = reportparts::DateOf(periodEnd_);
    periodChart_->SetTitle(st::PeriodTitle + Shown(start) + st::PeriodTitleTo + Shown(end),
                           st::PeriodTitle2);
    ChartLine points;
    if (Compute([&] { points = SalesChart(shop_.Db()).Period(start, end); }))
        periodChart_->SetLine(0, Shown(start), points);
    else
        periodChart_->ClearLine(0);
}

void TGraphForm1::TitleArticleCharts() {
    const shopdata::Date start = reportparts::DateOf(articleStart_);
    // A ticked end box means a range: the titles name the start and end and use the period x-axis.
    // Otherwise the day titles are used.
    const bool range = articleEndBox_->isChecked();
    QString first = st::ArticlesDayTitle;
    QString second = st::ArticlesDayTitle2 + Shown(start);
    QString x = st::ArticlesDayAxisX;
    if (range) {
        first = st::ArticlesPeriodTitle;
        second = st::ArticlesPeriodTitle2 + Shown(start) + st::ArticlesPeriodTo +
                 Shown(reportparts::DateOf(articleEnd_));
        x = st::ArticlesPeriodAxisX;
    }
    amounts_->SetTitle(first, second);
    quantities_->SetTitle(first, second);
    amounts_->SetAxisTitles(x, st::AmountsAxisY);
    quantities_->SetAxisTitles(x, st::QuantitiesAxisY);
}

std::optional<std::string> TGraphForm1::ChosenArticle(int i) const {
    // at throws std::out_of_range for an i outside 0 to Articles - 1.
    return chosen_.at(static_cast<std::size_t>(i));
}

bool TGraphForm1::ComputeArticle(int i) {
    const auto at = static_cast<std::size_t>(i);
    // Any missing condition clears the line and counts as success, so ComputeArticles goes on to
    // the next line.
    if (!shop_.IsOpen() || !articleBoxes_[at]->isChecked() || !chosen_[at] ||
        !articleStartBox_->isChecked()) {
        ClearArticle(i);
        return true;
    }
    const std::string article = *chosen_[at];
    const shopdata::Date start = reportparts::DateOf(articleStart_);
    const bool range = articleEndBox_->isChecked();
    // Without a range the end equals the start, and only ArticleDay is called.
    const shopdata::Date end = range ? reportparts::DateOf(articleEnd_) : start;
    SalesChart::ArticleLines lines;
    const bool read = Compute([&] {
        SalesChart chart(shop_.Db());
        lines = range ? chart.ArticlePeriod(article, start, end) : chart.ArticleDay(article, start);
    });
    if (!read) {
        ClearArticle(i);
        return false;
    }
    // Each line is named by its article number.
    const QString title = QString::fromStdString(article);
    amounts_->SetLine(i, title, lines.amounts);
    quantities_->SetLine(i, title, lines.quantities);
    return true;
}

void TGraphForm1::ComputeArticles() {
    TitleArticleCharts();
    // After a failure the other lines are emptied too: one message for one action.
    bool read = true;
    for (int i = 0; i < Articles; ++i) {
        if (read)
            read = ComputeArticle(i);
        else
            ClearArticle(i);
    }
}

void TGraphForm1::ClearArticle(int i) {
    amounts_->ClearLine(i, st::NoLine);
    quantities_->ClearLine(i, st::NoLine);
}

void TGraphForm1::LoadCatalogue() {
    // Loads once per Run. A failed read leaves catalogueLoaded_ false, so the next visit to the
    // view tries again.
    if (catalogueLoaded_ || !shop_.IsOpen()) return;
    std::vector<shopdata::Row> rows;
    const bool read = Compute([&] {
        rows = shop_.Db().Lookups().Query(
            "SELECT ARTICUL, ITEM, DESCRIPTION FROM ITEMS WHERE ARTICUL IS NOT NULL AND "
            "ARTICUL <> '' ORDER BY ARTICUL");
    });
    if (!read) return;
    // Each row shows the article number, the name and the description, and keeps the number.
    QList<QStandardItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const shopdata::Row& row : rows) {
        const QString article = QString::fromStdString(row[0].AsString());
        QString shown = article;
        // The name and the description are appended, two spaces apart, only when they are present
        // and not empty.
        for (std::size_t column : {std::size_t{1}, std::size_t{2}})
            if (!row[column].IsNull() && !row[column].AsString().empty())
                shown += "  " + QString::fromStdString(row[column].AsString());
        auto* item = new QStandardItem(shown);
        item->setData(article, ArticleRole);
        item->setEditable(false);
        items.append(item);
    }
    // showing_ is raised while the model is replaced and the lists are emptied.
    showing_ = true;
    catalogue_->clear();
    // One column of items. The filters and completers see the new rows through the shared model.
    catalogue_->appendColumn(items);
    for (int i = 0; i < Articles; ++i) {
        QComboBox* list = articleLists_[static_cast<std::size_t>(i)];
        list->setCurrentIndex(-1);
        list->clearEditText();
    }
    showing_ = false;
    catalogueLoaded_ = true;
}

void TGraphForm1::ArticleChosen(int i) {
    const auto at = static_cast<std::size_t>(i);
    QComboBox* list = articleLists_[at];
    const QString article = list->currentData(ArticleRole).toString();
    // No current row, or a row without an article number, changes nothing.
    if (article.isEmpty()) return;
    chosen_[at] = article.toStdString();
    // Takes this article out of the other lists at once.
    NarrowLists();
    if (articleBoxes_[at]->isChecked())
        ComputeArticle(i);
    else
        articleBoxes_[at]->setChecked(true); // which draws the line
}

void TGraphForm1::ArticleTyped(int i) {
    const auto at = static_cast<std::size_t>(i);
    QComboBox* list = articleLists_[at];
    const QString typed = list->lineEdit()->text().trimmed();
    if (typed.isEmpty()) return;
    const int current = list->currentIndex();
    // If the typed text already matches the chosen item, the method returns without redrawing.
    if (current >= 0 && list->itemText(current) == typed &&
        chosen_[at] == list->currentData(ArticleRole).toString().toStdString())
        return; // chosen as shown, already drawn
    QAbstractItemModel* offered = list->model();
    int row = -1;
    // An exact article number wins first; MatchFixedString compares whole strings without regard
    // to case.
    const QModelIndexList number =
        offered->match(offered->index(0, 0), ArticleRole, typed, 1, Qt::MatchFixedString);
    if (!number.isEmpty()) {
        row = number.front().row();
    } else if (QCompleter* completer = list->completer()) {
        // Otherwise the first completion containing the typed text is taken, and its shown text is
        // looked up in the list.
        completer->setCompletionPrefix(typed);
        if (completer->setCurrentRow(0))
            row = list->findText(completer->currentCompletion(), Qt::MatchExactly);
    }
    if (row < 0) return;
    {
        // Signals are blocked while the index is set, so that ArticleChosen runs only once, below.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(row);
    }
    ArticleChosen(i);
}

void TGraphForm1::NarrowLists() {
    for (int i = 0; i < Articles; ++i) {
        std::vector<QString> others;
        // Each list excludes the articles chosen in all the other lists, never its own.
        for (int j = 0; j < Articles; ++j)
            if (j != i && chosen_[static_cast<std::size_t>(j)])
                others.push_back(QString::fromStdString(*chosen_[static_cast<std::size_t>(j)]));
        const auto at = static_cast<std::size_t>(i);
        QComboBox* list = articleLists_[at];
        // The text is saved before refiltering, because the list's shown text can change when the
        // filter changes.
        const QString text = list->currentText();
        const QSignalBlocker quiet(list);
        // The cast holds because every entry of articleFilters_ is made as an OtherChoicesFilter
        // in BuildArticlesPage.
        static_cast<OtherChoicesFilter*>(articleFilters_[at])->Exclude(std::move(others));
        // The list's own choice stays where it is; a list without one keeps what was typed.
        if (chosen_[at]) {
            const QModelIndexList found = articleFilters_[at]->match(
                articleFilters_[at]->index(0, 0), ArticleRole, QString::fromStdString(*chosen_[at]),
                1, Qt::MatchExactly);
            // Rows shift when the filter changes, so the list's choice is found again by its
            // number.
            if (!found.isEmpty()) list->setCurrentIndex(found.front().row());
        } else {
            list->setCurrentIndex(-1);
            list->setEditText(text);
        }
    }
}

bool TGraphForm1::ComputeDayLine(int i) {
    const auto at = static_cast<std::size_t>(i);
    // An unticked line, or no open shop, clears the line and counts as success.
    if (!shop_.IsOpen() || !dayBoxes_[at]->isChecked()) {
        ClearDayLine(i);
        return true;
    }
    const shopdata::Date day = reportparts::DateOf(dayDates_[at]);
    ChartLine points;
    if (!Compute([&] { points = SalesChart(shop_.Db()).Day(day); })) {
        ClearDayLine(i);
        return false;
    }
    // Each day line is named by its date.
    daysChart_->SetLine(i, Shown(day), points);
    return true;
}

void TGraphForm1::ClearDayLine(int i) {
    daysChart_->ClearLine(i, st::NoLine);
}

void TGraphForm1::ComputeDays() {
    bool read = true;
    for (int i = 0; i < DayLines; ++i) {
        if (read)
            read = ComputeDayLine(i);
        else
            ClearDayLine(i);
    }
}

void TGraphForm1::LeaveArticles() {
    // showing_ keeps these unticks from starting reads; the lines are cleared directly below.
    showing_ = true;
    for (QCheckBox* box : articleBoxes_)
        box->setChecked(false);
    articleEndBox_->setChecked(false);
    showing_ = false;
    for (int i = 0; i < Articles; ++i)
        ClearArticle(i);
    // The titles go back to the single-day form.
    TitleArticleCharts();
}

LineChart* TGraphForm1::ArticleChartShown() const {
    // Any page other than quantities counts as amounts.
    return articleCharts_->currentWidget() == quantities_ ? quantities_ : amounts_;
}

void TGraphForm1::SwitchArticleChart() {
    articleCharts_->setCurrentWidget(ArticleChartShown() == amounts_ ? quantities_ : amounts_);
}

LineChart* TGraphForm1::ChartOnView() const {
    switch (view_) {
    case SalesChartView::Day:
        return dayChart_;
    case SalesChartView::Period:
        return periodChart_;
    case SalesChartView::Articles:
        return ArticleChartShown();
    case SalesChartView::Days:
        break;
    }
    // Days, and any value not listed above, fall through to the days chart, so Print always gets a
    // chart.
    return daysChart_;
}

void TGraphForm1::Print() {
    if (!shop_.IsOpen()) return;
    // Prints whichever chart is on screen; in the article view that is whichever chart is
    // currently swapped in.
    PrintChart(*ChartOnView(), QStringLiteral("sales-chart"), info_, printFile_);
}

bool TGraphForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == amounts_->viewport() || watched == quantities_->viewport())) {
        SwitchArticleChart();
        return true;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        for (int i = 0; i < Articles; ++i) {
            const auto at = static_cast<std::size_t>(i);
            QComboBox* list = articleLists_[at];
            if (watched != list && watched != list->lineEdit()) continue;
            // Esc in a list forgets its article and unticks its line; the window stays.
            chosen_[at].reset();
            {
                const QSignalBlocker quiet(list);
                list->setCurrentIndex(-1);
                list->clearEditText();
            }
            NarrowLists();
            list->clearEditText();
            // Unticking clears the line through the toggled handler; a box that is already
            // unticked is cleared directly.
            if (articleBoxes_[at]->isChecked())
                articleBoxes_[at]->setChecked(false);
            else
                ClearArticle(i);
            // Esc is consumed here, so the dialog does not close; Esc anywhere else goes on to
            // QDialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace backoffice
