#pragma once
// The texts of the expense window, "Разход - основни параметри", which both programs show.

namespace shopui::text {

inline constexpr const char* ExpenseCaption = "Разход - основни параметри";
inline constexpr const char* ExpenseInvoiceLabel = "Номер на фактурата:";
inline constexpr const char* ExpenseDateLabel = "Дата:";
inline constexpr const char* ExpenseBulstatLabel = "Булстат:";
inline constexpr const char* ExpenseTaxNumberLabel = "Данъчен номер:";
inline constexpr const char* ExpenseCompanyLabel = "Име на търговското дружество:";
inline constexpr const char* ExpenseAddressLabel = "Адрес:";
inline constexpr const char* ExpenseAmountLabel = "Пълна сума:";
inline constexpr const char* ExpenseNotesLabel = "Бележка:";
inline constexpr const char* ExpenseByInvoiceBox = "Разхода е по фактура";
inline constexpr const char* ExpensePaidBox = "Фактурата е платена";
inline constexpr const char* ExpenseSave = "Запис";
// The delivery changed while the expense window was open (its lines were recorded or cancelled
// at another till): nothing was saved.
inline constexpr const char* ExpenseDeliveryChanged =
    "Разходът не е записан: доставката беше променена междувременно. Опитайте отново!";

// The back office: the shop database failed while an expense was saved (nothing was saved).
inline constexpr const char* ExpenseNewFailedHeading = "Съобщение 0016-3";
inline constexpr const char* ExpenseChangeFailedHeading = "Съобщение 0016-4";
inline constexpr const char* ExpenseSaveFailed = "Възникна грешка при запис на разхода!";

} // namespace shopui::text
