#pragma once
// A new article group: its name and number ("7" is stored "007"). "ОК" is enabled while both are
// filled in; Enter acts as "ОК", Esc and "Отказ" close. The window closes after a saved group
// and stays open on a refused number, with the message shown.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace backoffice {

class ShopLink;
class TInfo;

class TNewGroup : public QDialog {
  public:
    TNewGroup(ShopLink& shop, TInfo& info, QWidget* parent = nullptr);

    // Modal; true when a group was saved.
    bool Ask();

    QLineEdit* NameField() const { return name_; }
    QLineEdit* NumberField() const { return number_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

  private:
    void Save();

    ShopLink& shop_;
    TInfo& info_;
    QLineEdit* name_;
    QLineEdit* number_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace backoffice
