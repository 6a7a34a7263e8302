/*
 * Books delivered goods and manages the deliveries still pending. A line's booking is several
 * parts written into one PeriodBooking and run by BookInPeriod: update prices or add a new
 * article, insert a pending SUPPLY row, move stock into Paid, then update the sheet row that the
 * move locked. Pending SUPPLY rows are read back grouped into lines. They are either reversed
 * (deleted with their stock moved back) or recorded: marked done and tied to an expense. A refusal
 * raised inside a block reaches callers as a Refusal through DeliveryRefusal.
 */
#include "DeliveryLines.h"

#include "ExpenseEntry.h"
#include "StockMovement.h"

#include "Columns.h"
#include "RegionalFormats.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace shoplogic {

using namespace shopdata;
using columns::CharacterCount;
using columns::FirstCharacters;

namespace {

// ---------------------------------------------------------------------------------------------
// Look-up

const char* const kArticleColumns =
    "ID, BARCODE, ARTICUL, ITEM, DESCRIPTION, GRP_NAME, GRP_NUM, INVOICE, PRICE, BUY_PRICE";

// NULL amounts count as 0 at three decimals.
Decimal AmountOrZero(const Value& v) {
    return v.IsNull() ? Decimal(0, 3) : v.AsDecimal();
}

std::optional<DeliveryArticle> FindWhere(Transaction& tx, const char* condition,
                                         const Value& value) {
    // FIRST 1 with ORDER BY ID makes the lowest key win when several rows match.
    auto row = tx.QueryFirst(std::string("SELECT FIRST 1 ") + kArticleColumns +
                                 " FROM ITEMS WHERE " + condition + " ORDER BY ID",
                             {value});
    if (!row) return std::nullopt;
    DeliveryArticle a;
    a.key = (*row)["ID"].AsInt();
    a.barcode = (*row)["BARCODE"].AsString();
    a.articleNumber = (*row)["ARTICUL"].AsString();
    a.name = (*row)["ITEM"].AsString();
    a.description = (*row)["DESCRIPTION"].AsString();
    a.groupName = (*row)["GRP_NAME"].AsString();
    a.groupNumber = (*row)["GRP_NUM"].AsString();
    a.taxGroup = (*row)["INVOICE"].AsString();
    a.price = AmountOrZero((*row)["PRICE"]);
    a.buyPrice = AmountOrZero((*row)["BUY_PRICE"]);
    return a;
}

// A text longer than its column can equal nothing in it (and the engine would refuse to compare
// it): it is not looked for.
bool Searchable(const std::string& text, std::size_t characters) {
    // An empty text is never looked for, so a delivery without a barcode goes straight to the
    // article number.
    return !text.empty() && CharacterCount(text) <= characters;
}

// ---------------------------------------------------------------------------------------------
// Numbers

// The largest magnitude the catalogue's price column holds, NUMERIC(9,3).
const Decimal kLargestNumber(999999999, 3);

// Parses, drops the sign and rejects values above 999999.999 or with a fourth decimal. A typed
// -2.5 gives 2.5, while 1.2345 is refused because rounding it to three places changes it.
std::optional<Decimal> FittingNumber(const std::string& typed) {
    std::optional<Decimal> value = ParseTypedNumber(typed);
    if (!value) return std::nullopt;
    const Decimal magnitude = value->Abs();
    if (magnitude > kLargestNumber || magnitude.Rounded(3) != magnitude) return std::nullopt;
    return magnitude.Rounded(3);
}

// Also true for an empty string.
bool Blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

Refusal Refused(const char* text) {
    return Refusal{text::DeliveryCaption, text};
}

Refusal RefusalFor(const BookingRefused& refused) {
    // A reason with its own text is shown with that text. Any other reason is shown under the
    // delivery caption as the exception's own message, "Booking refused: " followed by the reason.
    if (auto known = DeliveryRefusal(refused.Reason())) return *known;
    return Refusal{text::DeliveryCaption, refused.what()};
}

// ---------------------------------------------------------------------------------------------
// The parts of a line's booking

// An existing article: its prices from the delivery, found by its key only.
void UpdateCataloguePrices(PeriodBooking& booking, const DeliveryLine& line, std::int64_t key) {
    // Other parts of the booking can read ARTICLE_KEY; it is set to the key only after the article
    // is known to exist.
    booking.Share("ARTICLE_KEY", "INTEGER", "ARTICLE_KEY = NULL;");
    booking.Part(
        [line, key](BookingBlock& b) {
            b.Local("ITEM_FOUND", "INTEGER");
            const std::string item = b.Input("INTEGER", key);
            // Either branch leaves ITEM_FOUND at 0 when the article was deleted meanwhile. With
            // updatePrices that is the update's row count, otherwise a count of rows.
            if (line.updatePrices)
                b.AddRepeatable(
                    "UPDATE ITEMS SET PRICE = " + b.Input("NUMERIC(9,3)", line.numbers.price) +
                    ", BUY_PRICE = " + b.Input("NUMERIC(18,3)", line.numbers.buyPrice) +
                    " WHERE ID = " + item + ";\nITEM_FOUND = ROW_COUNT;");
            else
                b.Add("ITEM_FOUND = 0;\nSELECT COUNT(*) FROM ITEMS WHERE ID = " + item +
                      " INTO :ITEM_FOUND;");
            // The refusal undoes the whole booking, so no supply row or stock move is left for an
            // article that no longer exists.
            b.Refuse("ITEM_FOUND = 0", kArticleGone);
            b.Add("ARTICLE_KEY = " + item + ";");
        },
        2);
}

// The pending row: what the line delivered, from which till and shop.
void InsertSupplyRow(PeriodBooking& booking, const DeliveryLine& line, std::int64_t key,
                     const PeriodOpener& station) {
    booking.Part([line, key, station](BookingBlock& b) {
        // The value of the line at its buy price, to three decimals. A buy price of 1.235 for 3
        // pieces gives 3.705.
        const Decimal money = (line.numbers.buyPrice * line.numbers.quantity).Rounded(3);
        // Bound once and used twice, for SUPPLYCOL and CASHIER_COUNT.
        const std::string quantity = b.Input("NUMERIC(18,3)", line.numbers.quantity);
        // SUPPLYPTR 0 keeps the row pending (ReadPendingDelivery reads rows whose SUPPLYPTR is not
        // 1), and a non-NULL TILL marks it as coming from a till. Texts are cut to the widths of
        // the SUPPLY columns.
        b.Add("INSERT INTO SUPPLY (ITEM_ID, SUPLYDATE, SUPPLYTIME, SUPPLYYITEM, "
              "SUPPLYDESCRIPTION, SUPPLYBARCODE, SUPPLYARTNUM, SUPPLYCOL, SUPPLYMONEY, "
              "CASHIER_COUNT, CASHIER_PTR, SUPPLYPTR, TILL, MAGAZIN_ID) VALUES (" +
              b.Input("INTEGER", key) + ", " + b.Common("TODAY", "DATE", Today()) + ", " +
              b.Input("VARCHAR(10)", FormatTime(CurrentTime())) + ", " +
              b.Input("VARCHAR(30)", FirstCharacters(line.name, 30)) + ", " +
              b.Input("VARCHAR(60)", FirstCharacters(line.description, 60)) + ", " +
              b.Input("VARCHAR(30)", FirstCharacters(line.barcode, 30)) + ", " +
              b.Input("VARCHAR(30)", FirstCharacters(line.articleNumber, 30)) + ", " + quantity +
              ", " + b.Input("NUMERIC(18,3)", money) + ", " + quantity + ", 1, 0, " +
              b.Input("INTEGER", station.tillNumber) + ", " +
              b.Input("INTEGER", station.shopNumber) + ");");
    });
}

// Only an empty barcode falls back to the article number; a barcode of spaces is kept.
std::string CodeOf(const DeliveryLine& line) {
    return line.barcode.empty() ? line.articleNumber : line.barcode;
}

// The stock change and the recorded amount are both the delivered quantity, booked to the Paid
// column.
void MoveDeliveredStock(PeriodBooking& booking, const DeliveryLine& line, std::int64_t key) {
    StockMove move;
    move.articleKey = key;
    move.articleNumber = line.articleNumber;
    move.code = CodeOf(line);
    move.name = line.name;
    move.description = line.description;
    move.stockChange = line.numbers.quantity;
    move.column = SheetColumn::Paid;
    move.recorded = line.numbers.quantity;
    booking.Part([move](BookingBlock& b) { MoveStock(b, move); }, MoveStockContexts);
}

// The sheet row the move just locked: the value of what was paid for at this buy price, and the
// article's texts as delivered.
void UpdateSheetRow(PeriodBooking& booking, const DeliveryLine& line, std::int64_t key) {
    // This part must come after MoveDeliveredStock, which creates or locks the row. MONEY is
    // recomputed over all of PAYED, not only this line: a buy price of 1.50 with PAYED 4 gives
    // 6.00. ITEM_ID is compared as text, so the key is bound as VARCHAR(20).
    booking.Part(
        [line, key](BookingBlock& b) {
            b.Add("UPDATE AVAILABILITY_TEMP SET MONEY = ROUND(" +
                  b.Input("NUMERIC(18,3)", line.numbers.buyPrice) +
                  " * COALESCE(PAYED, 0), 2), TITLE = " +
                  b.Input("VARCHAR(30)", FirstCharacters(line.name, 30)) + ", BARCODE = " +
                  b.Input("VARCHAR(30)", FirstCharacters(CodeOf(line), 30)) + ", DESCRIPTION = " +
                  b.Input("VARCHAR(62)", FirstCharacters(line.description, 62)) +
                  ", ADATE = " + b.Common("TODAY", "DATE", Today()) +
                  " WHERE ITEM_ID = " + b.Input("VARCHAR(20)", std::to_string(key)) + ";");
        },
        2);
}

// ---------------------------------------------------------------------------------------------
// Reversal and recording

struct PendingRow {
    std::int64_t articleKey;
    std::int64_t id;
    // The defaulted <=> orders rows by article, then by row, and also supplies the == that
    // std::unique uses.
    friend auto operator<=>(const PendingRow&, const PendingRow&) = default;
};

// In the order every booking of these rows takes their locks: by article, then by row.
std::vector<PendingRow> RowsOf(const std::vector<const PendingLine*>& lines) {
    std::vector<PendingRow> rows;
    for (const PendingLine* line : lines)
        for (std::int64_t id : line->rows)
            rows.push_back({line->articleKey, id});
    // Sorting and then removing duplicates means a row listed twice is reversed or marked only
    // once.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Holds pointers into list.lines, so the list must outlive the result.
std::vector<const PendingLine*> AllLines(const PendingDelivery& list) {
    std::vector<const PendingLine*> lines;
    for (const PendingLine& line : list.lines)
        lines.push_back(&line);
    return lines;
}

// A row deleted while still pending, and exactly its quantity moved back off PAYED. A sheet row
// left without any movement goes too.
void ReverseRow(BookingBlock& b, std::int64_t id) {
    // Locals are declared once per block, however many rows it reverses. That is why each attempt
    // resets them first.
    b.Local("R_COUNT", "INTEGER");
    b.Local("R_ITEM", "INTEGER");
    b.Local("R_COL", "NUMERIC(18,3)");
    b.Local("R_BACK", "NUMERIC(18,3)");
    b.Local("R_ARTNUM", "VARCHAR(30)");
    b.Local("R_CODE", "VARCHAR(30)");
    b.Local("R_TITLE", "VARCHAR(30)");
    b.Local("R_DESCRIPTION", "VARCHAR(60)");
    b.Local("R_KEY_TEXT", "VARCHAR(20)");
    b.Local("R_LOCKED", "INTEGER");
    const std::string row = b.Input("INTEGER", id);
    // The delete matches only a row still pending from a till, so a row already recorded or
    // deleted leaves R_COUNT 0 and moves nothing back. R_BACK is the negative quantity: a pending
    // row of 3 moves -3 off Paid. The sheet row is dropped only when all six of its movement
    // columns are zero or NULL. R_KEY_TEXT turns the key into text, as the sheet row keeps it.
    b.AddRepeatable(
        "R_COUNT = 0;\nR_ITEM = NULL;\nR_LOCKED = NULL;\n"
        // Locked first: a row another station deleted or recorded meanwhile is then seen as
        // that station committed it, instead of failing the delete.
        "SELECT ID FROM SUPPLY WHERE ID = " +
        row +
        " WITH LOCK INTO :R_LOCKED;\n"
        "IF (R_LOCKED IS NOT NULL) THEN\nBEGIN\n"
        "  DELETE FROM SUPPLY WHERE ID = " +
        row +
        " AND SUPPLYPTR <> 1 AND TILL IS NOT NULL "
        "RETURNING ITEM_ID, SUPPLYCOL, SUPPLYARTNUM, SUPPLYBARCODE, SUPPLYYITEM, "
        "SUPPLYDESCRIPTION INTO :R_ITEM, :R_COL, :R_ARTNUM, :R_CODE, :R_TITLE, :R_DESCRIPTION;\n"
        "  R_COUNT = ROW_COUNT;\nEND\n"
        "IF (R_COUNT > 0 AND R_ITEM IS NOT NULL) THEN\nBEGIN\n"
        "  R_BACK = -ABS(COALESCE(R_COL, 0));\n"
        "  IF (COALESCE(R_CODE, '') = '') THEN R_CODE = R_ARTNUM;\n"
        "  EXECUTE PROCEDURE MOVE_STOCK (:R_ITEM, :R_CODE, :R_ARTNUM, :R_TITLE, :R_DESCRIPTION, "
        ":R_BACK, '" +
        std::string(SheetColumnName(SheetColumn::Paid)) + "', :R_BACK, 0, " +
        b.Common("TODAY", "DATE", Today()) +
        ");\n"
        "  R_KEY_TEXT = R_ITEM;\n"
        "  DELETE FROM AVAILABILITY_TEMP WHERE ITEM_ID = :R_KEY_TEXT AND COALESCE(INCOMM, 0) = 0 "
        "AND COALESCE(OUTGOING, 0) = 0 AND COALESCE(BROKE, 0) = 0 AND COALESCE(PAYED, 0) = 0 "
        "AND COALESCE(SOLDED, 0) = 0 AND COALESCE(PERSONAL, 0) = 0;\n"
        "END");
    // Counted outside the repeated statements, so retries do not count a row twice.
    b.Add("IF (R_COUNT > 0) THEN REVERSED = REVERSED + 1;");
}

// An empty list starts no booking. The result counts rows actually deleted and can be lower than
// rows.size() when another station took some of them first.
int Reverse(Database& db, const PeriodOpener& station, const std::vector<PendingRow>& rows) {
    if (rows.empty()) return 0;
    PeriodBooking booking(station);
    booking.Share("REVERSED", "INTEGER", "REVERSED = 0;");
    for (const PendingRow& row : rows)
        booking.Part([id = row.id](BookingBlock& b) { ReverseRow(b, id); }, 4);
    return static_cast<int>(BookInPeriod(db, booking)["REVERSED"].AsInt());
}

// Each listed row marked recorded, and the booking refused when one of them is no longer
// pending: the total charged is then not the total of the rows.
const char* OriginCondition(DeliveryOrigin origin) {
    // Till rows are those with TILL set; all others have it NULL.
    return origin == DeliveryOrigin::Till ? "TILL IS NOT NULL" : "TILL IS NULL";
}

// expense is PSQL text, either "NULL" or the ":EXPENSE_ID" variable an expense part has already
// set. MARKED stays 0 when the row is gone, already recorded or of the other origin, and the
// refusal then undoes the whole recording.
void MarkRows(PeriodBooking& booking, const PendingDelivery& list, const std::string& expense,
              DeliveryOrigin origin) {
    for (const PendingRow& row : RowsOf(AllLines(list)))
        booking.Part(
            [id = row.id, expense, origin](BookingBlock& b) {
                b.Local("MARKED", "INTEGER");
                b.Local("MARK_LOCKED", "INTEGER");
                const std::string row = b.Input("INTEGER", id);
                // Locked first, as a reversal does, so a row another station took meanwhile is
                // seen as it left it.
                b.AddRepeatable(
                    "MARKED = 0;\nMARK_LOCKED = NULL;\nSELECT ID FROM SUPPLY WHERE ID = " + row +
                    " WITH LOCK INTO :MARK_LOCKED;\n"
                    "IF (MARK_LOCKED IS NOT NULL) THEN\nBEGIN\n"
                    "UPDATE SUPPLY SET SUPPLYPTR = 1, EXPENSE_ID = " +
                    expense + " WHERE ID = " + row + " AND SUPPLYPTR <> 1 AND " +
                    OriginCondition(origin) + ";\nMARKED = ROW_COUNT;\nEND");
                b.Refuse("MARKED = 0", kDeliveryChanged);
            },
            3); // the row locked, then marked (an update counts two)
}

// The note's prefix followed by today's date.
std::string DeliveryNote() {
    return std::string(text::DeliveryNotePrefix) + FormatDate(Today());
}

} // namespace

// A barcode over 20 characters, or one not found, falls back to the article number (up to 32
// characters).
std::optional<DeliveryArticle> FindForDelivery(Transaction& tx, const std::string& barcode,
                                               const std::string& articleNumber) {
    if (Searchable(barcode, 20))
        if (auto found = FindWhere(tx, "BARCODE = ?", barcode)) return found;
    return FindForDeliveryByNumber(tx, articleNumber);
}

std::optional<DeliveryArticle> FindForDeliveryByNumber(Transaction& tx,
                                                       const std::string& articleNumber) {
    if (!Searchable(articleNumber, 32)) return std::nullopt;
    return FindWhere(tx, "ARTICUL = ?", articleNumber);
}

std::optional<DeliveryArticle> FindForDeliveryByKey(Transaction& tx, std::int64_t key) {
    // The key needs no length check, being an integer.
    return FindWhere(tx, "ID = ?", key);
}

// A blank buy price leaves n.buyPrice as DeliveryNumbers starts it, while the sale price and
// quantity must parse. A quantity of 0 is refused, and a negative one is taken as positive by
// FittingNumber.
std::variant<DeliveryNumbers, Refusal> ReadDeliveryNumbers(const std::string& buyPrice,
                                                           const std::string& price,
                                                           const std::string& quantity) {
    DeliveryNumbers n;
    if (!Blank(buyPrice)) {
        auto v = FittingNumber(buyPrice);
        if (!v) return Refused(text::BadDeliveryPrice);
        n.buyPrice = *v;
    }
    auto sale = FittingNumber(price);
    if (!sale) return Refused(text::BadDeliveryPrice);
    n.price = *sale;
    auto q = FittingNumber(quantity);
    if (!q || q->IsZero()) return Refused(text::BadDeliveryQuantity);
    n.quantity = *q;
    return n;
}

std::optional<Refusal> CheckDeliveryTexts(const DeliveryLine& line) {
    // An existing article's texts come from the catalogue and are cut where a delivery's row
    // keeps fewer characters; only what a new article brings must fit.
    if (line.articleKey) return std::nullopt;
    // The barcode limit is 20, the width it is looked for under. The other limits are those of the
    // SUPPLY columns, 30, 30 and 60.
    if (CharacterCount(line.barcode) > 20) return Refused(text::NewBarcodeTooLong);
    if (CharacterCount(line.articleNumber) > 30 || CharacterCount(line.name) > 30 ||
        CharacterCount(line.description) > 60)
        return Refused(text::DeliveryTextTooLong);
    return std::nullopt;
}

// The texts are checked before a key is reserved, so a line refused for its texts reserves none.
// The parts follow the order the sheet row needs: article, supply row, stock move, then sheet row.
DeliveryResult AddDeliveryLine(Database& db, const PeriodOpener& station,
                               const DeliveryLine& line) {
    if (auto refusal = CheckDeliveryTexts(line)) return {refusal, 0};
    const std::int64_t key = line.articleKey ? *line.articleKey : ReserveArticleKey(db);
    PeriodBooking booking(station);
    if (line.articleKey) {
        UpdateCataloguePrices(booking, line, key);
    } else {
        NewArticle article;
        article.barcode = line.barcode;
        article.articleNumber = line.articleNumber;
        article.name = line.name;
        article.description = line.description;
        article.groupId = line.groupId;
        article.taxGroup = line.taxGroup;
        article.price = line.numbers.price;
        article.buyPrice = line.numbers.buyPrice;
        article.quantity = line.numbers.quantity;
        article.proposedFrom = line.proposedFrom;
        article.proposal = line.proposal;
        article.till = station.tillNumber;
        article.shop = station.shopNumber;
        AddNewArticle(booking, article, key);
    }
    InsertSupplyRow(booking, line, key, station);
    MoveDeliveredStock(booking, line, key);
    UpdateSheetRow(booking, line, key);
    try {
        BookInPeriod(db, booking);
    } catch (const BookingRefused& refused) {
        // A refused booking writes nothing and returns key 0.
        return {RefusalFor(refused), 0};
    }
    return {std::nullopt, key};
}

// Rows with the same article, money and texts become one line. Quantities are summed, and amount
// adds the row's money once per row: two rows of 3 at 4.50 give quantity 6, amount 9.00 and both
// IDs. index stores positions, not references, because push_back may move the lines.
PendingDelivery ReadPendingDelivery(Transaction& tx, DeliveryOrigin origin) {
    PendingDelivery list;
    using Group =
        std::tuple<std::int64_t, Decimal, std::string, std::string, std::string, std::string>;
    std::map<Group, std::size_t> index;
    for (const Row& row :
         tx.Query("SELECT ID, ITEM_ID, SUPPLYMONEY, SUPPLYBARCODE, SUPPLYARTNUM, SUPPLYYITEM, "
                  "SUPPLYDESCRIPTION, SUPPLYCOL FROM SUPPLY WHERE SUPPLYPTR <> 1 AND " +
                  std::string(OriginCondition(origin)) + " ORDER BY ID")) {
        PendingLine line;
        line.articleKey = row["ITEM_ID"].AsInt();
        line.money = AmountOrZero(row["SUPPLYMONEY"]);
        line.barcode = row["SUPPLYBARCODE"].AsString();
        line.articleNumber = row["SUPPLYARTNUM"].AsString();
        line.name = row["SUPPLYYITEM"].AsString();
        line.description = row["SUPPLYDESCRIPTION"].AsString();
        const Decimal quantity = AmountOrZero(row["SUPPLYCOL"]);
        const Group group{line.articleKey, line.money, line.articleNumber,
                          line.barcode,    line.name,  line.description};
        auto [at, added] = index.emplace(group, list.lines.size());
        if (added) list.lines.push_back(std::move(line));
        PendingLine& into = list.lines[at->second];
        into.quantity += quantity;
        into.amount += into.money;
        into.rows.push_back(row["ID"].AsInt());
        list.totalQuantity += quantity;
        list.total += into.money;
    }
    return list;
}

PendingDelivery ReadPendingDelivery(Database& db, DeliveryOrigin origin) {
    // Runs in a transaction of its own, committed once the list is read.
    Transaction tx = db.Begin();
    PendingDelivery list = ReadPendingDelivery(tx, origin);
    tx.Commit();
    return list;
}

// Reverses only the rows of this one line.
int RemoveDeliveryLine(Database& db, const PeriodOpener& station, const PendingLine& line) {
    return Reverse(db, station, RowsOf({&line}));
}

int CancelDelivery(Database& db, const PeriodOpener& station, const PendingDelivery& list) {
    return Reverse(db, station, RowsOf(AllLines(list)));
}

// An empty list books nothing and returns the default result. The expense is for the total rounded
// to cents, so 12.344 gives 12.34. A purchase is paid from the till: cash must cover the total, it
// adds to turnover, and its rows carry no expense. Otherwise the rows are tied to the new expense.
// Only till rows are marked.
RecordResult RecordDelivery(Database& db, const PeriodOpener& station, const PendingDelivery& list,
                            DeliveryKind kind) {
    if (list.Empty()) return {};
    const bool purchase = kind == DeliveryKind::Purchase;
    const Decimal total = list.total.Rounded(2);
    PeriodBooking booking(station);
    ExpenseRow expense;
    expense.sum = total;
    expense.type = 1;
    expense.date = Today();
    expense.time = FormatTime(CurrentTime());
    expense.operatorName = station.operatorName;
    expense.paid = purchase;
    expense.notes = DeliveryNote();
    expense.till = station.tillNumber;
    expense.shop = station.shopNumber;
    AddExpense(booking, expense);
    // A purchase is paid from the till: its lines carry no expense.
    MarkRows(booking, list, purchase ? "NULL" : ":EXPENSE_ID", DeliveryOrigin::Till);
    if (purchase) {
        booking.RequireCash(total, station.tillNumber, station.shopNumber);
        booking.AddToTurnover("EXPENSE", total);
    }
    try {
        // The expense part leaves the new expense's key in the block's EXPENSE_ID output.
        return {std::nullopt, BookInPeriod(db, booking)["EXPENSE_ID"].AsInt()};
    } catch (const BookingRefused& refused) {
        return {RefusalFor(refused), 0};
    }
}

void MarkDeliveryRecorded(PeriodBooking& booking, const PendingDelivery& list,
                          DeliveryOrigin origin) {
    // Requires that an earlier part of the booking has set EXPENSE_ID. The note becomes the
    // expense's whole note when it has none, and is otherwise appended after a line feed (ASCII
    // 10).
    booking.Part(
        [note = DeliveryNote()](BookingBlock& b) {
            const std::string line = b.Input("VARCHAR(40)", note);
            b.Add("UPDATE EXPENSES SET EXPENSE_NOTES = IIF(COALESCE(CHAR_LENGTH(EXPENSE_NOTES), 0) "
                  "= 0, " +
                  line + ", EXPENSE_NOTES || ASCII_CHAR(10) || " + line +
                  ") WHERE ID = :EXPENSE_ID;");
        },
        2);
    MarkRows(booking, list, ":EXPENSE_ID", origin);
}

// Gives nothing for an unknown reason; RefusalFor then falls back to the exception's message.
std::optional<Refusal> DeliveryRefusal(const std::string& reason) {
    if (reason == PeriodBooking::kNoCash)
        return Refusal{text::NoCashForPurchaseCaption, text::NoCashForPurchase};
    if (reason == kDeliveryChanged) return Refused(text::DeliveryChanged);
    if (reason == kBarcodeTaken) return Refused(text::BarcodeTaken);
    if (reason == kArticleNumberTaken) return Refused(text::ArticleNumberTaken);
    if (reason == kGroupGone) return Refused(text::GroupGone);
    if (reason == kArticleGone) return Refused(text::ArticleGone);
    return std::nullopt;
}

} // namespace shoplogic
