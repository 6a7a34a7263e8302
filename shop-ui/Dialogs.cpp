/*
 * Runs modal windows and message boxes for real through QDialog::exec and QMessageBox. Current
 * returns the installed object, or else a static default that is built on first use.
 */
#include "Dialogs.h"

#include <QDialog>
#include <QMessageBox>

namespace shopui {

namespace {
Dialogs& Default() {
    static Dialogs dialogs;
    return dialogs;
}
// Not owned: Install only stores the pointer.
Dialogs* installed = nullptr;
} // namespace

int Dialogs::Exec(QDialog& dialog) {
    return dialog.exec();
}

void Dialogs::Message(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

void Dialogs::Critical(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::critical(parent, title, text);
}

Dialogs& Dialogs::Current() {
    return installed ? *installed : Default();
}

void Dialogs::Install(Dialogs* dialogs) {
    installed = dialogs;
}

} // namespace shopui
