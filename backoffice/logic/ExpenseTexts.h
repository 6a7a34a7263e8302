/*
 * Holds the fixed Bulgarian texts of the expenses report window as inline constexpr C strings,
 * grouped by where they appear: the window caption and heading, the filter boxes, the four totals,
 * the list's columns, the selected expense's details, the context menu, the delete confirmation,
 * the printed list and the failure messages. Because they are inline constexpr, each name has one
 * definition shared by every file that includes the header. Failure messages come as a numbered
 * heading followed by its text, so a caller shows both in one message box.
 */
#pragma once
// The texts of the expenses register.

#include "OfficeTexts.h"

namespace backoffice::expensetext {

inline constexpr const char* Caption = "ТАВРЕН [ Електронни отчети - Отчет на разходите ]";
inline constexpr const char* Heading = "Справка - разходи";

// The filter boxes.
inline constexpr const char* StartDate = "начална дата:";
inline constexpr const char* EndDate = "крайна дата:";
inline constexpr const char* ToFirm = "Разходи към фирма:";
// Three pairs of opposite choices: with or without invoices, deliveries or other expenses, unpaid
// or paid.
inline constexpr const char* ByInvoices = "По фактури";
inline constexpr const char* WithoutInvoices = "Без фактури";
inline constexpr const char* Deliveries = "По доставки";
inline constexpr const char* Other = "Други разходи";
inline constexpr const char* Unpaid = "Неизплатени";
inline constexpr const char* Paid = "Изплатени";

// The totals.
inline constexpr const char* Income = "Общо приходи:";
// Labels of the totals. With Income they read total income, total expenses, the difference between
// them, and what is owed on invoices.
inline constexpr const char* Expenses = "Общо разходи:";
inline constexpr const char* Difference = "Разлика /остатък:";
inline constexpr const char* Liabilities = "Задължения по фактури:";

// The list's columns.
inline constexpr const char* Date = "Дата";
// Column captions: date, sum, invoice number, tax number, Bulstat registry number, company and two
// address lines.
inline constexpr const char* Sum = "Сума";
inline constexpr const char* Invoice = "Фактура №";
inline constexpr const char* TaxNumber = "Данъчен №";
inline constexpr const char* Bulstat = "Булстат";
inline constexpr const char* Company = "Търговско дружество";
inline constexpr const char* Address1 = "Адрес 1";
inline constexpr const char* Address2 = "Адрес 2";

// The details of the selected expense.
inline constexpr const char* Notes = "Бележка по разхода";
inline constexpr const char* DeliveryLines = "Доставка по фактурата";
inline constexpr const char* Articul = "Арт. №";
inline constexpr const char* Name = "Име";
inline constexpr const char* Description = "Описание";
inline constexpr const char* Quantity = "Кол.";
inline constexpr const char* Price = "Цена";

// The context menu.
inline constexpr const char* MarkLiability = "Маркирай като задължение";
// Menu entries: mark as liability, mark as paid, add a new expense, delete the selected ones, and
// change the expense.
inline constexpr const char* MarkPaid = "Маркирай като изплатено";
inline constexpr const char* AddExpense = "Добави нов разход";
inline constexpr const char* DeleteExpenses = "Заличи избраните разходи";
inline constexpr const char* ChangeExpense = "Промени данните за разхода";

// The buttons.

// Deleting.
inline constexpr const char* ConfirmHeading = "Моля потвърдете";
// ConfirmHeading titles the confirmation box, and one of the two questions below is its text.
inline constexpr const char* ConfirmDeleteMany =
    "Сигурен (Сигурна) ли сте, че желаете да изтриете избрания (избраните) разходи?";
inline constexpr const char* ConfirmDeleteOne =
    "Сигурен (Сигурна) ли сте, че желаете да изтриете избрания (избраните) аптикули?";

// The printed list.
inline constexpr const char* PrintAddress = "Адрес";
inline constexpr const char* PrintOperator = "Оператор";
inline constexpr const char* PrintSum = "Сума в лв.";
inline constexpr const char* PrintTitle = "Електронна справка на разходите по фактури ";

// Failures.
inline constexpr const char* Message001212 = "Съобщение 001212";
// Each Message heading gives the message number shown together with the text declared after it.
inline constexpr const char* ListFailed =
    "Възникна грешка при опит да се отвори списъка с разходите!";
inline constexpr const char* Message001312 = "Съобщение 001312";
inline constexpr const char* TotalsFailed =
    "Възникна грешка при сумиране на общия приход и общия разход!";
inline constexpr const char* Message001412 = "Съобщение 001412";
inline constexpr const char* MarkFailed =
    "Възникна грешка при промяна на параметрите на фактурата!";
inline constexpr const char* RefreshHeading = "Error";
inline constexpr const char* RefreshFailed =
    "Възникна грешка при опресняване на данните от списъка с разходите!";
// The two lettered error headings have no text of their own here. DetailsFailed, about reading the
// goods delivered with the selected expense, is declared after them.
inline constexpr const char* LinesFailedHeading = "Грешка Д-00-01";
inline constexpr const char* ExpenseFailedHeading = "Грешка Д-00-02";
inline constexpr const char* DetailsFailed = "Възникна грешка при прочитане на данните за "
                                             "доставените стоки свързани с избрания разход!";
// A mark or change of an expense another station deleted meanwhile.
inline constexpr const char* ExpenseGone =
    "Разходът вече не съществува: изтрит е от друго работно място.";

} // namespace backoffice::expensetext
