/*
 * Bulgarian captions, column titles, prompts and message texts for the catalogue's groups page,
 * the window that adds a group, and the windows that change one field of every selected article at
 * once. Each text is an inline constexpr literal, so every file that includes the header shares
 * one definition. The headings named by a message number pair with the texts that follow them.
 */
#pragma once
// The texts of the catalogue's groups page, the new-group window and the windows that change
// the selected articles all at once.

namespace backoffice::groupstext {

// The groups page.
inline constexpr const char* GroupNameTitle = "Група име";
// Short title of the group-number column, beside the group-name column.
inline constexpr const char* GroupNumberTitle = "г No";
inline constexpr const char* GroupArticlesHeading = "Артикули регистрирани в тази група:";
inline constexpr const char* AddGroupEntry = "Добавяне на нова група ...";
inline constexpr const char* DeleteGroupEntry = "Заличаване на групата";
inline constexpr const char* ArticleBarcode = "Баркод";
inline constexpr const char* ArticleNumber = "Арт. номер";
inline constexpr const char* ArticleName = "Име";
inline constexpr const char* ArticleDescription = "Описание";
inline constexpr const char* ArticlePrice = "Цена2";
inline constexpr const char* ArticleStock = "Нал.";

// Heading of the hint that tells the user to press "Ins" to add a new group.
inline constexpr const char* Message16 = "Съобщение 16";
inline constexpr const char* UseInsForGroup = "За да добавите нова група натиснете \"Ins\"!";
inline constexpr const char* ConfirmHeading = "Моля потвърдете";
// The question covers one or several selected groups in one wording, for either gender of the
// user.
inline constexpr const char* ConfirmDeleteGroups =
    "Сигурен (Сигурна) ли сте, че желаете да изтриете избрания (избраните) групи?";
inline constexpr const char* Message007 = "Съобщение 007";
// Refuses deleting a group that still has articles registered: the text asks the user to move them
// to another group or delete them first.
inline constexpr const char* GroupHasArticles =
    "В групата която искате да изтриете са регистрирани артикули! Преди да изтриете група е "
    "необходимо да прехвърлите артикулите от нея в друга група или да ги изтриете!";

// Group numbers and names.
inline constexpr const char* Message28 = "Съобщение 28";
// Headings of message boxes; the texts below them carry what went wrong.
inline constexpr const char* Message29 = "Съобщение 29";
// The text names the accepted range, 1 to 999, written with three digits such as 001, 025 or 999.
inline constexpr const char* WrongGroupNumber =
    "Номера на групата е грешно зададен. Той не може да е число по-голямо от 999 и по-малко от 1. "
    "Записва се в следния вид: 001 или 025 или 999";
// A group number must be unique; the text asks for another number.
inline constexpr const char* GroupNumberTaken =
    "Номера на групата трябва да е уникален. Вече съществува група с този номер. Моля въведете "
    "нов номер на групата.";
inline constexpr const char* GroupNameHeading = "Име на групата";
inline constexpr const char* EmptyGroupName = "Името на групата не може да е празно.";
// The text gives the limit on a group name: at most 30 characters.
inline constexpr const char* GroupNameTooLong =
    "Името на групата е твърде дълго: най-много 30 знака.";
// The group has gone meanwhile, and the list has been read again.
inline constexpr const char* GroupGone = "Групата вече не съществува. Списъкът е прочетен отново.";

// The new-group window.
inline constexpr const char* NewGroupCaption = "ТАВРЕН [ Добавяне на нова Група ]";
inline constexpr const char* NewGroupHeading = "Моля въведете име и номер на новата група:";
inline constexpr const char* NewGroupName = "Име на групата:";
inline constexpr const char* NewGroupNumber = "Номер на групата:";
inline constexpr const char* NewGroupOk = "ОК";
inline constexpr const char* Cancel = "Отказ";
inline constexpr const char* Ok = "Ok";

// The bulk changes.
inline constexpr const char* NewNameCaption = "ТАВРЕН [ Промяна на Имената на избраните артикули ]";
inline constexpr const char* NewNamePrompt = "Моля въведете новото име на избраните артикули:";
inline constexpr const char* ChangeGroupCaption =
    "ТАВРЕН [ Промяна на Групата на избраните артикули ]";
// Prompt of the window that moves the selected articles to a group picked from a list with a name
// and a number column.
inline constexpr const char* ChangeGroupPrompt = "Моля изберете нова група на избраните артикули:";
inline constexpr const char* ChangeGroupName = "Име на групата";
inline constexpr const char* ChangeGroupNumber = "г. No";
inline constexpr const char* ChangePriceCaption = "ТАВРЕН [ Промяна на Доставната Цена ]";
inline constexpr const char* BuyPricePrompt =
    "Моля въведете нова доставна цена на избраните артикули:";
inline constexpr const char* SalePricePrompt =
    "Моля въведете нова продажна цена на избраните артикули:";
inline constexpr const char* TaxGroupPrompt =
    "Моля въведете нова данъчна ставка на избраните артикули:";

// Heading of the bulk-change messages below; all of them except BulkEmptyName tell the user that
// no article was changed.
inline constexpr const char* BulkHeading = "Промяна на избраните артикули";
// Another till or station is changing one of the selected articles; the text asks the user to try
// again shortly.
inline constexpr const char* BulkBusy =
    "Някой от избраните артикули се променя в момента от друга каса или станция. Нито един "
    "артикул не е променен. Опитайте отново след малко.";
// The example shows that a price is accepted with either a point or a comma, as 12.50 or 12,50.
inline constexpr const char* BulkNotNumber =
    "Цената трябва да е число, например 12.50 или 12,50. Нито един артикул не е променен.";
inline constexpr const char* BulkNegative =
    "Цената не може да е отрицателна. Нито един артикул не е променен.";
inline constexpr const char* BulkTooLarge =
    "Цената е твърде голяма за този артикул. Нито един артикул не е променен.";
inline constexpr const char* BulkEmptyName = "Новото име не може да е празно.";
inline constexpr const char* BulkNameTooLong =
    "Новото име е твърде дълго: най-много 30 знака. Нито един артикул не е променен.";
inline constexpr const char* BulkNoGroup =
    "Избраната група вече не съществува. Нито един артикул не е променен.";
// The chosen tax group is no longer active.
inline constexpr const char* BulkNoTaxGroup =
    "Избраната данъчна група вече не е активна. Нито един артикул не е променен.";

} // namespace backoffice::groupstext
