#pragma once
// The till's windows, created once at start in the order the till has always created them, and
// kept for the whole run. Each window reaches the others through this object.

#include "TClientInfo.h"
#include "TColWindow.h"
#include "TConfirmForm.h"
#include "TDayClosure.h"
#include "TFiscalQuestion.h"
#include "TIdentification.h"
#include "TLastBon.h"
#include "TLastBonError.h"
#include "TMenuForm.h"
#include "TMonthFiscalClosure.h"
#include "TNonFiscalReportWindow.h"
#include "TPayCheck.h"
#include "TPrimarySum.h"
#include "TReportWindow.h"
#include "TSecondTrue.h"
#include "TTAVREN.h"

namespace cashdesk {

class SaleSession;
class TWaitWindow;

class TillWindows {
  public:
    // `session` holds the till's settings, sale connection and printer; `identification` is
    // the identification window's own connection. The sale window runs its creation steps
    // (printer check at start) before this returns.
    TillWindows(SaleSession& session, ShopConnection identification, TWaitWindow& wait);
    TillWindows(const TillWindows&) = delete;
    TillWindows& operator=(const TillWindows&) = delete;

    SaleSession& session;
    TWaitWindow& wait;

    TIdentification identification;
    TTAVREN sale;
    TColWindow colWindow;
    TReportWindow reportWindow;
    TDayClosure dayClosure;
    TPayCheck payCheck;
    TLastBon lastBon;
    TClientInfo clientInfo;
    TNonFiscalReportWindow nonFiscalReport;
    TLastBonError message;
    TConfirmForm confirm;
    TSecondTrue secondTrue;
    TMonthFiscalClosure monthClosure;
    TFiscalQuestion fiscalQuestion;
    TMenuForm menu;
    TPrimarySum primarySum;
};

} // namespace cashdesk
