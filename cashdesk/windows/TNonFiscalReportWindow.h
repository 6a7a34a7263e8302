#pragma once
// The day's whole turnover (Ctrl+F4): every receipt of the open period, printed or not, the
// till float, the expenses paid out of the till and what the till should hold.

#include "TReportWindow.h"

namespace cashdesk {

class TNonFiscalReportWindow : public TReportWindow {
  public:
    explicit TNonFiscalReportWindow(SaleSession& session);
};

} // namespace cashdesk
