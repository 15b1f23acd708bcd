#include "link/clone_protocol.h"

#include "link/stoppable_port.h"
#include "platform/profile.h"
#include "platform/ticks.h"

#include <algorithm>
#include <string>

namespace qx418::clone {

namespace {

constexpr const char* kSetup = "setup";

bool Stopped(const ConnectHooks& hooks) {
    return hooks.stop && hooks.stop();
}

// Opens COM n unless the port is open already, telling the hooks why not.
void OpenFirstPort(LinkPort& port, int n, const ConnectHooks& hooks) {
    if (!port.IsOpen() && !port.Open(n, kBaudRate) && hooks.openFailed) {
        hooks.openFailed(n, port.LastOpenError());
    }
}

// Up to `attempts` wake-ups on the open port, each after draining whatever
// input a radio or line noise left behind. True when the radio acknowledged
// one; false at once on a port that keeps talking.
bool WakeUp(LinkPort& port, const ConnectHooks& hooks, int attempts = kWakeUpAttempts) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (Stopped(hooks) || !DrainInput(port, hooks.stop)) {
            return false;
        }
        port.Write(kWakeUp.data(), static_cast<int>(kWakeUp.size()), kWritePauseMs,
                   WritePacing::AllAtOnce);
        if (port.ReadByte(kAckTimeoutMs) == kAck) {
            // An acknowledge that came too late for an earlier attempt may
            // be the one just taken, with this attempt's own still on its
            // way: it would be read as the first byte of the identification.
            // At most one more per earlier attempt is waited for.
            for (int late = 0; late < attempt && port.ReadByte(kAckTimeoutMs) == kAck; ++late) {
            }
            return true;
        }
    }
    return false;
}

// The radio answers the identification request with the model identifier
// XORed with a key of its choosing; echoing the key back unlocks it.
bool Identify(LinkPort& port) {
    port.WriteByte(kIdentRequest, kWritePauseMs);
    std::array<std::uint8_t, kIdentAnswerSize> answer{};
    int got = port.ReadBytes(answer.data(), kIdentAnswerSize, kAnswerTimeoutMs);
    std::uint8_t key = kModelIdent[0] ^ answer[0];
    if (got < kIdentAnswerSize) {
        return false;
    }
    for (std::size_t i = 0; i < kModelIdent.size(); ++i) {
        if (answer[i] != (kModelIdent[i] ^ key)) {
            return false;
        }
    }
    port.Write(&key, 1, kWritePauseMs, WritePacing::PerByte);
    return port.ReadByte(kAckTimeoutMs) == kAck;
}

} // namespace

bool DrainInput(LinkPort& port, const std::function<bool()>& stop) {
    const std::uint32_t start = GetTickCount();
    for (int drained = 0; port.ReadByte(0) >= 0; ++drained) {
        if (drained >= kDrainMaxBytes || GetTickCount() - start >= kDrainMaxMs ||
            (stop && stop())) {
            return false;
        }
    }
    return true;
}

ReadRequest MakeReadRequest(std::uint16_t address) {
    return {kReadCommand, static_cast<std::uint8_t>(address >> 8),
            static_cast<std::uint8_t>(address & 0xFF), kBlockSize};
}

BlockFrame MakeBlockFrame(std::uint8_t command, std::uint16_t address,
                          std::span<const std::uint8_t, kBlockSize> data) {
    BlockFrame frame{command, static_cast<std::uint8_t>(address >> 8),
                     static_cast<std::uint8_t>(address & 0xFF), kBlockSize};
    std::copy(data.begin(), data.end(), frame.begin() + 4);
    return frame;
}

AdjustFrame MakeAdjustFrame(const AdjustRecord& record) {
    AdjustFrame frame{kAdjustCommand, static_cast<std::uint8_t>(kCalibAddress >> 8),
                      static_cast<std::uint8_t>(kCalibAddress & 0xFF), kAdjustRecordSize};
    std::copy(record.begin(), record.end(), frame.begin() + 4);
    return frame;
}

int BlockProgress(int block) {
    return 1600 * (block + 1) / 1024;
}

bool SearchEnabled(const std::filesystem::path& settings) {
    std::string value = ReadProfileString(kSetup, "searchcom", "1", 8, settings);
    return value.empty() || value[0] != '0';
}

int ConfiguredPort(const std::filesystem::path& settings) {
    return ReadProfileInt(kSetup, "com", 1, settings);
}

ConnectResult ConnectOn(LinkPort& port, int n, const ConnectHooks& hooks, int attempts) {
    StoppablePort line(port, hooks.stop);
    const bool wasOpen = port.IsOpen();
    OpenFirstPort(port, n, hooks);
    if (!wasOpen && port.IsOpen()) {
        line.Pause(kOpenPauseMs);
    }
    if (!port.IsOpen() || !WakeUp(line, hooks, attempts)) {
        return Stopped(hooks) ? ConnectResult::Stopped : ConnectResult::PortError;
    }
    if (Identify(line)) {
        return ConnectResult::Connected;
    }
    return Stopped(hooks) ? ConnectResult::Stopped : ConnectResult::IdentError;
}

ConnectResult Connect(LinkPort& port, const std::filesystem::path& settings,
                      const ConnectHooks& hooks) {
    const bool search = SearchEnabled(settings);
    StoppablePort line(port, hooks.stop);
    OpenFirstPort(port, ConfiguredPort(settings), hooks);
    line.Pause(kOpenPauseMs);

    // Pass 1 tries the configured port; passes 2..256 try COM1..COM255, each
    // opened at the end of the pass before.
    int foundPort = -1;
    for (int pass = 1;; ++pass) {
        if (port.IsOpen() && WakeUp(line, hooks)) {
            break;
        }
        if (Stopped(hooks)) {
            return ConnectResult::Stopped;
        }
        if (!search) {
            return ConnectResult::PortError;
        }
        port.Close();
        if (pass > kLastSearchPort) {
            return ConnectResult::PortError;
        }
        if (port.Open(pass, kBaudRate)) {
            line.Pause(kOpenPauseMs);
            foundPort = pass;
            if (hooks.searching) {
                hooks.searching(pass);
            }
        }
    }

    if (!Identify(line)) {
        return Stopped(hooks) ? ConnectResult::Stopped : ConnectResult::IdentError;
    }
    if (foundPort > 0) {
        WriteProfileString(kSetup, "com", std::to_string(foundPort), settings);
        if (hooks.portStored) {
            hooks.portStored();
        }
    }
    return ConnectResult::Connected;
}

} // namespace qx418::clone
