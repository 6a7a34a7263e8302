#pragma once
// A new purchase price, sale price or tax group for the selected articles. The price modes show
// a text field ("," counts as "."), the tax group mode a drop-down list of the active tax groups
// with none chosen at first. "Ok" is enabled while the field is not empty or a tax group is
// chosen; in the field Enter acts as "Ok", Esc as "Отказ".

#include <QDialog>
#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace backoffice {

class ShopLink;

class TChangePrice1 : public QDialog {
  public:
    enum class Mode { None = 0, BuyPrice = 1, SalePrice = 2, TaxGroup = 3 };

    TChangePrice1(ShopLink& shop, QWidget* parent = nullptr);

    // What "Ok" does with the typed price (with "." for ",") or the chosen tax group's key
    // (RATES.ID, -1 in the price modes); the window closes when it answers true.
    using Save = std::function<bool(const QString& price, std::int64_t rateId)>;
    void SetSave(Save save) { save_ = std::move(save); }
    // Modal in `mode`, the field empty and no tax group chosen; true when saved. A database
    // error reading the tax groups goes on to the caller.
    bool Ask(Mode mode);

    Mode CurrentMode() const { return mode_; }
    QLabel* Prompt() const { return prompt_; }
    QLineEdit* Field() const { return field_; }
    QComboBox* TaxGroups() const { return taxGroups_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

  private:
    void Ok();
    void UpdateOk();

    ShopLink& shop_;
    Save save_;
    Mode mode_ = Mode::None;
    QLabel* prompt_;
    QLineEdit* field_;
    QComboBox* taxGroups_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace backoffice
