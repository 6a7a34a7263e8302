// The server's settings: the registry file, the start switches and the settings window, whose
// changes reach the next call of every client without a restart.

#include "ServerSettings.h"
#include "CSFP7140.h"
#include "FakePrinter.h"
#include "FpServer.h"
#include "ServerRegistry.h"
#include "SessionBus.h"
#include "StartMode.h"
#include "TfmServerWnd.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <future>
#include <gtest/gtest.h>

using fptest::FakePrinter;
using fptest::SessionBus;

namespace {

// ASSERT_TRUE may only return from a void function, so a failed open ends this helper early and
// the test goes on to read a registry file without these values.
void WriteFile(const std::filesystem::path& path, const char* text) {
    QFile f(QString::fromStdString(path.string()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The server of this process, on a thread of its own so that the test's blocking calls can
// reach it, while the settings window stays on the main thread as in the real program.
class InProcessServer : public QThread {
  public:
    // Blocks until run() has reported whether the server started, so the test never calls the bus
    // before the name is served; on failure the server's error text is shown.
    explicit InProcessServer(QString address) : address_(std::move(address)) {
        std::future<bool> started = ready_.get_future();
        start();
        EXPECT_TRUE(started.get()) << error_.toStdString();
    }
    // Ends the thread's event loop and joins it; the server object is destroyed as run() returns,
    // and only then is the named connection dropped.
    ~InProcessServer() override {
        quit();
        wait();
        QDBusConnection::disconnectFromBus(QStringLiteral("in-process server"));
    }

  protected:
    // The server and its connection are made on this thread, so their objects belong to it and
    // their calls are answered by this exec() loop rather than the main thread's.
    void run() override {
        auto server = std::make_unique<fp::FpServer>(
            QDBusConnection::connectToBus(address_, QStringLiteral("in-process server")));
        ready_.set_value(server->Start(&error_));
        exec();
    }

  private:
    QString address_;
    QString error_;
    std::promise<bool> ready_;
};

} // namespace

TEST(ServerSettings, RegistryValuesThatCannotBeReadAreZero) {
    SessionBus bus; // brings a private registry file
    // The registry file is the one the bus exported through FP7140_REGISTRY; "abc" cannot be
    // parsed as a number.
    WriteFile(bus.Registry(), "[Software]\nPLOMAR\\Registrations\\FP7140\\FirmwareType=abc\n"
                              "PLOMAR\\Registrations\\FP7140\\PrinterModel=7\n");
    fp::SetFirmwareType(3);
    fp::SetPrinterModel(1);
    // Loading must replace the values set just before: 3 and 1 both become 0.
    fp::LoadServerSettings();
    EXPECT_EQ(fp::FirmwareType(), 0);
    EXPECT_EQ(fp::PrinterModel(), 0);

    EXPECT_TRUE(fp::WriteRegistryValue(fp::FirmwareTypeValue, 3));
    EXPECT_EQ(fp::ReadRegistryValue(fp::FirmwareTypeValue, 7), 3);

    // A path that cannot be written: the write reports false rather than aborting, and a read of
    // the missing file gives 0.
    setenv("FP7140_REGISTRY", "/proc/no/such/registry.ini", 1);
    EXPECT_FALSE(fp::WriteRegistryValue(fp::FirmwareTypeValue, 2)) << "skipped, not fatal";
    EXPECT_EQ(fp::ReadRegistryValue(fp::FirmwareTypeValue, 7), 0);
}

// Switches start with "/" or "-" and match in any case; "-settings" keeps the by-hand start and
// only adds the settings window.
TEST(ServerSettings, StartSwitches) {
    using fp::StartMode;
    struct Case {
        QStringList args;
        StartMode::Kind kind;
        bool settings;
    } cases[] = {
        {{"fpserver"}, StartMode::ByHand, false},
        {{"fpserver", "/REGSERVER"}, StartMode::Register, false},
        {{"fpserver", "-regserver"}, StartMode::Register, false},
        {{"fpserver", "/UnRegServer"}, StartMode::Unregister, false},
        {{"fpserver", "-AUTOMATION"}, StartMode::ByBus, false},
        {{"fpserver", "/Embedding"}, StartMode::ByBus, false},
        {{"fpserver", "-settings"}, StartMode::ByHand, true},
        {{"fpserver", "AUTOMATION"}, StartMode::ByHand, false}, // no switch without "/" or "-"
    };
    for (const Case& c : cases) {
        const StartMode mode = fp::ParseStartMode(c.args);
        EXPECT_EQ(mode.kind, c.kind) << c.args.join(' ').toStdString();
        EXPECT_EQ(mode.showSettings, c.settings) << c.args.join(' ').toStdString();
    }
}

// One in-process server shared by two clients on separate connections, so a setting changed by the
// window must reach both without restarting either.
TEST(ServerSettings, WindowChangeAppliesToTheNextCallOfEveryClient) {
    SessionBus bus;
    fp::SetFirmwareType(0);
    fp::SetPrinterModel(0);
    // The fake printer serves port 5 in the bus's ports folder, the port both clients pass to
    // Init.
    FakePrinter fake(5, bus.Ports().string());
    InProcessServer server(bus.Address());
    fpclient::CSFP7140 first(bus.Connect("first"));
    fpclient::CSFP7140 second(bus.Connect("second"));
    first.Init(5, 115200, 0, 0, 8);
    second.Init(5, 115200, 0, 0, 8);

    fp::TfmServerWnd window;
    window.show();
    EXPECT_EQ(window.rgPrinterType->currentIndex(), 0);
    // With the settings at 0 the tax letter and text leave converted; the request's bytes are
    // compared exactly.
    EXPECT_TRUE(first.Sell(QStringLiteral("Я"), {}, 'B', 1, 0));
    EXPECT_EQ(fake.Requests().back().data, "\x9F\t\x81+1.00");

    // The combo box's change signal applies the setting at once, before any Done click.
    window.rgPrinterType->setCurrentIndex(1); // ENGLISH: Latin tax letters
    EXPECT_TRUE(first.Sell(QStringLiteral("Я"), {}, 'B', 1, 0));
    EXPECT_EQ(fake.Requests().back().data, "\x9F\tB+1.00");
    EXPECT_TRUE(second.Sell(QStringLiteral("Я"), {}, 'B', 1, 0));
    EXPECT_EQ(fake.Requests().back().data, "\x9F\tB+1.00");

    // Model 1 keeps the tax letter as set and changes only how the text is sent.
    window.rgPrinterModel->setCurrentIndex(1); // portable: texts unconverted
    EXPECT_TRUE(second.Sell(QStringLiteral("Я"), {}, 'B', 1, 0));
    EXPECT_EQ(fake.Requests().back().data, "\xDF\tB+1.00");

    // Done writes both indices to the registry file and hides the window.
    window.sbCloseClick();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(fp::ReadRegistryValue(fp::FirmwareTypeValue, 7), 1);
    EXPECT_EQ(fp::ReadRegistryValue(fp::PrinterModelValue, 1), 1);
    // Settings are process-wide, so they are reset for the tests that follow.
    fp::SetFirmwareType(0);
    fp::SetPrinterModel(0);
}
