/*
 * Builds the fiscal printer settings menu and runs it in a loop. Picking a row by double-click,
 * the OK button or a list key stores the row in pending_ and ends the modal run with RunsTask. Ask
 * then runs that row's window and shows the menu again with the same row current. The five row
 * windows are built once as children of the menu, and all of them share the printer and the
 * message window. The rates and tax-number rows first read from the printer under a wait cursor,
 * show any message the read gives, and then open their window with what was read.
 */
#include "TFiscPrnTuning.h"

#include "FiscalPrinter.h"
#include "FiscalSettingsTexts.h"
#include "OfficeTexts.h"
#include "PrinterSettings.h"
#include "ShopLink.h"
#include "TDateClock.h"
#include "THeaderFooter.h"
#include "TInfo.h"
#include "TInvoices.h"
#include "TPCP.h"
#include "TTaxNumber.h"
#include "WaitCursor.h"

#include "Dialogs.h"
#include "Guarded.h"
#include "Theme.h"
#include "WindowParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace backoffice {

namespace {
// The result with which the menu steps aside for a row's window.
constexpr int RunsTask = QDialog::Accepted + 1;
// Five rows, matching cases 0 to 4 of RunTask. The value sets the list's minimum height and bounds
// the row that Choose stores.
constexpr int RowCount = 5;
} // namespace

TFiscPrnTuning::TFiscPrnTuning(ShopLink& shop, FiscalPrinter& printer, TInfo& info, QWidget* parent)
    : QDialog(parent), shop_(shop), printer_(printer), info_(info) {
    setObjectName("TFiscPrnTuning");
    setWindowTitle(fptext::MenuCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    auto* heading = new QLabel(fptext::MenuHeading, this);
    heading->setObjectName("Heading");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    list_ = new QListWidget(this);
    list_->setObjectName("Menu");
    for (const char* row : fptext::MenuRows)
        list_->addItem(QString::fromUtf8(row));
    // The rows' texts whole, however the font is.
    int widest = list_->fontMetrics().horizontalAdvance(QString::fromUtf8(fptext::MenuHeading));
    for (const char* row : fptext::MenuRows)
        widest = std::max(widest, list_->fontMetrics().horizontalAdvance(QString::fromUtf8(row)));
    // Counts the frame on both sides twice over, plus 24 pixels of slack. For example, text 200
    // wide with a frame of 1 gives a minimum width of 228.
    list_->setMinimumWidth(widest + 4 * list_->frameWidth() + 24);
    // Leaves room for all five rows at the height of row 0, so the whole menu shows without
    // scrolling.
    list_->setMinimumHeight(RowCount * list_->sizeHintForRow(0) + 4 * list_->frameWidth());
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(fptext::ButtonOk, this);
    ok_->setObjectName("OK");
    ok_->setAutoDefault(false); // Enter in the list runs the row once, not the button too
    close_ = new QPushButton(fptext::ButtonClose, this);
    close_->setObjectName("Close");
    close_->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(close_);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
    // The list's keys go through eventFilter, which hands the ones it handles to Choose.
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Choose(); });
    connect(ok_, &QPushButton::clicked, this, [this] { Choose(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    // The row windows are made once and parented to the menu, so they live as long as it does.
    // Because dateClock_ exists from here on, UseClock may be called right after construction.
    pcp_ = new TPCP(printer_, info_, this);
    invoices_ = new TInvoices(shop_, printer_, info_, this);
    headerFooter_ = new THeaderFooter(printer_, info_, this);
    taxNumber_ = new TTaxNumber(printer_, info_, this);
    dateClock_ = new TDateClock(printer_, info_, this);
}

void TFiscPrnTuning::UseClock(shoplogic::SystemClock& clock) {
    dateClock_->SetClock(clock);
}

void TFiscPrnTuning::Ask() {
    int row = 0; // the first row on show; back from a task, the row that ran
    for (;;) {
        list_->setCurrentRow(row);
        list_->setFocus();
        // Only Choose sets pending_, so any other way out of Exec leaves it empty and ends the
        // loop.
        pending_.reset();
        const int result = shopui::Dialogs::Current().Exec(*this);
        // Any result other than RunsTask, such as the reject from Close, ends Ask.
        if (result != RunsTask || !pending_) return;
        row = *pending_;
        // The row's window runs while the menu's modal run is over. The loop then shows the menu
        // again on that row.
        RunTask(row);
    }
}

void TFiscPrnTuning::Choose() {
    // currentRow is -1 when no row is current. The clamp turns that into row 0 and keeps any index
    // within rows 0 to 4.
    pending_ = std::clamp(list_->currentRow(), 0, RowCount - 1);
    // Ends the modal run with the custom result, so that Ask opens the row's window after the menu
    // has stepped aside.
    done(RunsTask);
}

void TFiscPrnTuning::RunTask(int row) {
    switch (row) {
    case 0:
        pcp_->Ask();
        break;
    case 1:
        ReadRatesAndShow();
        break;
    case 2:
        headerFooter_->Ask();
        break;
    case 3:
        ReadTaxNumberAndShow();
        break;
    case 4:
        dateClock_->Ask();
        break;
    default:
        break;
    }
}

void TFiscPrnTuning::ReadRatesAndShow() {
    // The rates live in the shop's RATES as well: without an open shop there is nowhere to keep
    // them.
    if (!shop_.IsOpen()) {
        info_.ShowMessage(std::string(text::NotAvailableHeading), text::ServerNotDefined);
        return;
    }
    PrinterRatesRead read;
    {
        // The wait cursor lasts only for the printer read and ends before any message or window
        // appears.
        const WaitCursor wait;
        read = ReadPrinterRates(printer_);
    }
    if (read.message) info_.ShowMessage(read.message->heading, read.message->text);
    // The read decides whether the window opens. When it opens without the outcome Read, the
    // invoices window gets no rates.
    if (!read.OpensWindow()) return;
    invoices_->Ask(read.outcome == PrinterRatesRead::Outcome::Read
                       ? std::optional<std::array<int, 4>>(read.rates)
                       : std::nullopt);
}

void TFiscPrnTuning::ReadTaxNumberAndShow() {
    TaxNumberRead read;
    {
        const WaitCursor wait;
        read = ReadTaxNumber(printer_);
    }
    if (read.message) info_.ShowMessage(read.message->heading, read.message->text);
    // The tax number window opens even when the read produced a message, taking whatever number
    // the read holds.
    taxNumber_->Ask(read.number);
}

bool TFiscPrnTuning::eventFilter(QObject* watched, QEvent* event) {
    // MenuListKey consumes the list keys it handles and runs Choose; every other event goes on to
    // QDialog.
    if (shopui::parts::MenuListKey(list_, watched, event, [this] { Choose(); })) return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace backoffice
