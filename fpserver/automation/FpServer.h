#pragma once
// The server on the bus: one class factory per coclass, the bus names, and the count of live
// objects that decides when a server started by the bus may end. No widgets here; the tray and
// the settings window sit on top.

#include "AutomationServer.h"

#include <QDBusConnection>
#include <QObject>
#include <memory>
#include <vector>

namespace fp {

class FpServer : public QObject {
    Q_OBJECT
  public:
    explicit FpServer(QDBusConnection bus, QObject* parent = nullptr);
    ~FpServer() override;

    // Registers the factories and takes the bus names; false with a reason when another
    // server already owns them or the bus refuses.
    bool Start(QString* error);
    int ObjectCount() const;

  signals:
    void objectCountChanged(int count);

  private:
    QDBusConnection bus_;
    std::vector<std::unique_ptr<ClassFactory>> factories_;
};

} // namespace fp
