/*
 * Wraps one automation object of the printer server. The constructor asks the class factory at the
 * given path for a new instance and keeps the object path it returns; Call sends each method to
 * that path on the given interface and checks the reply's kind and output count; the destructor
 * asks the factory to release the path. Calls block with the contract's long timeout and failures
 * become AutomationError carrying the bus's error text.
 */
#include "AutomationClient.h"

#include "AutomationContract.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace fpclient {

namespace {

QDBusMessage Send(QDBusConnection& bus, const QDBusMessage& message) {
    // QDBus::Block waits without running the event loop, so no other events are handled while a
    // printer call is pending.
    return bus.call(message, QDBus::Block, fpcontract::CallTimeoutMs);
}

[[noreturn]] void Fail(const QDBusMessage& reply) {
    throw AutomationError(reply.errorMessage().toStdString());
}

} // namespace

AutomationObject::AutomationObject(const QDBusConnection& bus, QString service, QString factoryPath,
                                   QString interface)
    : bus_(bus), service_(std::move(service)), factoryPath_(std::move(factoryPath)),
      interface_(std::move(interface)) {
    // A connection that is not up would fail each call; the reason is reported once, here.
    if (!bus_.isConnected())
        throw AutomationError("No connection to the session bus: " +
                              bus_.lastError().message().toStdString());
    const QDBusMessage reply = Send(
        bus_, QDBusMessage::createMethodCall(service_, factoryPath_,
                                             QString::fromLatin1(fpcontract::InterfaceClassFactory),
                                             QStringLiteral("CreateInstance")));
    // The factory must answer with exactly one argument, the new object's path; an error reply
    // turns into AutomationError with its message.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) Fail(reply);
    path_ = reply.arguments().at(0).value<QDBusObjectPath>().path();
}

AutomationObject::~AutomationObject() {
    // Without an answer the server frees the object when our connection goes anyway.
    QDBusMessage release = QDBusMessage::createMethodCall(
        service_, factoryPath_, QString::fromLatin1(fpcontract::InterfaceClassFactory),
        QStringLiteral("Release"));
    release << QVariant::fromValue(QDBusObjectPath(path_));
    // Five seconds at most, and the reply is ignored, so destruction never throws.
    bus_.call(release, QDBus::Block, 5000);
}

QList<QVariant> AutomationObject::Call(const QString& method, const QList<QVariant>& arguments,
                                       int outputs) {
    QDBusMessage call = QDBusMessage::createMethodCall(service_, path_, interface_, method);
    call.setArguments(arguments);
    const QDBusMessage reply = Send(bus_, call);
    if (reply.type() != QDBusMessage::ReplyMessage) Fail(reply);
    // A reply with the wrong number of outputs, for example two where one was expected, is refused
    // with the method's name.
    if (reply.arguments().size() != outputs)
        throw AutomationError("Unexpected answer to " + method.toStdString());
    return reply.arguments();
}

} // namespace fpclient
