/*
 * Asks for the start and end of a period as day, month and year, and prints the fiscal memory
 * report over it. The six fields are plain line edits, found again by object name through Field.
 * OkClick shortens both years in place, reads the two PeriodDate values and calls
 * PrintPeriodReport with the session's panel, printer and till. A refusal is shown in the shared
 * TLastBonError, and the window closes with accept in every case.
 */
#include "TMonthFiscalClosure.h"

#include "DayEnd.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "TLastBonError.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk {

namespace {
constexpr int FieldLength = 25;
} // namespace

TMonthFiscalClosure::TMonthFiscalClosure(SaleSession& session, TLastBonError& message)
    : QDialog(nullptr), session_(session), message_(message) {
    setObjectName("TMonthFiscalClosure");
    setWindowTitle(text::MonthClosureCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* hint = new QLabel(text::MonthClosureText, this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* dates = new QGridLayout;
    // Row 0 holds the headings in columns 1 to 3. Column 0 is left free for the row labels below
    // it.
    const char* headings[] = {text::DayField, text::MonthField, text::YearField};
    for (int column = 0; column < 3; ++column)
        dates->addWidget(new QLabel(headings[column], this), 0, column + 1);
    const struct {
        const char* label;
        const char* names[3];
    } rows[] = {{text::FromDateLabel, {"FromDay", "FromMonth", "FromYear"}},
                {text::ToDateLabel, {"ToDay", "ToMonth", "ToYear"}}};
    for (int row = 0; row < 2; ++row) {
        dates->addWidget(new QLabel(rows[row].label, this), row + 1, 0);
        for (int column = 0; column < 3; ++column) {
            auto* field = new QLineEdit(this);
            // These object names are the keys Field and OkClick use. Renaming one here breaks the
            // lookup there.
            field->setObjectName(rows[row].names[column]);
            field->setMaxLength(FieldLength);
            dates->addWidget(field, row + 1, column + 1);
        }
    }
    layout->addLayout(dates);

    // The true asks AddOkCancel for a second OK button as well. Both buttons run OkClick.
    const shopui::parts::Buttons buttons = shopui::parts::AddOkCancel(this, layout, true);
    buttons.ok->setDefault(true);
    connect(buttons.ok, &QPushButton::clicked, this, &TMonthFiscalClosure::OkClick);
    connect(buttons.secondOk, &QPushButton::clicked, this, &TMonthFiscalClosure::OkClick);
}

QLineEdit* TMonthFiscalClosure::Field(const char* name) const {
    // Searches the window's children by object name.
    return findChild<QLineEdit*>(name);
}

bool TMonthFiscalClosure::Ask() {
    Field("FromDay")->setFocus();
    return shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
}

void TMonthFiscalClosure::OkClick() {
    auto date = [this](const char* day, const char* month, const char* year) {
        QLineEdit* yearField = Field(year);
        // The printer takes two-digit years; the field shows what is sent.
        yearField->setText(QString::fromStdString(ShortenedYear(yearField->text().toStdString())));
        return PeriodDate{Field(day)->text().toStdString(), Field(month)->text().toStdString(),
                          yearField->text().toStdString()};
    };
    // Both dates are read before any printer call, so both year fields are shortened even when the
    // report is refused.
    const PeriodDate from = date("FromDay", "FromMonth", "FromYear");
    const PeriodDate to = date("ToDay", "ToMonth", "ToYear");
    SaleSession& s = session_;
    std::optional<Refusal> refusal;
    // The result of Guarded is not checked. When it fails, refusal stays empty and the window is
    // still accepted.
    shopui::Guarded(
        this, [&] { refusal = PrintPeriodReport(s.Panel(), s.Printer(), s.Till(), from, to); });
    if (refusal) {
        // Hidden first so that the message stands alone on screen. The window is then accepted
        // after the message is closed.
        hide();
        message_.ShowMessage(*refusal);
    }
    accept();
}

} // namespace cashdesk
