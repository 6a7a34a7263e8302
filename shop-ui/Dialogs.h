#pragma once
// Every modal window and message box of a program goes through one object, so a test can answer
// them from a script instead of blocking in exec(). The program uses the default, which runs
// them for real.

#include <QString>

class QDialog;
class QWidget;

namespace shopui {

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // Shows the window modally; its result (QDialog::Accepted or Rejected).
    virtual int Exec(QDialog& dialog);
    // The plain message box ("Minus key pressed!", the printer server's error texts).
    virtual void Message(QWidget* parent, const QString& title, const QString& text);
    // The error box for failures the window does not handle itself (database, files).
    virtual void Critical(QWidget* parent, const QString& title, const QString& text);

    static Dialogs& Current();
    // Replaces the object in use; nullptr restores the default.
    static void Install(Dialogs* dialogs);
};

} // namespace shopui
