#pragma once
// What a class factory hands the calls of its objects to.

#include <QList>
#include <QString>
#include <QVariant>

namespace fp {

class AutomationTarget {
  public:
    virtual ~AutomationTarget() = default;
    // Runs one method with inputs that match its signature and returns its outputs; throws
    // for a failure status, whose text the client receives.
    virtual QList<QVariant> Invoke(const QString& method, const QList<QVariant>& inputs) = 0;
};

} // namespace fp
