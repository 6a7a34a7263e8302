/*
 * Builds a frameless, top-most panel with the wait picture and a bold, centred label. ShowText
 * centres and paints it at once. ShowFor adds a single-shot timer that hides it again.
 */
#include "TWaitWindow.h"

#include "Theme.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace cashdesk {

TWaitWindow::TWaitWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("TWaitWindow");
    setFixedSize(510, 110);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    picture_ = new QLabel(this);
    shopui::Theme::Show(picture_, "WAIT.bmp");
    layout->addWidget(picture_, 1);
    text_ = new QLabel(this);
    QFont bold = text_->font();
    bold.setBold(true);
    text_->setFont(bold);
    text_->setAlignment(Qt::AlignCenter);
    layout->addWidget(text_, 0, Qt::AlignBottom);
    hideTimer_ = new QTimer(this);
    hideTimer_->setSingleShot(true);
    connect(hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void TWaitWindow::SetText(const QString& text) {
    text_->setText(text);
}

QString TWaitWindow::Text() const {
    return text_->text();
}

void TWaitWindow::ShowText(const QString& text) {
    // A timer left running by an earlier ShowFor is stopped, so it cannot hide the new text early.
    hideTimer_->stop();
    SetText(text);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Example: on a 1024 × 768 screen, the screen centre (511, 383) minus the window's centre
        // (254, 54) moves the window to (257, 329).
        move(area.center() - rect().center());
    }
    show();
    raise();
    repaint();
}

void TWaitWindow::ShowFor(const QString& text, int ms) {
    ShowText(text);
    // The timer is started after ShowText, because ShowText stops it.
    hideTimer_->start(ms);
}

} // namespace cashdesk
