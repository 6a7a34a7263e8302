#pragma once
// The texts that only the windows show: column headings, labels and buttons.

namespace cashdesk::text {

// The receipt list of the sale window, in column order.
inline constexpr const char* ReceiptColumns[] = {
    "Наименование на стоката:", "Вид, разновидност, модел, тип:",
    "Ед. Цена:",                "Коли- чество:",
    "Данъч- на Ставка:",        "Група номер:",
    "Сума за плащане:",         "Отсъпка от цената в %",
};
inline constexpr int ReceiptColumnCount = 8;

// The side menu of the sale window.
inline constexpr const char* MenuChange = "СМЯНА";
inline constexpr const char* MenuReports = "ОТЧИТАНЕ";
inline constexpr const char* MenuReportsFiscal = "фискално";
inline constexpr const char* MenuDeliveries = "ДОСТАВКИ";
inline constexpr const char* MenuWriteOut = "ИЗПИС.";
inline constexpr const char* MenuExpenses = "РАЗХОДИ";
inline constexpr const char* MenuEnquiries = "СПРАВКИ";
inline constexpr const char* MenuSettings = "НАСТР.";
inline constexpr const char* MenuExit = "ИЗХОД";

// Buttons.
inline constexpr const char* ButtonOk = "OK";
inline constexpr const char* ButtonCancel = "Отказ";
inline constexpr const char* ButtonYes = "Да";
inline constexpr const char* ButtonNo = "Не";

// The identification window.
inline constexpr const char* PasswordLabel = "ПАРОЛА:";

// The takeover window.
inline constexpr const char* TurnoverLabel = "Оборот:";
inline constexpr const char* TillLabel = "Каса:";
inline constexpr const char* ExpensesLabel = "Разходи:";
inline constexpr const char* AvailableLabel = "Налични:";

// The customer-data window.
inline constexpr const char* ReceiverLabel = "Име на лицето получател:";
inline constexpr const char* TaxNumberLabel = "Данъчен Номер на купувача:";
inline constexpr const char* BulstatLabel = "БУЛСТАТ на купувача:";
inline constexpr const char* FirmLabel = "Име на фирмата получател:";
inline constexpr const char* AddressLabel = "Адрес на фирмата пулучател:";

// The last-receipt window.
inline constexpr const char* LastBonTotalLabel = "ОБЩА СУМА";

} // namespace cashdesk::text
