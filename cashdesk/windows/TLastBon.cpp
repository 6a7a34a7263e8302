/*
 * Shows the last receipt booked on this till and prints it again on request. Ask clears any
 * receipt from an earlier showing, then FormShow switches the printer panel on, reads the receipt
 * for the till number and fills the table and the total. It also decides whether OK and the
 * extended switch can be used. OkClick needs that receipt and a panel in a good state, and asks
 * for the TSecondTrue confirmation. For an extended receipt it also asks TClientInfo for the
 * customer, and only then calls ReprintReceipt.
 */
#include "TLastBon.h"

#include "CashdeskTexts.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "TClientInfo.h"
#include "Theme.h"
#include "WindowParts.h"
#include "WindowTexts.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace cashdesk {

namespace {
// The room the window leaves the name of an article.
constexpr int NameChars = 24;
} // namespace

TLastBon::TLastBon(SaleSession& session, TClientInfo& clientInfo)
    : session_(session), clientInfo_(clientInfo) {
    setObjectName("TLastBon");
    setWindowTitle(text::LastBonCaption);
    resize(760, 420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    hint_ = new QLabel(this);
    hint_->setWordWrap(true);
    layout->addWidget(hint_);

    // The booked lines as the reprint has always shown them: every column left-aligned, sized
    // like the sale window's.
    std::vector<shopui::Column<ReceiptLine>> columns = ReceiptListColumns();
    for (shopui::Column<ReceiptLine>& column : columns)
        column.alignment = shopui::Left;
    lines_ = new QTableView(this);
    model_ = new ReceiptListModel(std::move(columns), lines_);
    lines_->setModel(model_);
    lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lines_->setFocusPolicy(Qt::NoFocus);
    lines_->verticalHeader()->hide();
    // Sets the header sections to their widths. The width sum below reads them back, so this call
    // has to come first.
    model_->ApplyWidths(*lines_);
    layout->addWidget(lines_, 1);
    // Wide enough for every column beside a name of the usual length, so that the lines need no
    // scrolling sideways, as far as the screen allows.
    const QMargins margins = layout->contentsMargins();
    // The start is the layout's side margins, the table frame on both sides and the vertical
    // scroll bar. Each column then adds its header section width. The stretched name column has
    // none of its own, so it adds the advance of NameChars zeros in the table's font.
    int wanted = margins.left() + margins.right() + 2 * lines_->frameWidth() +
                 lines_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < model_->columnCount(); ++column)
        wanted += model_->ColumnLook(column).chars == shopui::Stretch
                      ? lines_->fontMetrics().horizontalAdvance(QString(NameChars, '0'))
                      : lines_->horizontalHeader()->sectionSize(column);
    // Without a primary screen the width is not capped.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        wanted = std::min(wanted, screen->availableGeometry().width());
    // The width never drops below the current one, so the 760 set above is the least. Example:
    // when the sum is 700, the window stays at 760.
    resize(std::max(width(), wanted), height());

    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(text::LastBonTotalLabel, this));
    total_ = new QLabel(this);
    totalRow->addWidget(total_);
    totalRow->addStretch();
    extended_ = new QCheckBox(text::ExtendedSwitch, this);
    totalRow->addWidget(extended_);
    layout->addLayout(totalRow);

    ok_ = shopui::parts::AddOkCancel(this, layout).ok;
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &TLastBon::OkClick);
}

QString TLastBon::Hint() const {
    return hint_->text();
}

QString TLastBon::TotalText() const {
    return total_->text();
}

bool TLastBon::Ask() {
    // Cleared first so that a failed FormShow leaves no receipt from an earlier showing for
    // OkClick to reprint.
    last_.reset();
    if (!shopui::Guarded(this, [&] { FormShow(); })) return false;
    return shopui::Dialogs::Current().Exec(*this) == QDialog::Accepted;
}

void TLastBon::FormShow() {
    PrinterPanel& panel = session_.Panel();
    // Without a fiscal printer the panel is not switched on. OK and the extended switch stay off
    // however the panel stands.
    if (session_.Till().fiscalPrinter) {
        panel.SwitchOn(session_.Printer());
        const bool ok = panel.stateOk;
        ok_->setEnabled(ok);
        extended_->setEnabled(ok);
        hint_->setText(ok ? text::LastReceiptReady : text::LastReceiptPrinterInactive);
    } else {
        ok_->setEnabled(false);
        extended_->setEnabled(false);
        hint_->setText(text::LastReceiptPrinterInactive);
    }
    // The switch is only ticked while it can be changed and the panel reports extended mode as
    // active.
    extended_->setChecked(extended_->isEnabled() && panel.ExtendedActive());

    last_ = ReadLastReceipt(session_.Db(), session_.Till().tillNumber);
    // When the till has no last receipt, the table is emptied and the total stays blank. OkClick
    // then returns at once.
    model_->SetRecords(last_ ? last_->lines : std::vector<ReceiptLine>{});
    total_->clear();
    if (!last_) return;
    total_->setText(QString::fromStdString(shopdata::FormatMoney(last_->total)));
}

void TLastBon::OkClick() {
    PrinterPanel& panel = session_.Panel();
    // Does nothing unless the panel's switch is enabled and a receipt was read.
    if (!panel.switchEnabled || !last_) return;
    bool confirmed = false;
    // With the printer ready, declining the confirmation closes the whole window as cancelled.
    if (panel.stateOk) {
        confirmed = secondTrue_.Ask();
        if (!confirmed) {
            reject();
            return;
        }
    } else {
        // When the printer was not ready, its status is checked again and the confirmation is
        // asked only if it became ready. Otherwise the window stays open.
        panel.RunStatusCheck(session_.Printer());
        if (panel.stateOk) confirmed = secondTrue_.Ask();
    }
    if (!panel.stateOk || !confirmed) return;
    // The checked state counts only while the switch is enabled.
    const bool extended = extended_->isEnabled() && extended_->isChecked();
    std::optional<CustomerData> customer;
    // Whatever the customer window returns, even nothing, is passed on to ReprintReceipt as it is.
    if (extended) customer = clientInfo_.Ask();
    // When Guarded reports a failure, the window stays open without accepting.
    if (!shopui::Guarded(this, [&] {
            ReprintReceipt(session_.Db(), session_.Printer(), *last_, session_.Operator(), extended,
                           customer);
        }))
        return;
    // The receipt being rung up meanwhile is another sale: it stays as it is, to be printed
    // when it closes.
    accept();
}

} // namespace cashdesk
