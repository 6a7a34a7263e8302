/*
 * Sets up the till's real windows over a test till, with scripted dialogs answering every modal
 * window. The constructor points the themes folder at a path that has no pictures, turns on adding
 * one item per scan and adds two articles; the destructor undoes these steps in reverse order.
 * Start builds the session, then the wait window, then the Till that refers to both. The helpers
 * that reach w work only after Start, or after StartSelling, which also logs in with password
 * 1111.
 */
#include "WindowFixture.h"

#include "ConfigFiles.h"
#include "TLastBonError.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace cashdesk;

namespace windowtest {

QString TillDialogs::MessageText(const QDialog& dialog) const {
    const auto* message = dynamic_cast<const TLastBonError*>(&dialog);
    // Only the till's own message window has text to record; any other dialog gives an empty
    // string.
    return message ? message->Text() : QString();
}

WindowTest::WindowTest() {
    // No theme installed: every window must work without its pictures.
    oldThemes_ = qgetenv("TAVREN_THEMES");
    qputenv("TAVREN_THEMES", QByteArray::fromStdString((till.Home() / "no-themes").string()));
    shopui::Dialogs::Install(&dialogs);
    till.SetTuningLine(shopdata::tuning::ScanAddsOne, "1");
    bread = till.AddArticle({"3800001000012", "A-1", "Хляб", "1.45", "Б", std::nullopt});
    // Bread has no preference and the default stock of 100. Cheese has preference 10 and stock 20,
    // which are the 10 % discount and the 20 in stock that the tests expect.
    cheese = till.AddArticle({"3800001000029", "A-2", "Сирене", "5.00", "Б", "10", "20"});
}

WindowTest::~WindowTest() {
    // The Till holds references to the session and the wait window, so it is destroyed first. The
    // dialogs are uninstalled only after every window is gone.
    w.reset();
    wait.reset();
    session.reset();
    shopui::Dialogs::Install(nullptr);
    if (oldThemes_.isEmpty())
        qunsetenv("TAVREN_THEMES");
    else
        qputenv("TAVREN_THEMES", oldThemes_);
}

void WindowTest::Start(std::unique_ptr<PrinterClient> printer) {
    const StartupConfig config = ReadStartupConfig();
    session.emplace(TillSettings::Load(), config.sale.Attach(), std::move(printer));
    wait = std::make_unique<TWaitWindow>();
    w = std::make_unique<Till>(*session, config.identification, *wait);
    w->Start();
}

void WindowTest::Login(const QString& password) {
    QTest::keyClicks(w->Identification().Password(), password);
    QTest::keyClick(w->Identification().Password(), Qt::Key_Return);
}

void WindowTest::StartSelling() {
    Start();
    Login("1111");
    ASSERT_TRUE(w->Sale().Shown());
}

void WindowTest::Key(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(w->Sale().BarCode(), static_cast<Qt::Key>(key), modifiers);
}

void WindowTest::Scan(const QString& code) {
    QTest::keyClicks(w->Sale().BarCode(), code);
    Key(Qt::Key_Return);
}

QString WindowTest::Cell(int row, int column) const {
    const QAbstractItemModel* model = w->Sale().ReceiptList()->model();
    return model->index(row, column).data().toString();
}

int WindowTest::Rows() const {
    return w->Sale().ReceiptList()->model()->rowCount();
}

std::string WindowTest::Count(const std::string& table) const {
    return till.Scalar("select count(*) from " + table);
}

} // namespace windowtest
