#include "EmulatorWindow.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace fpemu {

namespace {

constexpr int kRefreshMilliseconds = 200;
constexpr int kKeepUpMilliseconds = 1000;
// The height of the sale window's rows below its receipt list on the smallest till screen.
constexpr int kTillBottomRows = 160;

} // namespace

TEmulatorWindow::TEmulatorWindow(const QString& title, std::filesystem::path journal,
                                 std::filesystem::path display)
    : journalPath_(std::move(journal)), displayPath_(std::move(display)),
      paper_(new QPlainTextEdit(this)), display_(new QLabel(this)) {
    setWindowTitle(title);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    display_->setFont(fixed);
    display_->setTextFormat(Qt::PlainText);
    display_->setStyleSheet("QLabel { background: black; color: #3f3; padding: 6px; }");
    display_->setMinimumHeight(display_->fontMetrics().height() * 2 + 12);

    paper_->setReadOnly(true);
    paper_->setFont(fixed);
    paper_->setLineWrapMode(QPlainTextEdit::NoWrap);
    paper_->setStyleSheet("QPlainTextEdit { background: #fffef5; color: black; }");
    paper_->setMinimumWidth(paper_->fontMetrics().horizontalAdvance(QString(44, 'M')));
    paper_->setMinimumHeight(paper_->fontMetrics().height() * 16);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Дисплей на клиента"), this));
    layout->addWidget(display_);
    layout->addWidget(new QLabel(QStringLiteral("Касова лента"), this));
    layout->addWidget(paper_, 1);

    // The printer stands beside the till: the cash station fills the screen, so the window
    // stays above it, at the right edge, below the first lines of a receipt and clear of the
    // till's bottom rows, where its total, the printer switch and the lamp are. On a small
    // screen the paper roll gives up lines rather than cover them.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        const int top = room.top() + room.height() / 4;
        const int bottom = room.bottom() - std::max(room.height() / 5, kTillBottomRows);
        const int frame = frameGeometry().height() - height();
        if (frameGeometry().height() > bottom - top) {
            paper_->setMinimumHeight(paper_->fontMetrics().height() * 8);
            resize(width(), std::max(minimumSizeHint().height(), bottom - top - frame));
        }
        move(room.right() - frameGeometry().width(),
             std::max(room.top(), bottom - frameGeometry().height()));
    }

    connect(&timer_, &QTimer::timeout, this, [this] { Refresh(); });
    timer_.start(kRefreshMilliseconds);
    // Without a window manager nothing keeps the window above the till, which raises itself
    // whenever an operator logs in; the window comes up again once a second.
    connect(&keepUp_, &QTimer::timeout, this, [this] {
        raise();
        QGuiApplication::sync(); // the request goes out now, not with the next repaint
    });
    keepUp_.start(kKeepUpMilliseconds);
    Refresh();
}

void TEmulatorWindow::Refresh() {
    RefreshJournal();
    RefreshDisplay();
}

void TEmulatorWindow::RefreshJournal() {
    QFile file(QString::fromStdString(journalPath_.string()));
    if (!file.open(QIODevice::ReadOnly)) return;
    if (file.size() < journalRead_) {
        paper_->clear();
        journalRead_ = 0;
    }
    if (file.size() == journalRead_) return;
    file.seek(journalRead_);
    QByteArray added = file.readAll();
    // Only whole lines; the rest comes with the next refresh.
    const qsizetype lastLine = added.lastIndexOf('\n');
    if (lastLine < 0) return;
    added.truncate(lastLine + 1);
    journalRead_ += added.size();

    QScrollBar* bar = paper_->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    QTextCursor cursor(paper_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromUtf8(added));
    if (atEnd) bar->setValue(bar->maximum());
    ShowChange();
}

void TEmulatorWindow::RefreshDisplay() {
    QFile file(QString::fromStdString(displayPath_.string()));
    if (!file.open(QIODevice::ReadOnly)) return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    const QString upper = lines.value(0).leftJustified(20, ' ');
    const QString lower = lines.value(1).leftJustified(20, ' ');
    const QString text = upper + '\n' + lower;
    if (text == display_->text()) return;
    display_->setText(text);
    ShowChange();
}

void TEmulatorWindow::ShowChange() {
    // Without a window manager nothing keeps the window above the till; it comes up whenever
    // the printer prints or the display changes. Raising takes no keyboard focus.
    raise();
}

} // namespace fpemu
