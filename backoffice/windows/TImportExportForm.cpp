/*
 * Builds and drives the goods movement report window: seven pages, each a grid over its own paged
 * query model, stacked so one shows at a time beneath a row of group and date filters. Every
 * filter or sort change goes through Changed, which marks all pages stale, empties the hidden ones
 * and reads only the page on view; ShowPage reads a stale page when it is next shown. The showing_
 * flag is raised while Run or SetGroup set widgets themselves, so the signals that causes start no
 * reads. Print and ExportCsv work on the page on view with the filter and order in force.
 */
#include "TImportExportForm.h"

#include "ReportParts.h"

#include "MovementReportTexts.h"
#include "OfficeTexts.h"
#include "ReportPrint.h"
#include "ReportTexts.h"
#include "ShopLink.h"
#include "TInfo.h"
#include "WaitCursor.h"

#include "Dialogs.h"
#include "Grid.h"
#include "Guarded.h"
#include "QueryModel.h"
#include "TPrintGrid.h"
#include "Theme.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace backoffice {

namespace mt = movementreporttext;
namespace rt = reporttext;

namespace {

// The view buttons are built in this array's order, but Names, PrintTitles, buttons_, models_ and
// lists_ are looked up by Index(page), so entry i here must be the page whose Index is i, and the
// four tables must keep the same order.
constexpr MovementPage Pages[] = {
    MovementPage::All,   MovementPage::Broke,  MovementPage::OutGoing, MovementPage::Sold,
    MovementPage::Payed, MovementPage::Incomm, MovementPage::Personal};
constexpr const char* Captions[] = {mt::All,   mt::Broke,  mt::OutGoing, mt::Sold,
                                    mt::Payed, mt::Incomm, mt::Personal};
// Object names: each list is named "List" plus its entry, for example "ListSold".
constexpr const char* Names[] = {"All", "Broke", "OutGoing", "Sold", "Payed", "Incomm", "Personal"};
constexpr const char* PrintTitles[] = {mt::PrintAll,     mt::PrintBroke, mt::PrintOutGoing,
                                       mt::PrintSold,    mt::PrintPayed, mt::PrintIncomm,
                                       mt::PrintPersonal};

// The columns that sort, in the order of MovementOrder; the quantity columns after them do not.
constexpr int SortedColumns = 4;

// Gives the four describing columns shared by every page, then either all six quantity columns for
// All or the single quantity column of the page's kind. The cases pick from `all` by position, so
// reordering it changes which quantity each page shows.
std::vector<shopui::QueryColumn> Columns(MovementPage page) {
    using shopui::Left;
    using shopui::Right;
    // One format shared by every quantity column.
    const auto quantity = shopui::Number(3);
    std::vector<shopui::QueryColumn> columns = {
        {mt::Date, 10, Left, "ADATE", shopui::DateValue},
        {mt::Articul, 10, Left, "ARTNUM"},
        {mt::Title, 24, Left, "TITLE"},
        {mt::Description, 32, Left, "DESCRIPTION"},
    };
    const shopui::QueryColumn all[] = {
        {mt::IncommColumn, 10, Right, "INCOMM", quantity},
        {mt::PayedColumn, 10, Right, "PAYED", quantity},
        {mt::OutGoingColumn, 10, Right, "OUTCOING", quantity},
        {mt::BrokeColumn, 10, Right, "BROKE", quantity},
        {mt::PersonalColumn, 10, Right, "PERSONAL", quantity},
        {mt::SoldColumn, 10, Right, "SOLDED", quantity},
    };
    // Each of the seven pages in Pages has a case here; a page without one would get the four
    // describing columns alone.
    switch (page) {
    case MovementPage::All:
        columns.insert(columns.end(), std::begin(all), std::end(all));
        break;
    case MovementPage::Incomm:
        columns.push_back(all[0]);
        break;
    case MovementPage::Payed:
        columns.push_back(all[1]);
        break;
    case MovementPage::OutGoing:
        columns.push_back(all[2]);
        break;
    case MovementPage::Broke:
        columns.push_back(all[3]);
        break;
    case MovementPage::Personal:
        columns.push_back(all[4]);
        break;
    case MovementPage::Sold:
        columns.push_back(all[5]);
        break;
    }
    return columns;
}

// Day 17 of a month gives day 1 of the same month and year.
QDate FirstOfMonth(const QDate& day) {
    return QDate(day.year(), day.month(), 1);
}

} // namespace

// Lays out head, page buttons, filters, the stacked lists and the print and close buttons, and
// wires every filter signal to Changed through its own guard.
TImportExportForm::TImportExportForm(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info) {
    setObjectName("TImportExportForm");
    setWindowTitle(mt::Caption);
    auto* layout = new QVBoxLayout(this);
    shopName_ = reportparts::AddHead(this, layout, mt::Heading);

    // The button index i is mapped back through Pages.
    reportparts::AddViewButtons(this, layout, Captions, Names, buttons_,
                                [this](int i) { ShowPage(Pages[i]); });

    auto* filters = new QHBoxLayout;
    groupBox_ = new QCheckBox(mt::GroupBox, this);
    groupBox_->setObjectName("GroupBox");
    groups_ = new QComboBox(this);
    groups_->setObjectName("Groups");
    groups_->setMinimumContentsLength(24);
    // Lets eventFilter take Enter and Esc before the combo does.
    groups_->installEventFilter(this);
    startBox_ = new QCheckBox(rt::StartDate, this);
    startBox_->setObjectName("StartBox");
    endBox_ = new QCheckBox(rt::EndDate, this);
    endBox_->setObjectName("EndBox");
    start_ = reportparts::DateField(this, "StartDate");
    end_ = reportparts::DateField(this, "EndDate");
    filters->addWidget(groupBox_);
    filters->addWidget(groups_);
    // A gap two digits wide between the group list and the dates.
    filters->addSpacing(groups_->fontMetrics().horizontalAdvance("00"));
    filters->addWidget(startBox_);
    filters->addWidget(start_);
    filters->addWidget(endBox_);
    filters->addWidget(end_);
    filters->addStretch();
    layout->addLayout(filters);

    // Choosing a group (the list closing on it) ticks the box and reads the list again.
    connect(groups_, &QComboBox::activated, this, [this](int index) { SetGroup(index); });
    // The box shows whether a group is in force: ticking it without a group chosen does
    // nothing, unticking it lets the group go.
    connect(groupBox_, &QCheckBox::clicked, this, [this](bool on) {
        if (showing_) return;
        // With no group chosen currentIndex is -1, so SetGroup unticks the box straight back.
        SetGroup(on ? groups_->currentIndex() : -1);
    });
    // toggled also fires for Run's setChecked(false); DateBoxToggled then only disables the field,
    // since showing_ is raised.
    connect(startBox_, &QCheckBox::toggled, this,
            [this](bool on) { DateBoxToggled(startBox_, start_, on); });
    connect(endBox_, &QCheckBox::toggled, this,
            [this](bool on) { DateBoxToggled(endBox_, end_, on); });
    // A date under an unticked box changes nothing in the lists, so they are not read for it.
    connect(start_, &QDateEdit::dateChanged, this, [this] {
        if (startBox_->isChecked()) Changed();
    });
    connect(end_, &QDateEdit::dateChanged, this, [this] {
        if (endBox_->isChecked()) Changed();
    });

    pages_ = new QStackedWidget(this);
    // One action serves every list's context menu; ExportCsv always writes the page on view.
    csv_ = new QAction(mt::ExportCsv, this);
    csv_->setObjectName("ExportCsv");
    connect(csv_, &QAction::triggered, this, [this] { ExportCsv(); });
    for (MovementPage page : Pages) {
        // Each further page groups and sorts the history again: pages of a thousand rows let a
        // year be scrolled through with few of them.
        auto* model = new shopui::QueryModel(Columns(page), this, 1000);
        // models_, lists_ and stale_ share the Index(page) position.
        models_[Index(page)] = model;
        auto* list = new shopui::Grid(model, pages_);
        list->setObjectName(QString("List") + Names[Index(page)]);
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->addAction(csv_);
        // A click on "Дата", "Арт. №", "Име" or "Описание" of any page sorts every page.
        connect(list->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int column) { SortBy(column); });
        lists_[Index(page)] = list;
        pages_->addWidget(list);
    }
    layout->addWidget(pages_, 1);

    const reportparts::PrintClose buttons =
        reportparts::AddPrintClose(this, layout, [this] { Print(); });
    print_ = buttons.print;
    close_ = buttons.close;
}

// Resets every widget with showing_ raised, loads the group list, then marks every page stale and
// shows All, which is read once with the cleared filter.
void TImportExportForm::Run() {
    if (!shop_.IsOpen()) return;
    shopName_->setText(QString::fromStdString(shop_.StatusText()));
    showing_ = true;
    order_ = MovementOrder::Date;
    // The dates start on the current month, up to today, both unticked.
    const QDate today = QDate::currentDate();
    startBox_->setChecked(false);
    endBox_->setChecked(false);
    start_->setDate(FirstOfMonth(today));
    end_->setDate(today);
    start_->setEnabled(false);
    end_->setEnabled(false);
    groupBox_->setChecked(false);
    groups_->clear();
    // Rows left from an earlier run go before anything is shown.
    for (shopui::QueryModel* model : models_)
        model->Clear();
    // A failed group read is told and the window still opens, with an empty group list.
    shopui::GuardedWith(
        [&] {
            // Each item shows the group's name and carries its number, which Filter passes on.
            for (const MovementReportGroup& group : MovementGroups(shop_.Db()))
                groups_->addItem(QString::fromStdString(group.name),
                                 QString::fromStdString(group.number));
        },
        [&](const std::exception& e) {
            info_.ShowMessage(QString(text::DatabaseHeading), e.what());
        });
    // Adding the first item makes it current in a combo box; this leaves no group chosen.
    groups_->setCurrentIndex(-1);
    showing_ = false;
    stale_.fill(true);
    ShowPage(MovementPage::All);
    reportparts::Maximize(this);
    shopui::Dialogs::Current().Exec(*this);
}

// A condition is set only while its box is ticked; the group also needs an item chosen, so a
// ticked box over index -1 filters nothing.
MovementFilter TImportExportForm::Filter() const {
    MovementFilter filter;
    if (groupBox_->isChecked() && groups_->currentIndex() >= 0)
        filter.group = groups_->currentData().toString().toStdString();
    if (startBox_->isChecked()) filter.start = reportparts::DateOf(start_);
    if (endBox_->isChecked()) filter.end = reportparts::DateOf(end_);
    return filter;
}

// page_ is set first because Read, Print and ExportCsv all go by it.
void TImportExportForm::ShowPage(MovementPage page) {
    page_ = page;
    reportparts::MarkChosen(buttons_, static_cast<int>(Index(page)));
    pages_->setCurrentWidget(lists_[Index(page)]);
    if (stale_[Index(page)]) Read(page);
    lists_[Index(page)]->setFocus();
}

void TImportExportForm::Read(MovementPage page) {
    if (!shop_.IsOpen()) return;
    shopui::QueryModel& model = Model(page);
    WaitCursor wait;
    // GuardedWith returns false when the work threw; the message names the database's error.
    const bool read =
        shopui::GuardedWith([&] { model.Open(shop_.Db(), MovementQuery(page, Filter(), order_)); },
                            [&](const std::exception& e) {
                                // The database's own words.
                                info_.ShowMessage(QString(text::DatabaseHeading), e.what());
                            });
    // A failed read leaves no rows from an earlier filter on show.
    if (!read) model.Clear();
    // A failed page is read again when it is next shown.
    stale_[Index(page)] = !read;
}

// Example: with Sold on view and a group chosen, all seven pages turn stale, the six hidden ones
// drop their rows and Sold alone is read; Broke is read when its button is next pressed.
void TImportExportForm::Changed() {
    if (showing_) return;
    // The hidden pages let their rows go: what they held no longer answers the filter.
    for (MovementPage page : Pages) {
        stale_[Index(page)] = true;
        // The page on view keeps its rows until Read replaces them.
        if (page != page_) Model(page).Clear();
    }
    Read(page_);
}

// The field's enabled state follows its box even while Run sets the boxes; focus and reading wait
// until showing_ is down.
void TImportExportForm::DateBoxToggled(QCheckBox* box, QDateEdit* field, bool on) {
    field->setEnabled(on);
    if (showing_) return;
    if (on)
        field->setFocus();
    else
        box->setFocus();
    Changed();
}

// showing_ is raised while the combo and box are set so their signals cannot re-enter, and lowered
// before Changed so the read goes ahead. An index of -1 clears the choice and unticks the box; any
// other index ticks it.
void TImportExportForm::SetGroup(int index) {
    if (showing_) return;
    showing_ = true;
    groups_->setCurrentIndex(index);
    groupBox_->setChecked(index >= 0);
    showing_ = false;
    Changed();
}

// The header position is cast straight to MovementOrder, so the first four columns must follow
// that enumeration's order; clicking column 2 sets order value 2 and rereads, while quantity
// columns are ignored.
void TImportExportForm::SortBy(int column) {
    if (column < 0 || column >= SortedColumns) return;
    order_ = static_cast<MovementOrder>(column);
    Changed();
}

// Handles key presses on the group list alone; every other object and event goes to QDialog.
bool TImportExportForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != groups_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter ticks the box for the group shown.
        if (groups_->currentIndex() >= 0) SetGroup(groups_->currentIndex());
        // Returning true keeps Enter from reaching the combo and the dialog.
        return true;
    case Qt::Key_Escape:
        // Esc lets the group go and unticks the box; the window stays.
        SetGroup(-1);
        return true;
    default:
        // Other keys stay with the combo.
        return false;
    }
}

// Reads into a model of its own with AllRows, so the print holds every row even when the list on
// view has paged only part of them.
void TImportExportForm::Print() {
    if (!shop_.IsOpen()) return;
    // The page on view, every row, read whole into a list of its own.
    shopui::QueryModel printed(Columns(page_), nullptr, shopui::QueryModel::AllRows);
    // A failed read is told and nothing is printed.
    if (!shopui::GuardedWith(
            [&] { printed.Open(shop_.Db(), MovementQuery(page_, Filter(), order_)); },
            [&](const std::exception& e) {
                info_.ShowMessage(QString(text::DatabaseHeading), e.what());
            }))
        return;
    shopui::TPrintGrid grid;
    grid.PrintOrientation = QPageLayout::Landscape;
    grid.LeftMargin = grid.RightMargin = grid.TopMargin = grid.BottomMargin = 0;
    grid.PageNumFontName = QStringLiteral("Times New Roman");
    grid.PageNumFontSize = 8;
    ReportPrint report;
    report.title = PrintTitles[Index(page_)];
    report.fileStem = "movements";
    report.startedOnFirstLine = page_ == MovementPage::All;
    // An empty printFile_ prints to the printer; a set one writes that PDF file.
    PrintList(printed, grid, report, info_, printFile_);
}

// A given path is written as it stands; otherwise the report's PDF path is taken and its extension
// swapped to .csv.
QString TImportExportForm::ExportCsv(const QString& path) {
    if (!shop_.IsOpen()) return {};
    QString file = path;
    const bool chosen = !file.isEmpty();
    if (!chosen) {
        std::filesystem::path pdf;
        // A failure to find the path is told by Guarded and returns an empty name.
        if (!shopui::Guarded(this, [&] { pdf = ReportPdfPath("movements"); })) return {};
        file = QString::fromStdString(pdf.replace_extension(".csv").string());
    }
    WaitCursor wait;
    // An empty name is returned when the grid cannot write the file.
    if (!List(page_)->ExportCsv(file)) return {};
    // Only the default location is told in the information window; a caller's path is not.
    if (!chosen) info_.ShowMessage(QString(mt::CsvHeading), QString(mt::CsvWritten) + file);
    return file;
}

// Every page drops its rows however the window closes, so none are held until the next Run.
void TImportExportForm::done(int result) {
    for (shopui::QueryModel* model : models_)
        model->Clear();
    QDialog::done(result);
}

} // namespace backoffice
