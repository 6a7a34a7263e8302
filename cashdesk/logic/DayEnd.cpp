#include "DayEnd.h"

#include "CashdeskTexts.h"
#include "Columns.h"

#include "RegionalFormats.h"

namespace cashdesk {

using namespace shopdata;

DayClosureResult CloseDay(Database& db, const OperatorContext& op, const TillSettings& till) {
    // A till closing a receipt now either has committed (its movements are archived below) or
    // waits until this closure is committed and then opens the next period.
    return shoplogic::RunPeriodBooking(db, [&](Transaction& tx, const auto&) {
        DayClosureResult result;

        if (auto open = shoplogic::ReadUnfinishedTurnover(tx)) {
            result.reportId = open->reportId;
            tx.Execute("UPDATE REPORTS SET FINISHED = 'FINISHED', R_TIME = ? WHERE REPORT_ID = ?",
                       {FormatTime(CurrentTime()), result.reportId});
        } else {
            result.newRecord = true;
            result.reportId = AppendThroughInsertProcedure(tx, "REPORTS",
                                                           {{"NONFISCALREPORT", Decimal(0, 2)},
                                                            {"OPERATOR_ID", op.number},
                                                            {"TEAM", 1},
                                                            {"R_DATE", Today()},
                                                            {"R_TIME", FormatTime(CurrentTime())},
                                                            {"FINISHED", "FINISHED"}});
        }

        // Lock the sheet as it stands, then archive and empty exactly those rows: a row another
        // station adds meanwhile stays for the next period instead of vanishing unarchived.
        tx.Execute("UPDATE AVAILABILITY_TEMP SET ID = ID");
        auto last = tx.QueryFirst("SELECT MAX(ID) FROM AVAILABILITY_TEMP");
        if (!last || (*last)[0].IsNull()) return result;
        const std::int64_t upTo = (*last)[0].AsInt();
        // ITEM_ID is a text in the sheet and a number in the archive; a text that is no
        // number must not make the closure impossible, so it is archived empty.
        result.archived = static_cast<std::int64_t>(tx.ExecuteCounting(
            "INSERT INTO AVAILABILITY_REPORT (ADATE, BARCODE, TITLE, DESCRIPTION, HAVE, INCOMM, "
            "OUTCOING, TAKENAME, BROKE, PAYED, SOLDED, PERSONAL, REMIND, NUM, MONEY, ARTNUM, "
            "ITEM_ID, MAGAZIN_ID) "
            "SELECT ADATE, BARCODE, TITLE, DESCRIPTION, HAVE, INCOMM, OUTGOING, TAKENAME, BROKE, "
            "PAYED, SOLDED, PERSONAL, REMIND, NUM, NULL, ARTNUM, "
            "CASE WHEN TRIM(ITEM_ID) SIMILAR TO '[0-9]{1,9}' THEN CAST(TRIM(ITEM_ID) AS INTEGER) "
            "END, NULL FROM AVAILABILITY_TEMP WHERE ID <= ? ORDER BY ID",
            {upTo}));
        tx.Execute("DELETE FROM AVAILABILITY_TEMP WHERE ID <= ?", {upTo});
        return result;
    });
}

bool DayReport(PrinterPanel& panel, PrinterClient& printer, const TillSettings& till,
               int& closure) {
    closure = 1;
    if (!panel.switchOn) return false;
    printer.SetLine(till);
    printer.BeginSeries();
    panel.RunStatusCheck(printer);
    if (!panel.stateOk) return false;
    return printer.DailyReport(0, closure);
}

std::optional<Refusal> OperatorsReport(PrinterClient& printer, const TillSettings& till) {
    if (!till.fiscalPrinter)
        return Refusal{text::FirstMessageCaption, text::OperatorsReportNoPrinter};
    printer.SetLine(till);
    printer.BeginSeries();
    printer.Init();
    int closure = 1;
    printer.DailyReport(3, closure);
    return std::nullopt;
}

std::string ShortenedYear(const std::string& year) {
    return year.size() > 2 ? year.substr(2) : year;
}

std::string PeriodDate::Text() const {
    return day + "." + month + "." + year;
}

std::optional<Refusal> PrintPeriodReport(PrinterPanel& panel, PrinterClient& printer,
                                         const TillSettings& till, PeriodDate from, PeriodDate to) {
    from.year = ShortenedYear(from.year);
    to.year = ShortenedYear(to.year);
    if (!till.fiscalPrinter || !panel.switchOn)
        return Refusal{text::FirstMessageCaption, text::PeriodReportNoPrinter};
    printer.SetLine(till);
    printer.BeginSeries();
    // A complaint of the printer is shown, and the report is asked for all the same.
    const std::string status = printer.StatusCheck();
    if (!status.empty()) printer.ShowError(status);
    printer.PrintFiscalMemoryByDates(from.Text(), to.Text());
    return std::nullopt;
}

Decimal ReadFloat(Database& db, const TillSettings& till) {
    Transaction tx = db.Begin();
    const Decimal amount = shoplogic::ReadTillFloat(tx, till);
    tx.Commit();
    return amount;
}

std::optional<Refusal> SaveFloat(Database& db, const TillSettings& till, const std::string& typed) {
    std::optional<Decimal> amount;
    try {
        amount = ParseTypedNumber(typed);
        if (amount) amount = amount->Rounded(2);
    } catch (const std::exception&) {
        amount.reset();
    }
    if (!amount || amount->IsNegative() || *amount > Decimal::FromString("9999999999999"))
        return Refusal{text::FloatCaption, text::BadFloat};
    RunBooking(db, [&](Transaction& tx) {
        if (auto row = ReadTillRow(tx, till))
            tx.Execute("UPDATE TILLS SET PRIMARY_SUM = ? WHERE ID = ?",
                       {*amount, (*row)["ID"].AsInt()});
        else
            tx.Execute("INSERT INTO TILLS (PRIMARY_SUM, TILL_NUM, MAGAZIN_ID) VALUES (?, ?, ?)",
                       {*amount, till.tillNumber, till.shopNumber});
    });
    return std::nullopt;
}

} // namespace cashdesk
