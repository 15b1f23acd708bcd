/*
 * Simulates the radio's side of the programming protocol as a phase machine: Asleep, then Awake
 * after the wake-up, AwaitKey after the identification, Ready once the key is echoed, and Dead
 * after a hang-up fault. Receive buffers incoming bytes in input_. FrameLength decides how many
 * bytes the next frame needs in the current phase, and Handle acts on each complete frame. Each
 * reply goes through Answer, which applies the byte spoils before onAnswer. CountBlock counts
 * block frames for the hang-up fault.
 */
#include "radio_sim.h"

#include "radio_protocol.h"

#include <algorithm>

namespace qx418::sim {

using namespace protocol;

namespace {

// What a radio of another model would send in place of the identifier.
constexpr std::array<std::uint8_t, kModelName.size()> kOtherModel = {'Q', 'X', '4', '1', '7'};

// The address is big-endian in head bytes 1 and 2: 0x03, 0xE0 gives 0x3E0.
int AddressOf(const std::vector<std::uint8_t>& frame) {
    return frame[1] << 8 | frame[2];
}

} // namespace

RadioSim::RadioSim(const Image& image, Faults faults, std::uint32_t seed)
    : image_(image), faults_(faults), random_(seed) {}

std::size_t RadioSim::FrameLength() const {
    const std::uint8_t first = input_.front();
    // While the key is awaited any byte is the key, even 'P', so this test precedes the wake-up
    // test.
    if (phase_ == Phase::AwaitKey) {
        return 1;
    }
    if (first == kWakeUp[0]) {
        return kWakeUp.size();
    }
    if (phase_ == Phase::Awake && first == kWhoIsThere) {
        return 1;
    }
    // Asleep or Awake, any byte that starts no wake-up or identification request is skipped.
    if (phase_ != Phase::Ready) {
        return 0;
    }
    switch (first) {
    case kReadBlock:
        return kReadRequestSize;
    case kWriteBlock:
    case kWriteCalibration:
        return kBlockFrameSize;
    case kAdjust:
        return kAdjustFrameSize;
    default:
        return 0;
    }
}

void RadioSim::Receive(const std::uint8_t* data, std::size_t size) {
    input_.insert(input_.end(), data, data + size);
    while (!input_.empty() && phase_ != Phase::Dead) {
        std::size_t length = FrameLength();
        if (length == 0) {
            // Line noise or a frame this radio does not know: skip the byte.
            input_.erase(input_.begin());
            continue;
        }
        // An incomplete frame stays in input_, and the next Receive continues it.
        if (input_.size() < length) {
            return;
        }
        std::vector<std::uint8_t> frame(input_.begin(), input_.begin() + length);
        input_.erase(input_.begin(), input_.begin() + length);
        // Dropping only one byte keeps a real wake-up that starts inside these seven: "PPROGRAM"
        // loses its first 'P' and then matches.
        if (length == kWakeUp.size() &&
            !std::equal(kWakeUp.begin(), kWakeUp.end(), frame.begin())) {
            // Began like the wake-up but is none: drop its first byte only.
            input_.insert(input_.begin(), frame.begin() + 1, frame.end());
            continue;
        }
        if (onFrame) {
            onFrame(frame);
        }
        Handle(frame);
    }
}

void RadioSim::Answer(std::vector<std::uint8_t> bytes) {
    if (!faults_.spoils.empty()) {
        bytes = Spoiled(bytes);
    }
    // Drops can empty an answer, and then nothing is sent.
    if (onAnswer && !bytes.empty()) {
        onAnswer(bytes);
    }
}

std::vector<std::uint8_t> RadioSim::Spoiled(const std::vector<std::uint8_t>& bytes) {
    // Noise that is neither an acknowledge nor a command byte.
    constexpr std::uint8_t kNoise = 0xA5;
    std::vector<std::uint8_t> out;
    for (std::uint8_t b : bytes) {
        // Spoil indices are compared with sent_, counted before spoiling, so they name bytes the
        // radio meant to send; a Flip of the acknowledge 0x06 sends 0x16.
        const auto spoil = std::find_if(faults_.spoils.begin(), faults_.spoils.end(),
                                        [this](const Spoil& s) { return s.index == sent_; });
        ++sent_;
        if (spoil == faults_.spoils.end()) {
            out.push_back(b);
            continue;
        }
        switch (spoil->kind) {
        case Spoil::Kind::Drop:
            break;
        case Spoil::Kind::Twice:
            out.insert(out.end(), {b, b});
            break;
        case Spoil::Kind::Flip:
            out.push_back(static_cast<std::uint8_t>(b ^ 0x10));
            break;
        case Spoil::Kind::Add:
            out.insert(out.end(), {b, kNoise});
            break;
        }
    }
    return out;
}

void RadioSim::CountBlock() {
    ++blocks_;
    // Once Dead, the Receive loop stops handling input.
    if (faults_.hangUpAfter && blocks_ >= *faults_.hangUpAfter) {
        phase_ = Phase::Dead;
        if (onHangUp) {
            onHangUp();
        }
    }
}

void RadioSim::Handle(const std::vector<std::uint8_t>& frame) {
    if (phase_ == Phase::AwaitKey) {
        // A wrong key, or the noKeyAck fault, puts the radio back to sleep without any answer.
        const bool good = frame[0] == key_ && !faults_.noKeyAck;
        phase_ = good ? Phase::Ready : Phase::Asleep;
        if (good) {
            Answer({kAck});
            // With hangUpAfter 0 the line dies right after the key is acknowledged, before any
            // block.
            if (faults_.hangUpAfter && *faults_.hangUpAfter == 0) {
                CountBlock();
            }
        }
        return;
    }
    // Only the wake-up frame is seven bytes long; under noAnswer the phase stays as it was.
    if (frame.size() == kWakeUp.size() && frame[0] == kWakeUp[0]) {
        if (!faults_.noAnswer) {
            phase_ = Phase::Awake;
            Answer({kAck});
        }
        return;
    }
    // In Awake, FrameLength admits only the identification request besides the wake-up, so this
    // frame is that request; with key 0x20, 'Q' (0x51) goes out as 0x71.
    if (phase_ == Phase::Awake) {
        key_ = static_cast<std::uint8_t>(random_());
        const auto& model = faults_.wrongIdent ? kOtherModel : kModelName;
        std::vector<std::uint8_t> answer;
        for (std::uint8_t c : model) {
            answer.push_back(c ^ key_);
        }
        answer.push_back(static_cast<std::uint8_t>(random_()));
        phase_ = Phase::AwaitKey;
        Answer(std::move(answer));
        return;
    }
    const int address = AddressOf(frame);
    // The block must fit the 1024-byte image: address 0x3F8 gives 1016 + 16 > 1024, so it is
    // outside.
    const bool inImage = static_cast<std::size_t>(address) + kBlockSize <= image_.size();
    switch (frame[0]) {
    case kReadBlock: {
        std::vector<std::uint8_t> answer(frame.begin(), frame.end());
        if (inImage) {
            answer.insert(answer.end(), image_.begin() + address,
                          image_.begin() + address + kBlockSize);
        } else {
            // Outside the image, the echoed 4-byte head is filled up to 20 bytes with 0xFF.
            answer.resize(kBlockFrameSize, 0xFF);
        }
        if (faults_.wrongEcho == address) {
            answer[2] ^= 0x01;
        }
        if (faults_.shortBlock == address) {
            // Halving cuts the 20-byte answer to 10 bytes.
            answer.resize(answer.size() / 2);
        }
        Answer(std::move(answer));
        CountBlock();
        break;
    }
    case kWriteBlock:
    case kWriteCalibration:
        if (inImage) {
            // Bytes 4 to 19 of the frame are the block's 16 bytes.
            std::copy(frame.begin() + 4, frame.end(), image_.begin() + address);
            if (faults_.corruptWrite == address) {
                // A weak memory cell: the first byte of the block keeps
                // none of the bits it was sent.
                image_[static_cast<std::size_t>(address)] ^= 0xFF;
            }
            if (onImageChanged) {
                onImageChanged();
            }
        }
        // A write left unacknowledged is still stored above.
        if (faults_.noWriteAck != address) {
            Answer({kAck});
        }
        // Calibration writes store and acknowledge like block writes but do not count toward
        // hangUpAfter.
        if (frame[0] == kWriteBlock) {
            CountBlock();
        }
        break;
    case kAdjust: {
        AdjustRecord record{};
        // The adjust record is kept whatever address its head names.
        std::copy(frame.begin() + 4, frame.end(), record.begin());
        adjusts_.push_back(record);
        Answer({kAck});
        break;
    }
    default:
        break;
    }
}

} // namespace qx418::sim
