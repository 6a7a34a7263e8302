/*
 * Runs the fiscal-printer settings tasks. In each task, Reach first initialises the port and
 * checks the printer, and sorts the result into port failure, no answer or ready. The task then
 * issues its client command and turns a failure into an information message. An ErrorClearer made
 * first in every task clears the printer's error text when the task returns, even when it leaves
 * by an exception.
 */
#include "PrinterSettings.h"

#include "FiscalPrinter.h"
#include "FiscalSettingsTexts.h"

#include "Database.h"

namespace backoffice {

namespace {

enum class Link {
    PortFailed, // Init failed: the port cannot be opened or the server is gone
    NoAnswer,   // the check found the printer not working
    Ready,
};

// Init on the port and speed of "tuning.ini", then the printer check.
Link Reach(FiscalPrinter& printer) {
    printer.ClearError();
    if (!printer.Init()) return Link::PortFailed;
    printer.CheckFiscalPrinter();
    if (printer.IsOk()) return Link::Ready;
    // A failure status rather than the printer's own complaint: the port could not be opened.
    return printer.Client().FailureStatus().empty() ? Link::NoAnswer : Link::PortFailed;
}

// Clears the printer's error text when a task is done, however it ends.
struct ErrorClearer {
    FiscalPrinter& printer;
    ~ErrorClearer() { printer.ClearError(); }
};

const InfoMessage NoLinkMessage{fptext::Heading009, fptext::NoLink};

} // namespace

PrinterRatesRead ReadPrinterRates(FiscalPrinter& printer) {
    const ErrorClearer clear{printer};
    PrinterRatesRead read;
    const Link link = Reach(printer);
    // Rates are returned only when the link is Ready and GetTaxes succeeds. Otherwise anything
    // GetTaxes may have written is wiped. Only a PortFailed link gives PortFailed; a printer that
    // does not answer, or a GetTaxes that fails, gives Refused.
    if (link == Link::Ready && printer.Client().GetTaxes(read.rates)) return read;
    read.rates = {};
    read.outcome = link == Link::PortFailed ? PrinterRatesRead::Outcome::PortFailed
                                            : PrinterRatesRead::Outcome::Refused;
    read.message = InfoMessage{fptext::Heading014, fptext::RatesNotRead};
    return read;
}

RatesSaveResult SaveRates(FiscalPrinter& printer, shopdata::Database& db,
                          const shoplogic::TaxRatesEntry& entry) {
    const ErrorClearer clear{printer};
    RatesSaveResult result;
    // SaveTaxRates calls this printer step, and each call runs Reach again. An unreachable printer
    // therefore returns false, just as a refusal does.
    result.save = shoplogic::SaveTaxRates(db, entry, [&](const std::array<int, 4>& rates) {
        return Reach(printer) == Link::Ready && printer.Client().SetTaxes(rates);
    });
    using Outcome = shoplogic::TaxRatesSave::Outcome;
    switch (result.save.outcome) {
    case Outcome::Saved:
        result.message = {fptext::Heading025, fptext::RatesWritten};
        break;
    case Outcome::PrinterRefused:
        result.message = {fptext::Heading015, fptext::RatesNotWritten};
        break;
    case Outcome::BadRate:
        // The refused group's index picks its letter: group 1 takes the second entry of
        // TaxGroupLetters, placed between BadRate and BadRateEnd.
        result.message = {
            fptext::BadRateHeading,
            std::string(fptext::BadRate) +
                shoplogic::TaxGroupLetters[static_cast<std::size_t>(result.save.group)] +
                fptext::BadRateEnd};
        break;
    }
    return result;
}

std::string HeaderFooterLineName(std::size_t line) {
    constexpr std::size_t headerLines = 6;
    return line < headerLines
               ? std::string(fptext::HeaderName) + " " + fptext::LineWord + std::to_string(line + 1)
               : std::string(fptext::FooterName) + " " + fptext::LineWord +
                     std::to_string(line - headerLines + 1);
}

HeaderFooterResult SaveHeaderFooter(FiscalPrinter& printer,
                                    const shoplogic::HeaderFooterFile::Lines& lines,
                                    const shoplogic::HeaderFooterFile& file) {
    const ErrorClearer clear{printer};
    HeaderFooterResult result;
    result.reached = Reach(printer) == Link::Ready;
    std::string refused;
    if (result.reached) {
        const shoplogic::PrinterClient::Series series(printer.Client()); // one Init for all
        // Every line is sent even after a refusal. Each refused line is named on its own line of
        // the message.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            result.accepted[i] = printer.Client().SetHeaderAndFooter(static_cast<int>(i), lines[i]);
            if (!result.accepted[i]) refused += "\n" + HeaderFooterLineName(i);
        }
    }
    // The file is written even when the printer was not reached; accepted then stays all false, so
    // no line takes a new text.
    result.saved = file.Save(lines, result.accepted);
    // An unreachable printer gives 009 alone. Refused lines are reported only when the printer was
    // reached, and a save the printer fully accepted has no message.
    if (!result.reached)
        result.message = NoLinkMessage;
    else if (!refused.empty())
        result.message = InfoMessage{fptext::HeaderFooterHeading, fptext::LinesRefused + refused};
    return result;
}

TaxNumberRead ReadTaxNumber(FiscalPrinter& printer) {
    const ErrorClearer clear{printer};
    TaxNumberRead read;
    if (Reach(printer) == Link::Ready && printer.Client().GetTaxNumber(read.number)) return read;
    // A partial number left by a failed read is cleared, so the caller gets an empty number with
    // 008.
    read.number.clear();
    read.message = InfoMessage{fptext::Heading008, fptext::TaxNumberNotRead};
    return read;
}

std::optional<InfoMessage> WriteTaxNumber(FiscalPrinter& printer, const std::string& number) {
    const ErrorClearer clear{printer};
    if (Reach(printer) == Link::Ready && printer.Client().SetTaxNumber(number)) return {};
    return InfoMessage{fptext::Heading008, fptext::TaxNumberNotWritten};
}

std::optional<QDateTime> ReadPrinterClock(FiscalPrinter& printer) {
    const ErrorClearer clear{printer};
    QDateTime when;
    // Any failure, of the link or of the command, yields nothing and no message.
    if (Reach(printer) == Link::Ready && printer.Client().GetDateTime(when)) return when;
    return {};
}

std::optional<InfoMessage> WritePrinterClock(FiscalPrinter& printer, const QDateTime& when) {
    const ErrorClearer clear{printer};
    // An unreachable printer and a printer that refused the time get different messages here.
    if (Reach(printer) != Link::Ready) return NoLinkMessage;
    if (printer.Client().SetDateTime(when)) return {};
    return InfoMessage{fptext::DateTimeHeading, fptext::DateTimeRefused};
}

} // namespace backoffice
