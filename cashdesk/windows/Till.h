#pragma once
// The till's flow between its windows: the identification opens the sale window, at start or
// after the takeover of a running period; the sale window hands the till back for an operator
// change and after the day's closure. This object owns the three windows of that flow and decides
// which follows which; each window gets only what it uses and reports what happened.

#include "Identification.h"
#include "TConfirmForm.h"
#include "TIdentification.h"
#include "TTAVREN.h"

#include <functional>

namespace cashdesk {

class SaleSession;
class TWaitWindow;

class Till {
  public:
    // `session` holds the till's settings, sale connection and printer; `identification` is
    // the identification window's own connection. The sale window runs its creation steps
    // (printer check at start) before this returns.
    Till(SaleSession& session, ShopConnection identification, TWaitWindow& wait);
    Till(const Till&) = delete;
    Till& operator=(const Till&) = delete;

    // Shows the identification window: whoever logs in first has the till.
    void Start();
    // Ends the till as "ИЗХОД" does.
    void Exit();

    TIdentification& Identification() { return identification_; }
    TTAVREN& Sale() { return sale_; }

    // Called once the sale window has closed: the program ends.
    std::function<void()> onEnded;

  private:
    // The identification's outcomes; true when the operator who logged in has the till now.
    bool Identified(IdentifyResult result);
    // Nobody new has the till: the program ends at start, the sale goes on otherwise.
    void NotChanged();
    bool ChangeOperator();
    void ShowIdentification();

    TWaitWindow& wait_;
    TIdentification identification_;
    TConfirmForm confirm_;
    TTAVREN sale_;
};

} // namespace cashdesk
