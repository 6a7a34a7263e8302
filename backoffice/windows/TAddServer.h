#pragma once
// The shop window: adds or edits an entry of the shop list (number, name, address, and the
// server, path, user and password of its database), tests the typed parameters, and for the
// local shop also writes this computer's configuration files.

#include "ServerRegistry.h"

#include <QDialog>
#include <cstdint>

class QLineEdit;
class QPushButton;

namespace backoffice {

class OfficeSession;
class TInfo;

class TAddServer : public QDialog {
  public:
    TAddServer(OfficeSession& session, TInfo& info, QWidget* parent = nullptr);

    // Modal: a new entry (Insert, fields empty) or the entry `id` (Edit). True when it was saved.
    bool Ask(Mode mode, std::int64_t id = 0);

    QLineEdit* FieldOf(Field field) const;
    QPushButton* SaveButton() const { return save_; }
    QPushButton* TestButton() const { return test_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Save();
    void Test();
    void EnableButtons();
    void ClearMarks();
    ServerEntry Typed() const;

    OfficeSession& session_;
    TInfo& info_;
    Mode mode_ = Mode::Insert;
    std::int64_t id_ = 0;
    QLineEdit* number_;
    QLineEdit* name_;
    QLineEdit* address_;
    QLineEdit* server_;
    QLineEdit* path_;
    QLineEdit* user_;
    QLineEdit* password_;
    QPushButton* save_;
    QPushButton* test_;
};

} // namespace backoffice
