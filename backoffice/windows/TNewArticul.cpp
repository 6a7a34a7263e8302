/*
 * Builds and runs the new-article window: eight length-limited fields, plus a group list with the
 * chosen group's number beside it and a tax-group list, both read from the database on each Ask.
 * Every field edit and list change rebuilds a NewArticleForm and lets NewArticleComplete decide
 * whether Ok is enabled. filling_ keeps the group list's change handler quiet while Clear or
 * ReadLists refill the widgets. typed_ records whether the number was typed by hand; while it is
 * false, choosing a group proposes that group's next number. Save books the article, passes its
 * key to the OnSaved callback and empties the window for the next article.
 */
#include "TNewArticul.h"

#include "ArticleTexts.h"
#include "ShopLink.h"
#include "TInfo.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "Theme.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

namespace t = text::articles;

namespace {
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QLineEdit* edit) {
    return edit->text().toStdString();
}
} // namespace

TNewArticul::TNewArticul(ShopLink& shop, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), info_(info) {
    setObjectName("TNewArticul");
    setWindowTitle(t::NewArticleCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* heading = new QLabel(t::NewArticleHeading, this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    // Each field is filtered by this window, so Enter in any field saves and keystrokes in the
    // number field can mark it as typed. Every text change re-checks Ok.
    const auto edit = [this](const char* name, int length) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(length);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, &TNewArticul::UpdateOk);
        return e;
    };
    barcode_ = edit("Barcode", 20);
    number_ = edit("Number", 30);
    name_ = edit("Name", 30);
    description_ = edit("Description", 60);
    buyPrice_ = edit("BuyPrice", 20);
    price_ = edit("Price", 20);
    quantity_ = edit("Quantity", 20);
    minStore_ = edit("MinStore", 20);
    group_ = new QComboBox(this);
    group_->setObjectName("Group");
    group_->setMinimumContentsLength(24);
    group_->installEventFilter(this);
    groupNumber_ = new QLabel(this);
    groupNumber_->setObjectName("GroupNumber");
    // Leaves room for four digits before any group is chosen, so the row does not change width
    // when a number appears.
    groupNumber_->setMinimumWidth(fontMetrics().horizontalAdvance("0000"));
    tax_ = new QComboBox(this);
    tax_->setObjectName("Tax");
    tax_->installEventFilter(this);

    auto* form = new QFormLayout;
    form->addRow(t::NewBarcodeLabel, barcode_);
    form->addRow(t::NewNumberLabel, number_);
    form->addRow(t::NewNameLabel, name_);
    form->addRow(t::NewDescriptionLabel, description_);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(group_, 1);
    groupRow->addWidget(new QLabel(t::NewGroupNumberLabel, this));
    groupRow->addWidget(groupNumber_);
    form->addRow(t::NewGroupLabel, groupRow);
    form->addRow(t::NewTaxLabel, tax_);
    form->addRow(t::NewBuyPriceLabel, buyPrice_);
    form->addRow(t::NewPriceLabel, price_);
    form->addRow(t::NewQuantityLabel, quantity_);
    form->addRow(t::NewMinStoreLabel, minStore_);
    layout->addLayout(form);
    // Tab goes down the form as it reads; the lists were made after the fields.
    QWidget* const order[] = {barcode_, number_,   name_,  description_, group_,
                              tax_,     buyPrice_, price_, quantity_,    minStore_};
    // Links neighbouring pairs: i = 1 ties barcode to number, and so on up to i = 9, which ties
    // quantity to minimum stock. That makes nine links for ten widgets.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton(t::NewArticleOk, this);
    ok_->setObjectName("Ok");
    cancel_ = new QPushButton(t::NewArticleCancel, this);
    cancel_->setObjectName("Cancel");
    for (QPushButton* b : {ok_, cancel_}) {
        // Neither button becomes the default on focus. Enter is caught in eventFilter and sent to
        // Save instead.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    connect(ok_, &QPushButton::clicked, this, &TNewArticul::Save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The list's index is used directly in groups_, so both must hold the groups in the same
    // order, as ReadLists fills them. Index -1, an emptied list, blanks the number label. A real
    // choice proposes a number only while the number was not typed by hand.
    connect(group_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_) return;
        groupNumber_->setText(index >= 0 ? Q(groups_[static_cast<std::size_t>(index)].number)
                                         : QString());
        if (index >= 0 && !typed_) Propose();
        UpdateOk();
    });
    connect(tax_, &QComboBox::currentIndexChanged, this, &TNewArticul::UpdateOk);
    // Sets the zero prices and Ok's state before the first Ask. The tax list is still empty here,
    // so its index is -1.
    Clear();
}

// Clear runs first and resets the fields and the typed state. ReadLists then replaces the list
// contents with what the database holds now.
void TNewArticul::Ask() {
    Clear();
    ReadLists();
    barcode_->setFocus();
    shopui::Dialogs::Current().Exec(*this);
}

void TNewArticul::Clear() {
    // Setting the group index to -1 below must not reach the change handler. UpdateOk is still
    // called by each field's textChanged.
    filling_ = true;
    for (QLineEdit* e :
         {barcode_, number_, name_, description_, buyPrice_, price_, quantity_, minStore_})
        e->clear();
    buyPrice_->setText(t::NewArticleZeroPrice);
    price_->setText(t::NewArticleZeroPrice);
    group_->setCurrentIndex(-1);
    groupNumber_->clear();
    // Preselects the first tax group when there is one. With none, the index is -1 and Form gives
    // an empty tax group.
    tax_->setCurrentIndex(tax_->count() > 0 ? 0 : -1);
    // Cleared so that the next group choice proposes its number again.
    typed_ = false;
    filling_ = false;
    UpdateOk();
}

void TNewArticul::ReadLists() {
    filling_ = true;
    group_->clear();
    tax_->clear();
    // If the read fails, the database message is shown and the lists keep only the items added
    // before the failure.
    shopui::GuardedWith(
        [&] {
            groups_ = CatalogueGroups(shop_.Db());
            for (const auto& g : groups_)
                group_->addItem(Q(g.name));
            for (const std::string& letter : ActiveTaxGroups(shop_.Db()))
                tax_->addItem(Q(letter));
        },
        [this](const std::exception&) {
            info_.ShowMessage(QString(text::DatabaseHeading), QString(text::DatabaseFailed));
        });
    // Adding the first item makes a combo box current, so the index is set back to -1. No group
    // counts as chosen until the administrator picks one.
    group_->setCurrentIndex(-1);
    tax_->setCurrentIndex(tax_->count() > 0 ? 0 : -1);
    filling_ = false;
    UpdateOk();
}

void TNewArticul::Propose() {
    // The groups as they are now; the number shown is a proposal, taken for good only when the
    // article is saved.
    std::vector<shoplogic::ArticleGroup> now;
    const bool read = shopui::GuardedWith([&] { now = CatalogueGroups(shop_.Db()); },
                                          [this](const std::exception&) {
                                              info_.ShowMessage(QString(text::DatabaseHeading),
                                                                QString(text::DatabaseFailed));
                                          });
    // A failed read has already shown its message; nothing is proposed.
    if (!read) return;
    if (now.empty()) {
        info_.ShowMessage(QString(t::NewArticleMessageG001), QString(t::NewArticleNoGroups));
        return;
    }
    if (group_->currentIndex() < 0 && group_->count() > 0) {
        group_->setCurrentIndex(0); // proposes through the group's change
        return;
    }
    const int index = group_->currentIndex();
    if (index < 0) return;
    // Matched by id against the fresh read. If the group is no longer there, the number field is
    // left unchanged.
    const std::int64_t id = groups_[static_cast<std::size_t>(index)].id;
    for (const auto& g : now)
        if (g.id == id) {
            filling_ = true;
            number_->setText(Q(backoffice::AutomaticNumber(g)));
            filling_ = false;
            // The number now counts as the group's proposal again, even if it had been typed
            // before.
            typed_ = false;
        }
    UpdateOk();
}

NewArticleForm TNewArticul::Form() const {
    NewArticleForm f;
    f.barcode = S(barcode_);
    f.articleNumber = S(number_);
    // Example: a proposed number left untouched gives true. A number typed by hand, or an empty
    // field, gives false.
    f.automaticNumber = !typed_ && !number_->text().isEmpty();
    f.name = S(name_);
    f.description = S(description_);
    // With no group chosen, groupId keeps its default value from NewArticleForm.
    if (group_->currentIndex() >= 0)
        f.groupId = groups_[static_cast<std::size_t>(group_->currentIndex())].id;
    f.taxGroup = tax_->currentText().toStdString();
    f.buyPrice = S(buyPrice_);
    f.price = S(price_);
    f.quantity = S(quantity_);
    f.minStore = S(minStore_);
    return f;
}

void TNewArticul::UpdateOk() {
    ok_->setEnabled(NewArticleComplete(Form()));
}

void TNewArticul::Save() {
    // Enter reaches Save from any field, so the same completeness test as the button guards it.
    if (!ok_->isEnabled()) return;
    NewArticleResult result;
    const bool done = shopui::GuardedWith(
        [&] {
            // The station of the back office: the booking takes the period lock as a till's does.
            result = AddCatalogueArticle(shop_.Db(), shoplogic::PeriodOpener{}, Form());
        },
        [this](const std::exception&) {
            info_.ShowMessage(QString(text::DatabaseHeading), QString(text::DatabaseFailed));
        });
    if (!done) return;
    // A refusal shows its own heading and text and keeps the entries, so they can be corrected.
    if (result.refusal) {
        info_.ShowMessage(Q(result.refusal->heading), Q(result.refusal->text));
        return;
    }
    // saved_ is empty when OnSaved was never called.
    if (saved_) saved_(result.key);
    // The window stays open, emptied and with focus on the barcode, ready for the next article.
    Clear();
    barcode_->setFocus();
}

bool TNewArticul::eventFilter(QObject* watched, QEvent* event) {
    // Consumed, so the field does not go on to select a word. The number is then re-proposed from
    // the current group.
    if (event->type() == QEvent::MouseButtonDblClick && watched == number_) {
        // A double click hands the number back to the group's numbering.
        typed_ = false;
        Propose();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    // Applies to every filtered widget, the two lists included. The key is consumed.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        Save();
        return true;
    }
    // Every other key in the number field counts as typing, except Esc, Tab, Backtab, F1–F12,
    // Shift and Ctrl. Returning false lets the key still reach the field.
    if (watched == number_ && k != Qt::Key_Escape && k != Qt::Key_Tab && k != Qt::Key_Backtab &&
        !(k >= Qt::Key_F1 && k <= Qt::Key_F12) && k != Qt::Key_Shift && k != Qt::Key_Control)
        typed_ = true;
    return false;
}

} // namespace backoffice
