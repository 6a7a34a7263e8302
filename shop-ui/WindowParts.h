#pragma once
// Pieces the small windows share: the row of OK and "Отказ" buttons above the bottom bar,
// amounts in a typewriter face, the numeric pad's movement through a list, and the look of a
// read-only list of rows.

#include <array>
#include <functional>

class QDialog;
class QEvent;
class QObject;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace shopui {
class TableModel;
}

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

// A list of rows that is only read: whole rows are selected, one at a time, nothing is edited
// in place, no row numbers, and the columns sized by `model` (already the view's model).
void ShowRowList(QTableView& view, TableModel& model);

// The keys of a menu list: Enter runs `choose`, numeric-pad 2 and 8 move as above. True when
// `event` was a key press of the list that it used.
bool MenuListKey(QListWidget* list, QObject* watched, QEvent* event,
                 const std::function<void()>& choose);

// The keys of a list of records (the operator places): Enter runs `edit`; Del and the numeric
// pad's decimal key run `clear`; numeric-pad 2 and 8 move as above. True when `key` was one of
// them.
bool RecordListKey(QListWidget* list, const QKeyEvent* key, const std::function<void()>& edit,
                   const std::function<void()>& clear);

// The eight header and footer lines of the printer's settings windows: two groups, header lines
// 1-6 and footer lines 1-2, each field named "Line0".."Line7", as long as a printed line and wide
// enough to show one. Enter in a field runs `enter`. The fields in line order.
std::array<QLineEdit*, 8> AddHeaderFooterLines(QDialog* dialog, QVBoxLayout* layout,
                                               const char* headerTitle, const char* footerTitle,
                                               const char* lineWord,
                                               const std::function<void()>& enter);

} // namespace shopui::parts
