/*
 * Holds the fixed texts of the enquiry windows as plain C-string constants. There is one caption
 * for each enquiry window, then the shared buttons and filter labels, then the column headings of
 * each grid in groups. Because they are inline constexpr, each constant has a single definition
 * across every file that includes the header. The windows turn them into QString where they are
 * used.
 */
#pragma once
// The texts of the enquiry windows: captions, labels, buttons and column headings. The menu's
// rows and its refusals are the logic's (Enquiries.h).

namespace cashdesk::enquirytext {

// Every caption keeps the bracketed form of the till's other window captions. MenuCaption heads
// the menu, and each of the others heads one enquiry window.
inline constexpr const char* MenuCaption = "ТАВРЕН [ Меню - Справки ]";
inline constexpr const char* SalesCaption = "ТАВРЕН [ Справка Продажби ]";
inline constexpr const char* StockCaption = "ТАВРЕН [ Справка Наличности ]";
inline constexpr const char* DeliveriesCaption = "ТАВРЕН [ Справка Доставки ]";
inline constexpr const char* TurnoversCaption = "ТАВРЕН [ Справка Обороти ]";
inline constexpr const char* ExpensesCaption = "ТАВРЕН [ Справка Разходи ]";
inline constexpr const char* MovementsCaption = "ТАВРЕН [ Справка на движенията ]";

// MenuOk and Ok differ only in letter case but are separate constants, so the menu's button text
// can change without touching the enquiry windows' button.
inline constexpr const char* MenuOk = "OK";
inline constexpr const char* Back = "Назад";
inline constexpr const char* Ok = "Ok";
// Names a picture file rather than holding text that is shown. It belongs with the Back button.
inline constexpr const char* BackPicture = "back.bmp";

// The date and group labels end in a colon with no trailing space.
inline constexpr const char* FromDate = "От дата:";
inline constexpr const char* ToDate = "До дата:";
inline constexpr const char* Group = "Група:";
// Shop and Stand end in a space, so the shop's or stand's value can be appended straight after
// them.
inline constexpr const char* Shop = "Магазин: ";
inline constexpr const char* Stand = "Щанд: ";
inline constexpr const char* TotalAmount = "ОБЩО СУМА";
inline constexpr const char* TotalQuantity = "ОБЩО КОЛ.";
// Before the description of the current row.
inline constexpr const char* DescriptionLead = " ";

// Sales.
inline constexpr const char* SalesArtnum = "Арт. Ном.";
// Sales headings: SalesPrice heads the unit price and SalesTax heads the tax rate. The rest head
// the article number, name, description, quantity and line sum.
inline constexpr const char* SalesName = "Име";
inline constexpr const char* SalesDescription = "Описание";
inline constexpr const char* SalesPrice = "Ед. Цена";
inline constexpr const char* SalesQuantity = "Кол";
inline constexpr const char* SalesAmount = "Сума";
inline constexpr const char* SalesTax = "Ставка";
// Stock.
inline constexpr const char* StockBarcode = "Баркод";
// StockBuyPrice and StockPrice head the two price columns as price 1 and price 2. StockGroup and
// StockGroupName split the group into its number and its name.
inline constexpr const char* StockArtnum = "Арт. ном.";
inline constexpr const char* StockName = "Име";
inline constexpr const char* StockDescription = "Описание";
inline constexpr const char* StockBuyPrice = " Цена 1";
inline constexpr const char* StockPrice = "Цена 2";
inline constexpr const char* StockGroup = "Гр.";
inline constexpr const char* StockGroupName = "Грп. име";
inline constexpr const char* StockQuantity = "Кол.";
// Deliveries: the dates, then the lines of one date.
inline constexpr const char* DeliveryDate = "Дата";
// DeliveryDate and DeliveryTotal head the list of dates. The headings from DeliveryArtnum onward
// head the lines of the chosen date.
inline constexpr const char* DeliveryTotal = "Общо к-во";
inline constexpr const char* DeliveryArtnum = "Арт. Номер";
inline constexpr const char* DeliveryBarcode = "Баркод";
inline constexpr const char* DeliveryName = "Име";
inline constexpr const char* DeliveryDescription = "Описание";
inline constexpr const char* DeliveryQuantity = "К-во";
inline constexpr const char* DeliveryAccepted = "Приел";
// Turnovers.
inline constexpr const char* TurnoverDate = "Дата";
// TurnoverReport differs from TurnoverNonFiscal only by its asterisk, which is what tells the two
// report columns apart on screen.
inline constexpr const char* TurnoverReport = "Отчет *";
inline constexpr const char* TurnoverNonFiscal = "Отчет";
inline constexpr const char* TurnoverExpense = "Разход";
inline constexpr const char* TurnoverRemainder = "Остатък";
inline constexpr const char* TurnoverOperator = "Оператор";
// Expenses.
inline constexpr const char* ExpenseDate = "Дата";
// ExpenseDoc heads the invoice number and ExpenseSum heads the amount in leva.
inline constexpr const char* ExpenseTime = "Час";
inline constexpr const char* ExpenseDoc = "Номер на фактура";
inline constexpr const char* ExpenseSum = "Сума лв";
inline constexpr const char* ExpenseOperator = "Име на оператора";
inline constexpr const char* ExpenseCompany = "Име на търговското дружество";
// Movements.
inline constexpr const char* MovementDate = "Дата";
// The movement headings run from what came in (accepted, brought, bought), through what went out
// (taken out, scrap, sold, consumed), to the remainder.
inline constexpr const char* MovementArtnum = "Арт Ном";
inline constexpr const char* MovementName = "Име";
inline constexpr const char* MovementDescription = "Описание";
inline constexpr const char* MovementAccepted = "Приети";
inline constexpr const char* MovementBrought = "Донесени";
inline constexpr const char* MovementBought = "Закупени";
inline constexpr const char* MovementTakenOut = "Изнесени";
inline constexpr const char* MovementScrap = "Брак";
inline constexpr const char* MovementSold = "Продадени";
inline constexpr const char* MovementConsumed = "Консумация";
inline constexpr const char* MovementRemainder = "Остатък";

} // namespace cashdesk::enquirytext
