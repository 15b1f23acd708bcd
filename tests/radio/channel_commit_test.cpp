/*
 * Tests the commit functions that write typed or pasted frequencies into a MemoryImage within a
 * 400 to 470 MHz band, and report any clamping to a band edge or snapping to the raster.
 * Frequencies are in ten-hertz units, so 40000000 is 400 MHz. It also checks the side effects of a
 * commit: the first receive frequency also fills the transmit side, an unchanged text counts as no
 * change, and an empty receive text clears the whole channel.
 */
#include "radio/channel_commit.h"
#include "radio/codecs.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

using Kind = FrequencyCorrection::Kind;

const BandLimits k400To470{40000000, 47000000};

struct CommitCase {
    const char* typed;
    const char* stored;
    Kind kind;
    std::uint64_t given;
};

class CommitFrequencyTest : public ::testing::TestWithParam<CommitCase> {};

// given holds the parsed value before correction and stored holds the value written; both are
// checked only when a correction happened.
TEST_P(CommitFrequencyTest, StoresAndTellsWhatItCorrected) {
    const CommitCase& c = GetParam();
    MemoryImage image;
    const FrequencyCommit commit = CommitFrequency(image, k400To470, 3, Side::Rx, c.typed);
    EXPECT_EQ(FrequencyToText(image, 3, Side::Rx), c.stored);
    EXPECT_EQ(commit.correction.kind, c.kind);
    if (c.kind != Kind::None) {
        EXPECT_EQ(commit.correction.given, c.given);
        EXPECT_EQ(FormatFrequencyValue(commit.correction.stored), c.stored);
    }
    EXPECT_TRUE(commit.changed);
}

// 480 is clamped to the upper edge, 470, and 100 to the lower edge, 400; 446.0062 snaps to the
// 6.25 kHz point 446.00625, and 446.003 to the 5 kHz point 446.005.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommitFrequencyTest,
    ::testing::Values(CommitCase{"446.00625", "446.00625", Kind::None, 0},
                      // A decimal comma (pasted into the editor) is the point,
                      // not dropped: 446,5 is not 4465, clamped to the band.
                      CommitCase{"446,5", "446.50000", Kind::None, 0},
                      CommitCase{"448", "448.00000", Kind::None, 0},
                      CommitCase{"480", "470.00000", Kind::Clamped, 48000000},
                      CommitCase{"100", "400.00000", Kind::Clamped, 10000000},
                      CommitCase{"446.0062", "446.00625", Kind::Snapped, 44600620},
                      CommitCase{"446.003", "446.00500", Kind::Snapped, 44600300}));

// The transmit side is copied only while it is empty: once 447 is set on transmit, a new receive
// frequency leaves it alone.
TEST(ChannelCommitTest, AFirstReceiveFrequencyIsAlsoTheTransmitFrequency) {
    MemoryImage image;
    CommitFrequency(image, k400To470, 1, Side::Rx, "446.1");
    EXPECT_EQ(FrequencyToText(image, 1, Side::Tx), "446.10000");
    CommitFrequency(image, k400To470, 1, Side::Tx, "447");
    CommitFrequency(image, k400To470, 1, Side::Rx, "445");
    EXPECT_EQ(FrequencyToText(image, 1, Side::Tx), "447.00000");
}

TEST(ChannelCommitTest, AnUnchangedTextIsNoChange) {
    MemoryImage image;
    CommitFrequency(image, k400To470, 1, Side::Rx, "446.1");
    // The text is compared by value, so 446.10000 matches the stored 446.1 and changed is false.
    EXPECT_FALSE(CommitFrequency(image, k400To470, 1, Side::Rx, "446.10000").changed);
}

TEST(ChannelCommitTest, ClearingTheReceiveFrequencyEmptiesTheChannel) {
    MemoryImage image;
    image.ApplyDefaults();
    CommitFrequency(image, k400To470, 2, Side::Rx, "446.1");
    IndexToTone(image, 2, Side::Rx, 5);
    image.SetTxPower(2, 0);
    // Clearing the receive frequency also drops the tone and the power set earlier, so the channel
    // matches a fresh image byte for byte.
    CommitFrequency(image, k400To470, 2, Side::Rx, "");
    MemoryImage fresh;
    fresh.ApplyDefaults();
    EXPECT_EQ(image, fresh);
}

TEST(ChannelCommitTest, APastedChannelPassesTheBandAndKeepsItsOptions) {
    MemoryImage image;
    image.ApplyDefaults();
    ChannelValues values;
    values.rx = 48000000;
    values.tx = 46000000;
    values.rxTone = 8;
    values.txTone = 60;
    values.bandwidth = 0;
    values.busyLock = 2;
    // Only the 480 MHz receive frequency needs correcting, so one correction comes back; transmit,
    // tones, bandwidth and busy lock are written as given.
    const auto corrections = CommitChannel(image, k400To470, 5, values);
    ASSERT_EQ(corrections.size(), 1u);
    EXPECT_EQ(corrections[0].kind, Kind::Clamped);
    const ChannelValues stored = ReadChannelValues(image, 5);
    EXPECT_EQ(stored.rx, 47000000u);
    EXPECT_EQ(stored.tx, 46000000u);
    EXPECT_EQ(stored.rxTone, 8);
    EXPECT_EQ(stored.txTone, 60);
    EXPECT_EQ(stored.bandwidth, 0);
    EXPECT_EQ(stored.busyLock, 2);
}

} // namespace
} // namespace qx418
