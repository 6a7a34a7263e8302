#pragma once
// TCSFP_KENIA: one automation object of the coclass CSFP_KENYA, for printers with the Kenyan
// firmware. It owns the TFP_KENYA that its client's Init created. Most methods are gated on
// the server-wide settings: unless FirmwareType is 4 (and, for the sales, PrinterModel is 0)
// they answer Result false at once, send nothing and leave the last error alone, even before
// Init. Texts go to the printer in Windows-1251 as they are.

#include "AutomationCall.h"
#include "AutomationTarget.h"
#include "FP_KENYA.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace fp {

class TCSFP_KENIA : public AutomationTarget {
  public:
    QList<QVariant> Invoke(const QString& method, const QList<QVariant>& inputs) override;

    TFP_KENYA* Printer() const { return printer_.get(); }

  private:
    std::unique_ptr<TFP_KENYA> printer_;
};

} // namespace fp
