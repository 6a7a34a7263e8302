#include "WindowFixture.h"

#include "ConfigFiles.h"
#include "TLastBonError.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace cashdesk;

namespace windowtest {

int ScriptedDialogs::Exec(QDialog& dialog) {
    Shown entry{dialog.objectName(), dialog.windowTitle(), {}};
    if (auto* message = dynamic_cast<TLastBonError*>(&dialog)) entry.text = message->Text();
    shown.push_back(entry);
    dialog.setResult(QDialog::Rejected);
    if (answers.empty()) return QDialog::Rejected;
    Answer answer = std::move(answers.front());
    answers.pop_front();
    dialog.show();
    answer(dialog);
    dialog.hide();
    return dialog.result();
}

void ScriptedDialogs::Message(QWidget*, const QString& title, const QString& text) {
    shown.push_back({"message box", title, text});
}

void ScriptedDialogs::Critical(QWidget*, const QString& title, const QString& text) {
    shown.push_back({"error box", title, text});
}

std::vector<ScriptedDialogs::Shown> ScriptedDialogs::Of(const QString& window) const {
    std::vector<Shown> found;
    for (const Shown& s : shown)
        if (s.window == window) found.push_back(s);
    return found;
}

ScriptedDialogs::Answer TypeAndEnter(const char* field, const QString& text) {
    return [field, text](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr) << field;
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

ScriptedDialogs::Answer Press(const char* button) {
    return [button](QDialog& dialog) {
        auto* b = dialog.findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    };
}

WindowTest::WindowTest() {
    // No theme installed: every window must work without its pictures.
    oldThemes_ = qgetenv("TAVREN_THEMES");
    qputenv("TAVREN_THEMES", QByteArray::fromStdString((till.Home() / "no-themes").string()));
    Dialogs::Install(&dialogs);
    till.SetTuningLine(shopdata::tuning::ScanAddsOne, "1");
    bread = till.AddArticle({"3800001000012", "A-1", "Хляб", "1.45", "Б", std::nullopt});
    cheese = till.AddArticle({"3800001000029", "A-2", "Сирене", "5.00", "Б", "10", "20"});
}

WindowTest::~WindowTest() {
    w.reset();
    wait.reset();
    session.reset();
    Dialogs::Install(nullptr);
    if (oldThemes_.isEmpty())
        qunsetenv("TAVREN_THEMES");
    else
        qputenv("TAVREN_THEMES", oldThemes_);
}

void WindowTest::Start(std::unique_ptr<PrinterClient> printer) {
    const StartupConfig config = ReadStartupConfig();
    session.emplace(TillSettings::Load(), config.sale.Attach(), std::move(printer));
    wait = std::make_unique<TWaitWindow>();
    w = std::make_unique<TillWindows>(*session, config.identification, *wait);
    w->identification.show();
}

void WindowTest::Login(const QString& password) {
    QTest::keyClicks(w->identification.Password(), password);
    QTest::keyClick(w->identification.Password(), Qt::Key_Return);
}

void WindowTest::StartSelling() {
    Start();
    Login("1111");
    ASSERT_TRUE(w->sale.Shown());
}

void WindowTest::Key(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(w->sale.BarCode(), static_cast<Qt::Key>(key), modifiers);
}

void WindowTest::Scan(const QString& code) {
    QTest::keyClicks(w->sale.BarCode(), code);
    Key(Qt::Key_Return);
}

QString WindowTest::Cell(int row, int column) const {
    const QTableWidgetItem* item = w->sale.ReceiptList()->item(row, column);
    return item ? item->text() : QString();
}

int WindowTest::Rows() const {
    return w->sale.ReceiptList()->rowCount();
}

std::string WindowTest::Count(const std::string& table) const {
    return till.Scalar("select count(*) from " + table);
}

} // namespace windowtest
