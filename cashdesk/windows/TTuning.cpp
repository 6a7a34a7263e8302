/*
 * Runs the settings menu as a loop. When a chosen row yields a task, RunSettingsTask stores it in
 * pending_ and ends the dialog with RunsTask. Ask then runs that row's window or device test
 * outside the menu and shows the menu again on the same row. Refusals, the printer check and their
 * messages happen while the menu is still open. Any other way of closing ends Ask.
 */
#include "TTuning.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "TLastBonError.h"
#include "Theme.h"
#include "TuningTexts.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace cashdesk {

namespace {
// The result with which the menu steps aside for a row's task.
constexpr int RunsTask = QDialog::Accepted + 1;
} // namespace

TTuning::TTuning(SaleSession& session, TLastBonError& message)
    : QDialog(nullptr), session_(session), message_(message) {
    setObjectName("TTuning");
    setWindowTitle(tuningtext::MenuCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    list_ = new QListWidget(this);
    list_->setObjectName("Menu");
    layout->addWidget(list_);
    ok_ = new QPushButton(text::ButtonOk, this);
    ok_->setObjectName("OK");
    ok_->setAutoDefault(false); // Enter in the list runs the row once, not the button too
    layout->addWidget(ok_, 0, Qt::AlignCenter);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
    list_->installEventFilter(this);
    // The rows' texts whole, however the font is.
    int widest = 0;
    for (const char* text : tuningtext::Rows)
        widest = std::max(widest, list_->fontMetrics().horizontalAdvance(QString::fromUtf8(text)));
    // Example: if the widest row is 300 px and the frame is 2 px, the minimum width is 300 + 8 +
    // 24 = 332 px.
    list_->setMinimumWidth(widest + 4 * list_->frameWidth() + 24);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { RunSettingsTask(); });
    connect(ok_, &QPushButton::clicked, this, [this] { RunSettingsTask(); });
}

void TTuning::Ask() {
    int row = 0;
    for (;;) {
        // Filled on show.
        list_->clear();
        for (const char* text : tuningtext::Rows)
            list_->addItem(QString::fromUtf8(text));
        list_->setCurrentRow(row);
        list_->setFocus();
        // Cleared before each showing, so only a row chosen in this round can run.
        pending_.reset();
        const int result = shopui::Dialogs::Current().Exec(*this);
        // Esc, any result other than RunsTask, or RunsTask without a stored row, ends the menu.
        if (result != RunsTask || !pending_) return;
        // The menu reopens on the row that ran. The enum's values double as the list's row
        // numbers.
        row = static_cast<int>(*pending_);
        RunTask(*pending_);
    }
}

void TTuning::RunSettingsTask() {
    // currentRow is -1 when nothing is selected. The clamp turns that into row 0 and keeps any row
    // within the SettingsRowCount rows.
    const auto row =
        static_cast<SettingsRow>(std::clamp(list_->currentRow(), 0, SettingsRowCount - 1));
    std::string printerLine;
    // When reading the printer line fails, the row does nothing further.
    if (!shopui::Guarded(this, [&] { printerLine = ReadPrinterLine(); })) return;
    const SettingsPlan plan = PlanSettingsTask(row, session_.Operator(), printerLine);
    // A refusal is shown, but the rest of the plan is still followed.
    if (plan.refusal) Show(*plan.refusal);
    bool printerFine = true;
    if (plan.checkPrinter) {
        const PrinterCheck check = CheckPrinter(session_);
        printerFine = check.passed;
        if (!check.passed && printerSwitchedOff) printerSwitchedOff();
        if (check.message) Show(*check.message);
    }
    // A task that needs the printer runs only after a passed check. One that does not need it runs
    // either way.
    if (plan.task && (printerFine || !plan.taskNeedsPrinter)) {
        pending_ = *plan.task;
        done(RunsTask);
        return;
    }
    // Reached only when no task was handed to Ask.
    if (plan.noPrinter) Show(*plan.noPrinter);
}

void TTuning::RunTask(SettingsRow row) {
    // A row whose window the owner left unset does nothing.
    auto open = [](const std::function<void()>& window) {
        if (window) window();
    };
    switch (row) {
    case SettingsRow::Operators:
        return open(operators);
    case SettingsRow::TaxRates:
        return open(rates);
    case SettingsRow::HeaderFooter:
        return open(headerFooter);
    case SettingsRow::TaxNumber:
        return open(taxNumber);
    case SettingsRow::DateTime:
        return open(dateTime);
    case SettingsRow::TillFloat:
        return open(tillFloat);
    case SettingsRow::DisplayTest:
    case SettingsRow::DrawerTest: {
        const DeviceTest test = row == SettingsRow::DisplayTest ? TestCustomerDisplay(session_)
                                                                : TestCashDrawer(session_);
        Show(test.message);
        // The test's message is always shown. A file error, when the test reports one, follows it.
        if (test.fileError) shopui::ShowFailure(this, shopdata::FileError(*test.fileError));
        return;
    }
    }
}

void TTuning::Show(const Refusal& message) {
    message_.ShowMessage(message);
}

bool TTuning::eventFilter(QObject* watched, QEvent* event) {
    if (shopui::parts::MenuListKey(list_, watched, event, [this] { RunSettingsTask(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace cashdesk
