// The Kenyan coclass on a private session bus: its registration and contract, the gates on the
// server-wide settings, strict answers as failure status, and a receipt on the emulator in
// Kenyan mode.

#include "AutomationContract.h"
#include "CSFP_KENYA.h"
#include "EmulatorProcess.h"
#include "FakePrinter.h"
#include "PrinterText.h"
#include "SessionBus.h"

#include <QDBusMessage>
#include <QFile>
#include <QXmlStreamReader>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using fpclient::AutomationError;
using fpclient::CSFP_KENYA;
using fptest::FakePrinter;
using fptest::Request;
using fptest::SessionBus;

namespace {

// The COM number FakePrinter links and Init opens.
constexpr int Port = 7;

// The two server-wide settings, written before the first call starts the server.
void WriteSettings(const SessionBus& bus, int firmware, int model) {
    // The text written is INI-style: a [Software] section with two keys whose paths use
    // backslashes.
    QFile registry(QString::fromStdString(bus.Registry().string()));
    ASSERT_TRUE(registry.open(QIODevice::WriteOnly));
    registry.write(QStringLiteral("[Software]\nPLOMAR\\Registrations\\FP7140\\FirmwareType=%1\n"
                                  "PLOMAR\\Registrations\\FP7140\\PrinterModel=%2\n")
                       .arg(firmware)
                       .arg(model)
                       .toUtf8());
}

// A printer that answers each command with data its readers take.
void AnswerReadably(FakePrinter& printer) {
    // Data per command byte; any other command gets an empty answer.
    static const std::map<int, std::string> answers = {
        {0x41, "100,0,0,0,250"},
        {0x6E, "100,200,300,400,5,6"},
        {0x70, "1,2;3.50,0;0,0;0,0;0,Jane"},
        {0x4A, std::string(6, '\x80')},
    };
    printer.SetResponder([](const Request& r, int) {
        const auto it = answers.find(r.command);
        return fptest::AnswerFrame(r, it == answers.end() ? std::string() : it->second);
    });
}

// Command bytes in the order the printer received them.
std::vector<int> Commands(const FakePrinter& printer) {
    std::vector<int> out;
    for (const auto& r : printer.Requests())
        out.push_back(r.command);
    return out;
}

// Returns the AutomationError text, or a fixed phrase when the call raised none; other exceptions
// pass through.
std::string FailureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const AutomationError& e) {
        return e.what();
    }
    return "no failure status";
}

} // namespace

TEST(KenyaAutomation, RegisteredBesideCSFP7140WithItsContractInSlotOrder) {
    SessionBus bus;
    // The private bus finds its services as .service files in its folder.
    const auto service = bus.Folder() / "services" / "FP7140.CSFP_KENYA.service";
    ASSERT_TRUE(std::filesystem::exists(service)) << "REGSERVER writes both activation files";
    EXPECT_NE(fpemu_test::FileText(service).find("Name=FP7140.CSFP_KENYA\nExec="),
              std::string::npos);

    CSFP_KENYA printer(bus.Connect("client"));
    EXPECT_TRUE(printer.ObjectPath().startsWith("/FP7140/CSFP_KENYA/"));
    // Introspection goes through a second client connection to the object's path.
    QDBusMessage call =
        QDBusMessage::createMethodCall("FP7140.CSFP_KENYA", printer.ObjectPath(),
                                       "org.freedesktop.DBus.Introspectable", "Introspect");
    const QDBusMessage reply = bus.Connect("client").call(call);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();

    // Method names of the Kenyan interface in document order, and the slots they claim.
    auto methods = [](const QString& xml, QList<int>* slotNumbers) {
        QStringList names;
        QXmlStreamReader reader(xml);
        bool inside = false;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement) continue;
            // inside changes only at interface start elements, so everything from the Kenyan
            // interface's start until the next interface is read.
            if (reader.name() == u"interface")
                inside = reader.attributes().value("name") == u"FP7140.ICSFP_KENYA";
            if (!inside) continue;
            if (reader.name() == u"method") names << reader.attributes().value("name").toString();
            if (slotNumbers && reader.name() == u"annotation" &&
                reader.attributes().value("name") == u"FP7140.Slot")
                *slotNumbers << reader.attributes().value("value").toInt();
        }
        return names;
    };
    QFile contract(QStringLiteral(KENYA_CONTRACT_XML));
    ASSERT_TRUE(contract.open(QIODevice::ReadOnly));
    QList<int> slotNumbers;
    const QStringList bySlot = methods(QString::fromUtf8(contract.readAll()), &slotNumbers);
    // The contract file lists 35 methods, Init first and GET_OPERATORINFO last.
    ASSERT_EQ(bySlot.size(), 35);
    // Slot annotations, in document order, must count up by one from 7.
    for (int k = 0; k < slotNumbers.size(); ++k)
        EXPECT_EQ(slotNumbers[k], 7 + k) << "slots run without gaps";
    EXPECT_EQ(bySlot.first(), "Init");
    EXPECT_EQ(bySlot.last(), "GET_OPERATORINFO");
    // The live introspection data must list the same methods, in the same order, as the contract
    // file.
    EXPECT_EQ(methods(reply.arguments().at(0).toString(), nullptr).join(' ').toStdString(),
              bySlot.join(' ').toStdString());

    // Unregistering must exit with 0 and remove the files of both coclasses.
    ASSERT_EQ(fptest::RunProgram(FPSERVER_PATH, {"-UNREGSERVER"}), 0);
    EXPECT_FALSE(std::filesystem::exists(service));
    EXPECT_FALSE(std::filesystem::exists(bus.Folder() / "services" / "FP7140.CSFP7140.service"));
}

TEST(KenyaAutomation, OtherFirmwareClosesTheGatesButNotTheCommonCommands) {
    SessionBus bus;
    // Firmware 0 and model 0 close the Kenyan gates; only the commands shared with other firmware
    // still run.
    WriteSettings(bus, 0, 0);
    FakePrinter fake(Port, bus.Ports().string());
    AnswerReadably(fake);
    CSFP_KENYA printer(bus.Connect("client"));

    // Before Init a closed gate still answers; an open one needs the printer object.
    quint8 s[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(printer.GET_STATUS(true, s[0], s[1], s[2], s[3], s[4], s[5]));
    double a = 1, b = 2, c = 3, d = 4, e = 5;
    // The ungated DAILY_TOTALS, by contrast, raises a failure whose text names Init.
    EXPECT_NE(FailureOf([&] { printer.DAILY_TOTALS(a, b, c, d, e); }).find("Init"),
              std::string::npos);

    printer.Init(Port, 115200, 0, 0, 8);
    EXPECT_TRUE(fake.Requests().empty()) << "Init sends nothing";
    EXPECT_FALSE(printer.GET_STATUS(true, s[0], s[1], s[2], s[3], s[4], s[5]));
    EXPECT_EQ((std::array{s[0], s[5]}), (std::array<quint8, 2>{1, 6})) << "values as passed";
    // Each gated call returns false, keeps its outputs and, as the empty request list shows, sends
    // nothing.
    EXPECT_FALSE(printer.GET_TAXES(a, b, c, d));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array{1.0, 2.0, 3.0, 4.0}));
    qint32 all = 0, fiscal = 0;
    EXPECT_FALSE(printer.OPEN_FISCALCHECK(1, QStringLiteral("0000"), 1, all, fiscal));
    EXPECT_FALSE(printer.SellQ(QStringLiteral("X"), {}, 'A', 1, 1, 0));
    double total = 0;
    EXPECT_FALSE(printer.DAILY_REPORT(0, true, all, total, a, b, c, d, e));
    EXPECT_TRUE(fake.Requests().empty());

    EXPECT_TRUE(printer.DAILY_TOTALS(a, b, c, d, e));
    // 0x41 answers 100,0,0,0,250, and the first and last fields read back as 1 and 2.5.
    EXPECT_EQ((std::array{a, e}), (std::array{1.0, 2.5}));
    double cash = 0, credit = 0, debit = 0, cheque = 0;
    qint32 closure = 0, receipt = 0;
    EXPECT_TRUE(printer.GET_DAILYINFOEx(cash, credit, debit, cheque, closure, receipt));
    qint32 receipts = 0, sales = 0, discounts = 0, surcharges = 0, voids = 0;
    double salesSum = 0, discountSum = 0, surchargeSum = 0, voidSum = 0;
    QString name;
    EXPECT_TRUE(printer.GET_OPERATORINFO(1, receipts, sales, salesSum, discounts, discountSum,
                                         surcharges, surchargeSum, voids, voidSum, name));
    EXPECT_EQ(name, "Jane");
    // salesSum and name are read from the 0x70 answer 1,2;3.50,0;0,0;0,0;0,Jane.
    EXPECT_EQ(salesSum, 3.5);
    EXPECT_TRUE(printer.PRINT_DUPLICATE(1));
    EXPECT_TRUE(printer.OPERATORS_REPORT());
    EXPECT_TRUE(printer.ITEMS_REPORT(false));
    EXPECT_TRUE(printer.ADVANCE_PAPER(3, 1));
    EXPECT_TRUE(printer.TRUNCATE_PAPER());
    // The eight ungated calls send one command each, in call order.
    EXPECT_EQ(Commands(fake), (std::vector<int>{0x41, 0x6E, 0x70, 0x6D, 0x69, 0x6F, 0x2C, 0x2D}));
    EXPECT_EQ(fake.Requests().front().sequence, 0x20);
    printer.Init(Port, 115200, 0, 0, 8);
    EXPECT_TRUE(printer.TRUNCATE_PAPER());
    EXPECT_EQ(fake.Requests().back().sequence, 0x20) << "a new Init starts the sequence again";

    // A closed gate leaves the last error of the last exchange alone.
    fake.SetResponder([](const Request& r, int) {
        static const std::uint8_t syntax[6] = {0x21, 0, 0, 0, 0, 0};
        return fptest::AnswerFrame(r.sequence, r.command, {}, syntax);
    });
    EXPECT_FALSE(printer.TRUNCATE_PAPER());
    // GET_STATUS is gated closed and sends nothing, so the message is still the one TRUNCATE_PAPER
    // left.
    EXPECT_FALSE(printer.GET_STATUS(false, s[0], s[1], s[2], s[3], s[4], s[5]));
    EXPECT_EQ(printer.GET_LAST_ERRMSG(), "Syntax error in data");
}

TEST(KenyaAutomation, SalesNeedTheDeskModelAndAnswersMustBeNumbers) {
    SessionBus bus;
    // Firmware 4 opens the firmware gate, but model 1 keeps the sales gate closed.
    WriteSettings(bus, 4, 1);
    FakePrinter fake(Port, bus.Ports().string());
    // Every answer carries 12,x, whose second field is not an integer.
    fake.AnswerWith("12,x");
    CSFP_KENYA printer(bus.Connect("client"));
    printer.Init(Port, 115200, 0, 0, 8);
    EXPECT_FALSE(printer.SellQ(QStringLiteral("X"), {}, 'A', 1, 1, 0));
    EXPECT_FALSE(printer.SELL_EX(QStringLiteral("X"), 'A', 1, 1, 0));
    // Both sales are refused without reaching the printer.
    EXPECT_TRUE(fake.Requests().empty());

    // The firmware gate alone is open, so the receipt is opened; its answer does not read.
    qint32 all = 5, fiscal = 5;
    // The parse failure comes out as an AutomationError after the 0x30 exchange, while the
    // exchange's own error message stays empty.
    EXPECT_EQ(
        FailureOf([&] { printer.OPEN_FISCALCHECK(1, QStringLiteral("0000"), 1, all, fiscal); }),
        "'x' is not a valid integer value");
    EXPECT_EQ(Commands(fake), (std::vector<int>{0x30}));
    EXPECT_EQ(printer.GET_LAST_ERRMSG(), "") << "the exchange itself went well";

    CSFP_KENYA elsewhere(bus.Connect("client"));
    // Port 99 has no link, so the first command fails to open the line, and that text reaches the
    // client as the failure status.
    elsewhere.Init(99, 9600, 0, 0, 8);
    EXPECT_EQ(FailureOf([&] { elsewhere.TRUNCATE_PAPER(); }), "Error openning.");
}

namespace {

// The server in front of the emulator running the Kenyan firmware.
class KenyanTill : public ::testing::Test {
  protected:
    // Starts the emulator with firmware type 4.
    static fpemu_test::TEmulatorProcess::TSettings Kenyan() {
        fpemu_test::TEmulatorProcess::TSettings settings;
        settings.arguments = {"--firmware", "4"};
        return settings;
    }

    // emulator is declared before bus, so it is built first and bus can take its ports folder.
    fpemu_test::TEmulatorProcess emulator{Kenyan()};
    SessionBus bus{emulator.Ports()};
    std::unique_ptr<CSFP_KENYA> printer;

    void SetUp() override {
        // Firmware 4 with model 0 opens both gates, so sales work in these tests.
        WriteSettings(bus, 4, 0);
        printer = std::make_unique<CSFP_KENYA>(bus.Connect("till"));
        printer->Init(4, 115200, 0, 0, 8);
    }
};

} // namespace

TEST_F(KenyanTill, ReceiptReachesThePaperAndTheDay) {
    qint32 all = 0, fiscal = 0;
    ASSERT_TRUE(printer->OPEN_FISCALCHECK(1, QStringLiteral("0000"), 1, all, fiscal))
        << printer->GET_LAST_ERRMSG().toStdString();
    EXPECT_EQ(fiscal, 1);
    ASSERT_TRUE(printer->SellQ(QStringLiteral("Sukuma wiki"), {}, 'A', 1.45, 2, 99));
    ASSERT_TRUE(printer->SellQ(QStringLiteral("Unga"), QStringLiteral("2 kg"), 'E', 2.10, 1, -10));
    double sub = 0, a = 0, b = 0, c = 0, d = 0, e = 0;
    ASSERT_TRUE(printer->SubTotal(false, false, 0, sub, a, b, c, d, e));
    // Group A is 2 × 1.45 = 2.90 and group E is 2.10 less 10% = 1.89, giving 4.79.
    EXPECT_DOUBLE_EQ(sub, 4.79);
    EXPECT_EQ((std::array{a, e}), (std::array{2.9, 1.89}));
    quint8 code = 0;
    double change = 0;
    ASSERT_TRUE(printer->Total(QStringLiteral("Cash"), {}, 'P', 10, code, change));
    EXPECT_EQ(code, 'R');
    // Paying 10 in cash on 4.79 leaves 5.21 change.
    EXPECT_EQ(change, 5.21);
    ASSERT_TRUE(printer->CLOSE_FISCALCHECK(all, fiscal))
        << printer->GET_LAST_ERRMSG().toStdString();
    EXPECT_EQ(fiscal, 1);

    const std::string paper = emulator.JournalText();
    for (const char* expected : {"Sukuma wiki", "2.000 x 1.45", "Unga", "2 kg", "-10.00%", "4.79",
                                 "Cash", "10.00", "5.21", "ФИСКАЛЕН БОН"})
        EXPECT_NE(paper.find(expected), std::string::npos) << expected << " not on\n" << paper;

    // The outputs start at values the call must overwrite, such as open true and type 9.
    bool open = true;
    quint8 type = 9;
    qint32 count = 0;
    double amount = 0, tender = 0;
    ASSERT_TRUE(printer->GET_TRANSACTIONSTATUS(true, open, type, count, amount, tender));
    EXPECT_FALSE(open);
    EXPECT_EQ(type, 0);
    ASSERT_TRUE(printer->DAILY_TOTALS(a, b, c, d, e));
    // The day's totals hold exactly this receipt's group sums.
    EXPECT_EQ((std::array{a, b, c, d, e}), (std::array{2.9, 0.0, 0.0, 0.0, 1.89}));
}

TEST_F(KenyanTill, RatesClockAndPaper) {
    double a = 0, b = 0, c = 0, d = 0, since = 0;
    ASSERT_TRUE(printer->GET_TAXRATES(a, b, c, d, since));
    // The emulator reports rates 16, 8, 0 and 0 in a to d.
    EXPECT_EQ((std::array{a, b, c, d}), (std::array{16.0, 8.0, 0.0, 0.0}));
    quint8 day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    ASSERT_TRUE(printer->READ_DATETIME(day, month, year, hour, minute, second));
    // since is compared with the printer's own date, read back with a two-digit year that gets
    // 2000 added.
    EXPECT_EQ(since, fp::EncodeDateTime({2000 + year, month, day})) << "the rates were set today";

    quint8 s[6] = {};
    ASSERT_TRUE(printer->GET_STATUS(true, s[0], s[1], s[2], s[3], s[4], s[5]));
    // The emulator's control command takes the paper away, so the next paper move fails with the
    // out-of-paper status.
    ASSERT_TRUE(emulator.Control("paper out"));
    EXPECT_FALSE(printer->ADVANCE_PAPER(2, 1));
    EXPECT_EQ(printer->GET_LAST_ERRMSG(), "The printer is out of paper!");
}
