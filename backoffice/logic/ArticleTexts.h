/*
 * Holds the Bulgarian texts of the article list and the new-article window as inline constexpr
 * pointers, so every file that includes the header shares one definition. They are grouped as
 * column titles, filter labels, context menu entries, list messages, input-check messages,
 * deletion results and the new-article window's labels and messages.
 */
#pragma once
// The texts of the catalogue's articles page and of the new-article window.

namespace backoffice::text::articles {

// Column titles of the article list.
inline constexpr const char* ArticleBarcode = "Баркод";
inline constexpr const char* ArticleNumber = "Арт. номер";
inline constexpr const char* ArticleTax = "ДС";
inline constexpr const char* ArticleName = "Име";
inline constexpr const char* ArticleDescription = "Описание";
inline constexpr const char* ArticleGroupNumber = "г.No";
inline constexpr const char* ArticleGroupName = "Група Име";
// Цена1 and Цена2 are the buy and sale price titles, told apart only by number.
inline constexpr const char* ArticleBuyPrice = "Цена1";
inline constexpr const char* ArticlePrice = "Цена2";
inline constexpr const char* ArticleMinStore = "Мин.Запас";
inline constexpr const char* ArticleStock = "Нал.";

// The filters.
inline constexpr const char* FilterByGroup = "Артикули, които са от група:";
inline constexpr const char* FilterByPrice = "Артикули, които имат цена:";
inline constexpr const char* FilterByDescription = "Артикули, съдържащи в описанието си:";

// The context menu.
inline constexpr const char* BulkNameEntry = "Промяна на името за избраните записи...";
// Entries ending in "..." open a further window: renaming, moving to another group, changing the
// tax rate, buy price or sale price, or adding an article. Deletion has no dots and asks for
// confirmation instead.
inline constexpr const char* BulkGroupEntry = "Прехвърляне в друга група на избраните записи...";
inline constexpr const char* BulkTaxEntry = "Промяна на дан. ставка за избраните артикули...";
inline constexpr const char* BulkBuyPriceEntry = "Промяна на дост. цена за избраните записи...";
inline constexpr const char* BulkPriceEntry = "Промяна на прод. цена за избраните записи...";
inline constexpr const char* DeleteArticlesEntry = "Заличаване на избраните записи";
inline constexpr const char* NewArticleEntry = "Добавяне на нов артикул...";

// Messages of the list.
inline constexpr const char* ArticleAttention = "ВНИМАНИЕ, ВНИМАНИЕ!";
// Both texts refuse a barcode or article number that another article already has; each must be
// unique.
inline constexpr const char* BarcodeOfAnother =
    "Вече съществува артикул с този баркод! Поради съображения за сигурност в работата е "
    "недопустимо да съществуват два артикула с еднакви баркодове!";
inline constexpr const char* NumberOfAnother =
    "Вече съществува артикул с този номер! Поради съображения за сигурност в работата е "
    "недопустимо да съществуват два артикула с еднакви арт. номера!";
inline constexpr const char* ArticleMessage006 = "Съобщение 006!";
// Names the stock table as AVAIBILITYES, spelled as the queries spell it.
inline constexpr const char* NoStockRowForBarcode =
    "Баркода номер не е открит в таблица AVAIBILITYES!";
inline constexpr const char* NoStockRowForNumber =
    "Артикулния номер не е открит в таблица AVAIBILITYES!";
inline constexpr const char* ArticlesMessage16 = "Съобщение 16";
inline constexpr const char* AddArticleWithIns = "За да добавите нов артикул натиснете \"Ins\"!";
inline constexpr const char* ArticlesConfirmHeading = "Моля потвърдете";
inline constexpr const char* ConfirmDeleteArticles =
    "Сигурен (Сигурна) ли сте, че желаете да изтриете избрания (избраните) аптикули?";
// The values this system checks where the list would otherwise write a wrong one.
inline constexpr const char* ArticleEditHeading = "Съобщение";
// The limit stated, 999999,999 with three decimals, is the PRICE range that BulkPriceOf enforces.
inline constexpr const char* BadArticleNumberValue =
    "Въведете числото с цифри, например 2 или 2,50, най-много 999999,999 и до три знака след "
    "десетичната запетая!";
inline constexpr const char* BadArticleTaxGroup = "Изберете една от действащите данъчни групи!";
inline constexpr const char* BadArticleGroup = "Изберете една от регистрираните групи!";
inline constexpr const char* ArticleTextTooLong = "Текстът е по-дълъг от допустимото за това поле!";
inline constexpr const char* CatalogueArticleGone = "Артикулът вече не е в каталога!";
// These begin in lower case and finish a sentence that starts with ArticleWord, whose trailing
// space joins them. They cover an article sold or written off since the last day close, one with
// unsaved delivery or write-off lines, one already gone, and a database failure.
inline constexpr const char* ArticleMovedToday =
    "е продаван или изписван след последното приключване на деня; ще може да бъде изтрит след "
    "следващото приключване.";
inline constexpr const char* ArticleWaiting =
    "има незаписани редове на доставка или изписване; изтрийте го, след като бъдат записани.";
inline constexpr const char* ArticleAlreadyGone = "вече не е в каталога.";
inline constexpr const char* ArticleDeleteDatabase =
    "не можа да бъде изтрит поради проблем с базата данни.";
inline constexpr const char* ArticleWord = "Артикул ";
inline constexpr const char* DeleteFailedHeading = "Съобщение";
// Heads the list of articles that were left undeleted and unchanged.
inline constexpr const char* DeleteFailed =
    "Следните артикули не бяха изтрити и останаха непроменени:";

// The new-article window.
inline constexpr const char* NewArticleCaption = "ТАВРЕН [ Добавяне на нов артикул ]";
inline constexpr const char* NewArticleHeading = "Въведете параметрите на артикула:";
inline constexpr const char* NewBarcodeLabel = "Баркод";
inline constexpr const char* NewNumberLabel = "Артикулен номер";
inline constexpr const char* NewNameLabel = "Име:";
inline constexpr const char* NewDescriptionLabel = "Описание:";
inline constexpr const char* NewGroupLabel = "Група:";
inline constexpr const char* NewGroupNumberLabel = "Група №";
inline constexpr const char* NewTaxLabel = "Ставка";
inline constexpr const char* NewBuyPriceLabel = "Покуп. Цена";
inline constexpr const char* NewPriceLabel = "Прод. Цена";
inline constexpr const char* NewQuantityLabel = "Количество:";
inline constexpr const char* NewMinStoreLabel = "Мин. запас:";
inline constexpr const char* NewArticleOk = "Ok";
inline constexpr const char* NewArticleCancel = "Отказ";
// Written with a point, while the messages ask for prices typed with a comma.
inline constexpr const char* NewArticleZeroPrice = "0.00";

inline constexpr const char* NewArticleMessage17 = "Съобщение 17";
// Three variants: the barcode taken, the article number taken, or both, each asking for the taken
// value to be changed.
inline constexpr const char* NewBarcodeTaken =
    "Вече съществува артикул с такъв баркод! Променете баркода за да може да бъде добавен "
    "новия артикул.";
inline constexpr const char* NewNumberTaken =
    "Вече съществува артикул с такъв артикулен номер! Променете артикулния номер за да може да "
    "бъде добавен новия артикул.";
inline constexpr const char* NewBothTaken =
    "Вече съществува артикул с такъв артикулен номер и с такъв баркод! Променете артикулния "
    "номер и баркода за да може да бъде добавен новия артикул.";
inline constexpr const char* NewArticleMessageG001 = "Съобщение Г001";
// Shown when no group exists yet, since an article cannot be registered before its group.
inline constexpr const char* NewArticleNoGroups =
    "Няма въведена нито една група за стоките! Не можете да регистрирате артикул преди да "
    "регистрирате групата в която той ще се заведе.";
inline constexpr const char* NewArticleHeadingBad = "Съобщение";
inline constexpr const char* BadNewPrice =
    "Въведете цените с цифри, например 2 или 2,50, най-много 999999,999 и до три знака след "
    "десетичната запетая!";
// 999999999999999,999 is fifteen whole digits and three decimals, the same range as an 18-digit
// number with three decimals.
inline constexpr const char* BadNewQuantity =
    "Въведете количеството с цифри, например 10 или 0,5, най-много 999999999999999,999 и до три "
    "знака след десетичната запетая!";
// Limits stated: barcode 20, article number 30, name 30, description 60 characters; the name limit
// matches BulkChange's NameChars.
inline constexpr const char* NewTextTooLong =
    "Баркодът може да е най-много 20 знака, артикулният номер 30, името 30, а описанието 60 "
    "знака!";
// For a group deleted by another station after it was chosen in the window.
inline constexpr const char* GroupGoneNow =
    "Избраната група вече не съществува! Изберете друга група.";
// The automatic article number is drawn from the group's three-digit number; without one, the
// number must be typed.
inline constexpr const char* NoAutomaticNumber =
    "Групата няма трицифрен номер, от който да се даде автоматичен артикулен номер! Въведете "
    "номера сами.";

} // namespace backoffice::text::articles
