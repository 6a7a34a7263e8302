// The back office: reads the program folder's configuration, opens the administrators'
// database, starts the printer object, and hands the run to the identification window.
//
//   backoffice                   the program
//   backoffice --check [PASSWORD] no window: logs in (password "admin" unless given) and opens
//                                the shop (local mode) or every shop of the list (remote mode);
//                                exit 0 when all of it worked

#include "Application.h"
#include "Dialogs.h"
#include "FiscalPrinter.h"
#include "Guarded.h"
#include "OfficeSession.h"
#include "OfficeTexts.h"
#include "ServerRegistry.h"
#include "SessionTexts.h"
#include "ShopLink.h"
#include "TAddExpense.h"
#include "TAddOperator.h"
#include "TAddServer.h"
#include "TCash.h"
#include "TExpensesForm.h"
#include "TFiscPrnTuning.h"
#include "TForm1.h"
#include "TGraphForm1.h"
#include "TGraphForm2.h"
#include "TGraphForm3.h"
#include "TIBLogIn.h"
#include "TIdentification.h"
#include "TImportExportForm.h"
#include "TIncommForm.h"
#include "TInfo.h"
#include "TInventoryForm.h"
#include "TPreferencesForm.h"
#include "TReprtsForm.h"
#include "TRetailsForm.h"
#include "TSearchForm.h"
#include "TSelectServer.h"
#include "TSplash.h"

#include <QDBusConnection>
#include <QDialog>
#include <cstring>
#include <iostream>
#include <memory>

using namespace backoffice;

namespace {

// Logs in and opens the shop, as a run would, without a window.
int Check(OfficeSession& session, const std::string& password) {
    ShopLink shop;
    const Login login = session.LogIn(password, shop);
    switch (login) {
    case Login::NoAdminDatabase:
        std::cerr << text::NoAdminDatabase << "\n";
        return 1;
    case Login::WrongPassword:
        std::cerr << "backoffice: the password is not an administrator's\n";
        return 1;
    case Login::LocalFailed:
        std::cerr << text::LocalShopFailed << "\n";
        return 1;
    case Login::LocalOpened:
        std::cout << "local mode: " << shop.StatusText() << " (" << shop.Name() << ")\n";
        return 0;
    case Login::Remote:
        break;
    }
    const std::vector<ServerEntry> entries = ServerRegistry(session.Admin()).List();
    if (entries.empty()) {
        std::cerr << "backoffice: the shop list is empty\n";
        return 1;
    }
    int failed = 0;
    for (const ServerEntry& entry : entries) {
        if (OpenShop(shop, entry)) {
            std::cout << "remote mode: " << shop.StatusText() << " (" << shop.Name() << ")\n";
        } else {
            std::cerr << "backoffice: " << DatabaseNameOf(entry) << ": " << shop.LastError()
                      << "\n";
            ++failed;
        }
        shop.Close();
    }
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
    // The check shows no window: it runs without a display too.
    if (check && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    shopui::Application app(argc, argv, text::ApplicationTitle);
    // The run ends when the identification window says so, not when it hides.
    QApplication::setQuitOnLastWindowClosed(false);

    TSplash splash;
    if (!check) {
        splash.ShowCentred();
        QApplication::processEvents();
        if (!app.ScreenWideEnough(text::ScreenTooSmall)) return 1;
    }

    OfficeSession session;
    TInfo info;
    StartupResult start;
    if (!shopui::Guarded(nullptr, [&] { start = session.Start(); })) return 1;
    switch (start.step) {
    case Startup::Ready:
        break;
    case Startup::MissingFile:
        splash.hide();
        if (check) {
            std::cerr << start.text << "\n";
            return 1;
        }
        info.ShowMessage(start.heading, start.text);
        return 1;
    case Startup::MissingCredentials: {
        splash.hide();
        if (check) {
            std::cerr << start.text << "\n";
            return 1;
        }
        info.ShowMessage(start.heading, start.text);
        TIBLogIn login;
        if (!login.Ask()) return 1;
        // The new values count from the next start; this run has no administrators' database.
        break;
    }
    case Startup::NoAdminDatabase:
        splash.hide();
        if (check) {
            std::cerr << start.text << "\n";
            return 1;
        }
        shopui::Dialogs::Current().Message(nullptr, text::ApplicationTitle, start.text.c_str());
        return 1;
    }
    if (check) {
        int rc = 1;
        shopui::Guarded(nullptr, [&] { rc = Check(session, argc > 2 ? argv[2] : "admin"); });
        return rc;
    }

    // The printer object of the whole run; the bus starts the printer server.
    FiscalPrinter printer(
        std::make_unique<shoplogic::PrinterClient>(QDBusConnection::sessionBus()));
    ShopLink shop;

    TIdentification identification(session, shop, info);
    TForm1 main(shop, printer, info);
    TAddServer addServer(session, info);
    // The task windows need the administrators' database; without it nobody logs in.
    std::unique_ptr<TAddOperator> operators;
    if (session.AdminConnected())
        operators = std::make_unique<TAddOperator>(session.Admin(), shop, printer, info);
    TFiscPrnTuning fiscalPrinter(shop, printer, info);
    main.SetTaskWindows(operators.get(), &fiscalPrinter);
    TPreferencesForm discounts(shop, info);
    TCash catalogue(shop, info);
    main.SetCatalogueWindows(&discounts, &catalogue);
    shopui::TAddExpense expense(
        [&shop]() -> shopdata::Database& { return shop.Db(); },
        [&info](const shoplogic::Refusal& r) { info.ShowMessage(r.caption, r.text); });
    TSearchForm search(shop, info);
    TIncommForm movements(shop, info, search, expense);
    TExpensesForm expenses(shop, info, expense);
    main.SetMovementWindows(&movements, &expenses);
    TRetailsForm salesReport(shop, info);
    TReprtsForm turnoverReport(shop, info);
    TInventoryForm stockReport(shop, info);
    main.SetReportWindows(&salesReport, &turnoverReport, &stockReport);
    TImportExportForm movementReport(shop, info);
    TGraphForm1 salesCharts(shop, info);
    TGraphForm2 operatorCharts(shop, info);
    TGraphForm3 flowCharts(shop, info);
    main.SetChartWindows(&movementReport, &salesCharts, &operatorCharts, &flowCharts);
    TSelectServer select(session, shop, info, addServer, main);
    identification.SetWindows(&main, &select, &splash);

    bool ending = false;
    identification.onEnded = [&ending] {
        ending = true;
        QApplication::quit();
    };
    app.EndOnSignals([&] {
        // Every open window closes; each one's caller then finds the run ended.
        if (ending) return;
        main.Stop();
        select.Stop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
        shop.Close();
        session.Close();
        QApplication::quit();
    });
    identification.show();
    return app.Exec();
}
