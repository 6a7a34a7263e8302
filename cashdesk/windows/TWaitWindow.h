#pragma once
// The wait window: borderless, always on top, 510 × 110, centred on the screen, the wait picture
// and one bold line of text at the bottom. Shown while the printer is checked and for the three
// seconds a printer message stays.

#include <QWidget>

class QLabel;
class QTimer;

namespace cashdesk {

class TWaitWindow : public QWidget {
  public:
    explicit TWaitWindow(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const;
    // Shows the window centred with the text and paints it at once: the work that follows
    // holds the event loop.
    void ShowText(const QString& text);
    // Shows the text and hides the window after `ms` milliseconds.
    void ShowFor(const QString& text, int ms);

  private:
    QLabel* picture_;
    QLabel* text_;
    QTimer* hideTimer_;
};

} // namespace cashdesk
