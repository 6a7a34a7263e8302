// The session's windows driven by keys and clicks: the administrator's login, the main window's
// entries and its fiscal printer entry, the shop list's keys, the shop window and the database
// login dialog.

#include "FiscalPrinter.h"
#include "OfficeSession.h"
#include "ShopLink.h"
#include "TAddServer.h"
#include "TFiscPrnTuning.h"
#include "TForm1.h"
#include "TIBLogIn.h"
#include "TIdentification.h"
#include "TInfo.h"
#include "TSelectServer.h"
#include "TestOffice.h"

#include "ConfigFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace backoffice;
using officetest::OfficeDialogs;
using officetest::TestOffice;

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// A back office as main() wires it, on the test office, its windows answered from a script.
struct OfficeRun {
    // The dialog script is installed before the session starts, so any window shown from then on
    // is recorded in it. The task windows are wired after Start, and `started` holds only whether
    // Start reached Ready. Each onEnded call adds one to `ended`.
    explicit OfficeRun(TestOffice& office) : office(office) {
        shopui::Dialogs::Install(&dialogs);
        started = session.Start().step == Startup::Ready;
        main.SetTaskWindows(nullptr, &fiscal);
        identification.SetWindows(&main, &select);
        identification.onEnded = [this] { ++ended; };
    }
    // Uninstalls the script, so no later window is routed to this run's OfficeDialogs after it is
    // destroyed.
    ~OfficeRun() { shopui::Dialogs::Install(nullptr); }

    // Types the password into the identification window and presses Enter.
    void LogIn(const char* password) {
        // The keys go to the field itself, so the window's own text and Enter handling run instead
        // of a text set from outside.
        QLineEdit* field = identification.Password();
        QTest::keyClicks(field, Q(password));
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Returns the recorded window names in the order they were shown, so a test can compare a
    // whole sequence of windows, repeats included.
    std::vector<QString> Windows() const {
        std::vector<QString> names;
        for (const auto& s : dialogs.shown)
            names.push_back(s.window);
        return names;
    }

    // Members are built in declaration order, and each window below takes earlier members by
    // reference; moving a line above the members it uses would hand a constructor an object not
    // yet built.
    TestOffice& office;
    OfficeDialogs dialogs;
    OfficeSession session;
    ShopLink shop;
    TInfo info;
    FiscalPrinter printer{nullptr};
    TForm1 main{shop, printer, info};
    TAddServer addServer{session, info};
    TFiscPrnTuning fiscal{shop, printer, info};
    TSelectServer select{session, shop, info, addServer, main};
    TIdentification identification{session, shop, info};
    // Stays false when Start stops short of Ready, as after the password line of params.ini is
    // emptied.
    bool started = false;
    // Tests expect 0 while the identification window stays up and 1 once the run has ended.
    int ended = 0;
};

// Clicks an entry of the main window by its title.
void ClickEntry(TForm1& main, const char* title) {
    // ASSERT_NE in a void helper leaves only this helper on failure; the title is printed so the
    // missing entry can be named.
    QLabel* label = main.EntryTitle(Q(title));
    ASSERT_NE(label, nullptr) << title;
    QTest::mouseClick(label, Qt::LeftButton);
}

TEST(IdentificationWindow, WrongPasswordEmptiesTheFieldAndTheRightOneServesTheLocalShop) {
    TestOffice office;
    OfficeRun run(office);
    ASSERT_TRUE(run.started);
    run.identification.show();
    QLineEdit* password = run.identification.Password();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->maxLength(), 20);
    // The OK button follows the field's text: disabled when empty, enabled after one key, disabled
    // again after clear().
    EXPECT_FALSE(run.identification.OkButton()->isEnabled());
    QTest::keyClicks(password, "x");
    EXPECT_TRUE(run.identification.OkButton()->isEnabled());
    password->clear();
    EXPECT_FALSE(run.identification.OkButton()->isEnabled());

    // A wrong password clears the field and keeps the window open, with no message and no end of
    // the run.
    run.LogIn("wrong");
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_TRUE(run.identification.isVisible());
    EXPECT_TRUE(run.dialogs.shown.empty()); // no message
    EXPECT_EQ(run.ended, 0);

    QString status;
    bool serversEnabled = true;
    // The callback runs while the main window is shown, so the status, the servers label and the
    // open shop are read before that window closes and closes the shop.
    run.dialogs.Then([&](QDialog&) {
        status = run.main.Status()->text();
        serversEnabled = run.main.ServersLabel()->isEnabled();
        EXPECT_TRUE(run.shop.IsOpen());
        EXPECT_FALSE(run.identification.isVisible());
    });
    run.LogIn(TestOffice::AdminPassword);
    EXPECT_EQ(run.Windows(), std::vector<QString>{"TForm1"});
    EXPECT_EQ(status, Q("Локален магазин  - Тестов магазин"));
    EXPECT_FALSE(serversEnabled); // local mode
    EXPECT_EQ(run.main.windowTitle(), Q("ТАВРЕН - Администраторски Модул"));
    // The main window closed: the shop closes and the run ends.
    EXPECT_FALSE(run.shop.IsOpen());
    // Closing the main window ends the run exactly once.
    EXPECT_EQ(run.ended, 1);
}

TEST(IdentificationWindow, EscEndsTheRunAndALocalShopThatFailsSaysSo) {
    TestOffice office;
    {
        OfficeRun run(office);
        run.identification.show();
        QTest::keyClick(run.identification.Password(), Qt::Key_Escape);
        EXPECT_EQ(run.ended, 1);
        EXPECT_FALSE(run.identification.isVisible());
    }
    office.SetConfigLine("params.ini", 5, (office.Home() / "DATA/GONE.GDB").string());
    OfficeRun run(office);
    run.identification.show();
    run.LogIn(TestOffice::AdminPassword);
    ASSERT_EQ(run.dialogs.shown.size(), 1u);
    EXPECT_EQ(run.dialogs.shown[0].text,
              Q("Статус на връзката с базата данни:\nВръзката с базата данни не е установена! "
                "Налага се да преинсталирате програмата!"));
    // After the failure message the run still ends, unlike the missing-administrator case, where
    // it goes on.
    EXPECT_EQ(run.ended, 1);
}

TEST(IdentificationWindow, WithoutTheAdministratorsDatabaseALoginSays00001) {
    TestOffice office;
    // With the password line emptied, Start stops short of Ready; the identification window can
    // still be shown and used.
    office.SetConfigLine("params.ini", 2, "password="); // the run goes on without it
    OfficeRun run(office);
    EXPECT_FALSE(run.started);
    run.identification.show();
    run.LogIn(TestOffice::AdminPassword);
    ASSERT_EQ(run.dialogs.shown.size(), 1u);
    EXPECT_EQ(run.dialogs.shown[0].window, "message box");
    EXPECT_EQ(run.dialogs.shown[0].text,
              Q("00001 - Няма връзка с базата данни за Администраторския модул!"));
    // A login without the administrator's database leaves the window open and the run going, with
    // the message box as its only trace.
    EXPECT_TRUE(run.identification.isVisible());
    EXPECT_EQ(run.ended, 0);
}

TEST(IdentificationWindow, RemoteModeListsTheShopsAndTheKeysOpenOne) {
    TestOffice office;
    office.SetConfigLine("location.ini", 1, "Remote");
    OfficeRun run(office);
    ASSERT_TRUE(run.started);
    // Registers three shops: "5" points at the test shop's own database with the test credentials,
    // while "2" and "9" point at other servers.
    ServerRegistry registry(run.session.Admin());
    const auto credentials = shoptest::TestCredentials();
    ASSERT_TRUE(registry
                    .Save({0, "5", "Тестов магазин", "", "Local", office.ShopDatabaseName(),
                           credentials.user, credentials.password},
                          Mode::Insert)
                    .saved);
    ASSERT_TRUE(
        registry.Save({0, "2", "Далечен", "", "srv1", "/a.gdb", "u", "p"}, Mode::Insert).saved);
    const SaveOutcome doomed =
        registry.Save({0, "9", "Заличен", "", "srv2", "/b.gdb", "u", "p"}, Mode::Insert);
    ASSERT_TRUE(doomed.saved);

    QString status;
    bool serversEnabled = false;
    run.dialogs.Then([&](QDialog& dialog) {
        auto* list = dialog.findChild<QTableView*>("Servers");
        ASSERT_NE(list, nullptr);
        // The rows are ordered by number: 2, 5, 9.
        EXPECT_EQ(list->model()->rowCount(), 3);
        EXPECT_EQ(list->model()->index(0, 0).data().toString(), "2"); // by number
        // The keypad keys are sent with KeypadModifier, as a numeric keypad would send them.
        const auto pad = Qt::KeypadModifier;
        QTest::keyClick(list, Qt::Key_2, pad);
        QTest::keyClick(list, Qt::Key_2, pad);
        QTest::keyClick(list, Qt::Key_Period, pad); // deletes "9" at once
        EXPECT_EQ(list->model()->rowCount(), 2);
        QTest::keyClick(list, Qt::Key_8, pad);
        QTest::keyClick(list, Qt::Key_2, pad);
        // After "9" is deleted the rows are "2" and "5", so row 1 is the test shop's own entry;
        // that is why the status later names the local shop.
        EXPECT_EQ(list->currentIndex().row(), 1);
        QTest::keyClick(list, Qt::Key_Return);
    });
    // The second callback runs in the main window; clicking the servers label returns to the shop
    // list.
    run.dialogs.Then([&](QDialog&) {
        status = run.main.Status()->text();
        serversEnabled = run.main.ServersLabel()->isEnabled();
        QTest::mouseClick(run.main.ServersLabel(), Qt::LeftButton); // back to the list
    });
    run.dialogs.Then([&](QDialog& dialog) { // the list again: Esc ends
        // By the time the list shows again, the shop opened from it has been closed.
        EXPECT_FALSE(run.shop.IsOpen());
        QTest::keyClick(dialog.findChild<QTableView*>("Servers"), Qt::Key_Escape);
    });
    run.identification.show();
    run.LogIn(TestOffice::AdminPassword);
    EXPECT_EQ(run.Windows(), (std::vector<QString>{"TSelectServer", "TForm1", "TSelectServer"}));
    EXPECT_EQ(status, Q("Локален магазин  - Тестов магазин"));
    EXPECT_TRUE(serversEnabled); // remote mode, even for the local entry
    // The deleted entry is gone from the administrator's SERVERS_ACCESS table, not only from the
    // list.
    EXPECT_EQ(office.AdminScalar("SELECT COUNT(*) FROM SERVERS_ACCESS WHERE ID = ?", {doomed.id}),
              "0");
    EXPECT_EQ(run.ended, 1);
}

// --- The main window -------------------------------------------------------------------------

TEST(MainWindow, FiscalPrinterEntryDoesNothingForARemoteShop) {
    TestOffice office;
    OfficeRun run(office);
    // Marks the shop as remote, so the fiscal printer entry shows a forbidden cursor and its click
    // opens no window.
    run.shop.SetLocal(false);
    run.dialogs.Then([&](QDialog&) {
        QLabel* title = run.main.EntryTitle(Q("Фискален принтер:"));
        EXPECT_EQ(title->cursor().shape(), Qt::ForbiddenCursor);
        ClickEntry(run.main, "Фискален принтер:");
    });
    // Serve returns false here, as in the other fiscal printer tests; only the quit-label test
    // expects true.
    EXPECT_FALSE(run.main.Serve(true));
    EXPECT_EQ(run.Windows(), std::vector<QString>{"TForm1"});
}

TEST(MainWindow, FiscalPrinterWithoutAPortSays009AndTheSettingsStillOpen) {
    TestOffice office; // tuning.ini has no port and no speed
    OfficeRun run(office);
    // Local mode makes the entry clickable. Without a port, the click shows the 009 notice, then
    // still opens the settings, and the main window returns after them.
    run.shop.SetLocal(true);
    run.dialogs.Then([&](QDialog&) {
        EXPECT_EQ(run.main.EntryTitle(Q("Фискален принтер:"))->cursor().shape(),
                  Qt::PointingHandCursor);
        ClickEntry(run.main, "Фискален принтер:");
    });
    EXPECT_FALSE(run.main.Serve(false));
    const std::vector<QString> expected{"TForm1", "TInfo", "TFiscPrnTuning", "TForm1"};
    EXPECT_EQ(run.Windows(), expected);
    EXPECT_EQ(run.dialogs.shown[1].text, Q("Съобщение 009\nНяма връзка с фискалния принтер!"));
}

TEST(MainWindow, FiscalPrinterOnTheEmulatorIsCheckedBeforeTheSettings) {
    TestOffice office;
    // Its own printer, settings window and main window are built here because the run's printer
    // was created without one; SetTaskWindows wires them as OfficeRun's constructor does.
    office.UsePrinter();
    OfficeRun run(office);
    FiscalPrinter printer(office.NewPrinter());
    TFiscPrnTuning fiscal(run.shop, printer, run.info);
    TForm1 main(run.shop, printer, run.info);
    main.SetTaskWindows(nullptr, &fiscal);
    run.shop.SetLocal(true);
    run.dialogs.Then([&](QDialog&) { ClickEntry(main, "Фискален принтер:"); });
    main.Serve(false);
    EXPECT_EQ(run.Windows(), (std::vector<QString>{"TForm1", "TFiscPrnTuning", "TForm1"}));
    // No notice appears, and the caption shows the emulator answered before the settings opened.
    EXPECT_EQ(printer.Caption(), "FP is On");
}

TEST(MainWindow, EntriesOpenTheirWindowsAndShowTheirPageAfterwards) {
    TestOffice office;
    OfficeRun run(office);
    int kindDuring = -1;
    run.dialogs.Then([&](QDialog&) {
        // Switches the main window to the Movements page before clicking its deliveries entry.
        QTest::mouseClick(run.main.findChild<QLabel*>("SectionMovements"), Qt::LeftButton);
        EXPECT_EQ(run.main.CurrentPage(), TForm1::Movements);
        ClickEntry(run.main, "Доставки:");
    });
    // This callback runs during the notice the deliveries entry opens: the movement kind is 1 and
    // the main window is hidden.
    run.dialogs.Then([&](QDialog&) {
        kindDuring = run.main.MovementKind();
        EXPECT_FALSE(run.main.isVisible()); // the main window steps aside
    });
    run.dialogs.Then([&](QDialog&) {
        EXPECT_EQ(run.main.CurrentPage(), TForm1::Movements);
        // Back in the main window, the page is still Movements and the movement kind is back to 0.
        EXPECT_EQ(run.main.MovementKind(), 0);
        QTest::mouseClick(run.main.findChild<QLabel*>("SectionExpenses2"), Qt::LeftButton);
        ClickEntry(run.main, "Разходи:");
    });
    // Lets the expenses entry's notice close without any check.
    run.dialogs.Then([](QDialog&) {});
    run.dialogs.Then([&](QDialog&) {
        EXPECT_EQ(run.main.CurrentPage(), TForm1::Expenses);
        QTest::mouseClick(run.main.QuitLabel(), Qt::LeftButton);
    });
    EXPECT_TRUE(run.main.Serve(true)); // "ИЗХОД" ends the program
    EXPECT_EQ(kindDuring, 1);
    const std::vector<QString> expected{"TForm1", "TInfo", "TForm1", "TInfo", "TForm1"};
    EXPECT_EQ(run.Windows(), expected);
    EXPECT_EQ(run.dialogs.shown[1].text,
              Q("ТАВРЕН\nТази част на администраторския модул още не е налична в тази версия."));
}

// --- The shop window and the database login ----------------------------------------------------

TEST(AddServerWindow, UsualValuesEnablingAndARefusedNumber) {
    TestOffice office;
    OfficeRun run(office);
    // Registers number 4 first, so the same number typed in the window is refused.
    ServerRegistry(run.session.Admin())
        .Save({0, "4", "Първи", "", "srv", "/p.gdb", "u", "p"}, Mode::Insert);
    bool saveWasEnabled = true, testWasEnabled = true;
    // Save and Test start disabled. Double-clicking a connection field fills its usual value, and
    // that enables Test but not Save until the number and name are filled.
    run.dialogs.Then([&](QDialog&) {
        TAddServer& w = run.addServer;
        saveWasEnabled = w.SaveButton()->isEnabled();
        testWasEnabled = w.TestButton()->isEnabled();
        for (Field f : {Field::Server, Field::Path, Field::User, Field::Password})
            QTest::mouseDClick(w.FieldOf(f), Qt::LeftButton);
        EXPECT_EQ(w.FieldOf(Field::Server)->text(), "Local");
        EXPECT_EQ(w.FieldOf(Field::Path)->text(),
                  QString::fromStdString((office.Home() / "DATA" / "AD.GDB").string()));
        EXPECT_EQ(w.FieldOf(Field::User)->text(), "SYSDBA");
        EXPECT_EQ(w.FieldOf(Field::Password)->text(), "plumtrove");
        EXPECT_EQ(w.FieldOf(Field::Password)->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(w.TestButton()->isEnabled());
        EXPECT_FALSE(w.SaveButton()->isEnabled());
        QTest::keyClicks(w.FieldOf(Field::Number), "4");
        w.FieldOf(Field::Name)->setText(Q("Втори"));
        w.FieldOf(Field::Address)->setText(Q("ул. 1"));
        ASSERT_TRUE(w.SaveButton()->isEnabled());
        // The refused number is tinted and given the focus, with no notice shown.
        w.SaveButton()->click(); // number 4 is taken
        EXPECT_TRUE(w.FieldOf(Field::Number)->styleSheet().contains("#ffc8c8"));
        EXPECT_EQ(w.focusWidget(), w.FieldOf(Field::Number));
        // Typing appends to the "4" already there, making "42"; any change clears the tint.
        QTest::keyClicks(w.FieldOf(Field::Number), "2"); // "42": a change clears the marking
        EXPECT_FALSE(w.FieldOf(Field::Number)->styleSheet().contains("#ffc8c8"));
        w.SaveButton()->click();
    });
    EXPECT_TRUE(run.addServer.Ask(Mode::Insert));
    EXPECT_FALSE(saveWasEnabled);
    EXPECT_FALSE(testWasEnabled);
    // Exactly one notice, message 003, comes out of the two save attempts.
    ASSERT_EQ(run.dialogs.Of("TInfo").size(), 1u);
    EXPECT_TRUE(run.dialogs.Of("TInfo")[0].text.startsWith("Съобщение 003\n"));
    EXPECT_EQ(office.ConfigLine("tuning.ini", 5), "42"); // the local entry wrote its files
}

TEST(DatabaseLoginWindow, DoubleClickFillsAndEnterSavesLinesOneAndTwo) {
    TestOffice office;
    OfficeDialogs dialogs;
    // This test needs no session, so the script is installed directly rather than through
    // OfficeRun.
    shopui::Dialogs::Install(&dialogs);
    TIBLogIn login;
    EXPECT_EQ(login.windowTitle(), "Interbase Login");
    dialogs.Then([&](QDialog&) {
        EXPECT_FALSE(login.OkButton()->isEnabled());
        QTest::mouseDClick(login.User(), Qt::LeftButton);
        EXPECT_EQ(login.User()->text(), "SYSDBA");
        EXPECT_EQ(login.Password()->text(), "plumtrove");
        EXPECT_TRUE(login.OkButton()->isEnabled());
        login.Password()->clear();
        QTest::keyClick(login.Password(), Qt::Key_Return); // saves even so
    });
    EXPECT_TRUE(login.Ask());
    // Esc closes the window without saving, and Ask returns false.
    dialogs.Then([&](QDialog&) { QTest::keyClick(login.User(), Qt::Key_Escape); });
    EXPECT_FALSE(login.Ask());
    // The script is uninstalled before the files are checked and a fresh session is started.
    shopui::Dialogs::Install(nullptr);
    EXPECT_EQ(office.ConfigLine("params.ini", 1), "user_name=SYSDBA");
    EXPECT_EQ(office.ConfigLine("params.ini", 2), "password=");
    // With the empty password saved, a fresh session stops at MissingCredentials.
    EXPECT_EQ(OfficeSession().Start().step, Startup::MissingCredentials);
}

} // namespace
