/*
 * Serves one coclass on the bus through a virtual object. InterfaceContract parses an interface
 * description into method signatures, and ClassFactory uses it to route each incoming message.
 * Calls on the factory path create or release objects, which objects_ keeps under a rising id
 * together with the bus name of the client that created them. Calls on a child path are checked
 * for owner and signature before they reach that object's Invoke. A service watcher drops a
 * client's objects when its name leaves the bus, and each change in the object count is signalled.
 */
#include "AutomationServer.h"

#include "AutomationContract.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QXmlStreamReader>
#include <stdexcept>

// The interface descriptions are compiled into the library; a static library needs their
// registration pulled in by hand.
static void InitContractResources() {
    Q_INIT_RESOURCE(contract);
}

namespace fp {

InterfaceContract InterfaceContract::FromXml(const QByteArray& xml) {
    InterfaceContract contract;
    QXmlStreamReader reader(xml);
    Method* method = nullptr;
    qint64 interfaceStart = -1;
    // depth counts open elements; interfaceDepth holds the depth of the first interface while it
    // is open and becomes -2 afterwards, so methods of later interfaces are ignored.
    int depth = 0, interfaceDepth = -1;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const auto name = reader.name();
            const auto attrs = reader.attributes();
            if (name == u"interface" && contract.name_.isEmpty()) {
                contract.name_ = attrs.value("name").toString();
                interfaceDepth = depth;
                // Offset of "<interface": the reader stands just after the start tag.
                interfaceStart = xml.lastIndexOf("<interface", reader.characterOffset());
            } else if (interfaceDepth > 0 && name == u"method") {
                contract.methods_.append({attrs.value("name").toString(), {}, {}, 0});
                // This pointer into methods_ stays valid until the next append, which only comes
                // with a later method element, after this method's end tag has cleared it.
                method = &contract.methods_.last();
            } else if (method && name == u"arg") {
                const QString type = attrs.value("type").toString();
                (attrs.value("direction") == u"out" ? method->outputs : method->inputs) += type;
            } else if (method && name == u"annotation" && attrs.value("name") == u"FP7140.Slot") {
                // A non-numeric value gives 0, the same as a method without the annotation.
                method->slot = attrs.value("value").toInt();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == u"method") method = nullptr;
            if (depth == interfaceDepth && reader.name() == u"interface") {
                contract.xml_ = QString::fromUtf8(
                    xml.mid(interfaceStart, reader.characterOffset() - interfaceStart));
                interfaceDepth = -2; // only the first interface
            }
            --depth;
        }
    }
    // Also thrown when the document holds no interface at all, in which case the reader's error
    // text is empty.
    if (reader.hasError() || contract.name_.isEmpty())
        throw std::runtime_error("Broken interface description: " +
                                 reader.errorString().toStdString());
    // The index is built after parsing, when methods_ no longer grows; if two methods share a
    // name, the later one wins in Find.
    for (int k = 0; k < contract.methods_.size(); ++k)
        contract.index_.insert(contract.methods_[k].name, k);
    return contract;
}

InterfaceContract InterfaceContract::FromResource(const QString& path) {
    // The resources are registered by this static's initialisation on the first call only.
    static const bool registered = (InitContractResources(), true);
    Q_UNUSED(registered);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Missing interface description " + path.toStdString());
    return FromXml(file.readAll());
}

const InterfaceContract::Method* InterfaceContract::Find(const QString& name) const {
    const auto it = index_.constFind(name);
    // The pointer points into methods_ and is valid only while this contract lives unchanged.
    return it == index_.constEnd() ? nullptr : &methods_[*it];
}

ClassFactory::ClassFactory(QString factoryPath, InterfaceContract contract, Maker maker,
                           QObject* parent)
    : QDBusVirtualObject(parent), factoryPath_(std::move(factoryPath)),
      contract_(std::move(contract)), maker_(std::move(maker)) {
    watcher_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &ClassFactory::ClientLeft);
}

ClassFactory::~ClassFactory() = default;

bool ClassFactory::Register(QDBusConnection bus) {
    // The watcher needs the connection before it can watch any client.
    watcher_.setConnection(bus);
    // SubPath makes this one object receive the calls for every path below the factory path as
    // well.
    return bus.registerVirtualObject(factoryPath_, this, QDBusConnection::SubPath);
}

QString ClassFactory::PathOf(quint64 id) const {
    return factoryPath_ + "/" + QString::number(id);
}

void ClassFactory::Forget(std::map<quint64, Entry>::iterator it) {
    // Copied before the erase, which destroys the entry and the object it owns.
    const QString owner = it->second.owner;
    objects_.erase(it);
    bool ownerHasMore = false;
    for (const auto& [id, entry] : objects_)
        ownerHasMore = ownerHasMore || entry.owner == owner;
    // The watch is dropped only with the owner's last object, so a client that still has objects
    // is cleaned up when it leaves.
    if (!ownerHasMore) watcher_.removeWatchedService(owner);
    emit objectCountChanged(ObjectCount());
}

void ClassFactory::ClientLeft(const QString& owner) {
    bool any = false;
    for (auto it = objects_.begin(); it != objects_.end();) {
        if (it->second.owner == owner) {
            it = objects_.erase(it);
            any = true;
        } else {
            ++it;
        }
    }
    watcher_.removeWatchedService(owner);
    // A client that leaves with no objects here causes no signal.
    if (any) emit objectCountChanged(ObjectCount());
}

bool ClassFactory::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    QDBusConnection bus(connection);
    const QString path = message.path();
    const QString member = message.member();
    // Both helpers send the answer themselves and return true to mark the message handled;
    // returning false leaves it unhandled.
    auto reply = [&](const QList<QVariant>& outputs) {
        QDBusMessage r = message.createReply(outputs);
        bus.send(r);
        return true;
    };
    auto error = [&](const QString& name, const QString& text) {
        bus.send(message.createErrorReply(name, text));
        return true;
    };
    const QString unexpected = QString::fromLatin1(fpcontract::ErrorUnexpected);

    if (path == factoryPath_) {
        // A call without an interface name is accepted, as the bus allows.
        if (!message.interface().isEmpty() &&
            message.interface() != QLatin1String(fpcontract::InterfaceClassFactory))
            return false;
        if (member == u"CreateInstance" && message.signature().isEmpty()) {
            // Ids only grow, so a released object's path is not handed out again while this
            // factory lives.
            const quint64 id = nextId_++;
            const QString owner = message.service();
            objects_[id] = Entry{owner, maker_()};
            // Each owner is watched once, however many objects it creates.
            if (!watcher_.watchedServices().contains(owner)) watcher_.addWatchedService(owner);
            emit objectCountChanged(ObjectCount());
            return reply({QVariant::fromValue(QDBusObjectPath(PathOf(id)))});
        }
        if (member == u"Release" && message.signature() == u"o") {
            const QString target = message.arguments().at(0).value<QDBusObjectPath>().path();
            for (auto it = objects_.begin(); it != objects_.end(); ++it) {
                if (PathOf(it->first) != target) continue;
                // Only the creating client may release an object.
                if (it->second.owner != message.service())
                    return error(unexpected, "The object belongs to another client.");
                Forget(it);
                return reply({});
            }
            // A path that matches no live object, including a released one, is refused.
            return error(unexpected, "No such object: " + target);
        }
        return false;
    }

    const QString prefix = factoryPath_ + "/";
    if (!path.startsWith(prefix)) return false;
    if (!message.interface().isEmpty() && message.interface() != contract_.Name()) return false;
    bool numeric = false;
    // A path ending in something like "12x" is not numeric and is refused as an unknown object, as
    // is a released id.
    const quint64 id = path.mid(prefix.size()).toULongLong(&numeric);
    const auto it = numeric ? objects_.find(id) : objects_.end();
    if (it == objects_.end())
        return error(QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
                     "No such object: " + path);
    // An object prints on its owner's receipt: a second till program on the same bus must not
    // drive it, even knowing its path.
    if (it->second.owner != message.service())
        return error(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                     "The object " + path + " belongs to another client.");
    const InterfaceContract::Method* method = contract_.Find(member);
    if (!method) return false;
    // The whole input signature must match: a method declared as "id" but called with "i" gets "X
    // takes (id), not (i)".
    if (message.signature() != method->inputs)
        return error(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                     QStringLiteral("%1 takes (%2), not (%3)")
                         .arg(member, method->inputs, message.signature()));
    try {
        // Any exception from Invoke becomes an E_UNEXPECTED error carrying its text, and no
        // outputs are sent.
        return reply(it->second.object->Invoke(member, message.arguments()));
    } catch (const std::exception& e) {
        return error(unexpected, QString::fromUtf8(e.what()));
    }
}

QString ClassFactory::introspect(const QString& path) const {
    if (path == factoryPath_) {
        // The factory's own interface is read from the resource once and shared by all factories.
        static const QString factoryXml =
            InterfaceContract::FromResource(QStringLiteral(":/contract/FP7140.ClassFactory.xml"))
                .Xml() +
            "\n";
        QString xml = factoryXml;
        for (const auto& [id, entry] : objects_)
            xml += QStringLiteral("  <node name=\"%1\"/>\n").arg(id);
        return xml;
    }
    // Every other path below the factory is answered with the coclass interface.
    return contract_.Xml() + "\n";
}

} // namespace fp
