#pragma once
// The start of a program of the shop, the same for the till and the back office: Ctrl+C and a
// shutdown's SIGTERM end it from its event loop, numbers look the shop's way, the program's name
// captions its error box, and a screen too small for its windows is refused with the program's
// own text. main() makes one first thing and wires its windows to it.

#include <QApplication>
#include <QString>
#include <functional>

namespace shopui {

// The shop's number formats for everything Qt shows: "." as the decimal point and no grouping,
// whatever the desktop's locale says. Dates and money written into SQL or files are formatted by
// shopdata itself.
void SetRegionalFormats();

class Application {
  public:
    // `name` is the application name and display name; the latter captions the error box.
    Application(int& argc, char** argv, const QString& name);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // False, after `message` in the message box, when the screen is narrower than the windows
    // need.
    bool ScreenWideEnough(const QString& message, int minimumWidth = 800) const;
    // `end` runs in the event loop when SIGINT or SIGTERM arrives.
    void EndOnSignals(std::function<void()> end);
    int Exec();

  private:
    // Both signals are blocked before the QApplication exists, so that every thread Qt and the
    // database engine start later inherits the block; a member, so nothing can come first.
    struct EndingSignalsBlocked {
        EndingSignalsBlocked();
    };
    EndingSignalsBlocked blocked_;
    QApplication app_;
};

} // namespace shopui
