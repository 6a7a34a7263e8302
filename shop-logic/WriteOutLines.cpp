#include "WriteOutLines.h"

#include "Columns.h"
#include "RegionalFormats.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

namespace shoplogic {

using namespace shopdata;
using columns::FirstCharacters;

namespace {

constexpr const char* kNoStock = "NO_STOCK";
constexpr const char* kNoStockRow = "NO_STOCK_ROW";

// A quantity taken off, as a magnitude of 3 decimals.
Decimal Magnitude(const Decimal& quantity) {
    const Decimal q = quantity.Abs().Rounded(3);
    if (q.IsZero()) throw std::invalid_argument("A quantity of 0 takes nothing off the stock");
    return q;
}

// What stands for the article in the stock and sheet rows: its barcode, else its number.
std::string CodeOf(const OutgoingArticle& article) {
    return article.barcode.empty() ? article.articleNumber : article.barcode;
}

StockMove MoveOf(const OutgoingArticle& article, const std::string& code, const Decimal& q,
                 SheetColumn column) {
    StockMove move;
    move.articleKey = article.key;
    move.articleNumber = article.articleNumber;
    move.code = code;
    move.name = article.name;
    move.description = article.description;
    move.stockChange = -q;
    move.column = column;
    move.recorded = q;
    return move;
}

// Refuses the booking when the article has no stock row (a move would create one).
void RequireStockRow(BookingBlock& b, const std::string& key) {
    b.Refuse("NOT EXISTS (SELECT 1 FROM AVAIBILITYES WHERE ITEM_ID = " + key + ")", kNoStockRow);
}

OutgoingResult ResultOf(const BookingRefused& refused) {
    if (refused.Reason() == kNoStock) return OutgoingResult::NotEnoughStock;
    if (refused.Reason() == kNoStockRow) return OutgoingResult::NoStockRow;
    throw refused;
}

} // namespace

OutgoingResult WriteOutLine(Database& db, const PeriodOpener& station,
                            const OutgoingArticle& article, const Decimal& quantity) {
    const Decimal q = Magnitude(quantity);
    PeriodBooking booking(station);
    booking.Part(
        [&](BookingBlock& b) {
            const std::string key = b.Input("INTEGER", article.key);
            RequireStockRow(b, key);
            // The move locks the article's stock row; the stock it leaves is checked under that
            // lock, so two stations writing out the last pieces cannot both have them.
            MoveStock(b, MoveOf(article, CodeOf(article), q, SheetColumn::WrittenOut));
            b.Refuse("(SELECT COALESCE(COL, 0) FROM AVAIBILITYES WHERE ID = (SELECT MIN(ID) FROM "
                     "AVAIBILITYES WHERE ITEM_ID = " +
                         key + ")) < 0",
                     kNoStock);
            b.Add("INSERT INTO WRITE_OUT (ITEM_ID, OUTDATE, OUTTIME, OUTITEM, OUTDESCRIPTION, "
                  "OUTBARCODE, OUTARTNUM, OUTCOL, OUTPTR, TILL, MAGAZIN_ID) VALUES (" +
                  key + ", " + b.Common("TODAY", "DATE", Today()) + ", " +
                  b.Input("VARCHAR(10)", FirstCharacters(FormatTime(CurrentTime()), 10)) + ", " +
                  b.Input("VARCHAR(30)", FirstCharacters(article.name, 30)) + ", " +
                  b.Input("VARCHAR(62)", FirstCharacters(article.description, 62)) + ", " +
                  b.Input("VARCHAR(30)", FirstCharacters(article.barcode, 30)) + ", " +
                  b.Input("VARCHAR(32)", FirstCharacters(article.articleNumber, 32)) + ", " +
                  b.Input("NUMERIC(18,3)", q) + ", 0, " + b.Input("INTEGER", station.tillNumber) +
                  ", " + b.Input("INTEGER", station.shopNumber) + ");");
        },
        MoveStockContexts + 5);
    try {
        BookInPeriod(db, booking);
    } catch (const BookingRefused& refused) {
        return ResultOf(refused);
    }
    return OutgoingResult::Booked;
}

std::vector<std::int64_t> PendingWriteOuts::Rows() const {
    std::vector<std::int64_t> rows;
    for (const PendingWriteOut& a : articles)
        rows.insert(rows.end(), a.rows.begin(), a.rows.end());
    return rows;
}

PendingWriteOuts ReadPendingWriteOuts(Transaction& tx) {
    PendingWriteOuts list;
    // Grouped as the list shows them: by article and the texts it was staged with.
    std::map<std::tuple<std::int64_t, std::string, std::string, std::string, std::string>,
             std::size_t>
        at;
    for (const Row& row : tx.Query("SELECT ID, ITEM_ID, OUTBARCODE, OUTARTNUM, OUTITEM, "
                                   "OUTDESCRIPTION, OUTCOL FROM WRITE_OUT "
                                   "WHERE OUTPTR <> 1 AND TILL IS NOT NULL ORDER BY ID")) {
        PendingWriteOut line;
        line.articleKey = row["ITEM_ID"].AsInt();
        line.barcode = row["OUTBARCODE"].AsString();
        line.articleNumber = row["OUTARTNUM"].AsString();
        line.name = row["OUTITEM"].AsString();
        line.description = row["OUTDESCRIPTION"].AsString();
        const Decimal quantity = row["OUTCOL"].IsNull() ? Decimal(0, 3) : row["OUTCOL"].AsDecimal();
        auto [it, added] = at.try_emplace(
            {line.articleKey, line.barcode, line.articleNumber, line.name, line.description},
            list.articles.size());
        if (added) list.articles.push_back(std::move(line));
        PendingWriteOut& group = list.articles[it->second];
        group.quantity += quantity;
        group.rows.push_back(row["ID"].AsInt());
        list.total += quantity;
    }
    return list;
}

PendingWriteOuts ReadPendingWriteOuts(Database& db) {
    Transaction tx = db.Begin();
    PendingWriteOuts list = ReadPendingWriteOuts(tx);
    tx.Commit();
    return list;
}

Decimal CancelPendingWriteOuts(Database& db, const PeriodOpener& station,
                               std::optional<std::int64_t> articleKey) {
    {
        // Nothing pending: nothing to take back, and no booking (it would open a period).
        Transaction tx = db.Begin();
        const bool pending =
            articleKey ? tx.QueryFirst("SELECT FIRST 1 1 FROM WRITE_OUT WHERE OUTPTR <> 1 AND "
                                       "TILL IS NOT NULL AND ITEM_ID = ?",
                                       {*articleKey})
                             .has_value()
                       : tx.QueryFirst("SELECT FIRST 1 1 FROM WRITE_OUT WHERE OUTPTR <> 1 AND "
                                       "TILL IS NOT NULL")
                             .has_value();
        tx.Commit();
        if (!pending) return Decimal(0, 3);
    }
    PeriodBooking booking(station);
    booking.Share("PUT_BACK", "NUMERIC(18,3)", "PUT_BACK = 0;");
    booking.Part(
        [&](BookingBlock& b) {
            b.Local("OUT_ROW", "INTEGER");
            b.Local("OUT_FOUND", "INTEGER");
            b.Local("OUT_STATE", "INTEGER");
            b.Local("OUT_ITEM", "INTEGER");
            b.Local("OUT_ITEM_TEXT", "VARCHAR(20)");
            b.Local("OUT_QUANTITY", "NUMERIC(18,3)");
            b.Local("OUT_CODE", "VARCHAR(30)");
            b.Local("OUT_ARTNUM", "VARCHAR(32)");
            b.Local("OUT_TITLE", "VARCHAR(30)");
            b.Local("OUT_DESCRIPTION", "VARCHAR(62)");
            std::string which = "OUTPTR <> 1 AND TILL IS NOT NULL";
            if (articleKey) which += " AND ITEM_ID = " + b.Input("INTEGER", *articleKey);
            const std::string today = b.Common("TODAY", "DATE", Today());
            // A row is put back only when this booking deletes it while it is still pending: it
            // is locked first, and a lock that waited for a station cancelling or recording it
            // takes the row as that one committed it (gone, or recorded), so it is left alone.
            // Articles in the order of their keys, as every booking takes them.
            b.AddRepeatable(
                "PUT_BACK = 0;\n"
                "FOR SELECT ID, ITEM_ID, ABS(COALESCE(OUTCOL, 0)), "
                "COALESCE(NULLIF(OUTBARCODE, ''), LEFT(OUTARTNUM, 30)), OUTARTNUM, OUTITEM, "
                "OUTDESCRIPTION FROM WRITE_OUT WHERE " +
                which +
                " ORDER BY ITEM_ID, ID "
                "INTO :OUT_ROW, :OUT_ITEM, :OUT_QUANTITY, :OUT_CODE, :OUT_ARTNUM, :OUT_TITLE, "
                ":OUT_DESCRIPTION DO\n"
                "BEGIN\n"
                "  OUT_FOUND = NULL;\n"
                "  SELECT ID, OUTPTR FROM WRITE_OUT WHERE ID = :OUT_ROW WITH LOCK "
                "INTO :OUT_FOUND, :OUT_STATE;\n"
                "  IF (OUT_FOUND IS NOT NULL AND OUT_STATE <> 1) THEN\n"
                "  BEGIN\n"
                "    DELETE FROM WRITE_OUT WHERE ID = :OUT_ROW;\n"
                "    EXECUTE PROCEDURE MOVE_STOCK (:OUT_ITEM, :OUT_CODE, :OUT_ARTNUM, :OUT_TITLE, "
                ":OUT_DESCRIPTION, :OUT_QUANTITY, 'OUTGOING', -:OUT_QUANTITY, 0, " +
                today +
                ");\n"
                "    OUT_ITEM_TEXT = OUT_ITEM;\n"
                // A sheet row left without any movement goes, as if the article had not moved.
                "    DELETE FROM AVAILABILITY_TEMP WHERE ITEM_ID = :OUT_ITEM_TEXT "
                "AND COALESCE(INCOMM, 0) = 0 AND COALESCE(OUTGOING, 0) = 0 "
                "AND COALESCE(BROKE, 0) = 0 AND COALESCE(PAYED, 0) = 0 "
                "AND COALESCE(SOLDED, 0) = 0 AND COALESCE(PERSONAL, 0) = 0;\n"
                "    PUT_BACK = PUT_BACK + OUT_QUANTITY;\n"
                "  END\n"
                "END");
        },
        4);
    const Row out = BookInPeriod(db, booking);
    return out["PUT_BACK"].AsDecimal();
}

std::size_t RecordWriteOuts(Database& db, const std::vector<std::int64_t>& rows) {
    if (rows.empty()) return 0;
    // In statements of a few hundred keys each, all in one transaction.
    constexpr std::size_t kPerStatement = 200;
    std::vector<BookingBlock> blocks;
    for (std::size_t from = 0; from < rows.size(); from += kPerStatement) {
        BookingBlock& b = blocks.emplace_back();
        b.Output("RECORDED", "INTEGER");
        b.Local("OUT_ROW", "INTEGER");
        b.Local("OUT_FOUND", "INTEGER");
        b.Local("OUT_STATE", "INTEGER");
        std::string keys;
        for (std::size_t i = from; i < std::min(rows.size(), from + kPerStatement); ++i)
            keys += (keys.empty() ? "" : ", ") + b.Input("INTEGER", rows[i]);
        // Each row is locked before it is marked: one a station is cancelling meanwhile is
        // found gone once that one commits, and is not recorded.
        b.AddRepeatable("RECORDED = 0;\n"
                        "FOR SELECT ID FROM WRITE_OUT WHERE ID IN (" +
                        keys +
                        ") AND OUTPTR <> 1 AND TILL IS NOT NULL ORDER BY ID INTO :OUT_ROW DO\n"
                        "BEGIN\n"
                        "  OUT_FOUND = NULL;\n"
                        "  SELECT ID, OUTPTR FROM WRITE_OUT WHERE ID = :OUT_ROW WITH LOCK "
                        "INTO :OUT_FOUND, :OUT_STATE;\n"
                        "  IF (OUT_FOUND IS NOT NULL AND OUT_STATE <> 1) THEN\n"
                        "  BEGIN\n"
                        "    UPDATE WRITE_OUT SET OUTPTR = 1 WHERE ID = :OUT_ROW;\n"
                        "    RECORDED = RECORDED + 1;\n"
                        "  END\n"
                        "END");
    }
    RetryPolicy policy;
    policy.lockWait = std::chrono::seconds(5);
    return RunBooking(
        db,
        [&](Transaction& tx) {
            std::size_t recorded = 0;
            for (const BookingBlock& b : blocks)
                recorded += static_cast<std::size_t>(b.Run(tx)["RECORDED"].AsInt());
            tx.Commit();
            return recorded;
        },
        policy);
}

OutgoingResult TakeOffStock(Database& db, const PeriodOpener& station,
                            const std::vector<OutgoingLine>& lines, SheetColumn column) {
    if (lines.empty()) return OutgoingResult::Booked;
    std::vector<StockMove> moves;
    for (const OutgoingLine& line : lines)
        moves.push_back(MoveOf(line.article, line.code.empty() ? CodeOf(line.article) : line.code,
                               Magnitude(line.quantity), column));
    // Articles in the order of their keys, so that bookings of the same articles queue instead
    // of deadlocking.
    std::stable_sort(moves.begin(), moves.end(), [](const StockMove& a, const StockMove& b) {
        return a.articleKey < b.articleKey;
    });
    PeriodBooking booking(station);
    for (const StockMove& move : moves)
        booking.Part(
            [move](BookingBlock& b) {
                RequireStockRow(b, b.Input("INTEGER", move.articleKey));
                MoveStock(b, move);
            },
            MoveStockContexts + 1);
    try {
        BookInPeriod(db, booking);
    } catch (const BookingRefused& refused) {
        return ResultOf(refused);
    }
    return OutgoingResult::Booked;
}

} // namespace shoplogic
