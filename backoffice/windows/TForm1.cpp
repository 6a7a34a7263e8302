/*
 * Builds the back office's main window: a column of section labels, a stack of pages holding the
 * rows of the Entries table, and the servers and quit labels. Every label is watched by
 * eventFilter. Hovering highlights a label. A click on a section switches the page, a click on an
 * entry ends the modal run with RunsEntry and its index in pending_, and servers or quit end it
 * with Accepted. Serve repeats the modal run and calls Open for each pending entry. Open reaches a
 * window through operators_, fiscalPrinter_ or the tasks_ map that the Set...Windows methods fill;
 * an entry with none shows the not-available message.
 */
#include "TForm1.h"

#include "FiscalPrinter.h"
#include "OfficeTexts.h"
#include "SessionTexts.h"
#include "ShopLink.h"
#include "TAddOperator.h"
#include "TCash.h"
#include "TExpensesForm.h"
#include "TFiscPrnTuning.h"
#include "TGraphForm1.h"
#include "TGraphForm2.h"
#include "TGraphForm3.h"
#include "TImportExportForm.h"
#include "TIncommForm.h"
#include "TInfo.h"
#include "TInventoryForm.h"
#include "TPreferencesForm.h"
#include "TReprtsForm.h"
#include "TRetailsForm.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "Theme.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace backoffice {

namespace {
// Marks an entry whose page stays as it is after its window closes. Open shows any other pageAfter
// value once the window returns.
constexpr int Unchanged = -1;
// These are style sheets: Red for a hovered label, Grey for the other section labels while one is
// hovered, and Plain for none.
const char* const Red = "color: #d01010;";
const char* const Grey = "color: #a8a8a8;";
const char* const Plain = "";
// The result with which the window steps aside for an entry's window.
constexpr int RunsEntry = QDialog::Accepted + 1;
} // namespace

// One row of the table. It holds the page the entry sits on, the page shown after its window
// closes, the movement kind that MovementKind reports while the window runs, and the Task that
// Open dispatches on.
struct TForm1::Entry {
    const char* title;
    const char* description;
    Page page;
    int pageAfter; // Unchanged or a Page
    int movementKind;
    const char* icon; // picture of the theme; "<icon>_1.bmp" is the highlighted one
    TForm1::Task task;
};

namespace {
using E = TForm1;
// clang-format off
const TForm1::Entry Entries[] = {
    {text::EntryDiscounts, text::EntryDiscountsText, E::Settings, Unchanged, 0, "Discounts", E::Task::Discounts},
    {text::EntryStaff, text::EntryStaffText, E::Settings, Unchanged, 0, "Staff", E::Task::Staff},
    {text::EntryPrinter, text::EntryPrinterText, E::Settings, Unchanged, 0, "FiscalPrinter", E::Task::FiscalPrinter},
    {text::EntryStand, text::EntryStandText, E::Settings, Unchanged, 0, "Stand", E::Task::Stand},
    {text::EntryDeliveries, text::EntryDeliveriesText, E::Movements, E::Movements, 1, "Deliveries", E::Task::Deliveries},
    {text::EntryWriteOut, text::EntryWriteOutText, E::Movements, E::Movements, 2, "WriteOut", E::Task::WriteOut},
    {text::EntryScrap, text::EntryScrapText, E::Movements, E::Movements, 3, "Scrap", E::Task::Scrap},
    {text::EntrySalesReports, text::EntrySalesReportsText, E::Reports, E::Reports, 0, "SalesReports", E::Task::SalesReports},
    {text::EntryTurnoverReports, text::EntryTurnoverReportsText, E::Reports, E::Reports, 0, "TurnoverReports", E::Task::TurnoverReports},
    {text::EntryStockReports, text::EntryStockReportsText, E::Reports, E::Reports, 0, "StockReports", E::Task::StockReports},
    {text::EntryMovementReports, text::EntryMovementReportsText, E::Reports, E::Reports, 0, "MovementReports", E::Task::MovementReports},
    {text::EntrySalesCharts, text::EntrySalesChartsText, E::Charts, E::Charts, 0, "SalesCharts", E::Task::SalesCharts},
    {text::EntryOperatorCharts, text::EntryOperatorChartsText, E::Charts, E::Charts, 0, "OperatorCharts", E::Task::OperatorCharts},
    {text::EntryFlowCharts, text::EntryFlowChartsText, E::Charts, E::Charts, 0, "FlowCharts", E::Task::FlowCharts},
    {text::EntryExpenses, text::EntryExpensesText, E::Expenses, E::Expenses, 0, "Expenses", E::Task::Expenses},
};
// clang-format on
constexpr std::size_t EntryCount = sizeof(Entries) / sizeof(Entries[0]);

// Builds the theme path. The icon "Staff" gives "BLACK_THEME/Staff.bmp" when plain and
// "BLACK_THEME/Staff_1.bmp" when highlighted.
QString IconName(const TForm1::Entry& entry, bool highlighted) {
    return QStringLiteral("BLACK_THEME/") + entry.icon + (highlighted ? "_1.bmp" : ".bmp");
}

// Puts the picture on the icon; a missing one leaves the icon empty (its room stays).
void ShowIcon(QLabel* icon, const QString& fileName) {
    const QPixmap picture = shopui::Theme::Picture(fileName);
    if (picture.isNull())
        icon->clear();
    else
        icon->setPixmap(
            picture.scaled(icon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Makes a clickable label three points larger than the default font. The caller installs the event
// filter that gives the label its behaviour.
QLabel* SectionLabel(QWidget* parent, const char* text, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setCursor(Qt::PointingHandCursor);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + 3);
    label->setFont(font);
    return label;
}
} // namespace

TForm1::TForm1(ShopLink& shop, FiscalPrinter& printer, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), printer_(printer), info_(info) {
    setObjectName("TForm1");
    setWindowTitle(text::MainCaption);
    // As large as the menu wants, never larger than the screen.
    QSize size(1000, 700);
    // boundedTo shrinks each side on its own, so 1280 by 680 available gives 1000 by 680. Without
    // a primary screen the size stays 1000 by 700.
    if (const QScreen* screen = QApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    // Starts with the no-server text; Serve replaces it with the open shop's status.
    status_ = new QLabel(text::ServerNotDefined, this);
    status_->setObjectName("Status");
    QFont bold = status_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    status_->setFont(bold);
    layout->addWidget(status_);
    auto* body = new QHBoxLayout;
    auto* column = new QWidget(this);
    column->setObjectName("Sections");
    BuildSections(column);
    body->addWidget(column);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("Pages");
    BuildPages();
    // Stretch factor 1 gives all spare width to the pages rather than the section column.
    body->addWidget(pages_, 1);
    layout->addLayout(body, 1);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
}

void TForm1::SetTaskWindows(TAddOperator* operators, TFiscPrnTuning* fiscalPrinter) {
    operators_ = operators;
    fiscalPrinter_ = fiscalPrinter;
}

void TForm1::SetCatalogueWindows(TPreferencesForm* discounts, TCash* catalogue) {
    // A null window erases the task, so Open falls back to the not-available message for that
    // entry.
    SetTask(Task::Discounts,
            discounts ? std::function<void()>([discounts] { discounts->Ask(); }) : nullptr);
    SetTask(Task::Stand,
            catalogue ? std::function<void()>([catalogue] { catalogue->Ask(); }) : nullptr);
}

void TForm1::SetMovementWindows(TIncommForm* movements, TExpensesForm* expenses) {
    // One movements window serves three entries. The init-capture copies each binding, so each
    // lambda keeps its own kind.
    const std::pair<Task, backoffice::MovementKind> kinds[] = {
        {Task::Deliveries, backoffice::MovementKind::Delivery},
        {Task::WriteOut, backoffice::MovementKind::WriteOut},
        {Task::Scrap, backoffice::MovementKind::Scrap}};
    for (const auto& [task, kind] : kinds)
        SetTask(task, movements ? std::function<void()>(
                                      [movements, kind = kind] { movements->Run(kind); })
                                : nullptr);
    SetTask(Task::Expenses,
            expenses ? std::function<void()>([expenses] { expenses->Run(); }) : nullptr);
}

void TForm1::SetReportWindows(TRetailsForm* sales, TReprtsForm* turnover, TInventoryForm* stock) {
    SetTask(Task::SalesReports, sales ? std::function<void()>([sales] { sales->Run(); }) : nullptr);
    SetTask(Task::TurnoverReports,
            turnover ? std::function<void()>([turnover] { turnover->Run(); }) : nullptr);
    SetTask(Task::StockReports, stock ? std::function<void()>([stock] { stock->Run(); }) : nullptr);
}

void TForm1::SetChartWindows(TImportExportForm* movements, TGraphForm1* sales,
                             TGraphForm2* operators, TGraphForm3* flow) {
    SetTask(Task::MovementReports,
            movements ? std::function<void()>([movements] { movements->Run(); }) : nullptr);
    SetTask(Task::SalesCharts, sales ? std::function<void()>([sales] { sales->Run(); }) : nullptr);
    SetTask(Task::OperatorCharts,
            operators ? std::function<void()>([operators] { operators->Run(); }) : nullptr);
    SetTask(Task::FlowCharts, flow ? std::function<void()>([flow] { flow->Run(); }) : nullptr);
}

// An empty function erases the task instead of storing it. tasks_ therefore holds only callable
// entries, and Open's find alone decides whether an entry is available.
void TForm1::SetTask(Task task, std::function<void()> open) {
    if (open)
        tasks_[task] = std::move(open);
    else
        tasks_.erase(task);
}

void TForm1::BuildSections(QWidget* column) {
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(8, 8, 16, 8);
    struct Labels {
        const char* first;
        const char* second;
        Page page;
        const char* name;
    };
    // Sections with a second text get two labels. Both labels show the same page and are
    // highlighted together.
    const Labels labels[] = {
        {text::SectionSettings, nullptr, Settings, "SectionSettings"},
        {text::SectionMovements1, text::SectionMovements2, Movements, "SectionMovements"},
        {text::SectionReports1, text::SectionReports2, Reports, "SectionReports"},
        {text::SectionCharts, nullptr, Charts, "SectionCharts"},
        {text::SectionExpenses1, text::SectionExpenses2, Expenses, "SectionExpenses"},
    };
    for (const Labels& l : labels) {
        Section section{{SectionLabel(column, l.first, l.name)}, l.page};
        if (l.second)
            section.labels.push_back(
                SectionLabel(column, l.second, (std::string(l.name) + "2").c_str()));
        for (QLabel* label : section.labels) {
            layout->addWidget(label);
            // Every label in the column is routed through eventFilter; that is the only way clicks
            // and hovering reach them.
            label->installEventFilter(this);
        }
        layout->addSpacing(12);
        sections_.push_back(std::move(section));
    }
    layout->addStretch();
    // Servers and quit sit below the stretch. Serve enables servers only in remote mode, and
    // eventFilter ignores disabled labels.
    servers_ = SectionLabel(column, text::ButtonServers, "Servers");
    quit_ = SectionLabel(column, text::ButtonQuit, "Quit");
    for (QLabel* label : {servers_, quit_}) {
        layout->addWidget(label);
        label->installEventFilter(this);
    }
}

void TForm1::BuildPages() {
    // Descriptions are smaller on a narrow screen, so that a page still fits.
    const QScreen* screen = QApplication::primaryScreen();
    // Narrow means a primary screen under 1024 pixels wide; descriptions then use 12-point text.
    const bool narrow = screen && screen->geometry().width() < 1024;
    std::vector<QVBoxLayout*> pageLayouts;
    // One page per Page value, added in enum order, so a Page is also its stack index and its
    // index into pageLayouts.
    for (int p = 0; p < PageCount; ++p) {
        auto* page = new QWidget(pages_);
        auto* layout = new QVBoxLayout(page);
        layout->setSpacing(14);
        pages_->addWidget(page);
        pageLayouts.push_back(layout);
    }
    for (std::size_t i = 0; i < EntryCount; ++i) {
        const Entry& entry = Entries[i];
        QWidget* page = pages_->widget(entry.page);
        auto* grid = new QGridLayout;
        auto* icon = new QLabel(page);
        icon->setFixedSize(48, 48);
        ShowIcon(icon, IconName(entry, false));
        auto* title = new QLabel(entry.title, page);
        // The object name uses the table index, for example Entry2 for the fiscal printer row.
        title->setObjectName(QStringLiteral("Entry%1").arg(i));
        QFont bold = title->font();
        bold.setBold(true);
        bold.setPointSize(bold.pointSize() + 2);
        title->setFont(bold);
        auto* description = new QLabel(entry.description, page);
        description->setWordWrap(true);
        if (narrow) {
            QFont small = description->font();
            small.setPointSize(12);
            description->setFont(small);
        }
        // The icon spans both grid rows on the left, and column 1 takes the spare width.
        grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
        grid->addWidget(title, 0, 1);
        grid->addWidget(description, 1, 1);
        grid->setColumnStretch(1, 1);
        pageLayouts[static_cast<std::size_t>(entry.page)]->addLayout(grid);
        // All three parts of an entry get the hand cursor and the filter, so clicking any of them
        // opens the entry.
        for (QLabel* part : {icon, title, description}) {
            part->setCursor(Qt::PointingHandCursor);
            part->installEventFilter(this);
        }
        // entries_ grows in the same order as Entries, so one index reaches both the widgets and
        // the table row.
        entries_.push_back({icon, title, description});
    }
    // A closing stretch keeps the entries packed at the top of each page.
    for (QVBoxLayout* layout : pageLayouts)
        layout->addStretch();
}

bool TForm1::Serve(bool remoteMode) {
    // stopped_ is not reset here. Once Stop has run, a later Serve opens no window and returns
    // true.
    quit_requested_ = false;
    movementKind_ = 0;
    status_->setText(QString::fromStdString(shop_.StatusText()));
    servers_->setEnabled(remoteMode);
    shopui::Guarded(this, [&] { printer_.ReadTuning(); });
    // Every run opens on the Settings page.
    ShowPage(Settings);
    // The fiscal printer is attached to this computer: its entry works for the local shop only.
    const EntryWidgets& fiscal = entries_[2];
    // entries_ follows the order of Entries, so index 2 is the fiscal printer row. Moving that row
    // in the table requires moving this index too.
    for (QLabel* part : {fiscal.icon, fiscal.title, fiscal.description})
        part->setCursor(shop_.Local() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    // An entry closes the window with RunsEntry; its window runs with the main window hidden,
    // and the main window comes back afterwards.
    while (!stopped_ && shopui::Dialogs::Current().Exec(*this) == RunsEntry && !stopped_)
        Open(pending_);
    // True for the quit label or a stop. False for the servers label or any other close, such as
    // Esc.
    return quit_requested_ || stopped_;
}

void TForm1::Stop() {
    stopped_ = true;
    // Rejects only a visible window. While an entry's window runs, the main window is out of its
    // modal run, and Serve's loop sees stopped_ when that window returns.
    if (isVisible()) reject();
}

int TForm1::CurrentPage() const {
    return pages_->currentIndex();
}

// Matches the whole title text; a partial title finds nothing.
QLabel* TForm1::EntryTitle(const QString& title) const {
    for (const EntryWidgets& e : entries_)
        if (e.title->text() == title) return e.title;
    return nullptr;
}

void TForm1::ShowPage(Page page) {
    // Bold marks every label of the section that owns the shown page and un-bolds the rest.
    pages_->setCurrentIndex(page);
    for (const Section& section : sections_)
        for (QLabel* label : section.labels) {
            QFont font = label->font();
            font.setBold(section.page == page);
            label->setFont(font);
        }
}

void TForm1::HighlightSection(const Section* hovered) {
    for (const Section& section : sections_)
        for (QLabel* label : section.labels)
            label->setStyleSheet(!hovered ? Plain : (&section == hovered ? Red : Grey));
}

void TForm1::Highlight(std::size_t entry, bool on) {
    const EntryWidgets& e = entries_[entry];
    e.title->setStyleSheet(on ? Red : Plain);
    e.description->setStyleSheet(on ? Red : Plain);
    // Swaps the icon between the plain picture and the _1 picture.
    ShowIcon(e.icon, IconName(Entries[entry], on));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Only enter, leave and mouse release are handled here; every other event goes to QDialog.
    if (type != QEvent::Enter && type != QEvent::Leave && type != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    auto* label = qobject_cast<QLabel*>(watched);
    // Disabled labels, such as servers outside remote mode, pass through untouched.
    if (!label || !label->isEnabled()) return QDialog::eventFilter(watched, event);

    for (const Section& section : sections_)
        for (QLabel* l : section.labels)
            if (l == label) {
                if (type == QEvent::MouseButtonRelease)
                    ShowPage(section.page);
                else
                    HighlightSection(type == QEvent::Enter ? &section : nullptr);
                // A click on a section is consumed; hover events pass on after the highlighting.
                return type == QEvent::MouseButtonRelease;
            }
    if (label == servers_ || label == quit_) {
        if (type == QEvent::MouseButtonRelease) {
            // Both labels end the modal run with Accepted, which Serve's loop does not treat as an
            // entry. quit_requested_ tells the caller which label it was.
            quit_requested_ = label == quit_;
            done(QDialog::Accepted);
            return true;
        }
        label->setStyleSheet(type == QEvent::Enter ? Red : Plain);
        return false;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const EntryWidgets& e = entries_[i];
        if (label != e.icon && label != e.title && label != e.description) continue;
        if (type == QEvent::MouseButtonRelease) {
            // Over the fiscal printer of a remote shop the pointer is the forbidden sign.
            if (Entries[i].task == Task::FiscalPrinter && !shop_.Local()) return true;
            // The highlight is dropped before the window goes, so the entry looks plain when the
            // main window comes back.
            Highlight(i, false);
            pending_ = i;
            done(RunsEntry);
            return true;
        }
        Highlight(i, type == QEvent::Enter);
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm1::Open(std::size_t index) {
    const Entry& entry = Entries[index];
    switch (entry.task) {
    case Task::Staff:
        if (operators_)
            operators_->Ask();
        else
            info_.ShowMessage(QString(text::NotAvailableHeading), QString(text::NotAvailable));
        break;
    case Task::FiscalPrinter:
        OpenFiscalPrinter();
        break;
    default: {
        // movementKind_ is set only while the task runs, so MovementKind reports the entry's 1, 2
        // or 3 to the movements window. It is 0 again once the task returns.
        movementKind_ = entry.movementKind;
        const auto task = tasks_.find(entry.task);
        if (task != tasks_.end())
            task->second();
        else
            info_.ShowMessage(QString(text::NotAvailableHeading), QString(text::NotAvailable));
        movementKind_ = 0;
        break;
    }
    }
    // An entry with a pageAfter shows that page after its window, for example Deliveries returns
    // to Movements.
    if (entry.pageAfter != Unchanged) ShowPage(static_cast<Page>(entry.pageAfter));
}

void TForm1::OpenFiscalPrinter() {
    // Does nothing for a remote shop; eventFilter already refuses that click.
    if (!shop_.Local()) return;
    const auto showSettings = [this] {
        if (fiscalPrinter_)
            fiscalPrinter_->Ask();
        else
            info_.ShowMessage(QString(text::NotAvailableHeading), QString(text::NotAvailable));
    };
    if (!printer_.PortAndSpeedSet()) {
        // The port and speed are set in the printer settings: they open all the same.
        info_.ShowMessage(QString(text::Message009), QString(text::NoPrinterLink));
        showSettings();
        return;
    }
    // The wait cursor covers only printer_.Init.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    printer_.Init();
    QApplication::restoreOverrideCursor();
    // The empty handler swallows any exception from the check or the settings window. done is then
    // false, and the no-link message follows.
    const bool done = shopui::GuardedWith(
        [&] {
            // The printer is checked only when a server is assigned; the settings window opens
            // either way.
            if (printer_.ServerAssigned()) printer_.CheckFiscalPrinter();
            showSettings();
        },
        [](const std::exception&) {});
    if (!done) info_.ShowMessage(QString(text::Message009), QString(text::NoPrinterLink));
}

} // namespace backoffice
