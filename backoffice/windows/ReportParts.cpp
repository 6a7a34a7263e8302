/*
 * Builds the shared pieces of the report windows: the heading block, the date pickers, Enter
 * detection, rows of view buttons, the print and close row, and maximizing. Each function parents
 * its widgets to the given window, so Qt deletes them with it, and the caller's layout decides
 * where they go. AddHead puts the top bar first. AddPrintClose ends with the bottom bar, so it is
 * added last.
 */
#include "ReportParts.h"

#include "ReportTexts.h"

#include "QtDates.h"
#include "Theme.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace backoffice::reportparts {

QLabel* AddHead(QDialog* window, QVBoxLayout* layout, const char* heading) {
    layout->addWidget(shopui::Theme::Bar(window, "bar.bmp"));
    auto* title = new QLabel(heading, window);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    layout->addWidget(title);
    // Left empty here; the returned pointer is how the window later puts the shop's name in.
    auto* shopName = new QLabel(window);
    shopName->setObjectName("ShopName");
    layout->addWidget(shopName);
    return shopName;
}

QDateEdit* DateField(QWidget* parent, const char* objectName) {
    auto* field = new QDateEdit(QDate::currentDate(), parent);
    field->setObjectName(objectName);
    field->setDisplayFormat("dd.MM.yyyy");
    field->setCalendarPopup(true);
    // The upper bound is counted from the day the field is built, so today always lies inside the
    // range.
    field->setDateRange(QDate(2005, 1, 1), QDate::currentDate().addYears(10));
    // Disabled at first; ViewDateField enables it at once, and a filter's field waits for its box
    // to be ticked.
    field->setEnabled(false);
    return field;
}

QDateEdit* ViewDateField(QWidget* parent, const char* objectName) {
    QDateEdit* field = DateField(parent, objectName);
    field->setEnabled(true);
    return field;
}

bool IsEnter(const QEvent* event) {
    // The type is checked before the cast, so only real key presses are read as QKeyEvent.
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

shopdata::Date DateOf(const QDateEdit* field) {
    return shopui::FromQDate(field->date());
}

PrintClose AddPrintClose(QDialog* window, QVBoxLayout* layout, const std::function<void()>& print,
                         int closeResult) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    PrintClose buttons{new QPushButton(reporttext::PrintButton, window),
                       new QPushButton(reporttext::CloseButton, window)};
    buttons.print->setObjectName("Print");
    buttons.close->setObjectName("Close");
    for (QPushButton* b : {buttons.print, buttons.close}) {
        // Without auto-default, a focused button does not take Enter, which stays with the
        // window's fields.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    layout->addLayout(row);
    layout->addWidget(shopui::Theme::Bar(window, "bottom_bar.bmp"));
    QObject::connect(buttons.print, &QPushButton::clicked, window, print);
    // closeResult is captured by value, so the lambda can still use it after this call returns; it
    // tells the window's caller how the window ended.
    QObject::connect(buttons.close, &QPushButton::clicked, window,
                     [window, closeResult] { window->done(closeResult); });
    return buttons;
}

void Maximize(QDialog* window) {
    // With no primary screen the geometry is skipped, but the maximized state is still set.
    if (const QScreen* screen = QApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    // The OR keeps any other state flags the window already has.
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void AddViewButtons(QWidget* window, QVBoxLayout* layout, std::span<const char* const> captions,
                    std::span<const char* const> names, std::span<QPushButton*> buttons,
                    const std::function<void(int)>& chosen) {
    auto* row = new QHBoxLayout;
    // captions.size() drives the loop, so names and buttons must hold at least as many entries as
    // captions.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], window);
        button->setObjectName(names[i]);
        button->setAutoDefault(false);
        buttons[i] = button;
        row->addWidget(button);
        // i is captured by value, so the third button always calls chosen(2).
        QObject::connect(button, &QPushButton::clicked, window,
                         [chosen, i] { chosen(static_cast<int>(i)); });
    }
    row->addStretch();
    layout->addLayout(row);
}

void MarkChosen(std::span<QPushButton* const> buttons, int chosen) {
    // Only the text colour differs. With chosen 1 of three buttons, index 1 turns red and 0 and 2
    // stay white. A chosen of -1, or one beyond the last button, leaves all of them white.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setStyleSheet(
            static_cast<int>(i) == chosen
                ? "QPushButton { color: red; background: #1d3b6e; padding: 3px 12px; }"
                : "QPushButton { color: white; background: #1d3b6e; padding: 3px 12px; }");
}

} // namespace backoffice::reportparts
