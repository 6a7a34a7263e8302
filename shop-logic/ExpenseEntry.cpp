/*
 * Saves expenses at the till and in the back office, and builds the expense part of larger
 * bookings. A till save checks the form, then builds one PeriodBooking: an optional part finds or
 * registers the contragent into the shared :CONTRAGENT_ID, the insert fills the shared
 * :EXPENSE_ID, and a paid expense adds a cash check and raises the period's EXPENSE. A back office
 * save writes the same statements into one BookingBlock run through RunBooking, with a five-second
 * lock wait and no turnover. Every save parses and checks the form before writing anything, which
 * is why the amount is dereferenced without a test afterwards.
 */
#include "ExpenseEntry.h"

#include "Columns.h"

#include <chrono>

namespace shoplogic {

using namespace shopdata;
using shopdata::columns::CharacterCount;
using shopdata::columns::FirstCharacters;

namespace {

// Strips spaces, tabs, CR and LF at both ends; an empty or all-blank text gives an empty string,
// e.g. "  12,5 \n" gives "12,5".
std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

Refusal Refused(const char* text) {
    return Refusal{expensetext::Caption, text};
}

// A result carrying only the refusal; its keys keep their defaults.
SavedExpense Declined(Refusal refusal) {
    SavedExpense saved;
    saved.refusal = std::move(refusal);
    return saved;
}

// The insert of `row`, its key into :EXPENSE_ID. `office` is the PSQL of OFFICE_CODE (a
// variable the contragent part set, or an input).
void WriteExpenseInsert(BookingBlock& b, const ExpenseRow& row, const std::string& office,
                        const std::string& reportId) {
    // An unset optional leaves its Value null, so that column is written as NULL.
    Value name, till, shop;
    if (row.operatorName) name = FirstCharacters(*row.operatorName, 30);
    if (row.till) till = *row.till;
    if (row.shop) shop = *row.shop;
    // Texts are cut to their column widths (document 30, time 15, notes 8000) rather than refused
    // here; `office` and `reportId` are spliced in as they stand because they may be PSQL
    // variables rather than inputs.
    b.Add("INSERT INTO EXPENSES (EXPENSE_DOC, OFFICE_CODE, EXPENSE_SUM, EXPENSE_TYPE, "
          "EXPENSE_DATE, EXPENSE_TIME, OPERATORNAME, PAYED, EXPENSE_NOTES, TILL, MAGAZIN_ID, "
          "REPORT_ID) VALUES (" +
          b.Input("VARCHAR(30)", FirstCharacters(row.document, 30)) + ", " + office + ", " +
          b.Input("NUMERIC(18,3)", row.sum) + ", " + b.Input("INTEGER", row.type) + ", " +
          b.Input("DATE", row.date) + ", " + b.Input("VARCHAR(15)", FirstCharacters(row.time, 15)) +
          ", " + b.Input("VARCHAR(30)", name) + ", " + b.Input("INTEGER", row.paid ? 1 : 0) + ", " +
          b.Input("VARCHAR(8000)", FirstCharacters(row.notes, 8000)) + ", " +
          b.Input("INTEGER", till) + ", " + b.Input("INTEGER", shop) + ", " + reportId +
          ") RETURNING ID INTO :EXPENSE_ID;");
}

Value OfficeCodeOf(const ExpenseRow& row) {
    return row.contragentKey ? Value(*row.contragentKey) : Value();
}

// Finds the form's contragent into :CONTRAGENT_ID, or registers it. A Булстат finds it; without
// one the company of that name without a Булстат does. A new contragent is registered under a
// lock every registration takes, and looked for again under it first: a station registering the
// same company at the same time waits there and then finds the row the first one committed. The
// lock is the first kind of expense (EXPENSE_TYPES, which no booking changes, so no other lock is
// ever taken before it in the other order); in a shop without kinds of expenses it is the newest
// turnover record.
void WriteContragent(BookingBlock& b, const ExpenseForm& form) {
    b.Local("CONTRAGENT_GATE", "INTEGER");
    b.Local("CONTRAGENT_LOCKED", "INTEGER");
    const std::string bulstat = Trimmed(form.bulstat);
    const std::string company = b.Input("VARCHAR(50)", form.company);
    // CONTRAGENT_ID is reset before each search because a SELECT INTO that finds no row leaves the
    // variable as it was; the same text runs again once the lock is held.
    std::string find = "CONTRAGENT_ID = NULL;\n";
    std::string bulstatValue;
    // Without a Булстат only rows whose BULSTAT is null or empty and whose name matches exactly
    // are found, and a new row gets a NULL BULSTAT.
    if (bulstat.empty()) {
        bulstatValue = "NULL";
        find += "SELECT FIRST 1 ID FROM CONTRAGENTS WHERE COALESCE(BULSTAT, '') = '' AND "
                "OFICENAME = " +
                company + " ORDER BY ID INTO :CONTRAGENT_ID;\n";
    } else {
        bulstatValue = b.Input("VARCHAR(20)", bulstat);
        find += "SELECT FIRST 1 ID FROM CONTRAGENTS WHERE BULSTAT = " + bulstatValue +
                " ORDER BY ID INTO :CONTRAGENT_ID;\n";
    }
    // The FOR SELECT loop only takes the lock on the lowest kind of expense. The REPORTS loop
    // locks the newest record, then rereads the newest: if MAX was 40 and is still 40 it stops; if
    // a record 41 appeared meanwhile it locks 41 and checks again.
    b.AddRepeatable(find +
                    "IF (CONTRAGENT_ID IS NULL) THEN\nBEGIN\n"
                    "  CONTRAGENT_LOCKED = NULL;\n"
                    "  SELECT MIN(ID) FROM EXPENSE_TYPES INTO :CONTRAGENT_GATE;\n"
                    "  IF (CONTRAGENT_GATE IS NOT NULL) THEN\n"
                    "    FOR SELECT ID FROM EXPENSE_TYPES WHERE ID = :CONTRAGENT_GATE WITH LOCK "
                    "INTO :CONTRAGENT_LOCKED DO CONTRAGENT_LOCKED = NULL;\n"
                    "  ELSE\n"
                    "  BEGIN\n"
                    "    SELECT MAX(REPORT_ID) FROM REPORTS INTO :CONTRAGENT_GATE;\n"
                    "    WHILE (CONTRAGENT_GATE IS DISTINCT FROM CONTRAGENT_LOCKED) DO\n"
                    "    BEGIN\n"
                    "      SELECT REPORT_ID FROM REPORTS WHERE REPORT_ID = :CONTRAGENT_GATE "
                    "WITH LOCK INTO :CONTRAGENT_LOCKED;\n"
                    "      CONTRAGENT_LOCKED = CONTRAGENT_GATE;\n"
                    "      SELECT MAX(REPORT_ID) FROM REPORTS INTO :CONTRAGENT_GATE;\n"
                    "    END\n"
                    "  END\n" +
                    find +
                    "  IF (CONTRAGENT_ID IS NULL) THEN\n"
                    "    INSERT INTO CONTRAGENTS (TAXNUMBER, BULSTAT, OFICENAME, ADDRESS1, "
                    "ADDRESS2) VALUES (" +
                    b.Input("VARCHAR(20)", form.taxNumber) + ", " + bulstatValue + ", " + company +
                    ", " + b.Input("VARCHAR(29)", form.address1) + ", " +
                    b.Input("VARCHAR(29)", form.address2) +
                    ") RETURNING ID INTO :CONTRAGENT_ID;\n"
                    "END");
}

// The row the form inserts: its invoice number only when it is by invoice.
ExpenseRow RowOf(const ExpenseForm& form, const Decimal& amount, int type, bool byInvoice) {
    // The document stays empty unless by invoice; the time is taken when the row is built, and
    // operator, till and shop stay unset for the caller to fill.
    ExpenseRow row;
    if (byInvoice) row.document = form.invoice;
    row.sum = amount;
    row.type = type;
    row.date = form.date;
    row.time = FormatTime(CurrentTime());
    row.paid = form.paid;
    row.notes = form.notes;
    return row;
}

// The contragent key is returned only for an invoice and only when the variable was set.
SavedExpense Saved(const Row& out, bool byInvoice) {
    SavedExpense saved;
    saved.expenseKey = out["EXPENSE_ID"].AsInt();
    if (byInvoice && !out["CONTRAGENT_ID"].IsNull())
        saved.contragentKey = out["CONTRAGENT_ID"].AsInt();
    return saved;
}

SavedExpense SaveAtTill(Database& db, ExpenseForm form, const PeriodOpener& who, int type,
                        const std::function<void(PeriodBooking&)>& alsoBook) {
    // The check has parsed the amount successfully, so the dereference on the next line always
    // finds one.
    if (auto refusal = CheckExpenseForm(form, ExpenseLimits::TillNotes)) return Declined(*refusal);
    const Decimal amount = *ParseExpenseAmount(form.amount).amount;
    const bool byInvoice = form.byInvoice;

    PeriodBooking booking(who);
    booking.Share("CONTRAGENT_ID", "INTEGER", "CONTRAGENT_ID = NULL;");
    // Only an invoice gets the part that fills :CONTRAGENT_ID, which the insert then reads.
    if (byInvoice) booking.Part([form](BookingBlock& b) { WriteContragent(b, form); }, 6);
    ExpenseRow row = RowOf(form, amount, type, byInvoice);
    row.operatorName = who.operatorName;
    row.till = who.tillNumber;
    row.shop = who.shopNumber;
    // A paid expense belongs to the period: its insert carries :ASSUMED_REPORT_ID, and if the
    // period moves, REPORT_ID is rewritten to :REPORT_ID below. An unpaid one keeps REPORT_ID
    // NULL.
    row.chargedToPeriod = form.paid;
    booking.Share("EXPENSE_ID", "INTEGER", "EXPENSE_ID = NULL;");
    booking.Part([row, byInvoice](BookingBlock& b) {
        WriteExpenseInsert(b, row, byInvoice ? ":CONTRAGENT_ID" : "NULL",
                           row.chargedToPeriod ? ":ASSUMED_REPORT_ID" : "NULL");
    });
    if (row.chargedToPeriod)
        booking.WhenPeriodMoved(
            "UPDATE EXPENSES SET REPORT_ID = :REPORT_ID WHERE ID = :EXPENSE_ID;");
    // The caller's parts are added after the expense insert, so they can use :EXPENSE_ID.
    if (alsoBook) alsoBook(booking);
    // Only a paid expense needs the till's cash and raises the period's EXPENSE by its amount.
    if (form.paid) {
        booking.RequireCash(amount, who.tillNumber, who.shopNumber);
        booking.AddToTurnover("EXPENSE", amount);
    }
    try {
        return Saved(BookInPeriod(db, booking), byInvoice);
    } catch (const BookingRefused& refused) {
        // Only the no-cash refusal becomes a message; any other reason goes on to the caller.
        if (refused.Reason() == PeriodBooking::kNoCash)
            return Declined(Refused(expensetext::NoCash));
        throw;
    }
}

// The back office's work: one statement in one transaction, waiting a little for rows another
// station holds; no turnover.
SavedExpense RunOfficeStatement(Database& db, bool byInvoice,
                                const std::function<void(BookingBlock&)>& write) {
    BookingBlock b;
    b.lockWait = std::chrono::seconds(5);
    // Both outputs are declared so Saved can read them whatever the write set.
    b.Output("EXPENSE_ID", "INTEGER");
    b.Output("CONTRAGENT_ID", "INTEGER");
    write(b);
    RetryPolicy policy;
    policy.lockWait = std::chrono::seconds(5);
    policy.commitEachStatement = true;
    try {
        const Row out = RunBooking(
            db, [&](Transaction& tx) { return b.Run(tx); }, policy);
        return Saved(out, byInvoice);
    } catch (const BookingRefused& refused) {
        // NO_EXPENSE is the reason ChangeOfficeExpense refuses with when its update finds no row.
        if (refused.Reason() == "NO_EXPENSE") return Declined(Refused(expensetext::ExpenseGone));
        throw;
    }
}

// Office rows have no operator, till or shop and a NULL REPORT_ID; the contragent is written in
// the same statement before the insert.
SavedExpense SaveInOffice(Database& db, const ExpenseForm& form, int type,
                          const std::function<void(BookingBlock&)>& alsoWrite) {
    if (auto refusal = CheckExpenseForm(form, ExpenseLimits::OfficeNotes))
        return Declined(*refusal);
    const Decimal amount = *ParseExpenseAmount(form.amount).amount;
    const ExpenseRow row = RowOf(form, amount, type, form.byInvoice);
    return RunOfficeStatement(db, form.byInvoice, [&](BookingBlock& b) {
        if (form.byInvoice) WriteContragent(b, form);
        WriteExpenseInsert(b, row, form.byInvoice ? ":CONTRAGENT_ID" : "NULL", "NULL");
        if (alsoWrite) alsoWrite(b);
    });
}

} // namespace

// Unlike a form's save, the office code here is a bound input taken from the row's own
// contragentKey, so the caller supplies the contragent.
void AddExpense(PeriodBooking& booking, const ExpenseRow& row) {
    booking.Share("EXPENSE_ID", "INTEGER", "EXPENSE_ID = NULL;");
    booking.Part([row](BookingBlock& b) {
        WriteExpenseInsert(b, row, b.Input("INTEGER", OfficeCodeOf(row)),
                           row.chargedToPeriod ? ":ASSUMED_REPORT_ID" : "NULL");
    });
    if (row.chargedToPeriod)
        booking.WhenPeriodMoved(
            "UPDATE EXPENSES SET REPORT_ID = :REPORT_ID WHERE ID = :EXPENSE_ID;");
}

// Returns the lowest-ID contragent with that exact Булстат after trimming; an empty key finds
// nothing.
std::optional<Contragent> FindContragent(Database& db, const std::string& bulstat) {
    const std::string key = Trimmed(bulstat);
    // A longer text cannot be a Булстат of the table, and the engine would refuse to compare it.
    if (key.empty() || CharacterCount(key) > ExpenseLimits::Bulstat) return std::nullopt;
    auto row = db.Lookups().QueryFirst("SELECT ID, OFICENAME, TAXNUMBER, BULSTAT, ADDRESS1, "
                                       "ADDRESS2 FROM CONTRAGENTS WHERE BULSTAT = ? ORDER BY ID",
                                       {key});
    if (!row) return std::nullopt;
    return Contragent{(*row)["ID"].AsInt(),           (*row)["OFICENAME"].AsString(),
                      (*row)["TAXNUMBER"].AsString(), (*row)["BULSTAT"].AsString(),
                      (*row)["ADDRESS1"].AsString(),  (*row)["ADDRESS2"].AsString()};
}

// Reads the typed amount to two decimals. "12,50" gives 12.50; "3.120" gives 3.12 (a third decimal
// of 0 is allowed); "3.125" is refused; "007" gives 7; ".5" gives 0.5. At most one sign is
// accepted, and a sign with no digits is not a number.
ExpenseAmount ParseExpenseAmount(const std::string& typed) {
    const std::string text = Trimmed(typed);
    auto refuse = [](const char* why) { return ExpenseAmount{std::nullopt, Refused(why)}; };
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    std::string whole, decimals;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' || c == ',') {
            if (point) return refuse(expensetext::AmountNotNumber);
            point = true;
        } else if (c >= '0' && c <= '9') {
            (point ? decimals : whole) += c;
        } else {
            return refuse(expensetext::AmountNotNumber);
        }
    }
    // A text of only a sign or only a point has no digits and is refused as not a number, before
    // the sign is looked at.
    if (whole.empty() && decimals.empty()) return refuse(expensetext::AmountNotNumber);
    // Stotinki: a third decimal and beyond may only be a zero.
    if (decimals.size() > 2 && decimals.find_first_not_of('0', 2) != std::string::npos)
        return refuse(expensetext::AmountStotinki);
    decimals.resize(std::min<std::size_t>(decimals.size(), 2));
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    // Leading zeros are dropped first, so "0,00" and "000" count as zero and are refused as not
    // positive, as is any negative amount.
    const bool zero = whole.empty() && decimals.find_first_not_of('0') == std::string::npos;
    if (negative || zero) return refuse(expensetext::AmountNotPositive);
    // More than 15 whole digits would not fit NUMERIC(18,3), which leaves 15 before the point.
    if (whole.size() > 15) return refuse(expensetext::AmountTooBig);
    const Decimal amount = Decimal::FromString((whole.empty() ? "0" : whole) + "." +
                                               (decimals.empty() ? "0" : decimals));
    return ExpenseAmount{amount.Rounded(2), std::nullopt};
}

// Returns the first failure in order: the amount, then for an invoice each length, then a missing
// invoice or company, then the notes.
std::optional<Refusal> CheckExpenseForm(const ExpenseForm& form, std::size_t notesLimit) {
    const ExpenseAmount amount = ParseExpenseAmount(form.amount);
    if (amount.refusal) return amount.refusal;
    auto tooLong = [](const std::string& text, std::size_t limit) {
        return CharacterCount(text) > limit;
    };
    if (form.byInvoice) {
        if (tooLong(form.invoice, ExpenseLimits::Invoice))
            return Refused(expensetext::InvoiceTooLong);
        // The Булстат is measured trimmed, as WriteContragent and FindContragent use it.
        if (tooLong(Trimmed(form.bulstat), ExpenseLimits::Bulstat))
            return Refused(expensetext::BulstatTooLong);
        if (tooLong(form.taxNumber, ExpenseLimits::TaxNumber))
            return Refused(expensetext::TaxNumberTooLong);
        if (tooLong(form.company, ExpenseLimits::Company))
            return Refused(expensetext::CompanyTooLong);
        if (tooLong(form.address1, ExpenseLimits::Address) ||
            tooLong(form.address2, ExpenseLimits::Address))
            return Refused(expensetext::AddressTooLong);
        if (Trimmed(form.invoice).empty() || Trimmed(form.company).empty())
            return Refused(expensetext::InvoiceMissing);
    }
    // Exactly the till's notes limit picks the till's message; any other limit picks the office's.
    if (tooLong(form.notes, notesLimit))
        return Refused(notesLimit == ExpenseLimits::TillNotes ? expensetext::TillNotesTooLong
                                                              : expensetext::OfficeNotesTooLong);
    return std::nullopt;
}

// Float plus the open turnover's report amount minus its expense taken as a magnitude: float 100,
// report 250 and expense -30 or 30 give 320. Without an open record that has a report the float
// alone is returned.
Decimal AvailableTillCash(Database& db, const TillSettings& till) {
    Transaction& tx = db.Lookups();
    Decimal cash = ReadTillFloat(tx, till);
    // A record without a turnover is not the one a booking books into: that one opens anew.
    if (auto open = ReadOpenTurnover(tx); open && open->report) {
        cash += *open->report;
        if (open->expense) cash -= open->expense->Abs();
    }
    return cash;
}

std::optional<Refusal> CheckTillCash(Database& db, const TillSettings& till,
                                     const Decimal& amount) {
    // Leaving exactly nothing is allowed: 320 available and 320 asked gives 0, which passes.
    if (AvailableTillCash(db, till) - amount < Decimal(0, 2))
        return Refused(expensetext::NoCashNow);
    return std::nullopt;
}

SavedExpense SaveTillExpense(Database& db, const ExpenseForm& form, const PeriodOpener& who) {
    // Type 2 is the ordinary expense; the delivery saves below use type 1.
    return SaveAtTill(db, form, who, 2, {});
}

SavedExpense SaveTillDeliveryExpense(Database& db, const ExpenseForm& form, const PeriodOpener& who,
                                     const std::function<void(PeriodBooking&)>& alsoBook) {
    // A delivery is recorded against an invoice: the window keeps the box ticked.
    ExpenseForm byInvoice = form;
    byInvoice.byInvoice = true;
    return SaveAtTill(db, byInvoice, who, 1, alsoBook);
}

SavedExpense SaveOfficeExpense(Database& db, const ExpenseForm& form) {
    return SaveInOffice(db, form, 2, {});
}

SavedExpense SaveOfficeDeliveryCost(Database& db, const ExpenseForm& form,
                                    const std::function<void(BookingBlock&)>& alsoWrite) {
    return SaveInOffice(db, form, 1, alsoWrite);
}

// Adds nothing and returns the refusal when the form fails. Otherwise the row goes in without
// operator, till or shop, with REPORT_ID NULL, and with no cash check even when paid.
std::optional<Refusal> AddOfficeDeliveryCost(PeriodBooking& booking, const ExpenseForm& form) {
    if (auto refusal = CheckExpenseForm(form, ExpenseLimits::OfficeNotes)) return refusal;
    const Decimal amount = *ParseExpenseAmount(form.amount).amount;
    const bool byInvoice = form.byInvoice;
    booking.Share("CONTRAGENT_ID", "INTEGER", "CONTRAGENT_ID = NULL;");
    if (byInvoice) booking.Part([form](BookingBlock& b) { WriteContragent(b, form); }, 6);
    const ExpenseRow row = RowOf(form, amount, 1, byInvoice);
    booking.Share("EXPENSE_ID", "INTEGER", "EXPENSE_ID = NULL;");
    booking.Part([row, byInvoice](BookingBlock& b) {
        WriteExpenseInsert(b, row, byInvoice ? ":CONTRAGENT_ID" : "NULL", "NULL");
    });
    return std::nullopt;
}

// Rewrites the form's columns of an existing expense and leaves its type, operator, till, shop and
// REPORT_ID as they are; a key with no row is refused as NO_EXPENSE.
SavedExpense ChangeOfficeExpense(Database& db, std::int64_t key, const ExpenseForm& form) {
    if (auto refusal = CheckExpenseForm(form, ExpenseLimits::OfficeNotes))
        return Declined(*refusal);
    const Decimal amount = *ParseExpenseAmount(form.amount).amount;
    return RunOfficeStatement(db, form.byInvoice, [&](BookingBlock& b) {
        if (form.byInvoice) WriteContragent(b, form);
        const std::string id = b.Input("INTEGER", key);
        b.Add("UPDATE EXPENSES SET EXPENSE_DOC = " +
              b.Input("VARCHAR(30)", form.byInvoice ? form.invoice : std::string()) +
              ", OFFICE_CODE = " + (form.byInvoice ? ":CONTRAGENT_ID" : "NULL") +
              ", EXPENSE_SUM = " + b.Input("NUMERIC(18,3)", amount) +
              ", EXPENSE_DATE = " + b.Input("DATE", form.date) +
              ", EXPENSE_TIME = " + b.Input("VARCHAR(15)", FormatTime(CurrentTime())) +
              ", PAYED = " + b.Input("INTEGER", form.paid ? 1 : 0) + ", EXPENSE_NOTES = " +
              b.Input("VARCHAR(8000)", form.notes) + " WHERE ID = " + id + ";");
        b.Refuse("ROW_COUNT = 0", "NO_EXPENSE");
        // Sets the output to the changed key so Saved returns it, since the update fills nothing
        // itself.
        b.Add("EXPENSE_ID = " + id + ";");
    });
}

// A null date reads as today and a null sum as an empty amount; the expense counts as by invoice
// when OFFICE_CODE is set, and as paid only when PAYED is 1.
std::optional<ExpenseForm> ReadExpenseForm(Database& db, std::int64_t key) {
    auto row = db.Lookups().QueryFirst(
        "SELECT E.EXPENSE_DOC, E.EXPENSE_DATE, E.EXPENSE_SUM, E.EXPENSE_NOTES, E.OFFICE_CODE, "
        "E.PAYED, C.BULSTAT, C.TAXNUMBER, C.OFICENAME, C.ADDRESS1, C.ADDRESS2 "
        "FROM EXPENSES E LEFT JOIN CONTRAGENTS C ON C.ID = E.OFFICE_CODE WHERE E.ID = ?",
        {key});
    if (!row) return std::nullopt;
    const Row& r = *row;
    ExpenseForm form;
    form.invoice = r["EXPENSE_DOC"].AsString();
    form.date = r["EXPENSE_DATE"].IsNull() ? Today() : r["EXPENSE_DATE"].AsDate();
    form.amount =
        r["EXPENSE_SUM"].IsNull() ? std::string() : FormatMoney(r["EXPENSE_SUM"].AsDecimal());
    form.notes = r["EXPENSE_NOTES"].AsString();
    form.byInvoice = !r["OFFICE_CODE"].IsNull();
    form.paid = !r["PAYED"].IsNull() && r["PAYED"].AsInt() == 1;
    form.bulstat = r["BULSTAT"].AsString();
    form.taxNumber = r["TAXNUMBER"].AsString();
    form.company = r["OFICENAME"].AsString();
    form.address1 = r["ADDRESS1"].AsString();
    form.address2 = r["ADDRESS2"].AsString();
    return form;
}

} // namespace shoplogic
