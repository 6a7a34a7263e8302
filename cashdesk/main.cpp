// The cash station: reads the program folder's configuration, starts the printer object under
// the wait window, connects the sale database and shows the identification window.

#include "CashdeskTexts.h"
#include "Dialogs.h"
#include "SaleSession.h"
#include "TWaitWindow.h"
#include "TillWindows.h"

#include <QApplication>
#include <QDBusConnection>
#include <QLocale>
#include <QScreen>
#include <QSocketNotifier>
#include <csignal>
#include <functional>
#include <exception>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <memory>
#include <optional>

using namespace cashdesk;

namespace {
// The shop's number formats for everything Qt shows: "." as the decimal point and no grouping,
// whatever the desktop's locale says. Dates and money written into SQL or files are formatted
// by shopdata itself.
void SetRegionalFormats() {
    QLocale formats = QLocale::c();
    formats.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(formats);
}

// Ctrl+C and a shutdown's SIGTERM end the till the way "ИЗХОД" does. Both are blocked in every
// thread from the first line of main, before the database engine and Qt start threads of
// their own, and are read from a signalfd by the event loop. So no handler ever runs inside
// a thread of the engine (it installs handlers of its own, which would swallow Ctrl+C).
sigset_t EndingSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

void EndOnSignals(QObject* owner, std::function<void()> end) {
    const sigset_t set = EndingSignals();
    const int fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd < 0) return;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [fd, end = std::move(end)] {
        signalfd_siginfo info{};
        while (::read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
        end();
    });
}

int Fail(const std::exception& e) {
    Dialogs::Current().Critical(nullptr, text::ApplicationTitle, QString::fromStdString(e.what()));
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    const sigset_t ending = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    QApplication app(argc, argv);
    QApplication::setApplicationName(text::ApplicationTitle);
    QApplication::setApplicationDisplayName(text::ApplicationTitle);
    // The program ends when the sale window closes, not when the identification hides.
    QApplication::setQuitOnLastWindowClosed(false);
    SetRegionalFormats();

    // The identification window's configuration first: without it there is no till.
    StartupConfig config;
    try {
        config = ReadStartupConfig();
    } catch (const std::exception& e) {
        return Fail(e);
    }

    const QScreen* screen = QApplication::primaryScreen();
    if (!screen || screen->geometry().width() < 800) {
        Dialogs::Current().Message(nullptr, text::ApplicationTitle, text::ScreenTooSmall);
        return 1;
    }

    // The printer object is made before "tuning.ini" is read, so it starts on port 0; every
    // later series of calls sets the port of "tuning.ini" again.
    TWaitWindow wait;
    wait.ShowText(text::CheckingPrinter);
    app.processEvents();
    auto printer = std::make_unique<PrinterClient>(QDBusConnection::sessionBus());

    std::optional<SaleSession> session;
    try {
        TillSettings till = TillSettings::Load();
        printer->SetLine(till);
        shopdata::Database db = config.sale.Attach();
        session.emplace(std::move(till), std::move(db), std::move(printer));
    } catch (const std::exception& e) {
        wait.hide();
        return Fail(e);
    }

    TillWindows windows(*session, config.identification, wait);
    windows.sale.onClosed = [] { QApplication::quit(); };
    EndOnSignals(&app, [&windows] {
        windows.sale.Exit();
        QApplication::quit();
    });
    windows.identification.show();
    return app.exec();
}
