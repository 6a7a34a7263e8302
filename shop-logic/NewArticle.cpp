/*
 * Reads the groups and tax letters the delivery window offers, proposes a group's next article
 * number, reserves a catalogue key, and writes a new article into a PeriodBooking as PSQL parts.
 * ReserveArticleKey runs in its own transaction before the booking, so every part can bind the key
 * as an input. AddNewArticle must be added before AddNewArticleStock in the same booking, because
 * the stock parts read the shared ARTICLE_NUMBER it sets and refer to the row it inserts by that
 * key.
 */
#include "NewArticle.h"

#include "Columns.h"
#include "Cp1251.h"
#include "StockMovement.h"

#include <algorithm>
#include <cctype>

namespace shoplogic {

using namespace shopdata;
using columns::FirstCharacters;

namespace {

// Cuts only spaces, not tabs or other blanks; a text of spaces alone gives the empty string.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An empty text is bound as NULL, so an article without a barcode stores NULL and passes
// AddNewArticle's barcode check.
Value TextOrNull(const std::string& text) {
    if (text.empty()) return Null;
    return Value(text);
}

} // namespace

std::vector<ArticleGroup> ReadArticleGroups(Transaction& tx) {
    std::vector<ArticleGroup> groups;
    for (const Row& row : tx.Query("SELECT ID, GROUPNAME, GROUPNUMBER, LASTNUMBER FROM GROUPS "
                                   "ORDER BY GROUPNUMBER, ID")) {
        ArticleGroup g;
        g.id = row["ID"].AsInt();
        g.name = row["GROUPNAME"].AsString();
        // GROUPNUMBER is trimmed here, while LASTNUMBER stays as stored and is trimmed later by
        // ProposeArticleNumber.
        g.number = Trimmed(row["GROUPNUMBER"].AsString());
        g.lastNumber = row["LASTNUMBER"].AsString();
        groups.push_back(std::move(g));
    }
    return groups;
}

std::vector<std::string> ReadTaxGroups(Transaction& tx) {
    std::vector<std::string> letters;
    for (const Row& row : tx.Query(
             "SELECT RATE_CHAR FROM RATES WHERE RATE_STATUS <> 0 ORDER BY RATE_STATUS DESC, ID"))
        letters.push_back(Trimmed(row["RATE_CHAR"].AsString()));
    return letters;
}

std::optional<std::string> ProposeArticleNumber(const std::string& lastNumber) {
    const std::string digits = Trimmed(lastNumber);
    // LASTNUMBER holds at most twelve characters, so any whole number in it fits.
    if (digits.empty() || digits.size() > 18 ||
        !std::all_of(digits.begin(), digits.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    // Leading zeros are lost: "00041" gives "42". The limit of 18 digits keeps both stoll and the
    // +1 within 64 bits.
    return std::to_string(std::stoll(digits) + 1);
}

std::int64_t ReserveArticleKey(Database& db) {
    // As the catalogue's insert procedure does: a key above every stored one, even when a row
    // was written with a key of its own past the generator.
    return RunBooking(db, [](Transaction& tx) {
        // The block draws the next generator value and, when MAX(ID) is at or above it, advances
        // the generator past MAX(ID): a draw of 100 with MAX(ID) 150 adds 51 and returns 151.
        return tx
            .QuerySingle("EXECUTE BLOCK RETURNS (NEW_ID INTEGER) AS\n"
                         "DECLARE TOP_ID INTEGER;\nBEGIN\n"
                         "  NEW_ID = GEN_ID(GEN_ITEMS_ID, 1);\n"
                         "  SELECT MAX(ID) FROM ITEMS INTO :TOP_ID;\n"
                         "  IF (TOP_ID IS NOT NULL AND NEW_ID <= TOP_ID) THEN\n"
                         "    NEW_ID = GEN_ID(GEN_ITEMS_ID, TOP_ID - NEW_ID + 1);\n"
                         "  SUSPEND;\nEND")["NEW_ID"]
            .AsInt();
    });
}

void AddNewArticle(PeriodBooking& booking, const NewArticle& a, std::int64_t key) {
    // Both shared values start as NULL and are set at the end of this part, after the insert, for
    // the parts added later.
    booking.Share("ARTICLE_KEY", "INTEGER", "ARTICLE_KEY = NULL;");
    booking.Share("ARTICLE_NUMBER", "VARCHAR(32)", "ARTICLE_NUMBER = NULL;");
    booking.Part(
        [a, key](BookingBlock& b) {
            b.Local("FIRST_GROUP", "INTEGER");
            b.Local("LOCKED_GROUP", "INTEGER");
            b.Local("GROUP_FOUND", "INTEGER");
            b.Local("GROUP_NAME", "VARCHAR(30)");
            b.Local("GROUP_NUMBER", "VARCHAR(10)");
            b.Local("GROUP_LAST", "VARCHAR(12)");
            const std::string group = b.Input("INTEGER", a.groupId);
            // Every registration locks the first group's row, so registrations in different
            // groups follow one another too: what one checks, the other has committed.
            b.AddRepeatable("FIRST_GROUP = NULL;\nGROUP_FOUND = NULL;\n"
                            "SELECT MIN(ID) FROM GROUPS INTO :FIRST_GROUP;\n"
                            "IF (FIRST_GROUP IS DISTINCT FROM " +
                            group +
                            ") THEN\n"
                            "  SELECT ID FROM GROUPS WHERE ID = :FIRST_GROUP WITH LOCK "
                            "INTO :LOCKED_GROUP;\n"
                            "SELECT ID, GROUPNAME, TRIM(GROUPNUMBER), LASTNUMBER FROM GROUPS "
                            "WHERE ID = " +
                            group +
                            " WITH LOCK INTO :GROUP_FOUND, :GROUP_NAME, :GROUP_NUMBER, "
                            ":GROUP_LAST;");
            b.Refuse("GROUP_FOUND IS NULL", kGroupGone);
            // The barcode check is skipped for a NULL barcode, so any number of articles may have
            // none.
            const std::string barcode = b.Input("VARCHAR(20)", TextOrNull(a.barcode));
            b.Refuse(barcode + " IS NOT NULL AND EXISTS (SELECT 1 FROM ITEMS WHERE BARCODE = " +
                         barcode + ")",
                     kBarcodeTaken);
            b.Local("NEW_ARTICUL", "VARCHAR(32)");
            if (a.automaticNumber) {
                // The group's counter as it stands under its lock: two stations registering in
                // one group at once take one number after the other.
                b.Refuse("GROUP_NUMBER IS NULL OR GROUP_NUMBER NOT SIMILAR TO '[0-9]{3}'",
                         kNoAutomaticNumber);
                // With LASTNUMBER "00041" the new number is 42. When LASTNUMBER is empty, or is
                // not 1 to 11 digits, group "012" gives 12 * 100000 + 1 = 1200001.
                b.Add("IF (TRIM(COALESCE(GROUP_LAST, '')) SIMILAR TO '[0-9]{1,11}') THEN\n"
                      "  NEW_ARTICUL = CAST(CAST(TRIM(GROUP_LAST) AS BIGINT) + 1 AS VARCHAR(32));\n"
                      "ELSE\n"
                      "  NEW_ARTICUL = CAST(CAST(GROUP_NUMBER AS BIGINT) * 100000 + 1 AS "
                      "VARCHAR(32));");
            } else {
                // A typed number is bound as given, with no trimming or digit check.
                b.Add("NEW_ARTICUL = " + b.Input("VARCHAR(32)", a.articleNumber) + ";");
            }
            const std::string number = ":NEW_ARTICUL";
            // This check covers both routes, so an automatic number that collides with an existing
            // ARTICUL refuses the booking.
            b.Refuse("EXISTS (SELECT 1 FROM ITEMS WHERE ARTICUL = " + number + ")",
                     kArticleNumberTaken);
            const std::string itemKey = b.Input("INTEGER", key);
            // Each text is cut to its column's width before it is bound; the capitalised copies
            // are cut after UpperCase.
            b.Add("INSERT INTO ITEMS (ID, BARCODE, ARTICUL, GRP_NUM, GRP_NAME, INVOICE, ITEM, "
                  "UPPERCASE_NAME, DESCRIPTION, UPPERCASE_DESCRIPTION, TILL, MAGAZIN_ID, PRICE, "
                  "BUY_PRICE, ITEM_HAVE) VALUES (" +
                  itemKey + ", " + barcode + ", " + number + ", :GROUP_NUMBER, :GROUP_NAME, " +
                  b.Input("CHAR(1)", FirstCharacters(a.taxGroup, 1)) + ", " +
                  b.Input("VARCHAR(30)", FirstCharacters(a.name, 30)) + ", " +
                  b.Input("VARCHAR(30)", FirstCharacters(UpperCase(a.name), 30)) + ", " +
                  b.Input("VARCHAR(62)", FirstCharacters(a.description, 62)) + ", " +
                  b.Input("VARCHAR(60)", FirstCharacters(UpperCase(a.description), 60)) + ", " +
                  b.Input("INTEGER", a.till) + ", " + b.Input("INTEGER", a.shop) + ", " +
                  b.Input("NUMERIC(9,3)", a.price) + ", " + b.Input("NUMERIC(18,3)", a.buyPrice) +
                  ", " + b.Input("NUMERIC(18,3)", a.quantity) + ");");
            b.Add("ARTICLE_KEY = " + itemKey + ";");
            b.Add("ARTICLE_NUMBER = NEW_ARTICUL;");
            if (a.automaticNumber) {
                // On the automatic route the counter always takes the new number, and the
                // condition below for a proposed number is never reached.
                b.Add("UPDATE GROUPS SET LASTNUMBER = :NEW_ARTICUL WHERE ID = " + group + ";");
                return;
            }
            // The counter moves only to the number it proposed, and only while it still holds
            // what the proposal came from: a number typed by hand, or a counter the back office
            // changed meanwhile, leaves it as it is.
            if (a.proposal && a.proposedFrom && *a.proposal == a.articleNumber &&
                a.articleNumber.size() <= 12)
                b.Add("IF (GROUP_LAST IS NOT DISTINCT FROM " +
                      b.Input("VARCHAR(12)", *a.proposedFrom) +
                      ") THEN\n  UPDATE GROUPS SET LASTNUMBER = " + number +
                      " WHERE ID = " + group + ";");
        },
        NewArticleContexts);
}

void AddNewArticleStock(PeriodBooking& booking, const NewArticle& a, std::int64_t key) {
    // A zero quantity adds no movement; the second part then inserts only the bare stock row.
    if (!a.quantity.IsZero()) {
        StockMove move;
        move.articleKey = key;
        move.articleNumber = a.articleNumber;
        // The movement's code is the barcode, or the typed article number when there is no
        // barcode.
        move.code = a.barcode.empty() ? a.articleNumber : a.barcode;
        move.name = a.name;
        move.description = a.description;
        move.stockChange = a.quantity;
        move.column = SheetColumn::Delivered;
        move.recorded = a.quantity;
        // The move is its own part, placed before the next part, whose updates then overwrite the
        // copies the move wrote.
        booking.Part([move](BookingBlock& b) { MoveStock(b, move); }, MoveStockContexts);
    }
    booking.Part(
        [a, key](BookingBlock& b) {
            const std::string item = b.Input("INTEGER", key);
            const std::string barcode = b.Input("VARCHAR(30)", FirstCharacters(a.barcode, 30));
            // The number is the one AddNewArticle stored in the shared value, cut to 30 characters
            // for ARTNUM.
            const std::string number = "LEFT(:ARTICLE_NUMBER, 30)";
            if (a.quantity.IsZero()) {
                b.Add("INSERT INTO AVAIBILITYES (ID, BARCODE, ARTNUM, COL, TILL, MAGAZIN_ID, "
                      "ITEM_ID) VALUES (GEN_ID(GEN_AVAIBILITYES_ID, 1), " +
                      barcode + ", " + number + ", 0, " + b.Input("INTEGER", a.till) + ", " +
                      b.Input("INTEGER", a.shop) + ", " + item + ");");
                return;
            }
            // The move wrote what the article was entered with; the copies are its barcode and
            // its number as registered (an automatic number is known only now).
            b.Add("UPDATE AVAIBILITYES SET BARCODE = " + barcode + ", ARTNUM = " + number +
                  " WHERE ITEM_ID = " + item + ";");
            // Here an empty barcode is bound as '' rather than NULL. NULLIF turns it into NULL, so
            // the temporary row's BARCODE falls back to the article number, while AVAIBILITYES
            // keeps ''. ITEM_ID is matched against the key written as text.
            b.Add("UPDATE AVAILABILITY_TEMP SET ARTNUM = :ARTICLE_NUMBER, BARCODE = "
                  "COALESCE(NULLIF(" +
                  barcode + ", ''), LEFT(:ARTICLE_NUMBER, 30)) WHERE ITEM_ID = " +
                  b.Input("VARCHAR(20)", std::to_string(key)) + ";");
        },
        4);
}

} // namespace shoplogic
