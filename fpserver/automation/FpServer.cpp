/*
 * Runs the server's side of the bus. It holds one ClassFactory for each of the two coclasses, each
 * built from its interface contract in the resources and a creator for its automation object.
 * Start claims the bus names, and the destructor releases them. A count change in any factory is
 * re-emitted as the total over all factories.
 */
#include "FpServer.h"

#include "AutomationContract.h"
#include "CSFP7140Object.h"
#include "CSFP_KENIAObject.h"
#include "ServerRegistry.h"

#include <QDBusError>

namespace fp {

FpServer::FpServer(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {
    factories_.push_back(std::make_unique<ClassFactory>(
        QString::fromLatin1(fpcontract::FactoryCSFP7140),
        InterfaceContract::FromResource(QStringLiteral(":/contract/FP7140.ICSFP7140.xml")),
        [] { return std::make_unique<TCSFP7140>(); }));
    factories_.push_back(std::make_unique<ClassFactory>(
        QString::fromLatin1(fpcontract::FactoryCSFP_KENYA),
        InterfaceContract::FromResource(QStringLiteral(":/contract/FP7140.ICSFP_KENYA.xml")),
        [] { return std::make_unique<TCSFP_KENIA>(); }));
    // The lambda recomputes the sum over all factories rather than passing on the one factory's
    // own figure.
    for (auto& factory : factories_)
        connect(factory.get(), &ClassFactory::objectCountChanged, this,
                [this] { emit objectCountChanged(ObjectCount()); });
}

FpServer::~FpServer() {
    for (const QString& name : ServerBusNames())
        bus_.unregisterService(name);
}

bool FpServer::Start(QString* error) {
    if (!bus_.isConnected()) {
        if (error) *error = QStringLiteral("No session bus: ") + bus_.lastError().message();
        return false;
    }
    for (auto& factory : factories_) {
        if (!factory->Register(bus_)) {
            if (error) *error = QStringLiteral("Cannot register the class factories.");
            return false;
        }
    }
    // The names are claimed only after every factory has registered. A failure returns at once and
    // leaves whatever was already registered in place.
    for (const QString& name : ServerBusNames()) {
        if (!bus_.registerService(name)) {
            if (error)
                *error = QStringLiteral("The bus name %1 is taken: is another fpserver running? %2")
                             .arg(name, bus_.lastError().message());
            return false;
        }
    }
    return true;
}

int FpServer::ObjectCount() const {
    int count = 0;
    for (const auto& factory : factories_)
        count += factory->ObjectCount();
    return count;
}

} // namespace fp
