#pragma once
// The new name of the selected articles: a text field of at most 30 characters, "Ok" enabled
// while it is not empty; Enter acts as "Ok", Esc as "Отказ".

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace backoffice {

class TNewName : public QDialog {
  public:
    explicit TNewName(QWidget* parent = nullptr);

    // What "Ok" does with the typed name; the window closes when it answers true.
    void SetSave(std::function<bool(const QString& name)> save) { save_ = std::move(save); }
    // Modal, with an empty field; true when the name was saved.
    bool Ask();

    QLineEdit* Field() const { return field_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

  private:
    void Ok();

    std::function<bool(const QString&)> save_;
    QLineEdit* field_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace backoffice
