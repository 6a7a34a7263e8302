#pragma once
// Pieces every report window of the back office is built of: the top with the heading and the
// shop's name, the date pickers of the filters, the "Принт" and "Затвори" row at the bottom.

#include "RegionalFormats.h"

#include <functional>
#include <span>

class QDateEdit;
class QHBoxLayout;
class QDialog;
class QEvent;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace backoffice::reportparts {

// The bar, the heading in bold and a label for the shop's name (object name "ShopName"),
// returned for the window to fill when it is shown.
QLabel* AddHead(QDialog* window, QVBoxLayout* layout, const char* heading);

// A date picker of a filter: "dd.MM.yyyy" with a calendar, from 01.01.2005 (the shop's first
// year) up to ten years ahead so that today can always be picked, today at first, usable only
// once its box is ticked.
QDateEdit* DateField(QWidget* parent, const char* objectName);
// A date picker of a chart's view ("Дата", a comparison line's date): as DateField, but usable
// at once, since Enter in it and a changed date work on the view.
QDateEdit* ViewDateField(QWidget* parent, const char* objectName);
// The picker's date as the reports take it.
shopdata::Date DateOf(const QDateEdit* field);

// A key press of Enter or of the numeric pad's Enter.
bool IsEnter(const QEvent* event);

// A row of buttons choosing what the window shows (a view or a page), one per caption, each
// with its object name from `names`, into `buttons`; a click calls `chosen` with the button's
// index. None is a default button.
void AddViewButtons(QWidget* window, QVBoxLayout* layout, std::span<const char* const> captions,
                    std::span<const char* const> names, std::span<QPushButton*> buttons,
                    const std::function<void(int)>& chosen);
// The caption of the chosen button red, the others white, on the theme's dark blue so that
// white can be read.
void MarkChosen(std::span<QPushButton* const> buttons, int chosen);

// "Принт" (object name "Print") and "Затвори" ("Close") at the right of a row of their own,
// then the bottom bar. Neither is a default button: Enter belongs to the window's fields.
// "Принт" runs `print`; "Затвори" ends the window with `closeResult`.
struct PrintClose {
    QPushButton* print;
    QPushButton* close;
};
PrintClose AddPrintClose(QDialog* window, QVBoxLayout* layout, const std::function<void()>& print,
                         int closeResult = 0);

// The window over the whole screen, maximized: a report wants every line it can show.
void Maximize(QDialog* window);

} // namespace backoffice::reportparts
