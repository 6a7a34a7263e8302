/*
 * Shows the computer's clock in six editable fields beside the printer's clock in six read-only
 * ones. Finishing an edit in a computer field goes to FieldFinished, which sets the system clock
 * at once. Enter or OK goes to SaveClick, which sends the six typed fields to the printer and
 * closes only when the printer takes them. Ask clears frozen_, fills both groups through FormShow
 * and runs a one-second timer whose RefreshTime keeps the time fields ticking. After a failed
 * clock change, frozen_ stops both the ticking and further clock changes until the next Ask.
 */
#include "TDateTimeForm.h"

#include "Dialogs.h"
#include "PrinterSettingsTexts.h"
#include "SaleSession.h"
#include "SystemClock.h"
#include "TLastBonError.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cashdesk {

namespace st = settingstext;

namespace {

// Object-name suffixes in Field order; the Year length check and the parts in Fill use the same
// indexes.
const char* const FieldNames[6] = {"Day", "Month", "Year", "Hour", "Minute", "Second"};

// Six fields: the date on the first row (dd . mm . yyyy), the time on the second (hh : mm : ss).
QGroupBox* ClockGroup(QWidget* parent, const char* title, const char* prefix,
                      std::array<QLineEdit*, 6>& fields, bool editable) {
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(st::DateTimeDate, group), 0, 0);
    grid->addWidget(new QLabel(st::DateTimeTime, group), 1, 0);
    for (int i = 0; i < 6; ++i) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString(prefix) + FieldNames[i]);
        edit->setMaxLength(i == TDateTimeForm::Year ? 4 : 2);
        edit->setReadOnly(!editable);
        if (!editable) edit->setFocusPolicy(Qt::NoFocus);
        // Indexes 0-2 go on row 0 and 3-5 on row 1, in columns 1, 3 and 5 with separators between
        // them: Minute (4) sits at row 1, column 3, and its ':' at column 4.
        const int row = i / 3;
        const int column = 1 + (i % 3) * 2;
        grid->addWidget(edit, row, column);
        if (i % 3 != 2) grid->addWidget(new QLabel(row == 0 ? "." : ":", group), row, column + 1);
        fields[static_cast<std::size_t>(i)] = edit;
    }
    return group;
}

// With date false only indexes 3-5 are written, and with time false only 0-2.
void Fill(std::array<QLineEdit*, 6>& fields, const QDateTime& when, bool date, bool time) {
    const QString parts[6] = {when.toString("dd"), when.toString("MM"), when.toString("yyyy"),
                              when.toString("hh"), when.toString("mm"), when.toString("ss")};
    for (int i = 0; i < 6; ++i) {
        if ((i < 3 && !date) || (i >= 3 && !time)) continue;
        QLineEdit* field = fields[static_cast<std::size_t>(i)];
        // A field the cashier is typing in is left alone.
        if (field->hasFocus() && field->isModified()) continue;
        field->setText(parts[i]);
    }
}

} // namespace

TDateTimeForm::TDateTimeForm(SaleSession& session, TLastBonError& message,
                             shoplogic::SystemClock& clock)
    : QDialog(nullptr), session_(session), message_(message), clock_(clock) {
    setObjectName("TDateTimeForm");
    setWindowTitle(st::DateTimeCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* clocks = new QHBoxLayout;
    clocks->addWidget(ClockGroup(this, st::DateTimeComputer, "Computer", computer_, true));
    clocks->addWidget(ClockGroup(this, st::DateTimePrinter, "Printer", printer_, false));
    layout->addLayout(clocks);
    ok_ = shopui::parts::AddOkCancel(this, layout).ok;
    ok_->setAutoDefault(false); // Enter in a field saves; the button must not save twice

    for (int i = 0; i < 6; ++i) {
        QLineEdit* field = computer_[static_cast<std::size_t>(i)];
        const auto f = static_cast<Field>(i);
        // The lambda carries the field's index, so FieldFinished knows which field was left.
        connect(field, &QLineEdit::editingFinished, this, [this, f] { FieldFinished(f); });
        // Enter also raises editingFinished, so a changed field can set the computer clock as well
        // as going to the printer.
        connect(field, &QLineEdit::returnPressed, this, &TDateTimeForm::SaveClick);
    }
    connect(ok_, &QPushButton::clicked, this, &TDateTimeForm::SaveClick);
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &TDateTimeForm::RefreshTime);
}

TDateTimeForm::TDateTimeForm(SaleSession& session, TLastBonError& message)
    : TDateTimeForm(session, message, shoplogic::SystemClock::Real()) {}

bool TDateTimeForm::Ask() {
    frozen_ = false;
    FormShow();
    timer_->start();
    const bool ok = shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
    timer_->stop();
    return ok;
}

void TDateTimeForm::FormShow() {
    // Fill skips a focused field only while it is modified, so clearing the flags lets every field
    // be refilled.
    for (QLineEdit* field : computer_)
        field->setModified(false);
    ShowClock(true);
    QDateTime printer;
    session_.Printer().SetLine(session_.Till());
    if (session_.Printer().GetDateTime(printer))
        Fill(printer_, printer, true, true);
    else
        for (QLineEdit* field : printer_)
            field->clear();
    computer_[Day]->setFocus();
    computer_[Day]->selectAll();
}

// The once-a-second refresh passes false, so a date being typed is not overwritten.
void TDateTimeForm::ShowClock(bool date) {
    Fill(computer_, clock_.Now(), date, true);
}

void TDateTimeForm::RefreshTime() {
    if (!frozen_) ShowClock(false);
}

// editingFinished also fires when focus leaves an unchanged field; the modified flag filters those
// out, and clearing it keeps one edit from being applied twice.
void TDateTimeForm::FieldFinished(Field field) {
    QLineEdit* edit = computer_[field];
    if (!edit->isModified()) return;
    edit->setModified(false);
    if (frozen_) return;
    // The time fields the cashier did not touch follow the clock up to this moment.
    const QDateTime now = clock_.Now();
    const QString current[6] = {now.toString("dd"), now.toString("MM"), now.toString("yyyy"),
                                now.toString("hh"), now.toString("mm"), now.toString("ss")};
    std::array<QString, 6> fields;
    // Date fields come from the edits, and time fields come from the clock except the one just
    // left: typing 30 in Minute at 14:05:12 gives 14, 30 and 12.
    for (int i = 0; i < 6; ++i)
        fields[static_cast<std::size_t>(i)] =
            i >= Hour && i != field ? current[i] : computer_[static_cast<std::size_t>(i)]->text();
    const auto when = shoplogic::ClockFromFields(fields);
    // A field left empty or with no number, or a date that does not exist, sets nothing.
    if (!when) return;
    std::string reason;
    if (clock_.Set(*when, reason)) {
        ShowClock(true);
        return;
    }
    // The clock stays; what was typed stays in the fields for the printer.
    frozen_ = true;
    message_.ShowMessage(QString::fromUtf8(st::ComputerClockNotSet) +
                             QString::fromStdString(reason),
                         st::DateTimeCaption);
}

// Reads the fields, not the clock, so a value the clock refused still reaches the printer.
void TDateTimeForm::SaveClick() {
    std::array<QString, 6> fields;
    for (std::size_t i = 0; i < 6; ++i)
        fields[i] = computer_[i]->text();
    const auto when = shoplogic::ClockFromFields(fields);
    if (!when) {
        message_.ShowMessage(st::DateTimeInvalid, st::DateTimeCaption);
        return;
    }
    session_.Printer().SetLine(session_.Till());
    if (!session_.Printer().SetDateTime(*when)) {
        message_.ShowMessage(st::DateTimeFailed, st::DateTimeFailedCaption);
        return;
    }
    accept();
}

} // namespace cashdesk
