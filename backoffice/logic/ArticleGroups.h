#pragma once
// The article groups of the catalogue: new groups, a group's name or number changed in the list,
// and groups deleted. Group numbers are three digits, "001" to "999", unique among the groups;
// an article belongs to its group by number (ITEMS.GRP_NUM) and carries a copy of its name
// (ITEMS.GRP_NAME), so the articles follow a changed name or number in the same transaction
// that saves the group row.
//
// Every writer here reserves GROUPS for the length of its transaction: two stations adding or
// renumbering groups at the same moment take turns, and the one that comes second sees the
// other's number and is refused instead of storing it twice.

#include "Database.h"
#include "GridQuery.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace backoffice {

// A group change that is refused: the message headings to show one after the other, and their
// common text.
class GroupRefused : public std::runtime_error {
  public:
    GroupRefused(std::vector<std::string> headings, std::string text)
        : std::runtime_error(text), headings_(std::move(headings)), text_(std::move(text)) {}
    const std::vector<std::string>& Headings() const { return headings_; }
    const std::string& Text() const { return text_; }

  private:
    std::vector<std::string> headings_;
    std::string text_;
};

// The groups in number order (ID, GROUPNAME, GROUPNUMBER), and the articles of the group with
// this number (ID, BARCODE, ARTICUL, ITEM, PRICE and the stock COL), the number bound.
shopdata::GridQuery GroupListQuery();
shopdata::GridQuery GroupArticlesQuery(const std::string& groupNumber);

// A typed group number as stored: padded with zeros to three digits ("7" is "007"). Longer
// than three characters: refused with messages 28 and 29; not three digits, or "000": 29.
std::string GroupNumberOf(const std::string& typed);
// The LASTNUMBER a new group starts with: its number followed by "00000", plus 1 ("025" gives
// "2500001").
std::string FirstLastNumber(const std::string& number);

struct GroupRow {
    std::int64_t id = 0;
    std::string name;
    std::string number;
};

// Adds a group with a typed name and number in one transaction; the number checked as
// GroupNumberOf does and unique among the groups (message 29 when taken). Returns the new row.
GroupRow AddGroup(shopdata::Database& db, const std::string& name, const std::string& typedNumber);

// A group's name typed in the list: the group row and GRP_NAME of its articles (by the group's
// number) in one transaction. Returns the name stored. Refused when empty or too long, or when
// the group is gone.
std::string RenameGroup(shopdata::Database& db, std::int64_t groupId, const std::string& name);

// A group's number typed in the list, checked as a new group's: the group row and GRP_NUM of
// the articles that had the old number, in one transaction. Returns the number stored.
std::string RenumberGroup(shopdata::Database& db, std::int64_t groupId, const std::string& typed);

// Deletes the groups, all or none: when any of them has articles, message 007 and none is
// deleted.
void DeleteGroups(shopdata::Database& db, const std::vector<std::int64_t>& groupIds);

} // namespace backoffice
