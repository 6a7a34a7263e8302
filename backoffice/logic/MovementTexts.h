/*
 * Bulgarian texts of the goods-movement window: its caption, a prompt for each movement kind, the
 * field labels, the pending list's column titles, and the headings and messages for look-ups,
 * staging, recording and cancelling.
 */
#pragma once
// The texts of the goods-movement window and its operations.

namespace backoffice::movementtext {

inline constexpr const char* Caption = "ТАВРЕН [ Въвеждане на доставка ]";
// One prompt per movement kind, for a delivery, a write-out and a scrap.
inline constexpr const char* PromptDelivery = "Въведете параметрите на артикула който завеждате";
inline constexpr const char* PromptWriteOut = "Въведете параметрите на артикула който отписвате";
inline constexpr const char* PromptScrap = "Въведете параметрите на артикула който бракувате";

inline constexpr const char* BarcodeLabel = "Баркод";
inline constexpr const char* ArticleNumberLabel = "Артикулен номер";
inline constexpr const char* QuantityLabel = "Количество:";
inline constexpr const char* GroupLabel = "Група:";
inline constexpr const char* GroupNumberLabel = "Група №";
inline constexpr const char* NameLabel = "Име:";
inline constexpr const char* DescriptionLabel = "Описание:";
inline constexpr const char* BuyPriceLabel = "Покуп. Цена";
inline constexpr const char* PriceLabel = "Прод. Цена";
inline constexpr const char* TaxGroupLabel = "Ставка";
// Labels of the pending list's summed quantity and summed amount.
inline constexpr const char* TotalQuantityLabel = "Общо количество:";
inline constexpr const char* TotalLabel = "Обща сума:";
inline constexpr const char* Ok = "Ok";
inline constexpr const char* Cancel = "Отказ";

// The pending list's column titles.
inline constexpr const char* ColumnArticleNumber = "Арт. №";
inline constexpr const char* ColumnName = "Име";
inline constexpr const char* ColumnDescription = "Описание";
inline constexpr const char* ColumnQuantity = "Дост. кол.";
inline constexpr const char* ColumnExpiry = "Срок на годност";

// One heading for both look-up failures, by barcode and by article number.
inline constexpr const char* NotFoundHeading = "Съобщение 018";
inline constexpr const char* BarcodeNotFound =
    "Няма регистриран артикул с такъв баркод! Проверете правилно ли е въведен баркод.";
inline constexpr const char* NumberNotFound =
    "Няма регистриран артикул с такъв артикулен номер! Проверете правилно ли е въведен "
    "артикулния номер.";

// Refuses writing out or scrapping more than the stock on hand.
inline constexpr const char* OverStockHeading = "Грешка на оператора!";
inline constexpr const char* OverStock =
    "Не можете да изписвате или бракувате по-голямо количество от това което е налично!";
// Shown when no quantity was entered: the quantity is mandatory.
inline constexpr const char* NoQuantityHeading = "Забележка!";
inline constexpr const char* NoQuantity =
    "За да можете да заведете доставката в съответния магазин е ЗАДЪЛЖИТЕЛНО да въведете "
    "доставяното количество.";
// A quantity beyond what the columns hold.
inline constexpr const char* QuantityTooBig =
    "Въведете количеството с цифри, например 10 или 0,5, най-много 999999,999 и до три знака "
    "след десетичната запетая!";

// Asks whether to record invoice data for the delivery before it is recorded.
inline constexpr const char* InvoiceQuestionHeading = "Моля изберете";
inline constexpr const char* InvoiceQuestion =
    "Желаете да запишете данни за фактура по доставката?";
// Reports that the delivery's expense could not be written.
inline constexpr const char* ExpenseFailedHeading = "Error 3";
inline constexpr const char* ExpenseFailed = "Възникна грешка при запис на разхода по доставката!";
// Reports that the APPLICABILITY row of the article for the period could not be found.
inline constexpr const char* MissingExpiryHeading = "Грешка APP_DATE 01";
inline constexpr const char* MissingExpiry =
    "Възникна грешка при актуализирането на таблица APPLICABILITY! Записът на съответния "
    "артикул и за съответния период не може да бъде открит.";
// Asks the user to confirm that the delivery of the listed articles is to be cancelled.
inline constexpr const char* CancelHeading = "Внимание!";
inline constexpr const char* CancelQuestion =
    "Доставката на артикулите ще бъде анулирана! Моля потвърдете, че искате да се откажете.";
// Another office recorded, corrected or cancelled rows of this list meanwhile.
inline constexpr const char* ListChangedHeading = "Внимание!";
// Another computer has changed the list's rows; the text says the list was refreshed and asks the
// user to check it and try again.
inline constexpr const char* ListChanged =
    "Някой от редовете вече е записан, коригиран или анулиран от друг компютър! Списъкът е "
    "обновен; проверете го и опитайте отново.";

} // namespace backoffice::movementtext
