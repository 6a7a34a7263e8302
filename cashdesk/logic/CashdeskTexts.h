/*
 * Gathers every text the till's logic shows to users as inline constexpr pointers in
 * cashdesk::text, grouped by the screen or step that uses them, so each has one definition in all
 * translation units. Refusals pair a caption constant with a message constant: SaveFloat in DayEnd
 * returns FloatCaption with BadFloat, while OperatorsReport and PrintPeriodReport return
 * FirstMessageCaption with their own no-printer text. Because the texts must match what users
 * know, they stay verbatim, punctuation and spacing included.
 */
#pragma once
// The texts the till's logic decides on, in one place, exactly as the users know them. What
// only a window shows (captions, labels, the windows' own messages) is in WindowTexts.h.

namespace cashdesk::text {

// Status line and window captions of the sale window.
inline constexpr const char* Ready = "Системата е готова и очаква продажба . . .";
inline constexpr const char* ReceiptOpen =
    "Натиснете Enter за да затворите бона, * за да въведете количество или Del за да изтриете "
    "артикул от бона";
// The two leading spaces and the trailing ": " are part of the text, so whatever is appended after
// it follows directly with no separator of its own.
inline constexpr const char* OperatorHeader = "  Оператор: ";
inline constexpr const char* AmountDue = "Дължима Сума: ";
inline constexpr const char* ComeAgain = "Заповядайте отново!";

// The fiscal printer: wait window, status and lamp.
inline constexpr const char* CheckingPrinter = "Извършва се проверка на фискалния принтер ...";
inline constexpr const char* PrinterWorks = "Фискалния принтер е в изправност!";
inline constexpr const char* PrinterNoPaper = "Фискалния принтер няма хартия!";
inline constexpr const char* PrinterNotOn = "Фискалния принтер не е включен!";
inline constexpr const char* LampOn = "ON";
inline constexpr const char* LampOff = "OFF";
inline constexpr const char* LampNoPaper = "NO PAPER";
// LampMissed and LampMissedNow differ only by the closing '!'; they are separate constants, so
// each keeps its own wording.
inline constexpr const char* LampMissed = "MISSED";
inline constexpr const char* LampMissedNow = "MISSED!";

// Article entry.
inline constexpr const char* NotInCatalogue = "Регистрирайте новия артикул чрез доставка!";
inline constexpr const char* NotInCatalogueCaption = "ТАВРЕН [ Съобщение 2 ]";
inline constexpr const char* NoStock = "Недостатъчно количество";
inline constexpr const char* NoStockCaption = "ТАВРЕН [Съобщение 3]";
inline constexpr const char* NotEnoughStock = "Няма достатъчна наличност!";
inline constexpr const char* NotEnoughStockOfArticle = "Няма достатъчна наличност от този артикул!";
// The limit of 99 articles is written into the text itself, so the message must change with any
// change to that limit.
inline constexpr const char* ReceiptFull =
    "Бонът може да съдържа най-много 99 артикула! Затворете този бон и продължете с нов.";
inline constexpr const char* ReceiptFullCaption = "ТАВРЕН [ Съобщение 99 ]";
inline constexpr const char* BadTaxGroupCaption = "ТАВРЕН [ Данъчна група ]";
// The text lists the groups А, Б, В and Г, so it has to follow the set of groups the printer
// accepts.
inline constexpr const char* BadTaxGroup =
    "Артикулът е в данъчна група, която фискалният принтер не познава. Поправете данъчната група "
    "на артикула (А, Б, В или Г) и го маркирайте отново.";
// The examples use a decimal comma (20,50 and 0,5), the form users are told to type; BadQuantity
// and BadFloat follow the same pattern.
inline constexpr const char* BadAmount = "Въведете сумата с цифри, например 20 или 20,50!";
inline constexpr const char* NegativeAmount =
    "Сумата, която клиентът внася, не може да е отрицателна!";
// The 999999.99 ceiling lives only in the wording; SaveFloat enforces its own, higher bound of
// 9999999999999 and answers with BadFloat, not with this text.
inline constexpr const char* AmountTooLarge =
    "Сумата е по-голяма, отколкото фискалният принтер приема (най-много 999999.99)!";
inline constexpr const char* BadQuantity = "Въведете количество с цифри, например 2 или 0,5!";

// The end of the day.
inline constexpr const char* OperatorsReportNoPrinter =
    "Внимание, фискалния принтер не е активиран! Активирайте принтера и пробвайте отново.";
// OperatorsReport returns the previous text when till.fiscalPrinter is off; PrintPeriodReport
// returns this one both in that case and when panel.switchOn is false. The two texts differ
// slightly and are kept apart.
inline constexpr const char* PeriodReportNoPrinter =
    "Внимание, фискалния принтер не е активиран! Активирайте принтера и опитайте отново";
// The promise that the stored sum is unchanged holds because SaveFloat returns this refusal before
// RunBooking. For example, typing "-5" parses, fails IsNegative, and leaves the TILLS row
// untouched.
inline constexpr const char* BadFloat =
    "Оборотната сума трябва да е число, например 100 или 150,50! Записаната сума не е променена.";
inline constexpr const char* FloatCaption = "ТАВРЕН [ Въвеждане на оборотна сума в касата ]";

// Window captions.
inline constexpr const char* QuantityCaption = "ТАВРЕН [ Въвеждане на количество ]";
// Both report refusals in DayEnd use this caption, so it is shared by more than the first message
// of the sale window.
inline constexpr const char* FirstMessageCaption = "ТАВРЕН [ Съобщение 1 ]";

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
// Each refused right comes as a Caption constant and a message constant that belong together.
inline constexpr const char* NoDeliveryRights =
    "Регистрирането на нов артикул  и въвеждането на доставки не са включени във вашите права!";
inline constexpr const char* NoManualDeliveryCaption = "ТАВРЕН [ Съобщение ПП 0-0-3 ]";
inline constexpr const char* NoManualDelivery =
    "Ръчното въвеждане на доставка не е включено във вашите права!";
inline constexpr const char* NoManualWriteOutCaption = "ТАВРЕН [ Съобщение ПД 10 ]";
inline constexpr const char* NoManualWriteOut =
    "Нямате права да въвеждате ръчно изписване на артикули!";
// This caption has the same text as NotInCatalogueCaption but stays a separate constant, so either
// can change alone.
inline constexpr const char* NoWriteOutCaption = "ТАВРЕН [ Съобщение 2 ]";
inline constexpr const char* NoWriteOut = "Изписването не е включено във вашите права!";
inline constexpr const char* NoSettingsCaption = "ТАВРЕН [ Съобщение 3 ]";
inline constexpr const char* NoSettings = "Настройките не са включени във вашите права!";
inline constexpr const char* NoScrapCaption = "ТАВРЕН [ Съобщение ПД 5 ]";
inline constexpr const char* NoScrap =
    "Потребителския Ви достъп не позволява да правите изписване-брак!";

// A receipt left open on the fiscal printer by an earlier sale.
inline constexpr const char* VoidedLine = "Анулиране";
inline constexpr const char* StuckReceiptCaption = "ТАВРЕН [ Фискален принтер ]";
inline constexpr const char* StuckReceiptCancelled =
    "На фискалния принтер имаше незавършен бон от предишна продажба. Той е анулиран, за да не се "
    "смеси с новия. Ако клиентът не е получил фискален бон, пуснете го повторно с Alt+Backspace.";
inline constexpr const char* StuckReceiptFinished =
    "На фискалния принтер имаше платен, но незатворен бон от предишна продажба. Той е приключен.";
// The three texts cover a receipt that was cancelled, one that was finished after payment, and one
// the printer would not clear. The first and the last send the operator to a reprint with
// Alt+Backspace.
inline constexpr const char* StuckReceiptNotCleared =
    "На фискалния принтер има незавършен бон, който принтерът не приключва. Бонът е записан без "
    "фискален бон; проверете хартията и капака на принтера и го пуснете повторно с "
    "Alt+Backspace.";

} // namespace cashdesk::text
