/*
 * Holds the discounts window's Bulgarian captions, column titles and messages as compile-time
 * string constants. The two refusal texts are the ones Discounts.cpp puts into DiscountRefused.
 */
#pragma once
// The texts of the discounts window.

#include "OfficeTexts.h"

namespace backoffice::discounttext {

inline constexpr const char* Caption = "ТАВРЕН [ Въвеждане на отстъпки за клиентите ]";
inline constexpr const char* Heading = "Въвеждане и промяна на отстъпките за клиенти";
inline constexpr const char* CloseButton = "Затвори";

inline constexpr const char* ByGroup = "Артикули, които са от група:";
inline constexpr const char* ByPrice = "Артикули, които имат цена:";
inline constexpr const char* ByDescription = "Артикули, съдържащи в описанието си:";

inline constexpr const char* Barcode = "Баркод";
inline constexpr const char* Articul = "Арт. номер";
// Titles the third column, which DiscountQuery fills from ITEMS.INVOICE.
inline constexpr const char* TaxGroup = "ДС";
inline constexpr const char* Name = "Име";
inline constexpr const char* Description = "Описание";
inline constexpr const char* GroupNumber = "г.No";
inline constexpr const char* GroupName = "Група Име";
// Titles the ITEMS.BUY_PRICE column, and the next line titles ITEMS.PRICE.
inline constexpr const char* BuyPrice = "Цена1";
inline constexpr const char* Price = "Цена2";
inline constexpr const char* Discount = "Отстъпка";

// Deleting and adding articles belong to the catalogue window.
inline constexpr const char* Message16 = "Съобщение 16";
inline constexpr const char* NoDeleting = "Не можете да триете записи от тук!";
inline constexpr const char* NoAdding =
    "Не можете да добавите нов артикул от тук! Отидете в \"Настройки - Щанд\" и от там "
    "добавете артикула.";

// A discount that cannot be saved; nothing is written.
inline constexpr const char* RefusedHeading = "Отстъпка";
// Must contain "%1": NotAPercent in Discounts.cpp replaces its first occurrence with the text
// exactly as typed, untrimmed, so the user sees their own input quoted.
inline constexpr const char* NotAPercent =
    "\"%1\" не е отстъпка. Въведете процент от 0 до 100 с най-много два знака след "
    "десетичната запетая, например 10 или 12,50.";
// Thrown by SaveDiscount when the UPDATE of PREFERENCE counts zero rows.
inline constexpr const char* ArticleGone =
    "Артикулът вече не съществува: изтрит е от друго работно място.";

} // namespace backoffice::discounttext
