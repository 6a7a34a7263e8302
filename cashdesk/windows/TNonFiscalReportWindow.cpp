/*
 * A TReportWindow given its object name, its caption, a true flag and ReadWholeTurnover as the
 * reader of its figures.
 */
#include "TNonFiscalReportWindow.h"

#include "WindowTexts.h"

namespace cashdesk {

TNonFiscalReportWindow::TNonFiscalReportWindow(SaleSession& session)
    : TReportWindow(session, "TNonFiscalReportWindow", text::NonFiscalReportCaption, true,
                    ReadWholeTurnover) {}

} // namespace cashdesk
