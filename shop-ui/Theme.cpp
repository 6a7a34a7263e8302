/*
 * Finds theme pictures in one folder and puts them on labels: Picture looks the file up by name,
 * Show and Bar build on it, and each gives an empty result instead of failing when a file is
 * missing.
 */
#include "Theme.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace shopui {

QString Theme::Folder() {
    const QByteArray env = qgetenv("TAVREN_THEMES");
    // An empty variable counts as unset, so the built-in folder is used.
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QStringLiteral(TAVREN_DEFAULT_THEMES);
}

QPixmap Theme::Picture(const QString& fileName) {
    const QDir folder(Folder());
    if (!folder.exists()) return {};
    QString path = folder.filePath(fileName);
    // Only when the exact name is absent is the folder listed; the first entry matching without
    // regard to case wins.
    if (!QFileInfo::exists(path)) {
        path.clear();
        const auto entries = folder.entryList(QDir::Files);
        for (const QString& entry : entries)
            if (entry.compare(fileName, Qt::CaseInsensitive) == 0) {
                path = folder.filePath(entry);
                break;
            }
        if (path.isEmpty()) return {};
    }
    QPixmap picture;
    if (!picture.load(path)) return {};
    return picture;
}

bool Theme::Show(QLabel* label, const QString& fileName) {
    const QPixmap picture = Picture(fileName);
    if (picture.isNull()) return false;
    label->setPixmap(picture);
    label->setScaledContents(true);
    return true;
}

QLabel* Theme::Bar(QWidget* parent, const QString& fileName, int height) {
    auto* bar = new QLabel(parent);
    bar->setFixedHeight(height);
    if (!Show(bar, fileName)) bar->hide(); // no picture: the bar takes no room
    return bar;
}

} // namespace shopui
