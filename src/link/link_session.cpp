#include "link/link_session.h"

#include "link/clone_protocol.h"
#include "link/stoppable_port.h"

#include <algorithm>
#include <span>

namespace qx418 {

namespace {

using namespace clone;

using Image = std::array<std::uint8_t, kLinkImageSize>;

bool EndRequested(const LinkSession& s) {
    return s.cancelRequested.load() != 0 || s.StopRequested();
}

enum class Pass { Done, Failed, Stopped };

// One pass over the 64 blocks into `image`. Every answer must be the one
// asked for, whole: command, address and length echoed. An answer for
// another block means the line lost or gained a byte, and every later frame
// would be shifted; the read fails and the owner's image and files stay as
// they were. The last pass also fails when any byte follows its last answer.
Pass ReadPass(LinkSession& s, StoppablePort& line, Image& image, bool last) {
    for (int block = 0; block < kBlockCount; ++block) {
        const auto address = static_cast<std::uint16_t>(block * kBlockSize);
        ReadRequest request = MakeReadRequest(address);
        line.Write(request.data(), static_cast<int>(request.size()), kWritePauseMs,
                   WritePacing::AllAtOnce);
        std::array<std::uint8_t, kReadAnswerSize> answer{};
        if (line.ReadBytes(answer.data(), kReadAnswerSize, kAnswerTimeoutMs) < kReadAnswerSize) {
            return line.Stopped() ? Pass::Stopped : Pass::Failed;
        }
        if (!std::equal(request.begin(), request.end(), answer.begin())) {
            return Pass::Failed;
        }
        std::copy(answer.begin() + 4, answer.end(), image.begin() + address);
        s.progress = BlockProgress(block);
        s.state = LinkReadProgress;
        if (block + 1 < kBlockCount && EndRequested(s)) {
            return Pass::Stopped;
        }
    }
    if (last && line.ReadByte(kAckTimeoutMs) >= 0) {
        return Pass::Failed;
    }
    return line.Stopped() ? Pass::Stopped : Pass::Done;
}

// After a pass: a failed one ends the session as failed, a stopped one
// without a final state. True when the pass completed.
bool Completed(LinkSession& s, Pass pass) {
    if (pass == Pass::Failed) {
        s.state = LinkReadFailed;
    }
    return pass == Pass::Done;
}

void ReadBlocks(LinkSession& s, StoppablePort& line) {
    const bool twice = s.verifyRead.load();
    Image first = s.image;
    if (!Completed(s, ReadPass(s, line, first, !twice))) {
        return;
    }
    if (twice) {
        // The line carries no checksum: a flipped bit is read as data. Two
        // passes that agree are what this program can check.
        s.checking = true;
        Image second = s.image;
        if (!Completed(s, ReadPass(s, line, second, true))) {
            return;
        }
        const auto differs = std::mismatch(first.begin(), first.end(), second.begin());
        if (differs.first != first.end()) {
            s.differingBlock = static_cast<int>(differs.first - first.begin()) / kBlockSize;
            s.state = LinkReadFailed;
            return;
        }
    }
    s.image = first;
    s.state = LinkReadDone;
}

void WriteBlocks(LinkSession& s, StoppablePort& line) {
    for (int block = 0; block < kBlockCount; ++block) {
        const auto address = static_cast<std::uint16_t>(block * kBlockSize);
        BlockFrame frame = MakeBlockFrame(
            kWriteCommand, address,
            std::span<const std::uint8_t, kBlockSize>(&s.image[address], kBlockSize));
        line.Write(frame.data(), static_cast<int>(frame.size()), kWritePauseMs,
                   WritePacing::AllAtOnce);
        s.blocksSent = block + 1;
        // The acknowledge is waited for whole even when a stop comes: it
        // tells whether the block went in, above all the last one.
        if (line.Inner().ReadByte(kWriteAckTimeoutMs) != kAck) {
            s.state = LinkWriteFailed;
            return;
        }
        s.progress = BlockProgress(block);
        s.state = LinkWriteProgress;
        if (block + 1 < kBlockCount && EndRequested(s)) {
            return;
        }
    }
    // The radio stores the last block in its own memory after acknowledging
    // it; give it that time before the owner closes the port. Every block
    // is in: a stop meanwhile only cuts the pause short.
    line.Pause(kWriteDonePauseMs);
    s.state = LinkWriteDone;
}

void RunWorker(LinkSession& s) {
    LinkPort& port = *s.port;
    StoppablePort line(port, [&s] { return s.StopRequested(); });
    ConnectHooks hooks;
    hooks.searching = [&s](int n) {
        s.foundPort = n;
        s.progress = n;
        s.state = LinkSearchingPort;
    };
    hooks.portStored = [&s] { s.foundPort = -1; };
    hooks.openFailed = [&s](int n, PortOpenError error) {
        s.openError = error;
        s.unopenedPort = n;
    };
    hooks.stop = [&s] { return s.StopRequested(); };
    const ConnectResult connected = s.fixedPort > 0 ? ConnectOn(port, s.fixedPort, hooks)
                                                    : Connect(port, s.settingsPath, hooks);
    switch (connected) {
    case ConnectResult::Connected:
        break;
    case ConnectResult::PortError:
        s.state = LinkPortError;
        return;
    case ConnectResult::IdentError:
        s.state = LinkIdentError;
        return;
    case ConnectResult::Stopped:
        return;
    }
    if (s.direction.load() == Direction::Read) {
        ReadBlocks(s, line);
    } else {
        WriteBlocks(s, line);
    }
}

} // namespace

bool IsTerminalLinkState(LinkState state) {
    switch (state) {
    case LinkPortError:
    case LinkIdentError:
    case LinkReadFailed:
    case LinkReadDone:
    case LinkWriteFailed:
    case LinkWriteDone:
        return true;
    default:
        return false;
    }
}

bool LeftRadioPartlyWritten(const LinkSession& session) {
    return session.direction.load() == Direction::Write && session.blocksSent.load() > 0 &&
           session.state.load() != LinkWriteDone;
}

LinkSession::~LinkSession() {
    Stop();
}

void LinkSession::Join() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void LinkSession::Stop() {
    stopRequested_ = true;
    Join();
}

void StartLinkSession(LinkSession& record, const LinkRequest& request) {
    record.Join();
    request.port.SetBaudRate(kBaudRate);
    record.port = &request.port;
    record.settingsPath = request.settingsPath;
    record.fixedPort = request.fixedPort;
    record.direction = request.direction;
    record.state = LinkIdle;
    std::copy(request.image.begin(), request.image.end(), record.image.begin());
    record.cancelRequested = 0;
    record.verifyRead = request.direction == Direction::Read && request.verifyRead;
    record.checking = false;
    record.differingBlock = -1;
    record.blocksSent = 0;
    record.foundPort = -1;
    record.unopenedPort = 0;
    record.openError = PortOpenError::None;
    record.stopRequested_ = false;
    record.running_ = true;
    record.worker_ = std::thread([&record] {
        RunWorker(record);
        record.running_ = false;
    });
}

} // namespace qx418
