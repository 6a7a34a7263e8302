#include "TillWindows.h"

#include "TWaitWindow.h"

namespace cashdesk {

// Windows reach each other through this object and only once all of them exist.
TillWindows::TillWindows(SaleSession& s, ShopConnection identificationConnection,
                         TWaitWindow& waitWindow)
    : session(s), wait(waitWindow), identification(*this, std::move(identificationConnection)),
      sale(*this), colWindow(*this), reportWindow(s), dayClosure(s), payCheck(*this),
      lastBon(*this), clientInfo(s), nonFiscalReport(s), message(), confirm(s), secondTrue(),
      monthClosure(*this), fiscalQuestion(), menu(), primarySum(*this) {
    sale.FormCreate();
}

} // namespace cashdesk
