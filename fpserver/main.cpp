// fpserver: the fiscal printer server. Owns the serial line to the printer and offers it to
// the cash station, the back office and any other client as automation objects on the
// session bus.

#include "FpServer.h"
#include "ServerLog.h"
#include "ServerRegistry.h"
#include "ServerSettings.h"
#include "StartMode.h"
#include "TfmServerWnd.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// A server started by the bus that never gets an object (its client died first) must not
// stay around for ever.
constexpr int IdleStartMs = 60000;

QIcon ServerIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 90, 160));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(3, 12, 26, 14, 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(9, 3, 14, 11);
    p.drawRect(9, 22, 14, 8);
    return QIcon(pixmap);
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int k = 0; k < argc; ++k)
        arguments << QString::fromLocal8Bit(argv[k]);
    const fp::StartMode mode = fp::ParseStartMode(arguments);
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();

    if (mode.kind == fp::StartMode::Unregister) return fp::RemoveRegistryEntries() ? 0 : 1;
    if (mode.kind == fp::StartMode::Register) {
        if (fp::WriteRegistryEntries(program)) return 0;
        std::fprintf(stderr, "fpserver: cannot write the activation files in %s\n",
                     qPrintable(fp::ActivationFolder()));
        return 1;
    }

    // Started by the bus on a till without a desktop: no windows, but the printer still works.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fpserver"));
    QApplication::setApplicationVersion(QStringLiteral(TAVREN_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);

    fp::WriteRegistryEntries(program); // refreshed on every start; a failure does not matter here
    fp::LoadServerSettings();

    fp::FpServer server(QDBusConnection::sessionBus());
    QString error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "fpserver: %s\n", qPrintable(error));
        fp::WriteLog(error.toStdString());
        return 1;
    }

    fp::TfmServerWnd window;
    // Shown without waiting for the user: a box that waited would hold the client's call
    // until somebody at the till clicked it. Without a screen the log keeps the message.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        fp::SetServerMessageHandler([&window](std::string_view text) {
            auto* box =
                new QMessageBox(QMessageBox::Information, QStringLiteral("fpserver"),
                                QString::fromUtf8(text.data(), static_cast<int>(text.size())),
                                QMessageBox::Ok, &window);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setModal(false);
            box->show();
        });
    }

    QSystemTrayIcon tray(ServerIcon());
    tray.setToolTip(QStringLiteral("fpserver"));
    QMenu menu;
    QObject::connect(menu.addAction(QStringLiteral("Control panel")), &QAction::triggered, &window,
                     [&window] {
                         window.show();
                         window.raise();
                     });
    QObject::connect(menu.addAction(QStringLiteral("&Help")), &QAction::triggered,
                     &fp::TfmServerWnd::ShowHelp);
    QObject::connect(menu.addAction(QStringLiteral("Exit")), &QAction::triggered, &app, [&] {
        if (server.ObjectCount() > 0 &&
            QMessageBox::warning(nullptr, QStringLiteral("fpserver"),
                                 QStringLiteral("There are still clients using the fiscal printer "
                                                "server. Close it anyway?"),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
            return;
        tray.hide();
        QApplication::quit();
    });
    tray.setContextMenu(&menu);
    if (QSystemTrayIcon::isSystemTrayAvailable()) tray.show();

    if (mode.kind == fp::StartMode::ByBus) {
        QObject::connect(&server, &fp::FpServer::objectCountChanged, &app, [](int count) {
            // Let the reply to the last Release go out before the process ends.
            if (count == 0) QTimer::singleShot(0, &QApplication::quit);
        });
        QTimer::singleShot(IdleStartMs, &app, [&server] {
            if (server.ObjectCount() == 0) QApplication::quit();
        });
    }
    if (mode.showSettings) window.show();
    return app.exec();
}
