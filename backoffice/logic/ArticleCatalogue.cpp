/*
 * Edits the article catalogue for the back office: the list's SQL and sort orders, single cells
 * saved, new articles registered and articles deleted. Barcode and article-number saves, new
 * articles and deletions are built as PeriodBooking parts and run by BookInPeriod. There, a Refuse
 * condition surfaces as BookingRefused with a reason string, which the catch blocks map to
 * notices. Other cells go through UpdateItem, a single UPDATE with RETURNING in its own
 * transaction. Cell saves report refusals by throwing ArticleRefused; new articles report them in
 * NewArticleResult, and deletions as text per id. Duplicate-key errors from a concurrent save are
 * turned into the same "taken" notices.
 */
#include "ArticleCatalogue.h"

#include "ArticleTexts.h"
#include "OfficeTexts.h"

#include "BookingBlock.h"
#include "Columns.h"
#include "Cp1251.h"
#include "RegionalFormats.h"

#include <algorithm>

namespace backoffice {

using namespace shopdata;
using shoplogic::BookingBlock;
using shoplogic::BookingRefused;
using shoplogic::PeriodBooking;
using shoplogic::PeriodOpener;
namespace tx_text = text::articles;

// The stock table's alias A is what the last entry of ArticleListOrders sorts on, and COL comes
// from it.
const char* const ArticleListSelect =
    "SELECT ITEMS.ID, ITEMS.BARCODE, ITEMS.ARTICUL, ITEMS.INVOICE, ITEMS.ITEM, "
    "ITEMS.DESCRIPTION, ITEMS.GRP_NUM, ITEMS.GRP_NAME, ITEMS.BUY_PRICE, ITEMS.PRICE, "
    "ITEMS.MINSTORE, A.COL FROM ITEMS LEFT JOIN AVAIBILITYES A ON A.ITEM_ID = ITEMS.ID";

namespace {

// Indexed by ArticleField's underlying value, so each entry must sit at its enumerator's position
// and the array must keep ArticleFieldCount entries.
constexpr const char* kFieldColumns[ArticleFieldCount] = {
    "BARCODE",  "ARTICUL",   "INVOICE", "ITEM",     "DESCRIPTION", "GRP_NUM",
    "GRP_NAME", "BUY_PRICE", "PRICE",   "MINSTORE", "COL"};

// The largest magnitudes the number columns hold: PRICE is NUMERIC(9,3), the others
// NUMERIC(18,3).
const Decimal kLargestPrice = Decimal::FromString("999999.999");
// TypedAmount compares against these before rounding: 1000000 is refused for PRICE, while
// 999999.999 passes.
const Decimal kLargestAmount = Decimal::FromString("999999999999999.999");

// Reason strings given to BookingBlock::Refuse and matched back against BookingRefused::Reason()
// by exact comparison in this file's catch blocks.
constexpr const char* kBarcodeTaken = "ARTICLE_BARCODE_TAKEN";
constexpr const char* kNumberTaken = "ARTICLE_NUMBER_TAKEN";
constexpr const char* kArticleGone = "ARTICLE_GONE";
constexpr const char* kArticleMoved = "ARTICLE_MOVED";
constexpr const char* kArticleWaiting = "ARTICLE_WAITING";

std::string Trimmed(const std::string& text) {
    // Only spaces are stripped, at both ends: "  A " gives "A", and an empty or all-space text
    // gives "".
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

ArticleNotice Notice(const char* heading, const char* text) {
    return ArticleNotice{heading, text};
}

// Being noreturn lets callers refuse with a bare if; every cell-save refusal carries
// ArticleEditHeading.
[[noreturn]] void Refuse(const char* text) {
    throw ArticleRefused(Notice(tx_text::ArticleEditHeading, text));
}

// A number typed into the list or the new-article window: "," read as ".", not negative, at
// most three decimals and no larger than its column holds.
std::optional<Decimal> TypedAmount(const std::string& typed, const Decimal& largest) {
    std::optional<Decimal> value = ParseTypedNumber(typed);
    // A value with a fourth decimal changes when rounded to three places, so "12.3456" is refused
    // while "12.345" passes; the rounded value returned equals the parsed one.
    if (!value || value->IsNegative() || *value > largest || value->Rounded(3) != *value)
        return std::nullopt;
    return value->Rounded(3);
}

void CheckLength(const std::string& typed, std::size_t characters) {
    // Refuses through Refuse before anything is written, so a too-long text never reaches the
    // database.
    if (columns::CharacterCount(typed) > characters) Refuse(tx_text::ArticleTextTooLong);
}

// A barcode or article number with its stock row's copy: one booking in the period lock. The
// first group's row is the lock every registration of a new article takes (shop-logic's
// NewArticle), so the check here and a till's registration follow one another.
SavedField SaveCode(Database& db, const PeriodOpener& station, std::int64_t id, bool barcode,
                    const std::string& typed) {
    CheckLength(typed, barcode ? 20 : 30);
    // The booking runs the part below inside the period lock; STOCK_ROWS is shared, starts at 0
    // and is read back from the result row after the booking.
    PeriodBooking booking(station);
    booking.opensPeriod = false; // the back office never starts a period
    booking.Share("STOCK_ROWS", "INTEGER", "STOCK_ROWS = 0;");
    booking.Part(
        [id, barcode, typed](BookingBlock& b) {
            b.Local("CODE_FIRST_GROUP", "INTEGER");
            b.Local("CODE_LOCKED_GROUP", "INTEGER");
            b.Local("CODE_ITEM_FOUND", "INTEGER");
            const std::string item = b.Input("INTEGER", id);
            const std::string column = barcode ? "BARCODE" : "ARTICUL";
            const std::string copy = barcode ? "BARCODE" : "ARTNUM";
            // No barcode is stored as none (NULL), as a till registers it; an empty article
            // number is a number like any other.
            const std::string value =
                barcode ? b.Input("VARCHAR(20)", typed.empty() ? Value(Null) : Value(typed))
                        : b.Input("VARCHAR(32)", typed);
            // Locks the group with the smallest ID before the uniqueness check, the same row a
            // till's registration locks, so the two serialise rather than both passing the check.
            b.AddRepeatable("CODE_FIRST_GROUP = NULL;\n"
                            "SELECT MIN(ID) FROM GROUPS INTO :CODE_FIRST_GROUP;\n"
                            "IF (CODE_FIRST_GROUP IS NOT NULL) THEN\n"
                            "  SELECT ID FROM GROUPS WHERE ID = :CODE_FIRST_GROUP WITH LOCK "
                            "INTO :CODE_LOCKED_GROUP;");
            // For a barcode, an empty entry was bound as NULL, and "NULL <> ''" is not true, so
            // any number of articles may lack a barcode. An empty article number is compared like
            // any other, so a second empty one is refused.
            b.Refuse((barcode ? value + " <> '' AND " : std::string()) +
                         "EXISTS (SELECT 1 FROM ITEMS WHERE " + column + " = " + value +
                         " AND ID <> " + item + ")",
                     barcode ? kBarcodeTaken : kNumberTaken);
            // This runs after the uniqueness check, so an article that is gone and whose code is
            // also taken is reported as taken.
            b.AddRepeatable("UPDATE ITEMS SET " + column + " = " + value + " WHERE ID = " + item +
                            ";\nCODE_ITEM_FOUND = ROW_COUNT;");
            b.Refuse("CODE_ITEM_FOUND = 0", kArticleGone);
            // COALESCE writes '' into the stock row where ITEMS holds NULL; STOCK_ROWS records how
            // many stock rows were updated.
            b.AddRepeatable("UPDATE AVAIBILITYES SET " + copy + " = COALESCE(" + value +
                            ", '') WHERE ITEM_ID = " + item + ";\nSTOCK_ROWS = ROW_COUNT;");
        },
        6);
    std::optional<Row> result;
    try {
        result = shoplogic::BookInPeriod(db, booking);
    } catch (const BookingRefused& refused) {
        if (refused.Reason() == kBarcodeTaken)
            throw ArticleRefused(Notice(tx_text::ArticleAttention, tx_text::BarcodeOfAnother));
        if (refused.Reason() == kNumberTaken)
            throw ArticleRefused(Notice(tx_text::ArticleAttention, tx_text::NumberOfAnother));
        if (refused.Reason() == kArticleGone) Refuse(tx_text::CatalogueArticleGone);
        // Reasons not raised by this booking are passed on unchanged.
        throw;
    } catch (const DatabaseError& error) {
        // Another station saved the same code at the same moment: the index said no.
        if (!IsDuplicateKey(error)) throw;
        throw ArticleRefused(Notice(tx_text::ArticleAttention, barcode ? tx_text::BarcodeOfAnother
                                                                       : tx_text::NumberOfAnother));
    }
    SavedField saved;
    // Reports what was written rather than reading it back: NULL for an empty barcode, otherwise
    // the typed text.
    saved.value = barcode && typed.empty() ? Value(Null) : Value(typed);
    // A null or zero count means the item row was saved but no stock row carries the copy; this is
    // a notice, not a refusal.
    if ((*result)["STOCK_ROWS"].IsNull() || (*result)["STOCK_ROWS"].AsInt() == 0)
        saved.notice = Notice(tx_text::ArticleMessage006, barcode ? tx_text::NoStockRowForBarcode
                                                                  : tx_text::NoStockRowForNumber);
    return saved;
}

// One column of ITEMS (or two that go together) in a transaction of their own; the value the
// field's column holds afterwards.
Value UpdateItem(Database& db, std::int64_t id, const std::string& assignments, Params values,
                 const char* column) {
    // The id goes last because the statement's last placeholder is "WHERE ID = ?"; `assignments`
    // must hold exactly as many placeholders as `values` had before this.
    values.push_back(id);
    return RunBooking(db, [&](Transaction& tx) {
        // RETURNING yields no row when no article has this id; Refuse then throws out of the
        // lambda before Commit is reached.
        std::optional<Row> row = tx.QueryFirst(
            "UPDATE ITEMS SET " + assignments + " WHERE ID = ? RETURNING " + column, values);
        if (!row) Refuse(tx_text::CatalogueArticleGone);
        tx.Commit();
        // The column as the database now holds it, which becomes SavedField.value.
        return (*row)[0];
    });
}

} // namespace

const char* ArticleFieldColumn(ArticleField field) {
    return kFieldColumns[static_cast<int>(field)];
}

const std::vector<std::string>& ArticleListOrders() {
    // Index i here is the order number paired with a column in ArticleTitleOrders. Each entry ends
    // with ITEMS.ID so that equal rows keep a fixed order.
    static const std::vector<std::string> orders = {
        "ITEMS.ID",
        "ITEMS.BARCODE, ITEMS.ITEM, ITEMS.PRICE, ITEMS.ID",
        "ITEMS.ARTICUL, ITEMS.ITEM, ITEMS.PRICE, ITEMS.ID",
        "ITEMS.INVOICE, ITEMS.ITEM, ITEMS.PRICE, ITEMS.ID",
        "ITEMS.ITEM, ITEMS.PRICE, ITEMS.ID",
        "ITEMS.DESCRIPTION, ITEMS.ITEM, ITEMS.PRICE, ITEMS.ID",
        "ITEMS.GRP_NUM, ITEMS.ITEM, ITEMS.PRICE, ITEMS.ID",
        "ITEMS.BUY_PRICE, ITEMS.ITEM, ITEMS.PRICE, ITEMS.ID",
        "ITEMS.PRICE, ITEMS.ITEM, ITEMS.ID",
        "A.COL, ITEMS.ITEM, ITEMS.PRICE, ITEMS.ID",
    };
    return orders;
}

const std::vector<std::pair<int, int>>& ArticleTitleOrders() {
    using F = ArticleField;
    // Pairs of {ArticleField value, index into ArticleListOrders}. A click on the Price title
    // gives 8, which is "ITEMS.PRICE, ITEMS.ITEM, ITEMS.ID". GroupName and MinStore have no pair,
    // so their titles do not sort.
    static const std::vector<std::pair<int, int>> orders = {
        {static_cast<int>(F::Barcode), 1},     {static_cast<int>(F::ArticleNumber), 2},
        {static_cast<int>(F::TaxGroup), 3},    {static_cast<int>(F::Name), 4},
        {static_cast<int>(F::Description), 5}, {static_cast<int>(F::GroupNumber), 6},
        {static_cast<int>(F::BuyPrice), 7},    {static_cast<int>(F::Price), 8},
        {static_cast<int>(F::Stock), 9},
    };
    return orders;
}

bool IsDuplicateKey(const DatabaseError& error) {
    // isc_unique_key_violation, isc_no_dup
    return error.Has(335544665) || error.Has(335544349);
}

SavedField SaveArticleField(Database& db, const PeriodOpener& station, std::int64_t id,
                            ArticleField field, const std::string& typed) {
    switch (field) {
    case ArticleField::Barcode:
        return SaveCode(db, station, id, true, typed);
    case ArticleField::ArticleNumber:
        return SaveCode(db, station, id, false, typed);
    case ArticleField::Name:
        // The capitals column goes in the same statement, so the two columns cannot drift apart.
        CheckLength(typed, 30);
        return {
            UpdateItem(db, id, "ITEM = ?, UPPERCASE_NAME = ?", {typed, UpperCase(typed)}, "ITEM")};
    case ArticleField::Description:
        CheckLength(typed, 60);
        return {UpdateItem(db, id, "DESCRIPTION = ?, UPPERCASE_DESCRIPTION = ?",
                           {typed, UpperCase(typed)}, "DESCRIPTION")};
    case ArticleField::TaxGroup: {
        // The typed letter must match one of the trimmed active letters exactly; the typed text
        // itself is not trimmed.
        const std::vector<std::string> active = ActiveTaxGroups(db);
        if (std::find(active.begin(), active.end(), typed) == active.end())
            Refuse(tx_text::BadArticleTaxGroup);
        return {UpdateItem(db, id, "INVOICE = ?", {typed}, "INVOICE")};
    }
    case ArticleField::GroupName: {
        // The group as it stands: its number and name are written together, or nothing.
        return {RunBooking(db, [&](Transaction& tx) {
            // When several groups share a name, the lowest GROUPNUMBER and then the lowest ID
            // wins. Reading the group and writing the item in one transaction keeps the number and
            // name paired.
            std::optional<Row> group =
                tx.QueryFirst("SELECT FIRST 1 TRIM(GROUPNUMBER) AS NUMBER, GROUPNAME FROM GROUPS "
                              "WHERE GROUPNAME = ? ORDER BY GROUPNUMBER, ID",
                              {typed});
            if (!group) Refuse(tx_text::BadArticleGroup);
            std::optional<Row> row = tx.QueryFirst(
                "UPDATE ITEMS SET GRP_NUM = ?, GRP_NAME = ? WHERE ID = ? RETURNING GRP_NAME",
                {(*group)["NUMBER"], (*group)["GROUPNAME"], id});
            if (!row) Refuse(tx_text::CatalogueArticleGone);
            tx.Commit();
            return (*row)[0];
        })};
    }
    case ArticleField::BuyPrice:
    case ArticleField::Price:
    case ArticleField::MinStore: {
        // Only PRICE has the smaller limit. The column name serves both the assignment and
        // RETURNING: BUY_PRICE, PRICE or MINSTORE.
        const bool price = field == ArticleField::Price;
        std::optional<Decimal> value = TypedAmount(typed, price ? kLargestPrice : kLargestAmount);
        if (!value) Refuse(tx_text::BadArticleNumberValue);
        const char* column = ArticleFieldColumn(field);
        return {UpdateItem(db, id, std::string(column) + " = ?", {*value}, column)};
    }
    case ArticleField::GroupNumber:
    case ArticleField::Stock:
        break;
    }
    // Reached only for GroupNumber and Stock, as every editable case returns.
    throw std::logic_error("This column of the article list is not edited");
}

std::vector<std::string> ActiveTaxGroups(Database& db) {
    std::vector<std::string> letters;
    Transaction tx = db.Begin();
    for (const Row& row : tx.Query("SELECT RATE_CHAR FROM RATES WHERE RATE_STATUS = 1 ORDER BY ID"))
        letters.push_back(Trimmed(row["RATE_CHAR"].AsString()));
    tx.Commit();
    return letters;
}

std::vector<shoplogic::ArticleGroup> CatalogueGroups(Database& db) {
    Transaction tx = db.Begin();
    std::vector<shoplogic::ArticleGroup> groups = shoplogic::ReadArticleGroups(tx);
    tx.Commit();
    return groups;
}

std::string AutomaticNumber(const shoplogic::ArticleGroup& group) {
    // The group's own proposal from lastNumber comes first. Otherwise the group number must be one
    // to three digits: "12" gives 1200001, and "012" gives the same.
    if (auto next = shoplogic::ProposeArticleNumber(group.lastNumber)) return *next;
    const std::string& n = group.number;
    if (n.empty() || n.size() > 3 ||
        !std::all_of(n.begin(), n.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }))
        return {};
    return std::to_string(std::stoll(n) * 100000 + 1);
}

bool NewArticleComplete(const NewArticleForm& f) {
    // The barcode and the minimum stock may stay empty.
    return !f.name.empty() && !f.description.empty() && f.groupId && !f.taxGroup.empty() &&
           !f.buyPrice.empty() && !f.price.empty() && !f.articleNumber.empty() &&
           !f.quantity.empty();
}

namespace {

// Which of the barcode and the number another article has: the text of "Съобщение 17".
ArticleNotice TakenNotice(Database& db, const std::string& barcode, const std::string& number,
                          const char* fallback) {
    // These are fresh reads after the booking failed, so they report what is taken now. An empty
    // barcode or number is not looked up, and the fallback text is used when neither is found.
    bool barcodeTaken = false, numberTaken = false;
    Transaction tx = db.Begin();
    if (!barcode.empty())
        barcodeTaken =
            tx.QueryFirst("SELECT 1 FROM ITEMS WHERE BARCODE = ?", {barcode}).has_value();
    if (!number.empty())
        numberTaken = tx.QueryFirst("SELECT 1 FROM ITEMS WHERE ARTICUL = ?", {number}).has_value();
    tx.Commit();
    const char* text = barcodeTaken && numberTaken ? tx_text::NewBothTaken
                       : barcodeTaken              ? tx_text::NewBarcodeTaken
                       : numberTaken               ? tx_text::NewNumberTaken
                                                   : fallback;
    return Notice(tx_text::NewArticleMessage17, text);
}

} // namespace

NewArticleResult AddCatalogueArticle(Database& db, const PeriodOpener& station,
                                     const NewArticleForm& form) {
    const auto refused = [](const char* heading, const char* text) {
        NewArticleResult r;
        r.refusal = Notice(heading, text);
        return r;
    };
    // All groups are read only to learn whether any exist.
    if (CatalogueGroups(db).empty())
        return refused(tx_text::NewArticleMessageG001, tx_text::NewArticleNoGroups);
    if (!form.groupId) return refused(tx_text::NewArticleHeadingBad, tx_text::GroupGoneNow);
    // Checks run in a fixed order, and the first failure returns its own notice before any key is
    // reserved.
    if (columns::CharacterCount(form.barcode) > 20 ||
        columns::CharacterCount(form.articleNumber) > 30 ||
        columns::CharacterCount(form.name) > 30 || columns::CharacterCount(form.description) > 60)
        return refused(tx_text::NewArticleHeadingBad, tx_text::NewTextTooLong);
    const std::optional<Decimal> price = TypedAmount(form.price, kLargestPrice);
    const std::optional<Decimal> buyPrice = TypedAmount(form.buyPrice, kLargestAmount);
    if (!price || !buyPrice) return refused(tx_text::NewArticleHeadingBad, tx_text::BadNewPrice);
    const std::optional<Decimal> quantity = TypedAmount(form.quantity, kLargestAmount);
    std::optional<Decimal> minStore;
    // An empty minimum stock adds no MINSTORE part; a typed but invalid one is refused with the
    // quantity text.
    if (!form.minStore.empty()) minStore = TypedAmount(form.minStore, kLargestAmount);
    if (!quantity || (!form.minStore.empty() && !minStore))
        return refused(tx_text::NewArticleHeadingBad, tx_text::BadNewQuantity);

    shoplogic::NewArticle a;
    a.barcode = form.barcode;
    // With an automatic number the proposal shown is dropped and the booking assigns the number
    // itself.
    a.articleNumber = form.automaticNumber ? std::string() : form.articleNumber;
    a.automaticNumber = form.automaticNumber;
    a.name = form.name;
    a.description = form.description;
    a.groupId = *form.groupId;
    a.taxGroup = form.taxGroup;
    a.price = *price;
    a.buyPrice = *buyPrice;
    a.quantity = *quantity;
    a.till = station.tillNumber;
    a.shop = station.shopNumber;

    // The key is taken before the booking so that every part can name the new row.
    const std::int64_t key = shoplogic::ReserveArticleKey(db);
    PeriodBooking booking(station);
    booking.opensPeriod = false; // the back office never starts a period
    shoplogic::AddNewArticle(booking, a, key);
    shoplogic::AddNewArticleStock(booking, a, key);
    // Added after the item and stock parts, so the UPDATE finds the row inserted earlier in the
    // same booking.
    if (minStore)
        booking.Part(
            [key, value = *minStore](BookingBlock& b) {
                b.Add("UPDATE ITEMS SET MINSTORE = " + b.Input("NUMERIC(18,3)", value) +
                      " WHERE ID = " + b.Input("INTEGER", key) + ";");
            },
            2);
    try {
        const Row result = shoplogic::BookInPeriod(db, booking);
        NewArticleResult done;
        done.key = key;
        // The number as registered, including one assigned automatically.
        done.articleNumber = result["ARTICLE_NUMBER"].AsString();
        return done;
    } catch (const BookingRefused& refusal) {
        const std::string& why = refusal.Reason();
        if (why == shoplogic::kBarcodeTaken)
            return {TakenNotice(db, form.barcode, a.articleNumber, tx_text::NewBarcodeTaken)};
        if (why == shoplogic::kArticleNumberTaken)
            return {TakenNotice(db, form.barcode, a.articleNumber, tx_text::NewNumberTaken)};
        if (why == shoplogic::kGroupGone)
            return refused(tx_text::NewArticleHeadingBad, tx_text::GroupGoneNow);
        if (why == shoplogic::kNoAutomaticNumber)
            return refused(tx_text::NewArticleHeadingBad, tx_text::NoAutomaticNumber);
        throw;
    } catch (const DatabaseError& error) {
        if (!IsDuplicateKey(error)) throw;
        // A unique index caught what the booking's checks missed; the notice is based on what
        // TakenNotice finds now.
        return {TakenNotice(db, form.barcode, a.articleNumber, tx_text::NewNumberTaken)};
    }
}

DeletionResult DeleteArticles(Database& db, const PeriodOpener& station,
                              const std::vector<std::int64_t>& ids) {
    DeletionResult result;
    // One booking per id, so a failure leaves that article whole and the loop goes on with the
    // next.
    for (std::int64_t id : ids) {
        PeriodBooking booking(station);
        booking.opensPeriod = false; // the back office never starts a period
        booking.Part(
            [id](BookingBlock& b) {
                b.Local("DEL_ITEM_FOUND", "INTEGER");
                const std::string item = b.Input("INTEGER", id);
                // AVAILABILITY_TEMP's ITEM_ID is compared with the id bound as text: id 42 as
                // '42'.
                const std::string itemText = b.Input("VARCHAR(20)", std::to_string(id));
                // The stock row first, as every booking of the article locks it first: a receipt
                // of the article either went before (and its movement keeps the article) or
                // waits.
                b.AddRepeatable("DELETE FROM AVAIBILITYES WHERE ITEM_ID = " + item + ";");
                // A sale, purchase, write-out, scrap or consumption since the day closure
                // belongs to the day's report: such an article stays until the next closure. A
                // delivery alone (the quantity it was registered with) goes with the article.
                b.Refuse("EXISTS (SELECT 1 FROM AVAILABILITY_TEMP WHERE ITEM_ID = " + itemText +
                             " AND (COALESCE(SOLDED, 0) <> 0 OR COALESCE(PAYED, 0) <> 0 OR "
                             "COALESCE(OUTGOING, 0) <> 0 OR COALESCE(BROKE, 0) <> 0 OR "
                             "COALESCE(PERSONAL, 0) <> 0))",
                         kArticleMoved);
                // Reached only when the check above passed, so the rows removed here carry no
                // movement.
                b.AddRepeatable("DELETE FROM AVAILABILITY_TEMP WHERE ITEM_ID = " + itemText + ";");
                // A SUPPLY or WRITE_OUT line whose pointer is NULL or anything but 1 counts as
                // waiting.
                b.Refuse("EXISTS (SELECT 1 FROM SUPPLY WHERE ITEM_ID = " + item +
                             " AND COALESCE(SUPPLYPTR, 0) <> 1) OR EXISTS (SELECT 1 FROM "
                             "WRITE_OUT WHERE ITEM_ID = " +
                             item + " AND COALESCE(OUTPTR, 0) <> 1)",
                         kArticleWaiting);
                b.AddRepeatable("DELETE FROM ITEMS WHERE ID = " + item +
                                ";\nDEL_ITEM_FOUND = ROW_COUNT;");
                // A zero count means no ITEMS row had this id.
                b.Refuse("DEL_ITEM_FOUND = 0", kArticleGone);
            },
            10);
        try {
            shoplogic::BookInPeriod(db, booking);
            result.deleted.push_back(id);
        } catch (const BookingRefused& refused) {
            const std::string& why = refused.Reason();
            // Known reasons map to their texts; any other reason shows the exception's own
            // message.
            result.failed.emplace_back(id, why == kArticleMoved     ? tx_text::ArticleMovedToday
                                           : why == kArticleWaiting ? tx_text::ArticleWaiting
                                           : why == kArticleGone    ? tx_text::ArticleAlreadyGone
                                                                    : refused.what());
        } catch (const DatabaseError&) {
            // Any database error is recorded against the id with a fixed text, and the loop
            // carries on.
            result.failed.emplace_back(id, tx_text::ArticleDeleteDatabase);
        }
    }
    return result;
}

} // namespace backoffice
