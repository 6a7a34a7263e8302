/*
 * Bulgarian texts of the sales report window: its caption and heading, the labels of the filter
 * boxes that SalesFilter's fields stand for, the list's column titles, the column menu and the
 * headings of the printed list.
 */
#pragma once
// Texts of the sales report window.

namespace backoffice::salestext {

inline constexpr const char* Caption = "ТАВРЕН [ Електронни отчети - Отчет на продажбите ]";
inline constexpr const char* Heading = "Електронен отчет на продажбите";

// The filter boxes (the two date boxes share their texts with every report).
inline constexpr const char* StartTime = "начален час:";
inline constexpr const char* EndTime = "краен час:";
// These labels are the ones SalesFilter's fields name in their comments; the operator and group
// boxes offer the names that SalesOperators and SalesGroups return.
inline constexpr const char* ByOperator = "Продажби от Оператор:";
inline constexpr const char* ByGroup = "Име на група:";
inline constexpr const char* ByPrice = "Артикули, които имат цена:";
inline constexpr const char* ByDescription = "Артикули, съдържащи в описанието си:";

// The list's column titles.
inline constexpr const char* Bon = "Бон";
// Starting with Bon, the column titles follow SalesColumn one for one, Bon to Total, eighteen in
// all, so a column added to or moved in that enum needs its title here in the same place.
inline constexpr const char* Date = "Дата";
inline constexpr const char* Time = "Час";
inline constexpr const char* Operator = "Оператор";
inline constexpr const char* Barcode = "Баркод";
inline constexpr const char* Articul = "Арт. №";
inline constexpr const char* Item = "Име";
inline constexpr const char* Description = "Описание";
inline constexpr const char* GroupNumber = "гр.№";
inline constexpr const char* GroupName = "гр. Име";
inline constexpr const char* Rate = "Данък";
inline constexpr const char* BuyPrice = "Покуп. цена";
inline constexpr const char* NetPrice = "Нето цена";
inline constexpr const char* GrossPrice = "Бруто цена";
inline constexpr const char* Price = "прод. цена";
inline constexpr const char* Discount = "Отстъпка";
// This title stands over the one column that SalesOrder returns -1 for, so it has no sort order of
// its own.
inline constexpr const char* Quantity = "кол.";
inline constexpr const char* Total = "Общо сума";

// The column menu's entries, in the order of the columns.
inline constexpr const char* MenuBon = "Бон";
// The menu entries also follow SalesColumn one for one, often in a longer form than the title,
// such as "Арт. номер" for "Арт. №".
inline constexpr const char* MenuDate = "Дата";
inline constexpr const char* MenuTime = "Час";
inline constexpr const char* MenuOperator = "Оператор";
inline constexpr const char* MenuBarcode = "Баркод";
inline constexpr const char* MenuArticul = "Арт. номер";
inline constexpr const char* MenuItem = "Артикул - Име";
inline constexpr const char* MenuDescription = "Артикул - Описание";
inline constexpr const char* MenuGroupNumber = "Група - номер";
inline constexpr const char* MenuGroupName = "Група - име";
inline constexpr const char* MenuRate = "Данъчна ставка";
inline constexpr const char* MenuBuyPrice = "Покупна цена";
inline constexpr const char* MenuNetPrice = "Нето - цена";
inline constexpr const char* MenuGrossPrice = "Бруто - цена";
inline constexpr const char* MenuPrice = "Продажна цена";
inline constexpr const char* MenuDiscount = "Отстъпка";
inline constexpr const char* MenuQuantity = "Брой продадени";
inline constexpr const char* MenuTotal = "Обща сума";

// The printed list.
inline constexpr const char* PrintTitle = "Електронна справка на продажбите ";
// The printed list has ten columns, Date to Total; bon, time, operator, barcode, group name and
// the buy, net and gross prices are not printed.
inline constexpr const char* PrintDate = "Дата";
inline constexpr const char* PrintArticul = "Арт. №";
inline constexpr const char* PrintItem = "Име";
inline constexpr const char* PrintDescription = "Описание";
inline constexpr const char* PrintGroupNumber = "Гр.№";
inline constexpr const char* PrintRate = "Д.С.";
inline constexpr const char* PrintPrice = "Цена";
inline constexpr const char* PrintDiscount = "Отстъпка";
inline constexpr const char* PrintQuantity = "Кол.";
inline constexpr const char* PrintTotal = "Сума";

} // namespace backoffice::salestext
