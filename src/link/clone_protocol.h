#pragma once

#include "link/link_port.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace qx418 {

// The radio's clone protocol: a wake-up string answered with an acknowledge,
// an identification keyed by a byte the radio chooses, then blocks of 16
// bytes. Multi-byte addresses are sent high byte first.
namespace clone {

inline constexpr int kBaudRate = 9600;
inline constexpr std::array<std::uint8_t, 7> kWakeUp = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
inline constexpr std::array<std::uint8_t, 5> kModelIdent = {'Q', 'X', '4', '1', '8'};
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kIdentRequest = 0x02;
inline constexpr int kIdentAnswerSize = 6;
inline constexpr std::uint8_t kReadCommand = 0x52;       // 'R'
inline constexpr std::uint8_t kWriteCommand = 0x77;      // 'w'
inline constexpr std::uint8_t kCalibWriteCommand = 0x74; // 't'
inline constexpr std::uint8_t kAdjustCommand = 0x4B;     // 'K'
inline constexpr std::uint8_t kBlockSize = 0x10;
inline constexpr int kBlockCount = 64;
inline constexpr int kReadAnswerSize = 4 + kBlockSize;
inline constexpr int kWriteFrameSize = 4 + kBlockSize;
inline constexpr std::uint16_t kCalibAddress = 0x3E0;
inline constexpr int kAdjustRecordSize = 8;
inline constexpr int kAdjustFrameSize = 4 + kAdjustRecordSize;

// Every write of the protocol waits this long before its bytes go out.
inline constexpr int kWritePauseMs = 1;
inline constexpr int kOpenPauseMs = 100;
inline constexpr int kWakeUpAttempts = 10;
inline constexpr int kAckTimeoutMs = 50;
inline constexpr int kAnswerTimeoutMs = 500;
inline constexpr int kWriteAckTimeoutMs = 100;
inline constexpr int kLastSearchPort = 255;
inline constexpr int kWriteDonePauseMs = 1000;
// What the line may hold before a wake-up: the rest of an answer from an
// exchange that was broken off, or noise. A port that delivers more, or goes
// on delivering for longer, has something on it that talks by itself (the
// adapter of another device, a radio in a debug mode): no radio to program.
inline constexpr int kDrainMaxBytes = 64;
inline constexpr int kDrainMaxMs = 50;

using ReadRequest = std::array<std::uint8_t, 4>;
using BlockFrame = std::array<std::uint8_t, kWriteFrameSize>;
using AdjustRecord = std::array<std::uint8_t, kAdjustRecordSize>;
using AdjustFrame = std::array<std::uint8_t, kAdjustFrameSize>;

ReadRequest MakeReadRequest(std::uint16_t address);
// `command` is kWriteCommand for the image blocks, kCalibWriteCommand for the
// calibration block.
BlockFrame MakeBlockFrame(std::uint8_t command, std::uint16_t address,
                          std::span<const std::uint8_t, kBlockSize> data);
AdjustFrame MakeAdjustFrame(const AdjustRecord& record);

// Percent done after block k (0..63): 1, 3, 4, 6, ... 100.
int BlockProgress(int block);

// Settings of section "setup" of setting.ini used by the link.
bool SearchEnabled(const std::filesystem::path& settings); // "searchcom" not starting with '0'
int ConfiguredPort(const std::filesystem::path& settings); // "com", default 1

enum class ConnectResult { Connected, PortError, IdentError, Stopped };

// What the caller of Connect learns while it runs.
struct ConnectHooks {
    // The search opened port n (it is now the port being tried).
    std::function<void(int n)> searching;
    // The port found by the search has been stored as "com".
    std::function<void()> portStored;
    // The first port tried (the configured one, or the one given) could not
    // be opened, for the reason given; the search may still find the radio.
    std::function<void(int n, PortOpenError error)> openFailed;
    // Asked in every wait (at least every 20 ms); true ends the attempt
    // with ConnectResult::Stopped.
    std::function<bool()> stop;
};

// Reads and drops what the line holds. False when it keeps talking (more
// than kDrainMaxBytes, or for longer than kDrainMaxMs) or a stop came.
bool DrainInput(LinkPort& port, const std::function<bool()>& stop);

// Opens the configured port unless `port` is open already, wakes the radio
// (10 attempts, input drained before each; a port that keeps talking has no
// radio), walks COM1..COM255 when the search
// is on and the radio stays silent, identifies the radio under its key and
// stores a port found by the search as "com". The port is left as it is on
// every result: the caller closes it.
ConnectResult Connect(LinkPort& port, const std::filesystem::path& settings,
                      const ConnectHooks& hooks);

// Wakes and identifies the radio on COM n only (opened unless `port` is open
// already): no search, and setting.ini is neither read nor written, so
// sessions on several ports at once never meet in that file. The pause
// after opening is made only when this call opens the port; `attempts`
// bounds the wake-ups. The port is left as it is on every result: the caller
// closes it.
ConnectResult ConnectOn(LinkPort& port, int n, const ConnectHooks& hooks,
                        int attempts = kWakeUpAttempts);

} // namespace clone
} // namespace qx418
