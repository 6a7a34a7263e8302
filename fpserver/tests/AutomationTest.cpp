// The printer server on a private session bus: activation, the contract, each client's own
// printer object, the conversions of the automation layer and the server's life time.

#include "AutomationContract.h"
#include "CSFP7140.h"
#include "EmulatorProcess.h"
#include "FakePrinter.h"
#include "SessionBus.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QXmlStreamReader>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using fpclient::AutomationError;
using fpclient::CSFP7140;
using fptest::FakePrinter;
using fptest::Request;
using fptest::SessionBus;

namespace {

// Port number the fake printer serves under, and the one `Init` is given, so the server's open of
// this port reaches the fake.
constexpr int Port = 7;

// Each test gets a fresh `SessionBus`, so no server runs at the start of a test; the first client
// connection on the bus starts it.
class Automation : public ::testing::Test {
  protected:
    // The test's private session bus: it hands out named client connections, the server's pid (0
    // while none runs), the registry file and the ports folder.
    SessionBus bus;

    // Requests after the Init probe (command 0x5A).
    static std::vector<Request> AfterProbe(const FakePrinter& printer) {
        // Leaves out each `Init` probe, so counts and sequences cover only the calls the test
        // makes; after `Init` and one `Sell`, the fake holds two requests and this returns one.
        std::vector<Request> out;
        for (const auto& r : printer.Requests())
            if (r.command != 0x5A) out.push_back(r);
        return out;
    }
};

// Method names of the printer interface in the order an introspection lists them.
QStringList MethodOrder(const QString& xml) {
    // Only methods inside the interface named `FP7140.ICSFP7140` are collected. `inside` is set
    // afresh at each interface start element, so the methods of the standard interfaces listed
    // around it are skipped.
    QStringList names;
    QXmlStreamReader reader(xml);
    bool inside = false;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && reader.name() == u"interface")
            inside = reader.attributes().value("name") == u"FP7140.ICSFP7140";
        else if (inside && token == QXmlStreamReader::StartElement && reader.name() == u"method")
            names << reader.attributes().value("name").toString();
    }
    return names;
}

} // namespace

// Constructing the client object is the first request: `ServerPid` goes from 0 to non-zero, and
// the object gets its own path below the factory path.
TEST_F(Automation, FirstRequestStartsTheServerAndIntrospectionKeepsSlotOrder) {
    EXPECT_EQ(bus.ServerPid(), 0);
    CSFP7140 printer(bus.Connect("client"));
    EXPECT_NE(bus.ServerPid(), 0);
    EXPECT_TRUE(printer.ObjectPath().startsWith("/FP7140/CSFP7140/"));

    // A raw call to the client's own object path, so the introspection describes the per-client
    // object and not the factory.
    QDBusMessage call =
        QDBusMessage::createMethodCall("FP7140.CSFP7140", printer.ObjectPath(),
                                       "org.freedesktop.DBus.Introspectable", "Introspect");
    const QDBusMessage reply = bus.Connect("client").call(call);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // Only the argument's first value is read; it holds the introspection XML.
    const QStringList served = MethodOrder(reply.arguments().at(0).toString());

    // The contract lists its methods by slot; the server must introspect them in that order.
    QFile contract(QStringLiteral(CONTRACT_XML));
    ASSERT_TRUE(contract.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(contract.readAll());
    QStringList bySlot;
    // Starts at 6, so the first slot annotation must read 7 and each later one must be one more
    // than the one before.
    int lastSlot = 6;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        if (reader.name() == u"method") bySlot << reader.attributes().value("name").toString();
        if (reader.name() == u"annotation" && reader.attributes().value("name") == u"FP7140.Slot") {
            const int slot = reader.attributes().value("value").toInt();
            EXPECT_EQ(slot, lastSlot + 1) << "slots run without gaps";
            lastSlot = slot;
        }
    }
    // 81 methods on slots 7 through 87 without gaps: 87 − 7 + 1 = 81.
    EXPECT_EQ(bySlot.size(), 81);
    EXPECT_EQ(lastSlot, 87);
    // Comparing the joined names shows the whole order in one failure message.
    EXPECT_EQ(served.join(' ').toStdString(), bySlot.join(' ').toStdString());
}

TEST_F(Automation, BeforeInitOnlyPaperFeedAnswers) {
    CSFP7140 printer(bus.Connect("client"));
    // Before `Init`, `PaperFeed` answers `false` and does not throw.
    EXPECT_FALSE(printer.PaperFeed(1));
    try {
        // Any other call before `Init` throws an `AutomationError` whose text names `Init`.
        printer.GetLastErrorCode();
        FAIL() << "no failure status";
    } catch (const AutomationError& e) {
        EXPECT_NE(std::string(e.what()).find("Init"), std::string::npos) << e.what();
    }
    // The failure status is the contract's error name.
    QDBusMessage call = QDBusMessage::createMethodCall("FP7140.CSFP7140", printer.ObjectPath(),
                                                       "FP7140.ICSFP7140", "ClearDisplay");
    // The raw reply shows the error name the proxy turns into `AutomationError`.
    const QDBusMessage reply = bus.Connect("client").call(call);
    EXPECT_EQ(reply.errorName(), fpcontract::ErrorUnexpected);
    // A call with the wrong arguments is refused by the bus layer, not misread.
    call = QDBusMessage::createMethodCall("FP7140.CSFP7140", printer.ObjectPath(),
                                          "FP7140.ICSFP7140", "PaperFeed");
    // A string where `PaperFeed` takes a number.
    call << QStringLiteral("ten");
    EXPECT_EQ(bus.Connect("client").call(call).errorName(),
              "org.freedesktop.DBus.Error.InvalidArgs");
}

TEST_F(Automation, InitOnAMissingPortSucceedsAndPrintingThenFails) {
    CSFP7140 printer(bus.Connect("client"));
    // `Init` on port 99, where no fake printer listens, does not throw; the failure only shows on
    // the first call that reaches the printer.
    EXPECT_NO_THROW(printer.Init(99, 9600, 0, 0, 8));
    // The printer's data cannot be read there: no success, and the reason to show.
    QString firmware, crc, when, serial, memory, switches;
    // Set to 0 so the out value is defined whatever the failing call leaves in it.
    qint32 country = 0;
    EXPECT_FALSE(
        printer.GetDiagnosticInfo(true, firmware, crc, country, when, serial, memory, switches));
    // A call that returns `false` still leaves its reason for `GetLastErrorMessage`.
    EXPECT_EQ(printer.GetLastErrorMessage(), "Error openning.");
    try {
        // A call without a boolean result throws instead, with the same reason as its text.
        printer.DisplayTextEx(QStringLiteral("x"));
        FAIL() << "no failure status";
    } catch (const AutomationError& e) {
        EXPECT_STREQ(e.what(), "Error openning.");
    }
}

// One sale conversion case: the registry values the server reads, the tax letter and price given
// to `Sell`, and the data tail expected on the wire.
struct SaleCase {
    const char* name;
    int firmware, model;
    // The tax letter as the byte `Sell` is given; the server maps it by firmware and model.
    quint8 tax;
    double price;
    const char* sent; // the tail of the data after the line text; empty: nothing is sent
};

// Adds the `SaleCase` parameter to the bus fixture, so each case gets its own bus and server.
class Sales : public Automation, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(Sales, TaxLetterSignAndPrice) {
    const SaleCase& c = GetParam();
    {
        // The registry file is written before the client connects, so the server started by that
        // connection reads this firmware and model. Closing the block closes the `QFile`, which
        // writes the data out first.
        QFile registry(QString::fromStdString(bus.Registry().string()));
        ASSERT_TRUE(registry.open(QIODevice::WriteOnly));
        registry.write(QStringLiteral("[Software]\nPLOMAR\\Registrations\\FP7140\\FirmwareType=%1\n"
                                      "PLOMAR\\Registrations\\FP7140\\PrinterModel=%2\n")
                           .arg(c.firmware)
                           .arg(c.model)
                           .toUtf8());
    }
    // Created before `Init`, so the `Init` probe gets an answer.
    FakePrinter fake(Port, bus.Ports().string());
    CSFP7140 printer(bus.Connect("client"));
    printer.Init(Port, 115200, 0, 0, 8);
    // `Sell` gets an empty second line and a percent of 0, so the data holds only the line text, a
    // tab and the tail.
    const bool result = printer.Sell(QStringLiteral("Хляб"), QString(), c.tax, c.price, 0);
    const auto sent = AfterProbe(fake);
    // An empty tail means the letter has no mapping for this firmware. The call must return
    // `false` without sending anything after the probe.
    if (!*c.sent) {
        EXPECT_FALSE(result);
        EXPECT_TRUE(sent.empty());
        return;
    }
    EXPECT_TRUE(result);
    ASSERT_EQ(sent.size(), 1u);
    // The same name reaches the printer in one byte form when the model is 0 and in another for
    // any other model.
    const std::string line = c.model == 0 ? "\x95\xAB\xBF\xA1" : "\xD5\xEB\xFF\xE1";
    // The sale data is the converted line text, a tab, then the tax byte, the price sign and the
    // price with two decimals.
    EXPECT_EQ(sent[0].data, line + "\t" + c.sent);
}

// Worked cases: 'C' with price 2.5 under firmware 1 sends "C+2.50", and price −5 sends "A-5.00"
// with the sign taken from the price. Under firmware 0, 'B' is sent as one byte that depends on
// the model, and 'E' has no mapping, so nothing is sent.
INSTANTIATE_TEST_SUITE_P(
    Conversions, Sales,
    ::testing::Values(SaleCase{"CyrillicLetterInPrinterCodePage", 0, 0, 'B', 1, "\x81+1.00"},
                      SaleCase{"CyrillicLetterPortable", 0, 1, 'B', 1, "\xC1+1.00"},
                      SaleCase{"LatinLetterElsewhere", 1, 0, 'C', 2.5, "C+2.50"},
                      SaleCase{"NegativePrice", 1, 0, 'A', -5, "A-5.00"},
                      SaleCase{"UnknownLetterSendsNothing", 0, 0, 'E', 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Automation, EachClientHasItsOwnSequenceAndLastError) {
    FakePrinter fake(Port, bus.Ports().string());
    // Two connections with different names give two objects, each with its own state in the
    // server.
    CSFP7140 first(bus.Connect("first"));
    CSFP7140 second(bus.Connect("second"));
    first.Init(Port, 115200, 0, 0, 8);
    second.Init(Port, 115200, 0, 0, 8);
    // The printer reports no paper to the first client's status query only.
    fake.SetResponder([](const Request& r, int) {
        static const std::uint8_t noPaper[6] = {0x20, 0, 0x01, 0, 0, 0};
        static const std::uint8_t clean[6] = {};
        return fptest::AnswerFrame(r.sequence, r.command, std::string(6, '\0'),
                                   r.command == 0x4A ? noPaper : clean);
    });
    quint8 s0 = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0;
    // Each of `first`'s status queries fails, and its `ClearDisplay` in between succeeds.
    EXPECT_FALSE(first.GetPrinterStatus(true, s0, s1, s2, s3, s4, s5));
    EXPECT_TRUE(first.ClearDisplay());
    EXPECT_FALSE(first.GetPrinterStatus(true, s0, s1, s2, s3, s4, s5));
    EXPECT_TRUE(second.ClearDisplay());
    // `ClearDisplay` succeeding did not clear `first`'s last error, which still holds the status
    // failure with code 20.
    EXPECT_EQ(first.GetLastErrorMessage(), "The printer is out of paper!");
    EXPECT_EQ(first.GetLastErrorCode(), 20);
    // `second` saw only clean answers, so it reports no message and code −1.
    EXPECT_EQ(second.GetLastErrorMessage(), "");
    EXPECT_EQ(second.GetLastErrorCode(), -1);

    const auto sent = AfterProbe(fake);
    // Four requests in call order: first's status, first's clear, first's status, then second's
    // clear.
    ASSERT_EQ(sent.size(), 4u);
    // After the probe, `first` counts 0x21, 0x22, 0x23, while `second` starts its own count at
    // 0x21. The sequence is kept per object, not per printer.
    EXPECT_EQ((std::array{sent[0].sequence, sent[1].sequence, sent[2].sequence, sent[3].sequence}),
              (std::array<std::uint8_t, 4>{0x21, 0x22, 0x23, 0x21}));

    // A second Init starts the count again.
    first.Init(Port, 115200, 0, 0, 8);
    // The probe of a new `Init` goes out with 0x20, so the next call would use 0x21 again.
    EXPECT_EQ(fake.Requests().back().sequence, 0x20);
}

TEST_F(Automation, InOutValuesComeBackUnchangedOnFailure) {
    FakePrinter fake(Port, bus.Ports().string());
    CSFP7140 printer(bus.Connect("client"));
    printer.Init(Port, 115200, 0, 0, 8);
    // Every answer carries the expected data, but its status bytes make the call fail.
    fake.SetResponder([](const Request& r, int) {
        static const std::uint8_t syntax[6] = {0x21, 0, 0, 0, 0, 0};
        return fptest::AnswerFrame(r.sequence, r.command, "20,09,00,00", syntax);
    });
    qint32 a = 1, b = 2, c = 3, d = 4;
    // On failure the in/out values keep what the caller passed (1, 2, 3, 4) and are not filled
    // from the answer's data.
    EXPECT_FALSE(printer.GetTaxes(a, b, c, d));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array{1, 2, 3, 4}));
    EXPECT_EQ(printer.GetLastErrorMessage(), "Syntax error in data");
    // The same data with a plain answer fills them: "20,09,00,00" reads 20, 9, 0, 0.
    fake.AnswerWith("20,09,00,00");
    EXPECT_TRUE(printer.GetTaxes(a, b, c, d));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array{20, 9, 0, 0}));
    // `GetTaxNumber` appends the answer's first comma field to the text it was given: "ЕИК " +
    // "123456789". The ",x" part is dropped.
    QString number = QStringLiteral("ЕИК ");
    fake.AnswerWith("123456789,x");
    EXPECT_TRUE(printer.GetTaxNumber(number));
    EXPECT_EQ(number, QStringLiteral("ЕИК 123456789"));
}

TEST_F(Automation, ServerStartedByTheBusEndsWithItsLastObject) {
    {
        // The proxy's object lives only for this block; its destruction releases it.
        CSFP7140 printer(bus.Connect("client"));
        EXPECT_NE(bus.ServerPid(), 0);
    }
    // The server was started by bus activation, so it ends once it holds no objects.
    EXPECT_TRUE(bus.WaitForServerToEnd()) << "Release of the last object ends the server";

    // A client that vanishes without releasing (a crashed till) must not keep it alive.
    {
        // Creates an object through the factory directly, so nothing ever calls `Release` for it.
        QDBusConnection doomed = bus.Connect("doomed");
        const QDBusMessage reply = doomed.call(QDBusMessage::createMethodCall(
            "FP7140.CSFP7140", "/FP7140/CSFP7140", "FP7140.ClassFactory", "CreateInstance"));
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    }
    // The unreleased object keeps the server running after the block ends.
    EXPECT_NE(bus.ServerPid(), 0);
    // Dropping the connection is the only release the server gets for that object.
    bus.Disconnect("doomed");
    EXPECT_TRUE(bus.WaitForServerToEnd()) << "objects of a client that left are freed";
}

TEST_F(Automation, ServerStartedByHandStays) {
    // Starts the server by hand, not by bus activation. The child exits with 127 if `execl` fails.
    const pid_t server = fork();
    if (server == 0) {
        execl(FPSERVER_PATH, "fpserver", nullptr);
        _exit(127);
    }
    // Polls up to 100 × 50 ms (5 s) for the bus to report this pid as the server.
    for (int k = 0; k < 100 && bus.ServerPid() != server; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(bus.ServerPid(), server);
    { CSFP7140 printer(bus.Connect("client")); }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(bus.ServerPid(), server);
    // `WNOHANG` returns 0 while the child has not exited.
    EXPECT_EQ(waitpid(server, nullptr, WNOHANG), 0) << "still running";
    // Stops and reaps the child so no server is left running after the test.
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

TEST_F(Automation, ReleasingAnotherClientsObjectIsRefused) {
    // The proxy belongs to the connection named "owner".
    CSFP7140 printer(bus.Connect("owner"));
    QDBusMessage release = QDBusMessage::createMethodCall("FP7140.CSFP7140", "/FP7140/CSFP7140",
                                                          "FP7140.ClassFactory", "Release");
    release << QVariant::fromValue(QDBusObjectPath(printer.ObjectPath()));
    // The factory refuses a `Release` of this object from another connection with the contract's
    // error name.
    EXPECT_EQ(bus.Connect("stranger").call(release).errorName(), fpcontract::ErrorUnexpected);
    // Before `Init`, `PaperFeed` answers `false` rather than throwing, so a plain `false` shows
    // the object still answers its owner.
    EXPECT_FALSE(printer.PaperFeed(1)) << "the object still works for its owner";
}

namespace {

// The server in front of the emulator, as at a till.
class AtTheTill : public ::testing::Test {
  protected:
    // Members are built in declaration order: the emulator first, then the bus on the emulator's
    // ports, then the client connection. Reordering them would connect before the ports exist.
    fpemu_test::TEmulatorProcess emulator;
    SessionBus bus{emulator.Ports()};
    CSFP7140 printer{bus.Connect("till")};
    // Every test body starts with an initialized printer on port 4.
    void SetUp() override { printer.Init(4, 115200, 0, 0, 8); }
};

} // namespace

TEST_F(AtTheTill, WholeReceiptThroughTheProxyReachesThePaper) {
    // `GetLastErrorMessage` is streamed on failure, so the printer's reason shows in the test
    // output.
    ASSERT_TRUE(printer.OpenFiscalCheck(1, QStringLiteral("0000"), 1))
        << printer.GetLastErrorMessage().toStdString();
    // Arguments: text, second line, tax letter, price, quantity, percent. 1.45 × 2 prints as 2.90
    // under B.
    ASSERT_TRUE(printer.SellQ(QStringLiteral("Хляб Добруджа"), {}, 'B', 1.45, 2, 0));
    ASSERT_TRUE(printer.SellQ(QStringLiteral("Мляко 3% 1 л"), {}, 'B', 2.79, 1, 0));
    ASSERT_TRUE(printer.SellQ(QStringLiteral("Вестник"), {}, 'A', 1.20, 1, 0));
    // Pays 10 in cash. The sales add up to 2.90 + 2.79 + 1.20 = 6.89, so the change is 10 − 6.89 =
    // 3.11; both amounts are checked on the paper.
    ASSERT_TRUE(printer.Total(QStringLiteral("В брой"), {}, 'P', 10));
    ASSERT_TRUE(printer.CloseFiscalCheck()) << printer.GetLastErrorMessage().toStdString();
    // The emulator's journal holds the text that was printed, so the checks look at the paper, not
    // at the commands sent.
    const std::string paper = emulator.JournalText();
    for (const char* expected :
         {"Хляб Добруджа", "2.90 Б", "Мляко 3% 1 л", "1.20 А", "6.89", "3.11", "ФИСКАЛЕН БОН"})
        EXPECT_NE(paper.find(expected), std::string::npos) << expected << " not on\n" << paper;
}

TEST_F(AtTheTill, StatusTellsAPrinterWithoutPaperFromOneThatDoesNotAnswer) {
    quint8 s0 = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0;
    // With paper in and the printer answering, the query succeeds and leaves no message.
    ASSERT_TRUE(printer.GetPrinterStatus(true, s0, s1, s2, s3, s4, s5));
    EXPECT_EQ(printer.GetLastErrorMessage(), "");

    ASSERT_TRUE(emulator.Control("paper out"));
    // The emulator answers but reports no paper, so the query fails with the paper message.
    EXPECT_FALSE(printer.GetPrinterStatus(true, s0, s1, s2, s3, s4, s5));
    EXPECT_EQ(printer.GetLastErrorMessage(), "The printer is out of paper!");

    // Puts the paper back, then turns the emulator off. The query now fails because no answer
    // comes, which gives a reading error instead of the paper message.
    ASSERT_TRUE(emulator.Control("paper in\noff"));
    EXPECT_FALSE(printer.GetPrinterStatus(true, s0, s1, s2, s3, s4, s5));
    EXPECT_EQ(printer.GetLastErrorMessage(), "Error reading byte.");
}

// The bus boundary: another program's connection may not drive the till's object, and a signed
// byte that does not fit is refused instead of wrapping into another operator.
TEST_F(AtTheTill, ObjectsAnswerOnlyTheirOwnerAndSignedBytesStayInRange) {
    // Builds raw calls to the till's own object, so the tests can send argument types the proxy
    // would not.
    auto call = [this](const char* method) {
        return QDBusMessage::createMethodCall("FP7140.CSFP7140", printer.ObjectPath(),
                                              "FP7140.ICSFP7140", method);
    };
    QDBusMessage open = call("OpenFiscalCheck");
    // The byte goes in a `QVariant`, so it is sent as a bus byte and the call matches the
    // contract's argument types.
    open << qint32(1) << QStringLiteral("0000") << QVariant::fromValue(quint8(1));
    // Another connection calls the till's object and is refused at the object with `AccessDenied`.
    const QDBusMessage refused = bus.Connect("second-till").call(open);
    EXPECT_EQ(refused.errorName(), "org.freedesktop.DBus.Error.AccessDenied");
    EXPECT_NE(refused.errorMessage().indexOf("another client"), -1)
        << refused.errorMessage().toStdString();
    // Had the stranger opened a receipt, this one would be refused as not allowed.
    ASSERT_TRUE(printer.OpenFiscalCheck(1, QStringLiteral("0000"), 1))
        << printer.GetLastErrorMessage().toStdString();

    struct SignedByte {
        qint16 value;
        bool accepted;
    };
    // 200 and −129 are just outside −128…127; 127 and −128 are its ends.
    for (const SignedByte c : {SignedByte{200, false}, SignedByte{-129, false},
                               SignedByte{127, true}, SignedByte{-128, true}}) {
        QDBusMessage clear = call("ClearOperatorInfo");
        // The value goes as a 16-bit integer, so the bus passes it through and the range check is
        // left to the server.
        clear << QVariant::fromValue(c.value) << QStringLiteral("0000");
        // Calls under the fixture's name "till", the connection that owns the object, so only the
        // range decides the answer.
        const QDBusMessage reply = bus.Connect("till").call(clear);
        if (c.accepted) {
            EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
                << c.value << ": " << reply.errorMessage().toStdString();
            continue;
        }
        EXPECT_EQ(reply.errorName(), fpcontract::ErrorUnexpected) << c.value;
        EXPECT_NE(reply.errorMessage().indexOf("out of range"), -1)
            << reply.errorMessage().toStdString();
    }
}
