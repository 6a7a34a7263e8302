#pragma once
// The texts the cash station shows, in one place, exactly as the users know them.

namespace cashdesk::text {

inline constexpr const char* ApplicationTitle = "TAVREN Magazin";
inline constexpr const char* ScreenTooSmall =
    "Screen resolution is too low! Minimal resolution  neded to run this program is 800x600";

// Status line and window captions of the sale window.
inline constexpr const char* Ready = "Системата е готова и очаква продажба . . .";
inline constexpr const char* ReceiptOpen =
    "Натиснете Enter за да затворите бона, * за да въведете количество или Del за да изтриете "
    "артикул от бона";
inline constexpr const char* OperatorNotChanged = "ВНИМАНИЕ, ОПЕРАТОРЪТ НЕ Е СМЕНЕН!";
inline constexpr const char* OperatorHeader = "  Оператор: ";
inline constexpr const char* SaleCaption = "  ТАВРЕН - МАГАЗИН 1.0";
inline constexpr const char* AmountDue = "Дължима Сума: ";
inline constexpr const char* ComeAgain = "Заповядайте отново!";
inline constexpr const char* TotalLabel = "ОБЩА СУМА";
inline constexpr const char* MinusKey = "Minus key pressed!";

// The fiscal printer: wait window, status and lamp.
inline constexpr const char* CheckingPrinter = "Извършва се проверка на фискалния принтер ...";
inline constexpr const char* PrinterWorks = "Фискалния принтер е в изправност!";
inline constexpr const char* PrinterNoPaper = "Фискалния принтер няма хартия!";
inline constexpr const char* PrinterNotOn = "Фискалния принтер не е включен!";
inline constexpr const char* PrinterSwitch = "Фискален принтер ON/Off";
inline constexpr const char* AmountPaidSwitch = "Внесена сума";
inline constexpr const char* ExtendedSwitch = "Разширен фискален бон";
inline constexpr const char* LampOn = "ON";
inline constexpr const char* LampOff = "OFF";
inline constexpr const char* LampNoPaper = "NO PAPER";
inline constexpr const char* LampMissed = "MISSED";
inline constexpr const char* LampMissedNow = "MISSED!";

// Article entry.
inline constexpr const char* NotInCatalogue = "Регистрирайте новия артикул чрез доставка!";
inline constexpr const char* NotInCatalogueCaption = "ТАВРЕН [ Съобщение 2 ]";
inline constexpr const char* NoStock = "Недостатъчно количество";
inline constexpr const char* NoStockCaption = "ТАВРЕН [Съобщение 3]";
inline constexpr const char* NotEnoughStock = "Няма достатъчна наличност!";
inline constexpr const char* NotEnoughStockOfArticle = "Няма достатъчна наличност от този артикул!";
inline constexpr const char* ReceiptFull =
    "Бонът може да съдържа най-много 99 артикула! Затворете този бон и продължете с нов.";
inline constexpr const char* ReceiptFullCaption = "ТАВРЕН [ Съобщение 99 ]";
inline constexpr const char* StockNow = "Наличността в момента е ";
inline constexpr const char* BadQuantity = "Въведете количество с цифри, например 2 или 0,5!";
inline constexpr const char* BadAmount = "Въведете сумата с цифри, например 20 или 20,50!";

// Closing and the last receipt.
inline constexpr const char* NoReceiptInPeriod =
    "Няма записан бон към текущия отчет! Последния записан бон е в предишния отчет и не може да "
    "бъде пуснат повторно!";
inline constexpr const char* LastReceiptReady =
    "Натиснете Enter или кликнете върху бутон \"OK\", за да принтирате фискалния бон. Натиснете "
    "Esc или кликнете върху бутон \"Отказ\" за да затворите прозореца без да принтирате "
    "фискалния бон";
inline constexpr const char* LastReceiptPrinterInactive =
    "ВНИМАНИЕ! Фискалния принтер не е активен и не можете да принтирате фискален бон! Натиснете "
    "Esc или кликнете върху бутон \"Отказ\" за да затворите прозореца без да принтирате "
    "фискалния бон";
inline constexpr const char* BookingFailedCaption = "ТАВРЕН [ Съобщение БД ]";
inline constexpr const char* BookingFailed =
    "Бонът не е записан, защото базата данни не отговаря. Продажбата остава на екрана; "
    "опитайте отново да затворите бона.";

// The end of the day.
inline constexpr const char* OperatorsReportNoPrinter =
    "Внимание, фискалния принтер не е активиран! Активирайте принтера и пробвайте отново.";
inline constexpr const char* PeriodReportNoPrinter =
    "Внимание, фискалния принтер не е активиран! Активирайте принтера и опитайте отново";
inline constexpr const char* BadFloat =
    "Оборотната сума трябва да е число, например 100 или 150,50! Записаната сума не е променена.";
inline constexpr const char* FloatCaption = "ТАВРЕН [ Въвеждане на оборотна сума в касата ]";

// Window captions.
inline constexpr const char* IdentificationCaption = "ТАВРЕН [ Идентификация ]";
inline constexpr const char* QuantityCaption = "ТАВРЕН [ Въвеждане на количество ]";
inline constexpr const char* PayCheckCaption = "ТАВРЕН [ Сума която клиентът внася ]";
inline constexpr const char* PayCheckText = "МОЛЯ ВЪВЕДЕТЕ СУМАТА КОЯТО КЛИЕНТЪТ ВНАСЯ:";
inline constexpr const char* ClientInfoCaption = "ТАВРЕН [ Информация за Клиента ]";
inline constexpr const char* ClientInfoText = "МОЛЯ ВЪВЕДЕТЕ НУЖНАТА ИНФОРМАЦИЯ ЗА КЛИЕНТА";
inline constexpr const char* LastBonCaption = "ТАВРЕН [ Продажби от последния записан бон ]";
inline constexpr const char* FirstMessageCaption = "ТАВРЕН [ Съобщение 1 ]";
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

// The main menu, in list order.
inline constexpr const char* MainMenuSearch = "Търсене по име";
inline constexpr const char* MainMenuReprint = "Повторно пускане бон";
inline constexpr const char* MainMenuDayTurnover = "Дневен Оборот";
inline constexpr const char* MainMenuOperatorChange = "Смяна на оператора";
inline constexpr const char* MainMenuFiscalClosure = "Фисклно приключване";
inline constexpr const char* MainMenuDeliveries = "Доставки";
inline constexpr const char* MainMenuWriteOut = "Изписване";
inline constexpr const char* MainMenuExpenses = "Разходи";
inline constexpr const char* MainMenuEnquiries = "Справки";
inline constexpr const char* MainMenuSettings = "Настройки";
inline constexpr const char* MainMenuExit = "Изход от \"ТАВРЕН\"";

// Rights refused.
inline constexpr const char* NoDeliveryRightsCaption = "ТАВРЕН [ Съобщение ПД 1-2-3 ]";
inline constexpr const char* NoDeliveryRights =
    "Регистрирането на нов артикул  и въвеждането на доставки не са включени във вашите права!";
inline constexpr const char* NoManualDeliveryCaption = "ТАВРЕН [ Съобщение ПП 0-0-3 ]";
inline constexpr const char* NoManualDelivery =
    "Ръчното въвеждане на доставка не е включено във вашите права!";
inline constexpr const char* NoManualWriteOutCaption = "ТАВРЕН [ Съобщение ПД 10 ]";
inline constexpr const char* NoManualWriteOut =
    "Нямате права да въвеждате ръчно изписване на артикули!";
inline constexpr const char* NoWriteOutCaption = "ТАВРЕН [ Съобщение 2 ]";
inline constexpr const char* NoWriteOut = "Изписването не е включено във вашите права!";
inline constexpr const char* NoSettingsCaption = "ТАВРЕН [ Съобщение 3 ]";
inline constexpr const char* NoSettings = "Настройките не са включени във вашите права!";

} // namespace cashdesk::text
