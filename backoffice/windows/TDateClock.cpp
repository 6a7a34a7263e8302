/*
 * Lays out two six-place clocks side by side, one for the computer (editable line edits) and one
 * for the printer (read-only labels), and keeps them up to date while the dialog is open. Ask
 * clears the frozen flag and fills both clocks, reading the printer once under a wait cursor. It
 * then starts a one-second timer whose RefreshTime rewrites the computer's time fields. When a
 * computer field is finished, the code tries to set the computer clock from all six fields. A
 * refused set freezes the fields, so that what was typed stays for the Save button, which writes
 * it to the printer and closes the dialog on success.
 */
#include "TDateClock.h"

#include "FiscalSettingsTexts.h"
#include "PrinterSettings.h"
#include "TInfo.h"
#include "WaitCursor.h"

#include "Dialogs.h"
#include "SystemClock.h"
#include "Theme.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace backoffice {

namespace {

// This order matches the Field enum and Parts; object names are the prefix plus this name, such as
// "ComputerYear" or "PrinterDay".
const char* const FieldNames[6] = {"Day", "Month", "Year", "Hour", "Minute", "Second"};

std::array<QString, 6> Parts(const QDateTime& when) {
    return {when.toString("dd"), when.toString("MM"), when.toString("yyyy"),
            when.toString("hh"), when.toString("mm"), when.toString("ss")};
}

// Six places: the date on the first row (dd . mm . yyyy), the time on the second (hh : mm : ss).
template <class Field>
QGroupBox* ClockGroup(QWidget* parent, const char* title, const char* prefix,
                      std::array<Field*, 6>& fields) {
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(fptext::DateClockDate, group), 0, 0);
    grid->addWidget(new QLabel(fptext::DateClockTime, group), 1, 0);
    // Each row holds three fields at columns 1, 3 and 5, with a separator after the first two; for
    // example, Month (i = 1) goes to row 0, column 3, and Second (i = 5) goes to row 1, column 5.
    for (int i = 0; i < 6; ++i) {
        auto* field = new Field(group);
        field->setObjectName(QString(prefix) + FieldNames[i]);
        // The year field is sized for five digit widths and the others for three, each with 12
        // pixels added.
        field->setFixedWidth(
            field->fontMetrics().horizontalAdvance(i == TDateClock::Year ? "00000" : "000") + 12);
        const int row = i / 3;
        const int column = 1 + (i % 3) * 2;
        grid->addWidget(field, row, column);
        if (i % 3 != 2) grid->addWidget(new QLabel(row == 0 ? "." : ":", group), row, column + 1);
        fields[static_cast<std::size_t>(i)] = field;
    }
    // Column 6 takes the spare width, so the fields keep their fixed size.
    grid->setColumnStretch(6, 1);
    return group;
}

} // namespace

TDateClock::TDateClock(FiscalPrinter& printer, TInfo& info, QWidget* parent)
    : QDialog(parent), printer_(printer), info_(info), clock_(&shoplogic::SystemClock::Real()) {
    setObjectName("TDateClock");
    setWindowTitle(fptext::DateClockCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* clocks = new QHBoxLayout;
    clocks->addWidget(ClockGroup(this, fptext::DateClockComputer, "Computer", computer_));
    clocks->addWidget(ClockGroup(this, fptext::DateClockPrinter, "Printer", printerFields_));
    layout->addLayout(clocks);
    for (int i = 0; i < 6; ++i)
        computer_[static_cast<std::size_t>(i)]->setMaxLength(i == Year ? 4 : 2);
    auto* buttons = new QHBoxLayout;
    save_ = new QPushButton(fptext::ButtonClose, this);
    save_->setObjectName("Save");
    // Save is not the default button and does not become it, so Enter in a field does not press
    // it.
    save_->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    for (int i = 0; i < 6; ++i) {
        const auto f = static_cast<Field>(i);
        // Each lambda captures its field's index, so FieldFinished knows which place was edited.
        connect(computer_[static_cast<std::size_t>(i)], &QLineEdit::editingFinished, this,
                [this, f] { FieldFinished(f); });
    }
    connect(save_, &QPushButton::clicked, this, &TDateClock::SaveClick);
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &TDateClock::RefreshTime);
}

bool TDateClock::Ask() {
    // A refused set in an earlier opening must not keep the clock stopped now.
    frozen_ = false;
    FormShow();
    timer_->start();
    const bool ok = shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
    timer_->stop();
    return ok;
}

void TDateClock::FormShow() {
    // Edit flags left over from an earlier opening are cleared, so they are not taken as fresh
    // typing by ShowClock or FieldFinished.
    for (QLineEdit* field : computer_)
        field->setModified(false);
    ShowClock(true);
    std::optional<QDateTime> printer;
    {
        const WaitCursor wait;
        printer = ReadPrinterClock(printer_);
    }
    // When the printer clock could not be read, all six printer labels are left empty.
    const std::array<QString, 6> parts = printer ? Parts(*printer) : std::array<QString, 6>{};
    for (std::size_t i = 0; i < 6; ++i)
        printerFields_[i]->setText(parts[i]);
    computer_[Day]->setFocus();
    computer_[Day]->selectAll();
}

void TDateClock::ShowClock(bool date) {
    const std::array<QString, 6> parts = Parts(clock_->Now());
    // With date false the loop starts at Hour (3), so only the hour, minute and second are
    // rewritten.
    for (std::size_t i = date ? 0 : 3; i < 6; ++i) {
        QLineEdit* field = computer_[i];
        // A field the user is typing in is left alone.
        if (field->hasFocus() && field->isModified()) continue;
        field->setText(parts[i]);
    }
}

// Once frozen, the timer leaves every field alone, so the typed values survive for SaveClick.
void TDateClock::RefreshTime() {
    if (!frozen_) ShowClock(false);
}

void TDateClock::FieldFinished(Field field) {
    QLineEdit* edit = computer_[field];
    // editingFinished also comes on focus loss without a change; the modified flag filters those
    // out, and it is reset so one edit is applied only once.
    if (!edit->isModified()) return;
    edit->setModified(false);
    if (frozen_) return;
    // The time fields the user did not touch follow the clock up to this moment.
    const std::array<QString, 6> current = Parts(clock_->Now());
    std::array<QString, 6> fields;
    // The date places and the edited place come from the fields, and the other time places come
    // from the clock; for example, editing the hour to 09 at 14:30:15 gives 09:30:15.
    for (int i = 0; i < 6; ++i)
        fields[static_cast<std::size_t>(i)] = i >= Hour && i != field
                                                  ? current[static_cast<std::size_t>(i)]
                                                  : computer_[static_cast<std::size_t>(i)]->text();
    const auto when = shoplogic::ClockFromFields(fields);
    // A field left empty or with no number, or a date that does not exist, sets nothing.
    if (!when) return;
    std::string reason;
    if (clock_->Set(*when, reason)) {
        // All six fields are rewritten from the clock that was just set; the edited field is no
        // longer marked modified, so it is rewritten too.
        ShowClock(true);
        return;
    }
    // The clock stays; what was typed stays in the fields for the printer.
    frozen_ = true;
    info_.ShowMessage(QString::fromUtf8(fptext::DateTimeHeading),
                      QString::fromUtf8(fptext::ComputerClockNotSet) +
                          QString::fromStdString(reason));
}

void TDateClock::SaveClick() {
    // Unlike FieldFinished, all six places are taken as typed, with nothing filled in from the
    // clock.
    std::array<QString, 6> fields;
    for (std::size_t i = 0; i < 6; ++i)
        fields[i] = computer_[i]->text();
    const auto when = shoplogic::ClockFromFields(fields);
    if (!when) {
        // An invalid date keeps the window open with the fields as they are.
        info_.ShowMessage(std::string(fptext::DateTimeHeading), fptext::DateTimeInvalid);
        return;
    }
    std::optional<InfoMessage> failure;
    {
        const WaitCursor wait;
        failure = WritePrinterClock(printer_, *when);
    }
    if (!failure) {
        // Only a write with no failure closes the window as accepted, so Ask returns true.
        accept();
        return;
    }
    info_.ShowMessage(failure->heading, failure->text);
}

} // namespace backoffice
