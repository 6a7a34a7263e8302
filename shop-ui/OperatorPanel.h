#pragma once
// The editing panel of one operator place, the same in the till's and the back office's
// operators windows: name, password, the two access levels, the ten rights' boxes and the
// default rights. An administrator has every right, ticked and locked; registering articles
// (PTR4) can be ticked only while manual deliveries (PTR3) are; changing any box clears the
// default rights' box. Saving and cancelling are the window's business: the panel calls onSave
// for its "Запис" and for Enter in the name or password field, onCancel for its "Отказ".

#include "Operators.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace shopui {

class OperatorPanel : public QWidget {
  public:
    explicit OperatorPanel(QWidget* parent);

    // Shows a place's form for editing.
    void Load(const shoplogic::OperatorForm& form);
    // Empty fields and a cashier without rights.
    void Clear();
    // The form as edited, with the name and password as typed.
    shoplogic::OperatorForm Form() const;

    QLineEdit* Name() const { return name_; }
    QLineEdit* Password() const { return password_; }
    QRadioButton* AdministratorLevel() const { return administrator_; }
    QRadioButton* CashierLevel() const { return cashier_; }
    // The box of right PTRn; throws std::out_of_range for a right without a box.
    QCheckBox* RightBox(int ptr) const;
    QCheckBox* DefaultRights() const { return defaults_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* CancelButton() const { return cancel_; }

    std::function<void()> onSave;
    std::function<void()> onCancel;

  private:
    void ShowForm();
    void LevelChanged();
    void RightClicked(int ptr, bool ticked);
    void DefaultsClicked(bool ticked);

    shoplogic::OperatorForm form_;
    QLineEdit* name_;
    QLineEdit* password_;
    QRadioButton* administrator_;
    QRadioButton* cashier_;
    std::array<QCheckBox*, 15> rights_{};
    QCheckBox* defaults_;
    QPushButton* save_;
    QPushButton* cancel_;
};

} // namespace shopui
