#include "link/link_session.h"

#include "link/clone_protocol.h"
#include "platform/ticks.h"

#include <algorithm>
#include <span>

namespace qx418 {

namespace {

using namespace clone;

// Sleeps `ms` in short steps so that a teardown stop is not kept waiting.
void PauseUnlessStopped(const LinkSession& s, int ms) {
    constexpr int kStep = 20;
    for (int left = ms; left > 0 && !s.StopRequested(); left -= kStep) {
        Sleep(static_cast<std::uint32_t>(std::min(left, kStep)));
    }
}

bool EndRequested(const LinkSession& s) {
    return s.cancelRequested.load() != 0 || s.StopRequested();
}

void ReadBlocks(LinkSession& s, LinkPort& port) {
    for (int block = 0; block < kBlockCount; ++block) {
        const auto address = static_cast<std::uint16_t>(block * kBlockSize);
        ReadRequest request = MakeReadRequest(address);
        port.Write(request.data(), static_cast<int>(request.size()), kWritePauseMs,
                   WritePacing::AllAtOnce);
        std::array<std::uint8_t, kReadAnswerSize> answer{};
        if (port.ReadBytes(answer.data(), kReadAnswerSize, kAnswerTimeoutMs) < kReadAnswerSize) {
            s.state = LinkReadFailed;
            return;
        }
        // An answer for another block means the line lost or gained a byte:
        // every later frame would be shifted, and skipping on would report a
        // nearly blank image as read. The read fails; the owner's image and
        // files stay as they were.
        if (answer[0] != kReadCommand || answer[1] != request[1] || answer[2] != request[2]) {
            s.state = LinkReadFailed;
            return;
        }
        std::copy(answer.begin() + 4, answer.end(), s.image.begin() + address);
        s.progress = BlockProgress(block);
        s.state = LinkReadProgress;
        if (EndRequested(s)) {
            return;
        }
    }
    s.state = LinkReadDone;
}

void WriteBlocks(LinkSession& s, LinkPort& port) {
    for (int block = 0; block < kBlockCount; ++block) {
        const auto address = static_cast<std::uint16_t>(block * kBlockSize);
        BlockFrame frame = MakeBlockFrame(
            kWriteCommand, address,
            std::span<const std::uint8_t, kBlockSize>(&s.image[address], kBlockSize));
        port.Write(frame.data(), static_cast<int>(frame.size()), kWritePauseMs,
                   WritePacing::AllAtOnce);
        if (port.ReadByte(kWriteAckTimeoutMs) != kAck) {
            s.state = LinkWriteFailed;
            return;
        }
        s.progress = BlockProgress(block);
        s.state = LinkWriteProgress;
        if (EndRequested(s)) {
            return;
        }
    }
    // The radio stores the last block in its own memory after acknowledging
    // it; give it that time before the owner closes the port.
    PauseUnlessStopped(s, kWriteDonePauseMs);
    if (!s.StopRequested()) {
        s.state = LinkWriteDone;
    }
}

void RunWorker(LinkSession& s) {
    LinkPort& port = *s.port;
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
        ReadBlocks(s, port);
    } else {
        WriteBlocks(s, port);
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
