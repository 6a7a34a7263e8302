/*
 * Edits the till's operator places beside the fiscal printer's operator slots. The left list shows
 * the places read from the database, the middle list shows the printer's slot names, and the
 * shared panel edits one place. Place n matches slot n, so choosing a place selects the same row
 * of slots. Edit loads a place into the panel and locks the lists until save or cancel. Saving
 * rereads the places and sends every name to the printer, and Clear empties a place and its slot.
 * Each printer step first checks that the till has a fiscal printer and that it answers.
 */
#include "TAddOperator.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "OperatorTexts.h"
#include "SaleSession.h"
#include "TLastBonError.h"
#include "Theme.h"
#include "WindowParts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace cashdesk {

namespace text = shoplogic::operatortext;
using shoplogic::OperatorPlaces;

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Captions are UTF-8 byte strings, so fromUtf8 decodes them explicitly.
QPushButton* Button(QWidget* parent, const char* caption, const char* name) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    button->setAutoDefault(false); // Enter belongs to the list and the fields
    return button;
}

} // namespace

TAddOperator::TAddOperator(SaleSession& session, TLastBonError& message)
    : QDialog(nullptr), session_(session), message_(message) {
    setObjectName("TAddOperator");
    setWindowTitle(text::WindowCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);

    // The places and their commands.
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(text::PlacesHeading, this));
    places_ = new QListWidget(this);
    places_->setObjectName("Places");
    left->addWidget(places_);
    auto* commands = new QHBoxLayout;
    edit_ = Button(this, text::Edit, "Edit");
    clear_ = Button(this, text::Clear, "Clear");
    commands->addWidget(edit_);
    commands->addWidget(clear_);
    left->addLayout(commands);
    columns->addLayout(left);

    // The printer's slots.
    auto* middle = new QVBoxLayout;
    middle->addWidget(new QLabel(text::PrinterSlotsHeading, this));
    slots_ = new QListWidget(this);
    slots_->setObjectName("PrinterSlots");
    // The slots list never takes focus; its current row only follows the place list.
    slots_->setFocusPolicy(Qt::NoFocus);
    middle->addWidget(slots_);
    auto* windowCommands = new QHBoxLayout;
    sendAll_ = Button(this, text::Save, "SendAll");
    close_ = Button(this, text::Close, "Close");
    windowCommands->addWidget(sendAll_);
    windowCommands->addWidget(close_);
    middle->addLayout(windowCommands);
    columns->addLayout(middle);

    // The editing panel, the same as the back office's.
    panel_ = new shopui::OperatorPanel(this);
    // The panel reports its own save and cancel through these callbacks.
    panel_->onSave = [this] { SaveOperatorClick(); };
    panel_->onCancel = [this] { CancelClick(); };
    columns->addWidget(panel_);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    places_->installEventFilter(this);
    connect(places_, &QListWidget::currentRowChanged, this, &TAddOperator::PlaceChanged);
    connect(places_, &QListWidget::itemDoubleClicked, this, &TAddOperator::EditClick);
    connect(edit_, &QPushButton::clicked, this, &TAddOperator::EditClick);
    connect(clear_, &QPushButton::clicked, this, &TAddOperator::ClearClick);
    connect(sendAll_, &QPushButton::clicked, this, &TAddOperator::SendAllClick);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // The window starts outside editing, so the panel is disabled and empty until a place is
    // edited.
    SetEditing(false);
}

// If reading the places fails, the error is shown and the window does not open.
void TAddOperator::Ask() {
    if (!shopui::Guarded(this, [&] { FormShow(); })) return;
    shopui::Dialogs::Current().Exec(*this);
}

void TAddOperator::FormShow() {
    SetEditing(false);
    ReadPlaces();
    // The held names are emptied before any read, so a printer that does not answer contributes no
    // names from an earlier run.
    slotNames_ = {};
    if (session_.Till().fiscalPrinter) {
        shoplogic::PrinterClient& printer = session_.Printer();
        printer.SetLine(session_.Till());
        // Names are read only from a printer that answers; a silent one leaves the slots empty.
        if (printer.StatusCheck().empty()) ReadSlots();
    }
    sendAll_->setEnabled(session_.Till().fiscalPrinter);
    // PlaceChanged is called directly because ReadPlaces sets the row with signals blocked, so no
    // currentRowChanged signal arrives.
    places_->setCurrentRow(0);
    PlaceChanged(0);
    places_->setFocus();
}

void TAddOperator::ReadPlaces() {
    // Keeps the selected row across the reload. On an empty list currentRow is -1, and max turns
    // it into 0. Signals are blocked so the clear and refill do not call PlaceChanged with rows in
    // between.
    const int row = std::max(0, places_->currentRow());
    places_->blockSignals(true);
    places_->clear();
    for (const shoplogic::OperatorPlace& place : shoplogic::ReadOperatorPlaces(session_.Db()))
        places_->addItem(QString("%1   %2").arg(place.id).arg(Q(place.name)));
    places_->setCurrentRow(row);
    places_->blockSignals(false);
}

void TAddOperator::ReadSlots() {
    // A failed read keeps the names held before, and the rows are built from those.
    if (auto names = shoplogic::ReadPrinterOperatorNames(session_.Printer())) slotNames_ = *names;
    const int row = slots_->currentRow();
    slots_->clear();
    // Rows are numbered from 1 to OperatorPlaces; row i shows the name held at index i-1.
    for (int slot = 1; slot <= OperatorPlaces; ++slot)
        slots_->addItem(QString(text::PrinterSlot).arg(slot) + "   " + Q(slotNames_[slot - 1]));
    slots_->setCurrentRow(row);
}

void TAddOperator::PlaceChanged(int row) {
    // Numbered rows without names are added only while the list is empty, for example before any
    // ReadSlots.
    if (slots_->count() == 0)
        for (int slot = 1; slot <= OperatorPlaces; ++slot)
            slots_->addItem(QString(text::PrinterSlot).arg(slot));
    slots_->setCurrentRow(row); // place n is slot n
}

// Places are numbered from 1 and rows from 0. With nothing selected this gives 0, which EditClick
// and ClearClick refuse.
int TAddOperator::CurrentPlace() const {
    return places_->currentRow() + 1;
}

void TAddOperator::SetEditing(bool editing) {
    // While editing, the lists, the commands and Close are locked, so the selected place cannot
    // change under the panel. Leaving editing empties the panel.
    editing_ = editing;
    places_->setEnabled(!editing);
    edit_->setEnabled(!editing);
    clear_->setEnabled(!editing);
    close_->setEnabled(!editing);
    panel_->setEnabled(editing);
    if (!editing) {
        panel_->Clear();
        places_->setFocus();
    }
}

void TAddOperator::EditClick() {
    if (editing_ || CurrentPlace() < 1) return;
    shoplogic::OperatorForm form;
    // A read failure leaves the window outside editing.
    if (!shopui::Guarded(
            this, [&] { form = shoplogic::ReadOperatorForm(session_.Db(), CurrentPlace()); }))
        return;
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
    // A refusal from the logic keeps the panel open with the name focused for correction. A
    // database failure keeps it open with only Guarded's error box.
    if (!shopui::Guarded(this,
                         [&] { refusal = shoplogic::SaveOperator(session_.Db(), place, form); }))
        return;
    if (refusal) {
        message_.ShowMessage(*refusal);
        panel_->Name()->setFocus();
        return;
    }
    // After a save the places are reread and every name is sent, so the printer's slots follow the
    // database. Without a fiscal printer the send stops with no message.
    SetEditing(false);
    shopui::Guarded(this, [&] { ReadPlaces(); });
    SendAllClick();
}

void TAddOperator::CancelClick() {
    SetEditing(false);
}

void TAddOperator::ClearClick() {
    if (editing_ || CurrentPlace() < 1) return;
    const int place = CurrentPlace();
    // The place is cleared in the database first. Its slot is emptied with an empty name only if
    // the printer answers, and the slots are reread even after a failed send.
    if (!shopui::Guarded(this, [&] { shoplogic::ClearOperator(session_.Db(), place); })) return;
    shopui::Guarded(this, [&] { ReadPlaces(); });
    if (!PrinterAnswers()) return;
    if (!shoplogic::SendOperatorName(session_.Printer(), place, {})) PrinterFailed();
    ReadSlots();
}

void TAddOperator::SendAllClick() {
    if (!PrinterAnswers()) return;
    bool sent = false;
    if (!shopui::Guarded(this, [&] {
            sent = shoplogic::SendAllOperatorNames(session_.Db(), session_.Printer());
        }))
        return;
    if (!sent) PrinterFailed();
    ReadSlots();
}

// Returns false with no message for a till without a fiscal printer, and with the not-answering
// message when StatusCheck returns text. An empty result means the printer answered.
bool TAddOperator::PrinterAnswers() {
    if (!session_.Till().fiscalPrinter) return false;
    shoplogic::PrinterClient& printer = session_.Printer();
    printer.SetLine(session_.Till());
    if (printer.StatusCheck().empty()) return true;
    PrinterFailed();
    return false;
}

void TAddOperator::PrinterFailed() {
    message_.ShowMessage(text::PrinterNotAnswering, text::Fp1Caption);
}

// Only key presses on the place list are handled here. RecordListKey maps them to Edit and Clear
// and returns true when it used the key.
bool TAddOperator::eventFilter(QObject* watched, QEvent* event) {
    if (watched != places_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (shopui::parts::RecordListKey(
            places_, key, [this] { EditClick(); }, [this] { ClearClick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Escape while editing ends the edit instead of closing: the unsaved change is dropped and the
// window stays open.
void TAddOperator::reject() {
    if (editing_) {
        SetEditing(false);
        return;
    }
    QDialog::reject();
}

} // namespace cashdesk
