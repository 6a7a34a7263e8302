/*
 * The splash is a borderless top-level window that stays on top, with red text on black. It shows
 * the product picture when one is found and a line of text, and it places itself at the screen
 * centre.
 */
#include "TSplash.h"

#include "SessionTexts.h"

#include "Theme.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace backoffice {

TSplash::TSplash(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("TSplash");
    setFixedSize(510, 90);
    // Without auto-fill the black window colour of the palette would not be painted.
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::red);
    setPalette(black);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* picture = new QLabel(this);
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap product = shopui::Theme::Picture("WAIT.bmp");
    // A missing picture leaves the label empty, and only the text shows.
    if (!product.isNull())
        picture->setPixmap(product.scaled(500, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    layout->addWidget(picture, 1);
    text_ = new QLabel(text::Splash, this);
    text_->setObjectName("Text");
    QFont bold = text_->font();
    bold.setBold(true);
    text_->setFont(bold);
    text_->setAlignment(Qt::AlignCenter);
    layout->addWidget(text_);
}

void TSplash::ShowCentred() {
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    raise();
    repaint();
}

QString TSplash::Text() const {
    return text_->text();
}

} // namespace backoffice
