/*
 * Runs the enquiry menu as a loop: the menu is shown modally, the chosen enquiry is opened in its
 * own window, and the menu is shown again whenever that window does not end with OK. Choose checks
 * the operator's rights before anything opens, and chosen_ carries the choice out of the modal
 * turn into Ask.
 */
#include "TCheckUpMenuWindow.h"

#include "Dialogs.h"
#include "EnquiryTexts.h"
#include "SaleSession.h"
#include "TCheckUpWindow.h"
#include "TLastBonError.h"
#include "TSave_AVReport.h"
#include "Theme.h"
#include "WindowParts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace cashdesk {

using enquiry::Enquiry;

TCheckUpMenuWindow::TCheckUpMenuWindow(SaleSession& session, TLastBonError& message)
    : session_(session), message_(message) {
    setObjectName("TCheckUpMenuWindow");
    setWindowTitle(enquirytext::MenuCaption);
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    list_ = new QListWidget(this);
    list_->setObjectName("Menu");
    for (int i = 0; i < enquiry::EnquiryCount; ++i)
        list_->addItem(QString::fromUtf8(enquiry::EnquiryText(static_cast<Enquiry>(i))));
    layout->addWidget(list_);
    auto* ok = new QPushButton(enquirytext::MenuOk, this);
    ok->setObjectName("OK");
    ok->setAutoDefault(false);
    layout->addWidget(ok);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemDoubleClicked, this, &TCheckUpMenuWindow::Choose);
    connect(ok, &QPushButton::clicked, this, &TCheckUpMenuWindow::Choose);
}

TCheckUpMenuWindow::~TCheckUpMenuWindow() = default;

bool TCheckUpMenuWindow::Ask() {
    list_->setCurrentRow(0);
    for (;;) {
        // Cleared each turn, so closing the menu with Esc returns false rather than reopening the
        // last choice.
        chosen_.reset();
        list_->setFocus();
        // The chosen enquiry ends the menu's own turn, so the menu is out of sight while its
        // window is open, and comes back on the same row when that window is cancelled.
        if (shopui::Dialogs::Current().Exec(*this) != QDialog::Accepted || !chosen_) return false;
        if (Open(*chosen_)) return true;
    }
}

void TCheckUpMenuWindow::Choose() {
    // The row is clamped to the six enquiries; with no current row (-1) it becomes the first one.
    const auto enquiry = static_cast<Enquiry>(std::clamp(list_->currentRow(), 0, 5));
    if (const auto refusal = enquiry::CheckEnquiry(session_.Operator(), enquiry)) {
        message_.ShowMessage(*refusal);
        return;
    }
    chosen_ = enquiry;
    accept();
}

// A new window is built for each opening. Movements has its own window; every other enquiry uses
// TCheckUpWindow opened on that page.
bool TCheckUpMenuWindow::Open(Enquiry enquiry) {
    if (enquiry == Enquiry::Movements) {
        TSave_AVReport movements(session_);
        return movements.Ask();
    }
    TCheckUpWindow window(session_);
    return window.Ask(enquiry);
}

bool TCheckUpMenuWindow::eventFilter(QObject* watched, QEvent* event) {
    // List keys, including Enter, are handled by MenuListKey, which calls Choose.
    if (shopui::parts::MenuListKey(list_, watched, event, [this] { Choose(); })) return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace cashdesk
