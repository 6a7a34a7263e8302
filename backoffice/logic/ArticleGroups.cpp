/*
 * Implements the group list queries and the group writers. Each writer first checks the typed name
 * or number outside the database, so bad input opens no transaction. It then runs one RunBooking
 * transaction that reserves GROUPS, reads the group's stored number, and writes the group row and
 * the ITEMS copies together. Every refusal is thrown as GroupRefused, carrying the headings to
 * show one after the other.
 */
#include "ArticleGroups.h"

#include "GroupTexts.h"

#include <algorithm>

namespace backoffice {

namespace t = groupstext;
using shopdata::Database;
using shopdata::Transaction;

namespace {

// The limit counts characters, not bytes, so a Cyrillic name of 30 letters (60 bytes) still fits.
constexpr std::size_t GroupNameChars = 30; // GROUPS.GROUPNAME

// GROUPS reserved for the transaction: group writers of all stations take turns.
const std::vector<std::string> GroupsTable = {"GROUPS"};

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "Хляб" is 8 bytes but gives
// 4.
std::size_t Characters(const std::string& utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// find_first_not_of returns npos for both "" and "   ", so a name of only spaces is refused as
// empty.
void CheckName(const std::string& name) {
    if (name.find_first_not_of(' ') == std::string::npos)
        throw GroupRefused({t::GroupNameHeading}, t::EmptyGroupName);
    if (Characters(name) > GroupNameChars)
        throw GroupRefused({t::GroupNameHeading}, t::GroupNameTooLong);
}

// With exceptId 0, as AddGroup passes it, every row with the number counts, unless a row has ID 0.
// RenumberGroup passes the group's own ID so its own row is not a clash.
void RequireFreeNumber(Transaction& tx, const std::string& number, std::int64_t exceptId) {
    if (tx.QueryFirst("SELECT ID FROM GROUPS WHERE GROUPNUMBER = ? AND ID <> ?",
                      {number, exceptId}))
        throw GroupRefused({t::Message29}, t::GroupNumberTaken);
}

// Read inside the transaction so the ITEMS update matches the number stored now, not the one the
// list last showed.
std::string StoredNumber(Transaction& tx, std::int64_t groupId) {
    const auto row = tx.QueryFirst("SELECT GROUPNUMBER FROM GROUPS WHERE ID = ?", {groupId});
    if (!row) throw GroupRefused({t::GroupNameHeading}, t::GroupGone);
    return (*row)[0].AsString();
}

} // namespace

shopdata::GridQuery GroupListQuery() {
    return {"SELECT ID, GROUPNAME, GROUPNUMBER FROM GROUPS", "", {}, "", {"GROUPNUMBER, ID"}};
}

shopdata::GridQuery GroupArticlesQuery(const std::string& groupNumber) {
    // Every article of the group once, with its stock row when it has one.
    return {"SELECT I.ID, I.BARCODE, I.ARTICUL, I.ITEM, I.PRICE, A.COL FROM ITEMS I "
            "LEFT JOIN AVAIBILITYES A ON A.ITEM_ID = I.ID",
            "I.GRP_NUM = ?",
            {groupNumber},
            "",
            {"I.ITEM, I.ID"}};
}

// Length is checked in bytes before padding. "7" gives "007", "1234" is refused as too long, and
// "" pads to "000", which is refused. " 7" becomes "0 7" and fails the digit test.
std::string GroupNumberOf(const std::string& typed) {
    if (typed.size() > 3) throw GroupRefused({t::Message28, t::Message29}, t::WrongGroupNumber);
    std::string number = std::string(3 - typed.size(), '0') + typed;
    const bool digits =
        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || number == "000") throw GroupRefused({t::Message29}, t::WrongGroupNumber);
    return number;
}

// Only called with GroupNumberOf's output, so stoll always sees three digits: "025" gives 25 *
// 100000 + 1 = 2500001.
std::string FirstLastNumber(const std::string& number) {
    return std::to_string(std::stoll(number) * 100000 + 1);
}

// Uniqueness is checked inside the transaction while GROUPS is reserved, so a second station's
// insert waits and then sees this number.
GroupRow AddGroup(Database& db, const std::string& name, const std::string& typedNumber) {
    CheckName(name);
    const std::string number = GroupNumberOf(typedNumber);
    return shopdata::RunBooking(
        db,
        [&](Transaction& tx) {
            RequireFreeNumber(tx, number, 0);
            // The new ID comes from the generator and is returned by RETURNING, so no second read
            // is needed.
            const auto row =
                tx.QuerySingle("INSERT INTO GROUPS (ID, GROUPNAME, GROUPNUMBER, LASTNUMBER) "
                               "VALUES (NEXT VALUE FOR GEN_GROUPS_ID, ?, ?, ?) RETURNING ID",
                               {name, number, FirstLastNumber(number)});
            return GroupRow{row[0].AsInt(), name, number};
        },
        {}, GroupsTable);
}

// Articles are matched by the group's number, not its old name, so articles holding a stale
// GRP_NAME are corrected too.
std::string RenameGroup(Database& db, std::int64_t groupId, const std::string& name) {
    CheckName(name);
    shopdata::RunBooking(
        db,
        [&](Transaction& tx) {
            const std::string number = StoredNumber(tx, groupId);
            tx.Execute("UPDATE GROUPS SET GROUPNAME = ? WHERE ID = ?", {name, groupId});
            tx.Execute("UPDATE ITEMS SET GRP_NAME = ? WHERE GRP_NUM = ?", {name, number});
        },
        {}, GroupsTable);
    // The name is returned exactly as passed, spaces included, which is what was stored.
    return name;
}

// Only the number is checked here; the name is not touched.
std::string RenumberGroup(Database& db, std::int64_t groupId, const std::string& typed) {
    const std::string number = GroupNumberOf(typed);
    shopdata::RunBooking(
        db,
        [&](Transaction& tx) {
            const std::string old = StoredNumber(tx, groupId);
            // An unchanged number writes nothing and skips the uniqueness check, which would find
            // only this row anyway.
            if (old == number) return;
            RequireFreeNumber(tx, number, groupId);
            tx.Execute("UPDATE GROUPS SET GROUPNUMBER = ? WHERE ID = ?", {number, groupId});
            tx.Execute("UPDATE ITEMS SET GRP_NUM = ? WHERE GRP_NUM = ?", {number, old});
        },
        {}, GroupsTable);
    return number;
}

// Every group is checked before any is deleted, so a refusal comes before the first DELETE. A
// repeated ID simply deletes nothing the second time.
void DeleteGroups(Database& db, const std::vector<std::int64_t>& groupIds) {
    shopdata::RunBooking(
        db,
        [&](Transaction& tx) {
            // FIRST 1 stops at one article, which is enough to refuse; a group ID that no longer
            // exists finds no row and passes.
            for (std::int64_t id : groupIds)
                if (tx.QueryFirst("SELECT FIRST 1 I.ID FROM GROUPS G "
                                  "JOIN ITEMS I ON I.GRP_NUM = G.GROUPNUMBER WHERE G.ID = ?",
                                  {id}))
                    throw GroupRefused({t::Message007}, t::GroupHasArticles);
            for (std::int64_t id : groupIds)
                tx.Execute("DELETE FROM GROUPS WHERE ID = ?", {id});
        },
        {}, GroupsTable);
}

} // namespace backoffice
