/*
 * Each text is an inline constexpr C string. The arrays list the choices of the settings' boxes:
 * the menu's rows, the serial ports, the speeds and the drawer's pulse lengths, each with a preset
 * beside it. Two int constants bound what a field takes: the customer display text and the tax
 * number. The sections follow the menu's order, from port and peripherals to date and time. Some
 * texts are pieces that a caller joins with a letter, a number or the system's reason.
 */
#pragma once
// The texts of the back office's fiscal printer settings: the menu, its five windows and their
// messages (heading and text of the information window).

namespace backoffice::fptext {

// The menu.
inline constexpr const char* MenuCaption = "ТАВРЕН [ Настройка на Фискалния принтер ]";
inline constexpr const char* MenuHeading = "Меню \"Настройка на фискалния принтер\"";
// One row for each settings window, in the same order as the sections declared below.
inline constexpr const char* MenuRows[5] = {
    "Порт, комуникация, периферия", "Въвеждане на данъчни ставки", "Въвеждане на Header и Footer",
    "Въвеждане на данъчен номер",   "Въвеждане на дата и час",
};
inline constexpr const char* ButtonOk = "Ok";
inline constexpr const char* ButtonClose = "Затвори";

// Messages.
inline constexpr const char* Heading008 = "Съобщение 008";
inline constexpr const char* TaxNumberNotRead =
    "Данъчния номер не може да бъде прочетен от фискалния принтер!";
inline constexpr const char* TaxNumberNotWritten =
    "Данъчния номер не може да бъде записан във фискалния принтер!";
// The link test's three outcomes, each with its own heading: no link at all, a link to a printer
// without paper, and a link that works.
inline constexpr const char* Heading009 = "Съобщение 009";
inline constexpr const char* NoLink = "Няма връзка с фискалния принтер!";
inline constexpr const char* Heading010 = "Съобщение 010";
inline constexpr const char* LinkNoPaper =
    "Връзката с фискалния принтер е установена успешно! Принтерът не е зареден с хартия!";
inline constexpr const char* Heading011 = "Съобщение 011";
inline constexpr const char* LinkOk = "Връзката с фискалния принтер е установена успешно!";
inline constexpr const char* Heading014 = "Съобщение 014";
inline constexpr const char* RatesNotRead =
    "Данъчните ставки не могат да бъдат прочетени от фискалния принтер!";
inline constexpr const char* Heading015 = "Съобщение 015";
inline constexpr const char* RatesNotWritten =
    "Няма връзка с фискалния принтер или командата е недопустима! Проверете връзката с фиск. "
    "принтер. Ако връзката е наред - обърнете се към сервиза на вашия фискален апарат!";
inline constexpr const char* Heading025 = "Съобщение 025";
inline constexpr const char* RatesWritten = "Данъчните ставки са записани във фискалния принтер!";
// Heading of the message that the printer is not activated or that communication fails.
inline constexpr const char* HeadingFp1 = "ТАВРЕН [ Съобщение ФП1 ]";
inline constexpr const char* PrinterNotActive =
    "Фискалния принтер не е активиран или възниква проблем с комуникацията!";
// FP3 headings go with a missing display or drawer. FP4 headings go with a display that was found
// and a drawer that should now be open.
inline constexpr const char* HeadingFp3 = "Съобщение ФП3";
inline constexpr const char* NoDisplay = "Към фискалния принтер не е включен клиентси дисплей!";
inline constexpr const char* NoDrawer = "Към фискалния принтер не е включено касово чекмедже!";
inline constexpr const char* HeadingFp4 = "Съобщение ФП4";
inline constexpr const char* DisplayFound = "Клиентсия дисплей е намерен!";
inline constexpr const char* DrawerOpened = "Чекмеджето трябва да е отворено!";
// A rate that is no whole number from 0 to 99: the group's letter, then the end.
inline constexpr const char* BadRateHeading = "Данъчни ставки";
// Joined as BadRate, the group's letter, then BadRateEnd. For example, the letter Б gives a
// message naming rate Б, giving the allowed range, and saying that nothing was sent.
inline constexpr const char* BadRate = "Ставка ";
inline constexpr const char* BadRateEnd =
    ": ставката трябва да е цяло число от 0 до 99 (празно или 0 - групата не се ползва)! Нищо "
    "не е изпратено към фискалния принтер.";
// Lines the printer did not take (followed by their names, one a line).
inline constexpr const char* HeaderFooterHeading = "Header и Footer";
// Only the refused lines are listed after this text; the text says those lines keep their previous
// content.
inline constexpr const char* LinesRefused =
    "Фискалния принтер не прие следните редове; те остават с предишния си текст:";
inline constexpr const char* DateTimeHeading = "Дата и час";
// Asks for a day, a month, a four-digit year, hours, minutes and seconds.
inline constexpr const char* DateTimeInvalid =
    "Въведете валидна дата и час: ден, месец, година с четири цифри, час, минути и секунди!";
inline constexpr const char* DateTimeRefused =
    "Фискалния принтер не прие датата и часа! Датата и часът на принтера остават непроменени.";
// Followed by the system's reason.
inline constexpr const char* ComputerClockNotSet = "Часовникът на компютъра не е сверен: ";

// Port, communication, peripherals.
inline constexpr const char* PcpCaption = "ТАВРЕН [ Порт, Комуникация, Периферия ]";
inline constexpr const char* PcpPrinterGroup = " Тест на фискалния принтер: ";
inline constexpr const char* PcpDisplayGroup = " Тест на клиентския дисплей: ";
inline constexpr const char* PcpDrawerGroup = " Тест на касовото чекмедже: ";
inline constexpr const char* PcpPort = "Порт:";
inline constexpr const char* PcpSpeed = "Скорост [bps]:";
inline constexpr const char* PcpDisplayText = "Текст:";
inline constexpr const char* PcpPulse = "сигнал [ms]";
inline constexpr const char* PcpTest = "Тест";
// Eight port names, COM1 to COM8, offered in the port box.
inline constexpr const char* Ports[8] = {"COM1", "COM2", "COM3", "COM4",
                                         "COM5", "COM6", "COM7", "COM8"};
// 19800 as the settings have always offered it; the serial ports run at 19200 and 115200.
inline constexpr const char* Speeds[4] = {"9600", "19800", "19200", "115200"};
// The preset is 25 characters, within the 40 of DisplayTextLength.
inline constexpr const char* DisplayPreset = "TAVREN Заповядайте отново";
// Two lines of the customer display's 20 columns, so that the preset text shows whole.
inline constexpr int DisplayTextLength = 40;
// Pulse lengths in milliseconds; the preset 5 is one of the listed values.
inline constexpr const char* Pulses[7] = {"1", "3", "5", "7", "10", "12", "15"};
inline constexpr const char* PulsePreset = "5";

// Tax rates.
inline constexpr const char* InvoicesCaption = "ТАВРЕН [ Данъчни ставки ]";
inline constexpr const char* InvoicesHeading = "Данъчни ставки";
// The warning says rates may be written only a limited number of times. The note asks the user to
// mark only the rates the firm uses, with rate Б at 20 as its example.
inline constexpr const char* InvoicesWarning =
    "Внимание! Тази операция е допустима ограничен брой пъти! За повече информация направете "
    "справка в техн. документация на фиск. у-во.";
inline constexpr const char* InvoicesNote =
    "Моля маркирайте само онези данъчни ставки, които вашата фирма ползва при продажбите с "
    "фискалния принтер. Нопример, ако фирмата Ви е регистрирана по ДДС - маркирайте само "
    "\"Данъчна ставка Б\", и запишете в полето срущу нея 20 . ";
// Followed by the group's letter.
inline constexpr const char* InvoicesGroup = "Ставка ";

// Header and footer.
inline constexpr const char* HeaderFooterCaption = "ТАВРЕН [ Header и Footer ]";
// Both titles start with two spaces.
inline constexpr const char* HeaderTitle = "  HEADER - Първите редове в касовия бон";
inline constexpr const char* FooterTitle = "  FOOTER - Последните редове в касовия бон";
// Followed by the line's number.
inline constexpr const char* LineWord = "Ред ";
inline constexpr const char* HeaderName = "HEADER";
inline constexpr const char* FooterName = "FOOTER";

// Tax number.
inline constexpr const char* TaxNumberCaption = "ТАВРЕН [ Данъчен Номер ]";
inline constexpr const char* TaxNumberHeading = "Данъчен Номер";
inline constexpr const char* TaxNumberPrompt = "Въведете данъчния номер на фирмата Ви:";
// What the printer keeps of a tax number.
inline constexpr int TaxNumberLength = 14;

// Date and time.
inline constexpr const char* DateClockCaption = "ТАВРЕН [ Дата и Час ]";
// Captions of the two date and time blocks, the computer's and the printer's, each with a date
// label and a time label.
inline constexpr const char* DateClockComputer = "Датата и Часът на вашия компютър";
inline constexpr const char* DateClockPrinter = "Датата и Часът на фискалния принтер";
inline constexpr const char* DateClockDate = "Дата:";
inline constexpr const char* DateClockTime = "Час:";

} // namespace backoffice::fptext
