#pragma once
// Pieces the small windows share: the row of OK and "Отказ" buttons above the bottom bar,
// amounts in a typewriter face, and the numeric pad's movement through a list.

#include <functional>

class QDialog;
class QEvent;
class QObject;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace shopui::parts {

struct Buttons {
    QPushButton* ok = nullptr;
    QPushButton* secondOk = nullptr; // only when asked for; it takes no Enter of its own
    QPushButton* cancel = nullptr;   // rejects the dialog; takes no Enter of its own
};
// Adds the buttons ("OK", "ReportOK", "Cancel" by object name) and then the bottom bar. The
// caller decides what OK does and how Enter reaches it.
Buttons AddOkCancel(QDialog* dialog, QVBoxLayout* layout, bool secondOk = false);

// An amount label ("Turnover", ...) whose digits line up by the decimal point.
QLabel* AmountLabel(QWidget* parent, const char* objectName);

// Numeric-pad 2 and 8: the next and the previous row, wrapping around at both ends. True
// when the key was one of them.
bool MoveByNumericPad(QListWidget* list, const QKeyEvent* key);

// The keys of a menu list: Enter runs `choose`, numeric-pad 2 and 8 move as above. True when
// `event` was a key press of the list that it used.
bool MenuListKey(QListWidget* list, QObject* watched, QEvent* event,
                 const std::function<void()>& choose);

} // namespace shopui::parts
