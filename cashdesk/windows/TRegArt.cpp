/*
 * Registers a delivery of goods one article line at a time. Enter on a barcode or article number
 * looks the article up. A known article loads with only the quantity, and sometimes the prices,
 * open; an unknown one opens every field for a new article, with a number proposed from its group.
 * Each added line is booked straight away through shoplogic as part of the pending delivery, then
 * the list and totals are read back. Record books the whole pending list by invoice or as a
 * purchase or consignment, and Cancel drops it. The state WaitingForCode, Existing or New decides
 * which fields are open and when OK is enabled; eventFilter on every field and on the list handles
 * the keys.
 */
#include "TRegArt.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "TLastBonError.h"
#include "TSecondTrue.h"
#include "TSol_OR_Supply.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include "RegionalFormats.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace cashdesk {

using shopdata::Decimal;
using namespace shoplogic;

namespace {

// Widths are in characters, and the name column stretches. Quantity shows three decimals. The kind
// column shows a consignment or a purchase text for each line.
std::vector<shopui::Column<PendingLine>> PendingColumns() {
    using shopui::AsText;
    using shopui::Field;
    using shopui::Fixed;
    using shopui::Left;
    using shopui::Right;
    using shopui::Stretch;
    return {
        {text::LabelBarcode, 14, Left, Field(&PendingLine::barcode, AsText)},
        {text::LabelArticle, 10, Left, Field(&PendingLine::articleNumber, AsText)},
        {text::LabelName, Stretch, Left, Field(&PendingLine::name, AsText)},
        {text::LabelDescription, 20, Left, Field(&PendingLine::description, AsText)},
        {text::QuantityColumn, 10, Right, Field(&PendingLine::quantity, Fixed(3, 10))},
        {text::RegArtKindColumn, 13, Left,
         [](const PendingLine& line) {
             return QString::fromUtf8(line.Consignment() ? text::DeliveryConsignment
                                                         : text::DeliveryPurchase);
         }},
    };
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string S(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// Text made only of spaces counts as blank.
bool Blank(const QLineEdit* edit) {
    return edit->text().trimmed().isEmpty();
}

// Makes a line edit with an object name, for lookups by name, and a maximum length.
QLineEdit* Field(QWidget* parent, const char* name, int length) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(length);
    return edit;
}

// Shows `text` in the combo box: its item, or one added for it (an article's group that the
// list does not hold).
void ShowInCombo(QComboBox* combo, const QString& text) {
    int at = combo->findText(text);
    if (at < 0) {
        // The item gets -1 as its data, which marks it as added for one article. WaitForCode
        // removes items marked this way, and ProposeNumber makes no proposal for them.
        combo->addItem(text, -1);
        at = combo->count() - 1;
    }
    combo->setCurrentIndex(at);
}

} // namespace

TRegArt::TRegArt(SaleSession& session, TLastBonError& message, TSecondTrue& question)
    : QDialog(nullptr), session_(session), message_(message), question_(question),
      kind_(new TSol_OR_Supply(this)) {
    setObjectName("TRegArt");
    // Wide enough for the pending list's columns, the kind of each line included.
    resize(860, 600);
    setWindowTitle(text::RegArtCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* prompt = new QLabel(text::RegArtPrompt, this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);

    barcode_ = Field(this, "BarCode", 30);
    number_ = Field(this, "ArticleNumber", 30);
    name_ = Field(this, "ItemName", 25);
    description_ = Field(this, "Description", 60);
    groups_ = new QComboBox(this);
    groups_->setObjectName("Groups");
    taxGroups_ = new QComboBox(this);
    taxGroups_->setObjectName("TaxGroups");
    buyPrice_ = Field(this, "BuyPrice", 10);
    price_ = Field(this, "Price", 10);
    quantity_ = Field(this, "Quantity", 10);
    auto* fields = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {text::LabelBarcode, barcode_},    {text::LabelArticle, number_},
        {text::LabelName, name_},          {text::LabelDescription, description_},
        {text::LabelGroup, groups_},       {text::RegArtTaxGroup, taxGroups_},
        {text::RegArtBuyPrice, buyPrice_}, {text::RegArtPrice, price_},
        {text::RegArtQuantity, quantity_},
    };
    int row = 0;
    for (const auto& [label, widget] : rows) {
        // Three entries go in each row, each with its label in the grid row above its field.
        // Example: entry 4 (the group) has its label at grid row 2, column 1, and its combo box at
        // row 3, column 1.
        fields->addWidget(new QLabel(label, this), row / 3 * 2, row % 3);
        fields->addWidget(widget, row / 3 * 2 + 1, row % 3);
        // Every field is filtered, so Enter, F1, Esc and the arrows reach eventFilter before the
        // widget.
        widget->installEventFilter(this);
        ++row;
    }
    layout->addLayout(fields);

    list_ = new QTableView(this);
    list_->setObjectName("PendingList");
    model_ = new PendingListModel(PendingColumns(), this);
    list_->setModel(model_);
    shopui::parts::ShowRowList(*list_, *model_);
    list_->installEventFilter(this);
    layout->addWidget(list_, 1);

    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(text::TotalQuantity, this));
    totalQuantity_ = new QLabel(this);
    totalQuantity_->setObjectName("TotalQuantity");
    totals->addWidget(totalQuantity_);
    totals->addStretch();
    totals->addWidget(new QLabel(text::RegArtTotal, this));
    total_ = new QLabel(this);
    total_->setObjectName("Total");
    totals->addWidget(total_);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(text::ButtonOk, this);
    ok_->setObjectName("OK");
    record_ = new QPushButton(text::ButtonRecord, this);
    record_->setObjectName("Record");
    cancel_ = new QPushButton(text::ButtonCancel, this);
    cancel_->setObjectName("Cancel");
    for (QPushButton* b : {ok_, record_, cancel_}) {
        b->setAutoDefault(false); // Enter is the fields' own
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    // These are the fields UpdateOk reads to decide whether OK is enabled.
    for (QLineEdit* edit : {name_, number_, price_, quantity_})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
    // Only a new article takes a number from its group. Code that fills the combo box blocks its
    // signals, so only the operator's change of group triggers this.
    connect(groups_, &QComboBox::currentIndexChanged, this, [this] {
        if (state_ == State::New) ProposeNumber();
    });
    connect(ok_, &QPushButton::clicked, this, [this] { AddDeliveryLine(); });
    connect(record_, &QPushButton::clicked, this, [this] { RecordDelivery(); });
    // Cancel first drops the whole pending delivery, then closes the window.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        CancelDelivery();
        reject();
    });
    connect(list_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Correction(index.row()); });
}

TRegArt::~TRegArt() = default;

void TRegArt::Ask() {
    // When the first read fails, the window is not shown.
    if (!shopui::Guarded(this, [&] { FormShow(); })) return;
    shopui::Dialogs::Current().Exec(*this);
}

void TRegArt::FormShow() {
    // The groups are read before WaitForCode, because WaitForCode picks its default group from
    // groupRows_.
    ReadGroups();
    ReadList();
    WaitForCode();
}

PeriodOpener TRegArt::Station() const {
    const OperatorContext& op = session_.Operator();
    // Passed to each shoplogic delivery call: the operator's number and name with the till's and
    // shop's numbers.
    return PeriodOpener{op.number, op.name, session_.Till().tillNumber, session_.Till().shopNumber};
}

bool TRegArt::MayTypeNumbers() const {
    const std::string& access = session_.Operator().access;
    // Only an access made of digits can forbid typing, and then only when it has at most three
    // digits and its value is above 2. Example: "3" gives false, while "2", "A", "" and "1000"
    // give true. stoi only ever sees such digit strings.
    const bool number = !access.empty() && std::all_of(access.begin(), access.end(),
                                                       [](char c) { return c >= '0' && c <= '9'; });
    return !number || access.size() > 3 || std::stoi(access) <= 2;
}

bool TRegArt::MayChangePrices() const {
    // Only access "3" keeps prices closed on an existing article.
    return session_.Operator().access != "3";
}

bool TRegArt::MayRegister() const {
    const OperatorContext& op = session_.Operator();
    return op.access == "0" || op.Right(4) == "1";
}

// ---------------------------------------------------------------------------------------------
// Look-up

void TRegArt::Selected1() {
    // Looks the article up by the barcode and number fields together. A hit opens the prices, as
    // far as MayChangePrices allows.
    std::optional<DeliveryArticle> found;
    if (!shopui::Guarded(this, [&] {
            found = FindForDelivery(session_.Db().Lookups(), S(barcode_), S(number_));
        }))
        return;
    Found(found, true);
}

void TRegArt::Selected5() {
    // Looks the article up by number alone. A hit keeps the prices closed.
    std::optional<DeliveryArticle> found;
    if (!shopui::Guarded(
            this, [&] { found = FindForDeliveryByNumber(session_.Db().Lookups(), S(number_)); }))
        return;
    Found(found, false);
}

void TRegArt::Selected2() {
    // Without a search callback, or when it returns nothing, the window stays as it was.
    if (!search) return;
    const std::optional<FoundArticle> chosen = search(barcode_->text());
    if (!chosen) return;
    std::optional<DeliveryArticle> found;
    if (!shopui::Guarded(
            this, [&] { found = FindForDeliveryByKey(session_.Db().Lookups(), chosen->key); }))
        return;
    // The article's own barcode replaces whatever was typed before the search.
    if (found) barcode_->setText(Q(found->barcode));
    Found(found, false);
}

void TRegArt::Found(const std::optional<DeliveryArticle>& article, bool pricesOpen) {
    // A failed look-up always starts a new article.
    if (article)
        LoadExisting(*article, pricesOpen);
    else
        StartNewArticle();
}

void TRegArt::LoadExisting(const DeliveryArticle& a, bool pricesOpen) {
    state_ = State::Existing;
    article_ = a;
    // Prices open only when the look-up allows it and the operator may change prices.
    pricesOpen_ = pricesOpen && MayChangePrices();
    if (Blank(barcode_)) barcode_->setText(Q(a.barcode));
    // The catalogue's texts are shown whole; the lengths of the fields bind what is typed.
    number_->setMaxLength(32);
    name_->setMaxLength(30);
    description_->setMaxLength(62);
    number_->setText(Q(a.articleNumber));
    // The codes are frozen, so the line added keeps the article that was loaded.
    barcode_->setReadOnly(true);
    number_->setReadOnly(true);
    name_->setText(Q(a.name));
    description_->setText(Q(a.description));
    {
        // Silent, so that showing the article's group does not propose a new number.
        const QSignalBlocker still(groups_);
        ShowInCombo(groups_, Q(a.groupName));
    }
    ShowInCombo(taxGroups_, Q(a.taxGroup));
    buyPrice_->setText(Q(shopdata::FormatFixed(a.buyPrice, 3)));
    price_->setText(Q(shopdata::FormatFixed(a.price, 3)));
    quantity_->clear();
    for (QWidget* closed : {static_cast<QWidget*>(name_), static_cast<QWidget*>(description_),
                            static_cast<QWidget*>(groups_), static_cast<QWidget*>(taxGroups_)})
        closed->setEnabled(false);
    buyPrice_->setEnabled(pricesOpen_);
    price_->setEnabled(pricesOpen_);
    quantity_->setEnabled(true);
    quantity_->setFocus();
    UpdateOk();
}

void TRegArt::StartNewArticle() {
    // An operator without the right to register articles is told so, and the whole window closes.
    if (!MayRegister()) {
        message_.ShowMessage(text::RegArtNoRegistration, text::RegArtNoRegistrationCaption);
        reject();
        return;
    }
    // The state stays WaitingForCode, so the operator can correct the barcode and press Enter
    // again.
    if (barcode_->text().size() > 20) {
        message_.ShowMessage(shoplogic::text::NewBarcodeTooLong, shoplogic::text::DeliveryCaption);
        barcode_->setFocus();
        return;
    }
    ReadGroups(); // the counters as they stand now
    state_ = State::New;
    article_.reset();
    pricesOpen_ = true;
    // Matches the limit checked above.
    barcode_->setMaxLength(20);
    barcode_->setReadOnly(true);
    number_->setReadOnly(!MayTypeNumbers());
    for (QWidget* open : {static_cast<QWidget*>(name_), static_cast<QWidget*>(description_),
                          static_cast<QWidget*>(groups_), static_cast<QWidget*>(taxGroups_),
                          static_cast<QWidget*>(buyPrice_), static_cast<QWidget*>(price_),
                          static_cast<QWidget*>(quantity_)})
        open->setEnabled(true);
    // A number typed before the look-up stays; otherwise the group proposes one.
    const std::string typed = S(number_);
    ProposeNumber();
    // ProposeNumber always overwrites the field, so a typed number is put back afterwards.
    if (!typed.empty()) number_->setText(Q(typed));
    name_->setFocus();
    UpdateOk();
}

void TRegArt::ReadGroups() {
    std::vector<std::string> taxes;
    // When reading fails, the message is shown and groupRows_ keeps its earlier rows. The tax list
    // is then emptied.
    shopui::GuardedWith(
        [&] {
            shopdata::Transaction& tx = session_.Db().Lookups();
            groupRows_ = ReadArticleGroups(tx);
            taxes = ReadTaxGroups(tx);
        },
        [this](const std::exception&) {
            shopui::Dialogs::Current().Message(this, windowTitle(), text::RegArtGroupsFailed);
        });
    const QSignalBlocker still(groups_);
    groups_->clear();
    int preselected = 0;
    for (std::size_t i = 0; i < groupRows_.size(); ++i) {
        // Each item's data is its index in groupRows_, not the group id. ProposeNumber and
        // AddDeliveryLine use it that way.
        groups_->addItem(Q(groupRows_[i].name), static_cast<int>(i));
        if (groupRows_[i].id == 1) preselected = static_cast<int>(i);
    }
    // The group with id 1 is preselected, else the first one. With no groups, nothing is selected.
    groups_->setCurrentIndex(groupRows_.empty() ? -1 : preselected);
    taxGroups_->clear();
    for (const std::string& letter : taxes)
        taxGroups_->addItem(Q(letter));
}

void TRegArt::ProposeNumber() {
    proposedFrom_.reset();
    proposal_.reset();
    // No data or an index out of range, such as the -1 of an added item, means no proposal.
    const int index = groups_->currentData().isValid() ? groups_->currentData().toInt() : -1;
    if (index >= 0 && index < static_cast<int>(groupRows_.size())) {
        // The group's last number is kept with the proposal and sent with the new line, together
        // with the proposal itself.
        proposedFrom_ = groupRows_[static_cast<std::size_t>(index)].lastNumber;
        proposal_ = ProposeArticleNumber(*proposedFrom_);
    }
    // Without a proposal the field stays empty for the operator to fill.
    number_->setText(Q(proposal_.value_or("")));
}

void TRegArt::UpdateOk() {
    switch (state_) {
    case State::WaitingForCode:
        ok_->setEnabled(false);
        break;
    case State::Existing:
        ok_->setEnabled(!Blank(quantity_));
        break;
    case State::New:
        // A new article needs a name, a number, a price and a quantity. The buying price and
        // description may stay blank.
        ok_->setEnabled(!Blank(name_) && !Blank(number_) && !Blank(price_) && !Blank(quantity_));
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Lines

void TRegArt::AddDeliveryLine() {
    // Enter and the button both lead here, so the enabled state is checked again.
    if (state_ == State::WaitingForCode || !ok_->isEnabled()) return;
    if (Blank(barcode_) && Blank(name_)) return;
    // The result holds either a Refusal or the parsed DeliveryNumbers.
    const auto numbers = ReadDeliveryNumbers(S(buyPrice_), S(price_), S(quantity_));
    if (const auto* refusal = std::get_if<Refusal>(&numbers)) {
        message_.ShowMessage(*refusal);
        (refusal->text == shoplogic::text::BadDeliveryQuantity ? quantity_ : price_)->setFocus();
        return;
    }
    DeliveryLine line;
    line.barcode = S(barcode_);
    line.articleNumber = S(number_);
    line.name = S(name_);
    line.description = S(description_);
    line.numbers = std::get<DeliveryNumbers>(numbers);
    // A line for a known article carries its key and whether its prices may change. A new one
    // carries its group id, its tax letter and the number proposal.
    if (state_ == State::Existing) {
        line.articleKey = article_->key;
        line.updatePrices = pricesOpen_;
    } else {
        const int index = groups_->currentData().isValid() ? groups_->currentData().toInt() : -1;
        if (index >= 0 && index < static_cast<int>(groupRows_.size()))
            line.groupId = groupRows_[static_cast<std::size_t>(index)].id;
        line.taxGroup = taxGroups_->currentText().toStdString();
        line.proposedFrom = proposedFrom_;
        line.proposal = proposal_;
    }
    DeliveryResult result;
    if (!shopui::Guarded(
            this, [&] { result = shoplogic::AddDeliveryLine(session_.Db(), Station(), line); }))
        return;
    if (result.refusal) {
        Refused(*result.refusal);
        // This applies only while the refused number is still the unchanged proposal. A number the
        // operator typed is left as it is.
        if (state_ == State::New && result.refusal->text == shoplogic::text::ArticleNumberTaken &&
            proposal_ == line.articleNumber) {
            // Another till took the proposal: the group proposes its next number.
            ReadGroups();
            ProposeNumber();
        }
        return;
    }
    // After a line is booked, the list is read again and the fields reset for the next code.
    ReadList();
    WaitForCode();
}

void TRegArt::RemoveDeliveryLine() {
    const PendingLine* selected = SelectedLine();
    if (!selected) return;
    // Copied because ReadList replaces pending_, which would leave the pointer dangling.
    const PendingLine line = *selected;
    shopui::Guarded(this, [&] { shoplogic::RemoveDeliveryLine(session_.Db(), Station(), line); });
    ReadList();
}

void TRegArt::Correction(int row) {
    if (row < 0 || row >= static_cast<int>(pending_.lines.size())) return;
    // Copied, since ReadList below replaces pending_.
    const PendingLine line = pending_.lines[static_cast<std::size_t>(row)];
    int reversed = 0;
    std::optional<DeliveryArticle> article;
    if (!shopui::Guarded(this, [&] {
            reversed = shoplogic::RemoveDeliveryLine(session_.Db(), Station(), line);
            // The article is looked up only when the line was actually reversed.
            if (reversed > 0)
                article = FindForDeliveryByKey(session_.Db().Lookups(), line.articleKey);
        }))
        return;
    ReadList();
    // Nothing reversed means the line no longer matched what was booked. The change is reported
    // and the fields stay empty.
    if (reversed == 0) {
        Refused(*DeliveryRefusal(kDeliveryChanged));
        return;
    }
    WaitForCode();
    if (!article) return;
    barcode_->setText(Q(line.barcode));
    // The article comes back with its prices open, as far as MayChangePrices allows, and with the
    // removed quantity, so the line can be entered again corrected.
    LoadExisting(*article, true);
    quantity_->setText(Q(shopdata::FormatFixed(line.quantity, 3)));
}

void TRegArt::CancelDelivery() {
    // The list and the fields are reset even when the guarded cancel fails.
    const PendingDelivery list = pending_;
    shopui::Guarded(this, [&] { shoplogic::CancelDelivery(session_.Db(), Station(), list); });
    ReadList();
    WaitForCode();
}

void TRegArt::RecordDelivery() {
    if (pending_.Empty()) return;
    const PendingDelivery list = pending_;
    // The invoice path hands the total, rounded to two decimals, to recordByInvoice. It also
    // passes a function that marks this list as recorded in the booking. The window closes only
    // when recordByInvoice reports the booking saved.
    if (question_.Ask(QString::fromUtf8(text::RegArtInvoiceQuestion))) {
        if (!recordByInvoice) return;
        const bool saved = recordByInvoice(list.total.Rounded(2), [list](PeriodBooking& booking) {
            MarkDeliveryRecorded(booking, list);
        });
        ReadList();
        if (saved) accept();
        return;
    }
    // Closing the kind window without a choice leaves everything as it is.
    const std::optional<DeliveryKind> kind = kind_->Ask();
    if (!kind) return;
    RecordResult result;
    if (!shopui::Guarded(this, [&] {
            result = shoplogic::RecordDelivery(session_.Db(), Station(), list, *kind);
        }))
        return;
    if (result.refusal) {
        Refused(*result.refusal);
        return;
    }
    ReadList();
    // A purchase leaves the window open for the next delivery; a consignment ends it.
    if (*kind == DeliveryKind::Consignment) accept();
}

void TRegArt::Refused(const Refusal& refusal) {
    message_.ShowMessage(refusal);
    // A changed delivery means the list on screen is stale, so it is read again.
    if (refusal.text == shoplogic::text::DeliveryChanged) ReadList();
}

void TRegArt::ReadList() {
    // When the read fails, the previous pending_ is shown again.
    shopui::Guarded(this, [&] { pending_ = ReadPendingDelivery(session_.Db()); });
    model_->SetRecords(pending_.lines);
    totalQuantity_->setText(Q(shopdata::FormatFixed(pending_.totalQuantity, 3)));
    total_->setText(Q(shopdata::FormatFixed(pending_.total, 3)));
    // Recording needs at least one line. The last line is selected so that Delete acts on the
    // latest entry.
    record_->setEnabled(!pending_.Empty());
    if (!pending_.Empty()) list_->selectRow(static_cast<int>(pending_.lines.size()) - 1);
}

void TRegArt::WaitForCode() {
    state_ = State::WaitingForCode;
    article_.reset();
    proposedFrom_.reset();
    proposal_.reset();
    // Every field is emptied, and the length limits widened for an existing article go back to
    // those for typing a code.
    for (QLineEdit* edit : {barcode_, number_, name_, description_, buyPrice_, price_, quantity_})
        edit->clear();
    barcode_->setMaxLength(30);
    number_->setMaxLength(30);
    name_->setMaxLength(25);
    description_->setMaxLength(60);
    barcode_->setReadOnly(false);
    number_->setReadOnly(!MayTypeNumbers());
    for (QWidget* closed : {static_cast<QWidget*>(name_), static_cast<QWidget*>(description_),
                            static_cast<QWidget*>(groups_), static_cast<QWidget*>(taxGroups_),
                            static_cast<QWidget*>(buyPrice_), static_cast<QWidget*>(price_),
                            static_cast<QWidget*>(quantity_)})
        closed->setEnabled(false);
    {
        // The group list as read, without an article's group added to it.
        const QSignalBlocker still(groups_);
        // Items are removed from the end so that removing one does not shift those not yet
        // visited. The group with id 1 is then selected again, found through the item data that
        // indexes groupRows_.
        for (int i = groups_->count() - 1; i >= 0; --i)
            if (groups_->itemData(i).toInt() < 0) groups_->removeItem(i);
        for (int i = 0; i < groups_->count(); ++i)
            if (groupRows_[static_cast<std::size_t>(groups_->itemData(i).toInt())].id == 1)
                groups_->setCurrentIndex(i);
    }
    // Only items with valid data of -1, added by ShowInCombo, are removed. The tax letters read in
    // ReadGroups carry no data and stay.
    for (int i = taxGroups_->count() - 1; i >= 0; --i)
        if (taxGroups_->itemData(i).toInt() < 0 && taxGroups_->itemData(i).isValid())
            taxGroups_->removeItem(i);
    if (taxGroups_->count() > 0) taxGroups_->setCurrentIndex(0);
    UpdateOk();
    barcode_->setFocus();
}

void TRegArt::MoveInList(int step) {
    const int rows = model_->rowCount();
    if (rows == 0) return;
    // With no current row, the move starts from the last row. The result is clamped and does not
    // wrap. Example: with 5 rows, +1 from row 4 stays on row 4.
    const int current = list_->currentIndex().isValid() ? list_->currentIndex().row() : rows - 1;
    list_->selectRow(std::clamp(current + step, 0, rows - 1));
}

const PendingLine* TRegArt::SelectedLine() const {
    // The pointer is into pending_ and is valid only until the next ReadList.
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid() || current.row() >= static_cast<int>(pending_.lines.size()))
        return nullptr;
    return &pending_.lines[static_cast<std::size_t>(current.row())];
}

// ---------------------------------------------------------------------------------------------
// Keys

bool TRegArt::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    if (watched == list_) {
        // In the list, Delete or the keypad's decimal key removes the selected line.
        if (key->key() == Qt::Key_Delete ||
            (keypad && (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma))) {
            RemoveDeliveryLine();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // Arrow keys move the list only from line edits. The combo boxes keep them for their own
    // items.
    const bool lineEdit = qobject_cast<QLineEdit*>(watched) != nullptr;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // While waiting, the barcode is tried before the number. Enter with both blank does
        // nothing, but the key is still consumed.
        if (state_ == State::WaitingForCode) {
            if (!Blank(barcode_))
                Selected1();
            else if (!Blank(number_))
                Selected5();
        } else if (ok_->isEnabled()) {
            AddDeliveryLine();
        } else {
            // With OK still disabled, Enter moves on to the next field.
            focusNextChild();
        }
        return true;
    case Qt::Key_F1:
        // F1 searches only from the barcode field while waiting, but it is consumed in every
        // field.
        if (watched == barcode_ && state_ == State::WaitingForCode) Selected2();
        return true;
    case Qt::Key_Escape:
        // With pending lines and no number typed, Esc drops the whole pending delivery. Example:
        // with lines pending and an article loaded, the first Esc clears the fields, including the
        // number, and a second Esc cancels the delivery.
        if (!pending_.Empty() && Blank(number_))
            CancelDelivery();
        else if (state_ != State::WaitingForCode)
            WaitForCode();
        else
            reject();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (!lineEdit) break;
        MoveInList(1);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
        if (!lineEdit) break;
        MoveInList(-1);
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cashdesk
