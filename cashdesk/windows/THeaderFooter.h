#pragma once
// The printer's header (six lines) and footer (two lines). OK sends the eight lines to the
// printer and keeps in "HEAD_FOOT.fp" the ones it took, each in its place; a line the printer
// refused is named in a message, keeps its previous text in the file, and the window stays open.

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace cashdesk {

class SaleSession;
class TLastBonError;

class THeaderFooter : public QDialog {
  public:
    THeaderFooter(SaleSession& session, TLastBonError& message);

    // Shows the window modally; true when it was closed with every line taken.
    bool Ask();

    // Lines 0-5 are the header, 6-7 the footer.
    QLineEdit* Line(int index) const { return lines_[static_cast<std::size_t>(index)]; }
    QPushButton* OkButton() const { return ok_; }

  private:
    void FormShow();
    void SaveClick();

    SaleSession& session_;
    TLastBonError& message_;
    std::array<QLineEdit*, 8> lines_{};
    QPushButton* ok_;
};

} // namespace cashdesk
