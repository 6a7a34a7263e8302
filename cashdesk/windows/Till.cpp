#include "Till.h"

#include "SaleSession.h"
#include "TWaitWindow.h"

#include <QLineEdit>

namespace cashdesk {

Till::Till(SaleSession& session, ShopConnection identification, TWaitWindow& wait)
    : wait_(wait), identification_(session.Operator(), std::move(identification)),
      confirm_(session), sale_(session, wait) {
    identification_.onIdentified = [this](IdentifyResult result) { return Identified(result); };
    identification_.onCancelled = [this] { NotChanged(); };
    sale_.onChangeOperator = [this] { return ChangeOperator(); };
    // The next operator logs in as at the start of the program: no period is open, so nobody
    // takes a till over, and the sale window opens again for whoever logs in.
    sale_.onDayClosed = [this] { ShowIdentification(); };
    sale_.onClosed = [this] {
        identification_.hide();
        if (onEnded) onEnded();
    };
    sale_.FormCreate();
}

void Till::Start() {
    ShowIdentification();
}

void Till::Exit() {
    sale_.Exit();
}

bool Till::Identified(IdentifyResult result) {
    if (result == IdentifyResult::Started) {
        sale_.OperatorStarted();
        return true;
    }
    // A running period: the new operator's rights hold from now on, whether or not he takes
    // the till over.
    sale_.RightsChanged();
    if (confirm_.Ask()) {
        sale_.TakeoverConfirmed();
        return true;
    }
    NotChanged();
    return false;
}

void Till::NotChanged() {
    if (!sale_.Shown()) {
        sale_.Exit(); // no operator at the till yet: the program ends
        return;
    }
    sale_.OperatorNotChanged();
}

bool Till::ChangeOperator() {
    wait_.hide();
    return identification_.ChangeOperator();
}

void Till::ShowIdentification() {
    wait_.hide();
    identification_.ShowForStart();
}

} // namespace cashdesk
