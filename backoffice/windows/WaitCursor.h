#pragma once
// The hourglass while the printer is asked something; the pointer comes back however the task
// ends.

#include <QApplication>
#include <QCursor>

namespace backoffice {

class WaitCursor {
  public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace backoffice
