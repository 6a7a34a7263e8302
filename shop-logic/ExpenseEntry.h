#pragma once
// Expenses: money spent for the shop, a row of EXPENSES, and the companies behind invoices,
// rows of CONTRAGENTS found by their Булстат.
//
// The expense window of both programs collects an ExpenseForm and saves it here, in one of its
// modes. Every save is one transaction that writes everything or nothing:
// - at the till (SaveTillExpense, SaveTillDeliveryExpense) one period booking: the contragent
//   registered when its Булстат is new, the expense with its notes, and for a paid expense the
//   till's cash checked under the turnover lock and the period's EXPENSE raised by the same
//   amount; the delivery window adds the marking of its lines to that same booking;
// - in the back office (SaveOfficeExpense, SaveOfficeDeliveryCost, ChangeOfficeExpense) one
//   statement in one transaction that never touches the turnover.
// A contragent is looked up again inside the save, and a new one is registered under a lock that
// every registration takes (and looked up once more under it), so two stations registering the
// same Булстат at once make one row. New keys come from the inserts themselves.

#include "BookingBlock.h"
#include "Period.h"
#include "Rights.h"

#include "Database.h"
#include "Decimal.h"
#include "RegionalFormats.h"
#include "TillSettings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace shoplogic {

// One expense as it is inserted.
struct ExpenseRow {
    std::string document;                      // EXPENSE_DOC: the invoice number
    std::optional<std::int64_t> contragentKey; // OFFICE_CODE
    Decimal sum{0, 2};                         // EXPENSE_SUM, positive
    int type = 2;                              // 1 cost of a delivery, 2 other expense
    shopdata::Date date;
    std::string time;                        // EXPENSE_TIME as the workstation writes it
    std::optional<std::string> operatorName; // the till's operator; none in the back office
    bool paid = true;
    std::string notes;
    std::optional<int> till; // TILL and MAGAZIN_ID of a till's expense
    std::optional<int> shop;
    // REPORT_ID := the period the booking books into (a paid expense at the till).
    bool chargedToPeriod = false;
};

// Writes the expense's insert as a part of `booking`. The new row's key is the booking's
// shared value EXPENSE_ID (in the PSQL :EXPENSE_ID, after this part; in the result
// "EXPENSE_ID"), so later parts can refer to it. Texts longer than their columns are cut.
void AddExpense(PeriodBooking& booking, const ExpenseRow& row);

// ---------------------------------------------------------------------------------------------
// Contragents

struct Contragent {
    std::int64_t key = 0;
    std::string company; // OFICENAME
    std::string taxNumber;
    std::string bulstat;
    std::string address1;
    std::string address2;
};

// The contragent with this Булстат (blanks around it do not count), the oldest when there are
// several; nothing for an empty Булстат.
std::optional<Contragent> FindContragent(shopdata::Database& db, const std::string& bulstat);

// ---------------------------------------------------------------------------------------------
// The expense window's fields

struct ExpenseForm {
    std::string invoice; // "Номер на фактурата:"
    shopdata::Date date; // "Дата:"
    std::string bulstat;
    std::string taxNumber;
    std::string company; // "Име на търговското дружество:"
    std::string address1;
    std::string address2;
    std::string amount; // "Пълна сума:" as typed ("12,50" is 12.50)
    std::string notes;
    bool byInvoice = false; // "Разхода е по фактура"
    bool paid = true;       // "Фактурата е платена"
};

// How long the texts may be. The window stops its fields at these or shorter lengths; the save
// refuses a longer text instead of cutting it or failing in the database.
struct ExpenseLimits {
    static constexpr std::size_t Invoice = 20;
    static constexpr std::size_t Bulstat = 20;
    static constexpr std::size_t TaxNumber = 20;
    static constexpr std::size_t Company = 50;       // the column; the window offers 30
    static constexpr std::size_t CompanyField = 30;  // the window's field
    static constexpr std::size_t Address = 29;       // each line
    static constexpr std::size_t Amount = 20;        // the field, as typed
    static constexpr std::size_t TillNotes = 160;    // the notes box at the till
    static constexpr std::size_t OfficeNotes = 8000; // the back office's notes
};

// The texts of the refusals.
namespace expensetext {
inline constexpr const char* Caption = "ТАВРЕН [ Разход ]";
inline constexpr const char* NoCashNow =
    "Няма достатъчна наличност в касата за да направите този разход";
inline constexpr const char* NoCash =
    "Няма достатъчна наличност в касата за да направите този разход!";
inline constexpr const char* AmountNotNumber =
    "Пълната сума на разхода трябва да е число, например 12.50!";
inline constexpr const char* AmountNotPositive =
    "Пълната сума на разхода трябва да е по-голяма от нула!";
inline constexpr const char* AmountStotinki =
    "Пълната сума на разхода се въвежда до стотинка: най-много два знака след десетичната "
    "точка!";
inline constexpr const char* AmountTooBig = "Пълната сума на разхода е твърде голяма!";
inline constexpr const char* InvoiceMissing =
    "За разход по фактура въведете номера на фактурата и името на търговското дружество!";
inline constexpr const char* InvoiceTooLong = "Номерът на фактурата може да е най-много 20 знака!";
inline constexpr const char* BulstatTooLong = "Булстатът може да е най-много 20 знака!";
inline constexpr const char* TaxNumberTooLong = "Данъчният номер може да е най-много 20 знака!";
inline constexpr const char* CompanyTooLong =
    "Името на търговското дружество може да е най-много 50 знака!";
inline constexpr const char* AddressTooLong = "Всеки ред на адреса може да е най-много 29 знака!";
inline constexpr const char* TillNotesTooLong = "Бележката може да е най-много 160 знака!";
inline constexpr const char* OfficeNotesTooLong = "Бележката може да е най-много 8000 знака!";
inline constexpr const char* ExpenseGone = "Разходът вече не съществува: някой друг го е заличил!";
} // namespace expensetext

// The amount as typed: a number, positive, to the stotinka (more decimals only when they are
// zeros), at most 15 digits before the point, so that it fits EXPENSES.EXPENSE_SUM (NUMERIC
// with three decimals) as well as the turnover's EXPENSE; the refusal otherwise.
struct ExpenseAmount {
    std::optional<Decimal> amount; // two decimals
    std::optional<Refusal> refusal;
};
ExpenseAmount ParseExpenseAmount(const std::string& typed);

// Every field of the form: the amount, the lengths, and for an expense by invoice the invoice
// number and the company name. `notesLimit` is ExpenseLimits::TillNotes at the till.
std::optional<Refusal> CheckExpenseForm(const ExpenseForm& form, std::size_t notesLimit);

// ---------------------------------------------------------------------------------------------
// The cash the till holds

// What the till holds as the open period shows it: its float (PRIMARY_SUM by till and shop) plus
// REPORT less |EXPENSE| of the open turnover record. Read only: no period is opened, nothing is
// locked. For the window's check when "Фактурата е платена" is ticked; the save checks again
// under the lock.
Decimal AvailableTillCash(shopdata::Database& db, const shopdata::TillSettings& till);
// Nothing when the till holds `amount`; otherwise the refusal "Няма достатъчна наличност в
// касата за да направите този разход".
std::optional<Refusal> CheckTillCash(shopdata::Database& db, const shopdata::TillSettings& till,
                                     const Decimal& amount);

// ---------------------------------------------------------------------------------------------
// The saves

struct SavedExpense {
    std::optional<Refusal> refusal; // set: nothing was saved
    std::int64_t expenseKey = 0;
    std::optional<std::int64_t> contragentKey; // OFFICE_CODE written
};

// The till's ordinary expense ("РАЗХОДИ"), type 2. `who` names the operator, the till and the
// shop; a paid expense needs the till's cash ("Няма достатъчна наличност в касата за да
// направите този разход!") and raises the period's EXPENSE.
SavedExpense SaveTillExpense(shopdata::Database& db, const ExpenseForm& form,
                             const PeriodOpener& who);
// The delivery window's invoice route, type 1: `alsoBook` adds its parts (the marking of the
// delivered lines, which read :EXPENSE_ID) to the same booking, so the expense and the marking
// are saved together or not at all.
SavedExpense SaveTillDeliveryExpense(shopdata::Database& db, const ExpenseForm& form,
                                     const PeriodOpener& who,
                                     const std::function<void(PeriodBooking&)>& alsoBook);

// The back office's new expense, type 2, without operator, till or turnover.
SavedExpense SaveOfficeExpense(shopdata::Database& db, const ExpenseForm& form);
// The back office delivery's cost, type 1. `alsoWrite` adds PSQL to the same statement after
// the insert (the marking of the delivered lines, reading :EXPENSE_ID).
SavedExpense SaveOfficeDeliveryCost(shopdata::Database& db, const ExpenseForm& form,
                                    const std::function<void(BookingBlock&)>& alsoWrite = {});
// The back office's delivery cost as parts of a booking that also moves the delivered goods:
// the contragent registered when its Булстат is new and the expense of type 1 without operator,
// till or period, its key the booking's shared value EXPENSE_ID (:EXPENSE_ID for later parts).
// Refused, with nothing added, when the form is not valid.
std::optional<Refusal> AddOfficeDeliveryCost(PeriodBooking& booking, const ExpenseForm& form);
// The back office's change of the expense `key`: its invoice number, contragent, amount, date,
// time (now), paid mark and notes. Its type, operator, till and period stay.
SavedExpense ChangeOfficeExpense(shopdata::Database& db, std::int64_t key, const ExpenseForm& form);
// The form of an existing expense for the change: its fields and its contragent's; "by invoice"
// when it has a contragent, "paid" when PAYED is 1. Nothing when there is no such expense.
std::optional<ExpenseForm> ReadExpenseForm(shopdata::Database& db, std::int64_t key);

} // namespace shoplogic
