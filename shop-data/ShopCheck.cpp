/*
 * Runs a fixed set of consistency queries against a shop database and returns one readable
 * sentence per offending row; an empty list means every check found nothing. Each check is a query
 * that selects only bad rows, paired with a lambda that words one row; Collect runs them in order,
 * so problems come grouped by check. The last check compares each keyed table's highest key with
 * the current value of its generator from ShopKeyGenerators.
 */
#include "ShopCheck.h"

#include "Schema.h"

#include <functional>

namespace shopdata {

namespace {

void Collect(Transaction& tx, std::vector<std::string>& problems, const char* sql,
             const std::function<std::string(const Row&)>& describe) {
    // Each returned row becomes one problem; the query alone decides what is wrong.
    for (const Row& row : tx.Query(sql))
        problems.push_back(describe(row));
}

} // namespace

std::vector<std::string> CheckShopDatabase(Database& db) {
    std::vector<std::string> problems;
    // Every check reads through this one transaction, committed after the last.
    Transaction tx = db.Begin();

    // More than one movement row for the same article.
    Collect(tx, problems,
            "SELECT ITEM_ID, COUNT(*) AS N FROM AVAILABILITY_TEMP GROUP BY ITEM_ID "
            "HAVING COUNT(*) > 1",
            [](const Row& r) {
                return "Article " + r["ITEM_ID"].AsString() + " has " + r["N"].AsString() +
                       " movement rows in AVAILABILITY_TEMP (at most one is allowed)";
            });
    Collect(tx, problems,
            "SELECT ITEM_ID, COUNT(*) AS N FROM AVAIBILITYES GROUP BY ITEM_ID HAVING COUNT(*) > 1",
            [](const Row& r) {
                return "Article " + r["ITEM_ID"].AsString() + " has " + r["N"].AsString() +
                       " stock rows in AVAIBILITYES";
            });
    // The join compares ITEM_ID as text; a row is reported when no stock row matches or when the
    // amounts differ, a null counting as 0.
    Collect(tx, problems,
            "SELECT T.ITEM_ID, T.REMIND, A.COL FROM AVAILABILITY_TEMP T "
            "LEFT JOIN AVAIBILITYES A ON CAST(A.ITEM_ID AS VARCHAR(20)) = T.ITEM_ID "
            "WHERE A.ID IS NULL OR COALESCE(A.COL, 0) <> COALESCE(T.REMIND, 0)",
            [](const Row& r) {
                // A missing stock row leaves COL null; with a REMIND present it is worded as
                // missing, every other row as a difference.
                if (r["COL"].IsNull() && r["REMIND"].IsNull() == false)
                    return "Article " + r["ITEM_ID"].AsString() +
                           " has a movement row but no stock row (REMIND " +
                           r["REMIND"].AsDecimal().ToString(3) + ")";
                return "Article " + r["ITEM_ID"].AsString() + ": stock " +
                       r["COL"].AsDecimal().ToString(3) + " differs from REMIND " +
                       r["REMIND"].AsDecimal().ToString(3) + " of its movement row";
            });
    // REMIND must equal HAVE + INCOMM + PAYED − OUTGOING − BROKE − SOLDED − PERSONAL, nulls as 0:
    // HAVE 10, INCOMM 5 and SOLDED 3 give 12, so a REMIND of 11 is reported.
    Collect(tx, problems,
            "SELECT ITEM_ID, REMIND, COALESCE(HAVE, 0) + COALESCE(INCOMM, 0) + COALESCE(PAYED, 0)"
            " - COALESCE(OUTGOING, 0) - COALESCE(BROKE, 0) - COALESCE(SOLDED, 0)"
            " - COALESCE(PERSONAL, 0) AS EXPECTED FROM AVAILABILITY_TEMP "
            "WHERE COALESCE(REMIND, 0) <> COALESCE(HAVE, 0) + COALESCE(INCOMM, 0)"
            " + COALESCE(PAYED, 0) - COALESCE(OUTGOING, 0) - COALESCE(BROKE, 0)"
            " - COALESCE(SOLDED, 0) - COALESCE(PERSONAL, 0)",
            [](const Row& r) {
                return "Article " + r["ITEM_ID"].AsString() + ": REMIND " +
                       r["REMIND"].AsDecimal().ToString(3) +
                       " does not follow from its movements (" +
                       r["EXPECTED"].AsDecimal().ToString(3) + ")";
            });
    // All lines of one receipt number must share one date and one operator. COUNT(DISTINCT) skips
    // nulls, so null is mapped to a placeholder, making a null next to a real value count as a
    // second one.
    Collect(tx, problems,
            "SELECT BON_NUMBER, COUNT(DISTINCT COALESCE(ADATE, DATE '1800-01-01')) AS DATES,"
            " COUNT(DISTINCT COALESCE(OPERATOR_ID, -1)) AS OPERATORS FROM RETAILS "
            "GROUP BY BON_NUMBER HAVING COUNT(DISTINCT COALESCE(ADATE, DATE '1800-01-01')) > 1"
            " OR COUNT(DISTINCT COALESCE(OPERATOR_ID, -1)) > 1",
            [](const Row& r) {
                return "Receipt " + r["BON_NUMBER"].AsString() + " has lines with " +
                       r["DATES"].AsString() + " dates and " + r["OPERATORS"].AsString() +
                       " operators";
            });
    // Lines with SUPPLYPTR 1 are skipped; a null SUPPLYPTR counts as pending.
    Collect(tx, problems,
            "SELECT S.ID, S.ITEM_ID FROM SUPPLY S WHERE COALESCE(S.SUPPLYPTR, 0) <> 1 AND "
            "NOT EXISTS (SELECT 1 FROM ITEMS I WHERE I.ID = S.ITEM_ID)",
            [](const Row& r) {
                return "Pending delivery line " + r["ID"].AsString() +
                       " refers to no article (ITEM_ID " +
                       (r["ITEM_ID"].IsNull() ? std::string("empty") : r["ITEM_ID"].AsString()) +
                       ")";
            });
    Collect(tx, problems,
            "SELECT W.ID, W.ITEM_ID FROM WRITE_OUT W WHERE COALESCE(W.OUTPTR, 0) <> 1 AND "
            "NOT EXISTS (SELECT 1 FROM ITEMS I WHERE I.ID = W.ITEM_ID)",
            [](const Row& r) {
                return "Pending write-out line " + r["ID"].AsString() +
                       " refers to no article (ITEM_ID " +
                       (r["ITEM_ID"].IsNull() ? std::string("empty") : r["ITEM_ID"].AsString()) +
                       ")";
            });
    // Table and generator names come from the schema's own list, never from input.
    for (const KeyGenerator& k : ShopKeyGenerators()) {
        // GEN_ID with step 0 reads the generator without advancing it.
        std::string sql = std::string("SELECT MAX(") + k.key + ") AS TOP_KEY, GEN_ID(" +
                          k.generator + ", 0) AS GEN FROM " + k.table;
        std::optional<Row> r = tx.QueryFirst(sql);
        // An empty table has a null MAX and is skipped; a generator equal to the highest key
        // passes, only one below it is reported.
        if (r && !(*r)["TOP_KEY"].IsNull() && (*r)["TOP_KEY"].AsInt() > (*r)["GEN"].AsInt())
            problems.push_back(std::string("Generator ") + k.generator + " stands at " +
                               (*r)["GEN"].AsString() + " below the highest key " +
                               (*r)["TOP_KEY"].AsString() + " of " + k.table);
    }
    tx.Commit();
    return problems;
}

} // namespace shopdata
