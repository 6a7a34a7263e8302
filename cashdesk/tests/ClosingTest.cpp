// Closing receipts: the booking in every table, the fiscal receipt on the emulator's paper, the
// printer switched off or failing, the reprint, and tills closing at once.

#include "CSFP7140.h"
#include "CashdeskTexts.h"
#include "LastReceipt.h"
#include "SaleSession.h"
#include "TestTill.h"

#include <gtest/gtest.h>
#include <thread>

using namespace cashdesk;
using shopdata::Decimal;

namespace {

// A till as the sale window holds it, with the settings of its program folder.
struct Till {
    // Builds the session from the test till's settings and its own connection; the printer, null
    // by default, is moved into the session.
    explicit Till(tilltest::TestTill& t, std::unique_ptr<PrinterClient> printer = nullptr)
        : session(t.Settings(), t.Connect(), std::move(printer)) {
        // Operator 2 with this name is what the later checks expect in OPERATOR_ID and
        // OPERATORNAME of RETAILS and in OPERATOR_ID of REPORTS.
        session.Operator().number = 2;
        session.Operator().name = "Петър Петров";
        // Every printer error message is collected, so a test can check both how many there were
        // and their text; for example, paper running out halfway gives exactly one.
        session.Printer().SetErrorSink([this](const std::string& m) { errors.push_back(m); });
        // The panel's switch, lamp and status come from the settings and the printer here, before
        // anything is rung, so the tests can read them right after construction.
        session.Panel().StartUp(session.Till(), session.Printer());
    }
    // Enters the code `times` times; each entry must come back as Added or Raised.
    void Ring(const std::string& code, int times = 1) {
        for (int i = 0; i < times; ++i) {
            const EntryOutcome o = session.EnterText(code);
            // A failed ASSERT in this helper returns only from Ring, not from the calling test;
            // the code in the message shows which entry was refused.
            ASSERT_TRUE(o.kind == EntryOutcome::Added || o.kind == EntryOutcome::Raised) << code;
        }
    }
    SaleSession session;
    std::vector<std::string> errors;
};

// Each test gets its own test till, with ScanAddsOne on and two articles whose keys are kept for
// the stock and movement checks.
class Closing : public ::testing::Test {
  protected:
    Closing() {
        // Set before anything is rung, so each entered code adds one piece: Ring(bread, 2) books
        // COL 2.000.
        till.SetTuningLine(shopdata::tuning::ScanAddsOne, "1");
        // Bread is 1.45 in group Б with no discount. The coffee's sixth field "10" shows up in the
        // checks as a 10 % discount: "-10.00%" on paper, and 3 x 0.35 = 1.05 booked as 0.94.
        bread = till.AddArticle({"3800001000012", "A-1", "Хляб", "1.45", "Б"});
        coffee = till.AddArticle({"3800001000029", "A-2", "Кафе на зърна", "0.35", "Б", "10"});
    }
    // Returns the first value of one query as text, which is why the checks compare strings such
    // as "3.840".
    std::string Q(const std::string& sql) const { return till.Scalar(sql); }
    tilltest::TestTill till;
    std::int64_t bread = 0;
    std::int64_t coffee = 0;
};

} // namespace

TEST_F(Closing, BooksTheSaleInEveryTable) {
    Till t(till);
    ASSERT_FALSE(t.session.Panel().switchOn); // "tuning.ini" says there is no printer
    EXPECT_EQ(t.session.Panel().lampText, "MISSED");
    t.Ring("3800001000012", 2);
    t.Ring("A-2", 3);                                          // the article number, typed
    EXPECT_EQ(t.session.CurrentReceipt().TotalText(), "3.84"); // 2.90 + 0.94

    // With no printer in "tuning.ini", the receipt is booked but not printed, and as the shop's
    // first receipt it gets number 1.
    ClosingResult r = t.session.Close({});
    ASSERT_TRUE(r.booked);
    EXPECT_FALSE(r.printed);
    EXPECT_EQ(r.booking.receiptNumber, 1);
    EXPECT_TRUE(t.session.CurrentReceipt().Empty());
    EXPECT_EQ(t.session.status, text::Ready);

    // One RETAILS row per article, not per scan: two rows, both with receipt number 1, together
    // 3.840.
    EXPECT_EQ(Q("select count(*) || '/' || min(BON_NUMBER) || '/' || max(BON_NUMBER) || '/' || "
                "sum(TOTAL_PRICE) from RETAILS"),
              "2/1/1/3.840");
    // The expected NETO_PRICE 1.160 equals BRUTO 1.45 less 20 % of it (0.29).
    EXPECT_EQ(Q("select ITEM || '|' || PRICE || '|' || COL || '|' || INVOICE || '|' || NETO_PRICE "
                "|| '|' || BRUTO || '|' || RATE || '|' || OPERATORNAME || '|' || OPERATOR_ID || "
                "'|' || TOTAL_PRICE || '|' || ARTNUM from RETAILS where ARTNUM = 'A-1'"),
              "Хляб|1.450|2.000|Б|1.160|1.450|20.000|Петър Петров|2|2.900|A-1");
    // NONFISCALREPORT grows only with printed receipts, as the printer tests show, so this
    // unprinted sale leaves it at 0.00. FINISHED stays NOT while the period is open.
    EXPECT_EQ(Q("select REPORT || '/' || NONFISCALREPORT || '/' || FINISHED || '/' || "
                "OPERATOR_ID from REPORTS"),
              "3.84/0.00/NOT/2");
    // Both RETAILS rows point at the single REPORTS row of the open period.
    EXPECT_EQ(Q("select count(*) from REPORTS r join RETAILS s on s.REPORT_ID = r.REPORT_ID"), "2");
    // The coffee's movement row: 100 on hand, 3 sold, 97 left. BARCODE holds what was typed, A-2.
    EXPECT_EQ(Q("select HAVE || '/' || SOLDED || '/' || REMIND || '/' || BARCODE from "
                "AVAILABILITY_TEMP where ITEM_ID = '" +
                std::to_string(coffee) + "'"),
              "100.000/3.000/97.000/A-2");
    // Stock falls by the pieces sold: 100 - 2 = 98 and 100 - 3 = 97.
    EXPECT_EQ(till.Stock(bread), Decimal(98, 0));
    EXPECT_EQ(till.Stock(coffee), Decimal(97, 0));
    // A typed article number does not become the stock row's barcode.
    EXPECT_EQ(Q("select BARCODE from AVAIBILITYES where ITEM_ID = " + std::to_string(coffee)),
              "3800001000029");

    // The next receipt: the next number, the same period, one movement row per article.
    t.Ring("3800001000012");
    // The second receipt gets number 2 in the same period, and REPORT becomes 3.84 + 1.45 = 5.29.
    r = t.session.Close({});
    EXPECT_EQ(r.booking.receiptNumber, 2);
    EXPECT_EQ(Q("select REPORT from REPORTS"), "5.29");
    // Bread's movement row is updated, not added again: one row, SOLDED 2 + 1 = 3, REMIND 97.
    EXPECT_EQ(Q("select count(*) || '/' || sum(SOLDED) || '/' || min(REMIND) from "
                "AVAILABILITY_TEMP where ITEM_ID = '" +
                std::to_string(bread) + "'"),
              "1/3.000/97.000");
    // Neither closing reported a printer error.
    EXPECT_TRUE(t.errors.empty());

    // An empty receipt closes nothing.
    EXPECT_FALSE(t.session.Close({}).booked);
}

// A trigger refuses the coffee's RETAILS row, so the booking fails after some of its statements
// may already have run. The checks then show that all of them were undone.
TEST_F(Closing, AFailedBookingLeavesNothingAndKeepsTheReceipt) {
    {
        // The exception is committed on its own before the trigger that raises it is created.
        auto db = till.Connect();
        auto tx = db.Begin();
        tx.Execute("CREATE EXCEPTION TEST_REFUSED 'refused by the test'");
        tx.Commit();
        tx = db.Begin();
        tx.Execute("CREATE TRIGGER TEST_NO_COFFEE FOR RETAILS BEFORE INSERT AS BEGIN "
                   "IF (NEW.ARTNUM = 'A-2') THEN EXCEPTION TEST_REFUSED; END");
        tx.Commit();
    }
    Till t(till);
    t.Ring("3800001000012");
    t.Ring("3800001000029");
    // The failure reaches the caller as DatabaseError, and the receipt still holds both lines.
    EXPECT_THROW(t.session.Close({}), shopdata::DatabaseError);
    EXPECT_EQ(t.session.CurrentReceipt().Size(), 2u);
    EXPECT_EQ(Q("select count(*) from RETAILS"), "0");
    // Even the REPORTS row that this first booking would have opened is gone, and bread's stock is
    // still 100.
    EXPECT_EQ(Q("select count(*) from REPORTS"), "0");
    EXPECT_EQ(Q("select count(*) from AVAILABILITY_TEMP"), "0");
    EXPECT_EQ(till.Stock(bread), Decimal(100, 0));
}

TEST_F(Closing, PrintedReceiptEqualsTheBookedOne) {
    // Switches the test till to the emulated printer. SlaveDisplay "On" makes the captions appear
    // in the emulator's display file as well.
    till.UsePrinter();
    till.SetTuningLine(shopdata::tuning::SlaveDisplay, "On");
    Till t(till, till.NewPrinter());
    // The printer must be ready before ringing; lastError says why it is not.
    ASSERT_TRUE(t.session.Panel().stateOk) << t.session.Panel().lastError;
    EXPECT_EQ(t.session.Panel().lampText, "ON");
    t.Ring("3800001000029", 3); // 3 x 0.35 less 10 %: the printer makes it 0.94
    t.Ring("3800001000012");
    // The caption shows the amount due: 0.94 + 1.45 = 2.39.
    EXPECT_EQ(t.session.caption, "Дължима Сума: 2.39");
    EXPECT_NE(fpemu_test::FileText(till.Emulator().Display()).find("Дължима Сума: 2.39"),
              std::string::npos);
    // Journal length before the closing, so that PaperSince returns only this receipt's paper.
    const std::size_t before = till.Emulator().JournalText().size();

    ClosingInput input;
    // Paying 5 against 2.39 puts 5.00 and change of 2.61 on paper.
    input.amountPaid = Decimal::FromString("5");
    const ClosingResult r = t.session.Close(input);
    ASSERT_TRUE(r.printed);
    // The text after << is evaluated only when the check fails, so front() is read only when there
    // is an error. The same holds for the other checks written this way.
    EXPECT_TRUE(t.errors.empty()) << t.errors.front();

    const std::string paper = tilltest::PaperSince(till, before);
    // Group "Б" went out as tax code B and came back on paper as group Б.
    for (const char* expected : {"Кафе на зърна", "3.000 x 0.35", "-10.00%", "Хляб", "1.000 x 1.45",
                                 "1.45 Б", "2.39", "5.00", "2.61", "ФИСКАЛЕН БОН"})
        EXPECT_NE(paper.find(expected), std::string::npos) << expected << " not on\n" << paper;
    // The booked total matches the printed 2.39, because the coffee line is booked as 0.94, the
    // value the printer makes of it.
    EXPECT_EQ(Q("select sum(TOTAL_PRICE) from RETAILS"), "2.390");
    // A printed receipt adds its total to both columns.
    EXPECT_EQ(Q("select REPORT || '/' || NONFISCALREPORT from REPORTS"), "2.39/2.39");
    // The printer's own day totals agree to the cent.
    double total = 0, a = 0, b = 0, c = 0, d = 0;
    // GetDailyTaxes fills the day total and four further figures through its reference arguments;
    // only the total is compared here.
    ASSERT_TRUE(t.session.Printer().Proxy()->GetDailyTaxes(total, a, b, c, d));
    EXPECT_DOUBLE_EQ(total, 2.39);
    // After the closing, both the caption and the customer display show the thank-you text.
    EXPECT_EQ(t.session.caption, "Заповядайте отново!");
    EXPECT_NE(fpemu_test::FileText(till.Emulator().Display()).find("Заповядайте отново!"),
              std::string::npos);
}

// What the till makes of the printer at start-up.
TEST(PrinterAtStart, LampAndSwitchFollowThePrinter) {
    // Each case puts a fault on the emulator, starts a fresh printer client and panel, and checks
    // what the panel shows.
    tilltest::TestTill till;
    till.UsePrinter();
    const struct {
        const char* fault;
        bool switchOn;
        const char* lamp;
        Lamp colour;
        const char* status;
    } cases[] = {
        {"", true, "ON", Lamp::White, ""},
        {"paper out", false, "NO PAPER", Lamp::Yellow, "Фискалния принтер няма хартия!"},
        {"off", false, "MISSED!", Lamp::Red, ""},
    };
    for (const auto& c : cases) {
        // An empty fault means a healthy printer, and no control command is sent.
        if (*c.fault) {
            ASSERT_TRUE(till.Emulator().Control(c.fault));
        }
        // The client name is "till" plus the first two characters of the lamp text ("tillON",
        // "tillNO", "tillMI"), so each case uses a different name.
        auto printer = till.NewPrinter(std::string("till") + c.lamp[0] + c.lamp[1]);
        PrinterPanel panel;
        panel.StartUp(till.Settings(), *printer);
        EXPECT_EQ(panel.switchOn, c.switchOn) << c.fault;
        EXPECT_EQ(panel.lampText, c.lamp) << c.fault;
        EXPECT_EQ(panel.lamp, c.colour) << c.fault;
        EXPECT_EQ(panel.statusText, c.status) << c.fault;
        EXPECT_EQ(panel.amountPaidEnabled, c.switchOn) << c.fault;
        // Paper and power are restored so that the next case starts from a healthy printer.
        ASSERT_TRUE(till.Emulator().Control("paper in\non"));
    }

    // "Off" in "tuning.ini": the till never asks the printer anything.
    till.SetTuningLine(shopdata::tuning::FiscalPrinter, "Off");
    // Compared with a printer that is off ("MISSED!"), "Off" in "tuning.ini" shows "MISSED"
    // without the exclamation mark, with every switch disabled.
    auto printer = till.NewPrinter("quiet");
    PrinterPanel panel;
    panel.StartUp(till.Settings(), *printer);
    EXPECT_FALSE(panel.switchOn || panel.switchEnabled || panel.extendedEnabled);
    EXPECT_EQ(panel.lampText, "MISSED");
    EXPECT_EQ(panel.lamp, Lamp::Red);
}

TEST_F(Closing, SwitchedOffBooksNonFiscalAndTheReprintMovesItIntoTheFiscalPart) {
    till.UsePrinter();
    Till t(till, till.NewPrinter());
    // After SwitchOff the next closing books the sale without printing it.
    t.session.Panel().SwitchOff();
    EXPECT_EQ(t.session.Panel().lampText, "OFF");
    t.Ring("3800001000012", 2);
    const std::size_t before = till.Emulator().JournalText().size();
    ASSERT_FALSE(t.session.Close({}).printed);
    EXPECT_EQ(tilltest::PaperSince(till, before).find("ФИСКАЛЕН БОН"), std::string::npos);
    // REPORT holds 2 x 1.45 = 2.90, while NONFISCALREPORT stays 0.00 because nothing was printed.
    EXPECT_EQ(Q("select REPORT || '/' || NONFISCALREPORT from REPORTS"), "2.90/0.00");

    auto db = till.Connect();
    // Allowed because the open period holds a receipt; the next test shows both cases where it is
    // refused.
    ASSERT_TRUE(ReprintAllowed(db));
    // Looked up by this till's number: receipt 1, with its two pieces of bread as a single line.
    const auto last = ReadLastReceipt(db, till.Settings().tillNumber);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->number, 1);
    ASSERT_EQ(last->lines.size(), 1u);
    EXPECT_EQ(last->lines[0].DiscountText(), "  0.00 %");
    EXPECT_EQ(last->total.ToString(2), "2.90");

    // The printer must be switched on again before the reprint can print.
    ASSERT_TRUE(t.session.Panel().SwitchOn(t.session.Printer()));
    // The reprint prints the receipt fiscally and adds its 2.90 to NONFISCALREPORT, without a new
    // RETAILS row or any further stock change (still 98).
    ReprintReceipt(db, t.session.Printer(), *last, t.session.Operator(), false, std::nullopt);
    EXPECT_EQ(Q("select REPORT || '/' || NONFISCALREPORT from REPORTS"), "2.90/2.90");
    EXPECT_EQ(Q("select count(*) from RETAILS"), "1");
    EXPECT_EQ(till.Stock(bread), Decimal(98, 0));
    // The paper since `before` covers both closings, and only the reprint produced a "ФИСКАЛЕН
    // БОН".
    const std::string paper = tilltest::PaperSince(till, before);
    EXPECT_NE(paper.find("2.000 x 1.45"), std::string::npos) << paper;
    EXPECT_NE(paper.find("ФИСКАЛЕН БОН"), std::string::npos) << paper;
    EXPECT_TRUE(t.errors.empty());
}

TEST_F(Closing, ReprintNeedsAReceiptInTheOpenPeriod) {
    auto db = till.Connect();
    // Refused on an empty database, and refused again when a period is open but holds no receipt.
    EXPECT_FALSE(ReprintAllowed(db));
    till.OpenPeriod("0");
    EXPECT_FALSE(ReprintAllowed(db));
    EXPECT_FALSE(ReadLastReceipt(db, till.Settings().tillNumber).has_value());
}

// Receipt numbers are the shop's, so the highest one may be another till's: the reprint takes
// this till's own.
TEST_F(Closing, ReprintTakesThisTillsLastReceipt) {
    Till t(till);
    t.Ring("3800001000012");
    ASSERT_TRUE(t.session.Close({}).booked);
    auto db = till.Connect();
    // A higher receipt number, 7, with 9.99 from till number + 1; the lookup must still return
    // this till's receipt 1 at 1.45.
    shopdata::RunBooking(db, [&](shopdata::Transaction& tx) {
        tx.Execute("INSERT INTO RETAILS (BON_NUMBER, ITEM, COL, TOTAL_PRICE, TILL) "
                   "VALUES (7, 'Чужд бон', 1, 9.99, ?)",
                   {till.Settings().tillNumber + 1});
    });
    const auto last = ReadLastReceipt(db, till.Settings().tillNumber);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->number, 1);
    EXPECT_EQ(last->total.ToString(2), "1.45");
}

// Runs the steps of Close one at a time, so that the paper can run out between the booking and the
// printing.
TEST_F(Closing, PrinterFailingHalfWayKeepsTheBooking) {
    till.UsePrinter();
    Till t(till, till.NewPrinter());
    t.Ring("3800001000012");
    t.Ring("3800001000029");
    SaleSession& s = t.session;
    ClosingResult r;
    // Nothing was typed as paid, so the amount tendered is the receipt total.
    r.tendered = s.CurrentReceipt().Total();
    const bool fiscal = CheckPrinterBeforeClosing(s.Till(), s.Panel(), s.Printer());
    ASSERT_TRUE(fiscal);
    // The booking is committed with fiscal true before the printer fails.
    r.booking = BookReceipt(s.Db(), s.CurrentReceipt(), s.Operator(), s.Till(), fiscal);
    ASSERT_TRUE(till.Emulator().Control("paper out"));
    FinishClosing(s.Db(), s.CurrentReceipt(), s.Operator(), s.Till(), s.Panel(), s.Printer(), {},
                  fiscal, r);
    // One message for the whole receipt, and the sale stays booked, but not as printed.
    ASSERT_EQ(t.errors.size(), 1u);
    EXPECT_EQ(t.errors[0], "The printer is out of paper!");
    EXPECT_EQ(Q("select count(*) from RETAILS"), "2");
    EXPECT_EQ(till.Stock(bread), Decimal(99, 0));
    EXPECT_TRUE(s.CurrentReceipt().Empty());

    // The next closing finds the printer without paper: booked as a non-fiscal sale.
    t.Ring("3800001000012");
    EXPECT_FALSE(s.Close({}).printed);
    EXPECT_EQ(s.Panel().lampText, "NO PAPER");
    EXPECT_FALSE(s.Panel().switchOn);
    // 3.21 = 1.45 + 0.31 (0.35 less 10 %) + 1.45. NONFISCALREPORT stays 0.00 because neither
    // receipt reached paper, although the first was booked with fiscal true.
    EXPECT_EQ(Q("select REPORT || '/' || NONFISCALREPORT from REPORTS"), "3.21/0.00");
}

// An article number of 32 characters sells: the stock row keeps the 30 it holds, the journal
// and the movement sheet the whole number.
TEST_F(Closing, LongArticleNumberSells) {
    // "ART-" plus 28 digits makes 32 characters.
    const std::string number = "ART-" + std::string(28, '7');
    const std::int64_t key = till.AddArticle({"4000000000001", number, "Дълъг", "1.00"});
    Till t(till);
    t.Ring(number);
    ASSERT_TRUE(t.session.Close({}).booked);
    EXPECT_EQ(Q("select ARTNUM from RETAILS"), number);
    EXPECT_EQ(Q("select ARTNUM from AVAILABILITY_TEMP"), number);
    // The stock row keeps only the first 30 characters, while RETAILS and AVAILABILITY_TEMP keep
    // all 32.
    EXPECT_EQ(till.Scalar("select ARTNUM from AVAIBILITYES where ITEM_ID = ?", {key}),
              number.substr(0, 30));
    EXPECT_EQ(till.Stock(key), Decimal(99, 0));
}

// An earlier sale's receipt stopped at its second line (paper out) and stays open on the
// printer. The next receipt voids it first and prints alone, with its own total.
TEST_F(Closing, AReceiptLeftOpenOnThePrinterIsVoidedBeforeTheNextOne) {
    till.UsePrinter();
    Till t(till, till.NewPrinter());
    PrinterClient& printer = t.session.Printer();
    ASSERT_TRUE(printer.OpenFiscalCheck(2));
    // The first line is printed; the second then fails for lack of paper, which leaves the receipt
    // open on the printer.
    ASSERT_TRUE(printer.SellQ("Кафе на зърна", 'B', 0.35, 1, 0));
    ASSERT_TRUE(till.Emulator().Control("paper out"));
    EXPECT_FALSE(printer.SellQ("Хляб", 'B', 1.45, 1, 0));
    ASSERT_TRUE(till.Emulator().Control("paper in"));
    // Clears the message from the failed SellQ, so the check below concerns only the closing.
    t.errors.clear();

    t.Ring("3800001000012", 2);
    const std::size_t before = till.Emulator().JournalText().size();
    const ClosingResult r = t.session.Close({});
    EXPECT_TRUE(r.printed);
    ASSERT_TRUE(r.notice);
    EXPECT_EQ(r.notice->text, text::StuckReceiptCancelled);
    EXPECT_TRUE(t.errors.empty()) << t.errors.front();

    const std::string paper = tilltest::PaperSince(till, before);
    // The paper is split at the first "ФИСКАЛЕН БОН": before it the voided receipt, after it the
    // new one, with 2 x 1.45 = 2.90 and no coffee.
    const std::size_t voided = paper.find("ФИСКАЛЕН БОН");
    ASSERT_NE(voided, std::string::npos) << paper;
    const std::string first = paper.substr(0, voided), second = paper.substr(voided);
    EXPECT_NE(first.find(text::VoidedLine), std::string::npos) << first;
    EXPECT_EQ(second.find("Кафе"), std::string::npos) << second;
    EXPECT_NE(second.find("2.000 x 1.45"), std::string::npos) << second;
    EXPECT_NE(second.find("2.90"), std::string::npos) << second;
    // The voided coffee was never booked: both columns hold only 2.90.
    EXPECT_EQ(Q("select REPORT || '/' || NONFISCALREPORT from REPORTS"), "2.90/2.90");
}

TEST_F(Closing, ExtendedReceiptCarriesTheCustomer) {
    till.UsePrinter();
    Till t(till, till.NewPrinter());
    t.session.Panel().extendedOn = true;
    CustomerData c{"Иван Петров", "BG12345678", "123456789", "Фирма ООД", "ул. Рила 1", ""};
    ASSERT_TRUE(ClientInfoComplete(c));
    // Remembering a known client a second time leaves one CLIENTS row.
    RememberClient(t.session.Db(), c);
    RememberClient(t.session.Db(), c); // known already: not stored twice
    EXPECT_EQ(Q("select count(*) from CLIENTS"), "1");
    EXPECT_EQ(FindClient(t.session.Db(), "BG12345678")->firm, "Фирма ООД");
    // A tax number containing an apostrophe simply finds nothing.
    EXPECT_FALSE(FindClient(t.session.Db(), "BG0'").has_value());

    t.Ring("3800001000012");
    const std::size_t before = till.Emulator().JournalText().size();
    ClosingInput input;
    input.customer = c;
    ASSERT_TRUE(t.session.Close(input).printed);
    const std::string paper = tilltest::PaperSince(till, before);
    // "Петър Петров" is the session's operator, not the customer.
    for (const char* expected : {"BG12345678", "Петър Петров", "Фирма ООД", "ФАКТУРА"})
        EXPECT_NE(paper.find(expected), std::string::npos) << expected << "\n" << paper;
    EXPECT_TRUE(t.errors.empty()) << t.errors.front();

    // Nine characters, one fewer than the accepted BG12345678, so the data is no longer complete.
    c.taxNumber = "BG1234567"; // nine characters
    EXPECT_FALSE(ClientInfoComplete(c));
}

TEST(Payment, AmountsTendered) {
    const auto D = [](const char* s) { return Decimal::FromString(s); };
    // With a total of 12.40: 20 stays 20, 11.99 becomes the total, and 12.10 is kept because its
    // whole part equals the total's.
    EXPECT_EQ(PaymentWindowAmount(D("20"), D("12.40")), D("20"));
    EXPECT_EQ(PaymentWindowAmount(D("11.99"), D("12.40")), D("12.40"));
    EXPECT_EQ(PaymentWindowAmount(D("12.10"), D("12.40")), D("12.10")); // same whole part
    // An amount below the total, or no amount at all, gives the total; 50 stays 50.
    EXPECT_EQ(AmountTendered(D("12.40"), D("12.10")), D("12.40"));
    EXPECT_EQ(AmountTendered(D("12.40"), std::nullopt), D("12.40"));
    EXPECT_EQ(AmountTendered(D("12.40"), D("50")), D("50"));
}

// What the payment window takes: an amount the printer can be paid with, or a message.
TEST(Payment, TypedAmounts) {
    const struct {
        const char* typed;
        const char* paid; // nullptr: refused with `refusal`
        const char* refusal;
    } cases[] = {
        {"20", "20.00", nullptr},
        {"20,50", "20.50", nullptr},
        {"5", "12.40", nullptr}, // below the total: the total
        {"999999.99", "999999.99", nullptr},
        {"1000000", nullptr, text::AmountTooLarge},
        {"99999999999999999999999", nullptr, text::BadAmount},
        {"-50", nullptr, text::NegativeAmount},
        {"abc", nullptr, text::BadAmount},
        {"12a", nullptr, text::BadAmount},
        {"", nullptr, text::BadAmount},
    };
    for (const auto& c : cases) {
        // Against a total of 12.40: a comma works as the decimal point, "5" is raised to the
        // total, and 999999.99 is the largest accepted value. Too many digits is a bad amount, not
        // one that is too large.
        const PaymentEntry e = ReadPayment(c.typed, Decimal::FromString("12.40"));
        if (c.paid) {
            ASSERT_TRUE(e.amount) << c.typed;
            EXPECT_EQ(e.amount->ToString(2), c.paid) << c.typed;
        } else {
            EXPECT_FALSE(e.amount) << c.typed;
            EXPECT_STREQ(e.refusal, c.refusal) << c.typed;
        }
    }
}

// Two tills on one Firebird server sell the same articles at the same moment, many times.
TEST(TwoTills, SellingTheSameArticlesAtOnceLosesNothing) {
    // Runs only when a server address is configured for this run.
    if (!shoptest::ServerAddress()) GTEST_SKIP() << "No Firebird server for this run";
    tilltest::TestTill till(shoptest::Engine::Server);
    const auto a = till.AddArticle({"1", "A-1", "Мляко", "1.99", "Б", std::nullopt, "1000"});
    const auto b = till.AddArticle({"2", "A-2", "Кифла", "0.45", "Б", "5", "1000"});
    constexpr int kReceipts = 30;
    TillSettings settings = till.Settings();
    // ScanAddsOne is set on a copy of the settings, not as a "tuning.ini" line.
    settings.scanAddsOne = true;

    // Each thread has its own connection, receipt and operator. Every receipt is one milk and two
    // rolls.
    auto work = [&](int tillNumber) {
        auto db = till.Connect();
        Receipt receipt;
        ReceiptEntry entry(db, settings, receipt);
        OperatorContext op;
        op.number = tillNumber;
        op.name = "Каса " + std::to_string(tillNumber);
        for (int i = 0; i < kReceipts; ++i) {
            entry.EnterText("1");
            entry.EnterText("2");
            entry.EnterText("2");
            // fiscal false: the receipts are booked without a printer.
            BookReceipt(db, receipt, op, settings, false);
            receipt.Clear();
        }
    };
    std::thread first(work, 1);
    std::thread second(work, 2);
    first.join();
    second.join();

    // 1000 - 60 milk = 940, and 1000 - 120 rolls = 880.
    EXPECT_EQ(till.Stock(a), Decimal(1000 - 2 * kReceipts, 0));
    EXPECT_EQ(till.Stock(b), Decimal(1000 - 4 * kReceipts, 0));
    // Each receipt its own number, shared with no other. A booking repeated whole after a
    // conflict has drawn a number from the generator already, which no rollback returns: the
    // numbers may leave a gap under load, never a clash.
    EXPECT_EQ(till.Scalar("select count(distinct BON_NUMBER) || '/' || count(*) from RETAILS"),
              "60/120");
    // No receipt number has other than two rows, so no two receipts share a number.
    EXPECT_EQ(till.Scalar("select count(*) from (select BON_NUMBER from RETAILS group by "
                          "BON_NUMBER having count(*) <> 2)"),
              "0");
    // Both tills booked into the same single period.
    EXPECT_EQ(till.Scalar("select count(*) from REPORTS"), "1");
    // 2 x 30 receipts of 1.99 + 2 x 0.45 less 5 % (0.90 - 0.045, which the printer makes 0.85)
    EXPECT_EQ(till.Scalar("select REPORT from REPORTS"), "170.40");
    // 60 + 120 = 180 pieces sold, in one movement row per article.
    EXPECT_EQ(till.Scalar("select sum(SOLDED) || '/' || count(*) from AVAILABILITY_TEMP"),
              "180.000/2");
}
