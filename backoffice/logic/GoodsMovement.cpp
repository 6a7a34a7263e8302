/*
 * Stages and records the back office's goods movements: deliveries, write-outs and scrap. Each
 * kind stages its lines as rows of SUPPLY or WRITE_OUT, and a row stays pending while its pointer
 * column is not 1 and it has no till. ReadPendingMovement folds the pending rows into groups,
 * while AddLine, RemoveArticleLines and CancelMovement change the rows inside RunBooking.
 * RecordMovement takes a list read earlier and builds one PeriodBooking. Its parts are the
 * delivery's expense, the marking of every row, and then each group's stock, day report, expiry
 * and sheet rows. The booking is refused when a row is no longer pending.
 */
#include "GoodsMovement.h"

#include "MovementTexts.h"

#include "BookingBlock.h"
#include "DeliveryLines.h"
#include "Period.h"

#include "Columns.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace backoffice {

using namespace shopdata;
using columns::FirstCharacters;
using shoplogic::BookingBlock;
using shoplogic::BookingRefused;
using shoplogic::PeriodBooking;

namespace {

// Where a kind stages its lines, column by column.
struct Staging {
    const char* table;
    const char* pointer; // SUPPLYPTR / OUTPTR: 1 once recorded
    const char* quantity;
    const char* articleNumber;
    const char* barcode;
    const char* name;
    const char* description;
};

// Column names go verbatim into SQL text, so each must match the table exactly as spelled.
const Staging kSupply{"SUPPLY",        "SUPPLYPTR",   "SUPPLYCOL",        "SUPPLYARTNUM",
                      "SUPPLYBARCODE", "SUPPLYYITEM", "SUPPLYDESCRIPTION"};
const Staging kWriteOut{"WRITE_OUT",  "OUTPTR",  "OUTCOL",        "OUTARTNUM",
                        "OUTBARCODE", "OUTITEM", "OUTDESCRIPTION"};

// Any kind but Delivery maps to WRITE_OUT, so write-out and scrap read and write the same staged
// rows; only ReportColumn tells them apart.
const Staging& StagingOf(MovementKind kind) {
    return kind == MovementKind::Delivery ? kSupply : kWriteOut;
}

// The office's pending rows: not recorded, and staged without a till.
std::string PendingCondition(const Staging& s) {
    // This fragment is appended after another condition with AND. TILL IS NULL keeps rows staged
    // by a till out of the office's list.
    return std::string(s.pointer) + " <> 1 AND TILL IS NULL";
}

// The column of the day report that records the kind.
const char* ReportColumn(MovementKind kind) {
    switch (kind) {
    case MovementKind::Delivery:
        return "INCOMM";
    case MovementKind::WriteOut:
        return "OUTCOING";
    case MovementKind::Scrap:
        return "BROKE";
    }
    // Reached only for a value outside the three kinds.
    return "INCOMM";
}

// The largest quantity a line takes: what the catalogue's numbers hold, NUMERIC(9,3).
const Decimal kLargestQuantity(999999999, 3);

// The reason that MarkRecorded passes to Refuse; RecordMovement's catch compares against it to
// give ListChanged.
constexpr const char* kListChanged = "MOVEMENT_CHANGED";

Refusal ListChanged() {
    return {movementtext::ListChangedHeading, movementtext::ListChanged};
}

Refusal NoQuantity() {
    return {movementtext::NoQuantityHeading, movementtext::NoQuantity};
}

// A NULL column counts as zero with three decimals; any other value is rounded to three, as
// quantities are.
Decimal DecimalOrZero(const Value& v) {
    return v.IsNull() ? Decimal(0, 3) : v.AsDecimal().Rounded(3);
}

std::optional<MovementArticle>
Loaded(Database& db, const std::optional<shoplogic::DeliveryArticle>& found, bool readExpiry) {
    if (!found) return std::nullopt;
    MovementArticle a;
    a.key = found->key;
    a.barcode = found->barcode;
    a.articleNumber = found->articleNumber;
    a.name = found->name;
    a.description = found->description;
    a.groupName = found->groupName;
    a.groupNumber = found->groupNumber;
    a.taxGroup = found->taxGroup;
    a.buyPrice = found->buyPrice;
    a.price = found->price;
    // Only the barcode and key lookups read the expiry. FindByNumber leaves latestExpiry empty, so
    // a write-out added from it stages NoExpiry.
    if (readExpiry) {
        auto latest = db.Lookups().QueryFirst("SELECT MAX(APPLICABILITY_DATE) FROM APPLICABILITY "
                                              "WHERE ITEM_ID = ?",
                                              {a.key});
        // MAX over no rows gives one NULL row, which leaves latestExpiry unset.
        if (latest && !(*latest)[0].IsNull()) a.latestExpiry = (*latest)[0].AsDate();
    }
    return a;
}

// A quantity as typed: its magnitude to three decimals, or the refusal.
std::variant<Decimal, Refusal> TypedQuantity(const std::string& typed) {
    // Blank text, text that does not parse, and zero all refuse as no quantity.
    if (typed.find_first_not_of(" \t") == std::string::npos) return NoQuantity();
    std::optional<Decimal> value = ParseTypedNumber(typed);
    if (!value) return NoQuantity();
    // The sign is dropped: a typed -2.5 stages 2.500. Whether the line adds or takes away stock
    // comes from the kind.
    const Decimal magnitude = value->Abs();
    if (magnitude.IsZero()) return NoQuantity();
    // 1.2345 has a fourth decimal and 1000000 is above 999999.999, so both are refused as too big.
    if (magnitude > kLargestQuantity || magnitude.Rounded(3) != magnitude)
        return Refusal{movementtext::NoQuantityHeading, movementtext::QuantityTooBig};
    return magnitude.Rounded(3);
}

// Deletes the rows of a correction that are still the office's pending rows; false when one of
// them is not.
bool DeleteCorrected(Transaction& tx, const Staging& s, const std::vector<std::int64_t>& rows) {
    // Each row must delete exactly one pending row. On the first miss the caller rolls back, which
    // undoes the deletes before it.
    const std::string sql =
        std::string("DELETE FROM ") + s.table + " WHERE ID = ? AND " + PendingCondition(s);
    for (std::int64_t row : rows)
        if (tx.ExecuteCounting(sql, {row}) != 1) return false;
    return true;
}

} // namespace

// 1 is delivery, 2 is write-out and 3 is scrap; any other number gives no kind.
std::optional<MovementKind> MovementKindOf(int number) {
    switch (number) {
    case 1:
        return MovementKind::Delivery;
    case 2:
        return MovementKind::WriteOut;
    case 3:
        return MovementKind::Scrap;
    }
    return std::nullopt;
}

// 1 January 1800 marks a line without an expiry date. It is stored in APPLICABILITY and takes part
// in the group key like any other date.
Date NoExpiry() {
    return std::chrono::year_month_day{std::chrono::year{1800}, std::chrono::January,
                                       std::chrono::day{1}};
}

std::optional<MovementArticle> FindByBarcode(Database& db, const std::string& barcode) {
    // An empty barcode, or one over 20 characters, is not looked up.
    if (barcode.empty() || columns::CharacterCount(barcode) > 20) return std::nullopt;
    return Loaded(db, shoplogic::FindForDelivery(db.Lookups(), barcode, std::string()), true);
}

std::optional<MovementArticle> FindByNumber(Database& db, const std::string& articleNumber) {
    return Loaded(db, shoplogic::FindForDeliveryByNumber(db.Lookups(), articleNumber), false);
}

std::optional<MovementArticle> FindByKey(Database& db, std::int64_t key) {
    return Loaded(db, shoplogic::FindForDeliveryByKey(db.Lookups(), key), true);
}

// Row IDs in group order, with each group's rows in the order they were read.
std::vector<std::int64_t> PendingMovement::Rows() const {
    std::vector<std::int64_t> rows;
    for (const MovementGroup& g : groups)
        rows.insert(rows.end(), g.rows.begin(), g.rows.end());
    return rows;
}

PendingMovement ReadPendingMovement(Database& db, MovementKind kind) {
    const Staging& s = StagingOf(kind);
    const bool delivery = kind == MovementKind::Delivery;
    PendingMovement list;
    using Key =
        std::tuple<std::int64_t, std::string, std::string, std::string, std::string, std::int64_t>;
    // Maps each key to its group's index, so groups keep the order of their first row by ID.
    std::map<Key, std::size_t> groupOf;
    Transaction& tx = db.Lookups();
    // Other kinds select a NULL money column, so their total stays zero.
    const std::string sql = std::string("SELECT ID, ITEM_ID, ") + s.articleNumber + ", " +
                            s.barcode + ", " + s.name + ", " + s.description + ", " + s.quantity +
                            ", APPLICABILITY, " +
                            (delivery ? "SUPPLYMONEY" : "CAST(NULL AS NUMERIC(18,3))") + " FROM " +
                            s.table + " WHERE " + PendingCondition(s) + " ORDER BY ID";
    for (const Row& r : tx.Query(sql)) {
        // A NULL expiry reads as NoExpiry, so such a row groups with rows dated 1 January 1800.
        const Date expiry = r[7].IsNull() ? NoExpiry() : r[7].AsDate();
        const std::int64_t article = r[1].IsNull() ? 0 : r[1].AsInt();
        Key key{article,         r[2].AsString(),
                r[3].AsString(), r[4].AsString(),
                r[5].AsString(), std::chrono::sys_days(expiry).time_since_epoch().count()};
        // The index is the size before push_back, which is the slot the new group takes. For
        // example, rows 5 (article 7, quantity 2) and 9 (same fields, quantity 3) give one group
        // of 5 with rows 5 and 9.
        auto [at, added] = groupOf.try_emplace(key, list.groups.size());
        if (added) {
            MovementGroup g;
            g.articleKey = article;
            g.articleNumber = r[2].AsString();
            g.barcode = r[3].AsString();
            g.name = r[4].AsString();
            g.description = r[5].AsString();
            g.expiry = expiry;
            list.groups.push_back(std::move(g));
        }
        MovementGroup& g = list.groups[at->second];
        const Decimal quantity = DecimalOrZero(r[6]);
        g.quantity = g.quantity + quantity;
        g.rows.push_back(r[0].AsInt());
        list.totalQuantity = list.totalQuantity + quantity;
        list.total = list.total + DecimalOrZero(r[8]);
    }
    return list;
}

StagedLine AddLine(Database& db, MovementKind kind, const MovementArticle& article,
                   const std::string& quantity, const std::optional<Correction>& correction) {
    StagedLine staged;
    // A refused quantity returns before any database work, leaving quantity unset.
    auto typed = TypedQuantity(quantity);
    if (auto* refusal = std::get_if<Refusal>(&typed)) {
        staged.refusal = *refusal;
        return staged;
    }
    const Decimal q = std::get<Decimal>(typed);
    staged.quantity = q;
    const Staging& s = StagingOf(kind);
    const bool delivery = kind == MovementKind::Delivery;
    const std::vector<std::int64_t> replaced =
        correction ? correction->rows : std::vector<std::int64_t>{};

    staged.refusal = RunBooking(db, [&](Transaction& tx) -> std::optional<Refusal> {
        // The replaced rows are deleted first, in the same transaction as the new line, so a
        // refusal rolls them back with the rest.
        if (!DeleteCorrected(tx, s, replaced)) {
            tx.Rollback();
            return ListChanged();
        }
        // Write-out and scrap check the first stock row by ID. With stock 10, 7 already staged and
        // 4 typed, 11 exceeds 10 and the line is refused. A missing or NULL stock also refuses.
        if (!delivery) {
            // The stock must cover what the office has staged of the article and this line;
            // the rows this line replaces are gone already.
            auto stock =
                tx.QueryFirst("SELECT FIRST 1 COL FROM AVAIBILITYES WHERE ITEM_ID = ? ORDER BY ID",
                              {article.key});
            const Row already = tx.QuerySingle(
                "SELECT COALESCE(SUM(OUTCOL), 0) FROM WRITE_OUT WHERE ITEM_ID = ? AND " +
                    PendingCondition(s),
                {article.key});
            if (!stock || (*stock)[0].IsNull() ||
                (*stock)[0].AsDecimal() < already[0].AsDecimal() + q) {
                tx.Rollback();
                return Refusal{movementtext::OverStockHeading, movementtext::OverStock};
            }
        }
        const std::string now = FormatTime(CurrentTime());
        // CASHIER_COUNT repeats the quantity and SUPPLYPTR 0 keeps the row pending. SUPPLYMONEY is
        // quantity times buy price; for example, 2.5 at 1.20 gives 3.000.
        if (delivery) {
            // A corrected line keeps the expiry of the group it replaces; a new delivery line gets
            // NoExpiry.
            const Date expiry = correction ? correction->expiry : NoExpiry();
            tx.Execute("INSERT INTO SUPPLY (ITEM_ID, SUPLYDATE, SUPPLYTIME, SUPPLYYITEM, "
                       "SUPPLYDESCRIPTION, SUPPLYBARCODE, SUPPLYARTNUM, SUPPLYCOL, CASHIER_COUNT, "
                       "CASHIER_PTR, SUPPLYPTR, APPLICABILITY, SUPPLYMONEY) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, ?, ?)",
                       {article.key, Today(), FirstCharacters(now, 10),
                        FirstCharacters(article.name, 30), FirstCharacters(article.description, 60),
                        FirstCharacters(article.barcode, 30),
                        FirstCharacters(article.articleNumber, 30), q, q, expiry,
                        (q * article.buyPrice).Rounded(3)});
        } else {
            // A new write-out line takes the article's latest expiry, so its movement can meet an
            // APPLICABILITY row that existed when the article was read.
            const Date expiry =
                correction ? correction->expiry : article.latestExpiry.value_or(NoExpiry());
            tx.Execute("INSERT INTO WRITE_OUT (ITEM_ID, OUTDATE, OUTTIME, OUTITEM, "
                       "OUTDESCRIPTION, OUTBARCODE, OUTARTNUM, OUTCOL, OUTPTR, APPLICABILITY) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)",
                       {article.key, Today(), FirstCharacters(now, 10),
                        FirstCharacters(article.name, 30), FirstCharacters(article.description, 62),
                        FirstCharacters(article.barcode, 30),
                        FirstCharacters(article.articleNumber, 32), q, expiry});
        }
        return std::nullopt;
    });
    return staged;
}

// Deletes every pending row of the article and returns how many were deleted.
int RemoveArticleLines(Database& db, MovementKind kind, std::int64_t articleKey) {
    const Staging& s = StagingOf(kind);
    return RunBooking(db, [&](Transaction& tx) {
        return static_cast<int>(tx.ExecuteCounting(
            std::string("DELETE FROM ") + s.table + " WHERE ITEM_ID = ? AND " + PendingCondition(s),
            {articleKey}));
    });
}

// Rows that are no longer pending are skipped rather than refused, so the count can be below the
// list's row count.
int CancelMovement(Database& db, MovementKind kind, const PendingMovement& list) {
    const Staging& s = StagingOf(kind);
    const std::string sql =
        std::string("DELETE FROM ") + s.table + " WHERE ID = ? AND " + PendingCondition(s);
    return RunBooking(db, [&](Transaction& tx) {
        int deleted = 0;
        for (std::int64_t row : list.Rows())
            deleted += static_cast<int>(tx.ExecuteCounting(sql, {row}));
        return deleted;
    });
}

namespace {

// The rows of the list marked recorded, each only while it is still the office's pending row;
// one that is not refuses the booking.
void MarkRecorded(PeriodBooking& booking, MovementKind kind, const PendingMovement& list) {
    const Staging& s = StagingOf(kind);
    const bool delivery = kind == MovementKind::Delivery;
    for (std::int64_t id : list.Rows())
        booking.Part(
            [id, &s, delivery](BookingBlock& b) {
                b.Local("MARKED", "INTEGER");
                const std::string row = b.Input("INTEGER", id);
                // Delivery rows also take the expense key from the shared EXPENSE_ID, so the
                // expense part is added before these parts.
                b.AddRepeatable(std::string("UPDATE ") + s.table + " SET " + s.pointer + " = 1" +
                                (delivery ? ", EXPENSE_ID = :EXPENSE_ID" : "") + " WHERE ID = " +
                                row + " AND " + PendingCondition(s) + ";\nMARKED = ROW_COUNT;");
                // ROW_COUNT 0 means the row was recorded or deleted since the list was read, and
                // the booking is refused with kListChanged.
                b.Refuse("MARKED = 0", kListChanged);
            },
            2);
}

// One group's movement: the stock, today's day report row, the expiry quantity and the HAVE and
// REMIND of the period sheet's row. The stock row is changed first, so bookings of one article
// queue on it before they read anything else of the article.
void MoveGroup(PeriodBooking& booking, MovementKind kind, const MovementGroup& g) {
    const bool delivery = kind == MovementKind::Delivery;
    booking.Part(
        [kind, delivery, g](BookingBlock& b) {
            for (const char* local : {"STOCK_ID", "ROW_ID", "LOCKED_ITEM", "REPORT_ROW",
                                      "EXPIRY_ROW", "SHEET_ROW", "GROUP_MISSING"})
                b.Local(local, "INTEGER");
            b.Local("STOCK_BEFORE", "NUMERIC(18,3)");
            const Decimal moved = g.quantity;
            const std::string key = b.Input("INTEGER", g.articleKey);
            const std::string keyText = b.Input("VARCHAR(20)", std::to_string(g.articleKey));
            // The signed change: the quantity for a delivery, and its negative for write-out and
            // scrap.
            const std::string change = b.Input("NUMERIC(18,3)", delivery ? moved : -moved);
            const std::string q = b.Input("NUMERIC(18,3)", moved);
            const std::string barcode = b.Input("VARCHAR(30)", FirstCharacters(g.barcode, 30));
            const std::string number = b.Input("VARCHAR(32)", FirstCharacters(g.articleNumber, 32));
            const std::string expiry = b.Input("DATE", g.expiry);
            // TODAY is one value shared by every part of the booking.
            const std::string today = b.Common("TODAY", "DATE", Today());
            const char* column = ReportColumn(kind);
            // Finds the article's lowest-ID stock row. When there is none, it locks the ITEMS row
            // and looks again, since another booking may have created one meanwhile. If there is
            // still none but the article exists, a stock row is made through AVAIBILITYES_I, given
            // the change, tied to the article, with STOCK_BEFORE 0. Otherwise COL takes the change
            // and STOCK_BEFORE gets the old COL. For example, a write-out of 3 from stock 10
            // inserts a day report row with HAVE 10, OUTCOING 3 and REMIND 7.
            std::string psql =
                "GROUP_MISSING = 0;\nSTOCK_ID = NULL;\nSTOCK_BEFORE = NULL;\nLOCKED_ITEM = NULL;\n"
                "FOR SELECT ID FROM AVAIBILITYES WHERE ITEM_ID = " +
                key +
                " INTO :ROW_ID DO IF (STOCK_ID IS NULL OR ROW_ID < STOCK_ID) THEN "
                "STOCK_ID = ROW_ID;\n"
                "IF (STOCK_ID IS NULL) THEN\nBEGIN\n"
                "  SELECT ID FROM ITEMS WHERE ID = " +
                key +
                " WITH LOCK INTO :LOCKED_ITEM;\n"
                "  FOR SELECT ID FROM AVAIBILITYES WHERE ITEM_ID = " +
                key +
                " INTO :ROW_ID DO IF (STOCK_ID IS NULL OR ROW_ID < STOCK_ID) THEN "
                "STOCK_ID = ROW_ID;\n"
                "END\n"
                "IF (STOCK_ID IS NULL) THEN\nBEGIN\n"
                "  IF (LOCKED_ITEM IS NOT NULL) THEN\n  BEGIN\n"
                "    EXECUTE PROCEDURE AVAIBILITYES_I (0, " +
                barcode + ", LEFT(" + number + ", 30), " + change +
                ", 0) RETURNING_VALUES :STOCK_ID;\n"
                "    UPDATE AVAIBILITYES SET ITEM_ID = " +
                key +
                " WHERE ID = :STOCK_ID;\n"
                "    STOCK_BEFORE = 0;\n  END\nEND\n"
                "ELSE\n"
                "  UPDATE AVAIBILITYES SET COL = COALESCE(COL, 0) + " +
                change +
                " WHERE ID = :STOCK_ID RETURNING OLD.COL INTO :STOCK_BEFORE;\n"
                "IF (STOCK_ID IS NOT NULL) THEN\nBEGIN\n"
                "  STOCK_BEFORE = COALESCE(STOCK_BEFORE, 0);\n"
                "  REPORT_ROW = NULL;\n"
                "  SELECT MIN(ID) FROM AVAILABILITY_REPORT WHERE ITEM_ID = " +
                key + " AND ADATE = " + today +
                " INTO :REPORT_ROW;\n"
                "  IF (REPORT_ROW IS NOT NULL) THEN\n"
                "    UPDATE AVAILABILITY_REPORT SET " +
                column + " = COALESCE(" + column + ", 0) + " + q +
                ", REMIND = COALESCE(REMIND, 0) + " + change +
                " WHERE ID = :REPORT_ROW;\n"
                "  ELSE\n"
                "    INSERT INTO AVAILABILITY_REPORT (ADATE, BARCODE, TITLE, DESCRIPTION, HAVE, " +
                column + ", REMIND, ARTNUM, ITEM_ID) VALUES (" + today + ", " + barcode + ", " +
                b.Input("VARCHAR(30)", FirstCharacters(g.name, 30)) + ", " +
                b.Input("VARCHAR(62)", FirstCharacters(g.description, 62)) + ", :STOCK_BEFORE, " +
                q + ", :STOCK_BEFORE + " + change + ", " + number + ", " + key +
                ");\n"
                "  EXPIRY_ROW = NULL;\n"
                "  SELECT MIN(ID) FROM APPLICABILITY WHERE ITEM_ID = " +
                key + " AND APPLICABILITY_DATE = " + expiry +
                " INTO :EXPIRY_ROW;\n"
                "  IF (EXPIRY_ROW IS NOT NULL) THEN\n"
                "    UPDATE APPLICABILITY SET APPLICABILITY_COL = COALESCE(APPLICABILITY_COL, 0) "
                "+ " +
                change + " WHERE ID = :EXPIRY_ROW;\n";
            // Only a delivery creates a missing expiry row; write-out and scrap count it in
            // GROUP_MISSING instead.
            if (delivery)
                psql += "  ELSE\n    INSERT INTO APPLICABILITY (ARTNUM, ITEM_ID, "
                        "APPLICABILITY_DATE, APPLICABILITY_COL) VALUES (" +
                        b.Input("VARCHAR(20)", FirstCharacters(g.articleNumber, 20)) + ", " + key +
                        ", " + expiry + ", " + q + ");\n";
            else
                psql += "  ELSE GROUP_MISSING = 1;\n";
            // The sheet counts the movement in neither of its columns (the day report does), but
            // its stock before and after the period move with the stock, so REMIND stays the
            // stock.
            psql += "  SHEET_ROW = NULL;\n"
                    "  SELECT MIN(ID) FROM AVAILABILITY_TEMP WHERE ITEM_ID = " +
                    keyText +
                    " INTO :SHEET_ROW;\n"
                    "  IF (SHEET_ROW IS NOT NULL) THEN\n"
                    "    UPDATE AVAILABILITY_TEMP SET HAVE = COALESCE(HAVE, 0) + " +
                    change + ", REMIND = COALESCE(REMIND, 0) + " + change +
                    " WHERE ID = :SHEET_ROW;\n"
                    "END";
            b.AddRepeatable(psql);
            // STOCK_ID stays NULL only when the article row is gone, and that refuses the whole
            // booking.
            b.Refuse("STOCK_ID IS NULL", shoplogic::kArticleGone);
            // Adds this group's missing expiry row, 0 or 1, to the count shared across groups.
            b.Add("MISSING_EXPIRY = MISSING_EXPIRY + GROUP_MISSING;");
        },
        20);
}

} // namespace

RecordedMovement RecordMovement(Database& db, MovementKind kind, const PendingMovement& list,
                                const std::optional<shoplogic::ExpenseForm>& invoice) {
    RecordedMovement recorded;
    // An empty list books nothing and returns no refusal.
    if (list.Empty()) return recorded;
    const bool delivery = kind == MovementKind::Delivery;
    PeriodBooking booking{shoplogic::PeriodOpener{}};
    booking.opensPeriod = false;
    // MISSING_EXPIRY starts at 0 and is read back after the booking.
    booking.Share("MISSING_EXPIRY", "INTEGER", "MISSING_EXPIRY = 0;");
    if (delivery) {
        // The expense is the delivery's total, to the stotinka, whatever the window showed.
        const Decimal total = list.total.Rounded(2);
        if (invoice) {
            shoplogic::ExpenseForm form = *invoice;
            form.amount = FormatMoney(total);
            // A refused invoice returns before BookInPeriod runs, so nothing is written.
            if (auto refusal = shoplogic::AddOfficeDeliveryCost(booking, form)) {
                recorded.refusal = refusal;
                return recorded;
            }
        } else {
            // Without an invoice, the delivery becomes a paid expense of type 1, dated now.
            shoplogic::ExpenseRow row;
            row.sum = total;
            row.type = 1;
            row.date = Today();
            row.time = FormatTime(CurrentTime());
            row.paid = true;
            shoplogic::AddExpense(booking, row);
        }
    }
    MarkRecorded(booking, kind, list);
    // The articles in a fixed order, so two bookings of the same articles queue instead of
    // waiting for each other.
    std::vector<const MovementGroup*> groups;
    for (const MovementGroup& g : list.groups)
        groups.push_back(&g);
    // stable_sort keeps the list order among groups of one article that differ only in their other
    // fields, such as expiry.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const MovementGroup* a, const MovementGroup* b) {
                         return a->articleKey < b->articleKey;
                     });
    for (const MovementGroup* g : groups)
        MoveGroup(booking, kind, *g);
    // One booking runs every part. For a delivery, the expense key comes back along with the
    // missing-expiry count.
    try {
        const Row out = shoplogic::BookInPeriod(db, booking);
        if (delivery) recorded.expenseKey = out["EXPENSE_ID"].AsInt();
        recorded.missingExpiry = static_cast<int>(out["MISSING_EXPIRY"].AsInt());
    } catch (const BookingRefused& refused) {
        // Known reasons become Refusal values; any other reason is rethrown to the caller.
        if (refused.Reason() == kListChanged)
            recorded.refusal = ListChanged();
        else if (auto refusal = shoplogic::DeliveryRefusal(refused.Reason()))
            recorded.refusal = refusal;
        else
            throw;
    }
    return recorded;
}

} // namespace backoffice
