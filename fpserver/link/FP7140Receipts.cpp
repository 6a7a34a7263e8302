// Fiscal and non-fiscal receipts: opening, sale lines, subtotal, payment, texts, client
// data, closing and duplicates.

#include "FP7140.h"

#include "CommandCodes.h"
#include "FP7140Internal.h"
#include "PrinterText.h"
#include "ServerSettings.h"

#include <cmath>

namespace fp {

using namespace fp7140_detail;

namespace {

// The printer's percent field holds -99.98 .. 99.98. A percent beyond it is refused with the
// whole line: left off, the receipt would print the full price while the till books the
// discount. A zero changes nothing and stays off the line.
bool PercentFits(double percent) {
    // Both bounds are exclusive, so 99.98 passes but 99.99 is refused.
    return percent > -99.99 && percent < 99.99;
}

// Two decimals always. Rounding a percent to two significant digits would turn a 12.5 %
// discount into 13 %.
std::string PercentText(double percent) {
    return FormatFixed(percent, 4, 2);
}

// The number fields of a sale line have nine places. A number that does not fit is refused:
// cutting it would print another price than the one rung up.
bool FitsNine(const std::string& text) {
    // For example, "999999.99" is nine characters and passes, while "1234567.89" is ten and is
    // refused.
    return text.size() <= 9;
}

} // namespace

// Builds "line1[\nline2]\t<tax><sign><price>[*quantity][,percent]". A false return means a field
// did not fit; data is then partly built, and every caller drops it.
static bool BuildSaleData(std::string& data, std::string_view line1, std::string_view line2,
                          bool cutLine1, std::uint8_t taxLetter, std::uint8_t sign, double price,
                          const double* quantity, double percent) {
    data = cutLine1 ? Cut(line1, 24) : std::string(line1);
    if (!line2.empty()) {
        data.push_back('\n');
        data += Cut(line2, 24);
    }
    data.push_back('\t');
    data.push_back(static_cast<char>(taxLetter));
    data.push_back(static_cast<char>(sign));
    // The price goes out without a minus sign, so the sign byte alone gives the direction. A price
    // of -4.5 with sign '-' gives "-4.50".
    const std::string priceText = FormatFixed(std::fabs(price), 15, 2);
    if (!FitsNine(priceText)) return false;
    data += priceText;
    // Quantity has three decimals; a null pointer, as Sell and SellEx pass, leaves the "*" part
    // off.
    if (quantity) {
        const std::string quantityText = FormatFixed(*quantity, 15, 3);
        if (!FitsNine(quantityText)) return false;
        data += "*" + quantityText;
    }
    if (!PercentFits(percent)) return false;
    if (percent != 0) data += "," + PercentText(percent);
    return true;
}

bool TFP7140::OpenFiscalCheck(std::int32_t operatorCode, std::string_view password, int till) {
    // Only the low byte of the operator code is sent; 257, for example, gives "1".
    std::string data = std::to_string(operatorCode & 0xFF);
    // The separator after the operator is ';' on the Serbian firmware and ',' on the others.
    data += FirmwareType() == FirmwareSerbian ? ";" : ",";
    data += std::string(password) + "," + std::to_string(till);
    return ExecuteCommand(cmd::OpenFiscal, data);
}

bool TFP7140::OpenFiscalCheckEx(std::int32_t operatorCode, std::string_view password, int till,
                                std::int32_t& allReceipt, std::int32_t& fiscalReceipt) {
    // The counters are read only when the open succeeded.
    return OpenFiscalCheck(operatorCode, password, till) &&
           ReadReceiptCounters(allReceipt, fiscalReceipt);
}

bool TFP7140::ReadReceiptCounters(std::int32_t& allReceipt, std::int32_t& fiscalReceipt) {
    std::vector<std::string> fields;
    SplitToni(GetFAnswer2String(), ",", &fields);
    // Both fields are parsed before either output is written. An answer with fewer than two fields
    // makes Piece throw and leaves both counters untouched. When it returns, it always returns
    // true.
    const auto all = static_cast<std::int32_t>(StrToInt(Piece(fields, 0)));
    fiscalReceipt = static_cast<std::int32_t>(StrToInt(Piece(fields, 1)));
    allReceipt = all;
    return true;
}

bool TFP7140::OpenInvoiceCheck(std::int32_t operatorCode, std::string_view password, int till,
                               bool invoice, std::int32_t& allReceipt,
                               std::int32_t& fiscalReceipt) {
    // Unlike OpenFiscalCheck, the operator code is sent whole and the separator is always ','. An
    // invoice adds ",I", so operator 3, till 1 gives "3,<password>,1,I".
    std::string data = std::to_string(operatorCode) + "," + std::string(password) + "," +
                       std::to_string(till) + (invoice ? ",I" : "");
    return ExecuteCommand(cmd::OpenFiscal, data) && ReadReceiptCounters(allReceipt, fiscalReceipt);
}

bool TFP7140::Sell(std::string_view line1, std::string_view line2, std::uint8_t taxLetter,
                   std::uint8_t sign, double price, double percent) {
    std::string data;
    // A refused line is reported as ErrorInvalidArgument, and nothing reaches the printer.
    if (!BuildSaleData(data, line1, line2, true, taxLetter, sign, price, nullptr, percent))
        return Refuse(ErrorInvalidArgument);
    return ExecuteCommand(cmd::Sale, data);
}

bool TFP7140::SellEx(std::string_view line, std::uint8_t taxLetter, std::uint8_t sign, double price,
                     double percent) {
    std::string data;
    if (!BuildSaleData(data, line, {}, false, taxLetter, sign, price, nullptr, percent))
        return Refuse(ErrorInvalidArgument);
    // The desk model uses the displayed-sale command; all other models use the plain sale command.
    return ExecuteCommand(PrinterModel() == PrinterDesk ? cmd::SaleDisplayed : cmd::Sale, data);
}

bool TFP7140::SellQ(std::string_view line1, std::string_view line2, std::uint8_t taxLetter,
                    std::uint8_t sign, double price, double quantity, double percent) {
    std::string data;
    if (!BuildSaleData(data, line1, line2, true, taxLetter, sign, price, &quantity, percent))
        return Refuse(ErrorInvalidArgument);
    return ExecuteCommand(cmd::Sale, data);
}

// Selling item 7 with quantity 2 as a void gives "S-7*2.000". A quantity of 0 or below leaves the
// "*" part off.
bool TFP7140::SellSr(bool voidSale, std::int32_t item, double quantity) {
    std::string data = "S";
    if (voidSale) data += "-";
    data += std::to_string(item);
    if (quantity > 0) data += "*" + FormatFixed(quantity, 15, 3);
    return ExecuteCommand(cmd::SaleDisplayed, data);
}

bool TFP7140::ProbeSell() {
    std::string data;
    // BuildSaleData's result is not checked here. A fixed one-unit line with a zero percent is
    // sent whatever it built.
    BuildSaleData(data, "\x1C", {}, true, 0x08, '+', 2, nullptr, 0);
    return ExecuteCommand(cmd::Sale, data);
}

bool TFP7140::SubTotal(bool toPrint, bool toDisplay, double percent, double& subTotal, double& taxA,
                       double& taxB, double& taxC, double& taxD) {
    // The print flag always goes out; the display flag is added only on the desk model. On a desk
    // model, printing without display at -10 % gives "10,-10.00".
    std::string data = Flag(toPrint);
    if (PrinterModel() == PrinterDesk) data += Flag(toDisplay);
    if (percent != 0) data += "," + PercentText(percent);
    if (!ExecuteCommand(cmd::SubTotal, data)) return false;
    // The five amounts come from answer fields 1 to 5 through AmountField.
    subTotal = AmountField(1);
    taxA = AmountField(2);
    taxB = AmountField(3);
    taxC = AmountField(4);
    taxD = AmountField(5);
    return true;
}

bool TFP7140::Total(std::string_view line1, std::string_view line2, std::uint8_t payMode,
                    std::uint8_t sign, double amount) {
    // A negative payment would go out with two minus signs ("--5.00"), a number no printer
    // reads; what a client means by it cannot be guessed, so it is refused.
    if (!(amount >= 0)) return Refuse(ErrorInvalidArgument);
    std::string data;
    // The Serbian firmware gets only the pay-mode byte and the amount; the text lines and the sign
    // are dropped.
    if (FirmwareType() == FirmwareSerbian) {
        data.push_back(static_cast<char>(payMode));
    } else {
        // Other firmware gets "line1[\nline2]\t<payMode><sign>" before the amount; neither line is
        // cut here.
        data = std::string(line1);
        if (!line2.empty()) {
            data.push_back('\n');
            data += line2;
        }
        data.push_back('\t');
        data.push_back(static_cast<char>(payMode));
        data.push_back(static_cast<char>(sign));
    }
    data += FormatFixed(amount, 9, 2);
    return ExecuteCommand(cmd::Total, data);
}

bool TFP7140::PrintFiscalText(std::string_view text) {
    // The text is cut to 30 characters first. Only non-Serbian firmware gets it through Converted.
    std::string data = Cut(text, 30);
    if (FirmwareType() != FirmwareSerbian) data = Converted(data);
    return ExecuteCommand(cmd::FiscalText, data);
}

bool TFP7140::CloseFiscalCheck() {
    return ExecuteCommand(cmd::CloseFiscal);
}

bool TFP7140::PrintClientInfo(std::string_view taxNumber, std::string_view seller,
                              std::string_view receiver, std::string_view client,
                              std::string_view bulstat, std::string_view address1,
                              std::string_view address2) {
    auto address = [this](std::string_view text) {
        return Converted(text.size() < 30 ? text : text.substr(0, 20));
    };
    // Tab-separated fields with limits 14, 30, 25, 27 and 13; the two address lines are joined by
    // a newline rather than a tab.
    std::string data = Converted(Cut(taxNumber, 14)) + "\t" + Converted(Cut(seller, 30)) + "\t" +
                       Converted(Cut(receiver, 25)) + "\t" + Converted(Cut(client, 27)) + "\t" +
                       Converted(Cut(bulstat, 13)) + "\t" + address(address1) + "\n" +
                       address(address2);
    return ExecuteCommand(cmd::ClientInfo, data);
}

bool TFP7140::OpenNonFiscalCheck(std::int32_t& allReceipt, std::uint8_t& errorCode) {
    const bool ok = ExecuteCommand(cmd::OpenNonFiscal);
    // Written whatever the outcome, from the answer as it stands.
    allReceipt = DigitsAt(0, 4);
    // The sixth byte of the answer, as it stands after the command.
    errorCode = answer_[5];
    return ok;
}

bool TFP7140::PrintNonFiscalText(std::string_view text) {
    // The Serbian firmware gets the text as given, neither cut nor converted.
    if (FirmwareType() == FirmwareSerbian) return ExecuteCommand(cmd::NonFiscalText, text);
    return ExecuteCommand(cmd::NonFiscalText, Converted(Cut(text, 30)));
}

bool TFP7140::CloseNonFiscalCheck(std::int32_t& allReceipt) {
    const bool ok = ExecuteCommand(cmd::CloseNonFiscal);
    // The counter is taken from the answer even when the command failed.
    allReceipt = DigitsAt(0, 4);
    return ok;
}

bool TFP7140::PrintDoubleCheck(std::int32_t count) {
    // The count is sent as plain decimal text.
    return ExecuteCommand(cmd::Duplicate, std::to_string(count));
}

} // namespace fp
