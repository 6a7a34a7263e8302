/*
 * Lists the movements of a date range in a read-only grid driven by a query model. Changing either
 * date field calls Run, which builds the movements statement from the two dates and runs it on the
 * session's database. Ask sets both dates to today with filling_ raised, so those changes do not
 * each start a query, then runs the query once, shows the dialog modally and clears the model
 * afterwards. Key presses in the date fields and the grid go through eventFilter, which handles
 * Esc and grid navigation.
 */
#include "TSave_AVReport.h"

#include "Dialogs.h"
#include "Enquiries.h"
#include "EnquiryTexts.h"
#include "Guarded.h"
#include "QtDates.h"
#include "QueryModel.h"
#include "SaleSession.h"
#include "TCheckUpWindow.h"
#include "Theme.h"
#include "WindowParts.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cashdesk {

namespace t = enquirytext;

namespace {

// Maps each result field to a grid column; the eight quantity fields show three decimals, and only
// the description column stretches to fill the remaining width.
std::vector<shopui::QueryColumn> Columns() {
    const shopui::ValueFormat number = shopui::Number(3);
    return {
        {t::MovementDate, 10, shopui::Left, "ADATE", shopui::DateValue},
        {t::MovementArtnum, 10, shopui::Left, "ARTNUM"},
        {t::MovementName, 18, shopui::Left, "TITLE"},
        {t::MovementDescription, shopui::Stretch, shopui::Left, "DESCRIPTION"},
        {t::MovementAccepted, 9, shopui::Right, "SUMA", number},
        {t::MovementBrought, 9, shopui::Right, "SUMA1", number},
        {t::MovementBought, 9, shopui::Right, "SUMA4", number},
        {t::MovementTakenOut, 9, shopui::Right, "SUMA2", number},
        {t::MovementScrap, 9, shopui::Right, "SUMA3", number},
        {t::MovementSold, 9, shopui::Right, "SUMA5", number},
        {t::MovementConsumed, 9, shopui::Right, "SUMA6", number},
        {t::MovementRemainder, 9, shopui::Right, "SUMA7", number},
    };
}

} // namespace

TSave_AVReport::TSave_AVReport(SaleSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName("TSave_AVReport");
    setWindowTitle(t::MovementsCaption);
    setModal(true);
    resize(1200, 560); // the twelve columns side by side on a till's screen
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));

    auto* header = new QHBoxLayout;
    const auto dateField = [this](const char* objectName) {
        auto* field = new QDateEdit(this);
        field->setObjectName(objectName);
        field->setCalendarPopup(true);
        field->setDisplayFormat("dd.MM.yyyy");
        // Lets Esc in a date field close the dialog through eventFilter.
        field->installEventFilter(this);
        return field;
    };
    from_ = dateField("From");
    to_ = dateField("To");
    header->addWidget(new QLabel(t::FromDate, this));
    header->addWidget(from_);
    header->addWidget(new QLabel(t::ToDate, this));
    header->addWidget(to_);
    header->addStretch();
    layout->addLayout(header);

    grid_ = new QTableView(this);
    grid_->setObjectName("Grid");
    model_ = new shopui::QueryModel(Columns(), grid_);
    grid_->setModel(model_);
    shopui::parts::ShowRowList(*grid_, *model_);
    grid_->installEventFilter(this);
    layout->addWidget(grid_, 1);

    auto* back = new QPushButton(t::Back, this);
    back->setObjectName("Back");
    back->setIcon(shopui::Theme::Picture(t::BackPicture));
    // With auto-default off, Enter in a date field or the grid does not press "Back" and close the
    // window.
    back->setAutoDefault(false);
    layout->addWidget(back, 0, Qt::AlignRight);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    connect(from_, &QDateEdit::dateChanged, this, &TSave_AVReport::Run);
    connect(to_, &QDateEdit::dateChanged, this, &TSave_AVReport::Run);
}

TSave_AVReport::~TSave_AVReport() = default;

bool TSave_AVReport::Ask() {
    // Each setDate could emit dateChanged and start Run; the flag makes Run return at once until
    // both dates are set, so the query runs only once, at the next line.
    filling_ = true;
    from_->setDate(QDate::currentDate());
    to_->setDate(QDate::currentDate());
    filling_ = false;
    Run();
    grid_->setFocus();
    shopui::Dialogs::Current().Exec(*this);
    // Drops the rows once the window is closed; the next Ask runs the query again anyway.
    model_->Clear();
    return false;
}

void TSave_AVReport::Run() {
    if (filling_) return;
    // Guarded wraps both building the statement and running it, so a failing query does not escape
    // Run, and the selection step below still runs.
    shopui::Guarded(this, [&] {
        const enquiry::Statement s =
            enquiry::Movements({shopui::FromQDate(from_->date()), shopui::FromQDate(to_->date())});
        model_->Run(session_.Db(), s.sql, s.params);
    });
    // The first row becomes current only when the grid has none, so a rerun does not move an
    // existing selection.
    if (model_->rowCount() > 0 && !grid_->currentIndex().isValid())
        grid_->setCurrentIndex(model_->index(0, 0));
}

bool TSave_AVReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Esc from any watched widget, a date field or the grid, closes the window with reject.
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Keys that MoveInGrid handles for the grid are consumed here; everything else goes on to the
    // default handling.
    if (watched == grid_ && MoveInGrid(*grid_, *model_, key, true)) return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace cashdesk
