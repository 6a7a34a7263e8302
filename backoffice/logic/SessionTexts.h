/*
 * Holds the back office's session texts as named constant C strings, grouped by the screen that
 * shows them: the start-up checks and login, the database login dialog, the shop list and shop
 * window, and the main window's sections and entries. Each is an inline constexpr pointer, so
 * every file that includes the header shares one definition of each text. Some messages come in
 * Before and After halves that a caller joins around a value of its own. Long texts are split over
 * adjacent literals, which the compiler joins into one string.
 */
#pragma once
// Texts of the back office's session: start-up and login, the database login dialog, the shop
// list and the shop window, the main window and its entries.

namespace backoffice::text {

// Start-up and login.
inline constexpr const char* Splash = "Връзка с базата данни...";
// In English, unlike the Bulgarian messages around it; it names 800x600 as the smallest screen
// resolution the program needs.
inline constexpr const char* ScreenTooSmall =
    "Screen resolution is too low! Minimal resolution  neded to run this program is 800x600";
// A numbered title text, like Message37 and Message001 to Message003 further down; the numbers
// come only from the names and the texts themselves.
inline constexpr const char* Message000 = "Съобщение 000";
// "Файл "location.ini" не може да бъде открит в ...": the file's name goes between the parts.
inline constexpr const char* MissingFileBefore = "Файл \"";
// The two halves carry the quotes around the name themselves, so the caller adds only the bare
// file name; the sentence ends by saying that the administrator module will be closed.
inline constexpr const char* MissingFileAfter =
    "\" не може да бъде открит в C:\\Program Files\\TAVREN\\! Админисраторския модул ще бъде "
    "затворен!";
inline constexpr const char* Message37 = "Съобщение 37";
// Says the InterBase access parameters have not been entered, and that they must be entered before
// the program is started again.
inline constexpr const char* NoDatabaseLogin =
    "Параметрите за достъп до InterBase не са въведени. Ще трябва да въведете праметирите за "
    "достъп до сървъра и да стартирате програмата отново.";
// The only text here that opens with a code of its own, "00001".
inline constexpr const char* NoAdminDatabase =
    "00001 - Няма връзка с базата данни за Администраторския модул!";
// Reads "Status of the database link:"; it ends in a colon with nothing after it.
inline constexpr const char* LinkStatus = "Статус на връзката с базата данни:";
// Unlike LinkFailed, this failure text tells the user to reinstall the program rather than to
// check the access parameters.
inline constexpr const char* LocalShopFailed =
    "Връзката с базата данни не е установена! Налага се да преинсталирате програмата!";
inline constexpr const char* LinkOk = "Връзката с базата данни е установена успешно!";
inline constexpr const char* LinkFailed =
    "Връзката с базата данни не е установена! Проверете дали правилно са въведени параметрите "
    "за достъп до базата данни.";

// The identification window.
inline constexpr const char* IdentificationCaption = "ТАВРЕН - Администраторски Модул";
inline constexpr const char* AdminPasswordLabel = "Парола:";
inline constexpr const char* ButtonOk = "ОК";

// The database login dialog.
inline constexpr const char* IBLogInCaption = "Interbase Login";
// Asks for a user name and a password for the InterBase server.
inline constexpr const char* IBLogInHeading =
    "Моля въведете потребителско име и парола за достъп до  сървъра на InterBase";
inline constexpr const char* IBUserLabel = "Потребителско име";
inline constexpr const char* IBPasswordLabel = "Парола за достъп";
inline constexpr const char* IBCancel = "Отказ";
inline constexpr const char* UsualUser = "SYSDBA";
inline constexpr const char* UsualPassword = "plumtrove";
inline constexpr const char* UsualServer = "Local";

// The shop list.
inline constexpr const char* SelectServerCaption = "ТАВРЕН [ Избор на съвър ( магазин ) ]";
inline constexpr const char* SelectServerHeading =
    "Моля изберете магазина към който искате да се свържете:";
// ColumnNumber, ColumnName and ColumnAddress head the shop list's columns: number, shop name and
// shop address.
inline constexpr const char* ColumnNumber = "№";
inline constexpr const char* ColumnName = "Име на магазина";
inline constexpr const char* ColumnAddress = "Адрес на магазина";
// Reads "Test of the connection...".
inline constexpr const char* ButtonTest = "Тест на връзката...";
inline constexpr const char* ButtonExit = "Изход";
inline constexpr const char* ButtonChange = "Промени";
inline constexpr const char* ButtonAdd = "Добави";
inline constexpr const char* ButtonDelete = "Заличи";

// The shop window.
inline constexpr const char* AddServerCaption = "ТАВРЕН [ Добавяне на Магазин ]";
// Both group captions keep one blank on each side of their words as part of the text.
inline constexpr const char* ShopGroup = " Търговси обект ";
inline constexpr const char* DatabaseGroup = " Параметри на базата данни ";
inline constexpr const char* NumberLabel = "No";
inline constexpr const char* ShopNameLabel = "Име на Магазина:";
inline constexpr const char* ShopAddressLabel = "Адрес на Магазина";
inline constexpr const char* ServerLabel = "Име на сървъра ( IP |";
// Asks for the database's path as a drive and a directory.
inline constexpr const char* PathLabel = "Път до базата данни ( устройство, директория )";
inline constexpr const char* UserLabel = "Потреб. име за достъп до базата";
inline constexpr const char* PasswordLabel = "Парола за достъп до базата";
inline constexpr const char* ButtonSave = "Запис";
inline constexpr const char* ButtonClose = "Затвори";

// Refusals of the shop window.
inline constexpr const char* Message001 = "Съобщение 001";
// Refuses a second local server and points the user to editing the settings of the existing one
// instead.
inline constexpr const char* SecondLocal =
    "Внимание! Не можете да регистрирате два локални сървъра! Ако желаете можете да редактирате "
    "настройките на съществуващия локален сървър.";
inline constexpr const char* Message002 = "Съобщение 002";
// Refuses a server whose parameters equal those of one already registered.
inline constexpr const char* SameParameters =
    "Вече има регистриран сървър с тези параметри! Не можете да регистрирате два сървъра с "
    "еднакви параметри.";
inline constexpr const char* Message003 = "Съобщение 003";
// A number goes between the halves: NumberUsedBefore ends with a blank and NumberUsedAfter starts
// with "!", so the number 7 gives "... с номер 7! Не можете ...".
inline constexpr const char* NumberUsedBefore = "Вече има регистриран сървър с номер ";
inline constexpr const char* NumberUsedAfter =
    "! Не можете да регистрирате два сървъра с еднакви номера.";
// A number that is no positive whole number, a value longer than its column, an entry another
// administrator removed meanwhile.
inline constexpr const char* EntryHeading = "Магазин";
// 2147483647 is the largest 32-bit signed integer, so the text states the range of a positive int.
inline constexpr const char* BadNumber =
    "Номерът на магазина трябва да е цяло положително число (от 1 до 2147483647)!";
// A field's label goes between the halves, which supply its quotes; with "Име на Магазина" the
// message reads: Полето "Име на Магазина" е по-дълго от допустимото!
inline constexpr const char* TooLongBefore = "Полето \"";
inline constexpr const char* TooLongAfter = "\" е по-дълго от допустимото!";
// Says that another administrator has already deleted this shop and that the record was not
// written.
inline constexpr const char* EntryGone =
    "Този магазин вече е заличен от друг администратор. Записът не е направен.";

// The shop's status line.
inline constexpr const char* RemoteShopStatus = "Магазин ";
inline constexpr const char* LocalShopStatus = "Локален магазин  - ";

// The main window.
inline constexpr const char* MainCaption = "ТАВРЕН - Администраторски Модул";
inline constexpr const char* ButtonServers = "Сървъри";
inline constexpr const char* ButtonQuit = "ИЗХОД";

// Section labels; a section may have two lines.
inline constexpr const char* SectionSettings = "Настройки";
// The two halves are separate texts, so "Движения" and "на Стоки" (movements of goods) can stand
// one above the other.
inline constexpr const char* SectionMovements1 = "Движения";
inline constexpr const char* SectionMovements2 = "на Стоки";
inline constexpr const char* SectionReports1 = "Електронни";
inline constexpr const char* SectionReports2 = "отчети";
// The only section label written in capitals.
inline constexpr const char* SectionCharts = "ГРАФИКИ";
inline constexpr const char* SectionExpenses1 = "Разходи";
inline constexpr const char* SectionExpenses2 = "ревизии";

// The entries: title and the line under it.
inline constexpr const char* EntryDiscounts = "Отстъпки:";
inline constexpr const char* EntryDiscountsText =
    "Определяне на отстъпките. Въвеждане и промяна на процента на отстъпката и на стоките за "
    "които важат.";
inline constexpr const char* EntryStaff = "Персонал:";
inline constexpr const char* EntryStaffText =
    "Регистриране, редактиране и заличаване на Оператор; Определяне на потребителския достъп; "
    "Консумация - персонал.";
inline constexpr const char* EntryPrinter = "Фискален принтер:";
// Lists what the fiscal printer entry sets: date, time, header and footer, tax rates, tax number,
// port and speed of communication, and the parameters of the cash drawer.
inline constexpr const char* EntryPrinterText =
    "Въвеждане на дата, час, Header, Footer, данъчни ставки, данъчен номер, порт и скорост на "
    "комуникация, параметри на ел.чекмедже.";
inline constexpr const char* EntryStand = "Щанд:";
inline constexpr const char* EntryStandText =
    "Въвеждане, редактиране и заличаване на групи, артикули, бар- кодове, артикулни номера. "
    "Прехвърляне от група в група...";
inline constexpr const char* EntryDeliveries = "Доставки:";
// Deliveries add a quantity to the chosen article; EntryWriteOutText below describes the opposite,
// taking a quantity off.
inline constexpr const char* EntryDeliveriesText =
    "Въвеждане и Записване на доставки за избран обект (магазин) в базата данни. Зачисляване на "
    "количество от избрания артикул.";
inline constexpr const char* EntryWriteOut = "Изписване:";
inline constexpr const char* EntryWriteOutText =
    "Въвеждане и Записване на изписване за избран обект (магазин) в базата данни. Отчисляване на "
    "количество от избрания артикул...";
inline constexpr const char* EntryScrap = "Бракуване:";
inline constexpr const char* EntryScrapText =
    "Въвеждане и Записване на бракуване за обект (магазин) в базата данни. Записване на "
    "отчисленото количество като брак...";
inline constexpr const char* EntrySalesReports = "Отчети на продажбите:";
inline constexpr const char* EntrySalesReportsText =
    "За период (от час - до час и от дата - до дата); За оператор по дни, часове и  от дата - до "
    "дата, За избрани продукти по часове и дати.";
inline constexpr const char* EntryTurnoverReports = "Отчети на оборотите:";
// Besides the period and operator reports, it mentions an hourly view of the income for each two
// hours of the day.
inline constexpr const char* EntryTurnoverReportsText =
    "За период (от дата - до дата); За оператор по дни и от дата - до дата; По часове - "
    "приходите през всеки два часа от денонощието.";
inline constexpr const char* EntryStockReports = "Отчети на наличностите:";
inline constexpr const char* EntryStockReportsText =
    "Пълна наличност за обекта, наличности за избрани продукти или групи. Филтриране по цени "
    "(доставни, продажни).";
inline constexpr const char* EntryMovementReports = "Отчети на движенията:";
inline constexpr const char* EntryMovementReportsText =
    "Отчет на всички движения на продуктите (доставка, продажба, брак, консумация, изписване) по "
    "дни и за период.";
inline constexpr const char* EntrySalesCharts = "Графики на продажбите:";
inline constexpr const char* EntrySalesChartsText =
    "За ден по часове; За период от дата, до дата по дни; Сравнителна графика за избрани дати по "
    "часове; Графика на избрани артикули  за дата по часове и за период по дни.";
inline constexpr const char* EntryOperatorCharts = "Графики на операторите:";
inline constexpr const char* EntryOperatorChartsText =
    "Сравнителни графики на приходите от оператори за ден - по часове и за период - от дата - до "
    "дата.";
inline constexpr const char* EntryFlowCharts = "Графики на човекопотока:";
inline constexpr const char* EntryFlowChartsText =
    "Графики на човекопотока за ден по часове; за период от дата - до дата; Сравнителни графики "
    "на човекопотока за избрани дати по часове.";
inline constexpr const char* EntryExpenses = "Разходи:";
// The longest entry text, joined from three literals.
inline constexpr const char* EntryExpensesText =
    "Въвеждане и Записване на разходи за обект (магазин) в базата данни. Записване на параметри "
    "на разходооправдателни документи, справка за дължими и изплатени суми, разлика "
    "приход/разход...";

} // namespace backoffice::text
