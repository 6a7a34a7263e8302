// Printer settings: header and footer lines with their print options, logo, clock, tax
// rates and tax number, operators and fiscalisation.

#include "FP7140.h"

#include "CommandCodes.h"
#include "FP7140Internal.h"
#include "PrinterText.h"
#include "ServerSettings.h"

#include <stdexcept>

namespace fp {

using namespace fp7140_detail;

// ---- header, footer, print options ----

bool TFP7140::SetHeaderAndFooter(std::int32_t line, std::string_view text) {
    // Lines 0-5 are the header, 6-7 the footer; there is no line 8.
    if (line < 0 || line > 7) return Refuse(ErrorInvalidArgument);
    std::string data(1, static_cast<char>(0x30 + line));
    data += Converted(Cut(text, 40));
    return ExecuteCommand(cmd::HeaderFooter, data);
}

bool TFP7140::SetHeaderAndFooterOptions(bool emptyLineAfterHeader, bool emptyLineAfterTaxNumber,
                                        bool emptyLineAfterFooter, bool lineBeforeTotalSum) {
    // One digit per option in the order of the parameters; true, false, true, false gives "P1010".
    return ExecuteCommand(cmd::HeaderFooter,
                          "P" + Flag(emptyLineAfterHeader) + Flag(emptyLineAfterTaxNumber) +
                              Flag(emptyLineAfterFooter) + Flag(lineBeforeTotalSum));
}

bool TFP7140::AllowHeader(bool allow) {
    return ExecuteCommand(cmd::HeaderFooter, "H" + Flag(allow));
}

bool TFP7140::AllowLogo(bool allow1, bool allow2) {
    // Two flags follow the "L": logo 1 first, then logo 2.
    return ExecuteCommand(cmd::HeaderFooter, "L" + Flag(allow1) + Flag(allow2));
}

bool TFP7140::AllowInvoice_7140(bool allow) {
    return ExecuteCommand(cmd::HeaderFooter, "A" + Flag(allow));
}

bool TFP7140::SetLogoRow_7140(std::uint8_t command, std::uint8_t row, std::string_view text) {
    // A logo row is 30 bytes of dots, two hexadecimal digits each; a shorter text is a row
    // that ends blank. The printer takes exactly 63 bytes, which a two-digit row number
    // would overrun.
    constexpr std::size_t LogoRowData = 63;
    static const char hex[] = "0123456789ABCDEF";
    // Layout: the command byte, the row number, a comma, then 60 hex digits. Row 5 gives 1 + 1 + 1
    // + 60 = 63 bytes.
    std::string data(1, static_cast<char>(command));
    data += std::to_string(row) + ",";
    for (std::size_t k = 0; k < 30; ++k) {
        // Text bytes past the 30th are ignored, and each missing byte is sent as "00".
        const auto b = k < text.size() ? static_cast<unsigned char>(text[k]) : 0u;
        // The high nibble goes first, so the byte 0x3C becomes "3C".
        data.push_back(hex[b >> 4]);
        data.push_back(hex[b & 0x0F]);
    }
    if (data.size() != LogoRowData) return Refuse(ErrorInvalidArgument);
    return ExecuteCommand(cmd::LogoRow, data);
}

// ---- printer settings ----

bool TFP7140::SetDateTime(double dateTime) {
    const DateParts p = DecodeDateTime(dateTime);
    // Sent as DD-MM-YY HH:MM:SS, with each part zero-padded to two digits. Only the last two
    // digits of the year are kept, through year % 100.
    const std::string data = ZeroPadded(p.day, 2) + "-" + ZeroPadded(p.month, 2) + "-" +
                             ZeroPadded(p.year % 100, 2) + " " + ZeroPadded(p.hour, 2) + ":" +
                             ZeroPadded(p.minute, 2) + ":" + ZeroPadded(p.second, 2);
    return ExecuteCommand(cmd::SetDateTime, data);
}

bool TFP7140::GetDateTime(double& dateTime) {
    if (!ExecuteCommand(cmd::GetDateTime)) return false;
    // The answer is read at fixed offsets in the same DD-MM-YY HH:MM:SS layout. The two-digit year
    // is taken as 2000 plus its value, and DateParts is filled as year, month, day, hour, minute,
    // second.
    DateParts p{2000 + DigitsAt(6, 2), DigitsAt(3, 2),  DigitsAt(0, 2),
                DigitsAt(9, 2),        DigitsAt(12, 2), DigitsAt(15, 2)};
    // An impossible date or time throws invalid_argument instead of returning false.
    if (!IsValidDate(p.year, p.month, p.day) || p.hour < 0 || p.hour > 23 || p.minute < 0 ||
        p.minute > 59 || p.second < 0 || p.second > 59)
        throw std::invalid_argument("Invalid argument to date encode");
    dateTime = EncodeDateTime(p);
    return true;
}

bool TFP7140::SetTaxes(std::int32_t taxA, std::int32_t taxB, std::int32_t taxC, std::int32_t taxD) {
    const std::string data = ZeroPadded(taxA, 2) + "," + ZeroPadded(taxB, 2) + "," +
                             ZeroPadded(taxC, 2) + "," + ZeroPadded(taxD, 2);
    if (!ExecuteCommand(cmd::SetTaxes, data)) return false;
    // After success, answer_[1] is passed through std::to_string and shown as a server message.
    ShowServerMessage(std::to_string(answer_[1]));
    return true;
}

bool TFP7140::GetTaxes(std::int32_t& taxA, std::int32_t& taxB, std::int32_t& taxC,
                       std::int32_t& taxD) {
    if (!ExecuteCommand(cmd::GetTaxes)) return false;
    // Four two-digit rates, each followed by a one-character separator, hence the offsets 0, 3, 6
    // and 9.
    taxA = DigitsAt(0, 2);
    taxB = DigitsAt(3, 2);
    taxC = DigitsAt(6, 2);
    taxD = DigitsAt(9, 2);
    return true;
}

bool TFP7140::SetTaxNumber(std::string_view taxNumber) {
    // The tax number is cut to 14 characters, the same limit PrintClientInfo uses.
    return ExecuteCommand(cmd::SetTaxNumber, Cut(taxNumber, 14));
}

bool TFP7140::GetTaxNumber(std::string& taxNumber) {
    if (!ExecuteCommand(cmd::GetTaxNumber)) return false;
    const std::string answer = GetFAnswer2String();
    // The part of the answer before the first comma, or all of it when there is no comma, is
    // appended to taxNumber.
    taxNumber += answer.substr(0, answer.find(','));
    return true;
}

bool TFP7140::SetOperatorPassword(std::int32_t operatorCode, std::string_view oldPassword,
                                  std::string_view newPassword) {
    // Both passwords are sent as given, uncut, unlike SetOperatorName and ClearOperatorInfo.
    return ExecuteCommand(cmd::SetOperatorPassword, std::to_string(operatorCode) + "," +
                                                        std::string(oldPassword) + "," +
                                                        std::string(newPassword));
}

bool TFP7140::SetOperatorName(std::int32_t operatorCode, std::string_view password,
                              std::string_view name) {
    // The password is cut to PasswordLength, and the name is cut to 24 characters before
    // conversion.
    return ExecuteCommand(cmd::SetOperatorName, std::to_string(operatorCode) + "," +
                                                    Cut(password, PasswordLength()) + "," +
                                                    Converted(Cut(name, 24)));
}

bool TFP7140::Fiscalize(std::string_view serial) {
    // Fiscalisation cannot be undone: a serial number that is too short is refused rather
    // than padded into another one.
    if (serial.size() < 8) return Refuse(ErrorInvalidArgument);
    // A serial longer than eight characters is cut to its first eight.
    return ExecuteCommand(cmd::Fiscalize, serial.substr(0, 8));
}

} // namespace fp
