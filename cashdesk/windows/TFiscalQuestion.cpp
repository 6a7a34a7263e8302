/*
 * Asks which fiscal report to run, from a list filled from FiscalQuestionRows. Ask fills the list,
 * starts on the first row, runs the dialog modally and returns the chosen report, or nothing when
 * the dialog closes without one. Choose maps the current row to its report and accepts; it is
 * reached by a double click, by OK, or by the list's keys through MenuListKey.
 */
#include "TFiscalQuestion.h"

#include "Dialogs.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk {

namespace {
// Bounds the current row before FiscalQuestionRows is indexed.
constexpr int RowCount = static_cast<int>(FiscalQuestionRows.size());
} // namespace

TFiscalQuestion::TFiscalQuestion(QWidget* parent) : QDialog(parent) {
    setObjectName("TFiscalQuestion");
    setWindowTitle(text::FiscalQuestionCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    layout->addWidget(new QLabel(text::FiscalQuestionHeading, this));
    list_ = new QListWidget(this);
    list_->setObjectName("Reports");
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(text::ButtonOk, this);
    ok->setObjectName("OK");
    ok->setAutoDefault(false); // Enter belongs to the list, which chooses the row itself
    auto* cancel = new QPushButton(text::ButtonCancel, this);
    cancel->setObjectName("Cancel");
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    // The list's keys pass through eventFilter before the list handles them.
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemDoubleClicked, this, &TFiscalQuestion::Choose);
    connect(ok, &QPushButton::clicked, this, &TFiscalQuestion::Choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<FiscalReport> TFiscalQuestion::Ask() {
    FormShow();
    list_->setCurrentRow(0);
    list_->setFocus();
    const bool chosen = shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
    // Read before the reset below, so the report returned is the one from this showing.
    const FiscalReport report = chosen_;
    chosen_ = FiscalReport::None; // the choice lasts only until its report has run
    if (!chosen) return std::nullopt;
    return report;
}

void TFiscalQuestion::FormShow() {
    list_->clear();
    for (const FiscalQuestionRow& row : FiscalQuestionRows)
        list_->addItem(QString::fromUtf8(row.text));
    chosen_ = FiscalReport::Day;
}

void TFiscalQuestion::Choose() {
    const int row = list_->currentRow();
    // No current row, or one past the table, closes the dialog as cancelled.
    if (row < 0 || row >= RowCount) {
        reject();
        return;
    }
    chosen_ = FiscalQuestionRows[static_cast<std::size_t>(row)].choice;
    accept();
}

bool TFiscalQuestion::eventFilter(QObject* watched, QEvent* event) {
    // Keys that MenuListKey handles are consumed; the others go on to QDialog.
    if (shopui::parts::MenuListKey(list_, watched, event, [this] { Choose(); })) return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace cashdesk
