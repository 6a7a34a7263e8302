/*
 * Runs the stock report. Four filter boxes (a group chosen in a combo, plus price, description and
 * stock fields) make up a StockFilter. Every user change of a box, field or group ends in Refresh,
 * which ticks each box by whether its widget holds something and reads the rows and the purchase
 * and sale totals again, keeping the cursor on the same article. showing_ is raised while the code
 * sets widgets itself, so the signals those changes fire start no extra reads. Guard shows
 * database errors and refused filters in the shared TInfo window. Printing reads a second, whole
 * list with its own columns over the same filter and order.
 */
#include "TInventoryForm.h"

#include "ReportParts.h"

#include "ReportPrint.h"
#include "ReportTexts.h"
#include "ShopLink.h"
#include "StockReport.h"
#include "StockReportTexts.h"
#include "TInfo.h"
#include "WaitCursor.h"

#include "Dialogs.h"
#include "Grid.h"
#include "Guarded.h"
#include "QueryModel.h"
#include "TPrintGrid.h"
#include "Theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

namespace st = stocktext;
namespace rt = reporttext;

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The order must match the Column enum, because SetTitleOrders refers to columns by those values.
// The value columns show three decimals.
std::vector<shopui::QueryColumn> ListColumns() {
    using shopui::Left;
    using shopui::Right;
    return {
        {st::Barcode, 14, Left, "BARCODE"},
        {st::Articul, 10, Left, "ARTICUL"},
        {st::GroupNumber, 4, Left, "GRP_NUM"},
        {st::GroupName, 14, Left, "GRP_NAME"},
        {st::TaxGroup, 3, Left, "INVOICE"},
        {st::Name, 18, Left, "ITEM"},
        {st::Description, 24, Left, "DESCRIPTION"},
        {st::BuyPrice, 9, Right, "BUY_PRICE", shopui::Number(3)},
        {st::Price, 9, Right, "PRICE", shopui::Number(3)},
        {st::Stock, 9, Right, "COL", shopui::Number(3)},
        {st::BuyValue, 11, Right, "SUMA1", shopui::Number(3)},
        {st::SaleValue, 11, Right, "SUMA2", shopui::Number(3)},
    };
}

// The printed list: no prices, the values under their own titles.
std::vector<shopui::QueryColumn> PrintColumns() {
    using shopui::Left;
    using shopui::Right;
    // These columns do not follow the Column enum, so those constants apply only to the shown
    // list.
    return {
        {st::Barcode, 14, Left, "BARCODE"},
        {st::PrintArticul, 10, Left, "ARTICUL"},
        {st::GroupNumber, 4, Left, "GRP_NUM"},
        {st::GroupName, 14, Left, "GRP_NAME"},
        {st::TaxGroup, 3, Left, "INVOICE"},
        {st::Name, 18, Left, "ITEM"},
        {st::Description, 24, Left, "DESCRIPTION"},
        {st::Stock, 10, Right, "COL", shopui::Number(3)},
        {st::PrintBuyValue, 11, Right, "SUMA1", shopui::Number(3)},
        {st::PrintSaleValue, 11, Right, "SUMA2", shopui::Number(3)},
    };
}

// These four tables are indexed by Filter, so they must stay in the enum's order: Group, Price,
// Description, Stock. The group has no line edit, which is why its slot has an empty name and a
// zero length.
constexpr const char* BoxTexts[] = {st::GroupBox, st::PriceBox, st::DescriptionBox, st::StockBox};
constexpr const char* BoxNames[] = {"GroupBox", "PriceBox", "DescriptionBox", "StockBox"};
constexpr const char* FieldNames[] = {"", "PriceField", "DescriptionField", "StockField"};
constexpr int FieldChars[] = {0, StockPriceChars, StockDescriptionChars, StockMinimumChars};

} // namespace

TInventoryForm::TInventoryForm(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info) {
    setObjectName("TInventoryForm");
    setWindowTitle(st::Caption);
    auto* layout = new QVBoxLayout(this);
    shopName_ = reportparts::AddHead(this, layout, st::Heading);

    auto* filters = new QGridLayout;
    groups_ = new QComboBox(this);
    groups_->setObjectName("Groups");
    groups_->setMinimumContentsLength(30);
    groups_->installEventFilter(this);
    // fields_[Group] stays nullptr, since the group uses the combo. Run checks each field for null
    // before clearing it for this reason.
    for (int i = Group; i <= Stock; ++i) {
        const auto which = static_cast<Filter>(i);
        auto* box = new QCheckBox(BoxTexts[i], this);
        box->setObjectName(BoxNames[i]);
        boxes_[static_cast<std::size_t>(i)] = box;
        // clicked fires only on the user's toggles, not on the setChecked calls that Refresh and
        // BoxClicked make, so those calls cannot loop back here.
        connect(box, &QCheckBox::clicked, this, [this, which](bool on) { BoxClicked(which, on); });
        filters->addWidget(box, i, 0);
        if (which == Group) {
            filters->addWidget(groups_, i, 1);
            continue;
        }
        auto* field = new QLineEdit(this);
        field->setObjectName(FieldNames[i]);
        field->setMaxLength(FieldChars[i]);
        fields_[static_cast<std::size_t>(i)] = field;
        // textChanged also fires on the code's own setText and clear. BoxClicked relies on this to
        // read the list again.
        connect(field, &QLineEdit::textChanged, this, [this] { FieldEdited(); });
        filters->addWidget(field, i, 1);
    }
    filters->setColumnStretch(2, 1);
    layout->addLayout(filters);
    // Choosing a group (the list closing on it) ticks its box and reads the list again.
    connect(groups_, &QComboBox::activated, this, [this] {
        // Ignored while Run fills the combo.
        if (showing_) return;
        Refresh();
    });

    model_ = new shopui::QueryModel(ListColumns(), this);
    list_ = new shopui::Grid(model_, this);
    list_->setObjectName("List");
    // The price and value columns do not sort.
    list_->SetTitleOrders({
        {ColBarcode, static_cast<int>(StockOrder::Barcode)},
        {ColArticul, static_cast<int>(StockOrder::Articul)},
        {ColTaxGroup, static_cast<int>(StockOrder::TaxGroup)},
        {ColName, static_cast<int>(StockOrder::Name)},
        {ColDescription, static_cast<int>(StockOrder::Description)},
        {ColGroupNumber, static_cast<int>(StockOrder::GroupNumber)},
        {ColGroupName, static_cast<int>(StockOrder::GroupName)},
        {ColStock, static_cast<int>(StockOrder::Stock)},
    });
    layout->addWidget(list_, 1);

    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel(st::BuyTotal, this), 0, 0);
    totals->addWidget(new QLabel(st::SaleTotal, this), 1, 0);
    purchase_ = new QLabel(this);
    purchase_->setObjectName("PurchaseTotal");
    sale_ = new QLabel(this);
    sale_->setObjectName("SaleTotal");
    for (QLabel* value : {purchase_, sale_}) {
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Wide enough for a value like 00000000000.000.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance("00000000000.000"));
    }
    totals->addWidget(purchase_, 0, 1);
    totals->addWidget(sale_, 1, 1);
    totals->setColumnStretch(2, 1);
    layout->addLayout(totals);

    const reportparts::PrintClose buttons = reportparts::AddPrintClose(
        this, layout, [this] { Print(); }, QDialog::Accepted);
    print_ = buttons.print;
    close_ = buttons.close;
}

// Returns what GuardedWith returns. A general exception is shown under the database heading, with
// the list-failure text followed by the exception's own message. A StockRefused that gets this far
// is shown with its own heading and text, and false is returned.
template <class Work> bool TInventoryForm::Guard(Work&& work) {
    try {
        // The database's own error text, in the window's message.
        return shopui::GuardedWith(std::forward<Work>(work), [&](const std::exception& e) {
            info_.ShowMessage(QString(st::DatabaseHeading), QString(st::ListFailed) + e.what());
        });
    } catch (const StockRefused& refused) {
        info_.ShowMessage(refused.Heading(), refused.Text());
        return false;
    }
}

void TInventoryForm::Run() {
    // With no shop open, the window is not shown at all.
    if (!shop_.IsOpen()) return;
    shopName_->setText(Q(shop_.StatusText()));
    // Raised so that clearing the fields (textChanged) and filling the combo start no reads
    // halfway through.
    showing_ = true;
    for (QCheckBox* box : boxes_)
        box->setChecked(false);
    for (QLineEdit* field : fields_)
        if (field) field->clear();
    groups_->clear();
    model_->Clear();
    purchase_->clear();
    sale_->clear();
    const bool read = Guard([&] {
        for (const std::string& name : StockGroupNames(shop_.Db()))
            groups_->addItem(Q(name));
        // Index -1 means no group is chosen, so the group filter starts off.
        groups_->setCurrentIndex(-1);
    });
    showing_ = false;
    // The first read happens only if the group names could be read. It uses an empty filter, a
    // default key and order 0, so the cursor falls back to the first row.
    if (read) ReadList({}, {}, 0);
    reportparts::Maximize(this);
    list_->setFocus();
    shopui::Dialogs::Current().Exec(*this);
}

// Keeps each box from contradicting its widget. A tick with nothing to filter by is taken back,
// except for Stock, which gets "0" typed in. Ticking an empty Stock box, for example, sets "0";
// textChanged then leads to Refresh, which ticks the box again and filters with stock "0".
// Unticking clears the widget, and that change reads the list again.
void TInventoryForm::BoxClicked(Filter which, bool on) {
    if (showing_) return;
    if (which == Group) {
        // Ticked only with a group chosen; unticking lets the group go.
        if (on && groups_->currentIndex() < 0) {
            boxes_[Group]->setChecked(false);
            return;
        }
        if (!on) {
            ClearGroup();
            return;
        }
        Refresh();
        return;
    }
    QLineEdit* field = fields_[which];
    if (on && field->text().isEmpty()) {
        if (which == Stock) {
            field->setText("0"); // reads the list as the field changes
            return;
        }
        // setChecked does not emit clicked, so this does not re-enter BoxClicked.
        boxes_[which]->setChecked(false);
        return;
    }
    if (!on) field->clear(); // reads the list as the field changes
}

void TInventoryForm::FieldEdited() {
    if (showing_) return;
    Refresh();
}

// After the group is dropped, Refresh unticks its box, because the combo's index is now -1.
void TInventoryForm::ClearGroup() {
    showing_ = true;
    groups_->setCurrentIndex(-1);
    showing_ = false;
    Refresh();
}

// Looks at the widgets, not the boxes: a filter is on exactly when its widget has content, which
// Refresh keeps in step with the ticks. Texts are passed on exactly as typed.
StockFilter TInventoryForm::CurrentFilter() const {
    StockFilter filter;
    if (groups_->currentIndex() >= 0) filter.group = groups_->currentText().toStdString();
    const auto text = [&](Filter which) -> std::optional<std::string> {
        const QString typed = fields_[which]->text();
        if (typed.isEmpty()) return std::nullopt;
        return typed.toStdString();
    };
    filter.price = text(Price);
    filter.description = text(Description);
    filter.stock = text(Stock);
    return filter;
}

void TInventoryForm::Refresh() {
    // Each box shows whether its filter is in force.
    showing_ = true;
    boxes_[Group]->setChecked(groups_->currentIndex() >= 0);
    for (Filter which : {Price, Description, Stock})
        boxes_[which]->setChecked(!fields_[which]->text().isEmpty());
    showing_ = false;
    // The boxes are brought in line even with the shop closed, but nothing is read.
    if (!shop_.IsOpen()) return;
    const StockFilter filter = CurrentFilter();
    // The current row's key is taken before the read, so the cursor can return to the same
    // article. The model's current sort order is kept.
    const shopdata::Value key = list_->CurrentKey();
    ReadList(filter, key, model_->Order());
}

void TInventoryForm::ReadList(const StockFilter& filter, const shopdata::Value& key, int order) {
    // The rows and their totals from one snapshot: they agree however the tills sell. A filter
    // refused or a failed read leaves both as they were.
    Guard([&] {
        StockReportData data = ReadStockReport(shop_.Db(), filter, static_cast<StockOrder>(order));
        model_->Show(shop_.Db(), StockListQuery(filter), order, std::move(data.rows));
        // If the key is null or its article is no longer among the filtered rows, the cursor goes
        // to the first row.
        if (key.IsNull() || !list_->SetCurrentKey(key)) list_->SetCurrentKey(model_->KeyAt(0));
        purchase_->setText(Q(data.totals.purchase.ToString(3)));
        sale_->setText(Q(data.totals.sale.ToString(3)));
    });
}

void TInventoryForm::Print() {
    if (!shop_.IsOpen()) return;
    // The printed columns differ from the shown ones: a list of its own over the same filter and
    // order, read whole.
    shopui::QueryModel printed(PrintColumns(), nullptr, shopui::QueryModel::AllRows);
    // Guard has already reported a failed read, so nothing is printed.
    if (!Guard([&] { printed.Open(shop_.Db(), StockListQuery(CurrentFilter()), model_->Order()); }))
        return;
    shopui::TPrintGrid print;
    print.PrintOrientation = QPageLayout::Landscape;
    print.LeftMargin = print.RightMargin = print.TopMargin = print.BottomMargin = 0;
    print.PageNumFontName = QStringLiteral("SAFon");
    print.PageNumFontSize = 8;
    // Goes to printFile_ when one is set, otherwise to the printer.
    PrintList(printed, print, {st::PrintTitle, "stock"}, info_, printFile_);
}

// Only key presses on the group combo are handled here. Other keys return false, so the combo
// handles them as usual.
bool TInventoryForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != groups_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Esc, Del or Backspace let the group go and untick its box.
    if (key != Qt::Key_Escape && key != Qt::Key_Delete && key != Qt::Key_Backspace) return false;
    // Consuming Esc here also stops it from reaching the dialog and closing the report.
    ClearGroup();
    return true;
}

} // namespace backoffice
