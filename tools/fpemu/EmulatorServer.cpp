/*
 * Serves one emulated printer over a pseudo-terminal. Run polls the master side, feeds the bytes
 * to the frame reader and passes each event to Handle. Answer tries the faults in a fixed order,
 * then either replays a lost answer or lets the printer execute. Deliver paces the answer with SYN
 * bytes and the line time, and the counted output faults may alter it last. Control lines land in
 * faults_, which each step reads and counts down.
 */
#include "EmulatorServer.h"

#include "EmulatorConstants.h"

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <poll.h>
#include <thread>

namespace fpemu {

namespace {

// Every byte on the line takes a start bit, eight data bits and a stop bit.
constexpr int kBitsPerByte = 10;

// Time the line needs for so many bytes at the speed the client set.
std::chrono::microseconds LineTime(std::size_t bytes, int baud) {
    // Ten bits per byte: 20 bytes at 9600 baud take 20 * 10 * 1000000 / 9600 = 20833 microseconds.
    // A baud below 1 is taken as 1 so the division stays defined.
    return std::chrono::microseconds(static_cast<long long>(bytes) * kBitsPerByte * 1000000LL /
                                     std::max(baud, 1));
}

// The journal is opened first of all, so its folder (and the ports folder) must exist by then.
const std::filesystem::path& PreparedJournalPath(const TEmulatorOptions& options) {
    std::filesystem::create_directories(options.portsFolder);
    if (options.journal.has_parent_path())
        std::filesystem::create_directories(options.journal.parent_path());
    return options.journal;
}

} // namespace

// Members are built in declaration order, so the folders exist before the journal and then the
// display write their files.
TEmulatorServer::TEmulatorServer(const TEmulatorOptions& options)
    : options_(options), journal_(PreparedJournalPath(options)), display_(options.display),
      printer_(journal_, display_, FirmwareOfType(options.firmware)), control_(options.control) {
    faults_.synInterval = kSynInterval;
    // A control file left over from an earlier run must not switch faults on now.
    control_.Acknowledge();
    if (!options_.framesLog.empty()) framesLog_.Open(options_.framesLog);
    // The link is made in the body, after port_ has opened the pseudo-terminal whose slave path it
    // points to.
    link_ = std::make_unique<TPortLink>(options_.Link(), port_.SlavePath());
}

TEmulatorServer::~TEmulatorServer() = default;

void TEmulatorServer::Run(const std::atomic<bool>& stop) {
    stop_ = &stop;
    std::string received;
    std::vector<TFrameReader::TEvent> events;
    while (!stop) {
        PollControl(false);
        pollfd ready{port_.MasterFd(), POLLIN, 0};
        // The timeout is the control poll interval, so faults switch even while no bytes arrive.
        const int result = ::poll(&ready, 1, static_cast<int>(kControlPollInterval.count()));
        // An interrupted poll just goes round again, and any other poll error ends serving.
        if (result < 0 && errno != EINTR) break;
        received.clear();
        events.clear();
        if (result > 0) {
            // After a failed read or a hangup or error on the line, a short sleep keeps the loop
            // from spinning while poll keeps reporting it.
            if (!port_.Read(received) || (ready.revents & (POLLHUP | POLLERR)))
                std::this_thread::sleep_for(kControlPollInterval);
        }
        const auto now = TClock::now();
        if (!received.empty()) reader_.Feed(received, now, events);
        reader_.Expire(now, events);
        for (const auto& event : events) {
            if (stop) break;
            Handle(event);
        }
    }
}

void TEmulatorServer::PollControl(bool now) {
    const auto time = TClock::now();
    // Calls that are not forced read the file at most once per poll interval.
    if (!now && time < nextControlPoll_) return;
    nextControlPoll_ = time + kControlPollInterval;
    const auto text = control_.Read();
    if (!text) return;
    std::size_t start = 0;
    // The "<=" lets a last line without a newline be read. A text ending in a newline yields one
    // more, empty line, which gives no command.
    while (start <= text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        const std::string_view line = std::string_view(*text).substr(start, end - start);
        bool unknown = false;
        if (const auto command = ParseControlLine(line, unknown)) {
            Apply(*command);
            std::cerr << "fpemu: " << options_.PortName() << ": " << line << std::endl;
        } else if (unknown) {
            std::cerr << "fpemu: unknown control line: " << line << std::endl;
        }
        start = end + 1;
    }
    // The file is deleted only after every line was applied.
    control_.Acknowledge();
}

void TEmulatorServer::Apply(const TControlCommand& command) {
    switch (command.kind) {
    case TControlKind::PaperOut:
        printer_.SetPaperOut(true);
        break;
    case TControlKind::PaperIn:
        printer_.SetPaperOut(false);
        break;
    case TControlKind::Off:
        faults_.off = true;
        break;
    case TControlKind::On:
        faults_.off = false;
        break;
    case TControlKind::Nak:
        // A new count replaces what is left of the old one rather than adding to it.
        faults_.naks = command.count;
        break;
    case TControlKind::Corrupt:
        faults_.corruptions = command.count;
        break;
    case TControlKind::SlowSyn:
        faults_.synInterval =
            command.count == 0 ? kSynInterval : std::chrono::milliseconds(command.count);
        break;
    case TControlKind::FramesLogOn:
        // Opening only when closed keeps a running log. Without --frames-log, the default path
        // beside the port is used.
        if (!framesLog_.IsOpen())
            framesLog_.Open(options_.framesLog.empty() ? options_.DefaultFramesLog()
                                                       : options_.framesLog);
        break;
    case TControlKind::FramesLogOff:
        framesLog_.Close();
        break;
    case TControlKind::Reset:
        printer_.Reset();
        // Forgetting the last answer makes a frame that repeats the previous sequence number
        // execute anew after a reset.
        last_ = TLastAnswer{};
        break;
    case TControlKind::FiscalMemoryErrorOn:
    case TControlKind::FiscalMemoryErrorOff:
        faults_.fiscalMemoryError = command.kind == TControlKind::FiscalMemoryErrorOn;
        break;
    case TControlKind::RamErrorOn:
    case TControlKind::RamErrorOff:
        faults_.ramError = command.kind == TControlKind::RamErrorOn;
        break;
    case TControlKind::WrongSequence:
        faults_.wrongSequences = command.count;
        break;
    case TControlKind::WrongCommand:
        faults_.wrongCommands = command.count;
        break;
    case TControlKind::Truncate:
        faults_.truncations = command.count;
        break;
    case TControlKind::NakAfterSyn:
        faults_.naksAfterSyn = command.count;
        break;
    case TControlKind::DisplayUnplug:
    case TControlKind::DisplayPlug:
        printer_.SetDisplayPlugged(command.kind == TControlKind::DisplayPlug);
        break;
    case TControlKind::DrawerUnplug:
    case TControlKind::DrawerPlug:
        printer_.SetDrawerPlugged(command.kind == TControlKind::DrawerPlug);
        break;
    }
}

void TEmulatorServer::Handle(const TFrameReader::TEvent& event) {
    switch (event.kind) {
    case TFrameReader::TKind::Garbage:
        framesLog_.Received(event.bytes, "skipped");
        return;
    case TFrameReader::TKind::BadFrame:
        if (faults_.off) {
            framesLog_.Received(event.bytes, "bad frame, printer off");
            return;
        }
        framesLog_.Received(event.bytes, "bad frame");
        Send(std::string(1, static_cast<char>(FrameByte::Nak)));
        return;
    case TFrameReader::TKind::Frame:
        // A fault switched on just before this frame must already apply to it.
        PollControl(true);
        Answer(event);
        return;
    }
}

void TEmulatorServer::Answer(const TFrameReader::TEvent& event) {
    const TRequestFrame& request = event.frame;
    // The checks run in a fixed order, and the first that applies ends the frame: off, NAK, NAK
    // after SYN, status fault, repeat, execution.
    if (faults_.off) {
        framesLog_.Received(event.bytes, "printer off");
        return;
    }
    if (faults_.naks > 0) {
        --faults_.naks;
        framesLog_.Received(event.bytes, "refused by fault");
        Send(std::string(1, static_cast<char>(FrameByte::Nak)));
        return;
    }
    if (faults_.naksAfterSyn > 0) {
        --faults_.naksAfterSyn;
        framesLog_.Received(event.bytes, "refused after SYN by fault");
        // The printer starts working on the frame, then gives it up.
        const std::string syn(1, static_cast<char>(FrameByte::Syn));
        // Two SYN bytes go out, one synInterval apart, before the NAK. If the printer is switched
        // off or the emulator stops meanwhile, nothing more is sent.
        for (int k = 0; k < 2; ++k) {
            Send(syn);
            if (!WaitUntil(TClock::now() + faults_.synInterval)) return;
        }
        Send(std::string(1, static_cast<char>(FrameByte::Nak)));
        return;
    }
    if (RefusedByStatusFault(event)) return;
    // The client repeats a sequence number only when it lost our answer: the command was done,
    // so it gets the same answer again instead of a second execution. A retry resends the very
    // same frame; other data under the same number and command (a new client starting its
    // numbering again, say) is a new command.
    if (last_.valid && last_.sequence == request.sequence && last_.command == request.command &&
        last_.data == request.data) {
        framesLog_.Received(event.bytes, "repeated");
        // A replay has no busy time, so the stored answer goes out after the line time only,
        // without SYN bytes.
        Deliver(last_.frame, event.bytes.size(), std::chrono::milliseconds{0});
        return;
    }
    framesLog_.Received(event.bytes);
    const TPrinterAnswer answer = printer_.Execute(request.command, request.data);
    // The answer is stored before delivery. If delivery is cut short, a retry still gets this
    // answer and the command is not run twice.
    last_.valid = true;
    last_.sequence = request.sequence;
    last_.command = request.command;
    last_.data = request.data;
    last_.frame = BuildAnswerFrame(request.sequence, request.command, answer.data, answer.status);
    Deliver(last_.frame, event.bytes.size(), answer.busy);
}

void TEmulatorServer::Deliver(std::string frame, std::size_t requestSize,
                              std::chrono::milliseconds busy) {
    const auto start = TClock::now();
    // SYN bytes go out every synInterval until the busy time ends: 1500 ms at 60 ms gives SYNs at
    // 60, 120, ... 1440 ms, that is 24 of them.
    if (busy.count() > 0) {
        const auto end = start + busy;
        auto nextSyn = start + faults_.synInterval;
        while (true) {
            if (!WaitUntil(std::min(nextSyn, end))) return;
            if (TClock::now() >= end) break;
            Send(std::string(1, static_cast<char>(FrameByte::Syn)));
            // synInterval is read on each step, so a slow-SYN change during the wait applies from
            // the next SYN.
            nextSyn += faults_.synInterval;
        }
    }
    // The wait covers the request's bytes as well as the answer's.
    if (!options_.fast &&
        !WaitUntil(TClock::now() + LineTime(requestSize + frame.size(), port_.LineBaud())))
        return;
    // Corruption wins over the other output faults, so at most one of them alters an answer. The
    // frame was taken by value, so last_.frame keeps the intact answer for a retry.
    if (faults_.corruptions > 0) {
        --faults_.corruptions;
        Send(Corrupted(std::move(frame)), "corrupted by fault");
        return;
    }
    std::string_view note;
    frame = Falsified(std::move(frame), note);
    Send(frame, note);
}

bool TEmulatorServer::RefusedByStatusFault(const TFrameReader::TEvent& event) {
    // Neither the printer state nor last_ changes, so the command can still run once the fault is
    // switched off.
    if (!faults_.fiscalMemoryError && !faults_.ramError) return false;
    framesLog_.Received(event.bytes, "refused by status fault");
    TStatusBytes status;
    if (faults_.ramError) status.Raise(StatusBit::RamCorrupted);
    if (faults_.fiscalMemoryError) status.Raise(StatusBit::FiscalMemoryWriteError);
    Deliver(BuildAnswerFrame(event.frame.sequence, event.frame.command, {}, status),
            event.bytes.size(), std::chrono::milliseconds{0});
    return true;
}

std::string TEmulatorServer::Falsified(std::string frame, std::string_view& note) {
    // Layout: 01 LEN SEQ CMD data 04 S0..S5 05 four check characters 03.
    auto rechecked = [](std::string f) {
        // postamble is the index of the byte before the four check characters. The check is
        // computed over everything from LEN through that byte, then the terminator is put back.
        const std::size_t postamble = f.size() - 6;
        return f.substr(0, postamble + 1) +
               CheckCharacters(std::string_view(f).substr(1, postamble)) + f.back();
    };
    // Only the first counted fault with a count left applies; the others wait for later answers.
    if (faults_.wrongSequences > 0) {
        --faults_.wrongSequences;
        note = "wrong sequence by fault";
        // Moves to the next sequence number, and from 0x7F back to 0x20, so it always differs from
        // the request's.
        frame[2] = static_cast<char>(frame[2] == 0x7F ? 0x20 : frame[2] + 1);
        return rechecked(std::move(frame));
    }
    if (faults_.wrongCommands > 0) {
        --faults_.wrongCommands;
        note = "wrong command by fault";
        frame[3] = static_cast<char>(frame[3] ^ 0x01);
        return rechecked(std::move(frame));
    }
    if (faults_.truncations > 0) {
        --faults_.truncations;
        note = "truncated by fault";
        // Up to the status bytes: the client waits for the rest, which never comes.
        return frame.substr(0, frame.size() - 10);
    }
    return frame;
}

bool TEmulatorServer::WaitUntil(TClock::time_point deadline) {
    while (true) {
        PollControl(false);
        if (*stop_ || faults_.off) return false;
        const auto now = TClock::now();
        if (now >= deadline) return true;
        // Sleeps at most one poll interval at a time, so the control file and the stop flag are
        // checked in between.
        std::this_thread::sleep_for(
            std::min<TClock::duration>(deadline - now, kControlPollInterval));
    }
}

std::string TEmulatorServer::Corrupted(std::string frame) {
    // Breaks, in turn, the separator, the postamble and the terminator: each is a different
    // point where the client has to notice a damaged answer.
    const std::size_t dataLength = static_cast<std::uint8_t>(frame[1]) - (0x20 + 11);
    const std::size_t separator = 4 + dataLength;
    const std::size_t postamble = separator + 7;
    const std::size_t positions[] = {separator, postamble, frame.size() - 1};
    // corruptionVariant is reset neither by a new count nor by Reset, so the three positions
    // rotate across all corruptions of the run.
    frame[positions[faults_.corruptionVariant % 3]] = 0x07;
    ++faults_.corruptionVariant;
    return frame;
}

void TEmulatorServer::Send(std::string_view bytes, std::string_view note) {
    // Logged before the write: whoever reads the answer may look into the log at once.
    framesLog_.Sent(bytes, note);
    // A write that the line does not take within kWriteTimeout is noted under the bytes already
    // logged.
    if (!port_.Write(bytes, kWriteTimeout))
        framesLog_.Sent({}, "the line did not take the bytes above");
}

} // namespace fpemu
