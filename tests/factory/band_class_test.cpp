/*
 * Checks three small pieces of the factory code: BandClass against band limits given in 10 Hz
 * units, the byte layout of AdjustRecord, and the exact match of the test-mode password.
 */
#include "factory/adjust_record.h"
#include "factory/band_class.h"
#include "factory/test_mode_password.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

// Converts MHz to the 10 Hz units BandClass takes, rounding by adding 0.5: MHz(136) = 13600000,
// and MHz(174.99999) = 17499999, which is still 174 whole MHz.
constexpr std::int32_t MHz(double mhz) {
    return static_cast<std::int32_t>(mhz * 100000 + 0.5);
}

// As these cases show, both limits inside 136..174 give class 0, both inside 400..470 give 1, and
// anything else, zero and negative limits included, gives 2. Each limit is cut down to whole MHz
// first, so 470.5 counts as 470 but 135.99999 counts as 135.
TEST(BandClass, ClassifiesTheBandLimitsInWholeMHz) {
    EXPECT_EQ(BandClass(MHz(136), MHz(174)), 0);
    EXPECT_EQ(BandClass(MHz(400), MHz(470)), 1);
    EXPECT_EQ(BandClass(MHz(136), MHz(470)), 2);
    EXPECT_EQ(BandClass(MHz(400), MHz(480)), 2);
    EXPECT_EQ(BandClass(MHz(144), MHz(148)), 0);
    EXPECT_EQ(BandClass(MHz(430), MHz(440)), 1);
    // Truncated to whole MHz: 174.99 MHz is still 174, 135.99 MHz is 135.
    EXPECT_EQ(BandClass(MHz(136), MHz(174.99999)), 0);
    EXPECT_EQ(BandClass(MHz(135.99999), MHz(174)), 2);
    EXPECT_EQ(BandClass(MHz(400), MHz(470.5)), 1);
    EXPECT_EQ(BandClass(MHz(399.99), MHz(470)), 2);
    EXPECT_EQ(BandClass(0, 0), 2);
    EXPECT_EQ(BandClass(-1, -1), 2);
}

// A fresh record is eight 0xFF bytes. Setters fill bytes 0 to 4 and never touch the tail. The item
// keeps only its low byte: -1 becomes 0xFF and 0x105 becomes 0x05.
TEST(AdjustRecord, StartsAllFFAndKeepsTheTailFF) {
    AdjustRecord r;
    EXPECT_EQ(r.bytes(), (AdjustRecord::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    r.SetMode(AdjustRecord::kAdjusting);
    r.SetBandClass(1);
    r.SetPoint(2);
    r.SetItem(13);
    r.SetValue(200);
    EXPECT_EQ(r.bytes(), (AdjustRecord::Bytes{1, 1, 2, 13, 200, 0xFF, 0xFF, 0xFF}));
    r.SetItem(-1);
    EXPECT_EQ(r.bytes()[3], 0xFF);
    r.SetItem(0x105);
    EXPECT_EQ(r.bytes()[3], 0x05);
}

// Any extra, missing or changed character fails, and so does an embedded NUL after the right six
// characters.
TEST(TestModePassword, ComparesExactly) {
    EXPECT_TRUE(IsTestModePassword("270815"));
    for (const char* wrong : {"", "27081", "2708150", " 270815", "270815 ", "270816", "270 815"})
        EXPECT_FALSE(IsTestModePassword(wrong)) << '"' << wrong << '"';
    EXPECT_FALSE(IsTestModePassword(std::string_view("270815\0", 7)));
}

} // namespace
} // namespace qx418
