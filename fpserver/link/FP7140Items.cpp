// The item database of the Serbian firmware: reading, writing, repricing and deleting
// items, and its subtotal.

#include "FP7140.h"

#include "CommandCodes.h"
#include "FP7140Internal.h"
#include "PrinterText.h"
#include "ServerSettings.h"

namespace fp {

using namespace fp7140_detail;

// Outputs are cleared first, so any false return leaves all four strings empty.
bool TFP7140::ReadItemSr(std::int32_t item, std::string& taxGroup, std::string& singlePrice,
                         std::string& amount, std::string& name) {
    taxGroup.clear();
    singlePrice.clear();
    amount.clear();
    name.clear();
    // Sends "R" followed by the item number; item 12, for example, gives "R12".
    if (!ExecuteCommand(cmd::ItemDatabase, "R" + std::to_string(item))) return false;
    std::vector<std::string> fields;
    SplitToni(GetFAnswer2String(), ",", &fields);
    // A first field of "P" marks success. Field 1 is skipped and fields 2 to 5 are read in order.
    // An answer with fewer than six fields makes Piece throw out_of_range after some outputs have
    // already been filled.
    if (fields.empty() || fields[0] != "P") return false;
    taxGroup = Piece(fields, 2);
    singlePrice = Piece(fields, 3);
    amount = Piece(fields, 4);
    name = Piece(fields, 5);
    return true;
}

// Shared by ReadFirstItemSr and ReadNextItemSr, which differ only in the sub-command they pass,
// "F" or "N". Outputs are cleared first, so a false return leaves them all empty.
bool TFP7140::ReadItemAnswer(std::string_view subCommand, std::string& item, std::string& taxGroup,
                             std::string& singlePrice, std::string& amount, std::string& name) {
    item.clear();
    taxGroup.clear();
    singlePrice.clear();
    amount.clear();
    name.clear();
    if (!ExecuteCommand(cmd::ItemDatabase, subCommand)) return false;
    const std::string answer = GetFAnswer2String();
    // Unlike ReadItemSr, there is no "P" check. Only an empty answer or exactly "F" counts as
    // failure, and any other answer is split and fields 1 to 5 are read. Fewer than six fields
    // throw out_of_range from Piece partway through.
    if (answer.empty() || answer == "F") return false;
    std::vector<std::string> fields;
    SplitToni(answer, ",", &fields);
    item = Piece(fields, 1);
    taxGroup = Piece(fields, 2);
    singlePrice = Piece(fields, 3);
    amount = Piece(fields, 4);
    name = Piece(fields, 5);
    return true;
}

bool TFP7140::ReadFirstItemSr(std::string& item, std::string& taxGroup, std::string& singlePrice,
                              std::string& amount, std::string& name) {
    return ReadItemAnswer("F", item, taxGroup, singlePrice, amount, name);
}

bool TFP7140::ReadNextItemSr(std::string& item, std::string& taxGroup, std::string& singlePrice,
                             std::string& amount, std::string& name) {
    return ReadItemAnswer("N", item, taxGroup, singlePrice, amount, name);
}

// True only when the command ran and the whole answer is exactly "P". Any other answer, even one
// that starts with "P", counts as failure.
bool TFP7140::ItemCommandDone(std::string_view data) {
    return ExecuteCommand(cmd::ItemDatabase, data) && GetFAnswer2String() == "P";
}

bool TFP7140::NewItemPriceSr(std::int32_t item, double price) {
    // Sends "C", the item, a comma and the price with two decimals; item 12 at 3.5 gives
    // "C12,3.50".
    return ItemCommandDone("C" + std::to_string(item) + "," + FormatFixed(price, 15, 2));
}

bool TFP7140::DeleteItemSr(std::int32_t item) {
    return ItemCommandDone("D" + std::to_string(item));
}

bool TFP7140::WriteItemSr(std::int32_t item, std::uint8_t taxGroup, double price,
                          std::string_view name) {
    // Only the Serbian firmware takes this command; other firmware is refused before anything is
    // sent.
    if (FirmwareType() != FirmwareSerbian) return Refuse(ErrorNotThisFirmware);
    static const unsigned char groupBytes[] = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4,
                                               0x80, 0xC5, 0xC6, 0xC7};
    // Groups 1 to 9 pick the matching table entry, group 1 the first byte and group 9 the last.
    // Any other value, 0 included, sends 'A'.
    const char group =
        taxGroup >= 1 && taxGroup <= 9 ? static_cast<char>(groupBytes[taxGroup - 1]) : 'A';
    // Layout: "P", the single group byte, then item, price with two decimals and name, joined by
    // commas. The name is sent as given, uncut.
    std::string data = "P";
    data.push_back(group);
    data += std::to_string(item) + "," + FormatFixed(price, 15, 2) + "," + std::string(name);
    return ItemCommandDone(data);
}

bool TFP7140::SubTotalSr(bool toDisplay, double& subTotal, NineTaxes& taxes) {
    if (FirmwareType() != FirmwareSerbian) return Refuse(ErrorNotThisFirmware);
    // The display flag goes out as "1" or "0".
    if (!ExecuteCommand(cmd::SubTotal, Flag(toDisplay))) return false;
    std::vector<std::string> fields;
    SplitToni(GetFAnswer2String(), ",", &fields);
    // A good answer holds "P" and then ten numbers in fields 1 to 10: the subtotal, then nine
    // taxes. A shorter answer makes WrittenFields throw before subTotal or taxes are written.
    if (fields.empty() || fields[0] != "P") return false;
    double values[10];
    WrittenFields(fields, 1, values, 10);
    subTotal = values[0];
    for (int k = 0; k < 9; ++k)
        taxes[k] = values[k + 1];
    return true;
}

} // namespace fp
