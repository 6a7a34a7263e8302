#pragma once
// Port, communication and peripherals: the port and speed at which the printer answers (stored in
// "tuning.ini" by the printer test), and the tests of the customer display and the cash drawer.

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace backoffice {

class FiscalPrinter;
class TInfo;

class TPCP : public QDialog {
  public:
    TPCP(FiscalPrinter& printer, TInfo& info, QWidget* parent = nullptr);

    // Modal; shows the port and speed "tuning.ini" names (COM1 and the first speed when it names
    // none).
    void Ask();

    QComboBox* Port() const { return port_; }
    QComboBox* Speed() const { return speed_; }
    QLineEdit* DisplayText() const { return displayText_; }
    QComboBox* Pulse() const { return pulse_; }
    QPushButton* PrinterTest() const { return printerTest_; }
    QPushButton* DisplayTest() const { return displayTest_; }
    QPushButton* DrawerTest() const { return drawerTest_; }
    QPushButton* CloseButton() const { return close_; }

    // Called when a device test finds the printer not working, for the main window to show the
    // printer as off.
    std::function<void()> printerSwitchedOff;

  private:
    void FormShow();
    void TestPrinter();
    void TestDevice(bool drawer);
    int ChosenPort() const;

    FiscalPrinter& printer_;
    TInfo& info_;
    QComboBox* port_;
    QComboBox* speed_;
    QLineEdit* displayText_;
    QComboBox* pulse_;
    QPushButton* printerTest_;
    QPushButton* displayTest_;
    QPushButton* drawerTest_;
    QPushButton* close_;
};

} // namespace backoffice
