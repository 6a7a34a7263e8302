/*
 * Builds the till's start-up connections from the configuration files, and keeps the sale window's
 * status line, caption and customer display in step with the receipt. Each entry operation reads
 * the receipt total, hands the work to ReceiptEntry, and calls TotalChanged only when the total
 * moved. Closing is delegated to CloseReceipt, and the session resets its status only when the
 * booking went through.
 */
#include "SaleSession.h"

#include "CashdeskTexts.h"

#include "ConfigFiles.h"

namespace cashdesk {

using namespace shopdata;

// Both connections use the same shop database, either the one "Params.ini" names or the default.
// The sale connection takes the built-in lines followed by the file's lines, while the
// identification connection takes the file's lines only.
StartupConfig ReadStartupConfig() {
    const ParamsIni params = ReadParamsIni(ConfigFile::Load(ConfigPath("Params.ini")));
    const std::string shop =
        params.shopDatabase.empty() ? DefaultShopDatabase() : params.shopDatabase;
    StartupConfig config;
    config.sale.database = shop;
    config.sale.parameterLines = DefaultConnectionLines();
    for (const std::string& line : params.ConnectionLines())
        config.sale.parameterLines.push_back(line);
    config.identification.database = shop;
    config.identification.parameterLines = params.ConnectionLines();
    // "Data.ini" names the identification window's database; it is applied before that
    // connection is first opened, so the two files may disagree without an error.
    const auto dataIni = ConfigPath(dataini::FileName);
    if (std::filesystem::exists(dataIni)) {
        const std::string named = ReadDataIni(ConfigFile::Load(dataIni));
        // A missing "Data.ini", or one that names nothing, leaves identification on the
        // "Params.ini" database.
        if (!named.empty()) config.identification.database = named;
    }
    return config;
}

// entry_ is declared after till_, db_ and receipt_, so it is built over members that are already
// constructed. A null printer is replaced by a default one, so Printer() and Close's dereference
// always find an object.
SaleSession::SaleSession(TillSettings till, Database db, std::unique_ptr<PrinterClient> printer)
    : till_(std::move(till)), db_(std::move(db)), printer_(std::move(printer)),
      entry_(db_, till_, receipt_) {
    if (!printer_) printer_ = std::make_unique<PrinterClient>();
    printer_->SetLine(till_);
    status = text::Ready;
}

std::string SaleSession::Header() const {
    return std::string(text::OperatorHeader) + op_.name;
}

void SaleSession::TotalChanged() {
    // The display hangs on the printer: with no printer, or one that does not answer, every
    // update would only wait for the line to time out.
    if (!till_.slaveDisplay || !till_.fiscalPrinter || !panel_.stateOk) return;
    caption = std::string(text::AmountDue) + receipt_.TotalText();
    printer_->ShowOnDisplay(caption);
}

EntryOutcome SaleSession::AfterEntry(EntryOutcome o, const Decimal& totalBefore) {
    // Status becomes "receipt open" when a line was added, or when a quantity is asked for a new
    // line. Every other outcome leaves the status as it was.
    if (o.kind == EntryOutcome::Added || (o.kind == EntryOutcome::AskQuantity && o.newLine))
        status = text::ReceiptOpen;
    if (receipt_.Total() != totalBefore) TotalChanged();
    return o;
}

EntryOutcome SaleSession::EnterText(const std::string& text) {
    const Decimal before = receipt_.Total();
    return AfterEntry(entry_.EnterText(text), before);
}

EntryOutcome SaleSession::EnterKey(std::int64_t articleKey, const std::string& scanned) {
    const Decimal before = receipt_.Total();
    return AfterEntry(entry_.EnterKey(articleKey, scanned), before);
}

QuantityOutcome SaleSession::ApplyQuantity(const std::string& typed, const Decimal& previous) {
    const Decimal before = receipt_.Total();
    QuantityOutcome o = entry_.ApplyQuantity(typed, previous);
    if (receipt_.Total() != before) TotalChanged();
    return o;
}

void SaleSession::CancelQuantity(bool newLine) {
    const Decimal before = receipt_.Total();
    entry_.CancelQuantity(newLine);
    // Cancelling the quantity of the only new line empties the receipt, so the status goes back to
    // "ready".
    if (receipt_.Empty()) status = text::Ready;
    if (receipt_.Total() != before) TotalChanged();
}

void SaleSession::DeleteCurrentLine() {
    // An empty receipt is a no-op. Otherwise TotalChanged runs after every removal, even when the
    // removed line was worth nothing.
    if (receipt_.Empty()) return;
    receipt_.RemoveCurrent();
    TotalChanged();
    if (receipt_.Empty()) status = text::Ready;
}

ClosingResult SaleSession::Close(const ClosingInput& input) {
    ClosingResult result = CloseReceipt(db_, receipt_, op_, till_, panel_, *printer_, input);
    // On a failed booking, status and caption are left untouched for the window to report.
    if (!result.booked) return result;
    status = text::Ready;
    // Unlike TotalChanged, this checks the panel switch rather than fiscalPrinter and stateOk.
    if (till_.slaveDisplay && panel_.switchOn) {
        caption = text::ComeAgain;
        printer_->ShowOnDisplay(caption);
    }
    return result;
}

} // namespace cashdesk
