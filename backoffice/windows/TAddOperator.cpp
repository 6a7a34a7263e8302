/*
 * Runs the operators dialog. Three side labels switch a stacked widget between a blank page and
 * the operators, staff consumption and administrators pages. The operators page edits operator
 * places in the shop database through an OperatorPanel. It copies their names into the fiscal
 * printer's slots when the shop is local and the printer takes operators. The consumption page
 * keeps its state in consumption_ and asks before unsaved changes are left. The administrators
 * page edits rows of a separate database. Work on the two databases runs through ShopGuarded and
 * AdminGuarded, each with its own failure message. During an operator edit the list, its commands
 * and the page labels are locked, and Escape or Close first ends the edit.
 */
#include "TAddOperator.h"

#include "FiscalPrinter.h"
#include "OfficeOperators.h"
#include "OperatorTexts.h"
#include "OperatorsTexts.h"
#include "ShopLink.h"
#include "TInfo.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "OperatorPanel.h"
#include "Theme.h"
#include "WindowParts.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace backoffice {

namespace ot = operatorstext;
namespace optext = shoplogic::operatortext;
using shoplogic::OperatorPlaces;

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QPushButton* Button(QWidget* parent, const char* caption, const char* name) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    button->setAutoDefault(false); // Enter belongs to the lists and the fields
    return button;
}

// A label at the side that chooses a page: flat, in bold while its page is shown.
QPushButton* SideLabel(QWidget* parent, const char* caption, const char* name) {
    QPushButton* label = Button(parent, caption, name);
    label->setFlat(true);
    label->setCursor(Qt::PointingHandCursor);
    label->setMinimumHeight(48);
    return label;
}

} // namespace

TAddOperator::TAddOperator(shopdata::Database& admin, ShopLink& shop, FiscalPrinter& printer,
                           TInfo& info, QWidget* parent)
    : QDialog(parent), admin_(admin), shop_(shop), printer_(printer), info_(info) {
    setObjectName("TAddOperator");
    setWindowTitle(ot::WindowCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns, 1);

    auto* side = new QVBoxLayout;
    // Index 0 of pageLabels_ stays unused, so a label's index equals its Page value and its index
    // in the stack.
    pageLabels_[1] = SideLabel(this, ot::OperatorsPage, "OperatorsPageLabel");
    pageLabels_[2] = SideLabel(this, ot::ConsumptionPage, "ConsumptionPageLabel");
    pageLabels_[3] = SideLabel(this, ot::AdministratorsPage, "AdministratorsPageLabel");
    for (int i = 1; i <= 3; ++i) {
        side->addWidget(pageLabels_[i]);
        // i is captured by value, so each label opens its own page; ShowPage may still refuse
        // while consumption changes are unanswered.
        connect(pageLabels_[i], &QPushButton::clicked, this,
                [this, i] { ShowPage(static_cast<Page>(i)); });
    }
    side->addStretch();
    columns->addLayout(side);

    pages_ = new QStackedWidget(this);
    // Index 0 is the blank page; pages must be added in Page order because CurrentPage casts the
    // stack index straight to Page.
    pages_->addWidget(new QWidget(pages_));
    pages_->addWidget(BuildOperatorsPage());
    pages_->addWidget(BuildConsumptionPage());
    pages_->addWidget(BuildAdministratorsPage());
    columns->addWidget(pages_, 1);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
    // Runs only after every page is built, because it touches the operators page's widgets and
    // clears the panel.
    SetEditing(false);
}

// ---- Pages ----------------------------------------------------------------------------------

QWidget* TAddOperator::BuildOperatorsPage() {
    auto* page = new QWidget(this);
    page->setObjectName("OperatorsPage");
    auto* columns = new QHBoxLayout(page);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(optext::PlacesHeading, page));
    places_ = new QListWidget(page);
    places_->setObjectName("Places");
    left->addWidget(places_);
    auto* commands = new QHBoxLayout;
    edit_ = Button(page, optext::Edit, "Edit");
    clear_ = Button(page, optext::Clear, "Clear");
    commands->addWidget(edit_);
    commands->addWidget(clear_);
    left->addLayout(commands);
    columns->addLayout(left);

    auto* middle = new QVBoxLayout;
    middle->addWidget(new QLabel(optext::PrinterSlotsHeading, page));
    slots_ = new QListWidget(page);
    slots_->setObjectName("PrinterSlots");
    // Slots only mirror the places list and never take focus.
    slots_->setFocusPolicy(Qt::NoFocus);
    // One entry per operator place; ReadSlots later appends the printer's names to these captions.
    for (int slot = 1; slot <= OperatorPlaces; ++slot)
        slots_->addItem(QString(optext::PrinterSlot).arg(slot));
    middle->addWidget(slots_);
    checkFp_ = Button(page, ot::CheckFp, "CheckFP");
    checkFp_->setFlat(true);
    middle->addWidget(checkFp_);
    auto* windowCommands = new QHBoxLayout;
    sendAll_ = Button(page, optext::Save, "SendAll");
    auto* close = Button(page, optext::Close, "Close");
    windowCommands->addWidget(sendAll_);
    windowCommands->addWidget(close);
    middle->addLayout(windowCommands);
    columns->addLayout(middle);

    panel_ = new shopui::OperatorPanel(page);
    // The panel's save and cancel come back here; cancel just ends editing, which also clears the
    // panel.
    panel_->onSave = [this] { SaveOperatorClick(); };
    panel_->onCancel = [this] { SetEditing(false); };
    columns->addWidget(panel_);

    places_->installEventFilter(this);
    connect(places_, &QListWidget::currentRowChanged, this,
            [this](int row) { slots_->setCurrentRow(row); }); // place n is slot n
    // A double-click and the Edit button take the same path.
    connect(places_, &QListWidget::itemDoubleClicked, this, &TAddOperator::EditClick);
    connect(edit_, &QPushButton::clicked, this, &TAddOperator::EditClick);
    connect(clear_, &QPushButton::clicked, this, &TAddOperator::ClearClick);
    connect(sendAll_, &QPushButton::clicked, this, &TAddOperator::SendAllClick);
    connect(checkFp_, &QPushButton::clicked, this, &TAddOperator::CheckPrinter);
    // Goes through the reject override, so an edit in progress or unsaved consumption is dealt
    // with before closing.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

QWidget* TAddOperator::BuildConsumptionPage() {
    auto* page = new QWidget(this);
    page->setObjectName("ConsumptionPage");
    auto* layout = new QVBoxLayout(page);
    for (int i = 0; i < 4; ++i) {
        // Radio i stands for rule i+1; RuleButton and ShowConsumption undo this offset.
        rules_[i] = new QRadioButton(ot::Rules[i], page);
        rules_[i]->setObjectName(QString("Rule%1").arg(i + 1));
        layout->addWidget(rules_[i]);
        const auto rule = static_cast<ConsumptionRule>(i + 1);
        connect(rules_[i], &QRadioButton::clicked, this, [this, rule] { RuleChosen(rule); });
    }
    layout->addWidget(new QLabel(ot::PercentQuestion, page));
    percent_ = new QLineEdit(page);
    percent_->setObjectName("Percent");
    percent_->setMaxLength(12);
    // Filtered so that Escape resets the field instead of closing the dialog (see eventFilter).
    percent_->installEventFilter(this);
    layout->addWidget(percent_);
    percentShown_ = new QLabel(page);
    percentShown_->setObjectName("PercentShown");
    layout->addWidget(percentShown_);
    layout->addWidget(new QLabel(ot::GroupsHeading, page));
    groups_ = new QListWidget(page);
    groups_->setObjectName("Groups");
    layout->addWidget(groups_, 1);
    auto* commands = new QHBoxLayout;
    auto* close = Button(page, ot::Close, "CloseConsumption");
    commands->addStretch();
    commands->addWidget(close);
    layout->addLayout(commands);

    connect(percent_, &QLineEdit::returnPressed, this, &TAddOperator::PercentEntered);
    connect(groups_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { GroupDoubleClicked(groups_->row(item)); });
    // Saves first, then shows the blank page; ShowPage still runs its leaving check on the way.
    connect(close, &QPushButton::clicked, this, [this] {
        SaveConsumption();
        ShowPage(Page::Empty);
    });
    return page;
}

QWidget* TAddOperator::BuildAdministratorsPage() {
    auto* page = new QWidget(this);
    page->setObjectName("AdministratorsPage");
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(ot::AdministratorColumn, page));
    admins_ = new QListWidget(page);
    admins_->setObjectName("Administrators");
    left->addWidget(admins_);
    auto* commands = new QHBoxLayout;
    auto* add = Button(page, ot::Add, "AddAdmin");
    auto* change = Button(page, ot::Change, "ChangeAdmin");
    auto* remove = Button(page, ot::Delete, "DeleteAdmin");
    commands->addWidget(add);
    commands->addWidget(change);
    commands->addWidget(remove);
    left->addLayout(commands);
    layout->addLayout(left, 1);

    auto* form = new QVBoxLayout;
    form->addWidget(new QLabel(ot::AdministratorName, page));
    adminName_ = new QLineEdit(page);
    adminName_->setObjectName("AdminName");
    adminName_->setMaxLength(static_cast<int>(MaxAdministratorName));
    form->addWidget(adminName_);
    form->addWidget(new QLabel(ot::AdministratorPassword, page));
    adminPassword_ = new QLineEdit(page);
    adminPassword_->setObjectName("AdminPassword");
    adminPassword_->setMaxLength(static_cast<int>(MaxAdministratorPassword));
    form->addWidget(adminPassword_);
    auto* save = Button(page, ot::Save, "SaveAdmin");
    form->addWidget(save);
    form->addStretch();
    layout->addLayout(form, 1);

    connect(add, &QPushButton::clicked, this, &TAddOperator::AddAdminClick);
    connect(change, &QPushButton::clicked, this, &TAddOperator::ChangeAdminClick);
    connect(admins_, &QListWidget::itemDoubleClicked, this, &TAddOperator::ChangeAdminClick);
    connect(remove, &QPushButton::clicked, this, &TAddOperator::DeleteAdminClick);
    connect(save, &QPushButton::clicked, this, &TAddOperator::SaveAdminClick);
    // Enter in either field saves, just like the button.
    connect(adminName_, &QLineEdit::returnPressed, this, &TAddOperator::SaveAdminClick);
    connect(adminPassword_, &QLineEdit::returnPressed, this, &TAddOperator::SaveAdminClick);
    return page;
}

void TAddOperator::Ask() {
    // Opens on the blank page each time, so no page reads its data until its label is clicked.
    ShowPage(Page::Empty);
    shopui::Dialogs::Current().Exec(*this);
}

TAddOperator::Page TAddOperator::CurrentPage() const {
    return static_cast<Page>(pages_->currentIndex());
}

QPushButton* TAddOperator::PageLabel(Page page) const {
    // at() throws for a value outside 0..3.
    return pageLabels_.at(static_cast<std::size_t>(page));
}

QRadioButton* TAddOperator::RuleButton(ConsumptionRule rule) const {
    // Rules start at 1 and the array at 0.
    return rules_.at(static_cast<std::size_t>(rule) - 1);
}

void TAddOperator::ShowPage(Page page) {
    // Leaving consumption with changes asks first; a failed save keeps the page as it is.
    if (CurrentPage() == Page::Consumption && page != Page::Consumption && !LeaveConsumption())
        return;
    // Switching pages drops an operator edit in progress without saving it.
    if (editing_) SetEditing(false);
    pages_->setCurrentIndex(static_cast<int>(page));
    for (int i = 1; i <= 3; ++i) {
        QFont font = pageLabels_[i]->font();
        // Only the shown page's label is bold; the blank page (0) leaves all three plain.
        font.setBold(i == static_cast<int>(page));
        pageLabels_[i]->setFont(font);
    }
    switch (page) {
    case Page::Operators:
        OpenOperators();
        break;
    case Page::Consumption:
        OpenConsumption();
        break;
    case Page::Administrators:
        OpenAdministrators();
        break;
    case Page::Empty:
        break;
    }
}

template <class Work> bool TAddOperator::ShopGuarded(Work&& work) {
    // A failure shows the shop-database message; the returned bool tells the caller whether the
    // work finished.
    return shopui::GuardedWith(std::forward<Work>(work), [this](const std::exception&) {
        info_.ShowMessage(QString(text::DatabaseHeading), QString(text::DatabaseFailed));
    });
}

template <class Work> bool TAddOperator::AdminGuarded(Work&& work) {
    // The same for the administrators' database, with its own message.
    return shopui::GuardedWith(std::forward<Work>(work), [this](const std::exception&) {
        info_.ShowMessage(QString(ot::AdminDatabaseHeading), QString(ot::AdminDatabaseFailed));
    });
}

// ---- Operators -------------------------------------------------------------------------------

void TAddOperator::OpenOperators() {
    SetEditing(false);
    // A failed read is shown, and the page still opens with whatever the list held.
    ShopGuarded([&] { ReadPlaces(); });
    // Send all is offered only after a name has changed during this visit.
    sendAll_->setEnabled(false);
    checkFp_->setVisible(shop_.Local());
    // Reset so that a shop that is not local never sends to the printer: CheckPrinter, the only
    // place that sets it, runs only for a local shop.
    printerOn_ = false;
    if (shop_.Local())
        CheckPrinter();
    else
        checkFp_->setText(ot::FpOff);
    // With nothing current, the first place is selected so that Edit and Clear have a target.
    if (places_->currentRow() < 0) places_->setCurrentRow(0);
    places_->setFocus();
}

void TAddOperator::CheckPrinter() {
    // The copy of "tuning.ini" is read again: the printer settings may have changed it.
    shopui::GuardedWith([&] { printer_.ReadTuning(); }, [](const std::exception&) {});
    // A failed tuning read is ignored above, so this check uses whatever tuning the printer object
    // already held.
    printerOn_ = PrinterTakesOperators(printer_, shop_.Local());
    checkFp_->setText(printerOn_ ? ot::FpOn : ot::FpOff);
    // Slot names are read only from a printer that takes operators.
    if (printerOn_) ReadSlots();
}

void TAddOperator::ReadPlaces() {
    // At least row 0, so a freshly filled list still gets a current row.
    const int row = std::max(0, places_->currentRow());
    // Blocked so that clearing and refilling send no currentRowChanged for each step; slots_ is
    // synced by hand afterwards.
    places_->blockSignals(true);
    places_->clear();
    for (const shoplogic::OperatorPlace& place : shoplogic::ReadOperatorPlaces(shop_.Db()))
        places_->addItem(QString("%1   %2").arg(place.id).arg(Q(place.name)));
    places_->setCurrentRow(row);
    places_->blockSignals(false);
    slots_->setCurrentRow(row);
}

void TAddOperator::ReadSlots() {
    const auto names = shoplogic::ReadPrinterOperatorNames(printer_.Client());
    for (int slot = 1; slot <= OperatorPlaces; ++slot)
        slots_->item(slot - 1)->setText(QString(optext::PrinterSlot).arg(slot) +
                                        (names ? "   " + Q((*names)[slot - 1]) : QString()));
}

int TAddOperator::CurrentPlace() const {
    // Rows start at 0 and places at 1, so no current row gives 0, which Edit and Clear refuse.
    return places_->currentRow() + 1;
}

void TAddOperator::SetEditing(bool editing) {
    editing_ = editing;
    // The list and the page labels are locked during an edit, so the place and the page cannot
    // change under it.
    places_->setEnabled(!editing);
    edit_->setEnabled(!editing);
    clear_->setEnabled(!editing);
    panel_->setEnabled(editing);
    for (int i = 1; i <= 3; ++i)
        pageLabels_[i]->setEnabled(!editing);
    if (!editing) {
        // Leaving edit mode always empties the panel, so cancel throws away what was typed.
        panel_->Clear();
        places_->setFocus();
    }
}

void TAddOperator::EditClick() {
    if (editing_ || CurrentPlace() < 1) return;
    shoplogic::OperatorForm form;
    // A failed read leaves edit mode off.
    if (!ShopGuarded([&] { form = shoplogic::ReadOperatorForm(shop_.Db(), CurrentPlace()); }))
        return;
    // Kept so that after saving the code can tell whether the name changed.
    editedName_ = form.name;
    SetEditing(true);
    panel_->Load(form);
    panel_->Name()->setFocus();
    panel_->Name()->selectAll();
}

void TAddOperator::SaveOperatorClick() {
    if (!editing_) return;
    const int place = CurrentPlace();
    const shoplogic::OperatorForm form = panel_->Form();
    std::optional<shoplogic::Refusal> refusal;
    if (!ShopGuarded([&] {
            refusal = shoplogic::SaveOperator(shop_.Db(), place, form,
                                              OperatorSaveOptionsFromTuning(printer_));
        }))
        return;
    // A refusal keeps the edit open, with focus on the name for correction.
    if (refusal) {
        info_.ShowMessage(refusal->caption, refusal->text);
        panel_->Name()->setFocus();
        return;
    }
    SetEditing(false);
    ShopGuarded([&] { ReadPlaces(); });
    // A changed name makes Send all available for a later retry.
    if (form.name != editedName_) sendAll_->setEnabled(true);
    // The database change stays whatever the printer does.
    bool sent = false;
    // The printer is checked again at send time; a failed send leaves the database as saved and
    // says the printer was not changed.
    if (printerOn_ && PrinterTakesOperators(printer_, shop_.Local()))
        ShopGuarded([&] { sent = shoplogic::SendAllOperatorNames(shop_.Db(), printer_.Client()); });
    // A database failure inside the send shows its own message, and then this one too, since sent
    // stays false.
    if (sent)
        ReadSlots();
    else
        info_.ShowMessage(QString(ot::PrinterHeading), QString(ot::PrinterNotChanged));
}

void TAddOperator::ClearClick() {
    if (editing_ || CurrentPlace() < 1) return;
    const int place = CurrentPlace();
    if (!ShopGuarded([&] { shoplogic::ClearOperator(shop_.Db(), place); })) return;
    ShopGuarded([&] { ReadPlaces(); });
    if (printerOn_ && PrinterTakesOperators(printer_, shop_.Local()) &&
        shoplogic::SendOperatorName(printer_.Client(), place, {})) {
        ReadSlots();
        return;
    }
    info_.ShowMessage(QString(ot::PrinterHeading), QString(ot::PrinterNotChanged));
}

void TAddOperator::SendAllClick() {
    bool sent = false;
    // The same check as after a save, but this message says the printer does not answer.
    if (printerOn_ && PrinterTakesOperators(printer_, shop_.Local()))
        ShopGuarded([&] { sent = shoplogic::SendAllOperatorNames(shop_.Db(), printer_.Client()); });
    if (sent)
        ReadSlots();
    else
        info_.ShowMessage(QString(ot::PrinterHeading), QString(ot::PrinterNotAnswering));
}

// ---- Staff consumption -----------------------------------------------------------------------

void TAddOperator::OpenConsumption() {
    // Tuning is read again, with failures ignored, before consumption reads its settings with the
    // printer.
    shopui::GuardedWith([&] { printer_.ReadTuning(); }, [](const std::exception&) {});
    ShopGuarded([&] {
        // The settings and the groups share one guard, so a failure in the first skips the second.
        consumption_.Read(shop_.Db(), printer_, shop_.Local());
        ReadGroups();
    });
    // Shown with two decimals, the same form ShowConsumption uses.
    percent_->setText(Q(consumption_.Percent().ToString(2)));
    ShowConsumption();
}

void TAddOperator::ShowConsumption() {
    // The rule's value minus one selects its radio; the radios share one parent, so checking this
    // one unchecks the others.
    rules_[static_cast<int>(consumption_.Rule()) - 1]->setChecked(true);
    // Which inputs are open depends on the chosen rule, as consumption_ reports it.
    groups_->setEnabled(consumption_.GroupsOpen());
    percent_->setEnabled(consumption_.PercentOpen());
    percentShown_->setText(QString(ot::PercentShown) + Q(consumption_.Percent().ToString(2)));
}

void TAddOperator::ReadGroups() {
    groupRows_ = ReadConsumptionGroups(shop_.Db());
    const QIcon allowed = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon refused = style()->standardIcon(QStyle::SP_DialogCancelButton);
    // The row is taken before clear() resets it.
    const int row = groups_->currentRow();
    groups_->clear();
    for (const ConsumptionGroup& group : groupRows_)
        groups_->addItem(new QListWidgetItem(group.allowed ? allowed : refused,
                                             Q(group.number + "   " + group.name)));
    // Clamped to the new list: row 5 with 3 groups gives row 2, and an empty list gives -1, no
    // current row.
    groups_->setCurrentRow(std::min(row, groups_->count() - 1));
}

void TAddOperator::RuleChosen(ConsumptionRule rule) {
    // Only the in-memory choice changes; it is saved on Close or when leaving answers yes.
    consumption_.Choose(rule);
    ShowConsumption();
}

void TAddOperator::PercentEntered() {
    bool taken = false;
    if (!ShopGuarded(
            [&] { taken = consumption_.EnterPercent(shop_.Db(), percent_->text().toStdString()); }))
        return;
    // A refused percent stays in the field, with focus there for correction.
    if (!taken) {
        info_.ShowMessage(QString(ot::PercentHeading), QString(ot::PercentRefused));
        percent_->setFocus();
        return;
    }
    // An accepted percent is shown back in two-decimal form.
    percent_->setText(Q(consumption_.Percent().ToString(2)));
    ShowConsumption();
}

void TAddOperator::GroupDoubleClicked(int row) {
    // Ignored unless the rule opens groups and the row lies within the groups last read.
    if (!consumption_.GroupsOpen() || row < 0 || row >= static_cast<int>(groupRows_.size())) return;
    ShopGuarded([&] {
        // The group is toggled through the database and the list read again, inside one guard.
        ToggleGroupConsumption(shop_.Db(), groupRows_[row].id);
        ReadGroups();
    });
    // Set again after the reread rebuilt the list.
    groups_->setCurrentRow(row);
}

void TAddOperator::SaveConsumption() {
    ShopGuarded([&] { consumption_.Save(shop_.Db(), printer_, shop_.Local()); });
}

bool TAddOperator::LeaveConsumption() {
    // With nothing changed, leaving is allowed without asking.
    if (!consumption_.Changed()) return true;
    if (info_.Ask(QString(ot::ConfirmHeading), QString(ot::UnsavedConsumption))) {
        bool saved = false;
        ShopGuarded([&] {
            consumption_.Save(shop_.Db(), printer_, shop_.Local());
            saved = true;
        });
        // False only when the save threw, so the page stays open with its changes.
        return saved;
    }
    // "Не": the changes are dropped; the page shows what is stored when opened again.
    ShopGuarded([&] { consumption_.Read(shop_.Db(), printer_, shop_.Local()); });
    return true;
}

// ---- Administrators --------------------------------------------------------------------------

void TAddOperator::OpenAdministrators() {
    // The form is reset to a new entry before the list is read.
    AddAdminClick();
    ReadAdministrators();
    // Focus ends on the list, not on the name field that AddAdminClick focused.
    admins_->setFocus();
}

void TAddOperator::ReadAdministrators() {
    const int row = std::max(0, admins_->currentRow());
    // On failure adminRows_ keeps its last rows and the list is rebuilt from them.
    AdminGuarded([&] { adminRows_ = backoffice::ReadAdministrators(admin_); });
    admins_->clear();
    for (const Administrator& administrator : adminRows_)
        admins_->addItem(Q(administrator.name));
    // Clamped the same way as in ReadGroups.
    admins_->setCurrentRow(std::min(row, admins_->count() - 1));
}

void TAddOperator::AddAdminClick() {
    // With no id, the next save adds a new administrator.
    editedAdmin_.reset();
    adminName_->clear();
    adminPassword_->clear();
    adminName_->setFocus();
}

void TAddOperator::ChangeAdminClick() {
    const int row = admins_->currentRow();
    // Checked against the rows read, since the list and adminRows_ are filled together.
    if (row < 0 || row >= static_cast<int>(adminRows_.size())) return;
    // The id makes the next save change this row; its name and password are loaded for editing.
    editedAdmin_ = adminRows_[row].id;
    adminName_->setText(Q(adminRows_[row].name));
    adminPassword_->setText(Q(adminRows_[row].password));
    adminName_->setFocus();
}

void TAddOperator::SaveAdminClick() {
    std::optional<shoplogic::Refusal> refusal;
    if (!AdminGuarded([&] {
            refusal = SaveAdministrator(admin_, editedAdmin_, adminName_->text().toStdString(),
                                        adminPassword_->text().toStdString());
        }))
        return;
    if (refusal) {
        info_.ShowMessage(refusal->caption, refusal->text);
        return;
    }
    // After a save the form goes back to a new entry and the list is read again.
    AddAdminClick();
    ReadAdministrators();
}

void TAddOperator::DeleteAdminClick() {
    const int row = admins_->currentRow();
    if (row < 0 || row >= static_cast<int>(adminRows_.size())) return;
    std::optional<shoplogic::Refusal> refusal;
    if (!AdminGuarded([&] { refusal = DeleteAdministrator(admin_, adminRows_[row].id); })) return;
    // A refusal is shown, but the form is still reset and the list read again.
    if (refusal) info_.ShowMessage(refusal->caption, refusal->text);
    AddAdminClick();
    ReadAdministrators();
}

// ---- Keys ------------------------------------------------------------------------------------

bool TAddOperator::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here; every other event goes to the default.
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == percent_) {
        if (key->key() != Qt::Key_Escape) return QDialog::eventFilter(watched, event);
        // Escape puts 0.00 in the field without entering it; the key is consumed, so it does not
        // close the dialog.
        percent_->setText("0.00");
        return true;
    }
    // RecordListKey decides which keys of the places list mean edit or clear; a true result means
    // the key was used.
    if (watched == places_ && shopui::parts::RecordListKey(
                                  places_, key, [this] { EditClick(); }, [this] { ClearClick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TAddOperator::reject() {
    // Escape or Close during an edit cancels only the edit.
    if (editing_) {
        SetEditing(false);
        return;
    }
    // Unsaved consumption changes are asked about before closing; a failed save keeps the dialog
    // open.
    if (CurrentPage() == Page::Consumption && !LeaveConsumption()) return;
    QDialog::reject();
}

} // namespace backoffice
