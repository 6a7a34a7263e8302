#pragma once
// The client side of the printer server's automation objects. A proxy object creates its
// automation object through the class factory of its coclass (the bus starts the server on
// the first request), calls the object's methods and releases it when it is destroyed.

#include <QDBusConnection>
#include <QList>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace fpclient {

// A failure status of the server (the port cannot be opened, no Init yet, ...) or of the bus
// (the server cannot be started). The text is what the clients show.
class AutomationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class AutomationObject {
  public:
    AutomationObject(const QDBusConnection& bus, QString service, QString factoryPath,
                     QString interface);
    virtual ~AutomationObject();
    AutomationObject(const AutomationObject&) = delete;
    AutomationObject& operator=(const AutomationObject&) = delete;

    QString ObjectPath() const { return path_; }

  protected:
    // Sends one call and returns its outputs; throws AutomationError on a failure status.
    QList<QVariant> Call(const QString& method, const QList<QVariant>& arguments, int outputs);

  private:
    QDBusConnection bus_;
    QString service_;
    QString factoryPath_;
    QString interface_;
    QString path_;
};

} // namespace fpclient
