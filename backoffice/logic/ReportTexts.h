#pragma once
// Texts every printed list of the back office shares (the expenses register and the reports).

namespace backoffice::reporttext {

// The header's product line and the pieces that say when the printing began and ended.
inline constexpr const char* ProductLine = "TAVREN Магазин 1.0";
inline constexpr const char* PrintStarted = "Начало на печата на ";
inline constexpr const char* ReportEnd = "Край на справката ";
inline constexpr const char* PrintEnded = "Край на печата на ";
inline constexpr const char* PrintButton = "Принт";
inline constexpr const char* CloseButton = "Затвори";
inline constexpr const char* StartDate = "начална дата:";
inline constexpr const char* EndDate = "крайна дата:";

// A computer without a printer: the list goes into a PDF file instead.
inline constexpr const char* PdfHeading = "Принт";
inline constexpr const char* PdfWritten =
    "Няма инсталиран принтер. Справката е записана във файла ";
inline constexpr const char* PrintFailedHeading = "Принт";
inline constexpr const char* PrintFailed = "Справката не може да бъде отпечатана: ";

} // namespace backoffice::reporttext
