#pragma once
// The company's tax number in the printer. The action button (or Enter) writes it; the window
// closes when the printer took it, and stays open with message 008 when it did not. Esc closes
// without writing.

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace backoffice {

class FiscalPrinter;
class TInfo;

class TTaxNumber : public QDialog {
  public:
    TTaxNumber(FiscalPrinter& printer, TInfo& info, QWidget* parent = nullptr);

    // Modal, showing `number` (as read from the printer); true when a number was written.
    bool Ask(const std::string& number);

    QLineEdit* Number() const { return number_; }
    QPushButton* SaveButton() const { return save_; }

  private:
    void SaveClick();

    FiscalPrinter& printer_;
    TInfo& info_;
    QLineEdit* number_;
    QPushButton* save_;
};

} // namespace backoffice
