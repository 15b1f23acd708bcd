// The simulated radio against the protocol's bytes as the radio's documents
// give them, spelled out here rather than taken from either side's statement
// of the protocol: a wrong constant in the simulator fails here even where the
// program's side would agree with it.

#include "radio_sim.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

namespace qx418::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kWakeUp = {0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D}; // "PROGRAM"
const Bytes kModel = {0x51, 0x58, 0x34, 0x31, 0x38};              // "QX418"

RadioSim::Image CountingImage() {
    RadioSim::Image image{};
    std::iota(image.begin(), image.end(), std::uint8_t{0});
    return image;
}

Bytes Concat(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// count bytes first, first + 1, ...
Bytes Counting(std::uint8_t first, std::size_t count) {
    Bytes bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// A radio fed frame by frame, keeping every answer it gives.
class Radio {
public:
    explicit Radio(Faults faults = {}) : sim_(CountingImage(), faults, 7) {
        sim_.onAnswer = [this](const Bytes& answer) {
            answers_.insert(answers_.end(), answer.begin(), answer.end());
        };
    }

    // Sends the bytes one at a time, as a slow line delivers them, and
    // returns what the radio answered.
    Bytes Send(const Bytes& bytes) {
        answers_.clear();
        for (std::uint8_t b : bytes) {
            sim_.Receive(&b, 1);
        }
        return answers_;
    }

    // Wakes and identifies the radio; it is then ready for block frames.
    void MakeReady() {
        ASSERT_EQ(Send(kWakeUp), Bytes{0x06});
        const Bytes ident = Send({0x02});
        ASSERT_EQ(ident.size(), 6u);
        ASSERT_EQ(Send({static_cast<std::uint8_t>(ident[0] ^ kModel[0])}), Bytes{0x06});
    }

    const RadioSim& sim() const { return sim_; }

private:
    RadioSim sim_;
    Bytes answers_;
};

TEST(SimIdentification, AnswersTheModelNameUnderOneKeyAndAcknowledgesThatKey) {
    Radio radio;
    EXPECT_EQ(radio.Send(kWakeUp), Bytes{0x06});
    const Bytes ident = radio.Send({0x02});
    ASSERT_EQ(ident.size(), 6u);
    const std::uint8_t key = ident[0] ^ kModel[0];
    for (std::size_t i = 0; i < kModel.size(); ++i) {
        EXPECT_EQ(ident[i] ^ key, kModel[i]) << "byte " << i;
    }
    EXPECT_EQ(radio.Send({key}), Bytes{0x06});
}

TEST(SimIdentification, AWrongKeyPutsTheRadioBackToSleep) {
    Radio radio;
    radio.Send(kWakeUp);
    const Bytes ident = radio.Send({0x02});
    ASSERT_EQ(ident.size(), 6u);
    EXPECT_TRUE(radio.Send({static_cast<std::uint8_t>(ident[0] ^ kModel[0] ^ 0x01)}).empty());
    EXPECT_TRUE(radio.Send({0x52, 0x00, 0x00, 0x10}).empty());
    EXPECT_EQ(radio.Send(kWakeUp), Bytes{0x06});
}

TEST(SimIdentification, NothingButTheWakeUpIsAnsweredBeforeIt) {
    Radio radio;
    EXPECT_TRUE(radio.Send({0x02}).empty());
    EXPECT_TRUE(radio.Send({0x52, 0x00, 0x00, 0x10}).empty());
    EXPECT_TRUE(radio.Send({0x50, 0x52, 0x4F, 0x47}).empty());
    EXPECT_EQ(radio.Send({0x52, 0x41, 0x4D}), Bytes{0x06});
}

TEST(SimBlocks, AReadIsAnsweredWithItsHeadEchoedAndSixteenBytes) {
    struct Case {
        Bytes request;
        std::uint8_t first; // the image holds its own offsets (mod 256)
    };
    const Case cases[] = {
        {{0x52, 0x00, 0x00, 0x10}, 0x00},
        {{0x52, 0x00, 0x10, 0x10}, 0x10},
        {{0x52, 0x03, 0xE0, 0x10}, 0xE0}, // the calibration block
        {{0x52, 0x03, 0xF0, 0x10}, 0xF0}, // the last block
    };
    Radio radio;
    radio.MakeReady();
    for (const Case& c : cases) {
        EXPECT_EQ(radio.Send(c.request), Concat(c.request, Counting(c.first, 16)))
            << "address " << (c.request[1] << 8 | c.request[2]);
    }
}

TEST(SimBlocks, WritesAreStoredAndAcknowledged) {
    struct Case {
        std::uint8_t command;
        std::uint8_t high, low;
    };
    const Case cases[] = {
        {0x77, 0x00, 0x00}, // block write, first block
        {0x77, 0x03, 0xF0}, // block write, last block
        {0x74, 0x03, 0xE0}, // calibration write
    };
    for (const Case& c : cases) {
        Radio radio;
        radio.MakeReady();
        const Bytes data = Counting(0xA0, 16);
        EXPECT_EQ(radio.Send(Concat({c.command, c.high, c.low, 0x10}, data)), Bytes{0x06});
        const std::size_t address = c.high << 8 | c.low;
        const Bytes stored(radio.sim().image().begin() + address,
                           radio.sim().image().begin() + address + 16);
        EXPECT_EQ(stored, data) << "command " << int{c.command} << " at " << address;
        const std::size_t next = (address + 16) % 1024; // untouched
        EXPECT_EQ(radio.sim().image()[next], next % 256);
    }
}

TEST(SimBlocks, AnAdjustFrameIsAcknowledgedAndItsRecordKept) {
    Radio radio;
    radio.MakeReady();
    const Bytes record = {0x01, 0x01, 0x02, 0x05, 0x80, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(radio.Send(Concat({0x4B, 0x03, 0xE0, 0x08}, record)), Bytes{0x06});
    ASSERT_EQ(radio.sim().adjustRecords().size(), 1u);
    const auto& kept = radio.sim().adjustRecords().front();
    EXPECT_EQ(Bytes(kept.begin(), kept.end()), record);
}

TEST(SimBlocks, FramesArrivingTogetherAreAnsweredInTurn) {
    RadioSim sim(CountingImage(), {}, 7);
    Bytes answers;
    sim.onAnswer = [&answers](const Bytes& a) {
        answers.insert(answers.end(), a.begin(), a.end());
    };
    Bytes all = Concat(kWakeUp, {0x02});
    sim.Receive(all.data(), all.size());
    ASSERT_EQ(answers.size(), 7u);
    Bytes rest = {static_cast<std::uint8_t>(answers[1] ^ kModel[0]), 0x52, 0x00, 0x20, 0x10};
    answers.clear();
    sim.Receive(rest.data(), rest.size());
    EXPECT_EQ(answers, Concat({0x06, 0x52, 0x00, 0x20, 0x10}, Counting(0x20, 16)));
}

} // namespace
} // namespace qx418::sim
