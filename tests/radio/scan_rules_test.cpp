#include "radio/codecs.h"
#include "radio/scan_rules.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

struct ScanCase {
    const char* name;
    std::vector<int> scanned;   // channels with a frequency and the scan switch on
    std::vector<int> unscanned; // channels with a frequency and the scan switch off
    int priorityByte;           // stored byte 0x3C6
    int channel16Before;
    int channel16After;
    int priorityAfter; // stored byte after the rules
};

class ScanRulesTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanRulesTest, TheSettingsFollowTheScanList) {
    const ScanCase& c = GetParam();
    MemoryImage image;
    image.ApplyDefaults();
    for (int n : c.scanned) {
        TextToFrequency("446.1", image, n, Side::Rx);
        image.SetScanAdd(n, 1);
    }
    for (int n : c.unscanned) {
        TextToFrequency("446.2", image, n, Side::Rx);
        image.SetScanAdd(n, 0);
    }
    image.SetChannel16Scan(c.channel16Before);
    image.SetPriorityChannel(c.priorityByte);
    MemoryImage expected = image;
    expected.SetChannel16Scan(c.channel16After);
    expected.SetPriorityChannel(c.priorityAfter);

    EnforceScanRules(image);
    EXPECT_EQ(image, expected);
    // A second pass finds nothing left to do.
    EnforceScanRules(image);
    EXPECT_EQ(image, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanRulesTest,
    ::testing::Values(ScanCase{"GroupKeepsBoth", {2, 7}, {}, 7, 1, 1, 7},
                      ScanCase{"PriorityOffStaysOff", {2, 7}, {9}, 0, 1, 1, 0},
                      ScanCase{"UnscannedPriorityGoes", {2, 7}, {9}, 9, 1, 1, 0},
                      ScanCase{"EmptyPriorityChannelGoes", {2, 7}, {}, 12, 0, 0, 0},
                      ScanCase{"OneScannedChannelIsNoGroup", {2}, {7}, 2, 1, 0, 2},
                      ScanCase{"NoChannelAtAll", {}, {}, 0, 1, 0, 0},
                      // A byte above 16 names no channel: the radio ignores it, and so do
                      // the rules.
                      ScanCase{"PriorityByteBeyondTheChannels", {2, 7}, {}, 17, 1, 1, 17},
                      ScanCase{"PriorityByteFF", {}, {}, 0xFF, 1, 0, 0xFF}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qx418
