#pragma once
// The printer's tax rates: four groups А, Б, В, Г, each with a box (the group is in use) and its
// rate. OK sends the rates to the printer and stores them in RATES only when the printer took
// them; the window stays open for another try until it is closed with "Отказ" or Esc.

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace cashdesk {

class SaleSession;
class TLastBonError;

class TRates : public QDialog {
  public:
    TRates(SaleSession& session, TLastBonError& message);

    // Shows the window modally; true when rates were stored while it was open.
    bool Ask();

    QCheckBox* Box(int group) const { return boxes_[static_cast<std::size_t>(group)]; }
    QLineEdit* Rate(int group) const { return rates_[static_cast<std::size_t>(group)]; }
    QPushButton* OkButton() const { return ok_; }

  private:
    void FormShow();
    void BoxClicked(int group);
    void FocusFirstEnabled();
    void SaveClick();

    SaleSession& session_;
    TLastBonError& message_;
    std::array<QCheckBox*, 4> boxes_{};
    std::array<QLineEdit*, 4> rates_{};
    QPushButton* ok_;
    bool saved_ = false;
};

} // namespace cashdesk
