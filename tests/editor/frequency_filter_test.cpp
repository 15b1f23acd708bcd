#include "editor/frequency_filter.h"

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

} // namespace
} // namespace qx418
