// fpemu: a fiscal printer on a pseudo-terminal, linked as COM<n> in a ports folder.
#include "EmulatorOptions.h"
#include "EmulatorServer.h"
#include "EmulatorWindow.h"

#include <QApplication>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace {

// This flag is shared by the signal handler, the server loop and the window's timer; setting an
// atomic flag is all the handler does.
std::atomic<bool> stopRequested{false};

extern "C" void RequestStop(int) {
    stopRequested = true;
}

void InstallSignalHandlers() {
    struct sigaction action {};
    // SIGINT and SIGTERM only set the flag, so the actual shutdown happens back in the normal
    // flow, where destructors run.
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a waiting poll() returns at once and the loop sees the request.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Ignoring SIGPIPE makes a write to a reader that went away fail with EPIPE instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
}

// Without a display Qt would abort, leaving the COM link behind; the printer then serves
// without its window.
bool DisplayAvailable() {
    // Any one of the three variables counts as a display.
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
           std::getenv("QT_QPA_PLATFORM");
}

int RunWithWindow(int argc, char** argv, const fpemu::TEmulatorOptions& options,
                  fpemu::TEmulatorServer& server) {
    QApplication application(argc, argv);
    fpemu::TEmulatorWindow window(QString::fromStdString("fpemu " + options.PortName()),
                                  options.journal, options.display);
    window.show();

    std::atomic<bool> serverDone{false};
    // The server runs on its own thread because the Qt event loop needs the main thread.
    std::thread serving([&] {
        server.Run(stopRequested);
        serverDone = true;
    });
    QTimer watch;
    // Every 50 ms the timer ends the event loop once a signal has arrived or the server has
    // stopped on its own.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (stopRequested || serverDone) application.quit();
    });
    watch.start(50);
    application.exec();
    // Closing the window also ends the server: the flag is set before join, because join would
    // otherwise wait for a server that keeps running.
    stopRequested = true;
    serving.join();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = fpemu::ParseEmulatorOptions(argc, argv, error);
    if (!options) {
        std::cerr << "fpemu: " << error << "\n" << fpemu::EmulatorUsage();
        return 2;
    }
    InstallSignalHandlers();
    // Exit codes are 2 for bad options, 1 when the server fails to start or fails while serving,
    // and 0 after a normal stop.
    try {
        fpemu::TEmulatorServer server(*options);
        // std::endl flushes at once; the test harness waits for this first stdout line before it
        // talks to the port.
        std::cout << "fpemu: serving " << options->PortName() << " on " << server.SlavePath()
                  << std::endl;
        if (options->window && DisplayAvailable())
            return RunWithWindow(argc, argv, *options, server);
        if (options->window)
            std::cerr << "fpemu: no display for --window, serving without it" << std::endl;
        server.Run(stopRequested);
    } catch (const std::exception& failure) {
        std::cerr << "fpemu: " << failure.what() << std::endl;
        return 1;
    }
    return 0;
}
