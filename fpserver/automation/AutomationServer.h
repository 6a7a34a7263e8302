#pragma once
// The class factory of one coclass on the bus. It serves the factory object
// (/FP7140/<coclass>, CreateInstance and Release) and every automation object it created
// (/FP7140/<coclass>/<n>), checks each call against the checked-in interface description and
// hands it to the object. Objects belong to the bus client that created them; when that client
// leaves the bus, its objects go too.

#include "AutomationTarget.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

namespace fp {

// One interface of the contract, read from its introspection XML.
class InterfaceContract {
  public:
    struct Method {
        QString name;
        QString inputs;  // bus signature of the inputs
        QString outputs; // and of the outputs
        int slot = 0;
    };

    // Reads the first interface of an introspection document; throws on a broken document.
    static InterfaceContract FromXml(const QByteArray& xml);
    static InterfaceContract FromResource(const QString& path);

    QString Name() const { return name_; }
    const Method* Find(const QString& name) const;
    const QList<Method>& Methods() const { return methods_; }
    // The <interface> element as it stands in the document, for introspection.
    QString Xml() const { return xml_; }

  private:
    QString name_;
    QString xml_;
    QList<Method> methods_;
    QHash<QString, int> index_;
};

class ClassFactory : public QDBusVirtualObject {
    Q_OBJECT
  public:
    using Maker = std::function<std::unique_ptr<AutomationTarget>()>;

    ClassFactory(QString factoryPath, InterfaceContract contract, Maker maker,
                 QObject* parent = nullptr);
    ~ClassFactory() override;

    // Registers the factory path (with its sub-paths) on the bus.
    bool Register(QDBusConnection bus);

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;

    int ObjectCount() const { return static_cast<int>(objects_.size()); }

  signals:
    void objectCountChanged(int count);

  private:
    struct Entry {
        QString owner;
        std::unique_ptr<AutomationTarget> object;
    };

    void ClientLeft(const QString& owner);
    void Forget(std::map<quint64, Entry>::iterator it);
    QString PathOf(quint64 id) const;

    QString factoryPath_;
    InterfaceContract contract_;
    Maker maker_;
    std::map<quint64, Entry> objects_;
    quint64 nextId_ = 1;
    QDBusServiceWatcher watcher_;
};

} // namespace fp
