#pragma once
// The date and time of the computer (left, editable) and of the printer (right, as read). A
// computer field the cashier finished changes the computer's clock, but only when the six fields
// then form a real date and time. OK sends the computer fields' date and time to the printer;
// when the printer does not take it ФП2 says so and the window stays open.

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QTimer;

namespace shoplogic {
class SystemClock;
}

namespace cashdesk {

class SaleSession;
class TLastBonError;

class TDateTimeForm : public QDialog {
  public:
    // The fields in the order day, month, year, hour, minute, second.
    enum Field { Day, Month, Year, Hour, Minute, Second };

    TDateTimeForm(SaleSession& session, TLastBonError& message, shoplogic::SystemClock& clock);
    // On the machine's clock.
    TDateTimeForm(SaleSession& session, TLastBonError& message);

    // Shows the window modally; true when the printer took the date and time.
    bool Ask();

    QLineEdit* Computer(Field field) const { return computer_[field]; }
    QLineEdit* Printer(Field field) const { return printer_[field]; }
    QPushButton* OkButton() const { return ok_; }
    // Once a second: the computer's hour, minute and second from the clock.
    void RefreshTime();

  private:
    void FormShow();
    void FieldFinished(Field field);
    void SaveClick();
    void ShowClock(bool date);

    SaleSession& session_;
    TLastBonError& message_;
    shoplogic::SystemClock& clock_;
    std::array<QLineEdit*, 6> computer_{};
    std::array<QLineEdit*, 6> printer_{};
    QPushButton* ok_;
    QTimer* timer_;
    // The clock could not be set: the fields keep what was typed, for the printer.
    bool frozen_ = false;
};

} // namespace cashdesk
