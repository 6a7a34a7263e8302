/*
 * Holds the windows' fixed texts as constants in cashdesk::text, grouped by the window that shows
 * them. The widget kit's OK and cancel labels are brought in under the same namespace, so windows
 * write text::ButtonOk like any other text here. Nothing is computed. Changing a text changes what
 * its window shows, and where another text quotes it, both must be changed together.
 */
#pragma once
// The texts that only the windows show: captions, column headings, labels, buttons and the
// windows' own messages.

#include "UiTexts.h"

namespace cashdesk::text {

// The columns of a receipt's lines (the sale window, the last receipt).
inline constexpr const char* ReceiptName = "Наименование на стоката:";
inline constexpr const char* ReceiptDescription = "Вид, разновидност, модел, тип:";
inline constexpr const char* ReceiptPrice = "Ед. Цена:";
inline constexpr const char* ReceiptQuantity = "Коли- чество:";
inline constexpr const char* ReceiptTaxGroup = "Данъч- на Ставка:";
inline constexpr const char* ReceiptGroup = "Група номер:";
inline constexpr const char* ReceiptLineTotal = "Сума за плащане:";
inline constexpr const char* ReceiptDiscount = "Отсъпка от цената в %";

// The side menu of the sale window.
inline constexpr const char* MenuChange = "СМЯНА";
// MenuButton finds a side-menu button by its label, so these texts also serve as the keys for that
// search.
inline constexpr const char* MenuReports = "ОТЧИТАНЕ";
inline constexpr const char* MenuReportsFiscal = "фискално";
inline constexpr const char* MenuDeliveries = "ДОСТАВКИ";
inline constexpr const char* MenuWriteOut = "ИЗПИС.";
inline constexpr const char* MenuExpenses = "РАЗХОДИ";
inline constexpr const char* MenuEnquiries = "СПРАВКИ";
inline constexpr const char* MenuSettings = "НАСТР.";
inline constexpr const char* MenuExit = "ИЗХОД";

// Buttons; OK and "Отказ" are the widget kit's, the same in both programs.
using shopui::text::ButtonCancel;
using shopui::text::ButtonOk;
// ConfirmWarning quotes the button "Да" in its text, so it must read the same as ButtonYes.
inline constexpr const char* ButtonYes = "Да";
inline constexpr const char* ButtonNo = "Не";
inline constexpr const char* ButtonRecord = "Запис";

// The quantity column of the write-out and search windows' lists.
inline constexpr const char* QuantityColumn = "Кол.";
// Fields and columns of an article in the delivery and write-out windows.
inline constexpr const char* LabelBarcode = "Баркод";
inline constexpr const char* LabelArticle = "Артикул";
inline constexpr const char* LabelName = "Име";
inline constexpr const char* LabelDescription = "Описание";
inline constexpr const char* LabelGroup = "Група";
inline constexpr const char* TotalQuantity = "ОБЩО КОЛ.";

// The identification window.
inline constexpr const char* PasswordLabel = "ПАРОЛА:";

// The takeover window.
inline constexpr const char* TurnoverLabel = "Оборот:";
inline constexpr const char* TillLabel = "Каса:";
inline constexpr const char* ExpensesLabel = "Разходи:";
inline constexpr const char* AvailableLabel = "Налични:";

// The customer-data window.
inline constexpr const char* ReceiverLabel = "Име на лицето получател:";
// This label is for the buyer's tax number. The printer's tax number window takes its label from
// settingstext instead.
inline constexpr const char* TaxNumberLabel = "Данъчен Номер на купувача:";
inline constexpr const char* BulstatLabel = "БУЛСТАТ на купувача:";
inline constexpr const char* FirmLabel = "Име на фирмата получател:";
inline constexpr const char* AddressLabel = "Адрес на фирмата пулучател:";

// The last-receipt window.
inline constexpr const char* LastBonTotalLabel = "ОБЩА СУМА";

// The end of the day.
inline constexpr const char* ButtonExit = "Изход";
inline constexpr const char* FiscalQuestionCaption = "ТАВРЕН [ Избор на фискалното отчитане ]";
inline constexpr const char* FiscalQuestionHeading = "МОЛЯ ОПРЕДЕЛЕТЕ ВИДА ОТЧЕТА:";
inline constexpr const char* DayClosureCaption = "ТАВРЕН [ Фискален дневен отчет ]";
// Adjacent string literals join into one text. The warning names a button "Отчитане", and that
// button's label must match it.
inline constexpr const char* DayClosureWarning =
    "ВНИМАНИЕ! Натискането на Enter или кликането върху бутон \"Отчитане\" ще накарат фискалния "
    "апарат да принтира дневен отчет и ще нулира записите за деня!";
inline constexpr const char* MonthClosureCaption = "ТАВРЕН [ Фискален месечен отчет ]";
inline constexpr const char* MonthClosureText =
    "Моля въведете началната и крайната дата на периода за фискално отчитане";
inline constexpr const char* FromDateLabel = "От Дата:";
inline constexpr const char* ToDateLabel = "До Дата:";
inline constexpr const char* DayField = "ДД";
inline constexpr const char* MonthField = "ММ";
inline constexpr const char* YearField = "ГГГГ";
inline constexpr const char* ReportCaption = "ТАВРЕН [ Дневен Оборот ]";
// The same caption as ReportCaption plus a trailing asterisk, which tells the non-fiscal report
// window apart from the other one.
inline constexpr const char* NonFiscalReportCaption = "ТАВРЕН [ Дневен Оборот ] *";
inline constexpr const char* FloatHeading = "ВЪВЕДЕТЕ СУМАТА В BGL";
// "супа" is how the till has always spelt it.
inline constexpr const char* FloatHint = "Моля въведете оборотната супа пари и натиснете Enter";

// Captions, labels and messages of the windows that the logic never decides.
inline constexpr const char* ApplicationTitle = "TAVREN Magazin";
inline constexpr const char* ScreenTooSmall =
    "Screen resolution is too low! Minimal resolution  neded to run this program is 800x600";
inline constexpr const char* OperatorNotChanged = "ВНИМАНИЕ, ОПЕРАТОРЪТ НЕ Е СМЕНЕН!";
inline constexpr const char* SaleCaption = "  ТАВРЕН - МАГАЗИН 1.0";
inline constexpr const char* TotalLabel = "ОБЩА СУМА";
inline constexpr const char* MinusKey = "Minus key pressed!";
inline constexpr const char* PrinterSwitch = "Фискален принтер ON/Off";
inline constexpr const char* AmountPaidSwitch = "Внесена сума";
inline constexpr const char* ExtendedSwitch = "Разширен фискален бон";
// The text ends with a space, so whatever follows it stays separated from the last word.
inline constexpr const char* StockNow = "Наличността в момента е ";
inline constexpr const char* NoReceiptInPeriod =
    "Няма записан бон към текущия отчет! Последния записан бон е в предишния отчет и не може да "
    "бъде пуснат повторно!";
// The text names the buttons "OK" and "Отказ", which come from ButtonOk and ButtonCancel. A change
// to those labels must be carried into this text and into LastReceiptPrinterInactive.
inline constexpr const char* LastReceiptReady =
    "Натиснете Enter или кликнете върху бутон \"OK\", за да принтирате фискалния бон. Натиснете "
    "Esc или кликнете върху бутон \"Отказ\" за да затворите прозореца без да принтирате "
    "фискалния бон";
// Unlike LastReceiptReady, this text offers only the way out through Esc or the cancel button.
inline constexpr const char* LastReceiptPrinterInactive =
    "ВНИМАНИЕ! Фискалния принтер не е активен и не можете да принтирате фискален бон! Натиснете "
    "Esc или кликнете върху бутон \"Отказ\" за да затворите прозореца без да принтирате "
    "фискалния бон";
inline constexpr const char* BookingFailedCaption = "ТАВРЕН [ Съобщение БД ]";
// Tells the operator that the receipt was not recorded because the database did not answer, that
// the sale stays on the screen, and to try closing the receipt again.
inline constexpr const char* BookingFailed =
    "Бонът не е записан, защото базата данни не отговаря. Продажбата остава на екрана; "
    "опитайте отново да затворите бона.";
inline constexpr const char* IdentificationCaption = "ТАВРЕН [ Идентификация ]";
inline constexpr const char* PayCheckCaption = "ТАВРЕН [ Сума която клиентът внася ]";
inline constexpr const char* PayCheckText = "МОЛЯ ВЪВЕДЕТЕ СУМАТА КОЯТО КЛИЕНТЪТ ВНАСЯ:";
inline constexpr const char* ClientInfoCaption = "ТАВРЕН [ Информация за Клиента ]";
inline constexpr const char* ClientInfoText = "МОЛЯ ВЪВЕДЕТЕ НУЖНАТА ИНФОРМАЦИЯ ЗА КЛИЕНТА";
inline constexpr const char* LastBonCaption = "ТАВРЕН [ Продажби от последния записан бон ]";
inline constexpr const char* SecondTrueCaption = "ТАВРЕН [ Потвърждениe ]";
inline constexpr const char* SecondTrueText = "МОЛЯ ПОТВЪРДЕТЕ ПУСКАНЕТО НА ФИСКАЛНИЯ БОН";
inline constexpr const char* ConfirmCaption = "ТАВРЕН - Смяна  [ Наличност - каса ]";
inline constexpr const char* ConfirmQuestion = "ПОТВЪРЖДАВАТЕ ЛИ НАЛИЧНОСТТА НА КАСАТА?";
inline constexpr const char* ConfirmWarning =
    "ВНИМАНИЕ! Натискането на Enter или кликането върху бутон \"Да\" означава, че приемате касата "
    "и написаната касова наличност!";
inline constexpr const char* MenuCaption = "ТАВРЕН [ Главно Меню ]";
inline constexpr const char* NotAvailableYet = "Тази функция все още не е налична в тази версия.";
inline constexpr const char* NotAvailableYetCaption = "ТАВРЕН [ Съобщение ]";

// The delivery window.
inline constexpr const char* RegArtCaption = "ТАВРЕН [ Регистриране на нов артикул ]";
// The prompt asks the operator to scan or type the code of the delivered article and then its
// quantity.
inline constexpr const char* RegArtPrompt = "Моля маркирайте или въведете код за доставяния "
                                            "артикул, въведете и доставяното количеството";
inline constexpr const char* RegArtKindColumn = "Вид";
inline constexpr const char* RegArtTaxGroup = "Данъчна група";
inline constexpr const char* RegArtBuyPrice = "Покупна цена";
inline constexpr const char* RegArtPrice = "Продажна цена";
inline constexpr const char* RegArtQuantity = "Количество";
inline constexpr const char* RegArtTotal = "ОБЩО СУМА";
inline constexpr const char* RegArtInvoiceQuestion = "Желаете ли да въведете данни за фактура?";
inline constexpr const char* RegArtNoRegistration =
    "Регистрирането на нов артикул не е включено във вашите права!";
inline constexpr const char* RegArtNoRegistrationCaption = "ТАВРЕН [ Съобщение ПД 4 ]";
inline constexpr const char* RegArtGroupsFailed = "Заявка 14 не може да се изпълни!";

// The kind of a delivery recorded without an invoice.
inline constexpr const char* DeliveryKindCaption = "ТАВРЕН - Доставки [ Вид на доставката ]";
inline constexpr const char* DeliveryKindPrompt = "МОЛЯ ОПРЕДЕЛЕТЕ ВИДА ДОСТАВКА:";
inline constexpr const char* DeliveryPurchase = "ПОКУПКА";
inline constexpr const char* DeliveryConsignment = "КОНСИГНАЦИЯ";

// The manual write-out window.
inline constexpr const char* ArtOutCaption = "ТАВРЕН [ Изписване - Ръчно въвеждане ]";
// The prompt names F1 for choosing the article by name. The key the write-out window reacts to
// must stay F1 for this text to hold.
inline constexpr const char* ArtOutPrompt =
    "Моля въведете баркод на артикула който ще изписвате или натиснете "
    "F1 за да го изберете по име";
inline constexpr const char* ArtOutNotFound = "Няма артикул с такъв баркод!";
inline constexpr const char* ArtOutNotFoundCaption = "ТАВРЕН [ Съобщение 5 ]";
inline constexpr const char* ArtOutArticleNumber = "Артикулен номер";
inline constexpr const char* ArtOutGroupNumber = "Група №";
inline constexpr const char* ArtOutTaxGroup = "Ставка";
inline constexpr const char* ArtOutBuyPrice = "Покуп. Цена";
inline constexpr const char* ArtOutPrice = "Прод. Цена";
inline constexpr const char* ArtOutQuantityLabel = "Бр. за изписване";

// The scrap-or-consumption chooser.
inline constexpr const char* BrokeCaption = "ТАВРЕН [ Изписване на стока ]";
inline constexpr const char* BrokePrompt = "МОЛЯ ОПРЕДЕЛЕТЕ ВИДА ИЗПИСВАНЕ:";
inline constexpr const char* BrokeScrap = "ИЗПИСВАНЕ БРАК";
inline constexpr const char* BrokeConsumption = "КОНСУМАЦИЯ ПЕРСОНАЛ";

// The article search; the texts it shares with the back office are in ArticleSearchTexts.h.
inline constexpr const char* FindCaption = "ТАВРЕН [Търсене по име...]";
inline constexpr const char* FindColumnBarcode = "БАРКОД";
inline constexpr const char* FindColumnArticleNumber = "АРТ. №";
inline constexpr const char* FindColumnName = "НАИМЕНОВАНИЕ";
inline constexpr const char* FindColumnDescription = "ОПИСАНИЕ";
inline constexpr const char* FindColumnPrice = "ЦЕНА";
// The stock of the selected article: before, name, between, description, after, quantity.
inline constexpr const char* FindStockBefore = "Наличността на \"";
// Example: for an article named "Хляб" with the description "бял" and 5 in stock, the parts give
// Наличността на "Хляб - бял" е: 5.
inline constexpr const char* FindStockBetween = " - ";
inline constexpr const char* FindStockAfter = "\" е: ";

} // namespace cashdesk::text
