/*
 * Shows sales lines in a modal list narrowed by eight filter boxes, each paired with a date, time,
 * list or text field. Ticking a box (BoxToggled) enables or focuses its field and re-reads the
 * list. Changing a field re-reads the list only while its box is ticked. Filter turns the ticked
 * boxes into a SalesFilter, and Refresh opens the model with SalesListQuery in the chosen order,
 * keeping the current row by its key. A click on a column title picks that order. Print reads a
 * separate ten-column model over the same filter and order. showing_ stops reading while Run or
 * BoxToggled sets fields.
 */
#include "TRetailsForm.h"

#include "ReportParts.h"

#include "OfficeTexts.h"
#include "ReportPrint.h"
#include "ReportTexts.h"
#include "SalesReportTexts.h"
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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace backoffice {

namespace st = salestext;
namespace rt = reporttext;

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A null time shows as an empty cell.
QString TimeValue(const shopdata::Value& value) {
    if (value.IsNull()) return {};
    return Q(shopdata::FormatTime(value.AsTime()));
}

// The list's columns, in the order of SalesColumn.
std::vector<shopui::QueryColumn> ListColumns() {
    using shopui::Left;
    using shopui::Right;
    using C = SalesColumn;
    // Amounts are shown with 3 decimals and the rate and discount as percentages with 2.
    const auto amount = shopui::Number(3);
    const auto percent = shopui::PercentValue(2);
    // Position matters: a header click casts the column index to SalesColumn, and the menu
    // reordering indexes its entries by SalesColumn.
    return {
        {st::Bon, 6, Right, SalesField(C::Bon)},
        {st::Date, 10, Left, SalesField(C::Date), shopui::DateValue},
        {st::Time, 8, Left, SalesField(C::Time), TimeValue},
        {st::Operator, 16, Left, SalesField(C::Operator)},
        {st::Barcode, 13, Left, SalesField(C::Barcode)},
        {st::Articul, 10, Left, SalesField(C::Articul)},
        {st::Item, 20, Left, SalesField(C::Item)},
        {st::Description, 26, Left, SalesField(C::Description)},
        {st::GroupNumber, 5, Left, SalesField(C::GroupNumber)},
        {st::GroupName, 16, Left, SalesField(C::GroupName)},
        {st::Rate, 8, Right, SalesField(C::Rate), percent},
        {st::BuyPrice, 10, Right, SalesField(C::BuyPrice), amount},
        {st::NetPrice, 10, Right, SalesField(C::NetPrice), amount},
        {st::GrossPrice, 10, Right, SalesField(C::GrossPrice), amount},
        {st::Price, 10, Right, SalesField(C::Price), amount},
        {st::Discount, 8, Right, SalesField(C::Discount), percent},
        {st::Quantity, 9, Right, SalesField(C::Quantity), amount},
        {st::Total, 11, Right, SalesField(C::Total), amount},
    };
}

// The printed list's ten columns.
std::vector<shopui::QueryColumn> PrintColumns() {
    using shopui::Left;
    using shopui::Right;
    using C = SalesColumn;
    const auto amount = shopui::Number(3);
    const auto percent = shopui::PercentValue(2);
    // Leaves out the bon, time, operator, barcode, group name and the buy, net and gross prices.
    return {
        {st::PrintDate, 10, Left, SalesField(C::Date), shopui::DateValue},
        {st::PrintArticul, 10, Left, SalesField(C::Articul)},
        {st::PrintItem, 20, Left, SalesField(C::Item)},
        {st::PrintDescription, 26, Left, SalesField(C::Description)},
        {st::PrintGroupNumber, 5, Left, SalesField(C::GroupNumber)},
        {st::PrintRate, 8, Right, SalesField(C::Rate), percent},
        {st::PrintPrice, 10, Right, SalesField(C::Price), amount},
        {st::PrintDiscount, 8, Right, SalesField(C::Discount), percent},
        {st::PrintQuantity, 9, Right, SalesField(C::Quantity), amount},
        {st::PrintTotal, 11, Right, SalesField(C::Total), amount},
    };
}

// The column menu's entries, in the order of the columns.
std::vector<QString> MenuEntries() {
    // One entry for each of the 18 list columns, in the same order.
    return {st::MenuBon,         st::MenuDate,       st::MenuTime,  st::MenuOperator,
            st::MenuBarcode,     st::MenuArticul,    st::MenuItem,  st::MenuDescription,
            st::MenuGroupNumber, st::MenuGroupName,  st::MenuRate,  st::MenuBuyPrice,
            st::MenuNetPrice,    st::MenuGrossPrice, st::MenuPrice, st::MenuDiscount,
            st::MenuQuantity,    st::MenuTotal};
}

// Indexed by SalesBox: the constructor casts each index i to SalesBox, so the names, the texts and
// the enum must keep one order.
constexpr const char* BoxNames[SalesBoxCount] = {"StartBox",   "EndBox",        "StartTimeBox",
                                                 "EndTimeBox", "OperatorBox",   "GroupBox",
                                                 "PriceBox",   "DescriptionBox"};
constexpr const char* BoxTexts[SalesBoxCount] = {rt::StartDate, rt::EndDate,      st::StartTime,
                                                 st::EndTime,   st::ByOperator,   st::ByGroup,
                                                 st::ByPrice,   st::ByDescription};

// Disabled until its box is ticked; the time is shown with seconds.
QTimeEdit* TimeField(QWidget* parent, const char* name, QTime start) {
    auto* field = new QTimeEdit(start, parent);
    field->setObjectName(name);
    field->setDisplayFormat("HH:mm:ss");
    field->setEnabled(false);
    return field;
}

// Milliseconds are always set to 0.
shopdata::TimeOfDay TimeOf(const QTimeEdit* field) {
    const QTime t = field->time();
    return shopdata::TimeOfDay{t.hour(), t.minute(), t.second(), 0};
}

} // namespace

TRetailsForm::TRetailsForm(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info) {
    setObjectName("TRetailsForm");
    setWindowTitle(st::Caption);
    auto* layout = new QVBoxLayout(this);
    shopName_ = reportparts::AddHead(this, layout, st::Heading);

    // Each box passes its own SalesBox to BoxToggled.
    for (int i = 0; i < SalesBoxCount; ++i) {
        auto* box = new QCheckBox(BoxTexts[i], this);
        box->setObjectName(BoxNames[i]);
        boxes_[static_cast<std::size_t>(i)] = box;
        const auto which = static_cast<SalesBox>(i);
        connect(box, &QCheckBox::toggled, this, [this, which](bool on) { BoxToggled(which, on); });
    }
    start_ = reportparts::DateField(this, "StartDate");
    end_ = reportparts::DateField(this, "EndDate");
    // The default times cover the whole day, 00:00:00 to 23:59:59.
    startTime_ = TimeField(this, "StartTime", QTime(0, 0, 0));
    endTime_ = TimeField(this, "EndTime", QTime(23, 59, 59));
    operators_ = new QComboBox(this);
    operators_->setObjectName("Operators");
    operators_->setMinimumContentsLength(18);
    groups_ = new QComboBox(this);
    groups_->setObjectName("Groups");
    groups_->setMinimumContentsLength(18);
    price_ = new QLineEdit(this);
    price_->setObjectName("Price");
    // No price is written with more characters than NUMERIC(18,3) takes.
    price_->setMaxLength(24);
    description_ = new QLineEdit(this);
    description_->setObjectName("Description");
    // The capitals of a description hold 60 characters.
    description_->setMaxLength(60);
    // Widths are counted in digit widths: 12 for the price and 24 for the description.
    const int digit = price_->fontMetrics().horizontalAdvance('0');
    price_->setMinimumWidth(digit * 12);
    description_->setMinimumWidth(digit * 24);

    // Two rows of dates, times and lists, and a row of the two texts: the window fits a
    // 1280-pixel screen.
    auto* filters = new QGridLayout;
    filters->addWidget(Box(SalesBox::Start), 0, 0);
    filters->addWidget(start_, 0, 1);
    filters->addWidget(Box(SalesBox::End), 0, 2);
    filters->addWidget(end_, 0, 3);
    filters->addWidget(Box(SalesBox::Operator), 0, 4);
    filters->addWidget(operators_, 0, 5);
    filters->addWidget(Box(SalesBox::StartTime), 1, 0);
    filters->addWidget(startTime_, 1, 1);
    filters->addWidget(Box(SalesBox::EndTime), 1, 2);
    filters->addWidget(endTime_, 1, 3);
    filters->addWidget(Box(SalesBox::Group), 1, 4);
    filters->addWidget(groups_, 1, 5);
    // Column 6 takes the spare width, which keeps the filters packed to the left.
    filters->setColumnStretch(6, 1);
    layout->addLayout(filters);
    auto* texts = new QHBoxLayout;
    texts->addWidget(Box(SalesBox::Price));
    texts->addWidget(price_);
    texts->addSpacing(digit * 2);
    texts->addWidget(Box(SalesBox::Description));
    texts->addWidget(description_);
    texts->addStretch(1);
    layout->addLayout(texts);

    // A field's change re-reads the list while its box is ticked; under an unticked box it
    // changes nothing in the list, and a year of sales is not sorted again for it.
    const auto changed = [this](SalesBox box) {
        // The showing_ check also covers the signals that Run and BoxToggled cause by clearing
        // lists and text.
        return [this, box] {
            if (!showing_ && Box(box)->isChecked()) Refresh();
        };
    };
    connect(start_, &QDateEdit::dateChanged, this, changed(SalesBox::Start));
    connect(end_, &QDateEdit::dateChanged, this, changed(SalesBox::End));
    connect(startTime_, &QTimeEdit::timeChanged, this, changed(SalesBox::StartTime));
    connect(endTime_, &QTimeEdit::timeChanged, this, changed(SalesBox::EndTime));
    // currentIndexChanged also fires on clear() and setCurrentIndex(-1), which is one reason for
    // the guard.
    connect(operators_, &QComboBox::currentIndexChanged, this, changed(SalesBox::Operator));
    connect(groups_, &QComboBox::currentIndexChanged, this, changed(SalesBox::Group));
    connect(price_, &QLineEdit::textChanged, this, changed(SalesBox::Price));
    connect(description_, &QLineEdit::textChanged, this, changed(SalesBox::Description));

    model_ = new shopui::QueryModel(ListColumns(), this);
    list_ = new shopui::Grid(model_, this);
    list_->setObjectName("List");
    // A click on a title sorts by its column ("кол." does not sort); a failure is told in the
    // information window as every other reading of this window.
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A column outside the range is ignored, and a negative SalesOrder means the column does
        // not sort.
        if (column < 0 || column >= SalesColumnCount) return;
        if (const int order = SalesOrder(static_cast<SalesColumn>(column)); order >= 0)
            Refresh(order);
    });
    list_->SetColumnMenu(MenuEntries());
    // The menu names the discount before the selling price, though the list shows them the
    // other way round.
    {
        // The entries list is copied before the removal, so entries[discount] and entries[price]
        // still refer to the original order. With the ListColumns order (Price 14, Discount 15),
        // entry 15 is moved in front of entry 14.
        QMenu* menu = list_->ColumnMenu();
        const QList<QAction*> entries = menu->actions();
        const auto price = static_cast<qsizetype>(SalesColumn::Price);
        const auto discount = static_cast<qsizetype>(SalesColumn::Discount);
        menu->removeAction(entries[discount]);
        menu->insertAction(entries[price], entries[discount]);
    }
    layout->addWidget(list_, 1);

    const reportparts::PrintClose buttons =
        reportparts::AddPrintClose(this, layout, [this] { Print(); });
    print_ = buttons.print;
    close_ = buttons.close;
}

void TRetailsForm::Run() {
    if (!shop_.IsOpen()) return;
    shopName_->setText(Q(shop_.StatusText()));
    // Keeps the box and field resets below from each re-reading the list.
    showing_ = true;
    // Every box unticked, and its field as an unticked box leaves it.
    for (int i = 0; i < SalesBoxCount; ++i) {
        boxes_[static_cast<std::size_t>(i)]->setChecked(false);
        // Called directly because setChecked(false) emits no toggled for a box that is already
        // unticked.
        BoxToggled(static_cast<SalesBox>(i), false);
    }
    start_->setDate(QDate::currentDate());
    end_->setDate(QDate::currentDate());
    startTime_->setTime(QTime(0, 0, 0));
    endTime_->setTime(QTime(23, 59, 59));
    operators_->clear();
    groups_->clear();
    model_->Clear();
    // If reading fails, the message is shown, the lists stay empty and the window still opens.
    shopui::GuardedWith(
        [&] {
            for (const std::string& name : SalesOperators(shop_.Db()))
                operators_->addItem(Q(name));
            for (const std::string& name : SalesGroups(shop_.Db()))
                groups_->addItem(Q(name));
        },
        [&](const std::exception& e) {
            info_.ShowMessage(QString(text::DatabaseHeading), e.what());
        });
    // No name is chosen, so ticking a list box alone does not narrow the list.
    operators_->setCurrentIndex(-1);
    groups_->setCurrentIndex(-1);
    showing_ = false;
    // The first reading uses order 0, after showing_ is cleared.
    Refresh(0);
    reportparts::Maximize(this);
    list_->setFocus();
    shopui::Dialogs::Current().Exec(*this);
}

// An unticked box leaves its SalesFilter field unset. Price and description are passed as typed.
SalesFilter TRetailsForm::Filter() const {
    const auto ticked = [this](SalesBox box) { return Box(box)->isChecked(); };
    SalesFilter filter;
    if (ticked(SalesBox::Start)) filter.start = reportparts::DateOf(start_);
    if (ticked(SalesBox::End)) filter.end = reportparts::DateOf(end_);
    if (ticked(SalesBox::StartTime)) filter.startTime = TimeOf(startTime_);
    if (ticked(SalesBox::EndTime)) filter.endTime = TimeOf(endTime_);
    // A list box ticked before a name is chosen does not narrow the list yet.
    if (ticked(SalesBox::Operator) && operators_->currentIndex() >= 0)
        filter.operatorName = operators_->currentText().toStdString();
    if (ticked(SalesBox::Group) && groups_->currentIndex() >= 0)
        filter.group = groups_->currentText().toStdString();
    if (ticked(SalesBox::Price)) filter.price = price_->text().toStdString();
    if (ticked(SalesBox::Description)) filter.description = description_->text().toStdString();
    return filter;
}

// The previous showing_ is restored at the end, so a call from Run does not read. The clearing
// done here does not start its own reads; one Refresh follows at the end.
void TRetailsForm::BoxToggled(SalesBox box, bool on) {
    const bool wasShowing = showing_;
    showing_ = true;
    QWidget* field = nullptr;
    switch (box) {
    case SalesBox::Start:
        field = start_;
        break;
    case SalesBox::End:
        field = end_;
        break;
    case SalesBox::StartTime:
        field = startTime_;
        break;
    case SalesBox::EndTime:
        field = endTime_;
        break;
    // The lists are enabled with their box, and unticking one also clears the choice.
    case SalesBox::Operator:
    case SalesBox::Group: {
        QComboBox* list = box == SalesBox::Operator ? operators_ : groups_;
        list->setEnabled(on);
        if (!on) list->setCurrentIndex(-1);
        break;
    }
    case SalesBox::Price:
    // The text fields stay enabled: ticking one gives it focus and unticking one clears its text.
    case SalesBox::Description: {
        QLineEdit* text = box == SalesBox::Price ? price_ : description_;
        if (on)
            text->setFocus();
        else
            text->clear();
        break;
    }
    }
    // Dates and times are enabled with their box and get focus when it is ticked.
    if (field) {
        field->setEnabled(on);
        if (on) field->setFocus();
    }
    showing_ = wasShowing;
    if (!showing_) Refresh();
}

// A negative order keeps the model's current order. Reads nothing when no shop is open.
void TRetailsForm::Refresh(int order) {
    if (!shop_.IsOpen()) return;
    // The key is taken before reopening so the same sale can be selected again afterwards.
    const shopdata::Value key = list_->CurrentKey();
    // The list in the order it is sorted by; on an error it stays as it was.
    shopui::GuardedWith(
        [&] {
            model_->Open(shop_.Db(), SalesListQuery(Filter()), order < 0 ? model_->Order() : order);
            // If no row was current or its key is no longer listed, the first row becomes current.
            if (key.IsNull() || !list_->SetCurrentKey(key)) list_->SetCurrentKey(model_->KeyAt(0));
        },
        [&](const std::exception& e) {
            info_.ShowMessage(QString(text::DatabaseHeading), e.what());
        });
}

// Uses the current list's order and the filter as it stands now.
void TRetailsForm::Print() {
    if (!shop_.IsOpen()) return;
    // The printed columns differ from the shown ones: a list of its own over the same filter and
    // order, read whole.
    shopui::QueryModel printed(PrintColumns(), nullptr, shopui::QueryModel::AllRows);
    if (!shopui::GuardedWith(
            [&] { printed.Open(shop_.Db(), SalesListQuery(Filter()), model_->Order()); },
            [&](const std::exception& e) {
                info_.ShowMessage(QString(text::DatabaseHeading), e.what());
            }))
        return;
    shopui::TPrintGrid print;
    // Always printed landscape.
    print.PrintOrientation = QPageLayout::Landscape;
    PrintList(printed, print, {st::PrintTitle, "sales"}, info_, printFile_);
}

void TRetailsForm::done(int result) {
    {
        // Clearing the list happens under the wait cursor before the base class closes the dialog.
        WaitCursor wait;
        model_->Clear();
    }
    QDialog::done(result);
}

} // namespace backoffice
