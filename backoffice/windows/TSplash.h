#pragma once
// The start-up splash: borderless, always on top, 510 × 90, black, the product picture in the
// middle and a red line of text. Shown while the program opens its databases; the
// identification window closes it when it first appears.

#include <QWidget>

class QLabel;

namespace backoffice {

class TSplash : public QWidget {
  public:
    explicit TSplash(QWidget* parent = nullptr);

    // Centred on the screen and painted at once: the work that follows holds the event loop.
    void ShowCentred();
    QString Text() const;

  private:
    QLabel* text_;
};

} // namespace backoffice
