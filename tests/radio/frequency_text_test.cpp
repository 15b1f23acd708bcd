#include "radio/frequency_text.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

TEST(FrequencyFilter, PassesDigitsAndBackspaceOnly) {
    for (char32_t c = U'0'; c <= U'9'; ++c)
        EXPECT_TRUE(AcceptFrequencyChar("446", c));
    EXPECT_TRUE(AcceptFrequencyChar("446.5", U'\b'));
    for (char32_t c : {U'a', U'Z', U'-', U'+', U' ', U'e', U'\t', U'\x4e2d'})
        EXPECT_FALSE(AcceptFrequencyChar("446", c)) << static_cast<unsigned>(c);
}

TEST(FrequencyFilter, OnePointOnlyEvenWhenTheTextIsSelected) {
    EXPECT_TRUE(AcceptFrequencyChar("", U'.'));
    EXPECT_TRUE(AcceptFrequencyChar("446", U'.'));
    // The whole text is searched: a selected "446.5" that the typed point
    // would replace still refuses it.
    EXPECT_FALSE(AcceptFrequencyChar("446.5", U'.'));
    EXPECT_FALSE(AcceptFrequencyChar(".", U'.'));
    // A decimal comma stands for the point, under the same rule.
    EXPECT_TRUE(AcceptFrequencyChar("446", U','));
    EXPECT_FALSE(AcceptFrequencyChar("446.5", U','));
}

TEST(FrequencyFilter, KeepsDigitsAndOnePoint) {
    EXPECT_EQ(FilterFrequencyText(" 446.006,25 MHz"), "446.00625");
    EXPECT_EQ(FilterFrequencyText("1.2.3"), "1.23");
    EXPECT_EQ(FilterFrequencyText("abc"), "");
    // A decimal comma is the point, also as the first of two.
    EXPECT_EQ(FilterFrequencyText("446,5"), "446.5");
    EXPECT_EQ(FilterFrequencyText("446,5.25"), "446.525");
}

} // namespace
} // namespace qx418
