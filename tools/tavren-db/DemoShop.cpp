/*
 * Fills a newly created shop database with a demo shop in one transaction, and registers that shop
 * in an admin database. LoadShop expands each catalogue group into one article per base and
 * variant, giving each an EAN-13 barcode, a shelf price, a buying price and a starting stock drawn
 * from a fixed Sequence. It then sets up the operators and their rights, a till, suppliers, a
 * client and past expenses. The first three non-weighed articles are collected on the way and
 * handed to LoadExpenses as a delivery, so suppliers must exist before that call. LoadAdmin adds
 * to the same Summary the administrator login it creates, next to the operator logins.
 */
#include "DemoShop.h"

#include "Cp1251.h"
#include "PasswordCoding.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

using namespace shopdata;

namespace demo {

namespace {

// One product of a group before its variants. `price` is decimal text, parsed with
// Decimal::FromString and multiplied by each variant's factor.
struct Base {
    const char* name;
    const char* description;
    const char* price;
};

// `factor` is decimal text that scales the base price; "1" keeps it.
struct Variant {
    const char* label; // appended to name and description; empty for none
    const char* factor;
};

// Each group yields bases.size() × variants.size() articles. `number` is three-digit text, also
// parsed as an integer for article numbers and the barcode maker code.
struct Group {
    const char* number;
    const char* name;
    const char* taxGroup;
    bool weighed; // sold by the kilogram: stock with grams
    std::vector<Base> bases;
    std::vector<Variant> variants;
};

// Group 001 exists in every new shop; the demo adds its articles.
const std::vector<Group>& Catalogue() {
    // Built once on first use. It expands to 304 articles: twelve groups of 24, one of 16 and one
    // of 12.
    static const std::vector<Group> groups = {
        {"001",
         "Общи стоки",
         "Б",
         false,
         {{"Торбичка малка", "Торбичка за пазар, малка", "0.09"},
          {"Торбичка голяма", "Торбичка за пазар, голяма", "0.19"},
          {"Запалка", "Запалка с кремък", "0.99"},
          {"Батерии AA 4 бр", "Алкални батерии AA, 4 броя", "4.49"},
          {"Батерии AAA 4 бр", "Алкални батерии AAA, 4 броя", "4.29"},
          {"Свещ", "Свещ бяла, парафин", "0.49"},
          {"Кибрит", "Кибрит, 10 кутийки", "0.89"},
          {"Салфетки", "Салфетки хартиени, 100 броя", "1.29"},
          {"Чадър сгъваем", "Чадър сгъваем, черен", "12.99"},
          {"Крушка LED 9W", "Крушка LED 9W, E27, топла светлина", "3.49"},
          {"Фолио алуминиево", "Фолио алуминиево, 10 м", "2.19"},
          {"Кърпи кухненски", "Кърпи кухненски, 2 ролки", "2.49"}},
         {{"", "1"}}},
        {"002",
         "Хляб и тестени",
         "Б",
         false,
         {{"Хляб Добруджа", "Бял хляб Добруджа, нарязан", "1.49"},
          {"Хляб пълнозърнест", "Пълнозърнест хляб", "2.29"},
          {"Хляб ръжен", "Ръжен хляб със семена", "2.19"},
          {"Питка селска", "Питка селска, пещ на дърва", "1.89"},
          {"Франзела", "Франзела бяла", "1.19"},
          {"Кифли с мармалад", "Кифли с мармалад", "2.49"},
          {"Козунак", "Козунак със стафиди", "5.99"},
          {"Баница със сирене", "Баница със сирене, точена", "3.29"}},
         {{"300 г", "0.7"}, {"500 г", "1"}, {"750 г", "1.4"}}},
        {"003",
         "Мляко и млечни",
         "Б",
         false,
         {{"Прясно мляко 3%", "Прясно мляко 3% масленост, 1 л", "2.39"},
          {"Кисело мляко 2%", "Кисело мляко 2%, 400 г", "1.19"},
          {"Кисело мляко 3.6%", "Кисело мляко 3.6%, 400 г", "1.39"},
          {"Сирене краве", "Сирене краве, 400 г", "6.49"},
          {"Кашкавал Витоша", "Кашкавал Витоша, 400 г", "9.49"},
          {"Масло краве 82%", "Масло краве 82%, 125 г", "3.79"},
          {"Айрян", "Айрян, 500 мл", "0.89"},
          {"Извара", "Извара, 250 г", "2.19"}},
         {{"Верея", "1"}, {"Елена", "1.08"}, {"Олимпус", "1.15"}}},
        {"004",
         "Колбаси и месо",
         "Б",
         false,
         {{"Луканка Карловска", "Луканка Карловска, сушена", "5.99"},
          {"Салам Камчия", "Салам Камчия, сушен", "4.49"},
          {"Шпек", "Шпек, сушен", "3.99"},
          {"Кренвирши", "Кренвирши пилешки", "2.79"},
          {"Суджук", "Суджук, сушен", "4.99"},
          {"Пастърма", "Пастърма говежда", "7.99"},
          {"Шунка", "Шунка свинска, нарязана", "3.49"},
          {"Кайма смес", "Кайма смес 60/40, охладена", "4.29"}},
         {{"200 г", "1"}, {"400 г", "1.9"}, {"1 кг", "4.5"}}},
        {"005",
         "Плодове и зеленчуци",
         "Б",
         true,
         {{"Домати", "Домати розови, кг", "3.99"},
          {"Краставици", "Краставици оранжерийни, кг", "2.99"},
          {"Картофи", "Картофи, кг", "1.29"},
          {"Лук стар", "Лук стар, кг", "1.19"},
          {"Ябълки", "Ябълки Златна превъзходна, кг", "2.49"},
          {"Банани", "Банани, кг", "2.69"},
          {"Портокали", "Портокали, кг", "2.89"},
          {"Чушки червени", "Чушки червени, кг", "4.49"}},
         {{"български", "1.2"}, {"внос", "1"}}},
        {"006",
         "Безалкохолни напитки",
         "Б",
         false,
         {{"Минерална вода", "Минерална вода, негазирана", "0.79"},
          {"Изворна вода", "Изворна вода", "0.59"},
          {"Кола", "Кола, газирана", "1.29"},
          {"Портокалова напитка", "Газирана напитка портокал", "1.19"},
          {"Сок ябълка", "Натурален сок ябълка 100%", "1.69"},
          {"Студен чай праскова", "Студен чай праскова", "1.39"},
          {"Лимонада", "Лимонада с джинджифил", "1.49"},
          {"Енергийна напитка", "Енергийна напитка", "1.99"}},
         {{"0.5 л", "1"}, {"1.5 л", "1.9"}, {"2 л", "2.3"}}},
        {"007",
         "Бира, вино и спиртни",
         "Б",
         false,
         {{"Бира светла", "Бира светла, бутилка", "1.59"},
          {"Бира тъмна", "Бира тъмна, бутилка", "1.89"},
          {"Вино Мавруд", "Червено вино Мавруд, сухо", "8.99"},
          {"Вино Мерло", "Червено вино Мерло, сухо", "7.99"},
          {"Вино Шардоне", "Бяло вино Шардоне, сухо", "8.49"},
          {"Ракия гроздова", "Гроздова ракия, 40%", "12.99"},
          {"Ракия сливова", "Сливова ракия, 40%", "13.99"},
          {"Мента", "Мента, 25%", "6.99"}},
         {{"0.5 л", "1"}, {"0.7 л", "1.35"}, {"1 л", "1.8"}}},
        {"008",
         "Кафе и чай",
         "Б",
         false,
         {{"Кафе мляно", "Кафе мляно, 100% арабика", "3.99"},
          {"Кафе на зърна", "Кафе на зърна, еспресо", "4.99"},
          {"Разтворимо кафе", "Разтворимо кафе", "5.49"},
          {"Чай мента", "Билков чай мента", "1.49"},
          {"Чай лайка", "Билков чай лайка", "1.49"},
          {"Чай планински", "Планински чай, мурсалски", "1.79"},
          {"Чай шипка", "Плодов чай шипка", "1.59"},
          {"Какао", "Какао на прах", "2.29"}},
         {{"100 г", "1"}, {"250 г", "2.2"}, {"500 г", "4"}}},
        {"009",
         "Сладкарски изделия",
         "Б",
         false,
         {{"Шоколад млечен", "Млечен шоколад", "1.99"},
          {"Шоколад черен", "Черен шоколад 70% какао", "2.29"},
          {"Бисквити Закуска", "Бисквити Закуска", "1.09"},
          {"Вафла Боровец", "Вафла Боровец, какаов крем", "0.69"},
          {"Локум", "Локум с розово масло", "2.49"},
          {"Халва тахан", "Халва тахан", "2.79"},
          {"Бонбони желирани", "Бонбони желирани, плодови", "1.89"},
          {"Кроасан какао", "Кроасан с какаов пълнеж", "0.99"}},
         {{"малък", "1"}, {"среден", "1.8"}, {"голям", "3"}}},
        {"010",
         "Консерви и сосове",
         "Б",
         false,
         {{"Лютеница", "Лютеница домашна", "2.99"},
          {"Кьопоолу", "Кьопоолу", "3.29"},
          {"Зелен фасул", "Зелен фасул, консерва", "1.99"},
          {"Грах", "Грах, консерва", "1.79"},
          {"Боб", "Боб зрял, консерва", "1.69"},
          {"Туршия селска", "Туршия селска", "3.49"},
          {"Кетчуп", "Кетчуп, лютив", "1.99"},
          {"Майонеза", "Майонеза", "2.19"}},
         {{"280 г", "1"}, {"520 г", "1.7"}, {"720 г", "2.2"}}},
        {"011",
         "Зърнени и бакалия",
         "Б",
         false,
         {{"Ориз", "Ориз, кръглозърнест", "2.19"},
          {"Леща", "Леща зелена", "2.49"},
          {"Брашно тип 500", "Брашно пшенично тип 500", "1.39"},
          {"Захар", "Захар кристална", "1.79"},
          {"Сол морска", "Сол морска, йодирана", "0.69"},
          {"Олио слънчогледово", "Олио слънчогледово, рафинирано", "3.29"},
          {"Оцет ябълков", "Оцет ябълков, 6%", "1.29"},
          {"Макарони", "Макарони, твърда пшеница", "1.59"}},
         {{"500 г", "1"}, {"1 кг", "1.85"}, {"2 кг", "3.5"}}},
        {"012",
         "Битова химия",
         "Б",
         false,
         {{"Препарат за съдове", "Препарат за съдове, лимон", "2.49"},
          {"Прах за пране", "Прах за пране, цветно", "7.99"},
          {"Омекотител", "Омекотител, пролет", "4.49"},
          {"Белина", "Белина", "1.69"},
          {"Препарат за стъкла", "Препарат за стъкла", "2.99"},
          {"Гъби за съдове", "Гъби за съдове", "1.29"},
          {"Торби за смет", "Торби за смет, 35 л", "1.99"},
          {"Тоалетна хартия", "Тоалетна хартия, трипластова", "3.99"}},
         {{"малка", "1"}, {"голяма", "1.9"}, {"промо", "2.6"}}},
        {"013",
         "Козметика и хигиена",
         "Б",
         false,
         {{"Шампоан", "Шампоан за всеки тип коса", "4.99"},
          {"Душ гел", "Душ гел", "3.99"},
          {"Сапун", "Сапун тоалетен", "1.29"},
          {"Паста за зъби", "Паста за зъби", "2.99"},
          {"Четка за зъби", "Четка за зъби, средна", "2.49"},
          {"Дезодорант", "Дезодорант", "4.49"},
          {"Крем за ръце", "Крем за ръце", "3.49"},
          {"Мокри кърпи", "Мокри кърпи, 72 броя", "2.29"}},
         {{"Розова вода", "1"}, {"Алое", "1.1"}, {"Билков", "1.05"}}},
        {"014",
         "Детски храни",
         "Г",
         false,
         {{"Пюре ябълка", "Детско пюре ябълка", "1.49"},
          {"Пюре морков", "Детско пюре морков", "1.49"},
          {"Каша млечна", "Млечна каша с грис", "3.99"},
          {"Бисквити бебешки", "Бебешки бисквити", "2.69"},
          {"Сок детски", "Детски сок ябълка и морков", "1.19"},
          {"Каша плодова", "Плодова каша", "3.79"}},
         {{"125 г", "1"}, {"200 г", "1.5"}}},
    };
    return groups;
}

// A fixed sequence, the same demo on every machine.
class Sequence {
  public:
    // A 64-bit linear congruential step that wraps modulo 2^64, which is defined for unsigned
    // types. Bits 33–63 are then reduced modulo `bound`, giving 0 to bound−1. `bound` must not be
    // zero.
    unsigned Next(unsigned bound) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>((state_ >> 33) % bound);
    }

  private:
    // Every Sequence object starts from this state, so each LoadShop run draws the same numbers in
    // the same order.
    unsigned long long state_ = 20240305;
};

// An empty label leaves the base unchanged. Join("Домати", "внос", " ") gives "Домати внос"; group
// 001's only variant has an empty label, so its names stay plain.
std::string Join(const char* base, const char* label, const char* separator) {
    std::string s = base;
    if (*label) s += separator + std::string(label);
    return s;
}

// At most `chars` characters of a UTF-8 text.
std::string Cut(const std::string& text, std::size_t chars) {
    // Cuts by decoded code points, not bytes, so a Cyrillic letter (two bytes in UTF-8) is never
    // split. LoadShop uses 30 characters for names and 60 for descriptions.
    std::u32string c = DecodeUtf8(text);
    if (c.size() > chars) c.resize(chars);
    return EncodeUtf8(c);
}

// Shelf prices end in 9: the factor's price to the ten stotinki, less one.
Decimal ShelfPrice(const Decimal& base, const Decimal& factor) {
    // Example: base 2.39 × factor 1.08 = 2.5812, rounded to 2.6, less 0.01 gives 2.59. The floor
    // of 0.19 catches cheap items: 0.09 × 1 rounds to 0.1, giving 0.09, which is raised to 0.19.
    Decimal p = (base * factor).Rounded(1) - Decimal(1, 2);
    return p < Decimal(19, 2) ? Decimal(19, 2) : p;
}

// `place` is the ID of an existing OPERATORS row that LoadShop updates. `password` is plain text:
// it is stored encoded and returned as is in summary.logins.
struct Operator {
    int place;
    const char* name;
    const char* password;
    bool manager;
    std::vector<int> extraRights; // beyond the default rights PTR3, PTR5 and PTR10
};

// Place 1 is the only manager; only place 3 has extra rights.
const std::vector<Operator>& Operators() {
    static const std::vector<Operator> list = {
        {1, "Мария Иванова", "1111", true, {}},
        {2, "Георги Петров", "2222", false, {}},
        {3, "Елена Димитрова", "3333", false, {1, 4, 6, 7}},
        {4, "Иван Стоянов", "4444", false, {}},
    };
    return list;
}

} // namespace

namespace {

struct DeliveredArticle {
    std::int64_t id;
    std::string barcode;
    std::string articleNumber;
    std::string name;
    std::string description;
    Decimal buyPrice;
};

// Counts calendar days back from Today(), so the dates move with the day the demo is loaded.
Date DaysAgo(int days) {
    return Date{std::chrono::sys_days(Today()) - std::chrono::days(days)};
}

// A few expenses of the last weeks for the register: invoices paid and still owed, cash paid
// without an invoice, a bill still to pay, and the invoice of a delivery with the lines it paid
// for. The delivery was recorded before the stock of the demo was counted, so it moves no stock.
void LoadExpenses(Transaction& tx, const std::vector<std::int64_t>& contragents,
                  const std::vector<DeliveredArticle>& delivered) {
    // Inserts one EXPENSES row and returns its new ID. OPERATORNAME is null when the invoice text
    // is non-empty and the named cashier otherwise, so only expenses without an invoice carry an
    // operator.
    const auto expense = [&](int daysAgo, const char* sum, const char* invoice, Value contragent,
                             int type, Value paid, const std::string& notes) {
        return tx
            .QueryFirst("insert into EXPENSES (EXPENSE_DATE, EXPENSE_TIME, EXPENSE_SUM, "
                        "EXPENSE_DOC, OFFICE_CODE, EXPENSE_TYPE, PAYED, OPERATORNAME, "
                        "EXPENSE_NOTES) values (?, '10:15:00', ?, ?, ?, ?, ?, ?, ?) RETURNING ID",
                        {DaysAgo(daysAgo), Decimal::FromString(sum), invoice, contragent, type,
                         paid, invoice[0] ? Null : Value("Георги Петров"), notes})
            ->
            operator[](0)
            .AsInt();
    };
    // The expenses with an invoice name a contragent; the cash ones have none. This needs at least
    // three contragents, or at() throws.
    expense(24, "245.60", "0000000123", contragents.at(0), 2, 1, "Почистващи препарати и торбички");
    expense(12, "180.00", "0000004411", contragents.at(2), 2, 0, "Сервиз на хладилната витрина");
    expense(9, "35.00", "", Null, 2, 1, "Куриерска услуга");
    expense(3, "60.00", "", Null, 2, Null, "Наем на склада - остатък");

    // The delivery total is the sum of each line's cost rounded to three places, then rounded to
    // cents. With the first three group 001 articles (buying prices 0.15, 0.15 and 0.77, twelve
    // each) this gives 1.80 + 1.80 + 9.24 = 12.84.
    const int deliveryDaysAgo = 30;
    const Decimal quantity(12, 0);
    Decimal total(0, 3);
    for (const DeliveredArticle& a : delivered)
        total += (a.buyPrice * quantity).Rounded(3);
    // The new expense's ID links every SUPPLY row below to this invoice through EXPENSE_ID.
    const std::int64_t cost = expense(
        deliveryDaysAgo, total.Rounded(2).ToString(2).c_str(), "0000007788", contragents.at(1), 1,
        1, "Доставка на стока - " + FormatDate(DaysAgo(deliveryDaysAgo)));
    // One SUPPLY row per delivered article, with 12 in both SUPPLYCOL and CASHIER_COUNT. Neither
    // ITEMS nor AVAIBILITYES is touched, so the stock counted above stays as drawn.
    for (const DeliveredArticle& a : delivered)
        tx.Execute("insert into SUPPLY (ITEM_ID, SUPLYDATE, SUPPLYTIME, SUPPLYYITEM, "
                   "SUPPLYDESCRIPTION, SUPPLYBARCODE, SUPPLYARTNUM, SUPPLYCOL, CASHIER_COUNT, "
                   "CASHIER_PTR, SUPPLYPTR, SUPPLYMONEY, EXPENSE_ID, TILL, MAGAZIN_ID) values "
                   "(?, ?, '09:30:00', ?, ?, ?, ?, ?, ?, 1, 1, ?, ?, NULL, ?)",
                   {a.id, DaysAgo(deliveryDaysAgo), a.name, a.description, a.barcode,
                    a.articleNumber, quantity, quantity, (a.buyPrice * quantity).Rounded(3), cost,
                    ShopNumber});
}

} // namespace

// Weights alternate 1, 3, 1, … over the first twelve characters, which must be digits. The result
// makes the weighted sum a multiple of ten; the outer % 10 turns a remainder of 0 into check digit
// 0 instead of 10. For example, a sum of 87 gives 3.
char Ean13CheckDigit(const std::string& twelveDigits) {
    int sum = 0;
    for (std::size_t i = 0; i < 12; ++i)
        sum += (twelveDigits[i] - '0') * (i % 2 ? 3 : 1);
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// All rows go into one transaction and nothing is committed before the final Commit. The order of
// Sequence draws, one per article in catalogue order, fixes every stock: reordering the catalogue
// changes the stock of every later article.
Summary LoadShop(Database& shop) {
    Summary summary;
    Sequence random;
    Transaction tx = shop.Begin();
    // Only non-weighed articles qualify, and in catalogue order all three come from group 001.
    std::vector<DeliveredArticle> delivered; // the first articles, delivered last month

    int ordinal = 0;
    for (const Group& g : Catalogue()) {
        const int number = std::stoi(g.number);
        // Group 001 already exists in the shop, so it is skipped here but still counted and
        // numbered. CONSUMATION is "0" only for group 7.
        if (number != 1)
            tx.Execute("insert into GROUPS (ID, GROUPNAME, GROUPNUMBER, LASTNUMBER, CONSUMATION) "
                       "values (?, ?, ?, ?, ?)",
                       {Null, g.name, g.number, Null, number == 7 ? "0" : "1"});
        ++summary.groups;
        // Automatic article numbers of a group: its number followed by five digits.
        long long lastNumber = number * 100000LL;
        // 1000 + number × 37 stays at four digits for every group (1518 for group 14). The barcode
        // is then "380" + 4 + 5 digits, the twelve that Ean13CheckDigit needs.
        char maker[16];
        std::snprintf(maker, sizeof maker, "%04d", 1000 + number * 37);
        int inGroup = 0;
        for (const Base& b : g.bases) {
            for (const Variant& v : g.variants) {
                ++ordinal;
                ++inGroup;
                ++lastNumber;
                std::string name = Cut(Join(b.name, v.label, " "), 30);
                std::string description = Cut(Join(b.description, v.label, ", "), 60);
                char item[16];
                // inGroup × 7 + number reaches at most 24 × 7 + 14 = 182 and is padded to five
                // digits.
                std::snprintf(item, sizeof item, "%05d", inGroup * 7 + number);
                std::string barcode = std::string("380") + maker + item;
                barcode += Ean13CheckDigit(barcode);
                Decimal price =
                    ShelfPrice(Decimal::FromString(b.price), Decimal::FromString(v.factor));
                // The buying price is 78 % of the shelf price, rounded to cents: 0.99 gives
                // 0.7722, which rounds to 0.77.
                Decimal buyPrice = (price * Decimal(78, 2)).Rounded(2);
                // Weighed stock runs from 5.000 to 39.995 kg in steps of 5 g (5000 + 5 × 6999
                // thousandths). Other stock runs from 6 to 80 pieces.
                Decimal stock = g.weighed ? Decimal(5000 + 5 * random.Next(7000), 3)
                                          : Decimal(6 + random.Next(75), 0);
                // Only every 17th article by overall ordinal gets a PREFERENCE of 10.00; the rest
                // get null.
                Value discount = ordinal % 17 == 0 ? Value(Decimal(1000, 2)) : Null;
                std::string articleNumber = std::to_string(lastNumber);
                std::int64_t id =
                    tx.QueryFirst(
                          "insert into ITEMS (BARCODE, ARTICUL, GRP_NUM, GRP_NAME, INVOICE, NUM, "
                          "ITEM, UPPERCASE_NAME, DESCRIPTION, UPPERCASE_DESCRIPTION, TILL, "
                          "MAGAZIN_ID, OPERATOR_ID, PRICE, BUY_PRICE, PREFERENCE, ITEM_HAVE, "
                          "MINSTORE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                          "RETURNING ID",
                          {barcode, articleNumber, g.number, g.name, g.taxGroup, ordinal, name,
                           UpperCase(name), description, UpperCase(description), TillNumber,
                           ShopNumber, 1, price, buyPrice, discount, stock,
                           g.weighed ? Decimal(2, 0) : Decimal(5, 0)})
                        ->
                        operator[](0)
                        .AsInt();
                // COL gets the same stock as ITEM_HAVE and is linked to the article by its new ID,
                // so both stock figures start equal.
                tx.Execute("insert into AVAIBILITYES (BARCODE, ARTNUM, COL, TILL, MAGAZIN_ID, "
                           "ITEM_ID) values (?, ?, ?, ?, ?, ?)",
                           {barcode, articleNumber, stock, TillNumber, ShopNumber, id});
                if (!g.weighed && delivered.size() < 3)
                    delivered.push_back({id, barcode, articleNumber, name, description, buyPrice});
                ++summary.articles;
            }
        }
        tx.Execute("update GROUPS set LASTNUMBER = ? where GROUPNUMBER = ?",
                   {std::to_string(lastNumber), g.number});
    }

    // These are updates, not inserts: the OPERATORS rows with IDs 1–4 must already exist, or the
    // statement changes nothing. ACCESS is 0 for the manager and 1 for cashiers.
    for (const Operator& o : Operators()) {
        // A manager gets all ten listed rights. A cashier gets PTR3, PTR5 and PTR10 plus any extra
        // rights found in this list; for place 3 that is 1, 3, 4, 5, 6, 7 and 10. Extra rights not
        // in the list are ignored.
        std::vector<int> rights = {1, 3, 4, 5, 6, 7, 10, 12, 13, 14};
        std::string sql = "update OPERATORS set NAME = ?, PASS = ?, ACCESS = ?, MAGAZIN_ID = ?, "
                          "TILL = ?";
        Params params{o.name, EncodePassword(o.password), o.manager ? 0 : 1, ShopNumber,
                      TillNumber};
        // Placeholders and params are appended in step, so their order must match: the five fixed
        // columns, then the rights in list order, then the ID last.
        for (int r : rights) {
            bool granted = o.manager || r == 3 || r == 5 || r == 10;
            for (int extra : o.extraRights)
                granted = granted || extra == r;
            sql += ", PTR" + std::to_string(r) + " = ?";
            params.push_back(granted ? 1 : 0);
        }
        sql += " where ID = ?";
        params.push_back(o.place);
        tx.Execute(sql, params);
        summary.logins.push_back(
            {"operator " + std::to_string(o.place) + (o.manager ? " (manager)" : " (cashier)"),
             o.name, o.password});
    }

    // The till is created with a PRIMARY_SUM of 100.00 and gets its ID from the database, since
    // Null is passed.
    tx.Execute("insert into TILLS (ID, PRIMARY_SUM, TILL_NUM, MAGAZIN_ID) values (?, ?, ?, ?)",
               {Null, Decimal(10000, 2), TillNumber, ShopNumber});

    const char* suppliers[][5] = {
        {"Витоша Трейд АД", "BG131234567", "131234567", "гр. София", "ул. Пирин 12"},
        {"Родопа Дистрибуция ЕООД", "BG120987654", "120987654", "гр. Смолян", "ул. Родопи 3"},
        {"Балкан Фуудс ООД", "BG203456789", "203456789", "гр. Пловдив", "бул. Марица 40"},
        {"Добруджа Хлебни ЕООД", "BG124567890", "124567890", "гр. Добрич", "ул. Житна 7"},
    };
    // IDs are kept in the order of `suppliers`, which LoadExpenses indexes: 0 and 2 for register
    // invoices, 1 for the delivery.
    std::vector<std::int64_t> contragents;
    for (const auto& s : suppliers)
        contragents.push_back(
            tx.QueryFirst("insert into CONTRAGENTS (OFICENAME, TAXNUMBER, BULSTAT, ADDRESS1, "
                          "ADDRESS2) values (?, ?, ?, ?, ?) RETURNING ID",
                          {s[0], s[1], s[2], s[3], s[4]})
                ->
                operator[](0)
                .AsInt());
    // Must follow both the catalogue loop, which fills `delivered`, and the contragent inserts.
    LoadExpenses(tx, contragents, delivered);
    // The client's ID is not needed further.
    std::int64_t client = AppendThroughInsertProcedure(tx, "CLIENTS",
                                                       {{"TAXNUMBER", "BG175555555"},
                                                        {"BULSTAT", "175555555"},
                                                        {"OFFICENAME", "Ресторант Бор ООД"},
                                                        {"RECEIVERNAME", "Петър Колев"},
                                                        {"ADDRESS1", "гр. София"},
                                                        {"ADDRESS2", "ул. Бор 1"}});
    (void)client;
    tx.Commit();
    return summary;
}

// Runs in its own transaction on the admin database and adds its login to the Summary returned by
// LoadShop. The shop's user and password are stored only encoded, next to the path of the shop
// database.
void LoadAdmin(Database& admin, const std::string& shopDatabase,
               const ConnectionParams& credentials, Summary& summary) {
    Transaction tx = admin.Begin();
    const char* adminName = "Администратор";
    const char* adminPassword = "admin";
    tx.Execute("insert into ADMINISTRATORS  (ID, ADMIN_NAME, ADMIN_PASS) values (?, ?, ?)",
               {Null, adminName, EncodePassword(adminPassword)});
    summary.logins.push_back({"back-office administrator", adminName, adminPassword});
    AppendThroughInsertProcedure(tx, "SERVERS_ACCESS",
                                 {{"SERVER_NUM", ShopNumber},
                                  {"SERVER_NAME", ShopName},
                                  {"SERVER_ADDRESS", ShopAddress},
                                  {"SERVER_IP", "Local"},
                                  {"SERVER_PATH", shopDatabase},
                                  {"SERVER_USER", EncodePassword(credentials.user)},
                                  {"SERVER_PASS", EncodePassword(credentials.password)},
                                  {"TILLS", 1},
                                  {"TILL_NUM", TillNumber}});
    tx.Commit();
}

} // namespace demo
