#pragma once
// The date and time of the computer (editable, the time running on) and of the printer (as
// read). A computer field the user finished sets the computer's clock, but only when the six
// fields then form a real date and time; where the clock may not be set it stays as it is and
// says so. The action button sends the computer fields' date and time to the printer and closes
// when the printer took them.

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace shoplogic {
class SystemClock;
}

namespace backoffice {

class FiscalPrinter;
class TInfo;

class TDateClock : public QDialog {
  public:
    // The fields in the order day, month, year, hour, minute, second.
    enum Field { Day, Month, Year, Hour, Minute, Second };

    TDateClock(FiscalPrinter& printer, TInfo& info, QWidget* parent = nullptr);
    // The clock the window reads and sets (the machine's unless replaced).
    void SetClock(shoplogic::SystemClock& clock) { clock_ = &clock; }

    // Modal; true when the printer took the date and time.
    bool Ask();

    QLineEdit* Computer(Field field) const { return computer_[field]; }
    QLabel* Printer(Field field) const { return printerFields_[field]; }
    QPushButton* SaveButton() const { return save_; }
    // Once a second: the computer's hour, minute and second from the clock.
    void RefreshTime();

  private:
    void FormShow();
    void FieldFinished(Field field);
    void SaveClick();
    void ShowClock(bool date);

    FiscalPrinter& printer_;
    TInfo& info_;
    shoplogic::SystemClock* clock_;
    std::array<QLineEdit*, 6> computer_{};
    std::array<QLabel*, 6> printerFields_{};
    QPushButton* save_;
    QTimer* timer_;
    // The clock could not be set: the fields keep what was typed, for the printer.
    bool frozen_ = false;
};

} // namespace backoffice
