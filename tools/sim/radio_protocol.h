#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The programming socket of a QX418 as the radio knows it: what reaches it
// and what it answers. The program keeps its own statement of the protocol;
// the two are written apart on purpose, so that a wrong byte or length on
// either side breaks the end-to-end tests instead of passing on both.
namespace qx418::sim::protocol {

// The line: 9600 baud, 8 data bits, no parity, one stop bit, so a byte takes
// ten bit times (start bit, data, stop bit).
inline constexpr long kBaudRate = 9600;
inline constexpr long kBitsPerByte = 10;

// The radio's memory, read and written in blocks.
inline constexpr std::size_t kMemorySize = 1024;
inline constexpr std::size_t kBlockSize = 16;

// Asleep: "PROGRAM" (no terminator) wakes the radio for programming, in any
// phase; it answers with an acknowledge.
inline constexpr std::array<std::uint8_t, 7> kWakeUp = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
inline constexpr std::uint8_t kAck = 0x06;

// Awake: the program asks who is there. The radio picks a key byte K and
// answers its model name with every byte XORed with K, then one byte of its
// own that the program does not look at.
inline constexpr std::uint8_t kWhoIsThere = 0x02;
inline constexpr std::array<std::uint8_t, 5> kModelName = {'Q', 'X', '4', '1', '8'};
inline constexpr std::size_t kIdentAnswerSize = kModelName.size() + 1;

// Waiting for the key: the program sends K back as one byte. The right key is
// acknowledged and the radio is ready; anything else puts it back to sleep.

// Ready: every frame starts with a head of four bytes: command, address high
// byte, address low byte, length.
inline constexpr std::size_t kHeadSize = 4;
// Head only (length 0x10): answered with the head echoed and the 16 bytes
// from the address on.
inline constexpr std::uint8_t kReadBlock = 0x52; // 'R'
// Head and 16 bytes: stored from the address on, then acknowledged.
inline constexpr std::uint8_t kWriteBlock = 0x77; // 'w'
// The same frame for the calibration block (address 0x3E0).
inline constexpr std::uint8_t kWriteCalibration = 0x74; // 't'
// Head (address 0x3E0, length 8) and an 8-byte adjust record (mode,
// frequency band, calibration point, item, value, three spare bytes):
// acknowledged; the radio tunes itself to it while the factory adjusts.
inline constexpr std::uint8_t kAdjust = 0x4B; // 'K'
inline constexpr std::size_t kAdjustRecordSize = 8;

inline constexpr std::size_t kReadRequestSize = kHeadSize;
inline constexpr std::size_t kBlockFrameSize = kHeadSize + kBlockSize; // read answer, writes
inline constexpr std::size_t kAdjustFrameSize = kHeadSize + kAdjustRecordSize;

// Timing. The program waits for each answer only so long, and gives up on a
// radio that answers later (qx418-sim --answer-delay shows such a radio):
//   50 ms   the acknowledges of the wake-up, the key, a calibration write and
//           an adjust frame
//   100 ms  the acknowledge of a block write
//   500 ms  the identification answer and a block read's answer
// The program sends the next frame as soon as an answer has arrived, so the
// line is quiet inside a transfer only for as long as the radio thinks.

} // namespace qx418::sim::protocol
