/*
 * Shows a caught exception's what() text in the current Dialogs error box, with the application's
 * display name as its caption.
 */
#include "Guarded.h"

#include "Dialogs.h"

#include <QGuiApplication>

namespace shopui {

void ShowFailure(QWidget* parent, const std::exception& failure) {
    Dialogs::Current().Critical(parent, QGuiApplication::applicationDisplayName(),
                                QString::fromStdString(failure.what()));
}

} // namespace shopui
