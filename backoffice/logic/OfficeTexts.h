#pragma once
// The back office's own texts shared by several of its windows: the information window, the
// printer state of the main window. Each area keeps the rest in a text header of its own.

namespace backoffice::text {

inline constexpr const char* ApplicationTitle = "TAVREN Remote Access";

// The information window.
inline constexpr const char* InfoCaption = "ТАВРЕН [ Информация ]";
inline constexpr const char* InfoClose = "Затвори";
inline constexpr const char* InfoYes = "Да";
// The close button of a question.
inline constexpr const char* InfoNo = "Не";
// A message number's heading: "Съобщение 009".
inline constexpr const char* MessageWord = "Съобщение";
// An entry whose window this version does not have yet.
inline constexpr const char* NotAvailableHeading = "ТАВРЕН";
inline constexpr const char* NotAvailable =
    "Тази част на администраторския модул още не е налична в тази версия.";

// The printer state and its caption, shared by the main window and the operators window.
inline constexpr const char* PrinterOk = "Ok";
inline constexpr const char* PrinterError = "Error";
inline constexpr const char* CaptionCheckFp = "Check FP";
inline constexpr const char* CaptionNoPaper = "NO PAPER";
inline constexpr const char* CaptionMissed = "MISSED!";
inline constexpr const char* CaptionFpOn = "FP is On";
inline constexpr const char* CaptionFpOff = "FP is Off";
inline constexpr const char* PictureStatusYellow = "PrinterStatusYellow.BMP";
inline constexpr const char* PictureStatusRed = "PrinterStatusRed.BMP";
inline constexpr const char* PictureStatusWhite = "PrinterStatusWhite.BMP";
// The printer's own texts the check tells apart.
inline constexpr const char* OutOfPaper = "The printer is out of paper!";
inline constexpr const char* ErrorReadingByte = "Error reading byte.";

// The main window's status line until a shop is open.
inline constexpr const char* ServerNotDefined = "ERROR! Server Not DEFINED!";

// A database failure in a back-office window, which stays usable.
inline constexpr const char* DatabaseHeading = "Връзка - база данни";
inline constexpr const char* DatabaseFailed =
    "Има проблем при комуникацията с базата данни. Възможно е сървъра да е изключен или да не е "
    "в изправност.";

// Message 009, shown by the main window and the printer settings.
inline constexpr const char* Message009 = "Съобщение 009";
inline constexpr const char* NoPrinterLink = "Няма връзка с фискалния принтер!";

} // namespace backoffice::text
