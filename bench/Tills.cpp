// A shop's tills booking into one Firebird server, on a catalogue of 100 000 articles:
//
//  - receipt_booking/{Embedded,Server}: BookReceipt of a ten-line receipt. round_trips is the
//    exchanges with the server one booking makes (Database::RoundTrips), at_2ms_ms and
//    at_20ms_ms what it would take on a link whose every exchange costs 2 or 20 ms: the time
//    measured here plus round_trips waits.
//  - ring_up/{Embedded,Server}: Enter on a barcode until its line is on the receipt, with the
//    same three counters per scan.
//  - same_work_floor/{Embedded,Server}: the booking's floor: the very statement a ten-line
//    booking sends, with the same receipts' values, straight through the Firebird client API
//    (prepared once, the messages written once; per receipt a transaction begun, the statement
//    run, a commit). booking_over_floor is receipt_booking's time over this one: what our layer
//    adds.
//  - floor/{Embedded,Server}: the least the engine can do for a booking, straight through the
//    Firebird client API: one EXECUTE BLOCK, prepared once, that writes the ten journal rows,
//    lowers ten stock rows and raises ten movement sheet rows by relative updates, and raises
//    the newest turnover record; per receipt a transaction begun, the block run, a commit.
//    booking_over_floor is receipt_booking's time divided by this one, cpu_per_receipt_us the
//    CPU one such receipt costs this process and the server together.
//  - null_round_trip/{Embedded,Server}: a prepared EXECUTE BLOCK that does nothing, run inside
//    an open transaction: one exchange with the server and no work.
//  - wire_check/{booking,ring_up}: the same booking and scan through a relay on loopback that
//    sits between the client library and the server and counts the turns on the wire (the
//    client sending after an answer); wire_round_trips beside round_trips checks our count.
//  - tills/{hot,mix}/threads:N: N tills (threads, each its own connection) booking 800 receipts
//    between them at once through the server. "hot" sells the same ten articles on every till;
//    "mix" draws each receipt's ten articles from the whole catalogue: five best-sellers each on
//    about half the receipts, the rest by Zipf's law. Counters: receipts_per_s; booking_us, one
//    booking's time as a till sees it; lock_held_us, how long a booking holds the turnover lock,
//    from a probe that tries the lock without waiting every 2 ms while the tills book (the share
//    of tries that found it held, times the run's time, over the bookings), and lock_share,
//    that time over booking_us; lock_held_client_us, the part of it a till sees (0: a booking of
//    one statement commits inside the engine); repeated_per_booking, the statements a booking
//    ran again within itself after meeting another till's change; retries (bookings run again
//    from their start) and gave_up (bookings that failed after every retry); lost_updates (stock
//    the articles lost minus what the journal sold: 0) and duplicate_numbers (receipt numbers
//    given twice: 0). Each run measures the CPU one receipt costs the client process and the
//    server process together (cpu_per_receipt_us; client_cpu_us the client's part); the cores
//    of this machine divided by the one-till run's figure is the most receipts per second the
//    machine could book (cpu_bound_per_s), and
//    cpu_bound_share is receipts_per_s over that bound.
//
// Everything but the embedded runs needs the server, TAVREN_TEST_FB_SERVER ("127.0.0.1/3051"):
//   dir=$(mktemp -d); export TAVREN_TEST_FB_SERVER=$(shop-data/tests/firebird-server start $dir)
//   build/bin/bench_tills; shop-data/tests/firebird-server stop $dir
// One part alone: build/bin/bench_tills --benchmark_filter=tills/mix (the catalogue is loaded
// whatever runs).
// The server's process is found by the port it listens on (/proc/net/tcp, then the socket
// links in /proc/*/fd); when it cannot be found the CPU figures are left out.
// Synchronous writes are off in the bench databases (as in every bench here), so the numbers
// show the engine, the wire and our code rather than the disk.

#include "BenchShop.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace shopdata;
using namespace cashdesk;
using namespace benchshop;
using Clock = std::chrono::steady_clock;

namespace {

// ---- The server's process -------------------------------------------------------------------

// The process listening on 127.0.0.1:`port` or any address: the socket's inode from
// /proc/net/tcp, then the process holding a descriptor to it.
std::optional<pid_t> ListeningProcess(int port) {
    std::string inode;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream file(table);
        std::string line;
        std::getline(file, line); // the column titles
        while (inode.empty() && std::getline(file, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, node;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
                timeout >> node;
            const auto colon = local.rfind(':');
            if (state == "0A" && colon != std::string::npos &&
                std::stoi(local.substr(colon + 1), nullptr, 16) == port)
                inode = node;
        }
    }
    if (inode.empty()) return std::nullopt;
    const std::string target = "socket:[" + inode + "]";
    std::error_code ec;
    for (const auto& process : fs::directory_iterator("/proc", ec)) {
        const std::string pid = process.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code denied;
        for (const auto& fd : fs::directory_iterator(process.path() / "fd", denied)) {
            std::error_code gone;
            if (fs::read_symlink(fd.path(), gone).string() == target)
                return static_cast<pid_t>(std::stol(pid));
        }
    }
    return std::nullopt;
}

int PortOf(const std::string& address) { // "127.0.0.1/3051"
    const auto slash = address.find('/');
    return slash == std::string::npos ? 3050 : std::stoi(address.substr(slash + 1));
}

// CPU seconds of this process, and of the server when it was found.
double OwnCpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

double ProcessCpuSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which ends with the last ')': state is field 3,
    // utime and stime are fields 14 and 15.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int k = 3; k <= 15 && fields >> field; ++k)
        if (k >= 14) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::optional<pid_t> serverProcess;

double CpuSeconds() {
    return OwnCpuSeconds() + (serverProcess ? ProcessCpuSeconds(*serverProcess) : 0.0);
}

// ---- The relay that counts turns on the wire ------------------------------------------------

// Listens on a free port of 127.0.0.1 and passes every connection through to the server's port,
// counting turns: the client sending after it has had an answer, or for the first time.
class WireRelay {
  public:
    explicit WireRelay(int serverPort) : serverPort_(serverPort) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 4) != 0)
            throw std::runtime_error("the relay cannot listen: " + std::string(strerror(errno)));
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (pipe(wake_) != 0) throw std::runtime_error("the relay has no pipe");
        thread_ = std::thread([this] { Run(); });
    }
    ~WireRelay() {
        const char stop = 0;
        (void)!write(wake_[1], &stop, 1);
        thread_.join();
        for (const Link& link : links_) {
            close(link.client);
            close(link.server);
        }
        close(listener_);
        close(wake_[0]);
        close(wake_[1]);
    }
    WireRelay(const WireRelay&) = delete;
    WireRelay& operator=(const WireRelay&) = delete;

    int Port() const { return port_; }
    std::uint64_t Turns() const { return turns_; }

  private:
    struct Link {
        int client;
        int server;
        bool sentSinceAnswer = false;
    };

    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    static bool Pass(int from, int to) {
        char buffer[65536];
        const ssize_t n = read(from, buffer, sizeof buffer);
        if (n <= 0) return false;
        for (ssize_t sent = 0; sent < n;) {
            const ssize_t k = write(to, buffer + sent, static_cast<std::size_t>(n - sent));
            if (k <= 0) return false;
            sent += k;
        }
        return true;
    }

    void Accept() {
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(serverPort_);
        if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(client);
            close(server);
            return;
        }
        const int on = 1;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        links_.push_back({client, server});
    }

    void Run() {
        for (;;) {
            std::vector<pollfd> fds = {{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            for (const Link& link : links_) {
                fds.push_back({link.client, POLLIN, 0});
                fds.push_back({link.server, POLLIN, 0});
            }
            if (poll(fds.data(), fds.size(), -1) < 0) continue;
            if (fds[0].revents) return;
            for (std::size_t k = 0; k < links_.size(); ++k) {
                Link& link = links_[k];
                bool open = true;
                if (fds[2 + 2 * k].revents) {
                    if (!link.sentSinceAnswer) ++turns_;
                    link.sentSinceAnswer = true;
                    open = Pass(link.client, link.server);
                }
                if (open && fds[3 + 2 * k].revents) {
                    link.sentSinceAnswer = false;
                    open = Pass(link.server, link.client);
                }
                if (!open) {
                    close(link.client);
                    close(link.server);
                    link.client = link.server = -1;
                }
            }
            std::erase_if(links_, [](const Link& link) { return link.client < 0; });
            if (fds[1].revents) Accept();
        }
    }

    int serverPort_;
    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::atomic<std::uint64_t> turns_{0};
    std::vector<Link> links_;
    std::thread thread_;
};

WireRelay* relay = nullptr;
std::string relayedServer; // the server database's name through the relay

void WireCheckBooking(benchmark::State& state) {
    Database db = Database::Attach(relayedServer, shoptest::TestCredentials());
    const std::vector<Receipt> receipts = RingUpReceipts(db, ReceiptScans(8, 17, Basket::Uniform));
    const TillSettings till = BenchTill(1);
    const OperatorContext op = Cashier(1);
    BookReceipt(db, receipts[0], op, till, false); // statements prepared
    const std::uint64_t layer = db.RoundTrips(), wire = relay->Turns();
    std::size_t k = 1;
    for (auto _ : state)
        BookReceipt(db, receipts[k++ % receipts.size()], op, till, false);
    const double n = static_cast<double>(state.iterations());
    state.counters["round_trips"] = static_cast<double>(db.RoundTrips() - layer) / n;
    state.counters["wire_round_trips"] = static_cast<double>(relay->Turns() - wire) / n;
}

void WireCheckRingUp(benchmark::State& state) {
    SaleSession session(BenchTill(1), Database::Attach(relayedServer, shoptest::TestCredentials()),
                        std::make_unique<PrinterClient>());
    session.Operator() = Cashier(1);
    const std::vector<std::string> picks = Picks(256, 19);
    std::size_t k = 0;
    session.EnterText(picks[k++]); // statements prepared, look-ups begun
    const std::uint64_t layer = session.Db().RoundTrips(), wire = relay->Turns();
    for (auto _ : state)
        session.EnterText(picks[k++ % picks.size()]);
    const double n = static_cast<double>(state.iterations());
    state.counters["round_trips"] = static_cast<double>(session.Db().RoundTrips() - layer) / n;
    state.counters["wire_round_trips"] = static_cast<double>(relay->Turns() - wire) / n;
}

// ---- The floor: the same work straight through the client API --------------------------------

// An attachment and a read-committed, no-wait transaction's parameters, as our layer uses them.
class PlainAttachment {
  public:
    explicit PlainAttachment(const std::string& name)
        : master_(Firebird::fb_get_master_interface()), status_(master_->getStatus()),
          provider_(master_->getDispatcher()) {
        const ConnectionParams c = shoptest::TestCredentials();
        Firebird::IXpbBuilder* dpb = master_->getUtilInterface()->getXpbBuilder(
            &status_, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status_, isc_dpb_user_name, c.user.c_str());
        dpb->insertString(&status_, isc_dpb_password, c.password.c_str());
        dpb->insertString(&status_, isc_dpb_lc_ctype, "UTF8");
        attachment_ = provider_->attachDatabase(
            &status_, name.c_str(), dpb->getBufferLength(&status_), dpb->getBuffer(&status_));
        dpb->dispose();
    }
    ~PlainAttachment() {
        try {
            attachment_->detach(&status_);
        } catch (const Firebird::FbException&) {
            attachment_->release();
        }
        provider_->release();
        status_.dispose();
    }
    PlainAttachment(const PlainAttachment&) = delete;
    PlainAttachment& operator=(const PlainAttachment&) = delete;

    Firebird::ITransaction* Begin() {
        static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                            isc_tpb_rec_version, isc_tpb_nowait};
        return attachment_->startTransaction(&status_, sizeof tpb, tpb);
    }
    Firebird::IStatement* Prepare(Firebird::ITransaction* tx, const std::string& sql) {
        return attachment_->prepare(&status_, tx, 0, sql.c_str(), 3, 0);
    }
    // A statement without parameters, run once.
    void Run(Firebird::ITransaction* tx, const std::string& sql) {
        attachment_->execute(&status_, tx, 0, sql.c_str(), 3, nullptr, nullptr, nullptr, nullptr);
    }
    Firebird::ThrowStatusWrapper& Status() { return status_; }

  private:
    Firebird::IMaster* master_;
    Firebird::ThrowStatusWrapper status_;
    Firebird::IProvider* provider_;
    Firebird::IAttachment* attachment_ = nullptr;
};

// The articles the floor sells: the last ten of the catalogue, which no receipt here picks
// often.
constexpr int FloorFirstArticle = Articles - LinesPerReceipt + 1;

// One booking's writes as one block: BON is the receipt number, the rows are found by key as
// the booking finds them.
std::string FloorBlock(Database& db) {
    std::ostringstream block;
    block << "EXECUTE BLOCK (BON INTEGER = ?) AS BEGIN\n";
    Transaction tx = db.Begin();
    for (int i = FloorFirstArticle; i <= Articles; ++i) {
        const std::string article = std::to_string(1000000 + i);
        const auto stock =
            tx.QueryFirst("SELECT ID, ITEM_ID FROM AVAIBILITYES WHERE ARTNUM = ?", {article});
        const std::int64_t stockId = (*stock)[0].AsInt(), itemId = (*stock)[1].AsInt();
        auto sheet = tx.QueryFirst("SELECT ID FROM AVAILABILITY_TEMP WHERE ITEM_ID = ?",
                                   {std::to_string(itemId)});
        if (!sheet)
            sheet = tx.QueryFirst(
                "INSERT INTO AVAILABILITY_TEMP (ADATE, BARCODE, TITLE, HAVE, SOLDED, REMIND, "
                "ARTNUM, ITEM_ID) VALUES (CURRENT_DATE, ?, ?, 1000000, 0, 1000000, ?, ?) "
                "RETURNING ID",
                {Barcode(i), "Артикул " + article, article, std::to_string(itemId)});
        block << "INSERT INTO RETAILS (BON_NUMBER, ADATE, ATIME, ITEM, DESCRIPTION, GRP_NUM, "
                 "PRICE, COL, INVOICE, NETO_PRICE, BRUTO, OPERATORNAME, OPERATOR_ID, "
                 "TOTAL_PRICE, ARTNUM, REPORT_ID, RATE, TILL, MAGAZIN_ID) VALUES (:BON, "
                 "CURRENT_DATE, CURRENT_TIME, 'Артикул "
              << article << "', 'Описание на артикул " << article
              << "', '001', 1.99, 1, 'Б', 1.66, 1.99, 'Касиер 1', 1, 1.99, '" << article
              << "', 1, 20, 1, 1);\n"
              << "UPDATE AVAIBILITYES SET COL = COALESCE(COL, 0) - 1 WHERE ID = " << stockId
              << ";\n"
              << "UPDATE AVAILABILITY_TEMP SET SOLDED = COALESCE(SOLDED, 0) + 1, REMIND = "
                 "COALESCE(REMIND, 0) - 1 WHERE ID = "
              << (*sheet)[0].AsInt() << ";\n";
    }
    if (!tx.QueryFirst("SELECT FIRST 1 REPORT_ID FROM REPORTS"))
        tx.Execute("INSERT INTO REPORTS (REPORT, NONFISCALREPORT, EXPENSE, FINISHED) "
                   "VALUES (0, 0, 0, 'NOT')");
    tx.Commit();
    block << "UPDATE REPORTS SET REPORT = COALESCE(REPORT, 0) + 19.90 "
             "WHERE REPORT_ID = (SELECT MAX(REPORT_ID) FROM REPORTS);\nEND";
    return block.str();
}

std::map<std::string, double> bookingMicros; // receipt_booking's time, by engine

// A floor's counters, read as its timed loop ends.
void ReportFloor(benchmark::State& state, const std::string& engine, Clock::time_point start,
                 double cpuAtStart) {
    const double iterations = static_cast<double>(state.iterations());
    const double micros =
        std::chrono::duration<double, std::micro>(Clock::now() - start).count() / iterations;
    state.counters["cpu_per_receipt_us"] = (CpuSeconds() - cpuAtStart) * 1e6 / iterations;
    if (bookingMicros.count(engine))
        state.counters["booking_over_floor"] = bookingMicros[engine] / micros;
    state.SetItemsProcessed(state.iterations());
}

// A value of a booking's statement written into the statement's input message, as the client
// API expects it: what the layer does for every statement, done once here outside the timing.
void Encode(Firebird::IMessageMetadata* meta, Firebird::ThrowStatusWrapper& status, unsigned i,
            const Value& value, unsigned char* message) {
    unsigned char* at = message + meta->getOffset(&status, i);
    auto* null = reinterpret_cast<short*>(message + meta->getNullOffset(&status, i));
    *null = value.IsNull() ? -1 : 0;
    if (value.IsNull()) return;
    const unsigned type = meta->getType(&status, i) & ~1u;
    const int scale = meta->getScale(&status, i);
    const unsigned length = meta->getLength(&status, i);
    Firebird::IUtil* util = Firebird::fb_get_master_interface()->getUtilInterface();
    auto number = [&]() -> std::int64_t {
        if (const auto* d = std::get_if<Decimal>(&value.Get())) return d->UnitsAt(-scale);
        return Decimal(value.AsInt(), 0).UnitsAt(-scale);
    };
    switch (type) {
    case SQL_SHORT: {
        const auto v = static_cast<std::int16_t>(number());
        std::memcpy(at, &v, 2);
        break;
    }
    case SQL_LONG: {
        const auto v = static_cast<std::int32_t>(number());
        std::memcpy(at, &v, 4);
        break;
    }
    case SQL_INT64: {
        const std::int64_t v = number();
        std::memcpy(at, &v, 8);
        break;
    }
    case SQL_VARYING: {
        const std::string text = value.AsString();
        const auto n = static_cast<std::uint16_t>(std::min<std::size_t>(text.size(), length));
        std::memcpy(at, &n, 2);
        std::memcpy(at + 2, text.data(), n);
        break;
    }
    case SQL_TEXT: {
        const std::string text = value.AsString();
        std::memset(at, ' ', length);
        std::memcpy(at, text.data(), std::min<std::size_t>(text.size(), length));
        break;
    }
    case SQL_TYPE_DATE: {
        const Date d = value.AsDate();
        const ISC_DATE v =
            util->encodeDate(static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                             static_cast<unsigned>(d.day()));
        std::memcpy(at, &v, 4);
        break;
    }
    case SQL_TYPE_TIME: {
        const TimeOfDay t = value.AsTime();
        const ISC_TIME v =
            util->encodeTime(static_cast<unsigned>(t.hour), static_cast<unsigned>(t.minute),
                             static_cast<unsigned>(t.second), 0);
        std::memcpy(at, &v, 4);
        break;
    }
    default:
        throw std::runtime_error("the floor cannot write a value of type " + std::to_string(type));
    }
}

// The floor of the booking itself: the very statement a booking sends, with the values of the
// same receipts, straight through the client API: prepared once, the messages written once, per
// receipt a transaction begun, the statement run, a commit. What the booking costs beyond this
// is our layer's work and nothing else.
void SameWorkFloor(benchmark::State& state, const std::string& engine, const std::string& name) {
    std::vector<Receipt> receipts;
    {
        Database db = Database::Attach(name, shoptest::TestCredentials());
        receipts = RingUpReceipts(db, ReceiptScans(32, 7, Basket::Uniform));
    }
    const TillSettings till = BenchTill(1);
    const OperatorContext op = Cashier(1);
    std::string sql;
    std::vector<Params> values;
    for (const Receipt& receipt : receipts) {
        const std::vector<shoplogic::BookingBlock> blocks =
            ReceiptBooking(receipt, op, till, false).Blocks();
        if (blocks.size() != 1) throw std::runtime_error("a ten-line booking is one statement");
        if (sql.empty()) sql = blocks.front().Sql();
        if (blocks.front().Sql() != sql)
            throw std::runtime_error("ten-line bookings differ in their statement");
        values.push_back(blocks.front().Values());
    }
    PlainAttachment plain(name);
    auto& status = plain.Status();
    Firebird::ITransaction* tx = plain.Begin();
    Firebird::IStatement* statement = plain.Prepare(tx, sql);
    tx->commit(&status);
    Firebird::IMessageMetadata* input = statement->getInputMetadata(&status);
    Firebird::IMessageMetadata* output = statement->getOutputMetadata(&status);
    std::vector<std::vector<unsigned char>> messages;
    for (const Params& p : values) {
        std::vector<unsigned char> message(input->getMessageLength(&status));
        for (unsigned i = 0; i < p.size(); ++i)
            Encode(input, status, i, p[i], message.data());
        messages.push_back(std::move(message));
    }
    std::vector<unsigned char> out(output->getMessageLength(&status));
    std::size_t k = 0;
    const double cpuAtStart = CpuSeconds();
    const auto start = Clock::now();
    for (auto _ : state) {
        tx = plain.Begin();
        statement->execute(&status, tx, input, messages[k++ % messages.size()].data(), output,
                           out.data());
        tx->commit(&status);
    }
    ReportFloor(state, engine, start, cpuAtStart);
    input->release();
    output->release();
    statement->free(&status);
}

void Floor(benchmark::State& state, const std::string& engine, const std::string& name) {
    std::string block;
    {
        Database db = Database::Attach(name, shoptest::TestCredentials());
        block = FloorBlock(db);
    }
    PlainAttachment plain(name);
    auto& status = plain.Status();
    Firebird::ITransaction* tx = plain.Begin();
    Firebird::IStatement* statement = plain.Prepare(tx, block);
    tx->commit(&status);
    Firebird::IMessageMetadata* input = statement->getInputMetadata(&status);
    std::vector<unsigned char> message(input->getMessageLength(&status));
    // Numbers below zero: the shop's own receipt numbers go on from the highest one.
    ISC_LONG receiptNumber = -1;
    const double cpuAtStart = CpuSeconds();
    const auto start = Clock::now();
    for (auto _ : state) {
        std::memcpy(message.data() + input->getOffset(&status, 0), &receiptNumber, 4);
        --receiptNumber;
        tx = plain.Begin();
        statement->execute(&status, tx, input, message.data(), nullptr, nullptr);
        tx->commit(&status);
    }
    ReportFloor(state, engine, start, cpuAtStart);
    input->release();
    statement->free(&status);
}

void NullRoundTrip(benchmark::State& state, const std::string& name) {
    PlainAttachment plain(name);
    auto& status = plain.Status();
    Firebird::ITransaction* tx = plain.Begin();
    Firebird::IStatement* statement = plain.Prepare(tx, "EXECUTE BLOCK AS BEGIN END");
    for (auto _ : state)
        statement->execute(&status, tx, nullptr, nullptr, nullptr, nullptr);
    statement->free(&status);
    tx->commit(&status);
}

// ---- Many tills ---------------------------------------------------------------------------

// What the shop's articles hold, and the last receipt number, before and after a run.
struct Ledger {
    std::map<std::string, double> stock; // by article number
    std::int64_t lastReceipt = 0;
};
Ledger ReadLedger(Database& db) {
    Ledger l;
    Transaction tx = db.Begin();
    for (const Row& row : tx.Query("SELECT ARTNUM, COL FROM AVAIBILITYES"))
        l.stock[row[0].AsString()] = row[1].AsDouble();
    const auto last = tx.QueryFirst("SELECT MAX(BON_NUMBER) FROM RETAILS");
    l.lastReceipt = last && !(*last)[0].IsNull() ? (*last)[0].AsInt() : 0;
    tx.Commit();
    return l;
}

struct Workload {
    std::vector<Receipt> receipts;              // the receipts the tills book, in turn
    std::optional<double> oneTillCpuPerReceipt; // seconds

    // The run in progress.
    Ledger start;
    Clock::time_point began;
    std::atomic<std::size_t> next{0};
    // The probe of the turnover lock: how often it found the lock held.
    std::atomic<bool> probing{false};
    std::atomic<std::int64_t> probes{0}, probesHeld{0};
    std::atomic<std::int64_t> booked{0}, gaveUp{0}, retries{0}, repeated{0}, lockNanos{0},
        bookingNanos{0};
    double cpuAtStart = 0, ownCpuAtStart = 0;
};

// Every till books this many receipts in all, shared between them.
constexpr int ReceiptsPerRun = 800;

// Read by the first till once every till is done; `seconds` and `cpuSeconds` are taken as the
// run ended, before the ledger is read.
void ReportTills(benchmark::State& state, Database& db, Workload& w, double seconds,
                 double cpuSeconds, double ownCpuSeconds) {
    const double booked = static_cast<double>(w.booked.load());
    const Ledger end = ReadLedger(db);
    Transaction tx = db.Begin();
    std::map<std::string, double> sold;
    for (const Row& row : tx.Query("SELECT ARTNUM, SUM(COL) FROM RETAILS WHERE BON_NUMBER > ? "
                                   "GROUP BY ARTNUM",
                                   {w.start.lastReceipt}))
        sold[row[0].AsString()] = row[1].AsDouble();
    const double numbers = static_cast<double>(
        (*tx.QueryFirst("SELECT COUNT(DISTINCT BON_NUMBER) FROM RETAILS WHERE BON_NUMBER > ?",
                        {w.start.lastReceipt}))[0]
            .AsInt());
    tx.Commit();
    double lost = 0;
    for (const auto& [article, before] : w.start.stock) {
        const auto after = end.stock.find(article);
        const auto out = sold.find(article);
        lost += std::abs(before - (after == end.stock.end() ? 0 : after->second) -
                         (out == sold.end() ? 0 : out->second));
    }
    const double rate = booked / seconds;
    const double bookingMicros = static_cast<double>(w.bookingNanos.load()) / 1e3 / booked;
    // The share of the time the probe found the lock held, spread over the bookings.
    const double heldShare = w.probes.load() > 0 ? static_cast<double>(w.probesHeld.load()) /
                                                       static_cast<double>(w.probes.load())
                                                 : 0.0;
    const double lockMicros = heldShare * seconds * 1e6 / booked;
    state.counters["receipts_per_s"] = rate;
    state.counters["booking_us"] = bookingMicros;
    state.counters["lock_held_us"] = lockMicros;
    state.counters["lock_share"] = lockMicros / bookingMicros;
    state.counters["lock_probes"] = static_cast<double>(w.probes.load());
    state.counters["lock_held_client_us"] = static_cast<double>(w.lockNanos.load()) / 1e3 / booked;
    state.counters["retries"] = static_cast<double>(w.retries.load());
    state.counters["repeated_per_booking"] = static_cast<double>(w.repeated.load()) / booked;
    state.counters["gave_up"] = static_cast<double>(w.gaveUp.load());
    state.counters["lost_updates"] = lost;
    state.counters["duplicate_numbers"] = booked - numbers;
    if (!serverProcess) return;
    const double cpuPerReceipt = (cpuSeconds - w.cpuAtStart) / booked;
    state.counters["client_cpu_us"] = (ownCpuSeconds - w.ownCpuAtStart) / booked * 1e6;
    state.counters["cpu_per_receipt_us"] = cpuPerReceipt * 1e6;
    if (state.threads() == 1) w.oneTillCpuPerReceipt = cpuPerReceipt;
    if (w.oneTillCpuPerReceipt) {
        const double bound = std::thread::hardware_concurrency() / *w.oneTillCpuPerReceipt;
        state.counters["cpu_bound_per_s"] = bound;
        state.counters["cpu_bound_share"] = rate / bound;
    }
}

// Tries the turnover lock (the newest REPORTS row) without waiting every two milliseconds while
// the tills book, and counts how often another transaction held it: that share of the run's time
// is how long the lock is held. Each probe holds the lock itself for one exchange.
void ProbeTurnoverLock(const std::string& name, Workload& w) {
    Database db = Database::Attach(name, shoptest::TestCredentials());
    while (w.probing) {
        Transaction tx = db.Begin();
        try {
            tx.QueryFirst("SELECT REPORT_ID FROM REPORTS WHERE REPORT_ID = "
                          "(SELECT MAX(REPORT_ID) FROM REPORTS) WITH LOCK");
        } catch (const DatabaseError& e) {
            if (!e.IsLockConflict()) throw;
            ++w.probesHeld;
        }
        ++w.probes;
        tx.Rollback();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void Tills(benchmark::State& state, const std::string& name, Workload& w) {
    Database db = Database::Attach(name, shoptest::TestCredentials());
    const TillSettings till = BenchTill(state.thread_index() + 1);
    const OperatorContext op = Cashier(state.thread_index() + 1);
    // The loop starts when every till has arrived, so the first one reads the start alone.
    const bool first = state.thread_index() == 0;
    if (first) {
        w.start = ReadLedger(db);
        w.booked = w.gaveUp = w.retries = w.repeated = w.lockNanos = w.bookingNanos = 0;
        w.probes = w.probesHeld = 0;
        w.cpuAtStart = CpuSeconds();
        w.ownCpuAtStart = OwnCpuSeconds();
    }
    std::thread probe;
    if (first) {
        w.probing = true;
        probe = std::thread(ProbeTurnoverLock, name, std::ref(w));
    }
    bool started = false;
    for (auto _ : state) {
        if (first && !started) w.began = Clock::now();
        started = true;
        const Receipt& receipt = w.receipts[w.next++ % w.receipts.size()];
        const std::uint64_t retriesBefore = db.Retries();
        const shoplogic::BookingStats statsBefore = shoplogic::ThisThreadBookingStats();
        const auto bookingStart = Clock::now();
        try {
            BookReceipt(db, receipt, op, till, false);
            ++w.booked;
        } catch (const DatabaseError&) {
            ++w.gaveUp; // still locked out after every retry
        }
        w.bookingNanos += std::chrono::nanoseconds(Clock::now() - bookingStart).count();
        w.retries += static_cast<std::int64_t>(db.Retries() - retriesBefore);
        const shoplogic::BookingStats& stats = shoplogic::ThisThreadBookingStats();
        w.lockNanos += (stats.turnoverLockHeld - statsBefore.turnoverLockHeld).count();
        w.repeated +=
            static_cast<std::int64_t>(stats.repeatedStatements - statsBefore.repeatedStatements);
    }
    // ... and ends when every till is done: the first one reads the end alone.
    if (first) {
        w.probing = false;
        probe.join();
    }
    if (first)
        ReportTills(state, db, w, std::chrono::duration<double>(Clock::now() - w.began).count(),
                    CpuSeconds(), OwnCpuSeconds());
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    shoptest::UsePrivateLockFolder();
    QCoreApplication app(argc, argv);

    int rc = 0;
    try {
        shoptest::TempFolder folder;
        fs::permissions(folder.Path(), fs::perms::all);
        const CatalogueShops shops = LoadCatalogueShops(folder);
        const std::string& embedded = shops.embedded;
        const auto& engines = shops.engines;
        const std::optional<std::string>& server = shops.server;
        const fs::path& serverFile = shops.serverFile;
        if (server) {
            serverProcess = ListeningProcess(PortOf(*server));
            if (!serverProcess)
                std::cerr << "no process found listening on " << *server
                          << ": the CPU figures are left out\n";
        }

        for (const auto& [engine, name] : engines) {
            benchmark::RegisterBenchmark(("bench_tills_receipt_booking/" + engine).c_str(),
                                         [engine = engine, name = name](benchmark::State& s) {
                                             bookingMicros[engine] = ReceiptBooking(s, name);
                                         })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime()
                ->MinTime(2.0);
            benchmark::RegisterBenchmark(("bench_tills_ring_up/" + engine).c_str(),
                                         [name = name](benchmark::State& s) { RingUp(s, name); })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("bench_tills_same_work_floor/" + engine).c_str(),
                                         [engine = engine, name = name](benchmark::State& s) {
                                             SameWorkFloor(s, engine, name);
                                         })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime()
                ->MinTime(2.0);
            benchmark::RegisterBenchmark(
                ("bench_tills_floor/" + engine).c_str(),
                [engine = engine, name = name](benchmark::State& s) { Floor(s, engine, name); })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime()
                ->MinTime(2.0);
            benchmark::RegisterBenchmark(
                ("bench_tills_null_round_trip/" + engine).c_str(),
                [name = name](benchmark::State& s) { NullRoundTrip(s, name); })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
        }

        std::unique_ptr<WireRelay> wire;
        Workload hot, mix;
        if (server) {
            wire = std::make_unique<WireRelay>(PortOf(*server));
            relay = wire.get();
            relayedServer = "127.0.0.1/" + std::to_string(wire->Port()) + ":" + serverFile.string();
            benchmark::RegisterBenchmark("bench_tills_wire_check/booking", WireCheckBooking)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime()
                ->Iterations(20);
            benchmark::RegisterBenchmark("bench_tills_wire_check/ring_up", WireCheckRingUp)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime()
                ->Iterations(50);

            {
                Database db = Database::Attach(embedded, shoptest::TestCredentials());
                hot.receipts = RingUpReceipts(db, ReceiptScans(1, 13, Basket::Uniform));
                mix.receipts = RingUpReceipts(db, ReceiptScans(1000, 23, Basket::Skewed));
            }
            for (auto& [label, workload] : {std::pair{"hot", &hot}, std::pair{"mix", &mix}})
                for (int tills : {1, 2, 4, 8})
                    benchmark::RegisterBenchmark(
                        ("bench_tills_tills/" + std::string(label)).c_str(),
                        [name = engines.back().second, w = workload](benchmark::State& s) {
                            Tills(s, name, *w);
                        })
                        ->Threads(tills)
                        ->Iterations(ReceiptsPerRun / tills)
                        ->Unit(benchmark::kMicrosecond)
                        ->UseRealTime();
        }
        benchmark::RunSpecifiedBenchmarks();
        relay = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "bench_tills: " << e.what() << "\n";
        rc = 1;
    } catch (const Firebird::FbException& e) {
        char text[1024];
        Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(text, sizeof text,
                                                                              e.getStatus());
        std::cerr << "bench_tills: " << text << "\n";
        rc = 1;
    }
    benchmark::Shutdown();
    return rc;
}
