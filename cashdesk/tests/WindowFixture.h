#pragma once
// The till's windows on a test till: a real shop database, the windows on the offscreen
// platform, and every modal window and message box answered from a script.

#include "SaleSession.h"
#include "ScriptedDialogs.h"
#include "TWaitWindow.h"
#include "TestTill.h"
#include "Till.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>

namespace windowtest {

using shopuitest::Press;
using shopuitest::ScriptedDialogs;
using shopuitest::TypeAndEnter;

// The till's message window is recorded with its text.
class TillDialogs : public ScriptedDialogs {
  protected:
    QString MessageText(const QDialog& dialog) const override;
};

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
    // The window of this class the till has made, found among the top-level windows.
    template <class Window> Window& Find() const {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<Window*>(widget)) return *window;
        throw std::logic_error("no such window");
    }
    std::string Count(const std::string& table) const;

    tilltest::TestTill till;
    TillDialogs dialogs;
    std::optional<cashdesk::SaleSession> session;
    std::unique_ptr<cashdesk::TWaitWindow> wait;
    std::unique_ptr<cashdesk::Till> w;
    std::int64_t bread = 0;
    std::int64_t cheese = 0;

  private:
    QByteArray oldThemes_;
};

} // namespace windowtest
