#pragma once
// Goods moved by the back office: deliveries, write-outs and scrap, entered as a list of pending
// lines and recorded at once.
//
// A line is staged as a pending row of SUPPLY (deliveries) or WRITE_OUT (write-outs and scrap)
// with TILL empty; such rows are the back office's own and have not moved the stock yet. The
// tills stage their lines in the same tables with their number in TILL and move the stock as
// they add them: this office never lists, checks, corrects, cancels or records those.
//
// Recording is one booking under the till's turnover lock (Period.h), so it queues with the
// tills' sales and the day closure and commits whole or leaves nothing: the stock by relative
// updates, the article's row of today's day report (AVAILABILITY_REPORT), the expiry quantities
// (APPLICABILITY), the HAVE and REMIND of the article's row of the period's movement sheet (so
// the sheet keeps REMIND equal to the stock, the movement itself being counted in the day
// report), the rows marked recorded by their keys, and for a delivery its expense, whose key
// comes from its insert. It opens no period and never touches a turnover record.

#include "Decimal.h"
#include "ExpenseEntry.h"
#include "Rights.h"

#include "Database.h"
#include "RegionalFormats.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backoffice {

using shopdata::Decimal;
using shoplogic::Refusal;

// The movement kind of the main window's entries.
enum class MovementKind { Delivery = 1, WriteOut = 2, Scrap = 3 };
// The kind of an entry's number (1, 2, 3); nothing for any other number.
std::optional<MovementKind> MovementKindOf(int number);

// "01.01.1800": the date that stands for no expiry date.
shopdata::Date NoExpiry();

// The article the last look-up loaded.
struct MovementArticle {
    std::int64_t key = 0; // ITEMS.ID
    std::string barcode;
    std::string articleNumber; // ARTICUL
    std::string name;          // ITEM
    std::string description;
    std::string groupName;   // GRP_NAME
    std::string groupNumber; // GRP_NUM
    std::string taxGroup;    // INVOICE
    Decimal buyPrice{0, 3};
    Decimal price{0, 3};
    // The article's latest expiry date (APPLICABILITY), read by the look-ups by barcode and by
    // key; nothing after a look-up by article number or when the article has no expiry rows.
    std::optional<shopdata::Date> latestExpiry;
};
// The look-ups of the window; each binds its value. Nothing when no article matches.
std::optional<MovementArticle> FindByBarcode(shopdata::Database& db, const std::string& barcode);
std::optional<MovementArticle> FindByNumber(shopdata::Database& db,
                                            const std::string& articleNumber);
std::optional<MovementArticle> FindByKey(shopdata::Database& db, std::int64_t key);

// A group of the pending list: the office's pending rows of one article and expiry date.
struct MovementGroup {
    std::int64_t articleKey = 0;
    std::string articleNumber, barcode, name, description;
    Decimal quantity{0, 3};         // the rows' quantities summed
    shopdata::Date expiry;          // APPLICABILITY of the rows; NoExpiry() when they have none
    std::vector<std::int64_t> rows; // their keys
};
struct PendingMovement {
    std::vector<MovementGroup> groups; // in the order their first row was staged
    Decimal totalQuantity{0, 3};       // "Общо количество:"
    Decimal total{0, 3};               // "Обща сума:" the delivery's SUPPLYMONEY summed
    bool Empty() const { return groups.empty(); }
    std::vector<std::int64_t> Rows() const;
};
PendingMovement ReadPendingMovement(shopdata::Database& db, MovementKind kind);

// The group a double-click corrects: it is loaded for a new quantity, and its rows are replaced
// only when that quantity is staged (Esc leaves them). Its expiry date goes with the new line.
struct Correction {
    std::vector<std::int64_t> rows;
    shopdata::Date expiry;
};

struct StagedLine {
    std::optional<Refusal> refusal; // nothing was written
    Decimal quantity{0, 3};         // the quantity staged, as the field then shows it
};
// Stages a line of `quantity` as typed ("," read as "."; its magnitude; three decimals): an
// empty field or one that is no number is refused ("Забележка!"); for a write-out or scrap the
// article's stock must cover what the office has staged of it plus this line ("Грешка на
// оператора!"). A delivery line costs quantity × the buy price and carries the correction's
// expiry date (else none); a write-out line the correction's, else the article's latest one.
// With a correction its rows are deleted in the same transaction; a row no longer pending
// refuses the line.
StagedLine AddLine(shopdata::Database& db, MovementKind kind, const MovementArticle& article,
                   const std::string& quantity,
                   const std::optional<Correction>& correction = std::nullopt);

// Deletes the office's pending rows of the article (all its expiry dates). Returns how many.
int RemoveArticleLines(shopdata::Database& db, MovementKind kind, std::int64_t articleKey);
// Deletes the listed rows that are still pending ("Отказ" answered "Да"). Returns how many.
int CancelMovement(shopdata::Database& db, MovementKind kind, const PendingMovement& list);

struct RecordedMovement {
    std::optional<Refusal> refusal; // nothing was booked; the list stays pending
    std::int64_t expenseKey = 0;    // the delivery's expense
    // Groups of a write-out or scrap whose article has no expiry row of the group's date: their
    // stock and day report moved all the same ("Грешка APP_DATE 01" after the recording).
    int missingExpiry = 0;
};
// Records `list` (the list the user saw) as one booking. A delivery gets its expense in the same
// booking: `invoice` is what the expense window collected ("Да"), or nothing for a paid
// expense of type 1 and the delivery's total dated now ("Не"). Refused, with nothing booked,
// when a row of the list is no longer pending or the invoice's fields are not valid.
RecordedMovement
RecordMovement(shopdata::Database& db, MovementKind kind, const PendingMovement& list,
               const std::optional<shoplogic::ExpenseForm>& invoice = std::nullopt);

} // namespace backoffice
