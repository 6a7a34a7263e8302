// The printer behind the protocol: what a receipt puts on paper, the tax letters it takes, and
// answers in the layouts the client's readers take apart.
#include "EmulatorProcess.h"
#include "RawClient.h"

#include <gtest/gtest.h>

namespace fpemu_test {
namespace {

namespace fs = std::filesystem;

// Command bytes for the printer commands used below; those shared with FrameProtocolTest.cpp have
// the same values there.
constexpr std::uint8_t kClearDisplay = 0x21;
constexpr std::uint8_t kDisplayLower = 0x23;
constexpr std::uint8_t kOpenNonFiscal = 0x26;
constexpr std::uint8_t kCloseNonFiscal = 0x27;
constexpr std::uint8_t kNonFiscalText = 0x2A;
constexpr std::uint8_t kHeaderFooter = 0x2B;
constexpr std::uint8_t kPaperFeed = 0x2C;
constexpr std::uint8_t kPaperCut = 0x2D;
constexpr std::uint8_t kDisplayUpper = 0x2F;
constexpr std::uint8_t kOpenReceipt = 0x30;
constexpr std::uint8_t kSale = 0x31;
constexpr std::uint8_t kTaxesByPeriod = 0x32;
constexpr std::uint8_t kSubtotal = 0x33;
constexpr std::uint8_t kItemSale = 0x34;
constexpr std::uint8_t kPayment = 0x35;
constexpr std::uint8_t kCloseReceipt = 0x38;
constexpr std::uint8_t kClientInfo = 0x39;
constexpr std::uint8_t kSetDateTime = 0x3D;
constexpr std::uint8_t kGetDateTime = 0x3E;
constexpr std::uint8_t kLastRecord = 0x40;
constexpr std::uint8_t kDailyTaxes = 0x41;
constexpr std::uint8_t kMemoryReview = 0x42;
constexpr std::uint8_t kDailySums = 0x43;
constexpr std::uint8_t kFreeRecords = 0x44;
constexpr std::uint8_t kDailyReport = 0x45;
constexpr std::uint8_t kServiceMoney = 0x46;
constexpr std::uint8_t kCloseStatus = 0x4C;
constexpr std::uint8_t kSumsByPeriod = 0x4F;
constexpr std::uint8_t kDiagnosticInfo = 0x5A;
constexpr std::uint8_t kSetTaxes = 0x60;
constexpr std::uint8_t kGetTaxes = 0x61;
constexpr std::uint8_t kSetTaxNumber = 0x62;
constexpr std::uint8_t kGetTaxNumber = 0x63;
constexpr std::uint8_t kDisplayBoth = 0x64;
constexpr std::uint8_t kSetPassword = 0x65;
constexpr std::uint8_t kSetOperatorName = 0x66;
constexpr std::uint8_t kReceiptInfo = 0x67;
constexpr std::uint8_t kOpenDrawer = 0x6A;
constexpr std::uint8_t kItemDatabase = 0x6B;
constexpr std::uint8_t kExtraDailyInfo = 0x6E;
constexpr std::uint8_t kOperatorInfo = 0x70;
constexpr std::uint8_t kLastDocument = 0x71;

// Error number passed to TReply::Has. Under the n / 10, n % 10 mapping, it is status byte 1, bit
// 1.
constexpr int kNotAllowed = 11;

// "dd-mm-yy hh:nn:ss" of the printer's clock turned into "ddmmyy".
std::string PrinterDate(TRawClient& client) {
    const std::string now = client.Exchange(kGetDateTime).data;
    // Takes the day, month and year pairs and skips the separators. "01-02-30 10:20:00" becomes
    // "010230".
    return now.substr(0, 2) + now.substr(3, 2) + now.substr(6, 2);
}

// Each piece must appear in the text after the previous one.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& pieces) {
    // The search for each piece starts after the end of the previous match, so a text that occurs
    // twice, like "10.56" below, needs two occurrences.
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        const std::size_t found = text.find(piece, at);
        // A fatal assertion in a void helper returns only from the helper. After the first missing
        // piece, the rest are not searched, and the calling test goes on.
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << piece << "\n" << text;
        at = found + piece.size();
    }
}

// A full receipt is printed and then read back from the journal as text. The requests carry
// encoded bytes, so the emulator must decode both encodings it is sent.
TEST(PrinterModel, FiscalReceiptIsPrintedOnTheJournalAsAPersonReadsIt) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    ASSERT_TRUE(client.Exchange(kHeaderFooter, "0" + PrinterCodePage("МАГАЗИН ЛЕВСКИ")).Ok());
    // The second field is the operator's password, as the operator checks in the settings test
    // show. The journal later shows this operator as "3" and the open command's last field as
    // "КАСА 2".
    ASSERT_TRUE(client.Exchange(kSetOperatorName, "3,7392," + PrinterCodePage("Иван Петров")).Ok());
    ASSERT_TRUE(client.Exchange(kOpenReceipt, "3,7392,2").Ok());
    // Texts in the printer code page and in plain Windows-1251, tax letters likewise.
    ASSERT_TRUE(client
                    .Exchange(kSale, PrinterCodePage("Хляб") + "\n" + PrinterCodePage("бял") +
                                         "\t\x81+1.50*2.000")
                    .Ok());
    // \xC0 is Windows-1251 А. The ",-10.00" suffix is a percentage discount: 10% of 8.40 is 0.84,
    // so the subtotal is 3.00 + 7.56 = 10.56.
    ASSERT_TRUE(client.Exchange(kSale, Win1251("Сирене") + "\t\xC0+8.40,-10.00").Ok());
    ASSERT_TRUE(client.Exchange(kSubtotal, "10").Ok());
    // The text before the tab labels the payment. P pays cash, shown as "В БРОЙ", so the change is
    // 20.00 − 10.56 = 9.44.
    ASSERT_TRUE(client.Exchange(kPayment, PrinterCodePage("Общо") + "\tP+20.00").Ok());
    ASSERT_TRUE(client.Exchange(kCloseReceipt).Ok());

    ExpectInOrder(emulator.JournalText(), {"МАГАЗИН ЛЕВСКИ",
                                           "3 Иван Петров",
                                           "КАСА 2",
                                           "Хляб",
                                           "бял",
                                           "2.000 x 1.50",
                                           "3.00 Б",
                                           "Сирене",
                                           "1.000 x 8.40",
                                           "8.40 А",
                                           "ОТСТЪПКА -10.00%",
                                           "-0.84",
                                           "ПОДСУМА",
                                           "10.56",
                                           "Общо",
                                           "ОБЩА СУМА",
                                           "10.56",
                                           "В БРОЙ",
                                           "20.00",
                                           "РЕСТО",
                                           "9.44",
                                           "ФБ № 0000001",
                                           "ФИСКАЛЕН БОН"});
}

TEST(PrinterModel, TaxLettersAreTakenInEveryFormAClientSends) {
    struct TLetter {
        const char* form;
        char byte;
        int group; // 0 = A
    };
    // Each byte is one way of writing a tax letter, and all forms of one letter must land in the
    // same group. Latin A and Windows-1251 А both give group 0.
    const TLetter letters[] = {
        {"Latin A", 'A', 0}, {"Windows-1251 Б", '\xC1', 1}, {"code page В", '\x82', 2},
        {"Latin D", 'D', 3}, {"Windows-1251 А", '\xC0', 0}, {"code page Г", '\x83', 3},
        {"Latin E", 'E', 4}, {"Windows-1251 И", '\xC8', 8}, {"code page И", '\x88', 8},
    };
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    ASSERT_TRUE(client.Exchange(kOpenReceipt, "1,0000,1").Ok());
    std::array<double, 9> expected{};
    double price = 1.00;
    for (const TLetter& letter : letters) {
        SCOPED_TRACE(letter.form);
        std::string data = "Item\t";
        data += letter.byte;
        // to_string of an int yields "1", so the first request reads "Item\tA+1.00".
        data += "+" + std::to_string(static_cast<int>(price)) + ".00";
        EXPECT_TRUE(client.Exchange(kSale, data).Ok());
        // Prices run 1..9. A gets 1 + 5 = 6, D gets 4 + 6 = 10, and group 8 gets 8 + 9 = 17.
        expected[static_cast<std::size_t>(letter.group)] += price;
        price += 1.00;
    }
    // A payment with no amount settles the whole amount due; without that, the close would be
    // refused as unpaid.
    ASSERT_TRUE(client.Exchange(kPayment, "\tP").Ok());
    ASSERT_TRUE(client.Exchange(kCloseReceipt).Ok());

    const std::string taxes = client.Exchange(kDailyTaxes).data;
    // Field 1 is the day's total, 1 + 2 + … + 9 = 45. Fields 2..10 hold groups A..I in order.
    EXPECT_DOUBLE_EQ(AmountField(taxes, 1), 45.00);
    for (int group = 0; group < 9; ++group)
        EXPECT_DOUBLE_EQ(AmountField(taxes, group + 2), expected[static_cast<std::size_t>(group)])
            << "group " << char('A' + group);
}

TEST(PrinterModel, SettingsReadBackInTheLayoutTheClientReads) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());

    ASSERT_TRUE(client.Exchange(kSetDateTime, "01-02-30 10:20:00").Ok());
    // Only the first 14 characters are compared, since the seconds may have moved on between the
    // two commands.
    EXPECT_EQ(client.Exchange(kGetDateTime).data.substr(0, 14), "01-02-30 10:20");

    const TReply set = client.Exchange(kSetTaxes, "10,20,05,09");
    ASSERT_TRUE(set.Ok());
    const std::string taxes = client.Exchange(kGetTaxes).data;
    // The four rates come back as two digits each at offsets 0, 3, 6 and 9, so "05" reads as 5.
    EXPECT_EQ(DigitsAt(taxes, 0, 2), 10);
    EXPECT_EQ(DigitsAt(taxes, 3, 2), 20);
    EXPECT_EQ(DigitsAt(taxes, 6, 2), 5);
    EXPECT_EQ(DigitsAt(taxes, 9, 2), 9);
    // Two digits at 1, 4, 7 and 10, the day they were set at 13.
    const std::string period = client.Exchange(kTaxesByPeriod).data;
    ASSERT_GE(period.size(), 19u);
    EXPECT_NE(period[0], 'F');
    EXPECT_EQ(DigitsAt(period, 1, 2), 10);
    EXPECT_EQ(DigitsAt(period, 10, 2), 9);
    // The set date in "ddmmyy" form, matching the clock set above: "01-02-30" becomes "010230".
    EXPECT_EQ(period.substr(13, 6), "010230");

    ASSERT_TRUE(client.Exchange(kSetTaxNumber, "BG123456789").Ok());
    // The tax number comes back as field 1 of the reply.
    EXPECT_EQ(Field(client.Exchange(kGetTaxNumber).data, 1), "BG123456789");

    // Operators: no password until one is set, then only that one.
    ASSERT_TRUE(client.Exchange(kSetPassword, "2,,4321").Ok());
    // Once a password is set, the default "0000" is refused with the not-allowed error.
    EXPECT_TRUE(client.Exchange(kSetOperatorName, "2,0000,X").Has(kNotAllowed));
    ASSERT_TRUE(client.Exchange(kSetOperatorName, "2,4321," + PrinterCodePage("Мария")).Ok());
    // Field 6 of the operator information holds the name exactly as it was sent.
    EXPECT_EQ(Field(client.Exchange(kOperatorInfo, "2").data, 6), PrinterCodePage("Мария"));

    // Rates change only between two days.
    ASSERT_TRUE(client.Exchange(kOpenReceipt, "2,4321,1").Ok());
    ASSERT_TRUE(client.Exchange(kSale, "Item\tA+3.00").Ok());
    ASSERT_TRUE(client.Exchange(kPayment, "\tP").Ok());
    ASSERT_TRUE(client.Exchange(kCloseReceipt).Ok());
    // After a receipt the day has turnover, so a rate change is refused until the daily closure.
    EXPECT_TRUE(client.Exchange(kSetTaxes, "10,20,05,09").Has(kNotAllowed));
    const std::string info = client.Exchange(kOperatorInfo, "2").data;
    EXPECT_EQ(Field(info, 1), "1");
    // Field 1 reads 1 and field 2 reads "1;3.00", matching the one receipt with its 3.00 sale.
    EXPECT_EQ(Field(info, 2), "1;3.00");
}

TEST(PrinterModel, ReceiptInformationFollowsSalesVoidsAndPayments) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    // The extra ",I" makes the receipt an invoice, shown in the journal as "ФАКТУРА". Fields 1 and
    // 2 of the reply both read 1.
    const TReply open = client.Exchange(kOpenReceipt, "1,0000,1,I");
    ASSERT_TRUE(open.Ok());
    EXPECT_EQ(Field(open.data, 1), "1");
    EXPECT_EQ(Field(open.data, 2), "1");
    ASSERT_TRUE(client.Exchange(kSale, "Item\tA+2.00*3.000").Ok());
    ASSERT_TRUE(client.Exchange(kSale, "Item\tB+1.00").Ok());
    // A negative amount voids a previous sale. B+1.00 and then B−1.00 cancel each other, leaving
    // 2.00 × 3.000 = 6.00 in A.
    ASSERT_TRUE(client.Exchange(kSale, "Item\tB-1.00").Ok());
    // Group C has no sales to void, so this is refused and is not counted as a line.
    EXPECT_TRUE(client.Exchange(kSale, "Item\tC-1.00").Has(kNotAllowed)) << "void beyond sales";

    const std::string status = client.Exchange(kCloseStatus, "T").data;
    EXPECT_EQ(DigitsAt(status, 0, 1), 1);
    // The receipt is open, with three lines: the void counts as a line but the refused sale does
    // not. The total is 6.00, and 0.00 is paid.
    EXPECT_EQ(DigitsAt(status, 2, 4), 3);
    EXPECT_DOUBLE_EQ(AmountField(status, 3), 6.00);
    EXPECT_DOUBLE_EQ(AmountField(status, 4), 0.00);

    const std::string current = client.Exchange(kReceiptInfo).data;
    EXPECT_EQ(current[0], '1');
    EXPECT_DOUBLE_EQ(AmountField(current, 2), 6.00);
    EXPECT_DOUBLE_EQ(AmountField(current, 3), 0.00);
    EXPECT_EQ(Field(current, 6), "1");
    EXPECT_EQ(Field(current, 7), "1");

    // The answer is a letter and an amount in hundredths. C+3.00 leaves "D300" still due, then
    // cash of 10.00 against 3.00 gives "R700" change.
    EXPECT_EQ(client.Exchange(kPayment, "\tC+3.00").data, "D300");
    EXPECT_EQ(client.Exchange(kPayment, "\tP+10.00").data, "R700");
    // The first character flips from 1 to 0 once the receipt is fully paid.
    EXPECT_EQ(client.Exchange(kReceiptInfo).data[0], '0');
    ASSERT_TRUE(
        client.Exchange(kClientInfo, "BG1\tSeller\tReceiver\tClient\t123\tAddress 1\nAddress 2")
            .Ok());
    ASSERT_TRUE(client.Exchange(kCloseReceipt).Ok());

    const std::string taxes = client.Exchange(kDailyTaxes).data;
    EXPECT_DOUBLE_EQ(AmountField(taxes, 1), 6.00);
    EXPECT_DOUBLE_EQ(AmountField(taxes, 2), 6.00);
    // The void leaves group B at 0.00.
    EXPECT_DOUBLE_EQ(AmountField(taxes, 3), 0.00);
    const std::string sums = client.Exchange(kDailySums).data;
    // Field 1 counts both sale lines, 6.00 + 1.00 = 7.00, and field 2 the 1.00 voided.
    EXPECT_DOUBLE_EQ(AmountField(sums, 1), 7.00);
    EXPECT_DOUBLE_EQ(AmountField(sums, 2), 1.00);
    EXPECT_EQ(Field(sums, 4), "1");
    EXPECT_EQ(Field(sums, 5), "1");
    const std::string extra = client.Exchange(kExtraDailyInfo).data;
    // Cash 10.00 less 7.00 change leaves 3.00.
    EXPECT_DOUBLE_EQ(AmountField(extra, 1), 3.00) << "cash less change";
    EXPECT_DOUBLE_EQ(AmountField(extra, 4), 3.00) << "cheque";
    EXPECT_EQ(Field(extra, 5), "1");
    EXPECT_EQ(Field(extra, 6), "1");
    EXPECT_EQ(client.Exchange(kLastDocument).data, "1");
    ExpectInOrder(emulator.JournalText(),
                  {"ФАКТУРА № 0000000001", "СТОРНО", "ЧЕК", "3.00", "В БРОЙ", "10.00", "РЕСТО",
                   "7.00", "КУПУВАЧ: Client", "Address 2", "ФАКТУРА - ФИСКАЛЕН БОН"});
}

TEST(PrinterModel, DailyClosureGoesIntoTheFiscalMemory) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    ASSERT_TRUE(client.Exchange(kOpenReceipt, "1,0000,1").Ok());
    ASSERT_TRUE(client.Exchange(kSale, "Item\tB+2.50").Ok());
    // A payment of type N closes the receipt while leaving its 2.50 reported as unpaid in daily
    // sums field 3.
    ASSERT_TRUE(client.Exchange(kPayment, "\tN").Ok());
    ASSERT_TRUE(client.Exchange(kCloseReceipt).Ok());
    EXPECT_DOUBLE_EQ(AmountField(client.Exchange(kDailySums).data, 3), 2.50) << "unpaid";
    ASSERT_TRUE(client.Exchange(kDailyReport, "0").Ok());

    const std::string today = PrinterDate(client);
    const std::string record = client.Exchange(kLastRecord).data;
    EXPECT_EQ(DigitsAt(record, 0, 4), 1);
    EXPECT_DOUBLE_EQ(AmountField(record, 2), 2.50);
    EXPECT_DOUBLE_EQ(AmountField(record, 4), 2.50);
    ASSERT_GE(record.size(), 81u);
    // Bytes 75..80 hold the closure date in the same "ddmmyy" form that PrinterDate builds.
    EXPECT_EQ(record.substr(75, 6), today);

    // Asks for fiscal memory record "0001", the one the closure just wrote.
    const std::string review = client.Exchange(kMemoryReview, "0001").data;
    EXPECT_DOUBLE_EQ(AmountField(review, 1), 2.50);
    EXPECT_DOUBLE_EQ(AmountField(review, 2), 2.50);
    // Four digits at offset 0 give the count of free records left after one closure.
    EXPECT_EQ(DigitsAt(client.Exchange(kFreeRecords).data, 0, 4), 1824);

    // A period from today to today covers the new record, so the answer starts with 'P' and
    // carries its 2.50.
    const std::string sums = client.Exchange(kSumsByPeriod, today + "," + today).data;
    ASSERT_FALSE(sums.empty());
    EXPECT_EQ(sums[0], 'P');
    EXPECT_DOUBLE_EQ(AmountField(sums, 2), 2.50);
    EXPECT_DOUBLE_EQ(AmountField(sums, 4), 2.50);
    // The range "010100" to "020100" holds no record, so the answer must not start with 'P'.
    EXPECT_NE(client.Exchange(kSumsByPeriod, "010100,020100").data.substr(0, 1), "P");

    // The closure clears the day's totals.
    EXPECT_DOUBLE_EQ(AmountField(client.Exchange(kDailyTaxes).data, 1), 0.00);
    // Field 5 moves on to 2 after the closure, where it read 1 before.
    EXPECT_EQ(Field(client.Exchange(kExtraDailyInfo).data, 5), "2");
}

TEST(PrinterModel, ServiceMoneyAndTheItemDatabase) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    const std::string in = client.Exchange(kServiceMoney, "100.00").data;
    EXPECT_EQ(in[0], 'P');
    EXPECT_DOUBLE_EQ(AmountField(in, 2), 100.00);
    EXPECT_DOUBLE_EQ(AmountField(in, 3), 100.00);
    // Taking out 150.00 with only 100.00 in the drawer is refused with 'F'.
    EXPECT_EQ(client.Exchange(kServiceMoney, "-150.00").data[0], 'F');
    const std::string out = client.Exchange(kServiceMoney, "-40.00").data;
    // 100.00 − 40.00 leaves 60.00 in field 2, and field 4 records the 40.00 taken out.
    EXPECT_DOUBLE_EQ(AmountField(out, 2), 60.00);
    EXPECT_DOUBLE_EQ(AmountField(out, 4), 40.00);

    EXPECT_EQ(client
                  .Exchange(kItemDatabase, "P\xC1"
                                           "12,3.50," +
                                               Win1251("Мляко"))
                  .data,
              "P");
    const std::string item = client.Exchange(kItemDatabase, "R12").data;
    EXPECT_EQ(Field(item, 1), "P");
    EXPECT_EQ(Field(item, 3), "\xC1");
    EXPECT_EQ(Field(item, 4), "3.50");
    EXPECT_EQ(Field(item, 6), Win1251("Мляко"));
    // "F" returns the first item, whose number is in field 2. "N" then answers 'F' because no
    // further item exists.
    EXPECT_EQ(Field(client.Exchange(kItemDatabase, "F").data, 2), "12");
    EXPECT_EQ(client.Exchange(kItemDatabase, "N").data, "F");

    ASSERT_TRUE(client.Exchange(kOpenReceipt, "1,0000,1").Ok());
    ASSERT_TRUE(client.Exchange(kItemSale, "S12*2").Ok());
    // Selling item 12 twice at 3.50 gives 7.00 in field 3.
    EXPECT_DOUBLE_EQ(AmountField(client.Exchange(kReceiptInfo).data, 3), 7.00);
    EXPECT_EQ(client.Exchange(kItemDatabase, "C12,4.00").data, "P");
    // Item 13 was never programmed, so deleting it fails; item 12 is deleted and can no longer be
    // read.
    EXPECT_EQ(client.Exchange(kItemDatabase, "D13").data, "F");
    EXPECT_EQ(client.Exchange(kItemDatabase, "D12").data, "P");
    EXPECT_EQ(client.Exchange(kItemDatabase, "R12").data, "F");
}

TEST(PrinterModel, NonFiscalReceiptDisplayPaperAndDiagnostics) {
    TEmulatorProcess emulator;
    TRawClient client(emulator.Link());
    const TReply open = client.Exchange(kOpenNonFiscal);
    ASSERT_TRUE(open.Ok());
    EXPECT_EQ(open.data, "0001");
    ASSERT_TRUE(client.Exchange(kNonFiscalText, PrinterCodePage("Служебен текст")).Ok());
    // A second open while one is already open is refused, and the answer still carries the open
    // document's number 1.
    const TReply twice = client.Exchange(kOpenNonFiscal);
    EXPECT_TRUE(twice.Has(kNotAllowed));
    EXPECT_EQ(DigitsAt(twice.data, 0, 4), 1);
    EXPECT_EQ(DigitsAt(client.Exchange(kCloseNonFiscal).data, 0, 4), 1);

    ASSERT_TRUE(client.Exchange(kPaperFeed, "\x33").Ok());
    const TReply cut = client.Exchange(kPaperCut);
    EXPECT_TRUE(cut.Ok());
    // Cutting the paper sends SYN bytes before its answer, as the daily report does.
    EXPECT_GT(cut.syns, 0);
    ExpectInOrder(emulator.JournalText(), {"СЛУЖЕБЕН БОН", "Служебен текст", "\n\n\n\n", "cut"});

    ASSERT_TRUE(
        client.Exchange(kDisplayBoth, PrinterCodePage("Дължима Сума: 12.50 Благодарим!")).Ok());
    // The 40 characters are split into two display lines of 20. The upper line "Дължима Сума:
    // 12.50 " keeps its trailing space, and each line ends with a newline in the file.
    EXPECT_EQ(FileText(emulator.Display()), "Дължима Сума: 12.50 \nБлагодарим!\n");
    ASSERT_TRUE(client.Exchange(kDisplayUpper, "ABC").Ok());
    ASSERT_TRUE(client.Exchange(kDisplayLower, Win1251("Каса")).Ok());
    EXPECT_EQ(FileText(emulator.Display()), "ABC\nКаса\n");
    ASSERT_TRUE(client.Exchange(kClearDisplay).Ok());
    // Clearing leaves the two lines empty.
    EXPECT_EQ(FileText(emulator.Display()), "\n\n");
    EXPECT_TRUE(client.Exchange(kOpenDrawer, "5").Ok());

    // Read by position: version (6 characters with the checksum asked for, else 4), 13 of date
    // and time, one skipped, 4 of checksum.
    const std::string withChecksum = client.Exchange(kDiagnosticInfo, "1").data;
    const std::string without = client.Exchange(kDiagnosticInfo, "0").data;
    ASSERT_GE(withChecksum.size(), 24u);
    ASSERT_GE(without.size(), 22u);
    // The 13 date-and-time characters start at 6 or 4 depending on the version length, and the
    // checksum follows one character later at 20 or 18.
    EXPECT_EQ(withChecksum.substr(6, 13), without.substr(4, 13));
    EXPECT_EQ(withChecksum.substr(20, 4), without.substr(18, 4));
}

TEST(PrinterModel, SerbianFirmwareAnswersNineGroupsWithDecimalPoints) {
    TEmulatorProcess::TSettings settings;
    settings.arguments = {"--firmware", "3"};
    TEmulatorProcess emulator(settings);
    TRawClient client(emulator.Link());
    // This firmware separates operator and password with ';' in the open request.
    ASSERT_TRUE(client.Exchange(kOpenReceipt, "1;0000,1").Ok());
    ASSERT_TRUE(client.Exchange(kSale, "Item\tE+1.25").Ok());
    const std::string subtotal = client.Exchange(kSubtotal, "1").data;
    EXPECT_EQ(Field(subtotal, 1), "P");
    EXPECT_EQ(Field(subtotal, 2), "1.25");
    // With nine groups in fields 3..11, group E lands in field 7. Amounts carry decimal points,
    // not hundredths.
    EXPECT_EQ(Field(subtotal, 7), "1.25");
    EXPECT_EQ(Field(subtotal, 11), "0.00");
    // The payment is sent without the leading tab used by the other firmwares.
    ASSERT_TRUE(client.Exchange(kPayment, "P1.25").Ok());
    ASSERT_TRUE(client.Exchange(kCloseReceipt).Ok());

    const std::string report = client.Exchange(kDailyReport, "0NA").data;
    EXPECT_EQ(Field(report, 1), "1");
    EXPECT_EQ(Field(report, 2), "1.25");
    EXPECT_EQ(Field(report, 7), "1.25");
    EXPECT_EQ(Field(report, 11), "0.00");
    // Field 12 is empty, so the report stops after the ninth group.
    EXPECT_EQ(Field(report, 12), "");
}

TEST(PrinterModel, KenyanFirmwareAnswersFiveGroupsInItsOwnLayouts) {
    TEmulatorProcess::TSettings settings;
    settings.arguments = {"--firmware", "4"};
    TEmulatorProcess emulator(settings);
    TRawClient client(emulator.Link());
    // A fresh emulator on this firmware starts with these four rates.
    EXPECT_EQ(client.Exchange(kGetTaxes).data, "16.00,8.00,0.00,0.00");
    const std::string today = PrinterDate(client);
    // The period reply runs 'P', the rates, then the date set in "ddmmyy".
    EXPECT_EQ(client.Exchange(kTaxesByPeriod).data, "P16.00,8.00,0.00,0.00," + today);

    ASSERT_EQ(client.Exchange(kOpenReceipt, "1,0000,1").data, "1,1");
    ASSERT_TRUE(client.Exchange(kSale, "Item\tE+1.25*2.000").Ok());
    // A sixth letter is refused with error 0 in this firmware.
    EXPECT_TRUE(client.Exchange(kSale, "Item\tF+1.25*1.000").Has(0)) << "five groups only";
    // Amounts here are in hundredths: 1.25 × 2.000 = 250 sits in the fifth group and in the total.
    EXPECT_EQ(client.Exchange(kSubtotal, "00").data, "250,0,0,0,0,250");
    EXPECT_EQ(client.Exchange(kReceiptInfo).data, "1,0,0,0,0,250") << "no invoice fields";
    EXPECT_EQ(client.Exchange(kCloseStatus).data, "1,0001,250,0") << "tender always sent";
    // 5.00 paid against 2.50 gives 250 change.
    EXPECT_EQ(client.Exchange(kPayment, "\tP+5.00").data, "R250");
    ASSERT_EQ(client.Exchange(kCloseReceipt).data, "1,1");
    EXPECT_EQ(client.Exchange(kDailyTaxes).data, "0,0,0,0,250");
    // The counter reads 0002 after the one fiscal receipt.
    EXPECT_EQ(client.Exchange(kOpenNonFiscal).data, "0002,0");
    ASSERT_TRUE(client.Exchange(kCloseNonFiscal).Ok());

    // Lines in decimal with the paper to feed; no line count is a mistake.
    EXPECT_TRUE(client.Exchange(kPaperFeed, "99,2").Ok());
    // A count of zero lines is refused with error 0.
    EXPECT_TRUE(client.Exchange(kPaperFeed, "0").Has(0));

    // "N" keeps the operators' counters through the closure; without it they are cleared.
    EXPECT_EQ(client.Exchange(kDailyReport, "0N").data, "0001,250,0,0,0,0,250");
    // Operator 1 still shows its one receipt after the "0N" closure.
    EXPECT_EQ(Field(client.Exchange(kOperatorInfo, "1").data, 1), "1");
    EXPECT_EQ(client.Exchange(kLastRecord).data, "0001,0,0,0,0,250," + today);
    ASSERT_TRUE(client.Exchange(kDailyReport, "0").Ok());
    // After a plain closure the counts and amounts are zero, and only the operator's name is left.
    EXPECT_EQ(client.Exchange(kOperatorInfo, "1").data, "0,0;0.00,0;0.00,0;0.00,0;0.00,Operator 1");

    // A month ("mmyy") or a year ("yy") of the fiscal memory.
    EXPECT_TRUE(client.Exchange(kSumsByPeriod, today.substr(2)).Ok());
    EXPECT_TRUE(client.Exchange(kSumsByPeriod, today.substr(4)).Ok());
    // Field 1 of the diagnostic answer must be exactly this string.
    EXPECT_EQ(Field(client.Exchange(kDiagnosticInfo, "1").data, 1), "KE1.00 10Jan25 12:00");
}

TEST(PrinterModel, WindowModeServesLikeTheHeadlessOne) {
    TEmulatorProcess::TSettings settings;
    settings.arguments = {"--window"};
    // Qt's offscreen platform lets window mode run with no display attached.
    settings.environment = {"QT_QPA_PLATFORM=offscreen"};
    TEmulatorProcess emulator(settings);
    TRawClient client(emulator.Link());
    EXPECT_TRUE(client.Exchange(kDisplayBoth, "Cash Server TAVREN").Ok());
    // The display file must come out as in headless mode.
    EXPECT_EQ(FileText(emulator.Display()), "Cash Server TAVREN\n\n");
    EXPECT_EQ(emulator.Stop(), 0);
    // Window mode must also remove its link when it exits.
    EXPECT_FALSE(fs::exists(fs::symlink_status(emulator.Link())));
}

} // namespace
} // namespace fpemu_test
