#include "factory/calibration_item.h"
#include "factory/numeric_range.h"

#include <gtest/gtest.h>
#include <string>

namespace qx418 {
namespace {

struct StepCase {
    int item;
    std::string text;
    int delta;
    int expected;
};

class CalibrationStep : public testing::TestWithParam<StepCase> {};

TEST_P(CalibrationStep, GivesTheValueShownAfterTheCommit) {
    const StepCase& c = GetParam();
    EXPECT_EQ(CalibrationItemRange(c.item).Step(c.text, c.delta), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CalibrationStep,
    testing::Values(
        // Squelch thresholds wrap within 0..127.
        StepCase{9, "127", 1, 0}, StepCase{9, "0", -1, 127}, StepCase{11, "126", 1, 127},
        // Only the sign of the spin's delta counts.
        StepCase{10, "5", 7, 6}, StepCase{10, "5", -30, 4},
        // A squelch text above 127 clamps on commit; stepping down from it
        // lands inside the range too, so the field never shows a value the
        // image byte would not hold.
        StepCase{9, "200", 0, 127}, StepCase{9, "200", -1, 127}, StepCase{9, "128", -1, 127},
        StepCase{12, "300", -1, 255},
        // Battery starts at 1: typed 0 commits as 1, 300 as 255, and stepping
        // down from 1 wraps to 255.
        StepCase{12, "0", 0, 1}, StepCase{12, "300", 0, 255}, StepCase{12, "1", -1, 255},
        StepCase{12, "255", 1, 1},
        // Whole-byte values.
        StepCase{0, "255", 1, 0}, StepCase{0, "0", -1, 255}, StepCase{14, "17", 0, 17},
        // No digits read as 0; only the leading digits count.
        StepCase{0, "", 0, 0}, StepCase{12, "", 0, 1}, StepCase{0, "12ab", 1, 13},
        StepCase{0, "x12", 1, 1},
        // A digit run far beyond int saturates and clamps instead of overflowing.
        StepCase{0, "99999999999999999999", 0, 255}, StepCase{0, "99999999999999999999", 1, 0}));

TEST(NumericRange, LeadingValueSaturates) {
    EXPECT_EQ(NumericRange::LeadingValue("0042x"), 42);
    EXPECT_EQ(NumericRange::LeadingValue("-5"), 0);
    EXPECT_EQ(NumericRange::LeadingValue("2147483647"), 2147483647);
    EXPECT_EQ(NumericRange::LeadingValue("2147483648"), 2147483647);
}

TEST(NumericRange, ALargerStepWrapsToTheOtherEnd) {
    NumericRange r(10, 20, 5);
    EXPECT_EQ(r.Step("15", 1), 20);
    EXPECT_EQ(r.Step("18", 1), 10);
    EXPECT_EQ(r.Step("12", -1), 20);
}

TEST(NumericRange, OnlyDigitsAndBackspaceCanBeTyped) {
    for (char32_t c = U'0'; c <= U'9'; ++c)
        EXPECT_TRUE(NumericRange::IsTypable(c));
    EXPECT_TRUE(NumericRange::IsTypable(U'\b'));
    for (char32_t c :
         {U'-', U'+', U'.', U',', U'a', U'Z', U' ', U'\t', U'\r', U'\x1b', U'٣', U'３'})
        EXPECT_FALSE(NumericRange::IsTypable(c)) << static_cast<unsigned>(c);
}

TEST(CalibrationItemRange, CoversTheFifteenItems) {
    for (int item = 0; item < kCalibrationItemCount; ++item) {
        NumericRange r = CalibrationItemRange(item);
        EXPECT_EQ(r.Step(), 1);
        EXPECT_EQ(r.Min(), item == 12 ? 1 : 0) << item;
        EXPECT_EQ(r.Max(), item >= 9 && item <= 11 ? 127 : 255) << item;
    }
}

} // namespace
} // namespace qx418
