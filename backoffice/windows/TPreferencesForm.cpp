/*
 * Shows the articles with their discounts in a grid, which can be filtered by group, by price and
 * by description. The three boxes beside the filters only show which filters count; the code sets
 * them as the fields change. Ask opens the model on DiscountQuery and reads the group list, with
 * opening_ keeping the filter handlers quiet meanwhile. An edited discount goes through the save
 * hook to SaveDiscount, and a refused value is shown with its reason. Deleting and adding rows in
 * the grid is blocked with a message, and closing the window empties the model and the group list.
 */
#include "TPreferencesForm.h"

#include "ReportParts.h"

#include "ArticleFilter.h"
#include "DiscountTexts.h"
#include "Discounts.h"
#include "ShopLink.h"
#include "TInfo.h"
#include "WaitCursor.h"

#include "Dialogs.h"
#include "Grid.h"
#include "Guarded.h"
#include "QueryModel.h"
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

namespace dt = discounttext;

std::vector<shopui::QueryColumn> TPreferencesForm::Columns() {
    using shopui::Left;
    using shopui::Right;
    // The entries give caption, width, alignment and field name. The prices and the discount also
    // carry their number format.
    return {
        {dt::Barcode, 14, Left, "BARCODE"},
        {dt::Articul, 12, Left, "ARTICUL"},
        {dt::TaxGroup, 3, Left, "INVOICE"},
        {dt::Name, 22, Left, "ITEM"},
        {dt::Description, shopui::Stretch, Left, "DESCRIPTION"},
        {dt::GroupNumber, 5, Left, "GRP_NUM"},
        {dt::GroupName, 16, Left, "GRP_NAME"},
        {dt::BuyPrice, 9, Right, "BUY_PRICE", shopui::Number(3)},
        {dt::Price, 9, Right, "PRICE", shopui::Number(3)},
        {dt::Discount, 9, Right, "PREFERENCE", shopui::PercentValue(2), true, shopui::Number(2), 8},
    };
}

namespace {
// The characters of a price with three decimals in NUMERIC(9,3), and of
// ITEMS.UPPERCASE_DESCRIPTION.
constexpr int PriceChars = 12;
constexpr int DescriptionChars = 60;

// A box that only shows whether its filter counts: it follows its field, never a click.
QCheckBox* FilterBox(QWidget* parent, const char* caption, const char* name) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    // Together with NoFocus, neither a click nor the keyboard can toggle the box; only code sets
    // it.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}
} // namespace

TPreferencesForm::TPreferencesForm(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info) {
    setObjectName("TPreferencesForm");
    setWindowTitle(dt::Caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* heading = new QLabel(dt::Heading, this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading->setFont(bold);
    layout->addWidget(heading);
    shopName_ = new QLabel(this);
    shopName_->setObjectName("ShopName");
    layout->addWidget(shopName_);

    auto* filters = new QGridLayout;
    groupBox_ = FilterBox(this, dt::ByGroup, "GroupBox");
    priceBox_ = FilterBox(this, dt::ByPrice, "PriceBox");
    descriptionBox_ = FilterBox(this, dt::ByDescription, "DescriptionBox");
    groups_ = new QComboBox(this);
    groups_->setObjectName("Groups");
    groups_->setMinimumContentsLength(24);
    price_ = new QLineEdit(this);
    price_->setObjectName("Price");
    price_->setMaxLength(PriceChars);
    description_ = new QLineEdit(this);
    description_->setObjectName("Description");
    description_->setMaxLength(DescriptionChars);
    filters->addWidget(groupBox_, 0, 0);
    filters->addWidget(groups_, 0, 1);
    filters->addWidget(priceBox_, 1, 0);
    filters->addWidget(price_, 1, 1);
    filters->addWidget(descriptionBox_, 2, 0);
    filters->addWidget(description_, 2, 1);
    filters->setColumnStretch(2, 1);
    layout->addLayout(filters);

    model_ = new shopui::QueryModel(Columns(), this);
    // The hook gets the edited row, whose ID picks the article, and the typed text. It returns the
    // value SaveDiscount stored, which then shows in the cell. A DiscountRefused becomes a
    // CellRefused, whose reason the second lambda shows.
    model_->SetSaveHook(
        [this](const shopdata::Row& row, const shopui::QueryColumn&, const QString& typed) {
            shopdata::Value stored;
            try {
                stored = SaveDiscount(shop_.Db(), row["ID"], typed.toStdString());
            } catch (const DiscountRefused& refused) {
                throw shopui::CellRefused(QString::fromStdString(refused.what()));
            }
            // Read again afterwards, so that what others changed shows too.
            QMetaObject::invokeMethod(
                this, [this] { list_->Reread(); }, Qt::QueuedConnection);
            return stored;
        },
        [this](const QString& reason) { info_.ShowMessage(QString(dt::RefusedHeading), reason); });
    list_ = new shopui::Grid(model_, this);
    list_->setObjectName("List");
    list_->SetTitleOrders(DiscountTitleOrders());
    // Watched for Delete, Insert and Down; see eventFilter.
    list_->installEventFilter(this);
    layout->addWidget(list_, 1);

    close_ = new QPushButton(dt::CloseButton, this);
    close_->setObjectName("Close");
    close_->setAutoDefault(false); // Enter saves the row being edited
    layout->addWidget(close_, 0, Qt::AlignRight);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    // Accept and Esc both end in done, which releases the rows.
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(price_, &QLineEdit::textChanged, this, &TPreferencesForm::FieldsChanged);
    connect(description_, &QLineEdit::textChanged, this, &TPreferencesForm::FieldsChanged);
    // activated fires only for a choice made by the user. The setCurrentIndex calls in Ask and
    // ClearGroup therefore never check the group box.
    connect(groups_, &QComboBox::activated, this, &TPreferencesForm::GroupChosen);
    groups_->installEventFilter(this);
}

void TPreferencesForm::Ask() {
    // Keeps FieldsChanged and GroupChosen from filtering while the boxes are unchecked and the
    // group list is refilled.
    opening_ = true;
    shopName_->setText(QString::fromStdString(shop_.StatusText()));
    for (QCheckBox* box : {groupBox_, priceBox_, descriptionBox_})
        box->setChecked(false);
    groups_->clear();
    // The model and the groups are read inside one Guarded call. A failure stops there, and the
    // group index is still reset below.
    shopui::Guarded(this, [&] {
        model_->Open(shop_.Db(), DiscountQuery());
        ReadGroups();
    });
    groups_->setCurrentIndex(-1);
    opening_ = false;
    reportparts::Maximize(this);
    list_->setFocus();
    // Starts with the first row current.
    list_->SetCurrentKey(model_->KeyAt(0));
    shopui::Dialogs::Current().Exec(*this);
}

void TPreferencesForm::ReadGroups() {
    // One transaction for the read, committed afterwards. The groups are sorted by number, with ID
    // ordering groups that share a number. Each item's data holds the number; the filter uses the
    // name.
    shopdata::Transaction tx = shop_.Db().Begin();
    for (const shopdata::Row& row :
         tx.Query("SELECT GROUPNAME, GROUPNUMBER FROM GROUPS ORDER BY GROUPNUMBER, ID"))
        groups_->addItem(QString::fromStdString(row[0].AsString()),
                         QString::fromStdString(row[1].AsString()));
    tx.Commit();
}

void TPreferencesForm::ApplyFilter() {
    ArticleFilter filter;
    // Only checked boxes add a condition. Example: with the price box checked, " 2.5 " becomes
    // "2.5".
    if (groupBox_->isChecked()) filter.groupName = groups_->currentText().toStdString();
    if (priceBox_->isChecked()) filter.price = price_->text().trimmed().toStdString();
    if (descriptionBox_->isChecked()) filter.description = description_->text().toStdString();
    auto [condition, values] = FilterCondition(filter);
    // The grid receives the condition together with its values.
    list_->SetFilter(std::move(condition), std::move(values));
}

void TPreferencesForm::FieldsChanged() {
    if (opening_) return;
    // The price box counts only a non-blank price. The description box counts any text, spaces
    // included. The group box is left alone here.
    priceBox_->setChecked(!price_->text().trimmed().isEmpty());
    descriptionBox_->setChecked(!description_->text().isEmpty());
    ApplyFilter();
}

void TPreferencesForm::GroupChosen(int index) {
    // Index -1 is not a choice and is ignored.
    if (opening_ || index < 0) return;
    groupBox_->setChecked(true);
    FieldsChanged();
}

void TPreferencesForm::ClearGroup() {
    // The filter is applied again without the group.
    groups_->setCurrentIndex(-1);
    groupBox_->setChecked(false);
    ApplyFilter();
}

bool TPreferencesForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Releases are watched too, because the refusal messages are shown on release.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == groups_) {
        // Esc in the group list takes the group choice back instead of closing the window.
        if (key->key() != Qt::Key_Escape) return false;
        // The release of Esc is consumed as well, so it never reaches the dialog.
        if (type == QEvent::KeyPress) ClearGroup();
        return true;
    }
    if (watched != list_) return QDialog::eventFilter(watched, event);
    // The message comes when the key is released; what the key meant is decided when it is
    // pressed (Ctrl may be let go first).
    if (type == QEvent::KeyPress) {
        // Set on every Delete press, and true only with Ctrl held. A plain Delete passes on to the
        // grid.
        if (key->key() == Qt::Key_Delete) deleteAsked_ = key->modifiers() & Qt::ControlModifier;
        // Down on the last row of the whole list would start a new row.
        if (key->key() == Qt::Key_Down && !(key->modifiers() & Qt::KeypadModifier))
            newRowAsked_ = model_->rowCount() > 0 &&
                           list_->currentIndex().row() == model_->rowCount() - 1 &&
                           !model_->canFetchMore();
        // The key is consumed on press for Ctrl+Delete, for Insert with any modifiers, and for
        // Down on the last fully fetched row. The message follows on release.
        return (key->key() == Qt::Key_Delete && deleteAsked_) || key->key() == Qt::Key_Insert ||
               (key->key() == Qt::Key_Down && newRowAsked_);
    }
    // Held keys send repeated releases, which are skipped; only the final release shows the
    // message, once.
    if (key->isAutoRepeat()) return false;
    if (key->key() == Qt::Key_Delete && deleteAsked_) {
        deleteAsked_ = false;
        info_.ShowMessage(QString(dt::Message16), QString(dt::NoDeleting));
        return true;
    }
    if (key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Down && newRowAsked_)) {
        newRowAsked_ = false;
        info_.ShowMessage(QString(dt::Message16), QString(dt::NoAdding));
        return true;
    }
    return false;
}

void TPreferencesForm::done(int result) {
    {
        // The wait cursor is scoped, so it is gone before QDialog::done closes the window. This
        // runs for accept and reject alike.
        WaitCursor wait;
        model_->Clear();
        groups_->clear();
    }
    QDialog::done(result);
}

} // namespace backoffice
