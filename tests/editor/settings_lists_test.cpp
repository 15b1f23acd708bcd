/*
 * Checks the fixed item lists that the settings panel's drop-down lists are built from, and how a
 * priority item's text is read back as a channel number.
 */
#include "editor/settings_lists.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

TEST(SettingsLists, FixedListsHoldTheStoredValuesInOrder) {
    auto squelch = SquelchItems();
    ASSERT_EQ(squelch.size(), 10u);
    EXPECT_EQ(squelch.front(), "0");
    EXPECT_EQ(squelch.back(), "9");

    auto vox = VoxLevelItems("OFF");
    ASSERT_EQ(vox.size(), 10u);
    EXPECT_EQ(vox[0], "OFF");
    EXPECT_EQ(vox[1], "1");
    EXPECT_EQ(vox[9], "9");

    auto delay = VoxDelayItems();
    // 28 items cover the stored values 3 to 30 in tenths of a second, so an item's index is the
    // stored value minus 3: index 17 is 20, shown as "2.0".
    ASSERT_EQ(delay.size(), 28u);
    EXPECT_EQ(delay[0], "0.3");  // stored 3
    EXPECT_EQ(delay[7], "1.0");  // stored 10
    EXPECT_EQ(delay[17], "2.0"); // stored 20, the default
    EXPECT_EQ(delay[27], "3.0"); // stored 30

    auto limit = TimeLimitItems("Off");
    EXPECT_EQ(limit, (std::vector<std::string>{"Off", "30", "60", "90", "120", "150", "180"}));
}

TEST(SettingsLists, PriorityListAndItsValues) {
    auto items = PriorityItems("OFF", {2, 5, 16});
    EXPECT_EQ(items, (std::vector<std::string>{"OFF", "2", "5", "16"}));
    EXPECT_EQ(PriorityFromItemText("OFF"), 0);
    EXPECT_EQ(PriorityFromItemText("关"), 0);
    // Any text that reads as no number counts as 0, whatever language the off item is in.
    EXPECT_EQ(PriorityFromItemText(""), 0);
    EXPECT_EQ(PriorityFromItemText("16"), 16);
    EXPECT_EQ(PriorityFromItemText(" 7"), 7);
    // A number too large for the result reads as 0, the same as off.
    EXPECT_EQ(PriorityFromItemText("99999999999999"), 0);
}

} // namespace
} // namespace qx418
