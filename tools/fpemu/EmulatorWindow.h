#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <filesystem>

// A small window beside the emulator: the paper journal as it grows and the customer display.
// It only reads the two files the printer writes, so it needs nothing from the serving thread.
namespace fpemu {

class TEmulatorWindow : public QWidget {
  public:
    TEmulatorWindow(const QString& title, std::filesystem::path journal,
                    std::filesystem::path display);

  private:
    void Refresh();
    void RefreshJournal();
    void RefreshDisplay();
    void ShowChange();

    std::filesystem::path journalPath_;
    std::filesystem::path displayPath_;
    qint64 journalRead_ = 0;
    QPlainTextEdit* paper_;
    QLabel* display_;
    QTimer timer_;
    QTimer keepUp_;
};

} // namespace fpemu
