#include "Application.h"

#include "Dialogs.h"

#include <QLocale>
#include <QScreen>
#include <QSocketNotifier>
#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace shopui {

namespace {
// Ctrl+C and a shutdown's SIGTERM end a program the way its exit command does. Both are blocked
// in every thread and read from a signalfd by the event loop, so no handler ever runs inside a
// thread of the database engine (it installs handlers of its own, which would swallow Ctrl+C).
sigset_t EndingSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}
} // namespace

void SetRegionalFormats() {
    QLocale formats = QLocale::c();
    formats.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(formats);
}

Application::EndingSignalsBlocked::EndingSignalsBlocked() {
    const sigset_t ending = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
}

Application::Application(int& argc, char** argv, const QString& name) : app_(argc, argv) {
    QApplication::setApplicationName(name);
    QApplication::setApplicationDisplayName(name);
    SetRegionalFormats();
}

bool Application::ScreenWideEnough(const QString& message, int minimumWidth) const {
    const QScreen* screen = QApplication::primaryScreen();
    if (screen && screen->geometry().width() >= minimumWidth) return true;
    Dialogs::Current().Message(nullptr, QApplication::applicationDisplayName(), message);
    return false;
}

void Application::EndOnSignals(std::function<void()> end) {
    const sigset_t set = EndingSignals();
    const int fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd < 0) return;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, &app_);
    QObject::connect(notifier, &QSocketNotifier::activated, &app_, [fd, end = std::move(end)] {
        signalfd_siginfo info{};
        while (::read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
        end();
    });
}

int Application::Exec() {
    return QApplication::exec();
}

} // namespace shopui
