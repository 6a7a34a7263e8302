#pragma once
// The printer's header lines 1-6 and footer lines 1-2. The action button (or Enter in a line)
// sends the eight lines to the printer; "HEAD_FOOT.fp" then holds the lines it took and keeps the
// old text of every other line. The window closes when the printer took all eight; otherwise
// the message says which lines stayed as they were and the window stays open. Esc closes
// without sending.

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace backoffice {

class FiscalPrinter;
class TInfo;

class THeaderFooter : public QDialog {
  public:
    THeaderFooter(FiscalPrinter& printer, TInfo& info, QWidget* parent = nullptr);

    // Modal, on the lines of "HEAD_FOOT.fp"; true when the printer took all eight.
    bool Ask();

    // Header lines 0-5, footer lines 6-7.
    QLineEdit* Line(int index) const { return lines_[static_cast<std::size_t>(index)]; }
    QPushButton* SaveButton() const { return save_; }

  private:
    void FormShow();
    void SaveClick();

    FiscalPrinter& printer_;
    TInfo& info_;
    std::array<QLineEdit*, 8> lines_{};
    QPushButton* save_;
};

} // namespace backoffice
