#pragma once
// Windows answered from a script: every modal window and message box of a program under test
// goes through ScriptedDialogs (shopui::Dialogs::Install) and is answered in the order it opens,
// so a test drives a whole flow of windows without blocking in exec().

#include "Dialogs.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <vector>

namespace shopuitest {

// Answers the windows in the order they open. A window without an answer is closed as with Esc.
class ScriptedDialogs : public shopui::Dialogs {
  public:
    using Answer = std::function<void(QDialog&)>;
    struct Shown {
        QString window; // the window's class, "message box" or "error box"
        QString caption;
        QString text; // a message window's text (see MessageText), the boxes' text
    };

    int Exec(QDialog& dialog) override;
    void Message(QWidget*, const QString& title, const QString& text) override;
    void Critical(QWidget*, const QString& title, const QString& text) override;

    void Then(Answer answer) { answers.push_back(std::move(answer)); }
    // The windows with this class name, in order.
    std::vector<Shown> Of(const QString& window) const;
    bool Any(const QString& window) const { return !Of(window).empty(); }

    std::deque<Answer> answers;
    std::vector<Shown> shown;

  protected:
    // The text of a program's own message window, kept with its caption; empty for any other.
    virtual QString MessageText(const QDialog&) const { return {}; }
};

// Answers: type into the named field and press Enter; press the named button.
ScriptedDialogs::Answer TypeAndEnter(const char* field, const QString& text);
ScriptedDialogs::Answer Press(const char* button);

} // namespace shopuitest
