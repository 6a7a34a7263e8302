#include "StuckReceipt.h"

#include "CashdeskTexts.h"

#include <cmath>

namespace cashdesk {

namespace {

constexpr char kGroupCodes[4] = {'A', 'B', 'C', 'D'};

// A void line per tax group takes the receipt to zero; the payment of zero lets it close.
bool VoidAndClose(PrinterClient& printer, const std::array<double, 4>& groups) {
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (groups[g] > 0.004 && !printer.SellQ(text::VoidedLine, kGroupCodes[g], -groups[g], 1, 0))
            return false;
    return printer.Total(0) && printer.CloseFiscalCheck();
}

bool PayAndClose(PrinterClient& printer, const PrinterClient::OpenReceipt& open) {
    const double due = std::round((open.amount - open.tendered) * 100) / 100;
    if (due > 0 && !printer.Total(due)) return false;
    return printer.CloseFiscalCheck();
}

} // namespace

StuckReceipt ClearStuckReceipt(PrinterClient& printer) {
    PrinterClient::OpenReceipt open;
    // The caller has begun the series of calls (Init on the till's line) already.
    if (!printer.ReadOpenReceipt(open) || open.open == 0) return StuckReceipt::None;
    auto outcome = [](bool ended, StuckReceipt how) {
        return ended ? how : StuckReceipt::NotCleared;
    };
    if (open.open < 0) return outcome(printer.CloseNonFiscalCheck(), StuckReceipt::Finished);
    // Opened, but no line reached it: it closes as cancelled.
    if (open.items == 0) return outcome(printer.CloseFiscalCheck(), StuckReceipt::Cancelled);
    bool canVoid = false;
    std::array<double, 4> groups{};
    if (!printer.ReadReceiptGroups(canVoid, groups)) return StuckReceipt::NotCleared;
    if (!canVoid) return outcome(PayAndClose(printer, open), StuckReceipt::Finished);
    return outcome(VoidAndClose(printer, groups), StuckReceipt::Cancelled);
}

std::optional<Refusal> StuckReceiptNotice(StuckReceipt outcome) {
    switch (outcome) {
    case StuckReceipt::Cancelled:
        return Refusal{text::StuckReceiptCaption, text::StuckReceiptCancelled};
    case StuckReceipt::Finished:
        return Refusal{text::StuckReceiptCaption, text::StuckReceiptFinished};
    case StuckReceipt::NotCleared:
        return Refusal{text::StuckReceiptCaption, text::StuckReceiptNotCleared};
    case StuckReceipt::None:
        break;
    }
    return std::nullopt;
}

} // namespace cashdesk
