#pragma once
// The till's windows on a test till: a real shop database, the windows on the offscreen
// platform, and every modal window and message box answered from a script.

#include "Dialogs.h"
#include "SaleSession.h"
#include "TWaitWindow.h"
#include "TestTill.h"
#include "TillWindows.h"

#include <QDialog>
#include <deque>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace windowtest {

// Answers the windows in the order they open. A window without an answer is closed as with Esc.
class ScriptedDialogs : public cashdesk::Dialogs {
  public:
    using Answer = std::function<void(QDialog&)>;
    struct Shown {
        QString window;  // the window's class, "message box" or "error box"
        QString caption;
        QString text;    // the message window's text, the boxes' text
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
};

// Answers: type into the named field and press Enter; press the named button.
ScriptedDialogs::Answer TypeAndEnter(const char* field, const QString& text);
ScriptedDialogs::Answer Press(const char* button);

class WindowTest : public ::testing::Test {
  protected:
    WindowTest();
    ~WindowTest() override;

    // Creates the windows the way the program does.
    void Start(std::unique_ptr<shoplogic::PrinterClient> printer = nullptr);
    // Types the password into the identification window and presses Enter.
    void Login(const QString& password);
    // Start and log in the administrator "Мария Иванова".
    void StartSelling();

    // Keys into the barcode field.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Scan(const QString& code); // typed, then Enter
    QString Cell(int row, int column) const;
    int Rows() const;
    std::string Count(const std::string& table) const;

    tilltest::TestTill till;
    ScriptedDialogs dialogs;
    std::optional<cashdesk::SaleSession> session;
    std::unique_ptr<cashdesk::TWaitWindow> wait;
    std::unique_ptr<cashdesk::TillWindows> w;
    std::int64_t bread = 0;
    std::int64_t cheese = 0;

  private:
    QByteArray oldThemes_;
};

} // namespace windowtest
