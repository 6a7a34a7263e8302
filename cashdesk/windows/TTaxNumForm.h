#pragma once
// The company's tax number in the printer: shown as the printer has it, and written back with OK.
// When the printer does not take it the ДН message says so and the window stays open.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace cashdesk {

class SaleSession;
class TLastBonError;

class TTaxNumForm : public QDialog {
  public:
    TTaxNumForm(SaleSession& session, TLastBonError& message);

    // Shows the window modally; true when the printer took the number.
    bool Ask();

    QLineEdit* Number() const { return number_; }
    QPushButton* OkButton() const { return ok_; }

  private:
    void FormShow();
    void SaveClick();

    SaleSession& session_;
    TLastBonError& message_;
    QLineEdit* number_;
    QPushButton* ok_;
};

} // namespace cashdesk
