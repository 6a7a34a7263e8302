#include "TTAVREN.h"

#include "ShopTexts.h"

#include "CashdeskTexts.h"
#include "DayEnd.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "ReceiptList.h"
#include "SaleSession.h"
#include "TAddExpense.h"
#include "TAddOperator.h"
#include "TArtOut.h"
#include "TBROKEWin.h"
#include "TCheckUpMenuWindow.h"
#include "TClientInfo.h"
#include "TColWindow.h"
#include "TDateTimeForm.h"
#include "TDayClosure.h"
#include "TFindForm.h"
#include "TFiscalQuestion.h"
#include "THeaderFooter.h"
#include "TLastBon.h"
#include "TLastBonError.h"
#include "TMenuForm.h"
#include "TMonthFiscalClosure.h"
#include "TNonFiscalReportWindow.h"
#include "TPayCheck.h"
#include "TPrimarySum.h"
#include "TRates.h"
#include "TRegArt.h"
#include "TReportWindow.h"
#include "TSecondTrue.h"
#include "TTaxNumForm.h"
#include "TTuning.h"
#include "TWaitWindow.h"
#include "Theme.h"
#include "WindowTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>
#include <utility>

namespace cashdesk {

namespace {
// The sale window leaves this much of the screen's height to the task bar.
constexpr int TaskBarHeight = 31;
// How long a printer message stays in the wait window.
constexpr int PrinterMessageMs = 3000;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The operator at the till with the till's and shop's numbers, as an expense books them.
shoplogic::PeriodOpener Station(SaleSession& s) {
    return {s.Operator().number, s.Operator().name, s.Till().tillNumber, s.Till().shopNumber};
}

// The printer lamp's picture and the colour behind its text, which is all a till without the
// pictures shows. The working lamp has always been called the white one, after its picture's
// name; it is lit green, as white would not show against the window.
struct LampLook {
    const char* picture;
    const char* colour;
};

LampLook LookOf(Lamp lamp) {
    switch (lamp) {
    case Lamp::Yellow:
        return {"PrinterStatusYellow.BMP", "#ffd700"};
    case Lamp::Red:
        return {"PrinterStatusRed.BMP", "#ff3b30"};
    case Lamp::White:
        break;
    }
    return {"PrinterStatusWhite.BMP", "#2ecc40"};
}
} // namespace

// The windows the sale window opens, and the message window they share.
struct TTAVREN::Windows {
    explicit Windows(SaleSession& s)
        : clientInfo(s), colWindow(s, message), payCheck(message), lastBon(s, clientInfo),
          reportWindow(s), nonFiscalReport(s), dayClosure(s), monthClosure(s, message),
          primarySum(s, message), find(s, message),
          expense([&s]() -> shopdata::Database& { return s.Db(); },
                  [this](const Refusal& r) { message.ShowMessage(r); }),
          delivery(s, message, question), writeOut(s, message), brokeWin(s, message),
          enquiries(s, message), tuning(s, message), operators(s, message), rates(s, message),
          headerFooter(s, message), taxNumber(s, message), dateTime(s, message) {
        // The settings menu's rows open their windows.
        tuning.operators = [this] { operators.Ask(); };
        tuning.rates = [this] { rates.Ask(); };
        tuning.headerFooter = [this] { headerFooter.Ask(); };
        tuning.taxNumber = [this] { taxNumber.Ask(); };
        tuning.dateTime = [this] { dateTime.Ask(); };
        tuning.tillFloat = [this] { primarySum.Ask(); };
        // The delivery and write-out windows find articles with the sale window's search, and a
        // delivery recorded against an invoice goes through the expense window.
        delivery.search = [this](const QString& key) { return find.Ask(key); };
        writeOut.search = [this](const QString& key) { return find.Ask(key); };
        delivery.recordByInvoice = [this,
                                    &s](const shopdata::Decimal& total,
                                        std::function<void(shoplogic::PeriodBooking&)> alsoBook) {
            return expense.AskDelivery(Station(s), s.Till(), total, std::move(alsoBook));
        };
    }

    TLastBonError message;
    TClientInfo clientInfo;
    TColWindow colWindow;
    TPayCheck payCheck;
    TLastBon lastBon;
    TReportWindow reportWindow;
    TNonFiscalReportWindow nonFiscalReport;
    TFiscalQuestion fiscalQuestion;
    TDayClosure dayClosure;
    TMonthFiscalClosure monthClosure;
    TMenuForm menu;
    TPrimarySum primarySum;
    TSecondTrue question;
    TFindForm find;
    shopui::TAddExpense expense;
    TRegArt delivery;
    TArtOut writeOut;
    TBROKEWin brokeWin;
    TCheckUpMenuWindow enquiries;
    TTuning tuning;
    TAddOperator operators;
    TRates rates;
    THeaderFooter headerFooter;
    TTaxNumForm taxNumber;
    TDateTimeForm dateTime;
};

TTAVREN::TTAVREN(SaleSession& session, TWaitWindow& wait)
    : QWidget(nullptr), s_(session), wait_(wait), w_(std::make_unique<Windows>(session)) {
    setObjectName("TTAVREN");
    // A printer that fails the settings menu's check is switched off, as the switch would be.
    w_->tuning.printerSwitchedOff = [this] {
        s_.Panel().SwitchOff();
        Refresh();
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    // Title bar of our own: the window has no caption bar of the system.
    auto* title = new QHBoxLayout;
    caption_ = new QLabel(this);
    caption_->setObjectName("Caption");
    header_ = new QLabel(this);
    header_->setObjectName("Header");
    title->addWidget(caption_);
    title->addStretch();
    title->addWidget(header_);
    layout->addWidget(shopui::Theme::Bar(this, "bar.bmp"));
    layout->addLayout(title);

    auto* body = new QHBoxLayout;
    sideMenu_ = new QFrame(this);
    sideMenu_->setObjectName("SideMenu");
    auto* menuLayout = new QVBoxLayout(sideMenu_);
    auto* menuTop = new QLabel(sideMenu_);
    shopui::Theme::Show(menuTop, "Menu_OpenBar_4.bmp");
    menuLayout->addWidget(menuTop);
    const QString reports = QString::fromUtf8(text::MenuReports) + "\n" + text::MenuReportsFiscal;
    const std::pair<QString, std::function<void()>> commands[] = {
        {text::MenuChange, [this] { ChangeOperator(); }},
        {reports, [this] { FiscalReports(); }},
        {text::MenuDeliveries, [this] { Deliveries(); }},
        {text::MenuWriteOut, [this] { WriteOut(); }},
        {text::MenuExpenses, [this] { RunMenuItem(MenuItem::Expenses); }},
        {text::MenuEnquiries, [this] { RunMenuItem(MenuItem::Enquiries); }},
        {text::MenuSettings, [this] { Settings(); }},
        {text::MenuExit, [this] { Exit(); }},
    };
    for (const auto& [label, action] : commands) {
        auto* button = new QPushButton(label, sideMenu_);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, action = action] {
            action();
            BackToBarCode();
        });
        menuLayout->addWidget(button);
        menuButtons_.push_back(button);
    }
    menuLayout->addStretch();
    sideMenu_->hide();
    body->addWidget(sideMenu_);

    auto* sale = new QVBoxLayout;
    barCode_ = new QLineEdit(this);
    barCode_->setObjectName("BarCode");
    barCode_->installEventFilter(this);
    connect(barCode_, &QLineEdit::textChanged, this, &TTAVREN::BarCodeChanged);
    sale->addWidget(barCode_);

    list_ = new QTableView(this);
    list_->setObjectName("Receipt");
    model_ = new ReceiptListModel(ReceiptListColumns(), list_);
    list_->setModel(model_);
    model_->ApplyWidths(*list_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFocusPolicy(Qt::NoFocus); // the barcode field keeps the keys
    list_->verticalHeader()->hide();
    connect(list_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { ListClick(index.row()); });
    sale->addWidget(list_, 1);

    auto* totalRow = new QHBoxLayout;
    auto* totalLabel = new QLabel(text::TotalLabel, this);
    totalLabel->setObjectName("TotalLabel");
    total_ = new QLabel(this);
    total_->setObjectName("Total");
    QFont big = total_->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() * 2);
    totalLabel->setFont(big);
    total_->setFont(big);
    totalRow->addStretch();
    totalRow->addWidget(totalLabel);
    // A blank of the big face between the words and the amount, which else run together.
    totalRow->addSpacing(QFontMetrics(big).horizontalAdvance(' '));
    totalRow->addWidget(total_);
    sale->addLayout(totalRow);
    body->addLayout(sale, 1);
    layout->addLayout(body, 1);

    auto* panel = new QHBoxLayout;
    printerSwitch_ = new QCheckBox(text::PrinterSwitch, this);
    amountPaid_ = new QCheckBox(text::AmountPaidSwitch, this);
    extended_ = new QCheckBox(text::ExtendedSwitch, this);
    for (QCheckBox* box : {printerSwitch_, amountPaid_, extended_}) {
        box->setFocusPolicy(Qt::NoFocus);
        panel->addWidget(box);
    }
    connect(printerSwitch_, &QCheckBox::clicked, this, &TTAVREN::PrinterSwitchClick);
    connect(amountPaid_, &QCheckBox::clicked, this, [this](bool on) {
        s_.Panel().amountPaidOn = on;
        BackToBarCode();
    });
    connect(extended_, &QCheckBox::clicked, this, [this](bool on) {
        s_.Panel().extendedOn = on;
        BackToBarCode();
    });
    panel->addStretch();
    lampPicture_ = new QLabel(this);
    lampPicture_->setObjectName("LampPicture");
    lampPicture_->setFixedSize(24, 24);
    lamp_ = new QLabel(this);
    lamp_->setObjectName("Lamp");
    lamp_->setAlignment(Qt::AlignCenter);
    lamp_->setMinimumWidth(80);
    panel->addWidget(lampPicture_);
    panel->addWidget(lamp_);
    layout->addLayout(panel);

    status_ = new QLabel(this);
    status_->setObjectName("Status");
    layout->addWidget(status_);
    layout->addWidget(shopui::Theme::Bar(this, "bottom_bar.bmp"));

    s_.Printer().SetErrorSink([this](const std::string& message) {
        shopui::Dialogs::Current().Message(
            this, text::ApplicationTitle,
            Q(message.empty() ? shoplogic::text::ServerNotAssigned : message));
    });
}

TTAVREN::~TTAVREN() = default;

void TTAVREN::FitToScreen(const QRect& area) {
    setGeometry(area.x(), area.y(), area.width(), area.height() - TaskBarHeight);
    // The receipt list in a typewriter face; smaller on the smallest screens. The columns follow
    // the face.
    const bool wide = area.width() >= 1024;
    QFont courier("Courier", wide ? 12 : 10);
    courier.setStyleHint(QFont::TypeWriter);
    list_->setFont(courier);
    list_->verticalHeader()->setDefaultSectionSize(wide ? 22 : 20);
    // The titles stay in the window's face, narrower than the typewriter's: that leaves the
    // name its room beside the two-line titles over the short amounts.
    QFont titles = QApplication::font(list_);
    titles.setResolveMask(QFont::AllPropertiesResolved); // not the list's face by inheritance
    list_->horizontalHeader()->setFont(titles);
    model_->ApplyWidths(*list_);
}

void TTAVREN::FormCreate() {
    const QScreen* screen = QApplication::primaryScreen();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    FitToScreen(screen ? screen->geometry() : QRect(0, 0, 800, 600));

    wait_.SetText(text::CheckingPrinter);
    shopui::Guarded(this, [&] {
        PrinterPanel& panel = s_.Panel();
        panel.StartUp(s_.Till(), s_.Printer());
        if (!panel.statusText.empty()) s_.status = panel.statusText;
        if (!panel.stateOk && !panel.waitText.empty()) wait_.SetText(Q(panel.waitText));
    });
    Refresh();
    if (s_.Panel().startNotice) w_->message.ShowMessage(*s_.Panel().startNotice);
}

void TTAVREN::FormShow() {
    shown_ = true;
    Refresh();
    show(); // the geometry of FormCreate: the whole width, the height less the task bar
    raise();
    activateWindow();
    wait_.hide();
    BackToBarCode();
}

void TTAVREN::OperatorStarted() {
    s_.caption = s_.Header();
    ApplyGates();
    FormShow();
}

void TTAVREN::RightsChanged() {
    ApplyGates();
}

void TTAVREN::TakeoverConfirmed() {
    s_.caption = text::SaleCaption;
    ApplyGates();
    if (!shown_) {
        FormShow();
        return;
    }
    Refresh();
}

void TTAVREN::OperatorNotChanged() {
    s_.status = text::OperatorNotChanged;
    Refresh();
}

void TTAVREN::ApplyGates() {
    gates_ = GatesForAccess(s_.Operator().access, gates_);
    MenuButton(text::MenuDeliveries)->setEnabled(gates_.deliveries);
    MenuButton(text::MenuWriteOut)->setEnabled(gates_.writeOut);
    MenuButton(text::MenuExpenses)->setEnabled(gates_.expenses);
    MenuButton(text::MenuSettings)->setEnabled(gates_.settings);
}

QPushButton* TTAVREN::MenuButton(const char* label) const {
    const QString wanted = QString::fromUtf8(label);
    for (QPushButton* button : menuButtons_)
        if (button->text() == wanted || button->text().startsWith(wanted + "\n")) return button;
    return nullptr;
}

void TTAVREN::Exit() {
    if (ended_) return;
    ended_ = true;
    close();
}

void TTAVREN::closeEvent(QCloseEvent* event) {
    // Every booking is committed when it is made; nothing is left open to commit here.
    ended_ = true;
    event->accept();
    if (onClosed) onClosed();
}

QString TTAVREN::TotalText() const {
    return total_->text();
}
QString TTAVREN::StatusText() const {
    return status_->text();
}
QString TTAVREN::HeaderText() const {
    return header_->text();
}
QString TTAVREN::LampText() const {
    return lamp_->text();
}

// ---------------------------------------------------------------------------------------------
// The barcode field.

bool TTAVREN::eventFilter(QObject* watched, QEvent* event) {
    if (watched != barCode_) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) return BarCodeKeyDown(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::ContextMenu) {
        // On X11 and Wayland the context-menu key reaches the field first as a context-menu
        // event, before its key press; left to the field it opens the line edit's own menu of
        // Undo, Cut and Paste. Here it is the till's main menu, also for a right click.
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
            menuKeyOpened_ = true;
        ShowMainMenu();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TTAVREN::BarCodeKeyDown(QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool keypad = mods & Qt::KeypadModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    // Only the very next key can be the press of the menu key whose event opened the menu.
    const bool menuOpened = std::exchange(menuKeyOpened_, false);
    Receipt& receipt = s_.CurrentReceipt();
    if (receipt.Empty()) barCode_->setReadOnly(false);

    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EnterPressed();
        return true;
    case Qt::Key_Asterisk:
        barCode_->setReadOnly(true); // the "*" itself is never part of a code
        if (keypad && !receipt.Empty()) QuantityForCurrent();
        return true;
    case Qt::Key_Comma:
        if (keypad) {
            DeleteLine();
            return true;
        }
        barCode_->clear();
        barCode_->setReadOnly(true);
        return true;
    case Qt::Key_Period:
        if (!keypad) return false;
        DeleteLine();
        return true;
    case Qt::Key_Delete:
        shopui::Guarded(this, [&] { s_.DeleteCurrentLine(); });
        Refresh();
        return true;
    case Qt::Key_Slash:
        if (!keypad) return false;
        // Scrap or staff consumption of the receipt's articles.
        if (!receipt.Empty()) w_->brokeWin.Ask();
        barCode_->clear();
        Refresh();
        return true;
    case Qt::Key_Minus:
        if (!keypad) return false;
        shopui::Dialogs::Current().Message(this, text::ApplicationTitle, text::MinusKey);
        return true;
    case Qt::Key_Plus:
        if (!keypad) return false;
        ToggleSideMenu();
        return true;
    case Qt::Key_B:
        if (!alt) return false;
        ToggleSideMenu();
        return true;
    case Qt::Key_F1:
        Search();
        return true;
    case Qt::Key_F4:
        if (alt) return false;
        if (ctrl)
            w_->nonFiscalReport.Ask();
        else
            w_->reportWindow.Ask();
        BackToBarCode();
        return true;
    case Qt::Key_F8:
        if (alt) return false;
        FiscalReports();
        return true;
    case Qt::Key_Backspace:
        if (!alt) return false;
        Reprint();
        BackToBarCode();
        return true;
    case Qt::Key_Up:
        receipt.MoveUp();
        Refresh();
        return true;
    case Qt::Key_Down:
        receipt.MoveDown();
        Refresh();
        return true;
    case Qt::Key_Menu:
        // The key's own context-menu event has opened the menu already where the platform
        // sends one; the press that follows it is used up.
        if (!menuOpened) ShowMainMenu();
        return true;
    default:
        if (key->text() == "*") { // a "*" from a layout that gives it another key
            barCode_->setReadOnly(true);
            return true;
        }
        if (key->text() == ",") {
            barCode_->clear();
            barCode_->setReadOnly(true);
            return true;
        }
        return false;
    }
}

void TTAVREN::BarCodeChanged(const QString& text) {
    // A blank or a lone "/" is no code: scanners and the numeric pad leave them behind.
    if (text == " " || text == "/") barCode_->clear();
}

void TTAVREN::EnterPressed() {
    const std::string typed = barCode_->text().toStdString();
    if (typed.empty()) {
        CloseReceipt();
        return;
    }
    barCode_->clear();
    EntryOutcome outcome;
    if (shopui::Guarded(this, [&] { outcome = s_.EnterText(typed); })) HandleOutcome(outcome);
    Refresh();
    BackToBarCode();
}

void TTAVREN::HandleOutcome(const EntryOutcome& outcome) {
    Refresh();
    if (outcome.kind == EntryOutcome::AskQuantity) {
        w_->colWindow.Ask(outcome);
        barCode_->setReadOnly(false);
        return;
    }
    if (outcome.message) w_->message.ShowMessage(*outcome.message);
}

void TTAVREN::QuantityForCurrent() {
    EntryOutcome outcome;
    if (shopui::Guarded(this, [&] { outcome = s_.Entry().AskForCurrent(); }) &&
        outcome.kind == EntryOutcome::AskQuantity)
        w_->colWindow.Ask(outcome);
    barCode_->setReadOnly(false);
    Refresh();
    BackToBarCode();
}

void TTAVREN::DeleteLine() {
    shopui::Guarded(this, [&] { s_.DeleteCurrentLine(); });
    barCode_->clear();
    barCode_->setReadOnly(false);
    Refresh();
}

void TTAVREN::CloseReceipt() {
    Receipt& receipt = s_.CurrentReceipt();
    if (receipt.Empty()) return;
    PrinterPanel& panel = s_.Panel();
    ClosingInput input;
    if (panel.ExtendedActive()) {
        input.customer = w_->clientInfo.Ask();
        if (!input.customer) return BackToBarCode(); // the receipt stays, unbooked
    }
    if (panel.AmountPaidActive()) {
        input.amountPaid = w_->payCheck.Ask(receipt.Total());
        if (!input.amountPaid) return BackToBarCode();
    }
    std::optional<Refusal> notice;
    shopui::GuardedWith(
        [&] {
            notice = s_.Close(input).notice;
            barCode_->setReadOnly(false);
        },
        [this](const std::exception& e) {
            // Nothing was committed and the receipt is still there: the cashier closes it again.
            shopui::Dialogs::Current().Critical(this, text::BookingFailedCaption,
                                                QString::fromUtf8(text::BookingFailed) + "\n\n" +
                                                    e.what());
        });
    Refresh();
    if (notice) w_->message.ShowMessage(*notice);
    BackToBarCode();
}

void TTAVREN::ListClick(int row) {
    s_.CurrentReceipt().SetCurrent(row);
    Refresh();
    BackToBarCode();
}

// ---------------------------------------------------------------------------------------------
// The functions.

void TTAVREN::NotAvailableYet() {
    w_->message.ShowMessage(text::NotAvailableYet, text::NotAvailableYetCaption);
}

void TTAVREN::ToggleSideMenu() {
    sideMenu_->setVisible(!sideMenu_->isVisible());
}

bool TTAVREN::ChangeOperator() {
    const bool changed = onChangeOperator && onChangeOperator();
    Refresh();
    BackToBarCode();
    return changed;
}

bool TTAVREN::Reprint() {
    bool allowed = false;
    if (!shopui::Guarded(this, [&] { allowed = ReprintAllowed(s_.Db()); })) return false;
    if (!allowed) {
        w_->message.ShowMessage(text::NoReceiptInPeriod);
        return false;
    }
    const bool printed = w_->lastBon.Ask();
    Refresh(); // the reprint turns the printer switch on
    return printed;
}

bool TTAVREN::FiscalReports() {
    if (auto refusal = CheckMenuItem(s_.Operator(), MenuItem::FiscalClosure)) {
        w_->message.ShowMessage(*refusal);
        return false;
    }
    return FiscalReportChoice();
}

bool TTAVREN::FiscalReportChoice() {
    const std::optional<FiscalReport> chosen = w_->fiscalQuestion.Ask();
    if (!chosen) return false;
    switch (*chosen) {
    case FiscalReport::Day:
        if (!w_->dayClosure.Ask()) return false;
        DayReport();
        return true;
    case FiscalReport::Month:
        return w_->monthClosure.Ask();
    case FiscalReport::Operator:
        return OperatorsReport();
    case FiscalReport::None:
        break;
    }
    return false;
}

void TTAVREN::DayReport() {
    PrinterPanel& panel = s_.Panel();
    PrinterClient& printer = s_.Printer();
    // The period is closed and committed whatever the printer does now; its complaints reach
    // the cashier through the printer's error sink.
    int closure = 1;
    shopui::Guarded(this, [&] { cashdesk::DayReport(panel, printer, s_.Till(), closure); });

    // The till goes back to the identification for the next operator.
    shown_ = false;
    hide();
    if (onDayClosed) onDayClosed();
    if (s_.Till().fiscalPrinter) {
        shopui::Guarded(this, [&] {
            printer.SetLine(s_.Till());
            printer.BeginSeries();
            panel.RunStatusCheck(printer);
        });
    }
    RefreshPanel();
}

bool TTAVREN::OperatorsReport() {
    std::optional<Refusal> refusal;
    if (!shopui::Guarded(this,
                         [&] { refusal = cashdesk::OperatorsReport(s_.Printer(), s_.Till()); }))
        return false;
    if (refusal) {
        w_->message.ShowMessage(*refusal);
        return false;
    }
    return true;
}

bool TTAVREN::Deliveries() {
    if (auto refusal = CheckDeliveries(s_.Operator())) {
        w_->message.ShowMessage(*refusal);
        return false;
    }
    w_->delivery.Ask();
    return true;
}

bool TTAVREN::WriteOut() {
    if (auto refusal = CheckManualWriteOut(s_.Operator())) {
        w_->message.ShowMessage(*refusal);
        return false;
    }
    return w_->writeOut.Ask();
}

bool TTAVREN::Settings() {
    w_->tuning.Ask();
    Refresh(); // a test of the display or the drawer may have changed the till's settings
    return false;
}

bool TTAVREN::Search() {
    const std::optional<shoplogic::FoundArticle> found = w_->find.Ask(barCode_->text());
    barCode_->clear();
    if (found) {
        EntryOutcome outcome;
        if (shopui::Guarded(
                this, [&] { outcome = s_.EnterKey(found->key, shoplogic::RingUpCode(*found)); }))
            HandleOutcome(outcome);
    }
    Refresh();
    BackToBarCode();
    return found.has_value();
}

void TTAVREN::ShowMainMenu() {
    MenuItem start = MenuItem::Search;
    // The menu is away while its function runs and comes back unless that ended with OK.
    while (auto item = w_->menu.Ask(start)) {
        if (RunMenuItem(*item) || ended_) break;
        start = *item;
    }
    BackToBarCode();
}

bool TTAVREN::RunMenuItem(MenuItem item) {
    if (auto refusal = CheckMenuItem(s_.Operator(), item)) {
        w_->message.ShowMessage(*refusal);
        return false;
    }
    switch (item) {
    case MenuItem::Search:
        return Search();
    case MenuItem::Deliveries:
        return Deliveries();
    case MenuItem::WriteOut:
        return WriteOut();
    case MenuItem::Expenses:
        return w_->expense.AskOrdinary(Station(s_), s_.Till());
    case MenuItem::Reprint:
        return Reprint();
    case MenuItem::DayTurnover:
        return w_->reportWindow.Ask();
    case MenuItem::OperatorChange:
        return ChangeOperator();
    case MenuItem::FiscalClosure:
        return FiscalReports();
    case MenuItem::Enquiries:
        return w_->enquiries.Ask();
    case MenuItem::Settings:
        return Settings();
    case MenuItem::Exit:
        Exit();
        return true;
    default:
        NotAvailableYet();
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Showing the session.

void TTAVREN::Refresh() {
    const Receipt& receipt = s_.CurrentReceipt();
    model_->SetRecords(receipt.Lines());
    if (receipt.Current() >= 0) list_->selectRow(receipt.Current());
    total_->setText(Q(receipt.TotalText()));
    status_->setStyleSheet(s_.status == text::OperatorNotChanged ? "color: red" : "");
    status_->setText(s_.status.empty() ? QString::fromUtf8(text::Ready) : Q(s_.status));
    caption_->setText(Q(s_.caption));
    setWindowTitle(Q(s_.caption));
    header_->setText(Q(s_.Header()));
    RefreshPanel();
}

void TTAVREN::RefreshPanel() {
    const PrinterPanel& panel = s_.Panel();
    printerSwitch_->setChecked(panel.switchOn);
    printerSwitch_->setEnabled(panel.switchEnabled);
    amountPaid_->setChecked(panel.amountPaidOn);
    amountPaid_->setEnabled(panel.amountPaidEnabled);
    extended_->setChecked(panel.extendedOn);
    extended_->setEnabled(panel.extendedEnabled);
    lamp_->setText(Q(panel.lampText));
    const LampLook look = LookOf(panel.lamp);
    lamp_->setStyleSheet(QString("background-color: %1; color: black").arg(look.colour));
    lampPicture_->clear();
    shopui::Theme::Show(lampPicture_, look.picture);
}

void TTAVREN::PrinterSwitchClick(bool on) {
    PrinterPanel& panel = s_.Panel();
    if (on) {
        wait_.ShowText(text::CheckingPrinter);
        const bool answered = panel.SwitchOn(s_.Printer());
        if (answered)
            wait_.ShowFor(text::PrinterWorks, PrinterMessageMs);
        else if (!panel.waitText.empty())
            wait_.ShowFor(Q(panel.waitText), PrinterMessageMs);
        else
            wait_.hide();
    } else {
        panel.SwitchOff();
        if (!panel.lastError.empty() && !panel.waitText.empty())
            wait_.ShowFor(Q(panel.waitText), PrinterMessageMs);
    }
    RefreshPanel();
    BackToBarCode();
}

void TTAVREN::BackToBarCode() {
    if (ended_) return;
    barCode_->setFocus();
}

} // namespace cashdesk
