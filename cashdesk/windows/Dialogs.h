#pragma once
// Every modal window and message box of the till goes through one object, so a test can answer
// them from a script instead of blocking in exec(). The program uses the default, which runs
// them for real.

#include <QString>

#include <exception>

class QDialog;
class QWidget;

namespace cashdesk {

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

// Runs `work`; a database or file failure (shopdata::DatabaseError carries the engine's own
// text) is shown in the error box and false is returned, so the window stays open with what it
// shows.
template <class Work>
bool Guarded(QWidget* parent, Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        Dialogs::Current().Critical(parent, QStringLiteral("TAVREN Magazin"),
                                    QString::fromStdString(e.what()));
    }
    return false;
}

} // namespace cashdesk
