/*
 * Checks the status-bar texts that describe how a committed frequency was corrected, and the undo
 * step names for grid cells. The fixture's language table supplies the format strings (%1 to %4).
 * Band limits are in tens of hertz, so 40000000 reads as 400 in the text.
 */
#include "editor/channel_columns.h"
#include "editor/edit_texts.h"
#include "editor_fixture.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

struct EditTextsTest : ::testing::Test, test::EditorFixture {};

TEST_F(EditTextsTest, TheStatusBarSaysWhatTheRulesCorrected) {
    const BandLimits band{40000000, 47000000};
    MemoryImage image;
    // 480 lies above the 470 MHz top, so it is clamped and the text names both limits and the
    // stored value.
    const auto clamped = CommitFrequency(image, band, 1, Side::Rx, "480").correction;
    EXPECT_EQ(CorrectionText(language, band, clamped),
              "480.00000 is outside 400-470 MHz: stored 470.00000");
    const auto snapped = CommitFrequency(image, band, 1, Side::Rx, "446.0062").correction;
    EXPECT_EQ(CorrectionText(language, band, snapped),
              "446.00620 is not on the channel raster: stored 446.00625");
    const auto none = CommitFrequency(image, band, 1, Side::Rx, "446.1").correction;
    // A value already in band and on the raster yields no correction, and the text is empty.
    EXPECT_EQ(CorrectionText(language, band, none), "");
    // A lower limit that is not a whole number of MHz prints with five decimals (136.50000), while
    // the whole upper limit prints bare (174).
    const BandLimits odd{13650000, 17400000};
    const auto low = CommitFrequency(image, odd, 1, Side::Rx, "100").correction;
    EXPECT_EQ(CorrectionText(language, odd, low),
              "100.00000 is outside 136.50000-174 MHz: stored 136.50000");
}

TEST_F(EditTextsTest, StepNamesCarryTheColumnHeadingAndTheChannel) {
    EXPECT_EQ(CellStepName(language, 3, kColRxFrequency), "RX Freq, channel 3");
    EXPECT_EQ(CellStepName(language, 16, kColScanAdd), "Scan, channel 16");
}

} // namespace
} // namespace qx418
