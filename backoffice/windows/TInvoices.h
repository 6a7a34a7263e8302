#pragma once
// The printer's tax rates: four groups А, Б, В, Г, each a box (the group is in use), its name
// from RATES and its rate. "Ok" (or Enter on a box or field) sends the rates to the printer and
// keeps them in RATES only when the printer took them; the window stays open until "Затвори"
// or Esc.

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace backoffice {

class FiscalPrinter;
class ShopLink;
class TInfo;

class TInvoices : public QDialog {
  public:
    TInvoices(ShopLink& shop, FiscalPrinter& printer, TInfo& info, QWidget* parent = nullptr);

    // Modal, on the groups of RATES and the printer's `rates` (empty fields without them).
    // True when rates were saved while it was open.
    bool Ask(const std::optional<std::array<int, 4>>& rates);

    QCheckBox* Box(int group) const { return boxes_[static_cast<std::size_t>(group)]; }
    QLabel* Name(int group) const { return names_[static_cast<std::size_t>(group)]; }
    QLineEdit* Rate(int group) const { return rates_[static_cast<std::size_t>(group)]; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CloseButton() const { return close_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormShow(const std::optional<std::array<int, 4>>& rates);
    void BoxClicked(std::size_t group);
    void FocusFirstEnabled();
    void SaveClick();

    ShopLink& shop_;
    FiscalPrinter& printer_;
    TInfo& info_;
    std::array<QCheckBox*, 4> boxes_{};
    std::array<QLabel*, 4> names_{};
    std::array<QLineEdit*, 4> rates_{};
    QPushButton* ok_;
    QPushButton* close_;
    bool saved_ = false;
};

} // namespace backoffice
