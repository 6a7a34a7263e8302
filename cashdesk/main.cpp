// The cash station: reads the program folder's configuration, starts the printer object under
// the wait window, connects the sale database and hands the till to its windows.

#include "Application.h"
#include "CashdeskTexts.h"
#include "Guarded.h"
#include "SaleSession.h"
#include "Schema.h"
#include "TWaitWindow.h"
#include "Till.h"
#include "WindowTexts.h"

#include <QDBusConnection>
#include <memory>
#include <optional>

using namespace cashdesk;

int main(int argc, char** argv) {
    shopui::Application app(argc, argv, text::ApplicationTitle);
    // The program ends when the sale window closes, not when the identification hides.
    QApplication::setQuitOnLastWindowClosed(false);

    // The identification window's configuration first: without it there is no till.
    StartupConfig config;
    if (!shopui::Guarded(nullptr, [&] { config = ReadStartupConfig(); })) return 1;

    if (!app.ScreenWideEnough(text::ScreenTooSmall)) return 1;

    // The printer object is made before "tuning.ini" is read, so it starts on port 0; every
    // later series of calls sets the port of "tuning.ini" again.
    TWaitWindow wait;
    wait.ShowText(text::CheckingPrinter);
    QApplication::processEvents();
    auto printer = std::make_unique<PrinterClient>(QDBusConnection::sessionBus());

    std::optional<SaleSession> session;
    const bool started = shopui::GuardedWith(
        [&] {
            TillSettings till = TillSettings::Load();
            printer->SetLine(till);
            shopdata::Database db = config.sale.Attach();
            // A database of an earlier version gets what this one books with.
            shopdata::UpgradeShopDatabase(db);
            session.emplace(std::move(till), std::move(db), std::move(printer));
        },
        [&wait](const std::exception& e) {
            wait.hide();
            shopui::ShowFailure(nullptr, e);
        });
    if (!started) return 1;

    Till till(*session, config.identification, wait);
    till.onEnded = [] { QApplication::quit(); };
    app.EndOnSignals([&till] {
        till.Exit();
        QApplication::quit();
    });
    till.Start();
    return app.Exec();
}
