#pragma once
// TCSFP7140: one automation object of the coclass CSFP7140. It owns the TFP7140 that its
// client's Init created and turns each call of the interface into the operation of the same
// name: texts from the bus into Windows-1251, tax letters and signs as the printer wants them,
// and the outcome back as the method's outputs.

#include "AutomationCall.h"
#include "AutomationTarget.h"
#include "FP7140.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace fp {

class TCSFP7140 : public AutomationTarget {
  public:
    QList<QVariant> Invoke(const QString& method, const QList<QVariant>& inputs) override;

    TFP7140* Printer() const { return printer_.get(); }

  private:
    TFP7140& Initialised() const;

    std::unique_ptr<TFP7140> printer_;
};

} // namespace fp
