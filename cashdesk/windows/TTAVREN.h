#pragma once
// The sale window: the barcode field that always has the focus, the receipt list, the total,
// the status line, the fiscal printer's switch and lamp, and the side menu. Every key of the
// barcode field goes through BarCodeKeyDown; the work itself is the sale session's.

#include "OperatorContext.h"
#include "ReceiptList.h"

#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace cashdesk {

class SaleSession;
class TWaitWindow;
struct EntryOutcome;

class TTAVREN : public QWidget {
  public:
    // The window opens the windows of its functions itself; the wait window is the till's.
    TTAVREN(SaleSession& session, TWaitWindow& wait);
    ~TTAVREN() override;

    // The steps after creation: pictures, size, the printer check at start.
    void FormCreate();
    // The window fills the screen's area but the task bar; the receipt list's face and columns
    // follow the screen's width.
    void FitToScreen(const QRect& area);

    // The outcomes of the identification.
    void OperatorStarted();   // the first operator starts without a takeover
    void RightsChanged();     // a new access level: the side menu labels follow it
    void TakeoverConfirmed(); // the pending operator took the till over
    void OperatorNotChanged();

    // The sale window has been shown to an operator (the identification is a change then).
    bool Shown() const { return shown_; }
    // Closes the window, which ends the program.
    void Exit();
    bool Ended() const { return ended_; }

    // The keys of the barcode field; true when the key was the window's and is used up.
    bool BarCodeKeyDown(QKeyEvent* key);

    // The functions of the till, shared by the keys, the side menu and the main menu; true
    // when the function ended with OK.
    bool ChangeOperator();
    bool Reprint();
    bool FiscalReports();
    // The choice of fiscal report and the report chosen.
    bool FiscalReportChoice();
    // After the day was closed in the database: the printer's daily report, then the till goes
    // back to the identification for the next operator.
    void DayReport();
    bool OperatorsReport();
    bool Deliveries();
    bool WriteOut();
    // "НАСТР." and the main menu's settings: the settings menu.
    bool Settings();
    // F1 and the main menu's search: the chosen article goes on the receipt.
    bool Search();
    void ShowMainMenu();
    bool RunMenuItem(MenuItem item);

    QLineEdit* BarCode() const { return barCode_; }
    QTableView* ReceiptList() const { return list_; }
    QString TotalText() const;
    QString StatusText() const;
    QString HeaderText() const;
    QString LampText() const;
    QCheckBox* PrinterSwitch() const { return printerSwitch_; }
    QCheckBox* AmountPaidSwitch() const { return amountPaid_; }
    QCheckBox* ExtendedSwitch() const { return extended_; }
    QFrame* SideMenu() const { return sideMenu_; }
    // The side menu's button with this label.
    QPushButton* MenuButton(const char* label) const;

    // What the till's owner does for the window. The operator change: true when another
    // operator took the till over.
    std::function<bool()> onChangeOperator;
    // The day was closed and its report printed: the next operator logs in as at start.
    std::function<void()> onDayClosed;
    // Called when the window has closed: the program ends.
    std::function<void()> onClosed;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BarCodeChanged(const QString& text);
    void PrinterSwitchClick(bool on);
    void ListClick(int row);

    void FormShow();
    void EnterPressed();
    void HandleOutcome(const EntryOutcome& outcome);
    void QuantityForCurrent();
    void DeleteLine();
    void CloseReceipt();
    void NotAvailableYet();
    void ToggleSideMenu();
    void Refresh();
    void RefreshPanel();
    void ApplyGates();
    void BackToBarCode();

    struct Windows;
    SaleSession& s_;
    TWaitWindow& wait_;
    std::unique_ptr<Windows> w_;
    SideMenuGates gates_;
    bool shown_ = false;
    bool ended_ = false;
    // A keyboard context-menu event opened the main menu: the key press of the same key is not
    // another request for it.
    bool menuKeyOpened_ = false;

    QLabel* caption_;
    QLabel* header_;
    QLineEdit* barCode_;
    QTableView* list_;
    ReceiptListModel* model_;
    QLabel* total_;
    QLabel* status_;
    QCheckBox* printerSwitch_;
    QCheckBox* amountPaid_;
    QCheckBox* extended_;
    QLabel* lampPicture_;
    QLabel* lamp_;
    QFrame* sideMenu_;
    std::vector<QPushButton*> menuButtons_;
};

} // namespace cashdesk
