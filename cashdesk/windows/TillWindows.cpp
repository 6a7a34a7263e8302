#include "TillWindows.h"

#include "TWaitWindow.h"

namespace cashdesk {

// Windows reach each other through this object and only once all of them exist.
TillWindows::TillWindows(SaleSession& s, ShopConnection identificationConnection,
                         TWaitWindow& waitWindow)
    : session(s),
      wait(waitWindow),
      identification(*this, std::move(identificationConnection)),
      sale(*this),
      colWindow(*this),
      payCheck(*this),
      lastBon(*this),
      clientInfo(s),
      message(),
      confirm(s),
      secondTrue(),
      menu() {
    sale.FormCreate();
}

} // namespace cashdesk
