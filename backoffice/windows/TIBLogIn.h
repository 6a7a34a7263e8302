#pragma once
// The database login dialog: the user name and password for the database server, written into
// lines 1 and 2 of "params.ini" for the next start.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace backoffice {

class TIBLogIn : public QDialog {
  public:
    explicit TIBLogIn(QWidget* parent = nullptr);

    // Modal; true when the values were saved.
    bool Ask();

    QLineEdit* User() const { return user_; }
    QLineEdit* Password() const { return password_; }
    QPushButton* OkButton() const { return ok_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Save();

    QLineEdit* user_;
    QLineEdit* password_;
    QPushButton* ok_;
};

} // namespace backoffice
