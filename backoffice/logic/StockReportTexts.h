#pragma once
// Texts of the stock report window "Отчет на наличностите".

namespace backoffice::stocktext {

inline constexpr const char* Caption = "ТАВРЕН [ Електронни отчети - Отчет на наличностите ]";
inline constexpr const char* Heading = "Електронен отчет на наличностите";

// The filter boxes.
inline constexpr const char* GroupBox = "Артикули, които са от група:";
inline constexpr const char* PriceBox = "Артикули, които имат цена:";
inline constexpr const char* DescriptionBox = "Артикули, съдържащи в описанието си:";
inline constexpr const char* StockBox = "Налични > от:";

// The list's columns.
inline constexpr const char* Barcode = "Баркод";
inline constexpr const char* Articul = "Арт. №";
inline constexpr const char* GroupNumber = "г №";
inline constexpr const char* GroupName = "Група Име";
inline constexpr const char* TaxGroup = "ДС";
inline constexpr const char* Name = "Име";
inline constexpr const char* Description = "Описание";
inline constexpr const char* BuyPrice = "Цена1";
inline constexpr const char* Price = "Цена2";
inline constexpr const char* Stock = "Налични";
inline constexpr const char* BuyValue = "Цена1 * Нал.";
inline constexpr const char* SaleValue = "Цена2 * Нал.";

// The printed list's columns that differ from the shown ones.
inline constexpr const char* PrintArticul = "Артикул";
inline constexpr const char* PrintBuyValue = "Покуп. с-ст";
inline constexpr const char* PrintSaleValue = "Прод. с-ст";
inline constexpr const char* PrintTitle = "Електронна справка на наличностите ";

// The totals under the list.
inline constexpr const char* BuyTotal = "Стойност на артикулите по покупни цени";
inline constexpr const char* SaleTotal = "Стойност на артикулите по продажни цени";

// Refusals of a filter text and failures of the database, in the window's message style.
inline constexpr const char* FilterHeading = "Отчет на наличностите";
inline constexpr const char* StockNotANumber =
    "Наличността в \"Налични > от:\" трябва да бъде число.";
inline constexpr const char* PriceTooLong =
    "Цената в \"Артикули, които имат цена:\" е твърде дълга.";
inline constexpr const char* DescriptionTooLong =
    "Текстът в \"Артикули, съдържащи в описанието си:\" е твърде дълъг.";
inline constexpr const char* ListFailed = "Справката не може да бъде прочетена: ";
inline constexpr const char* DatabaseHeading = "Грешка в базата данни";

} // namespace backoffice::stocktext
