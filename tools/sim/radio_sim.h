#pragma once

#include "radio_protocol.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace qx418::sim {

// One byte of the radio's output spoiled on the line: the byte at `index`
// of everything the radio sends (counted from 0 since the start) is dropped,
// sent twice, sent with one bit flipped, or followed by a byte of noise.
struct Spoil {
    enum class Kind { Drop, Twice, Flip, Add };
    long index = 0;
    Kind kind = Kind::Drop;
};

// Faults the simulated radio can be told to show.
struct Faults {
    bool noAnswer = false;           // never acknowledges the wake-up
    bool wrongIdent = false;         // identifies as another model
    bool noKeyAck = false;           // does not acknowledge the key
    std::optional<int> shortBlock;   // read answer for this address is cut short
    std::optional<int> wrongEcho;    // read answer for this address echoes another address
    std::optional<int> noWriteAck;   // write of this address is not acknowledged
    std::optional<int> corruptWrite; // write of this address is acknowledged but stored wrongly
    std::optional<int> hangUpAfter;  // line goes dead after this many block frames
    std::vector<Spoil> spoils;       // bytes of the output spoiled on the line
};

// A QX418 radio as seen from its programming socket: bytes from the program go
// in, the radio's answers come out. It answers the wake-up, the keyed
// identification (a fresh random key every time), block reads and writes,
// the calibration block write and the calibration adjust frames.
class RadioSim {
public:
    using Image = std::array<std::uint8_t, protocol::kMemorySize>;
    using AdjustRecord = std::array<std::uint8_t, protocol::kAdjustRecordSize>;

    RadioSim(const Image& image, Faults faults, std::uint32_t seed);

    // Feeds bytes from the program. Every complete frame is reported through
    // `onFrame` (the bytes as received) and its answer through `onAnswer`.
    void Receive(const std::uint8_t* data, std::size_t size);

    std::function<void(const std::vector<std::uint8_t>& frame)> onFrame;
    std::function<void(const std::vector<std::uint8_t>& answer)> onAnswer;
    // The image changed (a block or the calibration block was written).
    std::function<void()> onImageChanged;
    // The line went dead (hang-up fault): nothing more will be answered.
    std::function<void()> onHangUp;

    const Image& image() const { return image_; }
    // The adjust records received, in order.
    const std::vector<AdjustRecord>& adjustRecords() const { return adjusts_; }

private:
    enum class Phase { Asleep, Awake, AwaitKey, Ready, Dead };

    // Length of the frame that starts the input in the current phase, 0 when
    // the first byte starts no frame.
    std::size_t FrameLength() const;
    void Handle(const std::vector<std::uint8_t>& frame);
    void Answer(std::vector<std::uint8_t> bytes);
    void CountBlock();
    // The bytes as they reach the program once the spoils have done their work.
    std::vector<std::uint8_t> Spoiled(const std::vector<std::uint8_t>& bytes);

    Image image_;
    Faults faults_;
    std::mt19937 random_;
    Phase phase_ = Phase::Asleep;
    std::uint8_t key_ = 0;
    int blocks_ = 0;
    long sent_ = 0; // bytes of output so far, before spoiling
    std::vector<std::uint8_t> input_;
    std::vector<AdjustRecord> adjusts_;
};

} // namespace qx418::sim
