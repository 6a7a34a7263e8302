#pragma once
// The pictures of the windows. Each window asks for its bitmaps by file name; a file that
// is missing gives an empty picture and the window works without it. A missing picture never
// ends the program: a till whose theme folder was not installed must still sell.

#include <QPixmap>
#include <QString>

class QLabel;

namespace shopui {

class Theme {
  public:
    // $TAVREN_THEMES, or the themes folder of the installation.
    static QString Folder();
    // The picture, or a null pixmap when the file is missing or unreadable. Names are matched
    // without regard to case, as pictures copied from another system often differ in it.
    static QPixmap Picture(const QString& fileName);
    // Puts the picture on the label (scaled to it); false and an untouched label when missing.
    static bool Show(QLabel* label, const QString& fileName);
    // A fixed-height bar with the picture, empty when it is missing.
    static QLabel* Bar(QWidget* parent, const QString& fileName, int height = 24);
};

} // namespace shopui
