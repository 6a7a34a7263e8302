#include "DemoHistory.h"

#include "DemoShop.h"

#include "Columns.h"
#include "Cp1251.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace shopdata;
using shopdata::columns::CharacterCount;
using shopdata::columns::FirstCharacters;

namespace demo {

namespace {

// Quantities are counted in thousandths (grams of a weighed article), as the stock columns
// keep them.
using Milli = std::int64_t;

Decimal Quantity(Milli q) {
    return Decimal(q, 3);
}

struct Article {
    std::int64_t id = 0;
    std::string barcode, articleNumber, name, description, group, taxGroup;
    Decimal price, buyPrice, rate;
    bool weighed = false;
    Milli stock = 0;
};

// An article's row of the day's movement sheet.
struct SheetRow {
    bool used = false;
    Milli have = 0, incoming = 0, outgoing = 0, broke = 0, paid = 0, sold = 0, personal = 0;
};

struct Seller {
    int number;
    std::string name;
};

class Random {
  public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    // 0 .. bound - 1; the modulo keeps the sequence the same with every standard library.
    unsigned Below(unsigned bound) { return static_cast<unsigned>(engine_() % bound); }
    // A fraction in [0, 1).
    double Fraction() { return static_cast<double>(engine_()) / 4294967296.0; }
    bool Chance(double p) { return Fraction() < p; }

  private:
    std::mt19937 engine_;
};

Date DayBefore(const Date& today, int days) {
    return Date{std::chrono::sys_days(today) - std::chrono::days(days)};
}

// 0 Monday .. 6 Sunday.
int Weekday(const Date& day) {
    return static_cast<int>(std::chrono::weekday(std::chrono::sys_days(day)).iso_encoding()) - 1;
}

// How much a day sells against an average day; the week's factors average to one.
double DayFactor(int weekday) {
    static const double factors[7] = {0.9, 0.9, 0.9, 0.95, 1.1, 1.25, 1.0};
    return factors[weekday];
}

// Opening hours 07:00 to 22:00; the weight of each hour's custom (busy mornings and evenings,
// a lunchtime rush).
constexpr int OpeningHour = 7;
constexpr int ClosingHour = 22;
constexpr int ShiftChangeHour = 15;
const std::vector<int>& HourWeights() {
    static const std::vector<int> weights = {9, 12, 8, 6, 6, 9, 8, 5, 5, 7, 11, 12, 10, 6, 3};
    return weights;
}

TimeOfDay RandomSaleTime(Random& random, bool weekend) {
    const std::vector<int>& weights = HourWeights();
    int total = 0;
    for (std::size_t h = 0; h < weights.size(); ++h)
        total += weights[h] + (weekend && h >= 2 && h <= 6 ? 6 : 0);
    int pick = static_cast<int>(random.Below(static_cast<unsigned>(total)));
    std::size_t hour = 0;
    for (; hour + 1 < weights.size(); ++hour) {
        const int w = weights[hour] + (weekend && hour >= 2 && hour <= 6 ? 6 : 0);
        if (pick < w) break;
        pick -= w;
    }
    const int second = static_cast<int>(random.Below(3600));
    return TimeOfDay{OpeningHour + static_cast<int>(hour), second / 60, second % 60};
}

std::string Clock(int hour, int minute) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:00", hour, minute);
    return text;
}

class HistoryWriter {
  public:
    HistoryWriter(Database& db, const HistoryParams& params)
        : db_(db), params_(params), random_(params.seed) {}

    HistorySummary Run();

  private:
    void ReadShop(Transaction& tx);
    void FillCatalogue(Transaction& tx);
    std::size_t PopularArticle();
    void Move(std::size_t article, Milli change, Milli SheetRow::*column);
    void Day(Transaction& tx, const Date& day);
    void Receipts(Transaction& tx, const Date& day, long long budget, std::int64_t reportId,
                  Decimal& report, Decimal& fiscal);
    void Delivery(Transaction& tx, const Date& day, bool fromTill, std::int64_t reportId,
                  Decimal& expense);
    void WriteOut(Transaction& tx, const Date& day);
    void Scrap(const Date& day, Milli SheetRow::*column);
    void CloseSheet(Transaction& tx, const Date& day);
    void FinalStock(Transaction& tx);

    Database& db_;
    HistoryParams params_;
    Random random_;
    HistorySummary summary_;
    std::vector<Article> articles_;
    std::vector<std::size_t> popularity_; // articles from the best-selling down
    std::vector<SheetRow> sheet_;
    std::vector<std::size_t> touched_; // the sheet's rows in the order they were created
    std::vector<double> plannedLines_; // lines sold up to the end of each day, as planned
    std::vector<Seller> sellers_;
    std::vector<std::int64_t> suppliers_;
    std::int64_t receiptNumber_ = 0;
    int invoiceNumber_ = 8000;
};

void HistoryWriter::ReadShop(Transaction& tx) {
    if (tx.QuerySingle("SELECT COUNT(*) FROM REPORTS")[0].AsInt() != 0)
        throw std::runtime_error("the shop already has turnover records; its history is its own");
    std::map<std::string, Decimal> rates;
    for (const Row& r : tx.Query("SELECT RATE_CHAR, RATE_SIZE FROM RATES"))
        rates[r[0].AsString()] = r[1].AsDecimal();
    for (const Row& r :
         tx.Query("SELECT I.ID, I.BARCODE, I.ARTICUL, I.ITEM, I.DESCRIPTION, I.GRP_NUM, "
                  "I.INVOICE, I.PRICE, I.BUY_PRICE, A.COL FROM ITEMS I "
                  "JOIN AVAIBILITYES A ON A.ITEM_ID = I.ID ORDER BY I.ID")) {
        Article a;
        a.id = r[0].AsInt();
        a.barcode = r[1].AsString();
        a.articleNumber = r[2].AsString();
        a.name = r[3].AsString();
        a.description = r[4].AsString();
        a.group = r[5].AsString();
        a.taxGroup = r[6].AsString();
        a.price = r[7].AsDecimal().Rounded(2);
        a.buyPrice = r[8].AsDecimal().Rounded(2);
        a.rate = rates.count(a.taxGroup) ? rates[a.taxGroup] : Decimal(0, 2);
        a.weighed = a.group == "005"; // fruit and vegetables go by the kilogram
        a.stock = r[9].AsDecimal().UnitsAt(3);
        articles_.push_back(a);
    }
    if (articles_.empty()) throw std::runtime_error("the shop has no catalogue");
    for (const Row& r : tx.Query("SELECT ID, NAME FROM OPERATORS WHERE ID BETWEEN 1 AND 4 "
                                 "AND NAME IS NOT NULL ORDER BY ID"))
        sellers_.push_back({static_cast<int>(r[0].AsInt()), r[1].AsString()});
    if (sellers_.size() < 2) throw std::runtime_error("the shop has too few operators");
    for (const Row& r : tx.Query("SELECT ID FROM CONTRAGENTS ORDER BY ID"))
        suppliers_.push_back(r[0].AsInt());
}

// Fills the catalogue up to the parameters' count with variants of the demo's articles: each a
// copy of one of them under a number, barcode and price of its own, in the same group.
void HistoryWriter::FillCatalogue(Transaction& tx) {
    const std::size_t originals = articles_.size();
    std::map<std::string, long long> lastNumber;
    for (std::size_t k = originals; k < static_cast<std::size_t>(params_.articles); ++k) {
        Article a = articles_[k % originals];
        const long long serial = static_cast<long long>(k - originals + 1);
        long long& number = lastNumber[a.group];
        if (number == 0) number = std::stoll(a.group) * 100000LL + 500;
        a.articleNumber = std::to_string(++number);
        char digits[16];
        std::snprintf(digits, sizeof digits, "3809%08lld", serial);
        a.barcode = std::string(digits) + Ean13CheckDigit(digits);
        const std::string mark = " №" + std::to_string(serial);
        a.name = FirstCharacters(a.name, 30 - CharacterCount(mark)) + mark;
        a.description = FirstCharacters(a.description + mark, 60);
        a.price = (a.price * Decimal(90 + random_.Below(25), 2)).Rounded(1) - Decimal(1, 2);
        if (a.price < Decimal(19, 2)) a.price = Decimal(19, 2);
        a.buyPrice = (a.price * Decimal(78, 2)).Rounded(2);
        a.stock = a.weighed ? 5000 + 5 * static_cast<Milli>(random_.Below(7000))
                            : 1000 * static_cast<Milli>(6 + random_.Below(75));
        a.id = tx.QuerySingle("INSERT INTO ITEMS (BARCODE, ARTICUL, GRP_NUM, GRP_NAME, INVOICE, "
                              "NUM, ITEM, UPPERCASE_NAME, DESCRIPTION, UPPERCASE_DESCRIPTION, "
                              "TILL, MAGAZIN_ID, OPERATOR_ID, PRICE, BUY_PRICE, ITEM_HAVE, "
                              "MINSTORE) SELECT CAST(? AS VARCHAR(30)), CAST(? AS VARCHAR(32)), "
                              "GRP_NUM, GRP_NAME, INVOICE, CAST(? AS INTEGER), "
                              "CAST(? AS VARCHAR(30)), CAST(? AS VARCHAR(30)), "
                              "CAST(? AS VARCHAR(62)), CAST(? AS VARCHAR(62)), TILL, MAGAZIN_ID, "
                              "OPERATOR_ID, CAST(? AS NUMERIC(9,3)), CAST(? AS NUMERIC(18,3)), "
                              "CAST(? AS NUMERIC(18,3)), MINSTORE FROM ITEMS "
                              "WHERE ID = ? RETURNING ID",
                              {a.barcode, a.articleNumber, static_cast<long long>(k + 1), a.name,
                               UpperCase(a.name), a.description, UpperCase(a.description), a.price,
                               a.buyPrice, Quantity(a.stock), articles_[k % originals].id})[0]
                   .AsInt();
        tx.Execute("INSERT INTO AVAIBILITYES (BARCODE, ARTNUM, COL, TILL, MAGAZIN_ID, ITEM_ID) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {a.barcode, a.articleNumber, Quantity(a.stock), TillNumber, ShopNumber, a.id});
        articles_.push_back(a);
    }
    for (const auto& [group, number] : lastNumber)
        tx.Execute("UPDATE GROUPS SET LASTNUMBER = ? WHERE GROUPNUMBER = ?",
                   {std::to_string(number), group});
}

// A few articles sell most: the square of a fraction leans the pick towards the top of the list.
std::size_t HistoryWriter::PopularArticle() {
    const double f = random_.Fraction();
    return popularity_[static_cast<std::size_t>(f * f * static_cast<double>(popularity_.size()))];
}

void HistoryWriter::Move(std::size_t article, Milli change, Milli SheetRow::*column) {
    SheetRow& row = sheet_[article];
    if (!row.used) {
        row = SheetRow{};
        row.used = true;
        row.have = articles_[article].stock;
        touched_.push_back(article);
    }
    row.*column += change < 0 ? -change : change;
    articles_[article].stock += change;
}

HistorySummary HistoryWriter::Run() {
    Transaction tx = db_.Begin();
    ReadShop(tx);
    FillCatalogue(tx);
    summary_.articles = static_cast<int>(articles_.size());
    for (std::size_t k = 0; k < articles_.size(); ++k)
        popularity_.push_back(k);
    for (std::size_t k = popularity_.size(); k > 1; --k)
        std::swap(popularity_[k - 1], popularity_[random_.Below(static_cast<unsigned>(k))]);
    sheet_.assign(articles_.size(), SheetRow{});

    // The days' shares of the lines: the weekday's custom, a little up or down, scaled so that
    // the whole history sells its lines per day on average. A day that cannot sell all its lines
    // (the shelves ran empty) leaves them to the next.
    std::vector<double> shares;
    double sum = 0;
    for (int ago = params_.days; ago >= 1; --ago) {
        shares.push_back(DayFactor(Weekday(DayBefore(params_.today, ago))) *
                         (0.9 + 0.2 * random_.Fraction()));
        sum += shares.back();
    }
    double planned = 0;
    for (double share : shares) {
        planned += share / sum * params_.linesPerDay * params_.days;
        plannedLines_.push_back(planned);
    }

    for (int ago = params_.days; ago >= 1; --ago) {
        Day(tx, DayBefore(params_.today, ago));
        if (params_.daysPerTransaction > 0 && ago > 1 && ago % params_.daysPerTransaction == 0) {
            tx.Commit();
            tx = db_.Begin();
        }
    }
    FinalStock(tx);
    // The till's receipt numbers continue after the history's.
    tx.QuerySingle("SELECT GEN_ID(GEN_BON_NUMBER, CAST(? AS BIGINT) - GEN_ID(GEN_BON_NUMBER, 0)) "
                   "FROM RDB$DATABASE",
                   {receiptNumber_});
    tx.Commit();
    return summary_;
}

void HistoryWriter::Day(Transaction& tx, const Date& day) {
    const int weekday = Weekday(day);
    const std::size_t pair = static_cast<std::size_t>(summary_.days % 4 < 2 ? 0 : 2);
    const Seller& opener = sellers_[pair % sellers_.size()];

    // The first booking of the day opens its turnover record, as the till does.
    const std::int64_t reportId =
        tx.QuerySingle("INSERT INTO REPORTS (R_DATE, R_TIME, REPORT, OPERATOR_ID, "
                       "NONFISCALREPORT, TEAM, TILL, EXPENSE, FINISHED, MAGAZIN_ID, "
                       "OPERATOR_NAME) VALUES (?, ?, 0, ?, 0, 0, ?, 0, 'NOT', ?, ?) "
                       "RETURNING REPORT_ID",
                       {day, Clock(OpeningHour - 1, 55), opener.number, TillNumber, ShopNumber,
                        FirstCharacters(opener.name, 35)})[0]
            .AsInt();
    Decimal report(0, 2), fiscal(0, 2), expense(0, 2);

    // Deliveries come in the morning on Mondays and Thursdays; the baker is paid from the till
    // on Wednesdays.
    if (weekday == 0 || weekday == 3) Delivery(tx, day, false, reportId, expense);
    const long long budget =
        std::llround(plannedLines_[static_cast<std::size_t>(summary_.days)]) - summary_.lines;
    Receipts(tx, day, budget, reportId, report, fiscal);
    if (weekday == 2) Delivery(tx, day, true, reportId, expense);
    if (weekday == 2 || random_.Chance(0.1)) WriteOut(tx, day);
    if (random_.Chance(0.4)) Scrap(day, &SheetRow::broke);
    if (random_.Chance(0.6)) Scrap(day, &SheetRow::personal);

    // The day closure: the record finished, the sheet archived and emptied.
    tx.Execute("UPDATE REPORTS SET REPORT = ?, NONFISCALREPORT = ?, EXPENSE = ?, "
               "FINISHED = 'FINISHED', R_TIME = ? WHERE REPORT_ID = ?",
               {report, fiscal, expense, Clock(ClosingHour, 5 + random_.Below(20)), reportId});
    CloseSheet(tx, day);
    summary_.turnover += report;
    ++summary_.days;
}

void HistoryWriter::Receipts(Transaction& tx, const Date& day, long long budget,
                             std::int64_t reportId, Decimal& report, Decimal& fiscal) {
    const int weekday = Weekday(day);
    const bool weekend = weekday >= 5;
    // The day's receipts, planned first and then sold in the order of their times.
    struct Planned {
        TimeOfDay time;
        int lines;
    };
    std::vector<Planned> receipts;
    while (budget > 0) {
        // Most receipts are short: one to three lines, now and then a full basket.
        int lines = random_.Chance(0.7) ? 1 + static_cast<int>(random_.Below(3))
                                        : 1 + static_cast<int>(random_.Below(static_cast<unsigned>(
                                                  std::max(1, params_.maxLines))));
        lines = static_cast<int>(std::min<long long>(lines, budget));
        receipts.push_back({RandomSaleTime(random_, weekend), lines});
        budget -= lines;
    }
    std::sort(receipts.begin(), receipts.end(),
              [](const Planned& a, const Planned& b) { return a.time < b.time; });

    const std::size_t pair = static_cast<std::size_t>(summary_.days % 4 < 2 ? 0 : 2);
    for (const Planned& planned : receipts) {
        const bool evening = planned.time.hour >= ShiftChangeHour;
        const Seller& seller = sellers_[(pair + (evening ? 1 : 0)) % sellers_.size()];
        // A few receipts are booked while the printer is off: turnover, but not fiscal.
        const bool isFiscal = !random_.Chance(0.02);
        const std::int64_t number = ++receiptNumber_;
        Decimal total(0, 2);
        int written = 0;
        for (int l = 0; l < planned.lines; ++l) {
            // Nothing is sold that is not on the shelf: a customer finding an empty shelf takes
            // something else.
            std::size_t k = PopularArticle();
            for (int tries = 0; tries < 8 && articles_[k].stock < 1000; ++tries)
                k = PopularArticle();
            Article& a = articles_[k];
            Milli quantity = a.weighed ? 250 + 5 * static_cast<Milli>(random_.Below(450))
                             : random_.Chance(0.75) ? 1000
                             : random_.Chance(0.8)  ? 2000
                                                    : 1000 * (3 + random_.Below(4));
            if (quantity > a.stock) quantity = a.weighed ? a.stock : a.stock / 1000 * 1000;
            if (quantity <= 0) continue;
            const Decimal q = Quantity(quantity);
            const Decimal lineTotal = (a.price * q).Rounded(2);
            tx.Execute("INSERT INTO RETAILS (BON_NUMBER, ADATE, ATIME, ITEM, DESCRIPTION, "
                       "GRP_NUM, PRICE, COL, INVOICE, NETO_PRICE, BRUTO, OPERATORNAME, "
                       "OPERATOR_ID, TOTAL_PRICE, ARTNUM, REPORT_ID, RATE, TILL, MAGAZIN_ID) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {number, day, planned.time, FirstCharacters(a.name, 32),
                        FirstCharacters(a.description, 62), a.group, a.price, q, a.taxGroup,
                        NetPrice(a.price, a.rate).Rounded(2), a.price,
                        FirstCharacters(seller.name, 25), seller.number, lineTotal, a.articleNumber,
                        reportId, a.rate, TillNumber, ShopNumber});
            Move(k, -quantity, &SheetRow::sold);
            total += lineTotal;
            ++written;
        }
        if (written == 0) {
            --receiptNumber_;
            continue;
        }
        report += total;
        if (isFiscal) fiscal += total;
        ++summary_.receipts;
        summary_.lines += written;
    }
}

// A supplier's delivery, recorded by the back office against its invoice (into INCOMM), or a
// baker's delivery paid from the till (into PAYED, the till's expense of the day). The shelves
// of the articles that ran low are filled up again.
void HistoryWriter::Delivery(Transaction& tx, const Date& day, bool fromTill, std::int64_t reportId,
                             Decimal& expense) {
    std::vector<std::size_t> lines;
    for (std::size_t k = 0; k < articles_.size(); ++k) {
        const Article& a = articles_[k];
        const bool bread = a.group == "002";
        if (bread != fromTill) continue;
        const Milli low = a.weighed ? 8000 : 12000;
        if (a.stock < low) lines.push_back(k);
    }
    if (lines.empty()) return;
    const std::string time = fromTill ? Clock(ShiftChangeHour + 1, 10) : Clock(OpeningHour, 40);
    Decimal sum(0, 2);
    std::vector<Milli> quantities;
    for (std::size_t k : lines) {
        const Article& a = articles_[k];
        const Milli target = a.weighed ? 20000 + 500 * static_cast<Milli>(random_.Below(40))
                                       : 1000 * (30 + static_cast<Milli>(random_.Below(50)));
        const Milli q = std::max<Milli>(target - a.stock, 1000);
        quantities.push_back(q / 1000 * 1000);
        sum += (a.buyPrice * Quantity(quantities.back())).Rounded(2);
    }
    const std::string invoice = std::to_string(++invoiceNumber_);
    const Value supplier =
        suppliers_.empty()
            ? Value(Null)
            : Value(suppliers_[fromTill ? suppliers_.size() - 1
                                        : random_.Below(static_cast<unsigned>(suppliers_.size()))]);
    const Seller& who = sellers_[fromTill ? 1 : 0];
    const std::int64_t expenseId =
        tx.QuerySingle("INSERT INTO EXPENSES (EXPENSE_DATE, EXPENSE_TIME, EXPENSE_SUM, "
                       "EXPENSE_DOC, OFFICE_CODE, EXPENSE_TYPE, PAYED, OPERATORNAME, "
                       "EXPENSE_NOTES, REPORT_ID, TILL, MAGAZIN_ID) "
                       "VALUES (?, ?, ?, ?, ?, 1, 1, ?, ?, ?, ?, ?) RETURNING ID",
                       {day, time, sum, invoice, supplier, FirstCharacters(who.name, 30),
                        "Доставка на стока - " + FormatDate(day),
                        fromTill ? Value(reportId) : Value(Null), TillNumber, ShopNumber})[0]
            .AsInt();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Article& a = articles_[lines[i]];
        const Decimal q = Quantity(quantities[i]);
        tx.Execute("INSERT INTO SUPPLY (ITEM_ID, SUPLYDATE, SUPPLYTIME, SUPPLYYITEM, "
                   "SUPPLYDESCRIPTION, SUPPLYBARCODE, SUPPLYARTNUM, SUPPLYCOL, CASHIER_COUNT, "
                   "CASHIER_PTR, SUPPLYPTR, SUPPLYMONEY, EXPENSE_ID, TILL, MAGAZIN_ID) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1, ?, ?, ?, ?)",
                   {a.id, day, time, FirstCharacters(a.name, 30),
                    FirstCharacters(a.description, 62), a.barcode, a.articleNumber, q, q,
                    (a.buyPrice * q).Rounded(2), fromTill ? Value(Null) : Value(expenseId),
                    TillNumber, ShopNumber});
        Move(lines[i], quantities[i], fromTill ? &SheetRow::paid : &SheetRow::incoming);
    }
    if (fromTill) expense += sum;
    ++summary_.deliveries;
}

// Goods sent back or taken off the list: one to three articles, recorded as written out.
void HistoryWriter::WriteOut(Transaction& tx, const Date& day) {
    const int count = 1 + static_cast<int>(random_.Below(3));
    for (int i = 0; i < count; ++i) {
        const std::size_t k = PopularArticle();
        const Article& a = articles_[k];
        const Milli q = std::min<Milli>(a.weighed ? 1000 : 2000, a.stock / 1000 * 1000);
        if (q <= 0) continue;
        tx.Execute("INSERT INTO WRITE_OUT (ITEM_ID, OUTDATE, OUTTIME, OUTITEM, OUTDESCRIPTION, "
                   "OUTBARCODE, OUTARTNUM, OUTCOL, OUTPTR, TILL, MAGAZIN_ID) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)",
                   {a.id, day, Clock(ClosingHour - 1, 30), FirstCharacters(a.name, 30),
                    FirstCharacters(a.description, 62), a.barcode, a.articleNumber, Quantity(q),
                    TillNumber, ShopNumber});
        Move(k, -q, &SheetRow::outgoing);
    }
}

// Scrap (bread gone stale, a broken bottle) or the staff's coffee and lunch: the movement sheet
// and the stock only, as the till books them.
void HistoryWriter::Scrap(const Date&, Milli SheetRow::*column) {
    const std::size_t k = PopularArticle();
    const Article& a = articles_[k];
    const Milli q = std::min<Milli>(a.weighed ? 500 : 1000, a.stock);
    if (q > 0) Move(k, -q, column);
}

// The day closure's archive of the sheet: one row per article that moved, in the order the
// sheet's rows were created.
void HistoryWriter::CloseSheet(Transaction& tx, const Date& day) {
    for (std::size_t k : touched_) {
        const Article& a = articles_[k];
        const SheetRow& s = sheet_[k];
        tx.Execute("INSERT INTO AVAILABILITY_REPORT (ADATE, BARCODE, TITLE, DESCRIPTION, HAVE, "
                   "INCOMM, OUTCOING, BROKE, PAYED, SOLDED, PERSONAL, REMIND, ARTNUM, "
                   "ITEM_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {day, a.barcode, FirstCharacters(a.name, 30), FirstCharacters(a.description, 62),
                    Quantity(s.have), Quantity(s.incoming), Quantity(s.outgoing), Quantity(s.broke),
                    Quantity(s.paid), Quantity(s.sold), Quantity(s.personal), Quantity(a.stock),
                    a.articleNumber, a.id});
        sheet_[k].used = false;
    }
    summary_.sheetRows += static_cast<long long>(touched_.size());
    touched_.clear();
}

void HistoryWriter::FinalStock(Transaction& tx) {
    for (const Article& a : articles_) {
        tx.Execute("UPDATE AVAIBILITYES SET COL = ? WHERE ITEM_ID = ?", {Quantity(a.stock), a.id});
        tx.Execute("UPDATE ITEMS SET ITEM_HAVE = ? WHERE ID = ?", {Quantity(a.stock), a.id});
    }
}

} // namespace

HistorySummary LoadHistory(Database& shop, const HistoryParams& params) {
    HistoryWriter writer(shop, params);
    const HistorySummary summary = writer.Run();
    // The indexes were made on empty tables, and the engine keeps the selectivity it measured
    // then until told to measure again: without this the reports' statements would be planned
    // as if every index were equally good.
    Transaction tx = shop.Begin();
    for (const Row& r : tx.Query("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                 "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
        // The name comes from the database's own catalogue; quoted as an identifier.
        tx.Execute("SET STATISTICS INDEX \"" + r[0].AsString() + "\"");
    tx.Commit();
    return summary;
}

HistoryParams LargeHistory() {
    HistoryParams p;
    p.days = 365;
    p.articles = 20000;
    p.linesPerDay = 1000000.0 / 365.0;
    p.daysPerTransaction = 30;
    return p;
}

} // namespace demo
