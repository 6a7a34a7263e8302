#pragma once
// The rows of the shared tables as both programs read them: one struct per table, its column
// list for the SELECT and one FromRow, so a column name is written once and a statement that
// forgot a column fails in the tests instead of at the till.

#include "Database.h"
#include "Decimal.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace shoplogic {

using shopdata::Decimal;
using shopdata::Row;

// ITEMS: an article of the catalogue.
struct Article {
    static constexpr const char* Columns =
        "ID, BARCODE, ARTICUL, GRP_NUM, INVOICE, ITEM, DESCRIPTION, PRICE, PREFERENCE";

    std::int64_t id = 0;
    std::string barcode;
    std::string articul;     // the article number
    std::string groupNumber; // GRP_NUM
    std::string taxGroup;    // INVOICE: "А" .. "З"
    std::string name;        // ITEM
    std::string description;
    Decimal price{0, 3};
    std::optional<Decimal> preference; // the customer discount in percent, NULL: none

    static Article FromRow(const Row& row);
};

// AVAIBILITYES: the stock of an article, one row per article.
struct StockRow {
    static constexpr const char* Columns = "ID, BARCODE, ARTNUM, COL, ITEM_ID";

    std::int64_t id = 0;
    std::string barcode;
    std::string articleNumber;   // ARTNUM
    Decimal quantity{0, 3};      // COL; NULL counts as 0
    std::int64_t articleKey = 0; // ITEM_ID

    static StockRow FromRow(const Row& row);
};

// OPERATORS: a till operator with his access level and rights.
struct OperatorRecord {
    static constexpr const char* Columns =
        "ID, NAME, PASS, ACCESS, PTR1, PTR2, PTR3, PTR4, PTR5, PTR6, PTR7, PTR8, PTR9, PTR10, "
        "PTR11, PTR12, PTR13, PTR14";

    int id = 0;
    std::string name;
    std::string codedPassword; // PASS as stored
    std::string access;        // "0" administrator, "2", "3" restricted; "" when NULL
    // PTR1 .. PTR14 as texts ("" when NULL); index 0 is unused.
    std::array<std::string, 15> rights{};

    static OperatorRecord FromRow(const Row& row);
};

// REPORTS: a turnover record, one per period of sales.
struct TurnoverRecord {
    static constexpr const char* Columns = "REPORT_ID, REPORT, NONFISCALREPORT, EXPENSE, FINISHED";

    std::int64_t reportId = 0;
    std::optional<Decimal> report;          // REPORT, empty when NULL
    std::optional<Decimal> nonFiscalReport; // NONFISCALREPORT
    std::optional<Decimal> expense;
    bool finished = false; // FINISHED = 'FINISHED'

    static TurnoverRecord FromRow(const Row& row);
};

// CLIENTS: the customer data of an extended receipt.
struct Client {
    static constexpr const char* Columns =
        "RECEIVERNAME, TAXNUMBER, BULSTAT, OFFICENAME, ADDRESS1, ADDRESS2";

    std::string receiver;  // RECEIVERNAME
    std::string taxNumber; // TAXNUMBER
    std::string bulstat;
    std::string firm; // OFFICENAME
    std::string address1;
    std::string address2;

    static Client FromRow(const Row& row);
};

} // namespace shoplogic
